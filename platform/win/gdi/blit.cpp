// Block transfers: PatBlt, BitBlt, StretchBlt, TransparentBlt and AlphaBlend.
#include "platform/win/error.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/detail/painter.h"
#include "platform/win/gdi/draw.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace win {

using namespace detail;

namespace {

// The ROP3 index sits in bits 16 to 23 of the raster-operation code, so SRCCOPY 0x00CC0020 gives
// 0xCC.
std::uint8_t RopIndex(DWORD rop) {
    return static_cast<std::uint8_t>((rop >> 16) & 0xFF);
}
// Bit n of the index is the result for pattern, source and destination bits P, S and D, with n =
// 4P + 2S + D. The source matters when flipping S, which moves a bit by two places, changes some
// result. For 0xCC, (0x33 ^ 0xCC) & 0x33 is nonzero, while for PATCOPY 0xF0 the test gives 0.
bool RopUsesSource(std::uint8_t index) {
    return ((index >> 2) ^ index) & 0x33;
}
// This is the same test for P, whose bits are four places apart. For 0xCC it gives (0x0C ^ 0xCC) &
// 0x0F = 0, so SRCCOPY needs no brush.
bool RopUsesPattern(std::uint8_t index) {
    return ((index >> 4) ^ index) & 0x0F;
}

// With no brush the pattern value is 0. A patterned brush tiles an 8x8 table from its origin, and
// masking with 7 also wraps negative offsets, so the pixel one left of the origin reads column 7.
std::uint32_t PatternAt(const std::optional<Paint>& brush, int x, int y) {
    if (!brush) {
        return 0;
    }
    if (!brush->patterned) {
        return brush->color;
    }
    const int px = (x - brush->patternOrigin.x) & 7;
    const int py = (y - brush->patternOrigin.y) & 7;
    return brush->pattern[static_cast<std::size_t>(py * 8 + px)];
}

// Where one axis of the destination takes its source pixels from: nearest neighbour, mirrored
// when the two extents have opposite signs.
struct AxisMap {
    int destStart = 0;
    int destLength = 0;
    int srcStart = 0;
    int srcLength = 0;
    bool mirror = false;

    // A negative extent counts back from the given coordinate: dest 10 with extent -4 covers 6 to
    // 9. Mirroring happens only when exactly one of the two extents is negative.
    AxisMap(int dest, int destExtent, int src, int srcExtent) {
        destStart = destExtent < 0 ? dest + destExtent : dest;
        destLength = std::abs(destExtent);
        srcStart = srcExtent < 0 ? src + srcExtent : src;
        srcLength = std::abs(srcExtent);
        mirror = (destExtent < 0) != (srcExtent < 0);
    }

    // Same length and direction: source and destination differ by a constant shift.
    [[nodiscard]] bool Straight() const { return srcLength == destLength && !mirror; }

    [[nodiscard]] int SourceOf(int destCoordinate) const {
        if (srcLength == destLength && !mirror) { // unscaled: no division per pixel
            return srcStart + (destCoordinate - destStart);
        }
        // Scaling samples at pixel centres, j = floor((2i + 1) * srcLength / (2 * destLength)), so
        // stretching 2 source pixels over 4 gives j = 0, 0, 1, 1. Mirroring then counts j back
        // from the far end.
        const std::int64_t i = destCoordinate - destStart;
        int j = static_cast<int>((2 * i + 1) * srcLength / (2 * std::int64_t{destLength}));
        if (mirror) {
            j = srcLength - 1 - j;
        }
        return srcStart + j;
    }
};

// A copy of the source pixels when source and destination share a surface, so overlapping
// copies read what was there before.
struct SourceView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
    std::vector<std::uint32_t> copy;

    // At does no bounds checking of its own, so callers test Has first.
    [[nodiscard]] bool Has(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height;
    }
    [[nodiscard]] std::uint32_t At(int x, int y) const { return pixels[y * stride + x]; }
};

SourceView ViewOf(const Surface& source, const Surface& destination) {
    SourceView view;
    view.width = source.width;
    view.height = source.height;
    // Distinct surfaces are read in place. When both sides are the same surface or share a pixel
    // buffer, the whole source is copied first, so writes cannot change pixels that are still to
    // be read.
    if (&source != &destination && source.pixels != destination.pixels) {
        view.pixels = source.pixels;
        view.stride = source.stride;
        return view;
    }
    view.copy.resize(static_cast<std::size_t>(source.width) * source.height);
    for (int y = 0; y < source.height; ++y) {
        std::copy_n(source.pixels + static_cast<std::ptrdiff_t>(y) * source.stride, source.width,
                    view.copy.begin() + static_cast<std::ptrdiff_t>(y) * source.width);
    }
    view.pixels = view.copy.data();
    view.stride = source.width;
    return view;
}

// Runs op(destPixel, sourcePixel, x, y) for every destination pixel whose source pixel exists.
template <typename Op>
BOOL Transfer(HDC dc, int xDest, int yDest, int widthDest, int heightDest, HDC src, int xSrc,
              int ySrc, int widthSrc, int heightSrc, Op op) {
    DcTarget dst;
    DcTarget from;
    // Both handles must open as targets. After that, a zero extent on either side succeeds without
    // drawing.
    if (!OpenTarget(dc, dst) || !OpenTarget(src, from)) {
        return FALSE;
    }
    if (widthDest == 0 || heightDest == 0 || widthSrc == 0 || heightSrc == 0) {
        return TRUE;
    }
    // Each side's coordinates are shifted by its own DC's offset before mapping, so clipping and
    // sampling both work in surface pixels.
    const AxisMap xs(xDest + dst.offset.x, widthDest, xSrc + from.offset.x, widthSrc);
    const AxisMap ys(yDest + dst.offset.y, heightDest, ySrc + from.offset.y, heightSrc);
    Painter painter(*dst.surface, dst.clip);
    const RECT area{xs.destStart, ys.destStart, xs.destStart + xs.destLength,
                    ys.destStart + ys.destLength};
    // When the destination lies wholly outside the clip, nothing is copied, not even the view of
    // the source.
    if (painter.Empty() || !painter.Clip().Intersects(area)) {
        return TRUE;
    }
    const SourceView source = ViewOf(*from.surface, *dst.surface);
    painter.ForEachClipped(area, [&](const RECT& r) {
        for (int y = r.top; y < r.bottom; ++y) {
            // Destination rows whose source row lies outside the source surface are skipped and
            // keep their pixels.
            const int sy = ys.SourceOf(y);
            if (sy < 0 || sy >= source.height) {
                continue;
            }
            std::uint32_t* row = painter.Row(y);
            if (xs.Straight()) {
                // The common unscaled copy: one bounds check per row, not per pixel.
                const int shift = xs.srcStart - xs.destStart;
                const int right = std::min(r.right, source.width - shift);
                for (int x = std::max(r.left, -shift); x < right; ++x) {
                    op(row[x], source.At(x + shift, sy), x, y);
                }
                continue;
            }
            for (int x = r.left; x < r.right; ++x) {
                const int sx = xs.SourceOf(x);
                if (source.Has(sx, sy)) {
                    op(row[x], source.At(sx, sy), x, y);
                }
            }
        }
    });
    return TRUE;
}

BOOL PatternOnly(HDC dc, int x, int y, int width, int height, std::uint8_t index) {
    DcTarget t;
    if (!OpenTarget(dc, t)) {
        return FALSE;
    }
    const int left = (width < 0 ? x + width : x) + t.offset.x;
    const int top = (height < 0 ? y + height : y) + t.offset.y;
    const RECT area{left, top, left + std::abs(width), top + std::abs(height)};
    Painter painter(*t.surface, t.clip);
    const std::optional<Paint> brush = BrushPaint(*t.dc, nullptr);
    // A ROP that needs a pattern but has no brush draws nothing and still succeeds. ROPs that use
    // no pattern, such as inverting the destination, run with a pattern value of 0.
    if (RopUsesPattern(index) && !brush) {
        return TRUE;
    }
    // PATCOPY goes through FillRect with R2_COPYPEN and a pattern mask with all bits set, so the
    // result does not depend on the DC's own ROP2.
    if (index == 0xF0) { // PATCOPY
        Paint paint = *brush;
        paint.rop2 = R2_COPYPEN;
        paint.patternMask = ~std::uint64_t{0};
        painter.FillRect(area, paint);
        return TRUE;
    }
    painter.ForEachClipped(area, [&](const RECT& r) {
        for (int py = r.top; py < r.bottom; ++py) {
            std::uint32_t* row = painter.Row(py);
            for (int px = r.left; px < r.right; ++px) {
                // Other pattern ROPs pass 0 as the source to Rop3 and combine pattern and
                // destination pixel by pixel.
                row[px] = Rop3(PatternAt(brush, px, py), 0, row[px], index);
            }
        }
    });
    return TRUE;
}

BOOL RopTransfer(HDC dc, int xDest, int yDest, int widthDest, int heightDest, HDC src, int xSrc,
                 int ySrc, int widthSrc, int heightSrc, DWORD rop) {
    const std::uint8_t index = RopIndex(rop);
    // ROPs that ignore the source never open src, so src is not checked for them.
    if (!RopUsesSource(index)) {
        return PatternOnly(dc, xDest, yDest, widthDest, heightDest, index);
    }
    if (index == 0xCC) { // SRCCOPY keeps the source's alpha byte
        return Transfer(dc, xDest, yDest, widthDest, heightDest, src, xSrc, ySrc, widthSrc,
                        heightSrc, [](std::uint32_t& d, std::uint32_t s, int, int) { d = s; });
    }
    // The brush is looked up only when the ROP reads the pattern. Otherwise it stays empty and
    // PatternAt yields 0.
    std::optional<Paint> brush;
    if (RopUsesPattern(index)) {
        if (DcObject* d = FindDc(dc)) {
            brush = BrushPaint(*d, nullptr);
        }
    }
    return Transfer(dc, xDest, yDest, widthDest, heightDest, src, xSrc, ySrc, widthSrc, heightSrc,
                    [&](std::uint32_t& d, std::uint32_t s, int x, int y) {
                        d = Rop3(PatternAt(brush, x, y), s, d, index);
                    });
}

} // namespace

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    const std::uint8_t index = RopIndex(rop);
    // A ROP that reads the source is refused, since PatBlt has no source.
    if (RopUsesSource(index)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return PatternOnly(dc, x, y, width, height, index);
}

BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) {
    // Both extents are the same, so AxisMap neither scales nor mirrors, and every row takes the
    // straight path.
    return RopTransfer(dc, x, y, width, height, src, xSrc, ySrc, width, height, rop);
}

BOOL StretchBlt(HDC dc, int xDest, int yDest, int widthDest, int heightDest, HDC src, int xSrc,
                int ySrc, int widthSrc, int heightSrc, DWORD rop) {
    return RopTransfer(dc, xDest, yDest, widthDest, heightDest, src, xSrc, ySrc, widthSrc,
                       heightSrc, rop);
}

BOOL TransparentBlt(HDC dc, int xDest, int yDest, int widthDest, int heightDest, HDC src, int xSrc,
                    int ySrc, int widthSrc, int heightSrc, UINT transparent) {
    // Negative extents are refused, so neither side can be mirrored.
    if (widthDest < 0 || heightDest < 0 || widthSrc < 0 || heightSrc < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::uint32_t key = ToPixel(transparent);
    return Transfer(dc, xDest, yDest, widthDest, heightDest, src, xSrc, ySrc, widthSrc, heightSrc,
                    [key](std::uint32_t& d, std::uint32_t s, int, int) {
                        // Only the low 24 colour bits are compared with the key, and the alpha
                        // byte is ignored. Source pixels that match the key leave the destination
                        // unchanged.
                        if ((s & 0xFFFFFF) != key) {
                            d = s;
                        }
                    });
}

BOOL AlphaBlend(HDC dc, int xDest, int yDest, int widthDest, int heightDest, HDC src, int xSrc,
                int ySrc, int widthSrc, int heightSrc, BLENDFUNCTION blend) {
    // Only the source-over operation is supported, and negative extents are refused.
    if (blend.BlendOp != AC_SRC_OVER || widthDest < 0 || heightDest < 0 || widthSrc < 0 ||
        heightSrc < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::uint32_t constant = blend.SourceConstantAlpha;
    const bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
    return Transfer(dc, xDest, yDest, widthDest, heightDest, src, xSrc, ySrc, widthSrc, heightSrc,
                    [&](std::uint32_t& d, std::uint32_t s, int, int) {
                        // Without per-pixel alpha the source alpha is taken as 255, so sa equals
                        // the constant alpha.
                        if (!perPixel) {
                            s = (s & 0x00FFFFFF) | 0xFF000000;
                        }
                        std::uint32_t out = 0;
                        // The colour channels are scaled only by the constant alpha, and the
                        // destination by 255 - sa, which is the blend for colours already
                        // multiplied by their alpha. With constant 128 and no per-pixel alpha,
                        // source 200 over destination 100 gives 100 + 50 = 150.
                        const std::uint32_t sa = ((s >> 24) * constant + 127) / 255;
                        for (int shift = 0; shift < 32; shift += 8) {
                            std::uint32_t sc = ((s >> shift) & 0xFF) * constant / 255;
                            // Without per-pixel alpha the alpha byte gets sa; with it, the alpha
                            // byte is blended like the colour channels.
                            if (!perPixel && shift == 24) {
                                sc = sa;
                            }
                            const std::uint32_t dc8 = (d >> shift) & 0xFF;
                            const std::uint32_t v =
                                std::min<std::uint32_t>(255, sc + (dc8 * (255 - sa) + 127) / 255);
                            out |= v << shift;
                        }
                        d = out;
                    });
}

// Drawing is applied immediately, so there is nothing to flush.
BOOL GdiFlush() {
    return TRUE;
}

} // namespace win
