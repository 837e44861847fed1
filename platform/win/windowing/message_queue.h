// The thread's message queue and loop: sending and posting, retrieving with filters, and timers.
// WM_PAINT and WM_TIMER are produced only when nothing else waits, and GetMessage sleeps until
// input, a posted message or the next timer is due.
#pragma once

#include "platform/win/messages.h"
#include "platform/win/types.h"

namespace win {

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// 0 for WM_QUIT, -1 for an invalid window filter, nonzero otherwise.
BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
void PostQuitMessage(int exitCode);
BOOL WaitMessage();
LONG GetMessageTime();
DWORD GetMessagePos();
UINT RegisterWindowMessageA(LPCSTR name);

inline LRESULT SendMessage(HWND h, UINT m, WPARAM w, LPARAM l) {
    return SendMessageA(h, m, w, l);
}
inline BOOL PostMessage(HWND h, UINT m, WPARAM w, LPARAM l) {
    return PostMessageA(h, m, w, l);
}
inline BOOL PeekMessage(LPMSG m, HWND h, UINT lo, UINT hi, UINT r) {
    return PeekMessageA(m, h, lo, hi, r);
}
inline BOOL GetMessage(LPMSG m, HWND h, UINT lo, UINT hi) {
    return GetMessageA(m, h, lo, hi);
}
inline LRESULT DispatchMessage(const MSG* m) {
    return DispatchMessageA(m);
}

// Timers. A window timer is identified by (hwnd, id); a timer without a window gets a new id.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

} // namespace win
