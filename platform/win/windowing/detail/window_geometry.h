// Where a window is, in the coordinate systems the core works in. Window coordinates are
// relative to the window's top-left corner; surface coordinates to its top-level's.
#pragma once

#include "platform/win/windowing/detail/window_object.h"

namespace win::detail {

Window* TopLevelOf(Window* window);
bool IsVisible(const Window* window); // the window and every ancestor have WS_VISIBLE
POINT ClientOriginOnScreen(const Window* window);
POINT WindowOriginOnScreen(const Window* window);
POINT WindowOriginOnSurface(const Window* window);
RECT ClientRectInWindow(const Window* window);
RECT ScreenRectOf(const Window* window);

} // namespace win::detail
