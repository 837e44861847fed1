// Reads arbitrary bytes as a BMP file into a TBitmap. A refused stream must leave the bitmap as it
// was; a bitmap that loads is saved as 32 bits and read again, which must give the same pixels.
#include "platform/vcl/graphics.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vcl::TMemoryStream input;
    if (size > 0) {
        input.WriteBuffer(data, static_cast<std::int64_t>(size));
    }
    input.SetPosition(0);
    vcl::TBitmap bitmap;
    bitmap.SetSize(1, 1);
    try {
        bitmap.LoadFromStream(input);
    } catch (const vcl::EReadError&) {
        if (bitmap.Width() != 1 || bitmap.Height() != 1) {
            std::abort();
        }
        return 0;
    }
    if (bitmap.Empty()) {
        return 0;
    }
    bitmap.SetPixelFormat(vcl::TPixelFormat::pf32bit);
    vcl::TMemoryStream output;
    bitmap.SaveToStream(output);
    output.SetPosition(0);
    vcl::TBitmap again;
    again.LoadFromStream(output);
    if (again.Width() != bitmap.Width() || again.Height() != bitmap.Height()) {
        std::abort();
    }
    for (int y = 0; y < bitmap.Height(); ++y) {
        if (std::memcmp(again.ScanLine(y), bitmap.ScanLine(y),
                        static_cast<std::size_t>(bitmap.Width()) * 4) != 0) {
            std::abort();
        }
    }
    return 0;
}
