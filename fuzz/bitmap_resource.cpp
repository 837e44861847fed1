// Reads arbitrary bytes as a module file and looks up a bitmap resource; a resource that is
// found must be a BMP file that the toolkit either loads or refuses with its read error.
#include "platform/vcl/graphics.h"
#include "platform/vcl/streams.h"
#include "skin/bitmap/Vo_bitmap.h"
#include "skin/bitmap/module_resources.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    for (const char* name : {"SKIN", "#1"}) {
        const auto file = vo::BitmapFileFromModule(bytes, name);
        if (!file) {
            continue;
        }
        if (file->size() < 14 || (*file)[0] != 'B' || (*file)[1] != 'M') {
            std::abort();
        }
        vcl::TMemoryStream stream;
        stream.WriteBuffer(file->data(), static_cast<std::int64_t>(file->size()));
        stream.SetPosition(0);
        vcl::TBitmap bitmap;
        try {
            bitmap.LoadFromStream(stream);
        } catch (const vcl::EReadError&) {
            continue;
        }
        vo::TvoBitmap image;
        image.Assign(&bitmap);
        if (image.Width() != bitmap.Width() || image.Height() != bitmap.Height()) {
            std::abort();
        }
    }
    return 0;
}
