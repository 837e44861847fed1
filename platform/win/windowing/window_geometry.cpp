/*
 * Tree walks over a window's parent chain that convert between window, parent-client, screen and
 * top-level surface coordinates, plus the visibility test that requires WS_VISIBLE on the window
 * and every ancestor.
 */
#include "platform/win/windowing/detail/window_geometry.h"

namespace win::detail {

Window* TopLevelOf(Window* window) {
    while (window != nullptr && window->parent != nullptr) {
        window = window->parent;
    }
    return window;
}

bool IsVisible(const Window* window) {
    for (; window != nullptr; window = window->parent) {
        if ((window->style & WS_VISIBLE) == 0) {
            return false;
        }
    }
    return true;
}

POINT ClientOriginOnScreen(const Window* window) {
    POINT origin{window->clientRect.left, window->clientRect.top};
    for (const Window* p = window->parent; p != nullptr; p = p->parent) {
        origin.x += p->clientRect.left;
        origin.y += p->clientRect.top;
    }
    return origin;
}

POINT WindowOriginOnScreen(const Window* window) {
    POINT origin{window->windowRect.left, window->windowRect.top};
    for (const Window* p = window->parent; p != nullptr; p = p->parent) {
        origin.x += p->clientRect.left;
        origin.y += p->clientRect.top;
    }
    return origin;
}

// The surface begins at the top-level window's corner, so the top level adds nothing. Example: a
// parent with window left 100 and client left 108, and a child with windowRect.left 10, put the
// child at surface x 18.
POINT WindowOriginOnSurface(const Window* window) {
    POINT origin{0, 0};
    for (; window->parent != nullptr; window = window->parent) {
        const Window* p = window->parent;
        origin.x += window->windowRect.left + p->clientRect.left - p->windowRect.left;
        origin.y += window->windowRect.top + p->clientRect.top - p->windowRect.top;
    }
    return origin;
}

RECT ClientRectInWindow(const Window* window) {
    const LONG dx = window->clientRect.left - window->windowRect.left;
    const LONG dy = window->clientRect.top - window->windowRect.top;
    return {dx, dy, dx + window->clientRect.right - window->clientRect.left,
            dy + window->clientRect.bottom - window->clientRect.top};
}

// Width and height come from the window rectangle, so the result covers the frame as well as the
// client area.
RECT ScreenRectOf(const Window* window) {
    const POINT origin = WindowOriginOnScreen(window);
    return {origin.x, origin.y, origin.x + window->Width(), origin.y + window->Height()};
}

} // namespace win::detail
