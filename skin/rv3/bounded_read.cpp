/*
 * Reads the sizes a skin file states without trusting them. Each count is first compared with
 * vcl::BytesLeft and rejected if it is negative or too large. ReadBlock then fills its buffer one
 * step of at most 1 MiB at a time, so memory grows only as bytes really arrive. ReadRest keeps
 * reading until a read comes back short. Skin strings are a 32-bit little-endian length followed
 * by the raw bytes, and TRvSpanStream registers its class record and refuses every write.
 */
#include "skin/rv3/bounded_read.h"

#include "platform/vcl/sysutils.h"

#include <algorithm>

namespace vo {
namespace {

// 1 << 20 = 1048576 bytes, which caps how far a buffer can run ahead of the bytes actually read.
constexpr std::int64_t kReadStep = std::int64_t{1} << 20;

} // namespace

void CheckReadable(vcl::TStream& stream, std::int64_t count, std::string_view what) {
    // The count < 0 test runs first, so a negative count is rejected before it is ever compared
    // with the bytes left.
    if (count < 0 || count > vcl::BytesLeft(stream)) {
        throw vcl::EReadError("Skin " + std::string(what) + " of " + std::to_string(count) +
                              " bytes is longer than the data left");
    }
}

std::vector<std::uint8_t> ReadBlock(vcl::TStream& stream, std::int64_t count,
                                    std::string_view what) {
    CheckReadable(stream, count, what);
    std::vector<std::uint8_t> bytes;
    // A compressed stream only knows its cap, not its size: grow with what really arrives.
    while (static_cast<std::int64_t>(bytes.size()) < count) {
        const std::int64_t start = static_cast<std::int64_t>(bytes.size());
        // Example: a count of 2.5 MiB reads in steps of 1 MiB, 1 MiB and then 0.5 MiB.
        const std::int64_t step = std::min(kReadStep, count - start);
        bytes.resize(static_cast<std::size_t>(start + step));
        // A short read fails here even though CheckReadable passed, because BytesLeft may give
        // only an upper bound.
        if (stream.Read(bytes.data() + start, step) != step) {
            throw vcl::EReadError("Skin " + std::string(what) + " is cut short");
        }
    }
    return bytes;
}

std::vector<std::uint8_t> ReadRest(vcl::TStream& stream) {
    std::vector<std::uint8_t> bytes;
    for (;;) {
        const std::size_t start = bytes.size();
        bytes.resize(start + kReadStep);
        const std::int64_t got = stream.Read(bytes.data() + start, kReadStep);
        // A negative result from Read counts as zero bytes, and the buffer is trimmed to what
        // really arrived.
        bytes.resize(start + static_cast<std::size_t>(std::max<std::int64_t>(got, 0)));
        // A short read ends the loop. A stream whose length is an exact multiple of the step costs
        // one extra read that returns nothing.
        if (got < kReadStep) {
            return bytes;
        }
    }
}

std::string ReadSkinString(vcl::TStream& stream, std::string_view what) {
    const auto count = vcl::ReadLE<std::uint32_t>(stream);
    // The uint32 count widens to int64, so it can never be negative, but CheckReadable still
    // bounds it by the data left.
    const std::vector<std::uint8_t> bytes = ReadBlock(stream, count, what);
    return {bytes.begin(), bytes.end()};
}

void WriteSkinString(vcl::TStream& stream, std::string_view text) {
    vcl::WriteLE<std::uint32_t>(stream, static_cast<std::uint32_t>(text.size()));
    stream.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
}

const vcl::TMetaClass& TRvSpanStream::StaticClass() {
    static const vcl::TClassOf<TRvSpanStream> meta("TRvSpanStream",
                                                   &vcl::TCustomMemoryStream::StaticClass());
    return meta;
}

std::int64_t TRvSpanStream::Write(const void*, std::int64_t) {
    // Every write raises, so the borrowed bytes are never changed through this stream.
    throw vcl::EWriteError("Stream is read-only");
}

} // namespace vo
