// The reference kernels: plain loops that define every byte the vector kernels must produce.
#include "skin/bitmap/kernels.h"

#include <algorithm>
#include <cstring>

namespace vo::kernels {
namespace {

// Both weights apply to all four bytes, including alpha, and each byte is truncated by the shift.
// For s = 200, d = 100 and weights 128 and 128, the byte is 38400 >> 8 = 150.
TvoColor BlendBytes(TvoColor src, TvoColor dst, std::uint32_t srcWeight, std::uint32_t dstWeight) {
    TvoColor result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t s = (src >> shift) & 0xFF;
        const std::uint32_t d = (dst >> shift) & 0xFF;
        result |= (((s * srcWeight + d * dstWeight) >> 8) & 0xFF) << shift;
    }
    return result;
}

// Alpha 0 would give d from the formula anyway. At 255 the formula would give (255 s + d) >> 8,
// which is 254 for s = 255 and d = 0, so opaque pixels are copied to keep them exact.
TvoColor LineBlend(TvoColor src, TvoColor dst) {
    const std::uint32_t a = AlphaOf(src);
    if (a == 0) {
        return dst;
    }
    if (a == 255) {
        return src;
    }
    return BlendBytes(src, dst, a, 256 - a);
}

TvoColor TransparentPixel(TvoColor src, TvoColor dst) {
    // Non-key pixels come out fully opaque, whatever alpha they had.
    return IsTransparentKey(src) ? dst : src | 0xFF000000;
}

} // namespace

TvoColor PixelAlphaBlend(TvoColor src, TvoColor dst) {
    const std::uint32_t a = AlphaOf(src);
    // No shortcuts: alpha 255 gives (255 s + d) >> 8, which is one below s when s = 255 and d = 0.
    return BlendBytes(src, dst, a, 256 - a);
}

TvoColor PixelAlphaBlendNoMmx(TvoColor src, TvoColor dst) {
    const std::uint32_t a = AlphaOf(src);
    if (a == 0) {
        return dst;
    }
    if (a == 255) {
        return src;
    }
    // The weights sum to 255: s = 200, d = 100, a = 128 gives 38300 >> 8 = 149, where the
    // 256-weight blend gives 150.
    return BlendBytes(src, dst, a, 255 - a) | 0xFF000000;
}

void LineAlphaBlendScalar(const TvoColor* src, TvoColor* dst, int count) {
    for (int i = 0; i < count; ++i) {
        dst[i] = LineBlend(src[i], dst[i]);
    }
}

void LineAlphaBlendNoMmx(const TvoColor* src, TvoColor* dst, int count) {
    for (int i = 0; i < count; ++i) {
        dst[i] = PixelAlphaBlendNoMmx(src[i], dst[i]);
    }
}

void LineTransparentScalar(const TvoColor* src, TvoColor* dst, int count) {
    for (int i = 0; i < count; ++i) {
        dst[i] = TransparentPixel(src[i], dst[i]);
    }
}

void MoveLongword(const TvoColor* src, TvoColor* dst, int count) {
    if (count > 0) {
        // memmove allows src and dst to overlap; a count of zero or less does nothing.
        std::memmove(dst, src, static_cast<std::size_t>(count) * sizeof(TvoColor));
    }
}

void FillLongword(TvoColor* dst, int count, TvoColor value) {
    if (count > 0) {
        std::fill_n(dst, count, value);
    }
}

void FillAlpha(TvoColor* dst, int count, std::uint8_t alpha) {
    const TvoColor alphaBits = static_cast<TvoColor>(alpha) << 24;
    for (int i = 0; i < count; ++i) {
        // The colour bytes are kept as they are: nothing is premultiplied or rescaled.
        dst[i] = (dst[i] & 0x00FFFFFF) | alphaBits;
    }
}

void StretchLineOpaqueScalar(const TvoColor* srcRow, const int* columns, TvoColor* dst, int count) {
    for (int i = 0; i < count; ++i) {
        // columns gives the source column for each destination pixel; every entry must index
        // inside srcRow.
        dst[i] = srcRow[columns[i]];
    }
}

void StretchLineAlphaBlendScalar(const TvoColor* srcRow, const int* columns, TvoColor* dst,
                                 int count) {
    for (int i = 0; i < count; ++i) {
        dst[i] = LineBlend(srcRow[columns[i]], dst[i]);
    }
}

void StretchLineAlphaBlendNoMmx(const TvoColor* srcRow, const int* columns, TvoColor* dst,
                                int count) {
    for (int i = 0; i < count; ++i) {
        dst[i] = PixelAlphaBlendNoMmx(srcRow[columns[i]], dst[i]);
    }
}

void StretchLineTransparentScalar(const TvoColor* srcRow, const int* columns, TvoColor* dst,
                                  int count) {
    for (int i = 0; i < count; ++i) {
        dst[i] = TransparentPixel(srcRow[columns[i]], dst[i]);
    }
}

} // namespace vo::kernels
