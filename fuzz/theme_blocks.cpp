// Reads arbitrary bytes as one of the four theme table blocks, chosen by the first byte. A block
// that loads is written, read into a fresh table and written again: both writings must agree.
#include "platform/vcl/streams.h"
#include "platform/vcl/sysutils.h"
#include "skin/theme/Vo_theme.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Writes the table that `block` selects; Load must get the same value so the round trip stays
// within one of the four tables, with every value from 3 up going to Options.
void Save(vo::TvoTheme& theme, int block, vcl::TStream& stream) {
    switch (block) {
    case 0:
        theme.Colors()->SaveToStream(stream);
        break;
    case 1:
        theme.SysColors()->SaveToStream(stream);
        break;
    case 2:
        theme.Fonts()->SaveToStream(stream);
        break;
    default:
        theme.Options()->SaveToStream(stream);
        break;
    }
}

void Load(vo::TvoTheme& theme, int block, vcl::TStream& stream) {
    switch (block) {
    case 0:
        theme.Colors()->LoadFromStream(stream);
        break;
    case 1:
        theme.SysColors()->LoadFromStream(stream);
        break;
    case 2:
        theme.Fonts()->LoadFromStream(stream);
        break;
    default:
        theme.Options()->LoadFromStream(stream);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte only picks the table, so byte 5 picks SysColors (5 % 4 = 1); the rest is the
    // payload, which may be empty.
    const int block = data[0] % 4;
    vcl::TMemoryStream input;
    if (size > 1) {
        input.WriteBuffer(data + 1, static_cast<std::int64_t>(size - 1));
    }
    input.SetPosition(0);
    vo::TvoTheme theme;
    // Only this first load may fail quietly; the point is that a table that loaded once always
    // loads again from its own writing.
    try {
        Load(theme, block, input);
    } catch (const vcl::Exception&) {
        return 0;
    }
    vcl::TMemoryStream first;
    Save(theme, block, first);
    first.SetPosition(0);
    vo::TvoTheme again;
    // Unguarded: an exception here escapes to the fuzzer, so a written block that cannot be read
    // back is reported.
    Load(again, block, first);
    vcl::TMemoryStream second;
    Save(again, block, second);
    // Sizes are compared first so memcmp never reads past the end of the shorter stream.
    if (first.Size() != second.Size() ||
        std::memcmp(first.Memory(), second.Memory(), static_cast<std::size_t>(first.Size())) != 0) {
        std::abort();
    }
    return 0;
}
