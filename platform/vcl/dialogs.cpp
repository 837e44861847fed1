/*
 * Shows a modal OK box captioned with the application's title and owned by a window, so it stays
 * above that window.
 */
#include "platform/vcl/dialogs.h"

#include "platform/vcl/forms.h"
#include "platform/win/controls/dialog.h"
#include "platform/win/windowing/input.h"

namespace vcl {

void ShowMessage(const std::string& text) {
    win::HWND owner = nullptr;
    // The active form is preferred only when its window exists; otherwise the system's active
    // window owns the box.
    if (TCustomForm* active = Screen->ActiveForm();
        active != nullptr && active->HandleAllocated()) {
        owner = active->WindowHandle();
    } else {
        owner = win::GetActiveWindow();
    }
    static_cast<void>(
        win::MessageBoxA(owner, text.c_str(), Application->Title().c_str(), win::MB_OK));
}

} // namespace vcl
