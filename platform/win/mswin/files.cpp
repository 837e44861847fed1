// Our declarations of files on the real interface.
#include "platform/win/files/files.h"

#include "platform/win/mswin/bridge.h"

using mswin::Ours;
using mswin::Real;

namespace win {

// The real function writes the 64-bit size into our structure through the reinterpreted pointer;
// zero means failure.
BOOL GetFileSizeEx(HANDLE hFile, PLARGE_INTEGER lpFileSize) {
    return Ours<BOOL>(::GetFileSizeEx(Real(hFile), Real(lpFileSize)));
}

BOOL SetFilePointerEx(HANDLE hFile, LARGE_INTEGER liDistanceToMove, PLARGE_INTEGER lpNewFilePointer,
                      DWORD dwMoveMethod) {
    ::LARGE_INTEGER distance;
    // Real's by-value overload takes only class types, and unions are not class types, so the
    // distance is passed through QuadPart, which holds the whole signed 64-bit offset.
    distance.QuadPart = liDistanceToMove.QuadPart;
    return Ours<BOOL>(
        ::SetFilePointerEx(Real(hFile), distance, Real(lpNewFilePointer), Real(dwMoveMethod)));
}

DWORD GetFileType(HANDLE hFile) {
    return Ours<DWORD>(::GetFileType(Real(hFile)));
}

BOOL SetEndOfFile(HANDLE hFile) {
    return Ours<BOOL>(::SetEndOfFile(Real(hFile)));
}

BOOL GetFileAttributesExA(LPCSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId,
                          LPVOID lpFileInformation) {
    // Real hands an enum back as our own enum type, which does not convert to the real enum, so
    // the level is cast explicitly.
    return Ours<BOOL>(::GetFileAttributesExA(Real(lpFileName),
                                             static_cast<::GET_FILEEX_INFO_LEVELS>(fInfoLevelId),
                                             Real(lpFileInformation)));
}

} // namespace win
