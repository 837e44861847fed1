/*
 * Turns DC drawing state and shapes into pixels on a surface made of rows of 32-bit values.
 * BrushPaint and PenPaint reduce brushes and pens to a Paint. A Paint is a plain colour or an 8x8
 * pattern with a cell mask, plus a binary raster operation. RoundRectSpan and PolygonSpans turn
 * shapes into per-row pixel spans. FillRect, FillSpan and FillRegion all end in PaintRow, which
 * writes the pixels, while BlendMask writes its own. Raster results are cut to the low 24 bits.
 */
#include "platform/win/gdi/detail/painter.h"

#include "platform/win/error.h"

#include <algorithm>
#include <cmath>

namespace win::detail {

// The four common codes return directly. Any other code is decoded as code minus one, whose four
// bits choose which pen/destination combinations give a 1. For 7 (XOR) that value is 6, so the
// bits worth 2 and 4 are set, giving ~pen & dst | pen & ~dst, the same as the shortcut.
std::uint32_t Rop2(std::uint32_t pen, std::uint32_t dst, int rop2) {
    switch (rop2) {
    case 13: // R2_COPYPEN
        return pen;
    case 7: // R2_XORPEN
        return (pen ^ dst) & 0xFFFFFF;
    case 6: // R2_NOT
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

// Bit n of rop is the output for the combination where bit 2 of n picks pattern, bit 1 source and
// bit 0 destination; a set bit means the value and a clear bit its complement. For rop 0xCC the
// set bits are 2, 3, 6 and 7, all with bit 1 set, so the result reduces to src.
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

namespace {

// Bit py * 8 + px set where the hatch line runs.
std::uint64_t HatchBits(int hatch) {
    std::uint64_t bits = 0;
    // Any hatch value other than 0 to 4 gives the diagonal cross.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            bool on = false;
            switch (hatch) {
            case 0: // HS_HORIZONTAL
                on = y == 7;
                break;
            case 1: // HS_VERTICAL
                on = x == 7;
                break;
            case 2: // HS_FDIAGONAL
                on = x == y;
                break;
            case 3: // HS_BDIAGONAL
                on = x + y == 7;
                break;
            case 4: // HS_CROSS
                on = x == 7 || y == 7;
                break;
            default: // HS_DIAGCROSS
                on = x == y || x + y == 7;
                break;
            }
            if (on) {
                bits |= std::uint64_t{1} << (y * 8 + x);
            }
        }
    }
    return bits;
}

} // namespace

// Only an unknown handle sets ERROR_INVALID_HANDLE. A missing surface or pixel buffer also fails,
// but it leaves the last error as it was and target partly filled.
bool OpenTarget(HDC dc, DcTarget& target) {
    target.dc = FindDc(dc);
    if (target.dc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    target.surface = TargetSurface(*target.dc);
    if (target.surface == nullptr || target.surface->pixels == nullptr) {
        return false;
    }
    target.offset = LogicalToSurface(*target.dc);
    target.clip = DrawableRegion(*target.dc);
    return true;
}

// A null brush means the DC's selected brush. A null-style brush gives nullopt, which callers
// treat as nothing to draw.
std::optional<Paint> BrushPaint(const DcObject& dc, HBRUSH brush) {
    const BrushObject* b = FindBrush(brush != nullptr ? brush : dc.state.brush);
    if (b == nullptr || b->style == 1) { // BS_NULL
        return std::nullopt;
    }
    Paint paint;
    paint.rop2 = dc.state.rop2;
    const POINT offset = LogicalToSurface(dc);
    // PaintRow indexes the pattern by (x - patternOrigin.x) & 7, so this surface point is where
    // pattern cell (0, 0) lands.
    paint.patternOrigin =
        POINT{offset.x - (dc.state.viewportOrg.x - dc.state.windowOrg.x) + dc.state.brushOrg.x,
              offset.y - (dc.state.viewportOrg.y - dc.state.windowOrg.y) + dc.state.brushOrg.y};
    switch (b->style) {
    case 3: // BS_PATTERN
        paint.patterned = true;
        paint.pattern = b->pattern;
        break;
    case 2: { // BS_HATCHED
        paint.patterned = true;
        const std::uint64_t bits = HatchBits(b->hatch);
        for (std::size_t i = 0; i < 64; ++i) {
            paint.pattern[i] = ToPixel((bits >> i) & 1 ? b->color : dc.state.bkColor);
        }
        // In transparent mode the mask keeps only the line cells, so background cells leave the
        // destination untouched. Otherwise the mask stays as Paint starts it.
        if (dc.state.bkMode == 1) { // TRANSPARENT
            paint.patternMask = bits;
        }
        break;
    }
    default:
        paint.color = ToPixel(b->dcBrush ? dc.state.dcBrushColor : b->color);
        break;
    }
    return paint;
}

Paint PenPaint(const DcObject& dc, const PenObject& pen) {
    Paint paint;
    paint.rop2 = dc.state.rop2;
    paint.color = ToPixel(pen.dcPen ? dc.state.dcPenColor : pen.color);
    return paint;
}

// Gives row y's span [x0, x1) inside a rounded rect, and an empty span outside it. The radii are
// clamped to half the rect and the row is sampled at its centre. For a 10x10 rect at the origin
// with a 10x10 ellipse, row 0 has dy 4.5, t 0.9 and inset 5*(1-sqrt(0.19)) ≈ 2.82, so cut is 3 and
// the span is [3, 7).
void RoundRectSpan(const RECT& rect, int ellipseWidth, int ellipseHeight, int y, int& x0, int& x1) {
    x0 = rect.left;
    x1 = rect.right;
    if (y < rect.top || y >= rect.bottom) {
        x1 = x0;
        return;
    }
    const double rx = std::min(ellipseWidth, static_cast<int>(rect.right - rect.left)) / 2.0;
    const double ry = std::min(ellipseHeight, static_cast<int>(rect.bottom - rect.top)) / 2.0;
    if (rx <= 0 || ry <= 0) {
        return;
    }
    const double yc = y + 0.5;
    double dy = 0;
    if (yc < rect.top + ry) {
        dy = rect.top + ry - yc;
    } else if (yc > rect.bottom - ry) {
        dy = yc - (rect.bottom - ry);
    }
    if (dy <= 0) {
        return;
    }
    const double t = dy / ry;
    const double inset = rx * (1.0 - std::sqrt(std::max(0.0, 1.0 - t * t)));
    const int cut = static_cast<int>(std::floor(inset + 0.5));
    x0 = rect.left + cut;
    x1 = rect.right - cut;
}

// Calls f(y, x0, x1) for each inside span of a closed polygon, only for rows in [firstRow,
// endRow).
void PolygonSpans(const POINT* points, int count, int fillMode, int firstRow, int endRow,
                  const std::function<void(int, int, int)>& f) {
    if (points == nullptr || count < 3) {
        return;
    }
    LONG minY = points[0].y;
    LONG maxY = points[0].y;
    for (int i = 1; i < count; ++i) {
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    struct Crossing {
        double x;
        int direction;
    };
    std::vector<Crossing> crossings;
    minY = std::max<LONG>(minY, firstRow);
    maxY = std::min<LONG>(maxY, endRow);
    for (LONG y = minY; y < maxY; ++y) {
        const double yc = y + 0.5;
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            const POINT& a = points[i];
            const POINT& b = points[(i + 1) % count];
            if (a.y == b.y) {
                continue;
            }
            const bool down = a.y < b.y;
            const double top = down ? a.y : b.y;
            const double bottom = down ? b.y : a.y;
            // Edges are half-open in y, so a vertex shared by two edges is counted once;
            // horizontal edges were already skipped above.
            if (yc < top || yc >= bottom) {
                continue;
            }
            const double x = a.x + (yc - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y);
            crossings.push_back(Crossing{x, down ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        int winding = 0;
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].direction;
            // fillMode 2 fills where the running winding sum is non-zero. Any other value fills
            // between crossing pairs 0-1, 2-3 and so on.
            const bool inside = fillMode == 2 ? winding != 0 : (i % 2) == 0;
            if (!inside) {
                continue;
            }
            // A pixel is inside when its centre x + 0.5 lies in [xa, xb). Crossings 2.3 and 5.7
            // give ceil(1.8) = 2 and ceil(5.2) = 6, so pixels 2 to 5 are filled.
            const int x0 = static_cast<int>(std::ceil(crossings[i].x - 0.5));
            const int x1 = static_cast<int>(std::ceil(crossings[i + 1].x - 0.5));
            if (x0 < x1) {
                f(static_cast<int>(y), x0, x1);
            }
        }
    }
}

// Does no clipping: y and [x0, x1) must already lie inside the surface and the clip.
void Painter::PaintRow(int y, int x0, int x1, const Paint& paint) {
    std::uint32_t* row = Row(y);
    if (!paint.patterned) {
        if (paint.rop2 == 13) {
            std::fill(row + x0, row + x1, paint.color & 0xFFFFFF);
            return;
        }
        for (int x = x0; x < x1; ++x) {
            row[x] = Rop2(paint.color, row[x], paint.rop2);
        }
        return;
    }
    // & 7 also wraps negative offsets. One pixel left of the origin gives -1 & 7 = 7, so the tile
    // repeats without a seam.
    const int py = (y - paint.patternOrigin.y) & 7;
    for (int x = x0; x < x1; ++x) {
        const int px = (x - paint.patternOrigin.x) & 7;
        const int index = py * 8 + px;
        if ((paint.patternMask >> index) & 1) {
            row[x] = Rop2(paint.pattern[static_cast<std::size_t>(index)], row[x], paint.rop2);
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
    const auto rects = m_Clip.Rects();
    // The clip rects are banded top to bottom. A binary search finds the first rect ending below
    // y, and the scan stops at the first band starting after y.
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

// Coverage for pixel (px, py) is the byte at mask + (py - y) * pitch + (px - x). A coverage of 0
// keeps the pixel and 255 replaces it. Other values mix each channel with rounding: a = 128 with
// colour 255 over 0 gives (32640 + 127) / 255 = 128.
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
