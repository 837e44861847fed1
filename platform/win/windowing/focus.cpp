/*
 * Keeps the three holders of the user's attention (the active top-level, the keyboard focus and
 * the mouse capture) and moves them with the messages a window expects. Every change of activation
 * or focus goes through ActivateTopLevel or MoveFocus. They send their messages in a fixed order
 * and, after a send, check whether a handler destroyed a window or moved the holder. Activation
 * comes first: SetFocus activates the target's top-level and gives up if that fails. The capture
 * also points the backend's pointer grab at the capture window's top-level.
 */
#include "platform/win/error.h"
#include "platform/win/windowing/detail/backend_host.h"
#include "platform/win/windowing/detail/focus_state.h"
#include "platform/win/windowing/detail/window_geometry.h"
#include "platform/win/windowing/detail/window_pos.h"
#include "platform/win/windowing/detail/window_table.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/win_event.h"
#include "platform/win/windowing/window.h"

#include <algorithm>

namespace win {

using detail::FromHandle;
using detail::Window;

namespace {

// Which windows hold activation, the keyboard focus and the mouse; each is alive or null.
struct Holders {
    Window* active = nullptr;
    Window* focus = nullptr;
    Window* capture = nullptr;
};

// One instance for the process, built on first use; other windowing code reads it through
// ActiveWindow, FocusWindow and CaptureWindow.
Holders& Held() {
    static Holders holders;
    return holders;
}

// WM_KILLFOCUS goes out before the holder changes, so the losing window still sees itself focused;
// its handler may destroy `next`, hence the liveness check before `next` becomes the focus.
void MoveFocus(Window* next) {
    Holders& held = Held();
    Window* previous = held.focus;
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
    held.focus = next;
    if (next != nullptr) {
        detail::Send(
            next, WM_SETFOCUS,
            reinterpret_cast<WPARAM>(detail::IsAlive(previous) ? previous->handle : nullptr), 0);
        // The WM_SETFOCUS handler may have moved the focus on; the focus event then belongs to
        // that later move, not to this one.
        if (held.focus == next) {
            NotifyWinEvent(EVENT_OBJECT_FOCUS, next->handle, OBJID_CLIENT, CHILDID_SELF);
        }
    }
}

// Only a shown, not minimised, enabled window without WS_EX_NOACTIVATE can take activation.
bool CanActivate(const Window* w) {
    return (w->style & WS_VISIBLE) != 0 && (w->style & WS_MINIMIZE) == 0 &&
           (w->style & WS_DISABLED) == 0 && (w->exStyle & WS_EX_NOACTIVATE) == 0;
}

} // namespace

namespace detail {

Window* ActiveWindow() {
    return Held().active;
}

Window* FocusWindow() {
    return Held().focus;
}

Window* CaptureWindow() {
    return Held().capture;
}

bool FocusIsWithin(const Window* w) {
    const Window* focus = Held().focus;
    return focus != nullptr && (focus == w || IsChild(w->handle, focus->handle));
}

void DropFocus() {
    Held().focus = nullptr;
}

// Clears a departing window from every holder without sending messages; a capture also drops the
// backend's pointer grab.
void ForgetWindowFocus(Window* w) {
    Holders& held = Held();
    if (held.capture == w) {
        held.capture = nullptr;
        Backend().ReleasePointer();
    }
    if (held.focus == w) {
        held.focus = nullptr;
    }
    if (held.active == w) {
        held.active = nullptr;
    }
}

// The old top-level first loses any focus inside it, then gets WM_NCACTIVATE and WM_ACTIVATE, and
// gets WM_ACTIVATEAPP FALSE only when nothing takes activation. The new one gets WM_ACTIVATEAPP
// TRUE only when nothing was active, is raised in the stacking order and on the backend, and then
// gets WM_NCACTIVATE and WM_ACTIVATE. WM_ACTIVATE's high word is 1 for a minimised window.
void ActivateTopLevel(Window* next, WORD how) {
    Holders& held = Held();
    Window* previous = held.active;
    if (previous == next) {
        return;
    }
    if (IsAlive(previous)) {
        if (held.focus != nullptr && TopLevelOf(held.focus) == previous) {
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
    held.active = next;
    if (next == nullptr) {
        return;
    }
    if (!IsAlive(previous) || previous == nullptr) {
        Send(next, WM_ACTIVATEAPP, TRUE, 0);
    }
    const std::vector<Window*>& topLevels = TopLevels();
    const auto top = std::find(topLevels.begin(), topLevels.end(), next);
    // A window that is already topmost, or not in the list, is not restacked.
    if (top != topLevels.end() && top != topLevels.begin()) {
        PlaceInStack(next, HWND_TOP);
        SyncTopLevelState(next, true);
        if (next->top && next->top->id != 0) {
            Backend().PlaceAbove(next->top->id, 0);
        }
    }
    if (next->top && next->top->id != 0) {
        Backend().Activate(next->top->id);
    }
    // Before WM_ACTIVATE, which may move the focus: the window is active before its focus.
    NotifyWinEvent(EVENT_SYSTEM_FOREGROUND, next->handle, OBJID_WINDOW, CHILDID_SELF);
    // A handler reached through the event or the backend calls may have destroyed the window or
    // activated another; the newer activation then stands.
    if (!IsAlive(next) || held.active != next) {
        return;
    }
    Send(next, WM_NCACTIVATE, TRUE, 0);
    Send(next, WM_ACTIVATE, MAKEWPARAM(how, (next->style & WS_MINIMIZE) != 0 ? 1 : 0),
         reinterpret_cast<LPARAM>(IsAlive(previous) && previous != nullptr ? previous->handle
                                                                           : nullptr));
}

// Prefers the leaving window's owner, else the topmost other top-level that can activate and is
// not being destroyed; with neither, activation is dropped and the leaving window gets
// WM_ACTIVATEAPP FALSE.
void DeactivateFor(Window* leaving) {
    Window* next = nullptr;
    if (IsAlive(leaving->owner) && CanActivate(leaving->owner)) {
        next = leaving->owner;
    }
    for (Window* t : TopLevels()) {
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
    Holders& held = Held();
    if (held.capture != nullptr &&
        (held.capture == w || IsChild(w->handle, held.capture->handle))) {
        ReleaseCapture();
    }
}

} // namespace detail

HWND SetFocus(HWND hwnd) {
    Holders& held = Held();
    const HWND previous = held.focus != nullptr ? held.focus->handle : nullptr;
    if (hwnd == nullptr) {
        MoveFocus(nullptr);
        return previous;
    }
    Window* w = FromHandle(hwnd);
    if (w == nullptr) {
        return nullptr;
    }
    // The window and every ancestor must be neither minimised nor disabled.
    for (const Window* p = w; p != nullptr; p = p->parent) {
        if ((p->style & (WS_MINIMIZE | WS_DISABLED)) != 0) {
            return nullptr;
        }
    }
    Window* top = detail::TopLevelOf(w);
    // Focus follows activation; if activating the top-level failed or killed the window, the focus
    // stays put and null is returned.
    if (held.active != top) {
        detail::ActivateTopLevel(top, WA_ACTIVE);
        if (!detail::IsAlive(w) || held.active != top) {
            return nullptr;
        }
    }
    MoveFocus(w);
    return previous;
}

HWND GetFocus() {
    return Held().focus != nullptr ? Held().focus->handle : nullptr;
}

HWND SetActiveWindow(HWND hwnd) {
    Holders& held = Held();
    const HWND previous = held.active != nullptr ? held.active->handle : nullptr;
    if (hwnd == nullptr) {
        detail::ActivateTopLevel(nullptr, WA_INACTIVE);
        return previous;
    }
    Window* w = FromHandle(hwnd);
    if (w == nullptr) {
        return nullptr;
    }
    // Only top-levels can be made active here; SetForegroundWindow takes any window and activates
    // its top-level.
    if (w->parent != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    detail::ActivateTopLevel(w, WA_ACTIVE);
    return previous;
}

HWND GetActiveWindow() {
    return Held().active != nullptr ? Held().active->handle : nullptr;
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
    Holders& held = Held();
    Window* previous = held.capture;
    Window* w = detail::FromHandleQuiet(hwnd);
    if (w == nullptr) {
        return nullptr;
    }
    // Set before WM_CAPTURECHANGED, so the old window's handler already sees the new capture.
    held.capture = w;
    if (previous != nullptr && previous != w) {
        detail::Send(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    }
    // The grab goes to the top-level's backend window, which EnsureBackendWindow is asked for
    // first.
    Window* top = detail::TopLevelOf(w);
    if (top->top) {
        detail::EnsureBackendWindow(top);
        detail::Backend().GrabPointer(top->top->id);
    }
    return previous != nullptr ? previous->handle : nullptr;
}

BOOL ReleaseCapture() {
    Holders& held = Held();
    Window* previous = held.capture;
    if (previous == nullptr) {
        return TRUE;
    }
    // Cleared before WM_CAPTURECHANGED so its handler sees no capture; TRUE even when nothing held
    // it.
    held.capture = nullptr;
    detail::Backend().ReleasePointer();
    detail::Send(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    return Held().capture != nullptr ? Held().capture->handle : nullptr;
}

} // namespace win
