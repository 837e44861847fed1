/*
 * The addresses of two static bytes act as the process's and the system's module handles, so the
 * two are never null and never equal. The executable's path comes from the /proc/self/exe link.
 */
#include "platform/win/system/module.h"

#include "platform/win/error.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace win {

namespace {

// Distinct addresses stand for the two modules our process has.
char processImage;
char systemImage;

} // namespace

HMODULE GetModuleHandleA(LPCSTR lpModuleName) {
    // Any name fails, even the executable's own.
    if (lpModuleName != nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HMODULE>(&processImage);
}

DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
    if (hModule != nullptr && hModule != GetModuleHandleA(nullptr)) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    std::error_code error;
    const std::string path = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error || lpFilename == nullptr || nSize == 0) {
        SetLastError(error ? ERROR_FILE_NOT_FOUND : ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // One byte is kept for the terminator. With nSize 5 and path "/usr/bin/app", "/usr" plus NUL
    // is written and 5 is returned.
    const std::size_t copied = std::min<std::size_t>(path.size(), nSize - 1);
    std::memcpy(lpFilename, path.data(), copied);
    lpFilename[copied] = '\0';
    if (copied < path.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return nSize;
    }
    return static_cast<DWORD>(copied);
}

HINSTANCE detail::SystemModule() {
    return reinterpret_cast<HINSTANCE>(&systemImage);
}

} // namespace win
