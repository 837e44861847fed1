// Our declarations of windows, messages, input, painting and scroll bars on the real interface.
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/scroll_bar.h"
#include "platform/win/windowing/window.h"

#include "platform/win/mswin/bridge.h"

using mswin::Ours;
using mswin::Real;

namespace win {

// The answer is the window that had the focus before, or null. The window must belong to the
// calling thread's queue.
HWND SetFocus(HWND hwnd) {
    return Ours<HWND>(::SetFocus(Real(hwnd)));
}

HWND GetFocus() {
    return Ours<HWND>(::GetFocus());
}

HWND SetActiveWindow(HWND hwnd) {
    return Ours<HWND>(::SetActiveWindow(Real(hwnd)));
}

HWND GetActiveWindow() {
    return Ours<HWND>(::GetActiveWindow());
}

// The system can refuse a request from a process that is not in the foreground, and answers FALSE.
BOOL SetForegroundWindow(HWND hwnd) {
    return Ours<BOOL>(::SetForegroundWindow(Real(hwnd)));
}

HWND GetForegroundWindow() {
    return Ours<HWND>(::GetForegroundWindow());
}

// The answer is the window that held the capture before. Pair with ReleaseCapture; a window that
// loses the capture gets WM_CAPTURECHANGED.
HWND SetCapture(HWND hwnd) {
    return Ours<HWND>(::SetCapture(Real(hwnd)));
}

BOOL ReleaseCapture() {
    return Ours<BOOL>(::ReleaseCapture());
}

HWND GetCapture() {
    return Ours<HWND>(::GetCapture());
}

// track->cbSize must be set. A WM_MOUSELEAVE comes only once per request, so tracking must be
// asked for again after it.
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
    return Ours<BOOL>(::TrackMouseEvent(Real(track)));
}

UINT GetDoubleClickTime() {
    return Ours<UINT>(::GetDoubleClickTime());
}

// A negative answer (high bit set) means the key was down when the current message was made, and
// the low bit gives toggled keys such as Caps Lock. GetAsyncKeyState reads the key as it is now
// instead.
SHORT GetKeyState(int virtualKey) {
    return Ours<SHORT>(::GetKeyState(Real(virtualKey)));
}

SHORT GetAsyncKeyState(int virtualKey) {
    return Ours<SHORT>(::GetAsyncKeyState(Real(virtualKey)));
}

BOOL GetCursorPos(LPPOINT point) {
    return Ours<BOOL>(::GetCursorPos(Real(point)));
}

BOOL SetCursorPos(int x, int y) {
    return Ours<BOOL>(::SetCursorPos(Real(x), Real(y)));
}

// With a null instance and an IDC_ name, the call loads a shared system cursor, which must not be
// destroyed.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
    return Ours<HCURSOR>(::LoadCursorA(Real(instance), Real(name)));
}

HCURSOR SetCursor(HCURSOR cursor) {
    return Ours<HCURSOR>(::SetCursor(Real(cursor)));
}

HCURSOR GetCursor() {
    return Ours<HCURSOR>(::GetCursor());
}

// A counter decides what shows: the cursor shows while it is 0 or more. TRUE adds one and FALSE
// takes one off, so two FALSE calls need two TRUE calls before the cursor comes back. The answer
// is the new count.
int ShowCursor(BOOL show) {
    return Ours<int>(::ShowCursor(Real(show)));
}

// A thread has one caret, and it starts hidden, so ShowCaret must follow.
BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height) {
    return Ours<BOOL>(::CreateCaret(Real(hwnd), Real(bitmap), Real(width), Real(height)));
}

BOOL DestroyCaret() {
    return Ours<BOOL>(::DestroyCaret());
}

BOOL ShowCaret(HWND hwnd) {
    return Ours<BOOL>(::ShowCaret(Real(hwnd)));
}

// Hides are counted: three HideCaret calls need three ShowCaret calls before the caret shows
// again.
BOOL HideCaret(HWND hwnd) {
    return Ours<BOOL>(::HideCaret(Real(hwnd)));
}

BOOL SetCaretPos(int x, int y) {
    return Ours<BOOL>(::SetCaretPos(Real(x), Real(y)));
}

BOOL GetCaretPos(LPPOINT point) {
    return Ours<BOOL>(::GetCaretPos(Real(point)));
}

UINT GetCaretBlinkTime() {
    return Ours<UINT>(::GetCaretBlinkTime());
}

BOOL SetCaretBlinkTime(UINT milliseconds) {
    return Ours<BOOL>(::SetCaretBlinkTime(Real(milliseconds)));
}

// The call waits until the target's window procedure has answered, even across threads.
// PostMessageA queues the message and returns at once.
LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return Ours<LRESULT>(::SendMessageA(Real(hwnd), Real(msg), Real(wParam), Real(lParam)));
}

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return Ours<BOOL>(::PostMessageA(Real(hwnd), Real(msg), Real(wParam), Real(lParam)));
}

// A look at the whole queue asks for its state first and answers "nothing" from it: under Wine a
// PeekMessage that finds the queue empty costs many times a GetQueueStatus, and the serial link
// looks before every read and write. Both read the display's waiting input into the queue, and
// the state counts every kind of message PeekMessage would return (input, posted and sent
// messages, paint, timers), so the answer is the same.
BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    // Only a look with no window and no range filter (0 to 0) takes the shortcut. The queue state
    // counts messages for every window and range, so a filtered look goes straight to the real
    // call.
    const bool wholeQueue = hwnd == nullptr && filterMin == 0 && filterMax == 0;
    // The high word holds the kinds of message now waiting; the low word holds only those added
    // since the last check. On the shortcut *msg is left unwritten and removeFlags has nothing to
    // remove, and a null msg always takes the real call.
    if (wholeQueue && msg != nullptr && HIWORD(::GetQueueStatus(QS_ALLINPUT)) == 0) {
        return FALSE;
    }
    // QS_ALLINPUT includes sent messages, so when another thread has sent one this real call is
    // still made, and it delivers them.
    return Ours<BOOL>(
        ::PeekMessageA(Real(msg), Real(hwnd), Real(filterMin), Real(filterMax), Real(removeFlags)));
}

// The answer is 0 for WM_QUIT and -1 on error, so a loop that only tests for nonzero keeps running
// after an error. Test for greater than 0.
BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    return Ours<BOOL>(::GetMessageA(Real(msg), Real(hwnd), Real(filterMin), Real(filterMax)));
}

BOOL TranslateMessage(const MSG* msg) {
    return Ours<BOOL>(::TranslateMessage(Real(msg)));
}

LRESULT DispatchMessageA(const MSG* msg) {
    return Ours<LRESULT>(::DispatchMessageA(Real(msg)));
}

// WM_QUIT is not posted at once; it comes back from GetMessage once the queue has no other
// messages.
void PostQuitMessage(int exitCode) {
    ::PostQuitMessage(Real(exitCode));
}

BOOL WaitMessage() {
    return Ours<BOOL>(::WaitMessage());
}

LONG GetMessageTime() {
    return Ours<LONG>(::GetMessageTime());
}

// x sits in the low word and y in the high word, both signed. On a monitor left of the primary, a
// low word of 0xFFFF means x = -1, so read the words as signed shorts, not with LOWORD.
DWORD GetMessagePos() {
    return Ours<DWORD>(::GetMessagePos());
}

UINT RegisterWindowMessageA(LPCSTR name) {
    return Ours<UINT>(::RegisterWindowMessageA(Real(name)));
}

// Given a window and an id already in use, the call replaces that timer. With a null window it
// answers a new id. An elapse below USER_TIMER_MINIMUM (10 ms) is raised to it.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    return Ours<UINT_PTR>(::SetTimer(Real(hwnd), Real(id), Real(elapse), Real(proc)));
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    return Ours<BOOL>(::KillTimer(Real(hwnd), Real(id)));
}

// BeginPaint and EndPaint belong only in WM_PAINT, in that order. BeginPaint validates the update
// region; without it WM_PAINT keeps coming.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
    return Ours<HDC>(::BeginPaint(Real(hwnd), Real(paint)));
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    return Ours<BOOL>(::EndPaint(Real(hwnd), Real(paint)));
}

// Each DC from GetDC must go back through ReleaseDC with the same window, from the same thread.
HDC GetDC(HWND hwnd) {
    return Ours<HDC>(::GetDC(Real(hwnd)));
}

HDC GetWindowDC(HWND hwnd) {
    return Ours<HDC>(::GetWindowDC(Real(hwnd)));
}

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
    return Ours<HDC>(::GetDCEx(Real(hwnd), Real(clip), Real(flags)));
}

int ReleaseDC(HWND hwnd, HDC dc) {
    return Ours<int>(::ReleaseDC(Real(hwnd), Real(dc)));
}

HWND WindowFromDC(HDC dc) {
    return Ours<HWND>(::WindowFromDC(Real(dc)));
}

// A null rect invalidates the whole client area. With erase TRUE, BeginPaint sends WM_ERASEBKGND
// first.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    return Ours<BOOL>(::InvalidateRect(Real(hwnd), Real(rect), Real(erase)));
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
    return Ours<BOOL>(::InvalidateRgn(Real(hwnd), Real(region), Real(erase)));
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    return Ours<BOOL>(::ValidateRect(Real(hwnd), Real(rect)));
}

BOOL ValidateRgn(HWND hwnd, HRGN region) {
    return Ours<BOOL>(::ValidateRgn(Real(hwnd), Real(region)));
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
    return Ours<BOOL>(::RedrawWindow(Real(hwnd), Real(rect), Real(region), Real(flags)));
}

// When the update region is not empty, WM_PAINT is sent straight to the window procedure, not
// through the queue.
BOOL UpdateWindow(HWND hwnd) {
    return Ours<BOOL>(::UpdateWindow(Real(hwnd)));
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
    return Ours<BOOL>(::GetUpdateRect(Real(hwnd), Real(rect), Real(erase)));
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase) {
    return Ours<int>(::GetUpdateRgn(Real(hwnd), Real(region), Real(erase)));
}

// Only one window can be locked at a time, and a null hwnd unlocks it.
BOOL LockWindowUpdate(HWND hwnd) {
    return Ours<BOOL>(::LockWindowUpdate(Real(hwnd)));
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
    return Ours<BOOL>(::ScrollWindow(Real(hwnd), Real(dx), Real(dy), Real(scroll), Real(clip)));
}

// info->cbSize and fMask must be set. With a page, the position stops at nMax - nPage + 1: nMin 0,
// nMax 99 and nPage 10 give positions 0 to 90. The answer is the new position.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
    return Ours<int>(::SetScrollInfo(Real(hwnd), Real(bar), Real(info), Real(redraw)));
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
    return Ours<BOOL>(::GetScrollInfo(Real(hwnd), Real(bar), Real(info)));
}

// The answer is the previous position.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    return Ours<int>(::SetScrollPos(Real(hwnd), Real(bar), Real(pos), Real(redraw)));
}

int GetScrollPos(HWND hwnd, int bar) {
    return Ours<int>(::GetScrollPos(Real(hwnd), Real(bar)));
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    return Ours<BOOL>(
        ::SetScrollRange(Real(hwnd), Real(bar), Real(minPos), Real(maxPos), Real(redraw)));
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
    return Ours<BOOL>(::GetScrollRange(Real(hwnd), Real(bar), Real(minPos), Real(maxPos)));
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    return Ours<BOOL>(::ShowScrollBar(Real(hwnd), Real(bar), Real(show)));
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
    return Ours<BOOL>(::EnableScrollBar(Real(hwnd), Real(bar), Real(arrows)));
}

BOOL GetScrollBarInfo(HWND hwnd, LONG object, SCROLLBARINFO* info) {
    return Ours<BOOL>(::GetScrollBarInfo(Real(hwnd), Real(object), Real(info)));
}

// The answer is 0 on failure. A second class of the same name in the same instance fails with
// ERROR_CLASS_ALREADY_EXISTS.
ATOM RegisterClassA(const WNDCLASSA* wndClass) {
    return Ours<ATOM>(::RegisterClassA(Real(wndClass)));
}

ATOM RegisterClassExA(const WNDCLASSEXA* wndClass) {
    return Ours<ATOM>(::RegisterClassExA(Real(wndClass)));
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance) {
    return Ours<BOOL>(::UnregisterClassA(Real(className), Real(instance)));
}

BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* wndClass) {
    return Ours<BOOL>(::GetClassInfoA(Real(instance), Real(className), Real(wndClass)));
}

BOOL GetClassInfoExA(HINSTANCE instance, LPCSTR className, WNDCLASSEXA* wndClass) {
    return Ours<BOOL>(::GetClassInfoExA(Real(instance), Real(className), Real(wndClass)));
}

int GetClassNameA(HWND hwnd, LPSTR name, int maxCount) {
    return Ours<int>(::GetClassNameA(Real(hwnd), Real(name), Real(maxCount)));
}

ULONG_PTR GetClassLongPtrA(HWND hwnd, int index) {
    return Ours<ULONG_PTR>(::GetClassLongPtrA(Real(hwnd), Real(index)));
}

ULONG_PTR SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    return Ours<ULONG_PTR>(::SetClassLongPtrA(Real(hwnd), Real(index), Real(value)));
}

// WM_NCCREATE and WM_CREATE are sent before this returns, so the window procedure runs inside the
// call and param reaches it as CREATESTRUCT's lpCreateParams. The answer is null when creation
// fails or WM_CREATE answers -1.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
    return Ours<HWND>(::CreateWindowExA(Real(exStyle), Real(className), Real(windowName),
                                        Real(style), Real(x), Real(y), Real(width), Real(height),
                                        Real(parent), Real(menu), Real(instance), Real(param)));
}

// Only the thread that created the window can destroy it. Children are destroyed with it, and the
// procedure gets WM_DESTROY.
BOOL DestroyWindow(HWND hwnd) {
    return Ours<BOOL>(::DestroyWindow(Real(hwnd)));
}

BOOL IsWindow(HWND hwnd) {
    return Ours<BOOL>(::IsWindow(Real(hwnd)));
}

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return Ours<LRESULT>(::DefWindowProcA(Real(hwnd), Real(msg), Real(wParam), Real(lParam)));
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return Ours<LRESULT>(
        ::CallWindowProcA(Real(proc), Real(hwnd), Real(msg), Real(wParam), Real(lParam)));
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
    return Ours<LONG_PTR>(::GetWindowLongPtrA(Real(hwnd), Real(index)));
}

// The answer is the previous value, and 0 can be a real previous value. To tell a failure, call
// SetLastError(0) first and check GetLastError when 0 comes back.
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    return Ours<LONG_PTR>(::SetWindowLongPtrA(Real(hwnd), Real(index), Real(value)));
}

// The value is 32 bits wide, so it cannot hold a pointer in a 64-bit process; use the LongPtr
// forms for those.
LONG GetWindowLongA(HWND hwnd, int index) {
    return Ours<LONG>(::GetWindowLongA(Real(hwnd), Real(index)));
}

LONG SetWindowLongA(HWND hwnd, int index, LONG value) {
    return Ours<LONG>(::SetWindowLongA(Real(hwnd), Real(index), Real(value)));
}

// For a top-level owned window the answer is the owner, so a non-null answer does not prove a
// child window.
HWND GetParent(HWND hwnd) {
    return Ours<HWND>(::GetParent(Real(hwnd)));
}

HWND SetParent(HWND child, HWND newParent) {
    return Ours<HWND>(::SetParent(Real(child), Real(newParent)));
}

HWND GetAncestor(HWND hwnd, UINT flags) {
    return Ours<HWND>(::GetAncestor(Real(hwnd), Real(flags)));
}

HWND GetWindow(HWND hwnd, UINT cmd) {
    return Ours<HWND>(::GetWindow(Real(hwnd), Real(cmd)));
}

HWND GetTopWindow(HWND hwnd) {
    return Ours<HWND>(::GetTopWindow(Real(hwnd)));
}

HWND GetDesktopWindow() {
    return Ours<HWND>(::GetDesktopWindow());
}

BOOL IsChild(HWND parent, HWND hwnd) {
    return Ours<BOOL>(::IsChild(Real(parent), Real(hwnd)));
}

HWND GetDlgItem(HWND dialog, int id) {
    return Ours<HWND>(::GetDlgItem(Real(dialog), Real(id)));
}

int GetDlgCtrlID(HWND hwnd) {
    return Ours<int>(::GetDlgCtrlID(Real(hwnd)));
}

// Enumeration stops as soon as proc answers FALSE, and this call then answers FALSE too.
BOOL EnumWindows(WNDENUMPROC proc, LPARAM param) {
    return Ours<BOOL>(::EnumWindows(Real(proc), Real(param)));
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param) {
    return Ours<BOOL>(::EnumChildWindows(Real(parent), Real(proc), Real(param)));
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
    return Ours<HWND>(::FindWindowA(Real(className), Real(windowName)));
}

HWND FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName) {
    return Ours<HWND>(
        ::FindWindowExA(Real(parent), Real(childAfter), Real(className), Real(windowName)));
}

// Hidden and disabled windows are passed over.
HWND WindowFromPoint(POINT point) {
    return Ours<HWND>(::WindowFromPoint(Real(point)));
}

// point is in parent's client coordinates. The answer is parent itself when the point is in no
// child, and null when it lies outside parent.
HWND ChildWindowFromPoint(HWND parent, POINT point) {
    return Ours<HWND>(::ChildWindowFromPoint(Real(parent), Real(point)));
}

// The rectangle is in screen coordinates and includes the frame. The one from GetClientRect always
// starts at 0, 0.
BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    return Ours<BOOL>(::GetWindowRect(Real(hwnd), Real(rect)));
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    return Ours<BOOL>(::GetClientRect(Real(hwnd), Real(rect)));
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
    return Ours<BOOL>(::ClientToScreen(Real(hwnd), Real(point)));
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
    return Ours<BOOL>(::ScreenToClient(Real(hwnd), Real(point)));
}

// A null window means the screen. The answer packs the x offset in the low word and the y offset
// in the high word.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    return Ours<int>(::MapWindowPoints(Real(from), Real(to), Real(points), Real(count)));
}

// The client rectangle passed in grows in place into the window rectangle that style needs, frame
// and caption included.
BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) {
    return Ours<BOOL>(::AdjustWindowRect(Real(rect), Real(style), Real(menu)));
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
    return Ours<BOOL>(::AdjustWindowRectEx(Real(rect), Real(style), Real(menu), Real(exStyle)));
}

// SWP_NOMOVE makes the call ignore x and y, and SWP_NOSIZE makes it ignore cx and cy.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    return Ours<BOOL>(::SetWindowPos(Real(hwnd), Real(insertAfter), Real(x), Real(y), Real(cx),
                                     Real(cy), Real(flags)));
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return Ours<BOOL>(
        ::MoveWindow(Real(hwnd), Real(x), Real(y), Real(width), Real(height), Real(repaint)));
}

BOOL BringWindowToTop(HWND hwnd) {
    return Ours<BOOL>(::BringWindowToTop(Real(hwnd)));
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
    return Ours<BOOL>(::GetWindowPlacement(Real(hwnd), Real(placement)));
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
    return Ours<BOOL>(::SetWindowPlacement(Real(hwnd), Real(placement)));
}

// The answer is whether the window was visible before, not whether the call worked.
BOOL ShowWindow(HWND hwnd, int cmdShow) {
    return Ours<BOOL>(::ShowWindow(Real(hwnd), Real(cmdShow)));
}

BOOL IsWindowVisible(HWND hwnd) {
    return Ours<BOOL>(::IsWindowVisible(Real(hwnd)));
}

BOOL IsIconic(HWND hwnd) {
    return Ours<BOOL>(::IsIconic(Real(hwnd)));
}

BOOL IsZoomed(HWND hwnd) {
    return Ours<BOOL>(::IsZoomed(Real(hwnd)));
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    return Ours<BOOL>(::EnableWindow(Real(hwnd), Real(enable)));
}

BOOL IsWindowEnabled(HWND hwnd) {
    return Ours<BOOL>(::IsWindowEnabled(Real(hwnd)));
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
    return Ours<BOOL>(::SetWindowTextA(Real(hwnd), Real(text)));
}

// maxCount includes the terminator; the answer is the count copied without it.
int GetWindowTextA(HWND hwnd, LPSTR text, int maxCount) {
    return Ours<int>(::GetWindowTextA(Real(hwnd), Real(text), Real(maxCount)));
}

// The length can be larger than the text, so it is safe only for sizing a buffer of length + 1.
int GetWindowTextLengthA(HWND hwnd) {
    return Ours<int>(::GetWindowTextLengthA(Real(hwnd)));
}

// Once the call succeeds, the system owns region, and the caller must neither delete it nor use it
// again.
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
    return Ours<int>(::SetWindowRgn(Real(hwnd), Real(region), Real(redraw)));
}

// region must already exist, since the window's region is copied into it. The answer is the
// region's type, or ERROR when the window has none.
int GetWindowRgn(HWND hwnd, HRGN region) {
    return Ours<int>(::GetWindowRgn(Real(hwnd), Real(region)));
}

} // namespace win
