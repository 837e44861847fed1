// Files and devices through one set of handles: CreateFileA opens files of the host's file system
// by their path and serial ports by "\\.\COMn"; ReadFile and WriteFile work on both, CloseHandle
// closes both. I/O is synchronous: the OVERLAPPED parameters exist for the signature and must be
// null.
//
// Where files differ from the real system:
// - Sharing is an advisory lock (flock) per open: a share mode without FILE_SHARE_READ, or write
//   access without FILE_SHARE_WRITE, locks exclusively; FILE_SHARE_READ alone with read-only
//   access locks shared, and so does FILE_SHARE_READ | FILE_SHARE_WRITE: an exclusive open and
//   any other refuse each other, while shared ones never do (the real system also weighs the
//   access each open asks for against the others' share modes).
// - Opening never waits: a FIFO without a writer opens at once (FILE_TYPE_PIPE), and a read from
//   it then ends with zero bytes and TRUE. Opening a directory fails with ERROR_ACCESS_DENIED
//   (there is no FILE_FLAG_BACKUP_SEMANTICS).
// - Names are host paths taken as they are; "\\.\" names other than serial ports do not exist.
#pragma once

#include "platform/win/handle.h"
#include "platform/win/types.h"

namespace win {

using LPDWORD = DWORD*;
using LONGLONG = std::int64_t;

inline constexpr DWORD GENERIC_READ = 0x80000000;
inline constexpr DWORD GENERIC_WRITE = 0x40000000;

inline constexpr DWORD FILE_SHARE_READ = 0x00000001;
inline constexpr DWORD FILE_SHARE_WRITE = 0x00000002;

// Creation dispositions.
inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD OPEN_ALWAYS = 4;
inline constexpr DWORD TRUNCATE_EXISTING = 5;

inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
inline constexpr DWORD FILE_FLAG_OVERLAPPED = 0x40000000;

// GetFileType.
inline constexpr DWORD FILE_TYPE_UNKNOWN = 0x0000;
inline constexpr DWORD FILE_TYPE_DISK = 0x0001;
inline constexpr DWORD FILE_TYPE_CHAR = 0x0002;
inline constexpr DWORD FILE_TYPE_PIPE = 0x0003;

// SetFilePointerEx move methods.
inline constexpr DWORD FILE_BEGIN = 0;
inline constexpr DWORD FILE_CURRENT = 1;
inline constexpr DWORD FILE_END = 2;

struct SECURITY_ATTRIBUTES {
    DWORD nLength = 0;
    LPVOID lpSecurityDescriptor = nullptr;
    BOOL bInheritHandle = FALSE;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

struct OVERLAPPED {
    ULONG_PTR Internal = 0;
    ULONG_PTR InternalHigh = 0;
    DWORD Offset = 0;
    DWORD OffsetHigh = 0;
    HANDLE hEvent = nullptr;
};
using LPOVERLAPPED = OVERLAPPED*;

union LARGE_INTEGER {
    struct {
        DWORD LowPart;
        LONG HighPart;
    };
    struct {
        DWORD LowPart;
        LONG HighPart;
    } u;
    LONGLONG QuadPart;
};
using PLARGE_INTEGER = LARGE_INTEGER*;

// 100-nanosecond intervals since 1 January 1601 (UTC).
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

enum GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard, GetFileExMaxInfoLevel };

// The creation time is the time of the last change of the file's status: the host keeps no
// creation time. The size is 0 for anything but a regular file.
struct WIN32_FILE_ATTRIBUTE_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
};

// Serial ports: see serial.h (OPEN_EXISTING only, always exclusive). Files: errors
// ERROR_FILE_NOT_FOUND / ERROR_PATH_NOT_FOUND for a missing file or folder, ERROR_FILE_EXISTS
// (CREATE_NEW), ERROR_SHARING_VIOLATION when another open's sharing excludes this one,
// ERROR_ACCESS_DENIED (permissions, directories), ERROR_INVALID_PARAMETER (an unknown
// disposition, TRUNCATE_EXISTING without GENERIC_WRITE), ERROR_NOT_SUPPORTED for overlapped
// handles. CREATE_ALWAYS and OPEN_ALWAYS on an existing file succeed with the last error
// ERROR_ALREADY_EXISTS, otherwise ERROR_SUCCESS. Nothing is truncated unless the open succeeds.
HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                   LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                   DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);

// Serial devices: see serial.h. Files: a read returns the count or what is left before the end
// (zero bytes and TRUE at the end); a read from a pipe or character device returns what one
// transfer brought. A handle opened without GENERIC_READ (GENERIC_WRITE for writing) fails with
// ERROR_ACCESS_DENIED.
BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
              LPDWORD lpNumberOfBytesRead, LPOVERLAPPED lpOverlapped);
BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
               LPDWORD lpNumberOfBytesWritten, LPOVERLAPPED lpOverlapped);

// FILE_TYPE_DISK for a regular file, FILE_TYPE_CHAR for a character device (serial ports
// included), FILE_TYPE_PIPE for a FIFO, FILE_TYPE_UNKNOWN otherwise (block devices) and, with
// ERROR_INVALID_HANDLE, for a handle that is no file.
DWORD GetFileType(HANDLE hFile);

// Files that are not regular (FILE_TYPE_DISK) have no size: ERROR_INVALID_FUNCTION.
BOOL GetFileSizeEx(HANDLE hFile, PLARGE_INTEGER lpFileSize);

// lpNewFilePointer may be null. A position before the start fails with ERROR_NEGATIVE_SEEK; a
// pipe or device cannot seek (ERROR_INVALID_FUNCTION).
BOOL SetFilePointerEx(HANDLE hFile, LARGE_INTEGER liDistanceToMove, PLARGE_INTEGER lpNewFilePointer,
                      DWORD dwMoveMethod);

// Ends the file at the current position, growing or shrinking it; needs GENERIC_WRITE.
BOOL SetEndOfFile(HANDLE hFile);

// Asks the file system by name, without opening the file (a FIFO does not block).
BOOL GetFileAttributesExA(LPCSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId,
                          LPVOID lpFileInformation);

} // namespace win
