// Input as the rest of the core sees it: the backend's events turned into messages, the pointer
// position and the window under it, and the work input does on its own clock (hover tracking,
// caret blinking).
#pragma once

#include "platform/win/windowing/detail/window_object.h"

#include <cstdint>

namespace win::detail {

[[nodiscard]] POINT CursorPos();

// Takes what the backend has read; ConvertNextInput turns one event into input messages and is
// false when none is left.
void ReadBackendEvents();
bool ConvertNextInput();
void DropRawInput();
// Forgets hover tracking, the last window under the pointer and the last click of a window.
void ForgetWindowInput(HWND hwnd);

// Hit-tests the top-levels and their children like mouse input does (WM_NCHITTEST, skipping
// HTTRANSPARENT answers and disabled children).
Window* WindowAtPoint(POINT screen, LRESULT* hit);

void RunInternalTimers(std::uint64_t now);
std::uint64_t NextInternalDeadline(); // UINT64_MAX when none

} // namespace win::detail
