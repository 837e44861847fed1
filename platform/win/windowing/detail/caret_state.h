// The caret around painting and window destruction, and its blinking.
#pragma once

#include "platform/win/windowing/detail/window_object.h"

#include <cstdint>

namespace win::detail {

void HideCaretForPaint(Window* window);
void ShowCaretAfterPaint(Window* window);
void DestroyCaretOf(Window* window);
void BlinkCaret(std::uint64_t now);
std::uint64_t NextCaretBlink(); // UINT64_MAX when no caret blinks

} // namespace win::detail
