/*
 * Implements the file calls by routing each name either to a serial device or to a host file, then
 * putting the resulting object into the process-wide handle table. Each call that takes a handle
 * looks it up first, and the returned shared pointer keeps the object alive for the rest of the
 * call. The size, seek and end-of-file calls then narrow the object to a host file. Answer and
 * Fail turn the objects' error codes into BOOL or INVALID_HANDLE_VALUE results and set the last
 * error.
 */
#include "platform/win/files/files.h"

#include "platform/win/error.h"
#include "platform/win/files/detail/file_object.h"
#include "platform/win/serial/detail/serial_device.h"
#include "platform/win/serial/serial_ports.h"

#include <cerrno>
#include <string_view>
#include <sys/stat.h>

namespace win {

namespace {

constexpr std::string_view kDeviceNamespace = "\\\\.\\";
// Seconds from 1 January 1601 to 1 January 1970.
constexpr std::int64_t kUnixEpochInFileTime = 11'644'473'600;

// Sets the last error only on failure, so a success leaves the previous code in place.
BOOL Answer(DWORD error) {
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return FALSE;
    }
    return TRUE;
}

HANDLE Fail(DWORD error) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
}

// The handle value is the table's key, a multiple of four never handed out twice, cast to a
// pointer type.
HANDLE Insert(std::shared_ptr<detail::KernelObject> object) {
    return reinterpret_cast<HANDLE>(detail::KernelHandles().Insert(std::move(object)));
}

HANDLE OpenSerialPort(unsigned number, DWORD disposition, DWORD flags) {
    if (disposition != OPEN_EXISTING) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    if ((flags & FILE_FLAG_OVERLAPPED) != 0) {
        return Fail(ERROR_NOT_SUPPORTED);
    }
    const auto path = serialports::DevicePath(number);
    if (!path) {
        return Fail(ERROR_FILE_NOT_FOUND);
    }
    DWORD error = ERROR_SUCCESS;
    auto device = detail::SerialDevice::Open(*path, &error);
    return device ? Insert(std::move(device)) : Fail(error);
}

std::shared_ptr<detail::HostFile> FindHostFile(HANDLE handle) {
    // A serial device or any other non-file object fails the cast and so reports
    // ERROR_INVALID_HANDLE, the same as an unknown handle.
    auto file = std::dynamic_pointer_cast<detail::HostFile>(detail::FindFileObject(handle));
    if (!file) {
        SetLastError(ERROR_INVALID_HANDLE);
    }
    return file;
}

FILETIME FileTimeOf(const timespec& time) {
    // Shifts the seconds to the 1601 epoch and counts 100-nanosecond ticks. The Unix epoch itself
    // (0 seconds, 0 nanoseconds) gives 116444736000000000, which is then split into its low and
    // high 32 bits.
    const auto ticks = static_cast<std::uint64_t>(
        (time.tv_sec + kUnixEpochInFileTime) * 10'000'000 + time.tv_nsec / 100);
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

} // namespace

namespace detail {

std::shared_ptr<FileObject> FindFileObject(HANDLE handle) {
    auto object = std::dynamic_pointer_cast<FileObject>(
        KernelHandles().Find(reinterpret_cast<std::uintptr_t>(handle)));
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
    }
    return object;
}

} // namespace detail

HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                   LPSECURITY_ATTRIBUTES /*lpSecurityAttributes*/, DWORD dwCreationDisposition,
                   DWORD dwFlagsAndAttributes, HANDLE /*hTemplateFile*/) {
    if (lpFileName == nullptr) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    // Serial port names are tried before the device-namespace test, so only "\\.\" names that are
    // not ports fall through to ERROR_FILE_NOT_FOUND.
    if (const auto port = serialports::ParsePortName(lpFileName)) {
        return OpenSerialPort(*port, dwCreationDisposition, dwFlagsAndAttributes);
    }
    if (std::string_view(lpFileName).starts_with(kDeviceNamespace)) {
        return Fail(ERROR_FILE_NOT_FOUND);
    }
    // Accepts the five dispositions from CREATE_NEW (1) to TRUNCATE_EXISTING (5); a 0 or a 6 fails
    // here, before the file system is touched.
    if (dwCreationDisposition < CREATE_NEW || dwCreationDisposition > TRUNCATE_EXISTING) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    if ((dwFlagsAndAttributes & FILE_FLAG_OVERLAPPED) != 0) {
        return Fail(ERROR_NOT_SUPPORTED);
    }
    DWORD error = ERROR_SUCCESS;
    bool existed = false;
    auto file = detail::HostFile::Open(
        {lpFileName, dwDesiredAccess, dwShareMode, dwCreationDisposition}, &error, &existed);
    if (!file) {
        return Fail(error);
    }
    // Only the two "always" dispositions report an existing file. On success the last error is set
    // explicitly either way, so a stale code from an earlier call never shows.
    const bool reportsExisting =
        dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == OPEN_ALWAYS;
    SetLastError(reportsExisting && existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return Insert(std::move(file));
}

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
              LPDWORD lpNumberOfBytesRead, LPOVERLAPPED lpOverlapped) {
    // Zeroing first gives callers a count of 0 on every failure. HostFile::Read also adds each
    // transfer to this count, so the count must start at zero.
    if (lpNumberOfBytesRead != nullptr) {
        *lpNumberOfBytesRead = 0;
    }
    const auto file = detail::FindFileObject(hFile);
    if (!file) {
        return FALSE;
    }
    // The handle is checked before the parameters, so a bad handle reports ERROR_INVALID_HANDLE
    // even when the parameters are bad too. A null buffer is allowed only with a zero count.
    if (lpOverlapped != nullptr || lpNumberOfBytesRead == nullptr ||
        (lpBuffer == nullptr && nNumberOfBytesToRead != 0)) {
        return Answer(ERROR_INVALID_PARAMETER);
    }
    return Answer(
        file->Read(static_cast<BYTE*>(lpBuffer), nNumberOfBytesToRead, lpNumberOfBytesRead));
}

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
               LPDWORD lpNumberOfBytesWritten, LPOVERLAPPED lpOverlapped) {
    if (lpNumberOfBytesWritten != nullptr) {
        *lpNumberOfBytesWritten = 0;
    }
    const auto file = detail::FindFileObject(hFile);
    if (!file) {
        return FALSE;
    }
    if (lpOverlapped != nullptr || lpNumberOfBytesWritten == nullptr ||
        (lpBuffer == nullptr && nNumberOfBytesToWrite != 0)) {
        return Answer(ERROR_INVALID_PARAMETER);
    }
    return Answer(file->Write(static_cast<const BYTE*>(lpBuffer), nNumberOfBytesToWrite,
                              lpNumberOfBytesWritten));
}

DWORD GetFileType(HANDLE hFile) {
    const auto file = detail::FindFileObject(hFile);
    if (!file) {
        return FILE_TYPE_UNKNOWN;
    }
    // A found handle clears the last error, because the error is how a caller tells a block
    // device's FILE_TYPE_UNKNOWN from a bad handle's.
    SetLastError(ERROR_SUCCESS);
    return file->FileType();
}

BOOL GetFileSizeEx(HANDLE hFile, PLARGE_INTEGER lpFileSize) {
    const auto file = FindHostFile(hFile);
    if (!file) {
        return FALSE;
    }
    if (lpFileSize == nullptr) {
        return Answer(ERROR_INVALID_PARAMETER);
    }
    std::int64_t size = 0;
    if (const DWORD error = file->Size(&size); error != ERROR_SUCCESS) {
        return Answer(error);
    }
    lpFileSize->QuadPart = size;
    return TRUE;
}

BOOL SetFilePointerEx(HANDLE hFile, LARGE_INTEGER liDistanceToMove, PLARGE_INTEGER lpNewFilePointer,
                      DWORD dwMoveMethod) {
    const auto file = FindHostFile(hFile);
    if (!file) {
        return FALSE;
    }
    std::int64_t position = 0;
    if (const DWORD error = file->Seek(liDistanceToMove.QuadPart, dwMoveMethod, &position);
        error != ERROR_SUCCESS) {
        return Answer(error);
    }
    // The new position is written only after a successful seek; a failed seek leaves the caller's
    // value unchanged.
    if (lpNewFilePointer != nullptr) {
        lpNewFilePointer->QuadPart = position;
    }
    return TRUE;
}

BOOL SetEndOfFile(HANDLE hFile) {
    const auto file = FindHostFile(hFile);
    if (!file) {
        return FALSE;
    }
    return Answer(file->SetEnd());
}

BOOL GetFileAttributesExA(LPCSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId,
                          LPVOID lpFileInformation) {
    if (lpFileName == nullptr || fInfoLevelId != GetFileExInfoStandard ||
        lpFileInformation == nullptr) {
        return Answer(ERROR_INVALID_PARAMETER);
    }
    struct stat info {};
    if (::stat(lpFileName, &info) != 0) {
        return Answer(detail::HostPathError(errno, lpFileName));
    }
    DWORD attributes = 0;
    if (S_ISDIR(info.st_mode)) {
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    }
    // The file counts as read-only only when no one at all has write permission; the caller's own
    // rights are not checked.
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        attributes |= FILE_ATTRIBUTE_READONLY;
    }
    const auto size = S_ISREG(info.st_mode) ? static_cast<std::uint64_t>(info.st_size) : 0;
    auto& data = *static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(lpFileInformation);
    // FILE_ATTRIBUTE_NORMAL stands alone and is used only when no other attribute applies.
    data.dwFileAttributes = attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
    data.ftCreationTime = FileTimeOf(info.st_ctim);
    data.ftLastAccessTime = FileTimeOf(info.st_atim);
    data.ftLastWriteTime = FileTimeOf(info.st_mtim);
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size);
    return TRUE;
}

} // namespace win
