/*
 * Rasterizes solid, patterned and alpha-masked fills into the Painter's 32-bit pixel rows, keeping
 * only the low 24 colour bits of each pixel. Rop2 and Rop3 work out binary and ternary raster
 * operations bit by bit. PaintRow applies one Paint, a solid colour or an 8x8 pattern with a
 * binary raster op, to a single span. FillRect, FillSpan and FillRegion reach PaintRow through the
 * painter's clip. BlendMask mixes a colour through a coverage mask inside the same clip.
 */
#include "platform/win/detail/gdi_painter.h"

#include <algorithm>

namespace win::detail {

// Common codes return at once. Any other code uses rop2 - 1 as a four-bit truth table, one bit per
// pen/destination combination. For example, rop2 = 9 gives table 8, so only bit 3 applies and the
// result is pen & dst.
std::uint32_t Rop2(std::uint32_t pen, std::uint32_t dst, int rop2) {
    switch (rop2) {
    case 13: // R2_COPYPEN
        return pen;
    case 7: // R2_XORPEN
        return (pen ^ dst) & 0xFFFFFF;
    case 6: // R2_NOT
        // The top byte is masked off because ~ sets it.
        return ~dst & 0xFFFFFF;
    case 11: // R2_NOP
        return dst & 0xFFFFFF;
    default:
        break;
    }
    const unsigned table = static_cast<unsigned>(rop2 - 1) & 0xF;
    std::uint32_t result = 0;
    if (table & 1) {
        result |= ~pen & ~dst;
    }
    if (table & 2) {
        result |= ~pen & dst;
    }
    if (table & 4) {
        result |= pen & ~dst;
    }
    if (table & 8) {
        result |= pen & dst;
    }
    return result & 0xFFFFFF;
}

// The rop byte is a truth table indexed by pattern*4 + src*2 + dst, and each set bit ORs in the
// pixels that match that index. For rop 0xCC, bits 2, 3, 6 and 7 are set, and all of them have src
// on, so the result equals src.
std::uint32_t Rop3(std::uint32_t pattern, std::uint32_t src, std::uint32_t dst, std::uint8_t rop) {
    std::uint32_t result = 0;
    for (unsigned bit = 0; bit < 8; ++bit) {
        if ((rop >> bit) & 1) {
            result |= ((bit & 4) ? pattern : ~pattern) & ((bit & 2) ? src : ~src) &
                      ((bit & 1) ? dst : ~dst);
        }
    }
    return result & 0xFFFFFF;
}

void Painter::PaintRow(int y, int x0, int x1, const Paint& paint) {
    std::uint32_t* row = Row(y);
    if (paint.pattern == nullptr) {
        if (paint.rop2 == 13) {
            std::fill(row + x0, row + x1, paint.color & 0xFFFFFF);
            return;
        }
        for (int x = x0; x < x1; ++x) {
            row[x] = Rop2(paint.color, row[x], paint.rop2);
        }
        return;
    }
    // & 7 wraps the offset into the 8x8 pattern even when it is negative: y - origin = -1 gives
    // row 7. Bit py*8+px of patternMask decides whether that pattern cell paints or leaves the
    // pixel alone.
    const int py = (y - paint.patternOrigin.y) & 7;
    for (int x = x0; x < x1; ++x) {
        const int px = (x - paint.patternOrigin.x) & 7;
        const int index = py * 8 + px;
        if ((paint.patternMask >> index) & 1) {
            row[x] = Rop2((*paint.pattern)[index], row[x], paint.rop2);
        }
    }
}

void Painter::FillRect(const RECT& rect, const Paint& paint) {
    ForEachClipped(rect, [&](const RECT& r) {
        for (int y = r.top; y < r.bottom; ++y) {
            PaintRow(y, r.left, r.right, paint);
        }
    });
}

void Painter::FillSpan(int y, int x0, int x1, const Paint& paint) {
    if (x0 >= x1) {
        return;
    }
    const auto rects = m_clip.Rects();
    // Relies on the clip rectangles being sorted top to bottom. The search skips those that end at
    // or above y, and the loop stops at the first one that starts below it.
    auto it = std::partition_point(rects.begin(), rects.end(),
                                   [y](const RECT& r) { return r.bottom <= y; });
    for (; it != rects.end() && it->top <= y; ++it) {
        const int left = std::max<int>(x0, it->left);
        const int right = std::min<int>(x1, it->right);
        if (left < right) {
            PaintRow(y, left, right, paint);
        }
    }
}

void Painter::FillRegion(const Region& region, const Paint& paint) {
    for (const RECT& r : region.Rects()) {
        FillRect(r, paint);
    }
}

// mask holds one coverage byte per pixel, pitch bytes per row, addressed relative to (x, y).
// Coverage 0 keeps the pixel, 255 writes color, and other values mix each channel with rounding: a
// = 128 over black gives (255*128 + 127) / 255 = 128.
void Painter::BlendMask(int x, int y, int width, int height, const std::uint8_t* mask, int pitch,
                        std::uint32_t color) {
    const RECT area{x, y, x + width, y + height};
    const std::uint32_t cr = (color >> 16) & 0xFF;
    const std::uint32_t cg = (color >> 8) & 0xFF;
    const std::uint32_t cb = color & 0xFF;
    ForEachClipped(area, [&](const RECT& r) {
        for (int py = r.top; py < r.bottom; ++py) {
            const std::uint8_t* coverage = mask + static_cast<std::ptrdiff_t>(py - y) * pitch;
            std::uint32_t* row = Row(py);
            for (int px = r.left; px < r.right; ++px) {
                const std::uint32_t a = coverage[px - x];
                if (a == 0) {
                    continue;
                }
                if (a == 255) {
                    row[px] = color & 0xFFFFFF;
                    continue;
                }
                const std::uint32_t d = row[px];
                auto mix = [a](std::uint32_t s, std::uint32_t t) {
                    return (s * a + t * (255 - a) + 127) / 255;
                };
                row[px] = (mix(cr, (d >> 16) & 0xFF) << 16) | (mix(cg, (d >> 8) & 0xFF) << 8) |
                          mix(cb, d & 0xFF);
            }
        }
    });
}

} // namespace win::detail
