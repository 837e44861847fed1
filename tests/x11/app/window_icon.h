// The icon a window gave the window manager, and the one the build drew, in one layout
// (_NET_WM_ICON's: width, height, then 0xAARRGGBB pixels, as 32-bit values), so tests compare them.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

namespace x11test {

[[nodiscard]] std::vector<std::uint32_t> WindowManagerIcon(Display* display, Window window);

// The image of the utility's built icon that a screen wanting `side` pixels gets.
[[nodiscard]] std::vector<std::uint32_t> BuiltIcon(int side);

} // namespace x11test
