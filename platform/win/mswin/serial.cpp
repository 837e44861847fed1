// Our declarations of serial devices and the device registry on the real interface.
#include "platform/win/serial/serial.h"
#include "platform/win/serial/registry.h"

#include "platform/win/mswin/bridge.h"

using mswin::Ours;
using mswin::Real;

namespace win {

// Failure comes back as the LSTATUS code itself (ERROR_SUCCESS, 0, on success), not through
// GetLastError. On success *phkResult holds an open key that must go to RegCloseKey.
LSTATUS RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired,
                      PHKEY phkResult) {
    return Ours<LSTATUS>(::RegOpenKeyExA(Real(hKey), Real(lpSubKey), Real(ulOptions),
                                         Real(samDesired), Real(phkResult)));
}

// Walk the values by raising dwIndex from 0 until ERROR_NO_MORE_ITEMS. lpcchValueName and lpcbData
// are sizes going in and lengths written coming out, so reset them to the buffer sizes before
// every call.
LSTATUS RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, DWORD* lpcchValueName,
                      DWORD* lpReserved, DWORD* lpType, LPBYTE lpData, DWORD* lpcbData) {
    return Ours<LSTATUS>(::RegEnumValueA(Real(hKey), Real(dwIndex), Real(lpValueName),
                                         Real(lpcchValueName), Real(lpReserved), Real(lpType),
                                         Real(lpData), Real(lpcbData)));
}

LSTATUS RegCloseKey(HKEY hKey) {
    return Ours<LSTATUS>(::RegCloseKey(Real(hKey)));
}

// Failure gives INVALID_HANDLE_VALUE, not null, with the reason in GetLastError. dwShareMode 0
// asks for exclusive use, so a port already open elsewhere is refused.
HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                   LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                   DWORD dwFlagsAndAttributes, HANDLE hTemplateFile) {
    return Ours<HANDLE>(::CreateFileA(Real(lpFileName), Real(dwDesiredAccess), Real(dwShareMode),
                                      Real(lpSecurityAttributes), Real(dwCreationDisposition),
                                      Real(dwFlagsAndAttributes), Real(hTemplateFile)));
}

// Fill the DCB from GetCommState and change only the wanted fields before SetCommState, so the
// fields left alone keep the driver's values.
BOOL GetCommState(HANDLE hFile, LPDCB lpDCB) {
    return Ours<BOOL>(::GetCommState(Real(hFile), Real(lpDCB)));
}

BOOL SetCommState(HANDLE hFile, LPDCB lpDCB) {
    return Ours<BOOL>(::SetCommState(Real(hFile), Real(lpDCB)));
}

// The queue sizes are a request to the driver, which may choose others.
BOOL SetupComm(HANDLE hFile, DWORD dwInQueue, DWORD dwOutQueue) {
    return Ours<BOOL>(::SetupComm(Real(hFile), Real(dwInQueue), Real(dwOutQueue)));
}

// ReadIntervalTimeout set to MAXDWORD with both other read fields at 0 makes ReadFile return at
// once with whatever bytes are waiting, even none.
BOOL GetCommTimeouts(HANDLE hFile, LPCOMMTIMEOUTS lpCommTimeouts) {
    return Ours<BOOL>(::GetCommTimeouts(Real(hFile), Real(lpCommTimeouts)));
}

BOOL SetCommTimeouts(HANDLE hFile, LPCOMMTIMEOUTS lpCommTimeouts) {
    return Ours<BOOL>(::SetCommTimeouts(Real(hFile), Real(lpCommTimeouts)));
}

// Without an OVERLAPPED, the call blocks until the timeouts end it. It can return TRUE with fewer
// bytes than asked, or 0 bytes on a timeout, so check *lpNumberOfBytesRead.
BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
              LPDWORD lpNumberOfBytesRead, LPOVERLAPPED lpOverlapped) {
    return Ours<BOOL>(::ReadFile(Real(hFile), Real(lpBuffer), Real(nNumberOfBytesToRead),
                                 Real(lpNumberOfBytesRead), Real(lpOverlapped)));
}

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
               LPDWORD lpNumberOfBytesWritten, LPOVERLAPPED lpOverlapped) {
    return Ours<BOOL>(::WriteFile(Real(hFile), Real(lpBuffer), Real(nNumberOfBytesToWrite),
                                  Real(lpNumberOfBytesWritten), Real(lpOverlapped)));
}

// After a line error the port refuses further I/O until this call clears the error flags. lpStat's
// cbInQue gives the bytes waiting to be read.
BOOL ClearCommError(HANDLE hFile, LPDWORD lpErrors, LPCOMSTAT lpStat) {
    return Ours<BOOL>(::ClearCommError(Real(hFile), Real(lpErrors), Real(lpStat)));
}

// PURGE_RXCLEAR and PURGE_TXCLEAR throw away buffered data. PURGE_RXABORT and PURGE_TXABORT end
// pending reads and writes.
BOOL PurgeComm(HANDLE hFile, DWORD dwFlags) {
    return Ours<BOOL>(::PurgeComm(Real(hFile), Real(dwFlags)));
}

BOOL GetCommProperties(HANDLE hFile, LPCOMMPROP lpCommProp) {
    return Ours<BOOL>(::GetCommProperties(Real(hFile), Real(lpCommProp)));
}

} // namespace win
