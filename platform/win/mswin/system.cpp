// Our declarations of system facts, colours, the clipboard and the version on the real interface.
#include "platform/win/system/system.h"
#include "platform/win/system/clipboard.h"
#include "platform/win/system/module.h"
#include "platform/win/system/sys_colors.h"
#include "platform/win/system/version.h"

#include "platform/win/mswin/bridge.h"

using mswin::Ours;
using mswin::Real;

namespace win {

// A null name gives the handle of the executable itself. The handle is not reference counted, so
// it is never freed.
HMODULE GetModuleHandleA(LPCSTR lpModuleName) {
    return Ours<HMODULE>(::GetModuleHandleA(Real(lpModuleName)));
}

// The answer is the count of characters copied, without the terminator. A path too long for the
// buffer is cut and the answer equals nSize, so 260 from a 260-character buffer means truncation.
DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
    return Ours<DWORD>(::GetModuleFileNameA(Real(hModule), Real(lpFilename), Real(nSize)));
}

// A block that is to go onto the clipboard must be GMEM_MOVEABLE; its memory is reached only
// through GlobalLock.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
    return Ours<HGLOBAL>(::GlobalAlloc(Real(flags), Real(bytes)));
}

LPVOID GlobalLock(HGLOBAL block) {
    return Ours<LPVOID>(::GlobalLock(Real(block)));
}

// Locks are counted. FALSE with GetLastError at NO_ERROR means the count has reached zero, not a
// failure.
BOOL GlobalUnlock(HGLOBAL block) {
    return Ours<BOOL>(::GlobalUnlock(Real(block)));
}

// The size can be larger than the one asked of GlobalAlloc.
SIZE_T GlobalSize(HGLOBAL block) {
    return Ours<SIZE_T>(::GlobalSize(Real(block)));
}

HGLOBAL GlobalFree(HGLOBAL block) {
    return Ours<HGLOBAL>(::GlobalFree(Real(block)));
}

// Writing takes OpenClipboard, EmptyClipboard (which makes the window the owner),
// SetClipboardData, then CloseClipboard. Once SetClipboardData succeeds, the system owns the block
// and it must not be freed.
BOOL OpenClipboard(HWND owner) {
    return Ours<BOOL>(::OpenClipboard(Real(owner)));
}

BOOL CloseClipboard() {
    return Ours<BOOL>(::CloseClipboard());
}

BOOL EmptyClipboard() {
    return Ours<BOOL>(::EmptyClipboard());
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    return Ours<HANDLE>(::SetClipboardData(Real(format), Real(data)));
}

// The handle belongs to the clipboard: never free it, and use it only until CloseClipboard.
HANDLE GetClipboardData(UINT format) {
    return Ours<HANDLE>(::GetClipboardData(Real(format)));
}

BOOL IsClipboardFormatAvailable(UINT format) {
    return Ours<BOOL>(::IsClipboardFormatAvailable(Real(format)));
}

HWND GetClipboardOwner() {
    return Ours<HWND>(::GetClipboardOwner());
}

// The colour comes packed as 0x00BBGGRR.
DWORD GetSysColor(int index) {
    return Ours<DWORD>(::GetSysColor(Real(index)));
}

// The brush is owned by the system and must not be deleted.
HBRUSH GetSysColorBrush(int index) {
    return Ours<HBRUSH>(::GetSysColorBrush(Real(index)));
}

int GetSystemMetrics(int index) {
    return Ours<int>(::GetSystemMetrics(Real(index)));
}

BOOL SystemParametersInfoA(UINT action, UINT param, LPVOID value, UINT winIni) {
    return Ours<BOOL>(
        ::SystemParametersInfoA(Real(action), Real(param), Real(value), Real(winIni)));
}

HMONITOR MonitorFromPoint(POINT point, DWORD flags) {
    return Ours<HMONITOR>(::MonitorFromPoint(Real(point), Real(flags)));
}

HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags) {
    return Ours<HMONITOR>(::MonitorFromRect(Real(rect), Real(flags)));
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
    return Ours<HMONITOR>(::MonitorFromWindow(Real(hwnd), Real(flags)));
}

// info->cbSize must be set before the call, or it fails.
BOOL GetMonitorInfoA(HMONITOR monitor, LPMONITORINFO info) {
    return Ours<BOOL>(::GetMonitorInfoA(Real(monitor), Real(info)));
}

// dwOSVersionInfoSize must be set to the structure's size before the call.
BOOL GetVersionExA(LPOSVERSIONINFOA lpVersionInformation) {
    return Ours<BOOL>(::GetVersionExA(Real(lpVersionInformation)));
}

} // namespace win
