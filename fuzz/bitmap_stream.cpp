// Reads arbitrary bytes as a bitmap stream; a bitmap that loads is written back and read again,
// which must give the same pixels.
#include "platform/vcl/streams.h"
#include "platform/vcl/sysutils.h"
#include "skin/bitmap/Vo_bitmap.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vcl::TMemoryStream input;
    if (size > 0) {
        input.WriteBuffer(data, static_cast<std::int64_t>(size));
    }
    input.SetPosition(0);
    vo::TvoBitmap bitmap;
    try {
        bitmap.LoadFromStream(input);
    } catch (const vcl::Exception&) {
        if (!bitmap.Empty()) {
            std::abort(); // a refused stream leaves the bitmap empty
        }
        return 0;
    }
    if (bitmap.Empty()) {
        return 0;
    }
    bitmap.CheckingAlphaBlend();
    vcl::TMemoryStream output;
    bitmap.SaveToStream(output);
    output.SetPosition(0);
    vo::TvoBitmap again;
    again.LoadFromStream(output);
    const std::size_t bytes = static_cast<std::size_t>(bitmap.Width()) * bitmap.Height() * 4;
    if (again.Width() != bitmap.Width() || again.Height() != bitmap.Height() ||
        std::memcmp(again.Bits(), bitmap.Bits(), bytes) != 0) {
        std::abort();
    }
    return 0;
}
