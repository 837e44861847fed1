/*
 * Positions, stacks, shows, hides and enables windows, and mirrors top-level state onto the
 * backend window system. ShowWindow, MoveWindow, BringWindowToTop and SetWindowPlacement funnel
 * into SetWindowPosInternal. It asks the procedure, computes the new rectangles, applies them
 * along with the stacking in the shared sibling lists, syncs the backend and DCs, invalidates,
 * hands over activation and finally reports what changed. Sibling lists are ordered front to back
 * with topmost top-levels first. A top-level's backend window is created when it first becomes
 * visible, and TopLevelData records what the backend was last told, so show, hide and iconify are
 * issued only on a change.
 */
#include "platform/win/windowing/detail/window_pos.h"
#include "platform/win/error.h"
#include "platform/win/gdi/detail/gdi_table.h"
#include "platform/win/system/system.h"
#include "platform/win/windowing/detail/backend_host.h"
#include "platform/win/windowing/detail/caret_state.h"
#include "platform/win/windowing/detail/classic_frame.h"
#include "platform/win/windowing/detail/dc_table.h"
#include "platform/win/windowing/detail/focus_state.h"
#include "platform/win/windowing/detail/update_region.h"
#include "platform/win/windowing/detail/window_geometry.h"
#include "platform/win/windowing/detail/window_table.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/win_event.h"
#include "platform/win/windowing/window.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace win {

using detail::FromHandle;
using detail::Window;

namespace detail {

// Removes w and reinserts it. HWND_TOPMOST and HWND_NOTOPMOST set or clear WS_EX_TOPMOST and then
// act as HWND_TOP. HWND_TOP puts a child or a topmost window at the front, and any other top-level
// ahead of the first non-topmost sibling. HWND_BOTTOM, or a handle not found among the siblings,
// puts w at the back. Placing w after A in [T, A, B] gives [T, A, w, B].
void PlaceInStack(Window* w, HWND insertAfter) {
    std::vector<Window*>& list = SiblingsOf(w);
    std::erase(list, w);
    if (insertAfter == HWND_TOPMOST) {
        w->exStyle |= WS_EX_TOPMOST;
        insertAfter = HWND_TOP;
    } else if (insertAfter == HWND_NOTOPMOST) {
        w->exStyle &= ~WS_EX_TOPMOST;
        insertAfter = HWND_TOP;
    }
    auto at = list.end();
    if (insertAfter == HWND_TOP) {
        at = list.begin();
        if (w->parent == nullptr && (w->exStyle & WS_EX_TOPMOST) == 0) {
            at = std::find_if(list.begin(), list.end(),
                              [](const Window* t) { return (t->exStyle & WS_EX_TOPMOST) == 0; });
        }
    } else if (insertAfter != HWND_BOTTOM) {
        Window* after = FromHandleQuiet(insertAfter);
        const auto it = std::find(list.begin(), list.end(), after);
        if (it != list.end()) {
            at = it + 1;
        }
    }
    list.insert(at, w);
}

void EnsureBackendWindow(Window* w) {
    // Only a top-level without a backend window yet gets one, and its first bounds are the window
    // rectangle.
    if (!w->top || w->top->id != 0) {
        return;
    }
    backend::Backend& b = Backend();
    const RECT& r = w->windowRect;
    w->top->id = b.CreateTopLevel({r.left, r.top, r.right, r.bottom});
    b.SetTitle(w->top->id, w->text);
    // An owned window (a message box, a dialog) is its owner's box for the window manager;
    // menus and other tool windows are not.
    if (w->owner != nullptr && w->owner->top && (w->exStyle & WS_EX_TOOLWINDOW) == 0) {
        // The owner's backend window is created first, recursively, so there is an id to attach
        // to.
        EnsureBackendWindow(w->owner);
        b.SetTransientFor(w->top->id, w->owner->top->id);
    }
    // A newly made backend window gets the current icon and, if the window has a shape, that
    // shape.
    SyncTopLevelIcon(w);
    if (w->shape) {
        SyncTopLevelShape(w);
    }
}

void SyncTopLevelShape(Window* w) {
    // Without a shape the list stays empty, telling the backend there is no shape. w->top is
    // dereferenced unchecked, so callers must pass a top-level.
    std::vector<backend::Rect> rects;
    if (w->shape) {
        for (const RECT& r : w->shape->Rects()) {
            rects.push_back({r.left, r.top, r.right, r.bottom});
        }
        // An empty region hides the whole window; no rectangles at all would mean no shape.
        if (rects.empty()) {
            rects.push_back({0, 0, 0, 0});
        }
    }
    Backend().SetShape(w->top->id, rects);
}

void SyncTopLevelIcon(Window* w) {
    if (!w->top || w->top->id == 0) {
        return;
    }
    // The first non-null of the window's big icon, its small icon, the class icon and the class
    // small icon wins. None, an unknown handle or a zero-sized icon clears the backend icon.
    HICON handle = w->iconBig != nullptr ? w->iconBig : w->iconSmall;
    if (handle == nullptr && w->windowClass != nullptr) {
        handle = w->windowClass->icon != nullptr ? w->windowClass->icon : w->windowClass->iconSmall;
    }
    const IconObject* icon = FindIcon(handle);
    if (icon == nullptr || icon->width <= 0 || icon->height <= 0) {
        Backend().SetIcon(w->top->id, {});
        return;
    }
    // Window managers take straight alpha; an icon without alpha takes it from its mask.
    const bool hasAlpha = std::any_of(icon->color.begin(), icon->color.end(),
                                      [](std::uint32_t p) { return (p >> 24) != 0; });
    std::vector<std::uint32_t> pixels(icon->color.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // A nonzero mask entry marks a hole, and pixels past the end of the mask are not holes.
        // Without alpha, a pixel 0x00336699 becomes 0xFF336699, or 0 where the mask has a hole;
        // when any alpha is present, every pixel passes unchanged.
        const bool hole = i < icon->mask.size() && icon->mask[i] != 0;
        pixels[i] =
            hasAlpha ? icon->color[i] : (hole ? 0 : (icon->color[i] & 0xFFFFFF) | 0xFF000000u);
    }
    // The row stride given is the icon width.
    Backend().SetIcon(w->top->id, {pixels.data(), icon->width, icon->height, icon->width});
}

// Mirrors WS_VISIBLE, WS_MINIMIZE and WS_MAXIMIZE onto the backend. A hidden window is hidden
// there only if it was shown, and both records are reset. A visible window first gets its backend
// window. The maximized state is sent on every non-minimized sync, while show and iconify go out
// only when the records say the backend differs.
void SyncTopLevelState(Window* w, bool activate) {
    TopLevelData* top = w->top.get();
    if (top == nullptr) {
        return;
    }
    const bool visible = (w->style & WS_VISIBLE) != 0;
    if (!visible) {
        if (top->id != 0 && top->shownOnBackend) {
            Backend().Hide(top->id);
        }
        top->shownOnBackend = false;
        top->iconicOnBackend = false;
        return;
    }
    EnsureBackendWindow(w);
    const bool iconic = (w->style & WS_MINIMIZE) != 0;
    if (!iconic) {
        Backend().SetMaximized(top->id, (w->style & WS_MAXIMIZE) != 0);
    }
    if (iconic) {
        if (!top->iconicOnBackend) {
            // A window never shown is first shown, without activation, and then iconified.
            if (!top->shownOnBackend) {
                Backend().Show(top->id, false);
            }
            Backend().Iconify(top->id);
        }
        top->shownOnBackend = true;
        top->iconicOnBackend = true;
        return;
    }
    // Showing again also undoes an iconified backend window; it activates unless SWP_NOACTIVATE
    // was given.
    if (!top->shownOnBackend || top->iconicOnBackend) {
        Backend().Show(top->id, activate);
        top->shownOnBackend = true;
        top->iconicOnBackend = false;
    }
}

namespace {

// Follows the top-level list order. The front window is placed above 0; any other goes just above
// the nearest window behind it that has a backend window. If no window behind it has one, the
// backend is not asked.
void RestackOnBackend(Window* w) {
    if (!w->top || w->top->id == 0) {
        return;
    }
    const std::vector<Window*>& list = TopLevels();
    const auto it = std::find(list.begin(), list.end(), w);
    if (it == list.begin()) {
        Backend().PlaceAbove(w->top->id, 0);
        return;
    }
    for (auto below = it + 1; below != list.end(); ++below) {
        if ((*below)->top && (*below)->top->id != 0) {
            Backend().PlaceAbove(w->top->id, (*below)->top->id);
            return;
        }
    }
}

// For a child, nothing happens when the parent is not visible. The old area in the parent is
// invalidated on a hide or on a visible move or resize, and the child is repainted fully when it
// is visible and was shown, moved, resized, restacked or reframed. For a top-level, nothing
// happens while hidden and everything is invalidated when shown; otherwise the cases below apply,
// and a plain move invalidates nothing.
void InvalidateAfterMove(Window* w, const RECT& oldWindow, const RECT& oldClient, UINT flags,
                         bool moved, bool sized, bool zOrderChanged) {
    const bool showing = (flags & SWP_SHOWWINDOW) != 0;
    const bool hiding = (flags & SWP_HIDEWINDOW) != 0;
    constexpr UINT kEverything = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN;
    if (w->parent != nullptr) {
        if (!IsVisible(w->parent)) {
            return;
        }
        if (hiding || ((moved || sized) && (w->style & WS_VISIBLE) != 0)) {
            InvalidateUnder(w->parent, oldWindow);
        }
        if ((w->style & WS_VISIBLE) != 0 &&
            (showing || moved || sized || zOrderChanged || (flags & SWP_FRAMECHANGED) != 0)) {
            InvalidateWindow(w, nullptr, kEverything);
        }
        return;
    }
    if ((w->style & WS_VISIBLE) == 0) {
        return;
    }
    if (showing) {
        InvalidateWindow(w, nullptr, kEverything);
        return;
    }
    const int oldClientWidth = oldClient.right - oldClient.left;
    const int oldClientHeight = oldClient.bottom - oldClient.top;
    const int newClientWidth = w->clientRect.right - w->clientRect.left;
    const int newClientHeight = w->clientRect.bottom - w->clientRect.top;
    // If the client origin moves within the window, as with a frame of different thickness, the
    // whole window is stale.
    const bool clientShifted =
        (oldClient.left - oldWindow.left) != (w->clientRect.left - w->windowRect.left) ||
        (oldClient.top - oldWindow.top) != (w->clientRect.top - w->windowRect.top);
    const UINT classStyle = w->windowClass != nullptr ? w->windowClass->style : 0;
    const bool redrawAll = clientShifted ||
                           ((classStyle & CS_HREDRAW) != 0 && oldClientWidth != newClientWidth) ||
                           ((classStyle & CS_VREDRAW) != 0 && oldClientHeight != newClientHeight);
    if (redrawAll) {
        InvalidateWindow(w, nullptr, kEverything);
        return;
    }
    if (sized || (flags & SWP_FRAMECHANGED) != 0) {
        InvalidateWindow(w, nullptr, RDW_FRAME | RDW_NOCHILDREN);
        // Only what the larger client uncovers is painted, with both rectangles anchored at the
        // client origin. Growing from 200 by 100 to 250 by 120 exposes the band right of x 200 and
        // the band below y 100; shrinking exposes nothing.
        Region exposed(RECT{0, 0, newClientWidth, newClientHeight});
        exposed = exposed.Subtract(Region(RECT{0, 0, oldClientWidth, oldClientHeight}));
        if (!exposed.IsEmpty()) {
            InvalidateWindow(w, &exposed, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        }
    }
}

// SetWindowPosInternal in phases. Procedures may destroy the window at each message; the
// phases after one check and stop.
//
//   phase                 message                          when
//   NormalizeFlags        -                                drops show/hide/z-order no-ops
//   AskChanging           WM_WINDOWPOSCHANGING             unless SWP_NOSENDCHANGING; the
//                                                          answer may edit the WINDOWPOS
//   ComputeChange         WM_NCCALCSIZE (TRUE)             size changed or SWP_FRAMECHANGED
//   ApplyChange           -                                rectangles, z-order, WS_VISIBLE
//   SyncTopLevel          -                                surface, backend window, DCs
//   InvalidateAfterMove   -                                unless SWP_NOREDRAW
//   HandOverActivation    WM_KILLFOCUS, WM_CAPTURECHANGED, hiding: focus to the parent,
//                         WM_NCACTIVATE, WM_ACTIVATE       capture released, another top-level
//                                                          active
//                         WM_CHILDACTIVATE or activation   shown or moved without
//                                                          SWP_NOACTIVATE
//   NotifyChanged         WM_WINDOWPOSCHANGED              something changed; DefWindowProc
//                                                          turns it into WM_SIZE and WM_MOVE

struct PositionChange {
    // The old rectangles are taken before any change. moved compares the origin and sized compares
    // the dimensions of the window rectangle, and only ApplyChange sets zOrderChanged.
    RECT oldWindow{};
    RECT oldClient{};
    RECT newWindow{};
    RECT newClient{};
    bool moved = false;
    bool sized = false;
    bool zOrderChanged = false;
};

// Drops flags that would change nothing. The show flag is checked first, so a visible window given
// both show and hide is hidden, and a hidden one given both is shown. Naming the window itself as
// insertAfter means no restacking.
UINT NormalizeFlags(const Window* w, HWND insertAfter, UINT flags) {
    if ((flags & SWP_SHOWWINDOW) != 0 && (w->style & WS_VISIBLE) != 0) {
        flags &= ~SWP_SHOWWINDOW;
    }
    if ((flags & SWP_HIDEWINDOW) != 0 &&
        ((w->style & WS_VISIBLE) == 0 || (flags & SWP_SHOWWINDOW) != 0)) {
        flags &= ~SWP_HIDEWINDOW;
    }
    if ((flags & SWP_NOZORDER) == 0 && insertAfter == w->handle) {
        flags |= SWP_NOZORDER;
    }
    return flags;
}

// False when the window died answering.
bool AskChanging(Window* w, WINDOWPOS& wp) {
    // The answer may rewrite any field. Later phases read the flags, insertAfter, position and
    // size from wp, not from the caller's arguments.
    if ((wp.flags & SWP_NOSENDCHANGING) == 0) {
        Send(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    }
    return IsAlive(w);
}

// The new rectangles; the client one from WM_NCCALCSIZE when the frame may have changed.
std::optional<PositionChange> ComputeChange(Window* w, WINDOWPOS& wp) {
    PositionChange change;
    change.oldWindow = w->windowRect;
    change.oldClient = w->clientRect;
    const RECT& oldWindow = change.oldWindow;
    const RECT& oldClient = change.oldClient;
    RECT& newWindow = change.newWindow;
    newWindow = oldWindow;
    // A move keeps the old size until the size step: moving a 300 by 200 window to (50, 40) gives
    // {50, 40, 350, 240} before any new size applies. Negative sizes clamp to zero.
    if ((wp.flags & SWP_NOMOVE) == 0) {
        newWindow = {wp.x, wp.y, wp.x + w->Width(), wp.y + w->Height()};
    }
    if ((wp.flags & SWP_NOSIZE) == 0) {
        newWindow.right = newWindow.left + std::max(wp.cx, 0);
        newWindow.bottom = newWindow.top + std::max(wp.cy, 0);
    }
    change.moved = newWindow.left != oldWindow.left || newWindow.top != oldWindow.top;
    change.sized = newWindow.right - newWindow.left != oldWindow.right - oldWindow.left ||
                   newWindow.bottom - newWindow.top != oldWindow.bottom - oldWindow.top;
    // Only a size or frame change asks WM_NCCALCSIZE, passing the new window, old window and old
    // client rectangles in that order. Its first rectangle comes back as the new client.
    if (change.sized || (wp.flags & SWP_FRAMECHANGED) != 0) {
        NCCALCSIZE_PARAMS params;
        params.rgrc[0] = newWindow;
        params.rgrc[1] = oldWindow;
        params.rgrc[2] = oldClient;
        params.lppos = &wp;
        Send(w, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
        if (!IsAlive(w)) {
            return std::nullopt;
        }
        change.newClient = params.rgrc[0];
    } else {
        // Otherwise the client moves with the window: a move by (20, 5) shifts every edge of the
        // client by the same amount.
        const LONG dx = newWindow.left - oldWindow.left;
        const LONG dy = newWindow.top - oldWindow.top;
        change.newClient = {oldClient.left + dx, oldClient.top + dy, oldClient.right + dx,
                            oldClient.bottom + dy};
    }
    return change;
}

void ApplyChange(Window* w, HWND insertAfter, UINT flags, PositionChange& change) {
    w->windowRect = change.newWindow;
    w->clientRect = change.newClient;
    // normalRect follows only a normal window, so it still holds the place to restore to while
    // minimized or maximized.
    if ((w->style & (WS_MINIMIZE | WS_MAXIMIZE)) == 0) {
        w->normalRect = change.newWindow;
    }
    if ((flags & SWP_NOZORDER) == 0) {
        const std::vector<Window*>& list = SiblingsOf(w);
        // Positions are compared by index in the same sibling list, so restacking to where the
        // window already stood leaves zOrderChanged false.
        const auto before = std::find(list.begin(), list.end(), w) - list.begin();
        PlaceInStack(w, insertAfter);
        change.zOrderChanged = (std::find(list.begin(), list.end(), w) - list.begin()) != before;
    }
    if ((flags & SWP_SHOWWINDOW) != 0) {
        w->style |= WS_VISIBLE;
    }
    if ((flags & SWP_HIDEWINDOW) != 0) {
        w->style &= ~WS_VISIBLE;
        HideCaretForPaint(w);
    }
}

// A child has no backend window or surface. When it moved, resized, showed, hid or was restacked,
// the DCs of its top-level are retargeted. A top-level's surface is reallocated when it is resized
// or visible with no pixels yet, and then its backend state is synced.
void SyncTopLevel(Window* w, UINT flags, const PositionChange& change, bool fromBackend) {
    if (!w->top) {
        if (change.moved || change.sized || (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0 ||
            change.zOrderChanged) {
            RetargetDcs(TopLevelOf(w));
        }
        return;
    }
    if (change.sized || ((w->style & WS_VISIBLE) != 0 && w->top->pixels.empty())) {
        ReallocateSurface(w, true);
    }
    const bool activate = (flags & SWP_NOACTIVATE) == 0;
    SyncTopLevelState(w, activate);
    // The minimized window's place (-32000, -32000) means "not on the screen" only here; on the
    // window system the window keeps its place while minimized and comes back to it.
    if ((change.moved || change.sized) && !fromBackend && w->top->id != 0 &&
        (w->style & WS_MINIMIZE) == 0) {
        // Bounds are pushed only for changes the backend did not report itself, so a backend move
        // is not echoed back.
        const RECT& r = w->windowRect;
        Backend().SetBounds(w->top->id, {r.left, r.top, r.right, r.bottom});
    }
    // Showing also restacks, placing the newly shown backend window as the sibling list says.
    if (change.zOrderChanged || (flags & SWP_SHOWWINDOW) != 0) {
        RestackOnBackend(w);
    }
    // A top-level's DCs are retargeted on every sync, whether or not anything changed.
    RetargetDcs(w);
}

// When hiding, focus inside a child moves to its parent, capture within the window is released,
// and a window that is still alive and active is deactivated. Otherwise, any call without
// SWP_NOACTIVATE on a visible window activates it: a child through WM_CHILDACTIVATE, and a
// top-level unless it is minimized.
void HandOverActivation(Window* w, UINT flags) {
    if ((flags & SWP_HIDEWINDOW) != 0) {
        if (FocusIsWithin(w) && w->parent != nullptr) {
            SetFocus(w->parent->handle);
        }
        ReleaseCaptureIfWithin(w);
        if (IsAlive(w) && ActiveWindow() == w) {
            DeactivateFor(w);
        }
    } else if ((flags & SWP_NOACTIVATE) == 0 && (w->style & WS_VISIBLE) != 0) {
        if (w->parent != nullptr) {
            Send(w, WM_CHILDACTIVATE, 0, 0);
        } else if ((w->style & WS_MINIMIZE) == 0) {
            ActivateTopLevel(w, WA_ACTIVE);
        }
    }
}

// WM_WINDOWPOSCHANGED carries the final place and flags saying what did not change.
void NotifyChanged(Window* w, WINDOWPOS& wp, UINT flags, const PositionChange& change) {
    const RECT& newWindow = change.newWindow;
    const RECT& newClient = change.newClient;
    const RECT& oldClient = change.oldClient;
    // wp is rewritten with the final window rectangle, whatever WM_WINDOWPOSCHANGING asked for.
    wp.x = newWindow.left;
    wp.y = newWindow.top;
    wp.cx = newWindow.right - newWindow.left;
    wp.cy = newWindow.bottom - newWindow.top;
    wp.flags = flags;
    if (!change.moved) {
        wp.flags |= SWP_NOMOVE;
    }
    if (!change.sized) {
        wp.flags |= SWP_NOSIZE;
    }
    if (newClient.left == oldClient.left && newClient.top == oldClient.top) {
        wp.flags |= SWP_NOCLIENTMOVE;
    }
    if (newClient.right - newClient.left == oldClient.right - oldClient.left &&
        newClient.bottom - newClient.top == oldClient.bottom - oldClient.top) {
        wp.flags |= SWP_NOCLIENTSIZE;
    }
    if (!change.zOrderChanged) {
        wp.flags |= SWP_NOZORDER;
    }
    constexpr UINT kNoChange =
        SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE;
    const UINT status = wp.flags & (kNoChange | SWP_FRAMECHANGED | SWP_HIDEWINDOW | SWP_SHOWWINDOW |
                                    SWP_STATECHANGED);
    // status equals kNoChange only when all five no-change flags are set and no frame, show, hide
    // or state change is present; then nothing is sent. A call that moved nothing and restacked to
    // the same place stays silent.
    if (status != kNoChange) {
        Send(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
    }
}

} // namespace

// Answers false once the window has died at any step, and every phase after a message checks for
// that. fromBackend marks a change the backend reported, so its bounds are not sent back.
bool SetWindowPosInternal(Window* w, HWND insertAfter, int x, int y, int cx, int cy, UINT flags,
                          bool fromBackend) {
    flags = NormalizeFlags(w, insertAfter, flags);
    WINDOWPOS wp;
    wp.hwnd = w->handle;
    wp.hwndInsertAfter = insertAfter;
    // Fields the flags exclude carry the current values, so WM_WINDOWPOSCHANGING sees a complete
    // position; a negative size is clamped to zero here as well.
    wp.x = (flags & SWP_NOMOVE) != 0 ? w->windowRect.left : x;
    wp.y = (flags & SWP_NOMOVE) != 0 ? w->windowRect.top : y;
    wp.cx = (flags & SWP_NOSIZE) != 0 ? w->Width() : std::max(cx, 0);
    wp.cy = (flags & SWP_NOSIZE) != 0 ? w->Height() : std::max(cy, 0);
    wp.flags = flags;
    if (!AskChanging(w, wp)) {
        return false;
    }
    // The procedure's answer may have added or removed flags, and its insertAfter is used below.
    flags = wp.flags;
    std::optional<PositionChange> change = ComputeChange(w, wp);
    if (!change) {
        return false;
    }
    ApplyChange(w, wp.hwndInsertAfter, flags, *change);
    SyncTopLevel(w, flags, *change, fromBackend);
    // Win event hooks may destroy the window, so liveness is checked after each event.
    if (change->moved || change->sized) {
        NotifyWinEvent(EVENT_OBJECT_LOCATIONCHANGE, w->handle, OBJID_WINDOW, CHILDID_SELF);
        if (!IsAlive(w)) {
            return false;
        }
    }
    if ((flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0) {
        NotifyWinEvent((flags & SWP_SHOWWINDOW) != 0 ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE,
                       w->handle, OBJID_WINDOW, CHILDID_SELF);
        if (!IsAlive(w)) {
            return false;
        }
    }
    if ((flags & SWP_NOREDRAW) == 0) {
        InvalidateAfterMove(w, change->oldWindow, change->oldClient, flags, change->moved,
                            change->sized, change->zOrderChanged);
    }
    HandOverActivation(w, flags);
    if (!IsAlive(w)) {
        return false;
    }
    NotifyChanged(w, wp, flags, *change);
    // The state-change event follows only a state change from ChangeState, and only if
    // WM_WINDOWPOSCHANGED left the window alive.
    if (IsAlive(w) && (flags & SWP_STATECHANGED) != 0) {
        NotifyWinEvent(EVENT_OBJECT_STATECHANGE, w->handle, OBJID_WINDOW, CHILDID_SELF);
    }
    return IsAlive(w);
}

} // namespace detail

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || w == detail::Desktop()) {
        return FALSE;
    }
    // Flags outside this set are dropped, so callers cannot pass SWP_STATECHANGED, which only
    // ShowWindow supplies through SetWindowPosInternal.
    constexpr UINT kAllowed = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW |
                              SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_SHOWWINDOW | SWP_HIDEWINDOW |
                              SWP_NOCOPYBITS | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING |
                              SWP_DEFERERASE | SWP_ASYNCWINDOWPOS;
    return detail::SetWindowPosInternal(w, insertAfter, x, y, cx, cy, flags & kAllowed, false)
               ? TRUE
               : FALSE;
}

// A repaint of FALSE adds SWP_NOREDRAW, so nothing is invalidated.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Without SWP_NOACTIVATE, a visible window brought to the top is also activated.
BOOL BringWindowToTop(HWND hwnd) {
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    const Window* w = FromHandle(hwnd);
    if (w == nullptr || rect == nullptr) {
        return FALSE;
    }
    *rect = detail::ScreenRectOf(w);
    return TRUE;
}

// The client rectangle always starts at (0, 0); only its size comes from clientRect.
BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    const Window* w = FromHandle(hwnd);
    if (w == nullptr || rect == nullptr) {
        return FALSE;
    }
    *rect = {0, 0, w->clientRect.right - w->clientRect.left,
             w->clientRect.bottom - w->clientRect.top};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
    const Window* w = FromHandle(hwnd);
    if (w == nullptr || point == nullptr) {
        return FALSE;
    }
    const POINT origin = detail::ClientOriginOnScreen(w);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
    const Window* w = FromHandle(hwnd);
    if (w == nullptr || point == nullptr) {
        return FALSE;
    }
    const POINT origin = detail::ClientOriginOnScreen(w);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

// A null or desktop handle stands for the screen, with origin (0, 0). A handle that maps to no
// window returns 0 and leaves the points untouched. ERROR_SUCCESS is set so that a zero result,
// meaning no offset, can be told apart from failure. dx goes in the low word and dy in the high
// word: from origin (100, 50) to (40, 20) gives dx 60, dy 30 and 0x001E003C.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    POINT fromOrigin{0, 0};
    POINT toOrigin{0, 0};
    if (from != nullptr && from != detail::Desktop()->handle) {
        const Window* w = FromHandle(from);
        if (w == nullptr) {
            return 0;
        }
        fromOrigin = detail::ClientOriginOnScreen(w);
    }
    if (to != nullptr && to != detail::Desktop()->handle) {
        const Window* w = FromHandle(to);
        if (w == nullptr) {
            return 0;
        }
        toOrigin = detail::ClientOriginOnScreen(w);
    }
    const LONG dx = fromOrigin.x - toOrigin.x;
    const LONG dy = fromOrigin.y - toOrigin.y;
    // A null array is accepted, and then only the offset is returned.
    for (UINT i = 0; points != nullptr && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    SetLastError(ERROR_SUCCESS);
    return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD exStyle) {
    if (rect == nullptr) {
        return FALSE;
    }
    // The client rectangle of a zero-sized window gives the insets of each side.
    const RECT probe{0, 0, 1000, 1000};
    // Scroll bars are removed from the style so they add no inset, and the menu argument is not
    // used.
    const RECT client =
        detail::ClassicClientRect(style & ~(WS_VSCROLL | WS_HSCROLL), exStyle, probe);
    // Each edge grows by its inset: if the probe's client were {4, 27, 996, 996}, then {0, 0, 200,
    // 100} would become {-4, -27, 204, 104}.
    rect->left -= client.left;
    rect->top -= client.top;
    rect->right += probe.right - client.right;
    rect->bottom += probe.bottom - client.bottom;
    return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) {
    return AdjustWindowRectEx(rect, style, menu, 0);
}

namespace {

// Changes the window's state and says where it goes; the flags are added to SetWindowPos's.
UINT ChangeState(Window* w, int cmd, RECT* rect) {
    const bool minimized = (w->style & WS_MINIMIZE) != 0;
    const bool maximized = (w->style & WS_MAXIMIZE) != 0;
    if (!minimized && !maximized) {
        w->normalRect = w->windowRect;
    }
    switch (cmd) {
    case SW_MINIMIZE: {
        if (minimized) {
            return SWP_NOSIZE | SWP_NOMOVE;
        }
        w->restoreToMaximized = maximized;
        w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
        constexpr int kIconicPosition = -32000;
        *rect = {kIconicPosition, kIconicPosition,
                 kIconicPosition + GetSystemMetrics(SM_CXMINIMIZED),
                 kIconicPosition + GetSystemMetrics(SM_CYMINIMIZED)};
        break;
    }
    case SW_MAXIMIZE: {
        if (maximized) {
            return SWP_NOSIZE | SWP_NOMOVE;
        }
        const MINMAXINFO info = detail::QueryMinMaxInfo(w);
        w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
        *rect = {info.ptMaxPosition.x, info.ptMaxPosition.y,
                 info.ptMaxPosition.x + info.ptMaxSize.x, info.ptMaxPosition.y + info.ptMaxSize.y};
        break;
    }
    default: // restore
        if (minimized && w->restoreToMaximized) {
            w->style &= ~WS_MINIMIZE;
            w->restoreToMaximized = false;
            // restoreToMaximized is cleared so that a later restore goes to normalRect.
            return ChangeState(w, SW_MAXIMIZE, rect);
        }
        w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        *rect = w->normalRect;
        break;
    }
    return SWP_FRAMECHANGED | SWP_STATECHANGED | SWP_NOCOPYBITS;
}

} // namespace

// Returns whether the window was visible before. Each command is turned into SetWindowPos flags
// and a target rectangle. WM_SHOWWINDOW goes out when visibility changes, and always for
// SW_SHOWNA, and then the change runs at HWND_TOP. Children are never activated or restacked here.
// An unknown command fails with ERROR_INVALID_PARAMETER.
BOOL ShowWindow(HWND hwnd, int cmd) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || w == detail::Desktop()) {
        return FALSE;
    }
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    UINT swp = 0;
    RECT rect = w->windowRect;
    switch (cmd) {
    case SW_HIDE:
        if (!wasVisible) {
            return FALSE;
        }
        swp |= SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE;
        // Hiding the active window also moves it to the top of its siblings; any other window is
        // hidden in place.
        if (w != detail::ActiveWindow()) {
            swp |= SWP_NOACTIVATE | SWP_NOZORDER;
        }
        break;
    case SW_SHOWMINNOACTIVE:
    case SW_MINIMIZE:
    case SW_FORCEMINIMIZE:
        // These commands minimize without activating or restacking, then share the minimize path.
        swp |= SWP_NOACTIVATE | SWP_NOZORDER;
        [[fallthrough]];
    case SW_SHOWMINIMIZED:
        swp |= SWP_SHOWWINDOW | ChangeState(w, SW_MINIMIZE, &rect);
        break;
    case SW_SHOWMAXIMIZED:
        swp |= SWP_SHOWWINDOW | ChangeState(w, SW_MAXIMIZE, &rect);
        break;
    case SW_SHOWNA:
        // SW_SHOWNA on a visible window still sends WM_SHOWWINDOW, though NormalizeFlags then
        // drops the redundant show.
        swp |= SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER;
        break;
    case SW_SHOW:
        if (wasVisible) {
            return TRUE;
        }
        swp |= SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE;
        break;
    case SW_SHOWNOACTIVATE:
        swp |= SWP_NOACTIVATE | SWP_NOZORDER;
        [[fallthrough]];
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
    case SW_RESTORE:
        swp |= SWP_SHOWWINDOW;
        // Only a minimized or maximized window changes state here; a normal one is just shown in
        // place.
        if ((w->style & (WS_MINIMIZE | WS_MAXIMIZE)) != 0) {
            swp |= ChangeState(w, SW_RESTORE, &rect);
        } else {
            swp |= SWP_NOSIZE | SWP_NOMOVE;
        }
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (w->parent != nullptr) {
        swp |= SWP_NOACTIVATE | SWP_NOZORDER;
    }
    const bool show = cmd != SW_HIDE;
    // If the procedure destroys the window while handling WM_SHOWWINDOW, the earlier visibility is
    // still returned.
    if (show != wasVisible || cmd == SW_SHOWNA) {
        detail::Send(w, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        if (!detail::IsAlive(w)) {
            return wasVisible ? TRUE : FALSE;
        }
    }
    detail::SetWindowPosInternal(w, HWND_TOP, rect.left, rect.top, rect.right - rect.left,
                                 rect.bottom - rect.top, swp, false);
    // Nothing in the position change deactivates a top-level that was already active, so a
    // minimized active window is deactivated here.
    if (detail::IsAlive(w) && (w->style & WS_MINIMIZE) != 0 && detail::ActiveWindow() == w) {
        detail::DeactivateFor(w);
    }
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    const Window* w = detail::FromHandleQuiet(hwnd);
    return w != nullptr && detail::IsVisible(w) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
    const Window* w = detail::FromHandleQuiet(hwnd);
    return w != nullptr && (w->style & WS_MINIMIZE) != 0 ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
    const Window* w = detail::FromHandleQuiet(hwnd);
    return w != nullptr && (w->style & WS_MAXIMIZE) != 0 ? TRUE : FALSE;
}

// Returns whether the window was disabled before. Disabling sends WM_CANCELMODE first, and fails
// if the window was destroyed there. Then the flag is set, any focus inside the window is cleared
// entirely rather than moved, capture is released, and WM_ENABLE FALSE is sent if the window is
// still alive. A call that changes nothing sends nothing.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    const bool wasDisabled = (w->style & WS_DISABLED) != 0;
    if (enable && wasDisabled) {
        w->style &= ~WS_DISABLED;
        detail::Send(w, WM_ENABLE, TRUE, 0);
        NotifyWinEvent(EVENT_OBJECT_STATECHANGE, hwnd, OBJID_WINDOW, CHILDID_SELF);
    } else if (!enable && !wasDisabled) {
        detail::Send(w, WM_CANCELMODE, 0, 0);
        if (!detail::IsAlive(w)) {
            return FALSE;
        }
        w->style |= WS_DISABLED;
        if (detail::FocusIsWithin(w)) {
            SetFocus(nullptr);
        }
        detail::ReleaseCaptureIfWithin(w);
        if (detail::IsAlive(w)) {
            detail::Send(w, WM_ENABLE, FALSE, 0);
            NotifyWinEvent(EVENT_OBJECT_STATECHANGE, hwnd, OBJID_WINDOW, CHILDID_SELF);
        }
    }
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    const Window* w = detail::FromHandleQuiet(hwnd);
    return w != nullptr && (w->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
    const Window* w = FromHandle(hwnd);
    if (w == nullptr || placement == nullptr) {
        return FALSE;
    }
    // The minimized and maximized positions are always reported as (-1, -1).
    placement->flags = 0;
    placement->showCmd = (w->style & WS_MINIMIZE) != 0   ? SW_SHOWMINIMIZED
                         : (w->style & WS_MAXIMIZE) != 0 ? SW_SHOWMAXIMIZED
                                                         : SW_SHOWNORMAL;
    placement->ptMinPosition = {-1, -1};
    placement->ptMaxPosition = {-1, -1};
    // While the window is minimized or maximized, the normal position is the saved normalRect;
    // otherwise it is the current window rectangle.
    placement->rcNormalPosition =
        (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) != 0 ? w->normalRect : w->windowRect;
    return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || placement == nullptr) {
        return FALSE;
    }
    const RECT& r = placement->rcNormalPosition;
    // A minimized or maximized window only records the new normal rectangle, which the next
    // restore uses; a normal window is moved at once without activating. The min and max positions
    // are ignored, and the result is TRUE even if the calls below fail.
    if ((w->style & (WS_MINIMIZE | WS_MAXIMIZE)) != 0) {
        w->normalRect = r;
    } else {
        SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(hwnd, static_cast<int>(placement->showCmd));
    return TRUE;
}

} // namespace win
