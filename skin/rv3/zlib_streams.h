// The compression layer of skin files: a deflating writer and an inflating reader over any
// stream, moving data through zlib in chunks of 8192 bytes.
#pragma once

#include "platform/vcl/streams.h"
#include "platform/vcl/sysutils.h"

#include <array>
#include <cstdint>
#include <memory>

namespace vo {

// A damaged compressed stream or a zlib failure; the message is zlib's word for it, "error".
class ECompressionError : public vcl::EStreamError {
    using vcl::EStreamError::EStreamError;
};
class EDecompressionError : public ECompressionError {
    using ECompressionError::ECompressionError;
};

inline constexpr int kZlibChunkSize = 8192;
// A real skin inflates to a few megabytes; nothing larger is accepted from a compressed stream.
inline constexpr std::int64_t kMaxInflatedSize = std::int64_t{256} << 20;
inline constexpr int kZlibDefaultLevel = -1;

// Deflates everything written to it into `destination` (zlib wrapper, 15-bit window, memory level
// 8). Finish() ends the zlib stream; the destructor finishes it when nobody did.
class TRvCompressionStream : public vcl::TStream {
    VCL_DECLARE_CLASS(TRvCompressionStream)
public:
    TRvCompressionStream(vcl::TStream& destination, int level);
    ~TRvCompressionStream() override;

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    // Only the position can be asked for: the bytes taken in so far.
    std::int64_t Seek(std::int64_t offset, vcl::TSeekOrigin origin) override;
    void Finish();

private:
    struct State;
    void DeflateStep(int flush);

    vcl::TStream& m_Destination;
    std::unique_ptr<State> m_State;
    std::int64_t m_TotalIn = 0;
    bool m_Finished = false;
};

// Inflates the rest of `source` on demand. Reads answer short at the end of the compressed data
// or of its input and never wait or loop for more; bytes past `limit` raise EReadError.
class TRvDecompressionStream : public vcl::TStream {
    VCL_DECLARE_CLASS(TRvDecompressionStream)
public:
    explicit TRvDecompressionStream(vcl::TStream& source, std::int64_t limit = kMaxInflatedSize);
    ~TRvDecompressionStream() override;

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    // The position, or a forward move that inflates and drops the bytes in between.
    std::int64_t Seek(std::int64_t offset, vcl::TSeekOrigin origin) override;
    // Unknown until inflated: answers the most the stream may still give, so that a size read
    // from the payload can be checked against it.
    [[nodiscard]] std::int64_t Size() override;
    [[nodiscard]] std::int64_t Limit() const { return m_Limit; }

private:
    struct State;
    // Inflates up to `count` bytes; fewer at the end of the data or of the input.
    std::int64_t InflateInto(std::uint8_t* out, std::int64_t count);

    vcl::TStream& m_Source;
    std::unique_ptr<State> m_State;
    std::int64_t m_Limit;
    std::int64_t m_TotalOut = 0;
    bool m_StreamEnd = false;
    bool m_InputEnd = false;
};

} // namespace vo
