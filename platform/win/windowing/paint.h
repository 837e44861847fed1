// Painting: update regions, WM_PAINT with BeginPaint/EndPaint, and device contexts on windows.
#pragma once

#include "platform/win/messages.h"
#include "platform/win/types.h"

namespace win {

// Default initialisers leave hdc null, every flag FALSE and the reserved bytes zero; rcPaint has
// no initialiser of its own here.
struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint;
    BOOL fRestore = FALSE;
    BOOL fIncUpdate = FALSE;
    BYTE rgbReserved[32] = {};
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// BeginPaint fills the structure through a non-const pointer and EndPaint only reads it, so the
// one filled by BeginPaint is the one handed back.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags);
// A DC from GetDC or GetWindowDC goes back through ReleaseDC, as the scroll bar repaint does.
int ReleaseDC(HWND hwnd, HDC dc);
HWND WindowFromDC(HDC dc);

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL ValidateRgn(HWND hwnd, HRGN region);
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
BOOL UpdateWindow(HWND hwnd);
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase);
BOOL LockWindowUpdate(HWND hwnd);
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip);

} // namespace win
