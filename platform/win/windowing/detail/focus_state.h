// Activation, keyboard focus and mouse capture: which windows hold them and how they move.
#pragma once

#include "platform/win/windowing/detail/window_object.h"

namespace win::detail {

[[nodiscard]] Window* ActiveWindow();
[[nodiscard]] Window* FocusWindow();
[[nodiscard]] Window* CaptureWindow();

// True when the focus is on `window` or one of its descendants.
[[nodiscard]] bool FocusIsWithin(const Window* window);
// The focus leaves without WM_KILLFOCUS: its window is going away.
void DropFocus();

void ActivateTopLevel(Window* window, WORD how);
// Activates another top-level (the owner first) in place of `leaving`.
void DeactivateFor(Window* leaving);
void ReleaseCaptureIfWithin(Window* window);
// Clears every hold `window` has, without messages: it is being freed.
void ForgetWindowFocus(Window* window);

} // namespace win::detail
