// A window's text, read and written through the messages its procedure answers.
#include "platform/win/windowing/window.h"

#include "platform/win/windowing/detail/window_table.h"

namespace win {

using detail::FromHandle;
using detail::Window;

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    // The procedure stores the text through WM_SETTEXT. A nonzero answer gives TRUE; an unknown
    // handle or a missing procedure gives FALSE.
    return detail::Send(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
}

int GetWindowTextA(HWND hwnd, LPSTR text, int maxCount) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || text == nullptr || maxCount <= 0) {
        return 0;
    }
    // Terminated first, so that a procedure that writes nothing, or a missing one for which Send
    // returns 0, leaves an empty string.
    text[0] = '\0';
    return static_cast<int>(
        detail::Send(w, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLengthA(HWND hwnd) {
    Window* w = FromHandle(hwnd);
    return w == nullptr ? 0 : static_cast<int>(detail::Send(w, WM_GETTEXTLENGTH, 0, 0));
}

} // namespace win
