// Drives the windowing core on the headless screen as a person would: find a window by its
// caption, point, click, drag and type, let the message loop run until nothing is left to do,
// and read back pixels or write screenshots. For tests, tools and demos; not part of the
// interface the product calls.
#pragma once

#include "platform/backend/headless/headless_backend.h"
#include "platform/win/types.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace automation {

// The headless screen, installed on first use; throws std::logic_error when another backend
// already presents windows.
backend::HeadlessBackend& Screen();

// Dispatches every waiting message, including due timers and pending paints, then presents.
// Stops early at WM_QUIT, which stays posted.
void RunUntilIdle();

// The first visible top-level window whose caption is `caption`; null when there is none.
win::HWND FindTopLevel(std::string_view caption);

void MoveTo(win::POINT screen);
void Click(win::POINT screen, backend::PointerButton button = backend::PointerButton::Left);
void DoubleClick(win::POINT screen);
// Presses at `from`, moves in `steps` equal steps to `to` and releases there.
void Drag(win::POINT from, win::POINT to, int steps = 4);
void TypeText(std::string_view utf8);
void PressKey(unsigned virtualKey, unsigned modifiers = 0);

// The headless screen's identifier of a top-level window; 0 for anything else.
backend::TopLevelId TopLevelIdOf(win::HWND topLevel);

// 0x00RRGGBB as composed on the screen.
std::uint32_t ScreenPixel(win::POINT screen);
// 0x00RRGGBB of a top-level's own picture, in window coordinates.
std::uint32_t WindowPixel(win::HWND topLevel, int x, int y);
bool ScreenshotWindow(win::HWND topLevel, const std::string& pngPath);
bool ScreenshotScreen(const std::string& pngPath);

// The screen point of a client point of `hwnd`.
win::POINT ClientPoint(win::HWND hwnd, int x, int y);

} // namespace automation
