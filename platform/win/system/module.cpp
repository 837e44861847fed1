#include "platform/win/system/module.h"

#include "platform/win/error.h"

namespace win {

namespace {

// Distinct addresses stand for the two modules our process has.
char processImage;
char systemImage;

} // namespace

HMODULE GetModuleHandleA(LPCSTR lpModuleName) {
    if (lpModuleName != nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HMODULE>(&processImage);
}

HINSTANCE detail::SystemModule() {
    return reinterpret_cast<HINSTANCE>(&systemImage);
}

} // namespace win
