// Pixel work on a surface through a clip region. Callers translate to surface coordinates;
// the painter clips and loops over rows.
#pragma once

#include "platform/win/gdi/detail/gdi_table.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace win::detail {

// How a span is coloured: a solid colour or an 8 x 8 pattern, combined with the destination by a
// ROP2 code.
struct Paint {
    std::uint32_t color = 0; // 0x00RRGGBB
    bool patterned = false;
    std::array<std::uint32_t, 64> pattern{};
    std::uint64_t patternMask = ~std::uint64_t{0}; // bit py * 8 + px: that pattern pixel is drawn
    POINT patternOrigin;                           // surface coordinates
    int rop2 = 13;                                 // R2_COPYPEN
};

// The ROP2 truth table: bit (pen * 2 + destination) of (rop2 - 1) is the result bit.
std::uint32_t Rop2(std::uint32_t pen, std::uint32_t dst, int rop2);
// The ROP3 truth table: bit (pattern * 4 + source * 2 + destination) of the code's index byte.
std::uint32_t Rop3(std::uint32_t pattern, std::uint32_t src, std::uint32_t dst, std::uint8_t rop);

// A DC ready to draw into: its surface, the offset from logical to surface coordinates and the
// drawable region. False (with the last error set) for a bad handle or a DC without a surface.
struct DcTarget {
    DcObject* dc = nullptr;
    Surface* surface = nullptr;
    POINT offset;
    Region clip;
};
bool OpenTarget(HDC dc, DcTarget& target);

// The DC's brush (or `brush` when given) as a paint; nothing for a hollow brush.
std::optional<Paint> BrushPaint(const DcObject& dc, HBRUSH brush);
// The DC's pen colour as a solid paint (pen style not considered).
Paint PenPaint(const DcObject& dc, const PenObject& pen);

// The span [x0, x1) of row y inside a rectangle with corners rounded by an ellipse of
// ellipseWidth x ellipseHeight (the whole size: an ellipse). Empty: x0 >= x1.
void RoundRectSpan(const RECT& rect, int ellipseWidth, int ellipseHeight, int y, int& x0, int& x1);
// Calls f(y, x0, x1) for the spans of a polygon sampled at pixel centres, rows in order,
// for rows in [firstRow, endRow) only.
void PolygonSpans(const POINT* points, int count, int fillMode, int firstRow, int endRow,
                  const std::function<void(int, int, int)>& f);

class Painter {
public:
    Painter(Surface& surface, Region clip) : m_Surface(surface), m_Clip(std::move(clip)) {}

    [[nodiscard]] bool Empty() const { return m_Clip.IsEmpty(); }
    [[nodiscard]] const Region& Clip() const { return m_Clip; }
    [[nodiscard]] Surface& Target() { return m_Surface; }
    [[nodiscard]] std::uint32_t* Row(int y) {
        return m_Surface.pixels + static_cast<std::ptrdiff_t>(y) * m_Surface.stride;
    }

    void FillRect(const RECT& rect, const Paint& paint);
    void FillSpan(int y, int x0, int x1, const Paint& paint);
    void FillRegion(const Region& region, const Paint& paint);
    // Coverage (0-255) blended with `color`; the mask's row `pitch` apart, placed at (x, y).
    void BlendMask(int x, int y, int width, int height, const std::uint8_t* mask, int pitch,
                   std::uint32_t color);

    // Calls f(rect) for every part of `rect` inside the clip.
    template <typename F> void ForEachClipped(const RECT& rect, F f) const {
        for (const RECT& c : m_Clip.Rects()) {
            if (c.top >= rect.bottom) {
                break;
            }
            RECT r{std::max(c.left, rect.left), std::max(c.top, rect.top),
                   std::min(c.right, rect.right), std::min(c.bottom, rect.bottom)};
            if (r.left < r.right && r.top < r.bottom) {
                f(r);
            }
        }
    }

private:
    void PaintRow(int y, int x0, int x1, const Paint& paint);

    Surface& m_Surface;
    Region m_Clip;
};

} // namespace win::detail
