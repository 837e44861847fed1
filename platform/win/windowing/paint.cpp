/*
 * Keeps four kinds of paint state for each window: an update region in client coordinates, a
 * pending-frame flag, an erase flag and an internal-paint flag. It turns them into WM_NCPAINT,
 * WM_ERASEBKGND and WM_PAINT. RedrawWindow and the invalidate and validate calls all go through
 * InvalidateWindow, which changes the flags and recurses into children. FindWindowToPaint picks
 * the next window needing paint, skipping any window held by LockWindowUpdate. BeginPaint consumes
 * the state and hides the caret, and EndPaint releases the DC and shows the caret again, so the
 * two must be called as a pair.
 */
#include "platform/win/windowing/paint.h"

#include "platform/win/error.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/windowing/detail/caret_state.h"
#include "platform/win/windowing/detail/dc_table.h"
#include "platform/win/windowing/detail/region_bridge.h"
#include "platform/win/windowing/detail/update_region.h"
#include "platform/win/windowing/detail/window_geometry.h"
#include "platform/win/windowing/detail/window_pos.h"
#include "platform/win/windowing/detail/window_table.h"
#include "platform/win/windowing/window.h"

#include <algorithm>

namespace win {

using detail::FromHandle;
using detail::Region;
using detail::Window;

namespace {

// Used when a lock ends, so that everything the lock held back is redrawn.
constexpr UINT kEverything = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN;

// The window LockWindowUpdate holds: it and its descendants are not painted.
Window*& LockedWindow() {
    static Window* locked = nullptr;
    return locked;
}

// True when the client area fills the whole window; such a window has no frame to paint, so
// framePending is never set for it.
bool FrameIsEmpty(const Window* w) {
    return detail::ClientRectInWindow(w) == RECT{0, 0, w->Width(), w->Height()};
}

// Sends WM_PAINT when there is an update region or internal paint, leaving a pending frame to
// BeginPaint. It sends WM_NCPAINT only when the frame alone is pending. The child list is copied
// because handlers may change it, and children are visited from last to first.
void UpdateNow(Window* w, bool allChildren) {
    if (!detail::IsVisible(w)) {
        return;
    }
    if (!w->update.IsEmpty() || w->internalPaint) {
        detail::Send(w, WM_PAINT, 0, 0);
    } else if (w->framePending) {
        w->framePending = false;
        detail::Send(w, WM_NCPAINT, 1, 0);
    }
    if (!detail::IsAlive(w)) {
        return;
    }
    const bool recurse = allChildren || (w->style & WS_CLIPCHILDREN) == 0;
    if (!recurse) {
        return;
    }
    const std::vector<Window*> children = w->children;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (detail::IsAlive(*it)) {
            UpdateNow(*it, allChildren);
        }
    }
}

// Erases without painting: the frame first, then WM_ERASEBKGND on a DC clipped to the update
// region moved from client to window coordinates. The update region itself is kept.
void EraseNow(Window* w) {
    if (w->framePending) {
        w->framePending = false;
        detail::Send(w, WM_NCPAINT, 1, 0);
    }
    if (detail::IsAlive(w) && w->eraseBackground && !w->update.IsEmpty()) {
        w->eraseBackground = false;
        Region clip = w->update;
        const RECT client = detail::ClientRectInWindow(w);
        clip.Offset(client.left, client.top);
        HDC dc = detail::MakeWindowDc(w, 0, std::move(clip), std::nullopt);
        detail::Send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        ReleaseDC(w->handle, dc);
    }
}

// A region takes precedence over a rectangle. With neither, the result is empty, meaning the whole
// window. A region handle that cannot be read also gives nothing, which RedrawWindow rejects.
std::optional<Region> ClientRegionFrom(const RECT* rect, HRGN region) {
    if (region != nullptr) {
        return detail::RegionFromHandle(region);
    }
    if (rect != nullptr) {
        return Region(*rect);
    }
    return std::nullopt;
}

} // namespace

namespace detail {

void InvalidateWindow(Window* w, const Region* clientRegion, UINT flags) {
    if (!IsVisible(w)) {
        return;
    }
    // The region is clipped to the client area. A whole-window request always touches the frame; a
    // given region touches it only if it overlaps the frame, which is computed in client
    // coordinates, e.g. (-4,-23) to (296,177) for a 300×200 window whose client area starts at
    // (4,23).
    const RECT clientInWindow = ClientRectInWindow(w);
    const Region clientArea(RECT{0, 0, clientInWindow.right - clientInWindow.left,
                                 clientInWindow.bottom - clientInWindow.top});
    const Region region =
        clientRegion != nullptr ? clientRegion->Intersect(clientArea) : clientArea;
    bool touchesFrame = clientRegion == nullptr;
    if (clientRegion != nullptr && !FrameIsEmpty(w)) {
        Region frame(RECT{-clientInWindow.left, -clientInWindow.top,
                          w->Width() - clientInWindow.left, w->Height() - clientInWindow.top});
        frame = frame.Subtract(clientArea);
        touchesFrame = !frame.Intersect(*clientRegion).IsEmpty();
    }
    if ((flags & RDW_INVALIDATE) != 0) {
        // Erasing is requested only when something was actually added.
        if (!region.IsEmpty()) {
            w->update = w->update.Union(region);
            if ((flags & RDW_ERASE) != 0) {
                w->eraseBackground = true;
            }
        }
        if ((flags & RDW_FRAME) != 0 && touchesFrame && !FrameIsEmpty(w)) {
            w->framePending = true;
        }
    }
    if ((flags & RDW_INTERNALPAINT) != 0) {
        w->internalPaint = true;
    }
    if ((flags & RDW_VALIDATE) != 0) {
        w->update = w->update.Subtract(region);
        // The erase flag is cleared by RDW_NOERASE or when nothing is left to paint.
        if ((flags & RDW_NOERASE) != 0 || w->update.IsEmpty()) {
            w->eraseBackground = false;
        }
        if ((flags & RDW_NOFRAME) != 0) {
            w->framePending = false;
        }
    }
    if ((flags & RDW_NOINTERNALPAINT) != 0) {
        w->internalPaint = false;
    }
    // Children are visited if asked for, or unless RDW_NOCHILDREN is given or the window clips its
    // children.
    const bool recurse = (flags & RDW_ALLCHILDREN) != 0 ||
                         ((flags & RDW_NOCHILDREN) == 0 && (w->style & WS_CLIPCHILDREN) == 0);
    if (recurse) {
        for (Window* child : w->children) {
            if ((child->style & WS_VISIBLE) == 0) {
                continue;
            }
            // The immediate-update flags are dropped because UpdateNow below already recurses.
            // RDW_FRAME is added so the children's frames are redrawn.
            const UINT childFlags =
                (flags & ~(RDW_UPDATENOW | RDW_ERASENOW | RDW_INTERNALPAINT | RDW_NOCHILDREN)) |
                RDW_FRAME;
            if (clientRegion == nullptr) {
                InvalidateWindow(child, nullptr, childFlags);
                continue;
            }
            const RECT& r = child->windowRect;
            // Children outside the region are skipped. The region is shifted by the child's
            // clientRect origin before it is passed on.
            if (!region.Intersects(r)) {
                continue;
            }
            Region mapped = region;
            mapped.Offset(-child->clientRect.left, -child->clientRect.top);
            InvalidateWindow(child, &mapped, childFlags);
        }
    }
    // RDW_UPDATENOW takes precedence over RDW_ERASENOW.
    if ((flags & RDW_UPDATENOW) != 0) {
        UpdateNow(w, recurse);
    } else if ((flags & RDW_ERASENOW) != 0) {
        EraseNow(w);
    }
}

// Invalidates and erases the area in the parent and in every child under it, regardless of
// WS_CLIPCHILDREN.
void InvalidateUnder(Window* parent, const RECT& rect) {
    const Region region(rect);
    InvalidateWindow(parent, &region, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// A hidden window never needs painting, even with pending state.
bool NeedsPaint(const Window* w) {
    return IsVisible(w) && (!w->update.IsEmpty() || w->framePending || w->internalPaint);
}

namespace {

// Walks up the ancestors and is true when w is the locked window or lies inside it.
bool InsideLocked(const Window* w) {
    const Window* locked = LockedWindow();
    for (; locked != nullptr && w != nullptr; w = w->parent) {
        if (w == locked) {
            return true;
        }
    }
    return false;
}

// Searches depth first: the window before its children, and children last to first. A hidden
// window hides its whole subtree, and a locked subtree is walked but never returned.
Window* FindIn(Window* w) {
    if ((w->style & WS_VISIBLE) == 0) {
        return nullptr;
    }
    if (NeedsPaint(w) && !InsideLocked(w)) {
        return w;
    }
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        if (Window* found = FindIn(*it)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

// With a filter, only that window's subtree is searched; otherwise each top-level window is
// searched in turn.
Window* FindWindowToPaint(HWND filter) {
    if (filter != nullptr) {
        Window* w = FromHandleQuiet(filter);
        return w == nullptr || !IsVisible(w) ? nullptr : FindIn(w);
    }
    for (Window* top : TopLevels()) {
        if (Window* found = FindIn(top)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace detail

// Takes the update region clipped to the client area and clears it with the internal-paint and
// erase flags, so a second BeginPaint without new invalidation gets an empty rcPaint. rcPaint is
// in client coordinates, while the DC clip is in window coordinates. fErase is TRUE when
// WM_ERASEBKGND returns 0.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || paint == nullptr) {
        return nullptr;
    }
    detail::HideCaretForPaint(w);
    if (w->framePending) {
        w->framePending = false;
        detail::Send(w, WM_NCPAINT, 1, 0);
        if (!detail::IsAlive(w)) {
            return nullptr;
        }
    }
    const RECT client = detail::ClientRectInWindow(w);
    Region update = w->update.Intersect(
        Region(RECT{0, 0, client.right - client.left, client.bottom - client.top}));
    w->update = Region{};
    w->internalPaint = false;
    const bool erase = w->eraseBackground;
    w->eraseBackground = false;
    paint->rcPaint = update.Bounds();
    update.Offset(client.left, client.top);
    HDC dc = detail::MakeWindowDc(w, 0, std::move(update), std::nullopt);
    paint->hdc = dc;
    paint->fRestore = FALSE;
    paint->fIncUpdate = FALSE;
    paint->fErase = FALSE;
    if (erase && dc != nullptr) {
        paint->fErase =
            detail::Send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0 ? TRUE : FALSE;
    }
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || paint == nullptr) {
        return FALSE;
    }
    // Releases the DC from BeginPaint, then shows the caret that BeginPaint hid.
    ReleaseDC(hwnd, paint->hdc);
    detail::ShowCaretAfterPaint(w);
    return TRUE;
}

// A null hwnd applies to every top-level window, using a copy of the list since handlers may
// change it. An unreadable region fails with ERROR_INVALID_PARAMETER.
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
    Window* w = hwnd == nullptr ? nullptr : FromHandle(hwnd);
    if (hwnd != nullptr && w == nullptr) {
        return FALSE;
    }
    const std::optional<Region> clientRegion = ClientRegionFrom(rect, region);
    if (region != nullptr && !clientRegion) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (w == nullptr) {
        for (Window* top : std::vector<Window*>(detail::TopLevels())) {
            detail::InvalidateWindow(top, clientRegion ? &*clientRegion : nullptr, flags);
        }
        return TRUE;
    }
    detail::InvalidateWindow(w, clientRegion ? &*clientRegion : nullptr, flags);
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
    return RedrawWindow(hwnd, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

// Validation affects this window only, never its children.
BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL ValidateRgn(HWND hwnd, HRGN region) {
    return RedrawWindow(hwnd, nullptr, region, RDW_VALIDATE | RDW_NOCHILDREN);
}

// Paints this window and all its descendants now, even with WS_CLIPCHILDREN set.
BOOL UpdateWindow(HWND hwnd) {
    return RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The bounds are in client coordinates. With erase set, a pending erase is sent first. The result
// tells whether anything is still left to paint.
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    if (rect != nullptr) {
        *rect = w->update.Bounds();
    }
    if (erase && !w->update.IsEmpty()) {
        EraseNow(w);
    }
    return w->update.IsEmpty() ? FALSE : TRUE;
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || region == nullptr) {
        return ERROR;
    }
    // The update region is copied into the caller's region through a temporary handle, which is
    // deleted afterwards.
    const HRGN copy = detail::HandleFromRegion(w->update);
    if (copy == nullptr) {
        return ERROR;
    }
    const int result = CombineRgn(region, copy, nullptr, RGN_COPY);
    DeleteObject(reinterpret_cast<HGDIOBJ>(copy));
    if (erase && !w->update.IsEmpty()) {
        EraseNow(w);
    }
    return result;
}

// Only one window can be locked at a time. A lock fails while another live window holds it, but a
// destroyed locked window no longer blocks. Unlocking fully invalidates the window that was
// locked.
BOOL LockWindowUpdate(HWND hwnd) {
    Window*& locked = LockedWindow();
    if (hwnd == nullptr) {
        Window* previous = locked;
        locked = nullptr;
        if (detail::IsAlive(previous)) {
            detail::InvalidateWindow(previous, nullptr, kEverything);
        }
        return TRUE;
    }
    Window* w = FromHandle(hwnd);
    if (w == nullptr || (locked != nullptr && detail::IsAlive(locked))) {
        return FALSE;
    }
    locked = w;
    return TRUE;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    // Without a scroll rectangle, every child is also moved by (dx, dy).
    if (scroll == nullptr) {
        for (Window* child : std::vector<Window*>(w->children)) {
            const RECT r = child->windowRect;
            detail::SetWindowPosInternal(child, nullptr, r.left + dx, r.top + dy, 0, 0,
                                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE, false);
        }
    }
    if (!detail::IsAlive(w)) {
        return FALSE;
    }
    // The moved pixels are painted again rather than copied.
    std::optional<Region> area;
    if (scroll != nullptr) {
        area = Region(*scroll);
    }
    // The area is the scroll rectangle intersected with the clip rectangle, either one alone if
    // only one is given, or the whole window if neither is.
    if (clip != nullptr) {
        area = area ? area->Intersect(Region(*clip)) : Region(*clip);
    }
    detail::InvalidateWindow(w, area ? &*area : nullptr, RDW_INVALIDATE | RDW_ERASE);
    return TRUE;
}

} // namespace win
