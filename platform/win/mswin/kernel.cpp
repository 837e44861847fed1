// Our declarations of errors, handles, ticks and sleeping on the real interface.
#include "platform/win/error.h"
#include "platform/win/handle.h"

#include "platform/win/mswin/bridge.h"

using mswin::Ours;
using mswin::Real;

namespace win {

// The value is kept per thread, so read it straight after the failing call, before any other
// system call can replace it.
DWORD GetLastError() {
    return Ours<DWORD>(::GetLastError());
}

void SetLastError(DWORD code) {
    ::SetLastError(Real(code));
}

// The count is in milliseconds in 32 bits and wraps to 0 after 2^32 ms, about 49.7 days. Measure a
// span as later minus earlier in unsigned arithmetic, which stays right across the wrap.
DWORD GetTickCount() {
    return Ours<DWORD>(::GetTickCount());
}

void Sleep(DWORD milliseconds) {
    ::Sleep(Real(milliseconds));
}

BOOL CloseHandle(HANDLE hObject) {
    return Ours<BOOL>(::CloseHandle(Real(hObject)));
}

// The answer is the count of characters written, without the terminator, and 0 on failure.
DWORD FormatMessageA(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId,
                     LPSTR lpBuffer, DWORD nSize, va_list* Arguments) {
    return Ours<DWORD>(::FormatMessageA(Real(dwFlags), Real(lpSource), Real(dwMessageId),
                                        Real(dwLanguageId), Real(lpBuffer), Real(nSize),
                                        Real(Arguments)));
}

} // namespace win
