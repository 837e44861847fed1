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
    switch (info.bmBitsPixel) {
    case 1:
        return TPixelFormat::pf1bit;
    case 4:
        return TPixelFormat::pf4bit;
    case 8:
        return TPixelFormat::pf8bit;
    case 15:
        return TPixelFormat::pf15bit;
    case 16:
        return TPixelFormat::pf16bit;
    case 24:
        return TPixelFormat::pf24bit;
    case 32:
        return TPixelFormat::pf32bit;
    default:
        return TPixelFormat::pfCustom;
    }
}

vcl::TPixelFormat CPixelFormat() {
    static const vcl::TPixelFormat format = GetPixelFormat();
    return format;
}

} // namespace vo
