// Length-prefixed strings inside the library's streams.
#include "skin/bitmap/Vo_utils.h"

#include "platform/vcl/streams.h"
#include "platform/vcl/sysutils.h"

namespace vo {

std::string ReadString(vcl::TStream& stream) {
    const auto count = vcl::ReadLE<std::int32_t>(stream);
    // The count is untrusted: nothing is allocated for bytes the stream does not hold.
    if (count < 0 || count > vcl::BytesLeft(stream)) {
        throw vcl::EReadError("Stream read error");
    }
    std::string text(static_cast<std::size_t>(count), '\0');
    stream.ReadBuffer(text.data(), count);
    return text;
}

void WriteString(vcl::TStream& stream, std::string_view text) {
    vcl::WriteLE<std::int32_t>(stream, static_cast<std::int32_t>(text.size()));
    stream.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
}

} // namespace vo
