#include "platform/win/error.h"
#include "platform/win/windowing/detail/window_core.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/window.h"

#include <algorithm>

namespace win {

using detail::FromHandle;
using detail::Manager;
using detail::Window;

namespace {

void MoveFocus(Window* next) {
    detail::WindowManager& wm = Manager();
    Window* previous = wm.focus;
    if (previous == next) {
        return;
    }
    if (previous != nullptr) {
        detail::Send(previous, WM_KILLFOCUS,
                     reinterpret_cast<WPARAM>(next ? next->handle : nullptr), 0);
    }
    if (next != nullptr && !detail::IsAlive(next)) {
        next = nullptr;
    }
    wm.focus = next;
    if (next != nullptr) {
        detail::Send(
            next, WM_SETFOCUS,
            reinterpret_cast<WPARAM>(detail::IsAlive(previous) ? previous->handle : nullptr), 0);
    }
}

bool CanActivate(const Window* w) {
    return (w->style & WS_VISIBLE) != 0 && (w->style & WS_MINIMIZE) == 0 &&
           (w->style & WS_DISABLED) == 0 && (w->exStyle & WS_EX_NOACTIVATE) == 0;
}

} // namespace

namespace detail {

void ActivateTopLevel(Window* next, WORD how) {
    WindowManager& wm = Manager();
    Window* previous = wm.active;
    if (previous == next) {
        return;
    }
    if (IsAlive(previous)) {
        if (wm.focus != nullptr && TopLevelOf(wm.focus) == previous) {
            MoveFocus(nullptr);
        }
        Send(previous, WM_NCACTIVATE, FALSE, 0);
        Send(previous, WM_ACTIVATE,
             MAKEWPARAM(WA_INACTIVE, (previous->style & WS_MINIMIZE) != 0 ? 1 : 0),
             reinterpret_cast<LPARAM>(next ? next->handle : nullptr));
        if (next == nullptr) {
            Send(previous, WM_ACTIVATEAPP, FALSE, 0);
        }
    }
    if (next != nullptr && !IsAlive(next)) {
        next = nullptr;
    }
    wm.active = next;
    if (next == nullptr) {
        return;
    }
    if (!IsAlive(previous) || previous == nullptr) {
        Send(next, WM_ACTIVATEAPP, TRUE, 0);
    }
    const auto top = std::find(wm.topLevels.begin(), wm.topLevels.end(), next);
    if (top != wm.topLevels.end() && top != wm.topLevels.begin()) {
        PlaceInStack(next, HWND_TOP);
        SyncTopLevelState(next, true);
        if (next->top && next->top->id != 0) {
            Backend().PlaceAbove(next->top->id, 0);
        }
    }
    if (next->top && next->top->id != 0) {
        Backend().Activate(next->top->id);
    }
    Send(next, WM_NCACTIVATE, TRUE, 0);
    Send(next, WM_ACTIVATE, MAKEWPARAM(how, (next->style & WS_MINIMIZE) != 0 ? 1 : 0),
         reinterpret_cast<LPARAM>(IsAlive(previous) && previous != nullptr ? previous->handle
                                                                           : nullptr));
}

void DeactivateFor(Window* leaving) {
    WindowManager& wm = Manager();
    Window* next = nullptr;
    if (IsAlive(leaving->owner) && CanActivate(leaving->owner)) {
        next = leaving->owner;
    }
    for (Window* t : wm.topLevels) {
        if (next != nullptr) {
            break;
        }
        if (t != leaving && CanActivate(t) && !t->destroying) {
            next = t;
        }
    }
    ActivateTopLevel(next, WA_ACTIVE);
}

void ReleaseCaptureIfWithin(Window* w) {
    WindowManager& wm = Manager();
    if (wm.capture != nullptr && (wm.capture == w || IsChild(w->handle, wm.capture->handle))) {
        ReleaseCapture();
    }
}

} // namespace detail

HWND SetFocus(HWND hwnd) {
    detail::WindowManager& wm = Manager();
    const HWND previous = wm.focus != nullptr ? wm.focus->handle : nullptr;
    if (hwnd == nullptr) {
        MoveFocus(nullptr);
        return previous;
    }
    Window* w = FromHandle(hwnd);
    if (w == nullptr) {
        return nullptr;
    }
    for (const Window* p = w; p != nullptr; p = p->parent) {
        if ((p->style & (WS_MINIMIZE | WS_DISABLED)) != 0) {
            return nullptr;
        }
    }
    Window* top = detail::TopLevelOf(w);
    if (wm.active != top) {
        detail::ActivateTopLevel(top, WA_ACTIVE);
        if (!detail::IsAlive(w) || wm.active != top) {
            return nullptr;
        }
    }
    MoveFocus(w);
    return previous;
}

HWND GetFocus() {
    return Manager().focus != nullptr ? Manager().focus->handle : nullptr;
}

HWND SetActiveWindow(HWND hwnd) {
    detail::WindowManager& wm = Manager();
    const HWND previous = wm.active != nullptr ? wm.active->handle : nullptr;
    if (hwnd == nullptr) {
        detail::ActivateTopLevel(nullptr, WA_INACTIVE);
        return previous;
    }
    Window* w = FromHandle(hwnd);
    if (w == nullptr) {
        return nullptr;
    }
    if (w->parent != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    detail::ActivateTopLevel(w, WA_ACTIVE);
    return previous;
}

HWND GetActiveWindow() {
    return Manager().active != nullptr ? Manager().active->handle : nullptr;
}

BOOL SetForegroundWindow(HWND hwnd) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    detail::ActivateTopLevel(detail::TopLevelOf(w), WA_ACTIVE);
    return TRUE;
}

HWND GetForegroundWindow() {
    return GetActiveWindow();
}

HWND SetCapture(HWND hwnd) {
    detail::WindowManager& wm = Manager();
    Window* previous = wm.capture;
    Window* w = detail::FromHandleQuiet(hwnd);
    if (w == nullptr) {
        return nullptr;
    }
    wm.capture = w;
    if (previous != nullptr && previous != w) {
        detail::Send(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    }
    Window* top = detail::TopLevelOf(w);
    if (top->top) {
        detail::EnsureBackendWindow(top);
        detail::Backend().GrabPointer(top->top->id);
    }
    return previous != nullptr ? previous->handle : nullptr;
}

BOOL ReleaseCapture() {
    detail::WindowManager& wm = Manager();
    Window* previous = wm.capture;
    if (previous == nullptr) {
        return TRUE;
    }
    wm.capture = nullptr;
    detail::Backend().ReleasePointer();
    detail::Send(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    return Manager().capture != nullptr ? Manager().capture->handle : nullptr;
}

} // namespace win
