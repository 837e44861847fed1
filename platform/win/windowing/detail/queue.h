// The thread's message queue as the rest of the core feeds it: posted messages, input already
// turned into messages, and the timers of windows that go away.
#pragma once

#include "platform/win/messages.h"
#include "platform/win/types.h"

namespace win::detail {

// Stamps the message with the message time and the cursor position.
void Post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Input messages wait behind posted ones and ahead of WM_PAINT and WM_TIMER.
void PostInput(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, DWORD time);
// Drops the messages and timers of a window that is being destroyed.
void ForgetWindowMessages(HWND hwnd);
void DropInputMessages();

} // namespace win::detail
