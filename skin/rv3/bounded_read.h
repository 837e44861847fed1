// Reading sizes that come from a skin: every count is checked against what the stream can still
// give before anything is allocated, and buffers grow only as the bytes arrive.
#pragma once

#include "platform/vcl/streams.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vo {

// Raises vcl::EReadError naming `what` when `count` is negative or more than the stream can
// still give.
void CheckReadable(vcl::TStream& stream, std::int64_t count, std::string_view what);
// Exactly `count` bytes, or vcl::EReadError.
[[nodiscard]] std::vector<std::uint8_t> ReadBlock(vcl::TStream& stream, std::int64_t count,
                                                  std::string_view what);
// Everything up to the end of the stream.
[[nodiscard]] std::vector<std::uint8_t> ReadRest(vcl::TStream& stream);
// A 32-bit little-endian byte count and the bytes.
[[nodiscard]] std::string ReadSkinString(vcl::TStream& stream, std::string_view what);
void WriteSkinString(vcl::TStream& stream, std::string_view text);

// A read-only stream over bytes it does not own.
class TRvSpanStream : public vcl::TCustomMemoryStream {
    VCL_DECLARE_CLASS(TRvSpanStream)
public:
    TRvSpanStream(const std::uint8_t* bytes, std::int64_t size) { SetPointer(bytes, size); }
    explicit TRvSpanStream(const std::vector<std::uint8_t>& bytes)
        : TRvSpanStream(bytes.data(), static_cast<std::int64_t>(bytes.size())) {}
    std::int64_t Write(const void* buffer, std::int64_t count) override;
};

} // namespace vo
