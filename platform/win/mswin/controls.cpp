// Our declarations of message boxes on the real interface.
#include "platform/win/controls/dialog.h"

#include "platform/win/mswin/bridge.h"

#include <commctrl.h>

using mswin::Ours;
using mswin::Real;

namespace {

// Our interface's built-in classes exist without anyone registering them; on Windows the
// progress bar's class comes from the common controls, which must be asked for first.
const bool kCommonControlsReady = [] {
    const INITCOMMONCONTROLSEX wanted{sizeof(INITCOMMONCONTROLSEX), ICC_PROGRESS_CLASS};
    return ::InitCommonControlsEx(&wanted) != FALSE;
}();

} // namespace

namespace win {

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    return Ours<int>(::MessageBoxA(Real(owner), Real(text), Real(caption), Real(type)));
}

} // namespace win
