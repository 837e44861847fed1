/*
 * Opens host files and runs their reads, writes, seeks and size queries on a POSIX descriptor.
 * OpenDescriptor opens without waiting and without truncating. Open then refuses directories and
 * hands the descriptor to a HostFile, whose destructor closes it. After that it clears
 * non-blocking mode, takes the flock the share mode asks for, and only then truncates. Failures
 * come back as error codes, mapped from errno by HostPathError for path calls and by TransferError
 * for I/O.
 */
#include "platform/win/error.h"
#include "platform/win/files/detail/file_object.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win::detail {

namespace {

// Enough for a file removed and created again between the attempts; more means someone is
// racing us on purpose.
constexpr int kCreateAttempts = 8;

DWORD TypeOf(mode_t mode) {
    if (S_ISREG(mode)) {
        return FILE_TYPE_DISK;
    }
    if (S_ISCHR(mode)) {
        return FILE_TYPE_CHAR;
    }
    if (S_ISFIFO(mode) || S_ISSOCK(mode)) {
        return FILE_TYPE_PIPE;
    }
    return FILE_TYPE_UNKNOWN;
}

// Which flock an open takes, as its share mode excludes others (see files.h).
int LockOf(DWORD access, DWORD share) {
    const bool sharesRead = (share & FILE_SHARE_READ) != 0;
    const bool sharesWrite = (share & FILE_SHARE_WRITE) != 0;
    // Sharing everything still holds a shared lock, so that an exclusive open elsewhere refuses
    // it and it refuses a later exclusive open, as the real system does.
    if (sharesRead && sharesWrite) {
        return LOCK_SH;
    }
    // With FILE_SHARE_READ alone, a read-only open shares (LOCK_SH) while GENERIC_WRITE makes it
    // exclusive. A share mode of 0, or FILE_SHARE_WRITE alone, always ends at LOCK_EX.
    if (sharesRead && (access & GENERIC_WRITE) == 0) {
        return LOCK_SH;
    }
    return LOCK_EX;
}

bool Truncates(DWORD disposition) {
    return disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
}

// Opens without ever waiting and without truncating: the lock decides first whether this open
// may touch the file at all.
int OpenDescriptor(const HostFile::Request& request, bool* existed) {
    const bool reads = (request.access & GENERIC_READ) != 0;
    // A truncating disposition opens for writing even without GENERIC_WRITE, so that Open can
    // ftruncate later. m_Access still keeps WriteFile refused for such a handle.
    const bool writes = (request.access & GENERIC_WRITE) != 0 || Truncates(request.disposition);
    // O_NONBLOCK keeps a FIFO without a writer from blocking the open; Open clears it again
    // afterwards.
    const int base =
        (writes ? (reads ? O_RDWR : O_WRONLY) : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const bool creates = request.disposition == CREATE_NEW ||
                         request.disposition == CREATE_ALWAYS || request.disposition == OPEN_ALWAYS;
    const bool opensExisting = request.disposition != CREATE_NEW;
    // A concurrent delete or create can turn EEXIST from the exclusive create into ENOENT from the
    // plain open, and each such flip starts another attempt. After kCreateAttempts, the last
    // errno, ENOENT, decides the error.
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        if (creates) {
            const int fd = ::open(request.path, base | O_CREAT | O_EXCL, 0666);
            // CREATE_NEW stops here with EEXIST, which HostPathError turns into ERROR_FILE_EXISTS;
            // the other creating dispositions fall through to opening the existing file.
            if (fd >= 0 || errno != EEXIST || !opensExisting) {
                *existed = false;
                return fd;
            }
        }
        const int fd = ::open(request.path, base);
        if (fd >= 0 || errno != ENOENT || !creates) {
            *existed = true;
            return fd;
        }
    }
    return -1;
}

DWORD ClearNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    // Cleared before locking, so later reads of a FIFO or device wait for data instead of failing
    // with EAGAIN.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return ERROR_GEN_FAILURE;
    }
    return ERROR_SUCCESS;
}

DWORD Lock(int fd, int lock) {
    if (lock == 0) {
        return ERROR_SUCCESS;
    }
    // LOCK_NB makes a conflicting lock fail at once with EWOULDBLOCK instead of waiting; only an
    // interrupted call is retried.
    while (::flock(fd, lock | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return ERROR_SHARING_VIOLATION;
        }
        if (errno != EINTR) {
            return ERROR_GEN_FAILURE;
        }
    }
    return ERROR_SUCCESS;
}

DWORD TransferError(int error) {
    switch (error) {
    case EBADF:
        return ERROR_ACCESS_DENIED;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case EPIPE:
        return ERROR_BROKEN_PIPE;
    default:
        return ERROR_GEN_FAILURE;
    }
}

} // namespace

DWORD HostPathError(int error, const char* path) {
    switch (error) {
    case ENOENT: {
        // The file is missing, or already a folder on the way to it.
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        std::error_code ignored;
        // A bare name has no folder and counts as a missing file. For "a/b.txt" with no folder
        // "a", the answer is ERROR_PATH_NOT_FOUND.
        return folder.empty() || std::filesystem::is_directory(folder, ignored)
                   ? ERROR_FILE_NOT_FOUND
                   : ERROR_PATH_NOT_FOUND;
    }
    case ENOTDIR:
    case ELOOP:
        return ERROR_PATH_NOT_FOUND;
    case ENXIO:
    case ENODEV:
        return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
        return ERROR_ACCESS_DENIED;
    case EEXIST:
        return ERROR_FILE_EXISTS;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    default:
        return ERROR_GEN_FAILURE;
    }
}

HostFile::HostFile(int fd, DWORD access, DWORD type) : m_Fd(fd), m_Access(access), m_Type(type) {}

// Closing the descriptor also releases the flock taken on it in Open.
HostFile::~HostFile() {
    ::close(m_Fd);
}

std::shared_ptr<HostFile> HostFile::Open(const Request& request, DWORD* error, bool* existed) {
    if (request.disposition == TRUNCATE_EXISTING && (request.access & GENERIC_WRITE) == 0) {
        *error = ERROR_INVALID_PARAMETER;
        return nullptr;
    }
    const int fd = OpenDescriptor(request, existed);
    if (fd < 0) {
        *error = HostPathError(errno, request.path);
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        *error = ERROR_GEN_FAILURE;
        ::close(fd);
        return nullptr;
    }
    // A directory that did open is refused with the same error that HostPathError gives for
    // EISDIR.
    if (S_ISDIR(info.st_mode)) {
        *error = ERROR_ACCESS_DENIED;
        ::close(fd);
        return nullptr;
    }
    // From here the descriptor has an owner that closes it.
    std::shared_ptr<HostFile> file(new HostFile(fd, request.access, TypeOf(info.st_mode)));
    *error = ClearNonBlocking(fd);
    // Each step runs only if the previous one succeeded. On any failure, `file` is destroyed on
    // return, which closes the descriptor and releases any lock already taken.
    if (*error == ERROR_SUCCESS) {
        *error = Lock(fd, LockOf(request.access, request.share));
    }
    // Truncation waits until the lock is held, so an open refused for sharing leaves the contents
    // intact; FIFOs and devices are never truncated.
    if (*error == ERROR_SUCCESS && Truncates(request.disposition) && S_ISREG(info.st_mode) &&
        ::ftruncate(fd, 0) != 0) {
        *error = TransferError(errno);
    }
    return *error == ERROR_SUCCESS ? file : nullptr;
}

DWORD HostFile::Read(BYTE* buffer, DWORD count, DWORD* done) {
    if ((m_Access & GENERIC_READ) == 0) {
        return ERROR_ACCESS_DENIED;
    }
    // Adds to *done, which ReadFile zeroes first. Reading 100 bytes from a 60-byte file: the first
    // read gives 60, the second gives 0, and the call succeeds with 60.
    while (*done < count) {
        const ssize_t n = ::read(m_Fd, buffer + *done, count - *done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return TransferError(errno);
        }
        *done += static_cast<DWORD>(n);
        // Only a regular file is read on to the count; elsewhere one transfer is an answer.
        if (n == 0 || m_Type != FILE_TYPE_DISK) {
            break;
        }
    }
    return ERROR_SUCCESS;
}

DWORD HostFile::Write(const BYTE* buffer, DWORD count, DWORD* done) {
    if ((m_Access & GENERIC_WRITE) == 0) {
        return ERROR_ACCESS_DENIED;
    }
    while (*done < count) {
        const ssize_t n = ::write(m_Fd, buffer + *done, count - *done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write of zero bytes without an error would leave the loop making no progress, so it
        // ends the call as ERROR_DISK_FULL.
        if (n <= 0) {
            return n == 0 ? ERROR_DISK_FULL : TransferError(errno);
        }
        *done += static_cast<DWORD>(n);
    }
    return ERROR_SUCCESS;
}

DWORD HostFile::Size(std::int64_t* size) const {
    struct stat info {};
    if (m_Type != FILE_TYPE_DISK) {
        return ERROR_INVALID_FUNCTION;
    }
    if (::fstat(m_Fd, &info) != 0) {
        return ERROR_GEN_FAILURE;
    }
    *size = info.st_size;
    return ERROR_SUCCESS;
}

DWORD HostFile::Seek(std::int64_t distance, DWORD method, std::int64_t* position) {
    if (m_Type != FILE_TYPE_DISK) {
        return ERROR_INVALID_FUNCTION;
    }
    const int whence = method == FILE_BEGIN     ? SEEK_SET
                       : method == FILE_CURRENT ? SEEK_CUR
                       : method == FILE_END     ? SEEK_END
                                                : -1;
    if (whence < 0) {
        return ERROR_INVALID_PARAMETER;
    }
    const off_t result = ::lseek(m_Fd, static_cast<off_t>(distance), whence);
    if (result < 0) {
        // whence is already valid, so EINVAL from lseek means the target lay before the start. For
        // example, FILE_CURRENT with -10 at position 4 fails this way.
        return errno == EINVAL ? ERROR_NEGATIVE_SEEK : ERROR_GEN_FAILURE;
    }
    *position = result;
    return ERROR_SUCCESS;
}

DWORD HostFile::SetEnd() {
    if ((m_Access & GENERIC_WRITE) == 0) {
        return ERROR_ACCESS_DENIED;
    }
    std::int64_t position = 0;
    // Seek also refuses non-regular files, so SetEnd fails on them with ERROR_INVALID_FUNCTION.
    // Otherwise ftruncate grows or shrinks the file to the current position.
    if (const DWORD error = Seek(0, FILE_CURRENT, &position); error != ERROR_SUCCESS) {
        return error;
    }
    return ::ftruncate(m_Fd, static_cast<off_t>(position)) == 0 ? ERROR_SUCCESS
                                                                : TransferError(errno);
}

} // namespace win::detail
