// Byte streams: the abstract TStream, streams over file handles and files, in-memory streams and
// read-only streams over resources embedded in the executable; little-endian value helpers.
#pragma once

#include "platform/vcl/typinfo.h"
#include "platform/win/types.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace vcl {

enum class TSeekOrigin : std::uint8_t { soBeginning, soCurrent, soEnd };
inline constexpr TSeekOrigin soFromBeginning = TSeekOrigin::soBeginning;
inline constexpr TSeekOrigin soFromCurrent = TSeekOrigin::soCurrent;
inline constexpr TSeekOrigin soFromEnd = TSeekOrigin::soEnd;

class TStream : public TObject {
    VCL_DECLARE_CLASS(TStream)
public:
    // Read and Write move at most `count` bytes and answer how many they moved.
    virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
    virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
    virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;

    [[nodiscard]] std::int64_t Position() { return Seek(0, soFromCurrent); }
    void SetPosition(std::int64_t position) { Seek(position, soFromBeginning); }
    [[nodiscard]] virtual std::int64_t Size();
    virtual void SetSize(std::int64_t size);

    // Move exactly `count` bytes or raise EReadError / EWriteError.
    void ReadBuffer(void* buffer, std::int64_t count);
    void WriteBuffer(const void* buffer, std::int64_t count);
    // Copies `count` bytes from the source's position, or the whole source when count is 0.
    std::int64_t CopyFrom(TStream& source, std::int64_t count);
};

// Bytes left between the position and the end: the bound for any size read from the stream.
[[nodiscard]] std::int64_t BytesLeft(TStream& stream);

template <class T> [[nodiscard]] T ReadLE(TStream& stream) {
    static_assert(std::is_integral_v<T>);
    unsigned char bytes[sizeof(T)];
    stream.ReadBuffer(bytes, sizeof(T));
    std::make_unsigned_t<T> value = 0;
    for (std::size_t i = sizeof(T); i-- > 0;) {
        value = static_cast<std::make_unsigned_t<T>>((value << 8) | bytes[i]);
    }
    return static_cast<T>(value);
}

template <class T> void WriteLE(TStream& stream, T value) {
    static_assert(std::is_integral_v<T>);
    auto bits = static_cast<std::make_unsigned_t<T>>(value);
    unsigned char bytes[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    }
    stream.WriteBuffer(bytes, sizeof(T));
}

// An integer that carries a win::HANDLE, so that no pointer converts to one by accident.
using THandle = win::UINT_PTR;

// A stream over an open file handle that it does not own.
class THandleStream : public TStream {
    VCL_DECLARE_CLASS(THandleStream)
public:
    explicit THandleStream(THandle handle) : m_Handle(handle) {}
    [[nodiscard]] THandle Handle() const { return m_Handle; }

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t size) override;

protected:
    [[nodiscard]] win::HANDLE FileHandle() const { return reinterpret_cast<win::HANDLE>(m_Handle); }

    THandle m_Handle;
};

inline constexpr std::uint16_t fmCreate = 0xFF00;
inline constexpr std::uint16_t fmOpenRead = 0x0000;
inline constexpr std::uint16_t fmOpenWrite = 0x0001;
inline constexpr std::uint16_t fmOpenReadWrite = 0x0002;
inline constexpr std::uint16_t fmShareCompat = 0x0000;
inline constexpr std::uint16_t fmShareExclusive = 0x0010;
inline constexpr std::uint16_t fmShareDenyWrite = 0x0020;
inline constexpr std::uint16_t fmShareDenyRead = 0x0030;
inline constexpr std::uint16_t fmShareDenyNone = 0x0040;

// A file opened by name. fmCreate creates or truncates the file and excludes no other open, as
// do fmShareCompat and fmShareDenyNone; fmShareExclusive, fmShareDenyWrite and fmShareDenyRead
// refuse the other opens their names say, and are refused while an open they would refuse holds
// the file.
class TFileStream : public THandleStream {
    VCL_DECLARE_CLASS(TFileStream)
public:
    TFileStream(const std::string& fileName, std::uint16_t mode);
    ~TFileStream() override;
    [[nodiscard]] const std::string& FileName() const { return m_FileName; }

private:
    std::string m_FileName;
};

// A stream over memory it does not own.
class TCustomMemoryStream : public TStream {
    VCL_DECLARE_CLASS(TCustomMemoryStream)
public:
    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    [[nodiscard]] std::int64_t Size() override { return m_Size; }
    [[nodiscard]] const std::uint8_t* Memory() const { return m_Memory; }
    void SaveToStream(TStream& stream);
    void SaveToFile(const std::string& fileName);

protected:
    void SetPointer(const std::uint8_t* memory, std::int64_t size);

    const std::uint8_t* m_Memory = nullptr;
    std::int64_t m_Size = 0;
    std::int64_t m_Position = 0;
};

class TMemoryStream : public TCustomMemoryStream {
    VCL_DECLARE_CLASS(TMemoryStream)
public:
    TMemoryStream() = default;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    void SetSize(std::int64_t size) override;
    void Clear();
    void LoadFromStream(TStream& stream);
    void LoadFromFile(const std::string& fileName);
    using TCustomMemoryStream::Memory;
    [[nodiscard]] std::uint8_t* Memory() { return m_Data.data(); }
    [[nodiscard]] std::span<const std::uint8_t> Bytes() const {
        return {m_Data.data(), static_cast<std::size_t>(m_Size)};
    }

private:
    std::vector<std::uint8_t> m_Data;
};

// Embedded resources: named byte blocks linked into the executable. Names compare
// case-insensitively. Generated code registers them at static-initialisation time.
void RegisterResource(std::string_view name, std::span<const std::uint8_t> bytes);
[[nodiscard]] const std::span<const std::uint8_t>* FindResourceData(std::string_view name);

// A read-only stream over an embedded resource; raises EResNotFound for an unknown name.
class TResourceStream : public TCustomMemoryStream {
    VCL_DECLARE_CLASS(TResourceStream)
public:
    explicit TResourceStream(std::string_view resName);
    std::int64_t Write(const void* buffer, std::int64_t count) override;
};

} // namespace vcl
