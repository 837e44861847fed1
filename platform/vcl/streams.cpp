/*
 * Builds size, exact reads and writes, and copying for every stream on top of three virtual
 * primitives: Read, Write and Seek. Those primitives are then implemented over Win32 file handles,
 * over borrowed memory, over a growable owned buffer and over registered resource bytes.
 * TFileStream opens its handle in the constructor and closes it in the destructor, while
 * THandleStream itself never closes one. TMemoryStream points the base class's m_Memory and m_Size
 * at its vector through SetPointer after every resize. Resources live in one process-wide map
 * keyed by upper-cased name, filled by RegisterResource and read by TResourceStream.
 */
#include "platform/vcl/streams.h"

#include "platform/vcl/sysutils.h"

#include "platform/win/error.h"
#include "platform/win/files/files.h"

#include <algorithm>
#include <map>

namespace vcl {

const TMetaClass& TStream::StaticClass() {
    static const TClassOf<TStream> meta("TStream", &TObject::StaticClass());
    return meta;
}

std::int64_t TStream::Size() {
    // Finds the end by seeking to it, then returns to the saved position, so asking for the size
    // does not move the stream.
    const std::int64_t position = Seek(0, soFromCurrent);
    const std::int64_t size = Seek(0, soFromEnd);
    Seek(position, soFromBeginning);
    return size;
}

void TStream::SetSize(std::int64_t) {
    // Streams that do not override this cannot be resized.
    throw EStreamError("Stream size cannot be changed");
}

void TStream::ReadBuffer(void* buffer, std::int64_t count) {
    // A zero count succeeds without calling Read; a short transfer raises, so callers get every
    // byte or an exception.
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
    // A count of 0 rewinds the source and copies all of it; a 100000-byte source goes as one
    // 65536-byte chunk and then 34464 bytes, through a buffer no larger than one chunk.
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
    // Clamped so that a position past the end gives 0 rather than a negative count.
    return std::max<std::int64_t>(0, stream.Size() - stream.Position());
}

// --- THandleStream, TFileStream ---

const TMetaClass& THandleStream::StaticClass() {
    static const TClassOf<THandleStream> meta("THandleStream", &TStream::StaticClass());
    return meta;
}

namespace {

// The most one ReadFile or WriteFile is asked to move.
constexpr std::int64_t kMaxTransfer = 1 << 30;

} // namespace

std::int64_t THandleStream::Read(void* buffer, std::int64_t count) {
    std::int64_t done = 0;
    while (done < count) {
        win::DWORD n = 0;
        // DWORD counts are 32-bit, so each call asks for at most 1 GiB, and a 3 GiB request takes
        // three calls.
        const auto request = static_cast<win::DWORD>(std::min(count - done, kMaxTransfer));
        // A failed call or a zero-byte result ends the loop and returns the bytes moved so far;
        // ReadBuffer turns a short count into EReadError.
        if (!win::ReadFile(FileHandle(), static_cast<char*>(buffer) + done, request, &n, nullptr) ||
            n == 0) {
            break;
        }
        done += n;
    }
    return done;
}

std::int64_t THandleStream::Write(const void* buffer, std::int64_t count) {
    std::int64_t done = 0;
    while (done < count) {
        win::DWORD n = 0;
        const auto request = static_cast<win::DWORD>(std::min(count - done, kMaxTransfer));
        // Same bounded loop as Read; a short count becomes EWriteError in WriteBuffer.
        if (!win::WriteFile(FileHandle(), static_cast<const char*>(buffer) + done, request, &n,
                            nullptr) ||
            n == 0) {
            break;
        }
        done += n;
    }
    return done;
}

std::int64_t THandleStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    // Unlike Read and Write, a failed seek throws; the result is the new absolute position.
    const win::DWORD method = origin == soFromBeginning ? win::FILE_BEGIN
                              : origin == soFromCurrent ? win::FILE_CURRENT
                                                        : win::FILE_END;
    win::LARGE_INTEGER distance{};
    distance.QuadPart = offset;
    win::LARGE_INTEGER result{};
    if (!win::SetFilePointerEx(FileHandle(), distance, &result, method)) {
        throw EStreamError("Stream seek error");
    }
    return result.QuadPart;
}

void THandleStream::SetSize(std::int64_t size) {
    // Cuts or extends the file at the new size, then restores the old position, clamped if the
    // file shrank: a 10-byte file at position 8 resized to 5 ends at position 5.
    const std::int64_t position = Position();
    win::LARGE_INTEGER end{};
    end.QuadPart = size;
    const bool resized = size >= 0 &&
                         win::SetFilePointerEx(FileHandle(), end, nullptr, win::FILE_BEGIN) &&
                         win::SetEndOfFile(FileHandle());
    // The position is restored before throwing, so a failed resize leaves it where it was; a
    // negative size skips the system calls.
    Seek(resized ? std::min(position, size) : position, soFromBeginning);
    if (!resized) {
        throw EStreamError("Error setting stream size");
    }
}

const TMetaClass& TFileStream::StaticClass() {
    static const TClassOf<TFileStream> meta("TFileStream", &THandleStream::StaticClass());
    return meta;
}

namespace {

constexpr win::DWORD kShareAll = win::FILE_SHARE_READ | win::FILE_SHARE_WRITE;

win::DWORD AccessOf(std::uint16_t mode) {
    // The low two bits hold the access mode; fmOpenRead (0) and the unused value 3 both give
    // read-only.
    switch (mode & 0x0003) {
    case fmOpenWrite:
        return win::GENERIC_WRITE;
    case fmOpenReadWrite:
        return win::GENERIC_READ | win::GENERIC_WRITE;
    default:
        return win::GENERIC_READ;
    }
}

win::DWORD ShareOf(std::uint16_t mode) {
    // Bits 4 to 7 select sharing; fmShareCompat (0) and fmShareDenyNone both fall to the default
    // and share reads and writes.
    switch (mode & 0x00F0) {
    case fmShareExclusive:
        return 0;
    case fmShareDenyWrite:
        return win::FILE_SHARE_READ;
    case fmShareDenyRead:
        return win::FILE_SHARE_WRITE;
    default:
        return kShareAll;
    }
}

win::HANDLE OpenFile(const std::string& fileName, std::uint16_t mode) {
    // fmCreate fills the whole high byte, so it is matched by masking that byte; it opens
    // read-write, truncates, and ignores any access or share bits.
    if ((mode & 0xFF00) == fmCreate) {
        return win::CreateFileA(fileName.c_str(), win::GENERIC_READ | win::GENERIC_WRITE, kShareAll,
                                nullptr, win::CREATE_ALWAYS, win::FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    return win::CreateFileA(fileName.c_str(), AccessOf(mode), ShareOf(mode), nullptr,
                            win::OPEN_EXISTING, win::FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The system's text for an error, without its closing full stop and line break.
std::string SystemErrorText(win::DWORD error) {
    char text[256];
    // FormatMessageA returns 0 on failure, which leads to the numeric fallback below.
    win::DWORD length =
        win::FormatMessageA(win::FORMAT_MESSAGE_FROM_SYSTEM | win::FORMAT_MESSAGE_IGNORE_INSERTS,
                            nullptr, error, 0, text, sizeof text, nullptr);
    // Trims trailing spaces, control characters and dots, so a message ending ".\r\n" loses all
    // three.
    while (length > 0 &&
           (static_cast<unsigned char>(text[length - 1]) <= ' ' || text[length - 1] == '.')) {
        --length;
    }
    return length > 0 ? std::string(text, length) : "System error " + std::to_string(error);
}

} // namespace

TFileStream::TFileStream(const std::string& fileName, std::uint16_t mode)
    : THandleStream(reinterpret_cast<THandle>(OpenFile(fileName, mode))), m_FileName(fileName) {
    // A failed open leaves INVALID_HANDLE_VALUE; throwing here means any constructed TFileStream
    // holds a real handle for the destructor to close.
    if (FileHandle() != win::INVALID_HANDLE_VALUE) {
        return;
    }
    // The error code is read first, before any string building runs.
    const win::DWORD error = win::GetLastError();
    if ((mode & 0xFF00) == fmCreate) {
        throw EFCreateError("Cannot create file \"" + fileName + "\". " + SystemErrorText(error));
    }
    if (error == win::ERROR_SHARING_VIOLATION) {
        throw EFOpenError("Cannot open file \"" + fileName +
                          "\". The file is in use by another process");
    }
    throw EFOpenError("Cannot open file \"" + fileName + "\". " + SystemErrorText(error));
}

TFileStream::~TFileStream() {
    win::CloseHandle(FileHandle());
}

// --- memory streams ---

const TMetaClass& TCustomMemoryStream::StaticClass() {
    static const TClassOf<TCustomMemoryStream> meta("TCustomMemoryStream", &TStream::StaticClass());
    return meta;
}

void TCustomMemoryStream::SetPointer(const std::uint8_t* memory, std::int64_t size) {
    // Borrows the memory: the stream neither copies nor frees it.
    m_Memory = memory;
    m_Size = size;
}

std::int64_t TCustomMemoryStream::Read(void* buffer, std::int64_t count) {
    // Returns nothing when the position is negative or at or past the end; otherwise copies up to
    // the end, so size 10, position 7 and count 5 copies 3.
    if (count <= 0 || m_Position < 0 || m_Position >= m_Size) {
        return 0;
    }
    const std::int64_t n = std::min(count, m_Size - m_Position);
    std::memcpy(buffer, m_Memory + m_Position, static_cast<std::size_t>(n));
    m_Position += n;
    return n;
}

std::int64_t TCustomMemoryStream::Write(const void*, std::int64_t) {
    // Returning 0 makes WriteBuffer raise EWriteError on this read-only stream.
    return 0;
}

std::int64_t TCustomMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    const std::int64_t base = origin == soFromBeginning ? 0
                              : origin == soFromCurrent ? m_Position
                                                        : m_Size;
    // Positions past the end are allowed and only negative ones raise; Read then returns 0 there,
    // and TMemoryStream::Write grows the buffer to reach them.
    if (base + offset < 0) {
        throw EStreamError("Stream seek error");
    }
    m_Position = base + offset;
    return m_Position;
}

void TCustomMemoryStream::SaveToStream(TStream& stream) {
    // Writes the whole memory whatever the current position is.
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
    // Growing the vector zero-fills any gap: at size 4 and position 6, writing 2 bytes gives size
    // 8 with bytes 4 and 5 set to zero.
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
    // Resizing can move the vector's storage, so SetPointer refreshes the pointer that Read uses;
    // shrinking clamps the position.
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
    // Reads the whole source from its start, whatever its position, straight into a buffer sized
    // beforehand; this stream ends at position 0.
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
    // Keys are upper-cased on both store and lookup, which makes names case-insensitive.
    for (char& c : result) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

std::map<std::string, std::span<const std::uint8_t>>& Resources() {
    // A function-local static is built on first use, so registrations made from other static
    // initialisers find the map ready.
    static std::map<std::string, std::span<const std::uint8_t>> table;
    return table;
}

} // namespace

void RegisterResource(std::string_view name, std::span<const std::uint8_t> bytes) {
    // Registering the same name again, in any case, replaces the earlier bytes.
    Resources()[UpperName(name)] = bytes;
}

const std::span<const std::uint8_t>* FindResourceData(std::string_view name) {
    auto it = Resources().find(UpperName(name));
    // std::map nodes do not move, so the returned pointer stays valid across later registrations.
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
    // The stream reads the registered bytes in place and copies nothing.
    SetPointer(bytes->data(), static_cast<std::int64_t>(bytes->size()));
}

std::int64_t TResourceStream::Write(const void*, std::int64_t) {
    // Throws instead of returning 0, so even a raw Write fails.
    throw EStreamError("Can't write to a read-only resource stream");
}

} // namespace vcl
