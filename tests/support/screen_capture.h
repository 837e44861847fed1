// Reading the screen of an X display from outside the program under test, and keeping it as PNG.
#pragma once

#include <X11/Xlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace x11test {

// Pixels 0x00RRGGBB, rows top-down, of a rectangle of the root window.
struct ScreenArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Empty pixels when the rectangle is not on the screen.
[[nodiscard]] ScreenArea ReadRoot(Display* display, int left, int top, int width, int height);
[[nodiscard]] ScreenArea ReadWholeScreen(Display* display);

// The part of `area` at screen position (left, top); empty pixels unless wholly inside.
[[nodiscard]] ScreenArea Crop(const ScreenArea& area, int left, int top, int width, int height);

// How many pixels differ between two reads of the same rectangle.
[[nodiscard]] std::size_t CountDifferent(const ScreenArea& a, const ScreenArea& b);

[[nodiscard]] bool WritePng(const ScreenArea& area, const std::filesystem::path& path);

} // namespace x11test
