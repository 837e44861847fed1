// The pixel format of the screen's device-dependent bitmaps.
#include "platform/vcl/graphics.h"
#include "skin/bitmap/Vo_utils.h"

namespace vo {

vcl::TPixelFormat GetPixelFormat() {
    using vcl::TPixelFormat;
    vcl::TBitmap probe;
    probe.SetHandleType(vcl::TBitmapHandleType::bmDDB);
    probe.SetSize(4, 4);
    win::BITMAP info;
    if (probe.Handle() == nullptr ||
        win::GetObject(reinterpret_cast<win::HGDIOBJ>(probe.Handle()), sizeof(info), &info) <
            static_cast<int>(sizeof(info))) {
        return TPixelFormat::pfCustom;
    }
    // Unlike a loaded toolkit bitmap, whose pixels are 32-bit whatever its file said, a screen
    // depth without a format is reported as such.
    return vcl::PixelFormatOfBitCount(info.bmBitsPixel).value_or(TPixelFormat::pfCustom);
}

vcl::TPixelFormat CPixelFormat() {
    static const vcl::TPixelFormat format = GetPixelFormat();
    return format;
}

} // namespace vo
