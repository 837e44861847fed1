#include "platform/vcl/streams.h"

#include "platform/vcl/sysutils.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <unistd.h>

namespace vcl {

const TMetaClass& TStream::StaticClass() {
    static const TClassOf<TStream> meta("TStream", &TObject::StaticClass());
    return meta;
}

std::int64_t TStream::Size() {
    const std::int64_t position = Seek(0, soFromCurrent);
    const std::int64_t size = Seek(0, soFromEnd);
    Seek(position, soFromBeginning);
    return size;
}

void TStream::SetSize(std::int64_t) {
    throw EStreamError("Stream size cannot be changed");
}

void TStream::ReadBuffer(void* buffer, std::int64_t count) {
    if (count != 0 && Read(buffer, count) != count) {
        throw EReadError("Stream read error");
    }
}

void TStream::WriteBuffer(const void* buffer, std::int64_t count) {
    if (count != 0 && Write(buffer, count) != count) {
        throw EWriteError("Stream write error");
    }
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count) {
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    constexpr std::int64_t kChunk = 64 * 1024;
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min(count, kChunk)));
    for (std::int64_t left = count; left > 0;) {
        const std::int64_t n = std::min(left, kChunk);
        source.ReadBuffer(buffer.data(), n);
        WriteBuffer(buffer.data(), n);
        left -= n;
    }
    return count;
}

std::int64_t BytesLeft(TStream& stream) {
    return std::max<std::int64_t>(0, stream.Size() - stream.Position());
}

// --- THandleStream, TFileStream ---

const TMetaClass& THandleStream::StaticClass() {
    static const TClassOf<THandleStream> meta("THandleStream", &TStream::StaticClass());
    return meta;
}

std::int64_t THandleStream::Read(void* buffer, std::int64_t count) {
    std::int64_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(m_Handle, static_cast<char*>(buffer) + done,
                                 static_cast<std::size_t>(count - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += n;
    }
    return done;
}

std::int64_t THandleStream::Write(const void* buffer, std::int64_t count) {
    std::int64_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(m_Handle, static_cast<const char*>(buffer) + done,
                                  static_cast<std::size_t>(count - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += n;
    }
    return done;
}

std::int64_t THandleStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    const int whence = origin == soFromBeginning ? SEEK_SET
                       : origin == soFromCurrent ? SEEK_CUR
                                                 : SEEK_END;
    const off_t result = ::lseek(m_Handle, static_cast<off_t>(offset), whence);
    if (result < 0) {
        throw EStreamError("Stream seek error");
    }
    return result;
}

void THandleStream::SetSize(std::int64_t size) {
    const std::int64_t position = Position();
    if (::ftruncate(m_Handle, static_cast<off_t>(size)) != 0) {
        throw EStreamError("Error setting stream size");
    }
    if (position > size) {
        Seek(size, soFromBeginning);
    }
}

const TMetaClass& TFileStream::StaticClass() {
    static const TClassOf<TFileStream> meta("TFileStream", &THandleStream::StaticClass());
    return meta;
}

namespace {

int OpenFile(const std::string& fileName, std::uint16_t mode) {
    if ((mode & 0xFF00) == fmCreate) {
        return ::open(fileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    }
    int flags = O_CLOEXEC;
    switch (mode & 0x0003) {
    case fmOpenWrite:
        flags |= O_WRONLY;
        break;
    case fmOpenReadWrite:
        flags |= O_RDWR;
        break;
    default:
        flags |= O_RDONLY;
        break;
    }
    return ::open(fileName.c_str(), flags);
}

bool LockFile(int fd, std::uint16_t mode) {
    const std::uint16_t share = mode & 0x00F0;
    if (share != fmShareExclusive && share != fmShareDenyWrite) {
        return true;
    }
    return ::flock(fd, (share == fmShareExclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0;
}

} // namespace

TFileStream::TFileStream(const std::string& fileName, std::uint16_t mode)
    : THandleStream(OpenFile(fileName, mode)), m_FileName(fileName) {
    const bool create = (mode & 0xFF00) == fmCreate;
    if (m_Handle < 0) {
        const std::string reason = std::strerror(errno);
        if (create) {
            throw EFCreateError("Cannot create file \"" + fileName + "\". " + reason);
        }
        throw EFOpenError("Cannot open file \"" + fileName + "\". " + reason);
    }
    if (!create && !LockFile(m_Handle, mode)) {
        ::close(m_Handle);
        throw EFOpenError("Cannot open file \"" + fileName +
                          "\". The file is in use by another process");
    }
}

TFileStream::~TFileStream() {
    ::close(m_Handle);
}

// --- memory streams ---

const TMetaClass& TCustomMemoryStream::StaticClass() {
    static const TClassOf<TCustomMemoryStream> meta("TCustomMemoryStream", &TStream::StaticClass());
    return meta;
}

void TCustomMemoryStream::SetPointer(const std::uint8_t* memory, std::int64_t size) {
    m_Memory = memory;
    m_Size = size;
}

std::int64_t TCustomMemoryStream::Read(void* buffer, std::int64_t count) {
    if (count <= 0 || m_Position < 0 || m_Position >= m_Size) {
        return 0;
    }
    const std::int64_t n = std::min(count, m_Size - m_Position);
    std::memcpy(buffer, m_Memory + m_Position, static_cast<std::size_t>(n));
    m_Position += n;
    return n;
}

std::int64_t TCustomMemoryStream::Write(const void*, std::int64_t) {
    return 0;
}

std::int64_t TCustomMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    const std::int64_t base = origin == soFromBeginning ? 0
                              : origin == soFromCurrent ? m_Position
                                                        : m_Size;
    if (base + offset < 0) {
        throw EStreamError("Stream seek error");
    }
    m_Position = base + offset;
    return m_Position;
}

void TCustomMemoryStream::SaveToStream(TStream& stream) {
    stream.WriteBuffer(m_Memory, m_Size);
}

void TCustomMemoryStream::SaveToFile(const std::string& fileName) {
    TFileStream file(fileName, fmCreate);
    SaveToStream(file);
}

const TMetaClass& TMemoryStream::StaticClass() {
    static const TClassOf<TMemoryStream> meta("TMemoryStream", &TCustomMemoryStream::StaticClass());
    return meta;
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count) {
    if (count <= 0 || m_Position < 0) {
        return 0;
    }
    const std::int64_t end = m_Position + count;
    if (end > m_Size) {
        SetSize(end);
    }
    std::memcpy(m_Data.data() + m_Position, buffer, static_cast<std::size_t>(count));
    m_Position = end;
    return count;
}

void TMemoryStream::SetSize(std::int64_t size) {
    if (size < 0) {
        throw EStreamError("Invalid stream size");
    }
    m_Data.resize(static_cast<std::size_t>(size));
    SetPointer(m_Data.data(), size);
    m_Position = std::min(m_Position, size);
}

void TMemoryStream::Clear() {
    m_Data.clear();
    SetPointer(nullptr, 0);
    m_Position = 0;
}

void TMemoryStream::LoadFromStream(TStream& stream) {
    stream.SetPosition(0);
    const std::int64_t size = stream.Size();
    SetSize(size);
    stream.ReadBuffer(m_Data.data(), size);
    m_Position = 0;
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

// --- embedded resources ---

namespace {

std::string UpperName(std::string_view name) {
    std::string result(name);
    for (char& c : result) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

std::map<std::string, std::span<const std::uint8_t>>& Resources() {
    static std::map<std::string, std::span<const std::uint8_t>> table;
    return table;
}

} // namespace

void RegisterResource(std::string_view name, std::span<const std::uint8_t> bytes) {
    Resources()[UpperName(name)] = bytes;
}

const std::span<const std::uint8_t>* FindResourceData(std::string_view name) {
    auto it = Resources().find(UpperName(name));
    return it == Resources().end() ? nullptr : &it->second;
}

const TMetaClass& TResourceStream::StaticClass() {
    static const TClassOf<TResourceStream> meta("TResourceStream",
                                                &TCustomMemoryStream::StaticClass());
    return meta;
}

TResourceStream::TResourceStream(std::string_view resName) {
    const std::span<const std::uint8_t>* bytes = FindResourceData(resName);
    if (bytes == nullptr) {
        throw EResNotFound("Resource " + std::string(resName) + " not found");
    }
    SetPointer(bytes->data(), static_cast<std::int64_t>(bytes->size()));
}

std::int64_t TResourceStream::Write(const void*, std::int64_t) {
    throw EStreamError("Can't write to a read-only resource stream");
}

} // namespace vcl
