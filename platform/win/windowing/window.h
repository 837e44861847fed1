// Windows and window classes: creation and destruction, window data, parent, owner and sibling
// order, geometry, showing, minimising and maximising, text, enabling and window regions.
#pragma once

#include "platform/win/messages.h"
#include "platform/win/types.h"

namespace win {

// Classic registration record. RegisterClassA copies it field by field into a WNDCLASSEXA with no
// small icon, so both forms go through one registration path.
struct WNDCLASSA {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    LPCSTR lpszMenuName = nullptr;
    LPCSTR lpszClassName = nullptr;
};
using WNDCLASS = WNDCLASSA;

struct WNDCLASSEXA {
    // Preset to the struct's own size. RegisterClassExA refuses any other value with
    // ERROR_INVALID_PARAMETER, so a record built by hand must leave this field as it is.
    UINT cbSize = sizeof(WNDCLASSEXA);
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    LPCSTR lpszMenuName = nullptr;
    LPCSTR lpszClassName = nullptr;
    HICON hIconSm = nullptr;
};
using WNDCLASSEX = WNDCLASSEXA;

struct WINDOWPLACEMENT {
    // Preset to the struct's own size, so a default-constructed record carries its length.
    UINT length = sizeof(WINDOWPLACEMENT);
    UINT flags = 0;
    UINT showCmd = 0;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};

using WNDENUMPROC = BOOL (*)(HWND, LPARAM);

// Classes. A class name may also be an atom passed through MAKEINTRESOURCEA.
ATOM RegisterClassA(const WNDCLASSA* wndClass);
// Returns the new class atom. It returns 0 and sets the last error when the record is null, cbSize
// is wrong, the class name is empty or an atom, either extra byte count is below 0 or above 40 KB,
// or the name is already registered under any module.
ATOM RegisterClassExA(const WNDCLASSEXA* wndClass);
// Fails with ERROR_CLASS_HAS_WINDOWS while any window of the class exists. The lookup uses the
// same module rules as the class-info queries.
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* wndClass);
// Declared BOOL, but success returns the class atom. The returned name and menu pointers point
// into the class's own strings.
BOOL GetClassInfoExA(HINSTANCE instance, LPCSTR className, WNDCLASSEXA* wndClass);
// Copies at most maxCount - 1 characters plus a terminator and returns the count copied. It
// returns 0 for an unknown window, a null buffer or a maxCount of 0 or less.
int GetClassNameA(HWND hwnd, LPSTR name, int maxCount);
// index is either a GCL_/GCLP_/GCW_ constant or a non-negative byte offset into the class's extra
// bytes. Unknown indices return 0 with ERROR_INVALID_PARAMETER.
ULONG_PTR GetClassLongPtrA(HWND hwnd, int index);
// Writes only the background, cursor, both icons, procedure, style or extra bytes, and returns the
// value read before the write.
ULONG_PTR SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value);
// The unsuffixed names forward to the ANSI functions, the only character set declared here.
inline ATOM RegisterClass(const WNDCLASSA* c) {
    return RegisterClassA(c);
}
inline ATOM RegisterClassEx(const WNDCLASSEXA* c) {
    return RegisterClassExA(c);
}
inline ULONG_PTR GetClassLongPtr(HWND h, int i) {
    return GetClassLongPtrA(h, i);
}
inline ULONG_PTR SetClassLongPtr(HWND h, int i, LONG_PTR v) {
    return SetClassLongPtrA(h, i, v);
}

// Creation and destruction.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param);
// The same call as CreateWindowExA with an extended style of 0.
inline HWND CreateWindowA(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                          int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    return CreateWindowExA(0, className, windowName, style, x, y, width, height, parent, menu,
                           instance, param);
}
// The unsuffixed name forwards every argument, the extended style included, to CreateWindowExA.
inline HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                           int y, int width, int height, HWND parent, HMENU menu,
                           HINSTANCE instance, LPVOID param) {
    return CreateWindowExA(exStyle, className, windowName, style, x, y, width, height, parent, menu,
                           instance, param);
}
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

// Window procedures.
LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Forward to the ANSI procedures, so messages reaching them carry the same wParam and lParam
// unchanged.
inline LRESULT DefWindowProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefWindowProcA(h, m, w, l);
}
inline LRESULT CallWindowProc(WNDPROC p, HWND h, UINT m, WPARAM w, LPARAM l) {
    return CallWindowProcA(p, h, m, w, l);
}

// Window data: the GWL_/GWLP_ indices, or byte offsets into the class's cbWndExtra.
LONG_PTR GetWindowLongPtrA(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value);
LONG GetWindowLongA(HWND hwnd, int index);
LONG SetWindowLongA(HWND hwnd, int index, LONG value);
// The pointer-sized and LONG-sized accessors are both declared, each forwarding to its ANSI form.
inline LONG_PTR GetWindowLongPtr(HWND h, int i) {
    return GetWindowLongPtrA(h, i);
}
inline LONG_PTR SetWindowLongPtr(HWND h, int i, LONG_PTR v) {
    return SetWindowLongPtrA(h, i, v);
}
inline LONG GetWindowLong(HWND h, int i) {
    return GetWindowLongA(h, i);
}
inline LONG SetWindowLong(HWND h, int i, LONG v) {
    return SetWindowLongA(h, i, v);
}

// Relations.
HWND GetParent(HWND hwnd);
HWND SetParent(HWND child, HWND newParent);
HWND GetAncestor(HWND hwnd, UINT flags);
HWND GetWindow(HWND hwnd, UINT cmd);
HWND GetTopWindow(HWND hwnd);
HWND GetDesktopWindow();
BOOL IsChild(HWND parent, HWND hwnd);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
BOOL EnumWindows(WNDENUMPROC proc, LPARAM param);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param);
HWND FindWindowA(LPCSTR className, LPCSTR windowName);
HWND FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName);
HWND WindowFromPoint(POINT point);
HWND ChildWindowFromPoint(HWND parent, POINT point);

// Geometry. Window rectangles are in screen coordinates; client rectangles start at (0, 0).
BOOL GetWindowRect(HWND hwnd, LPRECT rect);
BOOL GetClientRect(HWND hwnd, LPRECT rect);
BOOL ClientToScreen(HWND hwnd, LPPOINT point);
BOOL ScreenToClient(HWND hwnd, LPPOINT point);
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu);
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL BringWindowToTop(HWND hwnd);
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement);

// Showing and states.
BOOL ShowWindow(HWND hwnd, int cmdShow);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);

// Text.
BOOL SetWindowTextA(HWND hwnd, LPCSTR text);
int GetWindowTextA(HWND hwnd, LPSTR text, int maxCount);
int GetWindowTextLengthA(HWND hwnd);
inline BOOL SetWindowText(HWND h, LPCSTR t) {
    return SetWindowTextA(h, t);
}
inline int GetWindowText(HWND h, LPSTR t, int n) {
    return GetWindowTextA(h, t, n);
}
inline int GetWindowTextLength(HWND h) {
    return GetWindowTextLengthA(h);
}

// Window regions: the window takes ownership of `region`; GetWindowRgn copies into `region`.
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw);
int GetWindowRgn(HWND hwnd, HRGN region);

} // namespace win
