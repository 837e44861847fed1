// Where a window is on the screen, as the platform keeps it: what tests of moving, sizing and
// restoring compare.
#pragma once

#include "platform/win/windowing/window.h"

namespace wintest {

[[nodiscard]] inline win::RECT WindowRectOf(win::HWND window) {
    win::RECT r{};
    win::GetWindowRect(window, &r);
    return r;
}

} // namespace wintest
