// What a file handle stands for: an open file of the host or a serial device. ReadFile,
// WriteFile and GetFileType reach either through this interface. Member functions return an
// error code (ERROR_SUCCESS when they succeed).
#pragma once

#include "platform/win/detail/handle_table.h"
#include "platform/win/files/files.h"

#include <cstdint>
#include <memory>

namespace win::detail {

class FileObject : public KernelObject {
public:
    [[nodiscard]] virtual DWORD FileType() const = 0;
    [[nodiscard]] virtual DWORD Read(BYTE* buffer, DWORD count, DWORD* done) = 0;
    [[nodiscard]] virtual DWORD Write(const BYTE* buffer, DWORD count, DWORD* done) = 0;
};

// The file object behind a handle, or null with ERROR_INVALID_HANDLE as the last error.
[[nodiscard]] std::shared_ptr<FileObject> FindFileObject(HANDLE handle);

// A file of the host's file system, opened with O_NONBLOCK cleared after the open, under the
// lock its share mode asks for.
class HostFile final : public FileObject {
public:
    struct Request {
        const char* path;
        DWORD access;
        DWORD share;
        DWORD disposition;
    };
    // On success `existed` tells whether the file was there before the open.
    [[nodiscard]] static std::shared_ptr<HostFile> Open(const Request& request, DWORD* error,
                                                        bool* existed);
    ~HostFile() override;

    HostFile(const HostFile&) = delete;
    HostFile& operator=(const HostFile&) = delete;

    [[nodiscard]] DWORD FileType() const override { return m_Type; }
    [[nodiscard]] DWORD Read(BYTE* buffer, DWORD count, DWORD* done) override;
    [[nodiscard]] DWORD Write(const BYTE* buffer, DWORD count, DWORD* done) override;
    [[nodiscard]] DWORD Size(std::int64_t* size) const;
    [[nodiscard]] DWORD Seek(std::int64_t distance, DWORD method, std::int64_t* position);
    [[nodiscard]] DWORD SetEnd();

private:
    HostFile(int fd, DWORD access, DWORD type);

    int m_Fd;
    DWORD m_Access;
    DWORD m_Type;
};

// The error number of the real system for an errno of a call on `path`.
[[nodiscard]] DWORD HostPathError(int error, const char* path);

} // namespace win::detail
