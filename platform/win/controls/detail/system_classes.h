// Registration of the built-in window classes and the small helpers their window procedures
// share: per-window state kept in the class's extra window bytes (so that GWLP_USERDATA stays
// free for whoever subclasses a control) and notifications to the parent.
#pragma once

#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"

#include <memory>

namespace win::detail {

// Registers "EDIT", "BUTTON", "STATIC", "msctls_progress32", the message-box dialog class and
// the popup-menu class. Safe to call any number of times.
void RegisterSystemClasses();

// The window procedures of the built-in classes.
LRESULT EditWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ButtonWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ProgressWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT MessageBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT MenuPopupWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Class names of the two top-level kinds, as the system names them.
inline constexpr char kDialogClass[] = "#32770";
inline constexpr char kMenuClass[] = "#32768";

// Every built-in class reserves this many extra window bytes for its state pointer.
inline constexpr int kControlExtraBytes = sizeof(LONG_PTR);

template <class T> T* ControlState(HWND hwnd) {
    return reinterpret_cast<T*>(GetWindowLongPtrA(hwnd, 0));
}

// Creates the state at WM_NCCREATE; the window owns it until DestroyControlState.
template <class T, class... Args> T* CreateControlState(HWND hwnd, Args&&... args) {
    auto state = std::make_unique<T>(std::forward<Args>(args)...);
    SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(state.get()));
    return state.release();
}

template <class T> void DestroyControlState(HWND hwnd) {
    std::unique_ptr<T> owned(ControlState<T>(hwnd));
    SetWindowLongPtrA(hwnd, 0, 0);
}

// WM_COMMAND to the parent with the control's ID and a notification code.
inline void NotifyParent(HWND hwnd, WORD code) {
    const HWND parent = GetParent(hwnd);
    if (parent != nullptr) {
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), code),
                     reinterpret_cast<LPARAM>(hwnd));
    }
}

} // namespace win::detail
