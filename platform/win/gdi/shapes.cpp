// Lines, closed shapes and single pixels.
#include "platform/win/error.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/detail/painter.h"
#include "platform/win/gdi/draw.h"
#include "platform/win/gdi/objects.h"

#include <cstdlib>

namespace win {

using namespace detail;

namespace {

// On/off run lengths of the cosmetic dashed styles, starting with "on".
std::span<const int> DashRuns(int style) {
    static constexpr int dash[] = {18, 6};
    static constexpr int dot[] = {3, 3};
    static constexpr int dashDot[] = {9, 6, 3, 6};
    static constexpr int dashDotDot[] = {9, 3, 3, 3, 3, 3};
    switch (style) {
    case PS_DASH:
        return dash;
    case PS_DOT:
        return dot;
    case PS_DASHDOT:
        return dashDot;
    case PS_DASHDOTDOT:
        return dashDotDot;
    default:
        // Any style without a table here, solid among them, gets an empty span. StrokeLine then
        // treats every stepped pixel as "on".
        return {};
    }
}

// Draws the pen's line from `from` to `to` (surface coordinates), end point excluded.
void StrokeLine(Painter& painter, const DcObject& dc, const PenObject& pen, POINT from, POINT to) {
    // A null pen draws nothing at all, not even gap pixels in opaque mode.
    if (pen.style == PS_NULL) {
        return;
    }
    const Paint paint = PenPaint(dc, pen);
    const int width = pen.width;
    // Dash patterns apply only to one-pixel pens; a wider pen stamps a full square at every step,
    // whatever its style.
    const auto runs = width == 1 ? DashRuns(pen.style) : std::span<const int>{};
    // Off pixels reuse the pen paint with only the colour swapped for the background colour. They
    // are drawn only when the background mode is OPAQUE and are skipped otherwise.
    Paint gap = paint;
    gap.color = ToPixel(dc.state.bkColor);
    const bool fillGaps = dc.state.bkMode == OPAQUE;

    // Filled for wide pens only: one width-by-width square per stepped pixel, all painted together
    // after the walk.
    std::vector<RECT> squares;
    // The pattern state belongs to one call, so each segment of a polyline starts again at the
    // beginning of the first "on" run.
    std::size_t run = 0;
    int runLeft = runs.empty() ? 0 : runs[0];
    auto plot = [&](int x, int y) {
        bool on = true;
        if (!runs.empty()) {
            // Even run indices are "on". With PS_DASH {18, 6}, pixels 0 to 17 are on and 18 to 23
            // off, then the count wraps back to run 0.
            on = run % 2 == 0;
            if (--runLeft == 0) {
                run = (run + 1) % runs.size();
                runLeft = runs[run];
            }
        }
        if (width > 1) {
            // The square is centred on the pixel, with the extra column and row to the upper left
            // for even widths: width 3 at x 10 covers 9..11, and width 4 covers 8..11.
            squares.push_back(
                RECT{x - width / 2, y - width / 2, x - width / 2 + width, y - width / 2 + width});
        } else if (on) {
            painter.FillSpan(y, x, x + 1, paint);
        } else if (fillGaps) {
            painter.FillSpan(y, x, x + 1, gap);
        }
    };

    // Solid one-pixel horizontal or vertical lines are filled directly, clamped to the clip
    // bounds, with no per-pixel stepping.
    if (width == 1 && runs.empty() && (from.y == to.y || from.x == to.x)) {
        // Straight lines need no stepping, which also keeps very long ones cheap.
        const RECT bounds = painter.Clip().Bounds();
        if (from.y == to.y) {
            // The end point is left out whichever way the line runs: 5 to 9 fills [5, 9), while 9
            // to 5 fills [6, 10), so pixel 9 is drawn and 5 is not.
            const int x0 = from.x < to.x ? from.x : to.x + 1;
            const int x1 = from.x < to.x ? to.x : from.x + 1;
            painter.FillSpan(from.y, std::max<int>(x0, bounds.left),
                             std::min<int>(x1, bounds.right), paint);
        } else {
            // Only rows inside the clip bounds are visited; the column itself is not clamped here.
            const int y0 = std::max<int>(from.y < to.y ? from.y : to.y + 1, bounds.top);
            const int y1 = std::min<int>(from.y < to.y ? to.y : from.y + 1, bounds.bottom);
            for (int y = y0; y < y1; ++y) {
                painter.FillSpan(y, from.x, from.x + 1, paint);
            }
        }
        return;
    }
    // An integer Bresenham walk with dy kept negative, so err starts at dx + dy and both axes can
    // step in one iteration for a diagonal move.
    const int dx = std::abs(to.x - from.x);
    const int dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    int err = dx + dy;
    int x = from.x;
    int y = from.y;
    // The loop stops on reaching `to` before plotting it, and from equal to to plots nothing.
    while (x != to.x || y != to.y) {
        plot(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    if (!squares.empty()) {
        // One fill of the union, so XOR pens do not cancel where the squares overlap.
        painter.FillRegion(Region::FromRects(squares).Intersect(painter.Clip()), paint);
    }
}

// The surface rectangle a shape covers: a wide pen that is not an inside frame grows it.
RECT ShapeBounds(const DcTarget& t, RECT logical, const PenObject* pen) {
    // Normalises the corners so left <= right and top <= bottom, then shifts them by the target
    // offset into surface coordinates.
    RECT r{std::min(logical.left, logical.right) + t.offset.x,
           std::min(logical.top, logical.bottom) + t.offset.y,
           std::max(logical.left, logical.right) + t.offset.x,
           std::max(logical.top, logical.bottom) + t.offset.y};
    // Example: Rectangle(0, 0, 10, 10) with no pen gives {0, 0, 9, 9}, so rows and columns 0 to 8
    // are filled.
    if (pen == nullptr) {
        // Without a pen the filled area loses its right and bottom edge, as with the interface.
        --r.right;
        --r.bottom;
    } else if (pen->style != PS_INSIDEFRAME && pen->width > 1) {
        const int half = pen->width / 2;
        r = RECT{r.left - half, r.top - half, r.right - 1 - half + pen->width,
                 r.bottom - 1 - half + pen->width};
    }
    return r;
}

// A rectangle with rounded corners (ellipse size 0: square corners): pen ring and brush inside.
void DrawShape(const DcTarget& t, RECT logical, int ellipseWidth, int ellipseHeight) {
    // A PS_NULL pen is handled like no pen at all, which also changes ShapeBounds and removes the
    // ring.
    const PenObject* found = FindPen(t.dc->state.pen);
    const bool hasPen = found != nullptr && found->style != PS_NULL;
    const PenObject* pen = hasPen ? found : nullptr;
    const RECT r = ShapeBounds(t, logical, pen);
    int penWidth = 0;
    if (hasPen) {
        penWidth = pen->width;
        if (pen->style != PS_INSIDEFRAME && penWidth > 1) {
            // Rounded corners grow by the same penWidth - 1 as the box, so the outer curve follows
            // the larger bounds. A zero size stays zero, so square corners stay square.
            ellipseWidth += ellipseWidth > 0 ? penWidth - 1 : 0;
            ellipseHeight += ellipseHeight > 0 ? penWidth - 1 : 0;
        }
    }
    // Checked after ShapeBounds, so a pen-less shape one pixel wide or tall also ends here.
    if (r.left >= r.right || r.top >= r.bottom) {
        return;
    }
    Painter painter(*t.surface, t.clip);
    if (painter.Empty()) {
        return;
    }
    // An empty result means the DC's brush paints nothing, and the interior is left untouched.
    const std::optional<Paint> brush = BrushPaint(*t.dc, nullptr);
    const Paint penPaint = hasPen ? PenPaint(*t.dc, *pen) : Paint{};
    // The ring takes penWidth pixels on each side. With no pen, penWidth is 0 and inner equals r,
    // so the brush covers everything.
    const RECT inner{r.left + penWidth, r.top + penWidth, r.right - penWidth, r.bottom - penWidth};
    // The inner corner ellipse loses the ring on both sides and never drops below 0.
    const int innerWidth = std::max(0, ellipseWidth - 2 * penWidth);
    const int innerHeight = std::max(0, ellipseHeight - 2 * penWidth);
    // Corners are rounded only when both ellipse sizes are positive; otherwise both spans use
    // square corners.
    const bool ellipse = ellipseWidth > 0 && ellipseHeight > 0;
    // Rows are limited to the overlap of the shape and the clip bounds.
    for (int y = std::max(r.top, painter.Clip().Bounds().top);
         y < std::min(r.bottom, painter.Clip().Bounds().bottom); ++y) {
        int ox0 = 0;
        int ox1 = 0;
        RoundRectSpan(r, ellipse ? ellipseWidth : 0, ellipse ? ellipseHeight : 0, y, ox0, ox1);
        int ix0 = 0;
        int ix1 = 0;
        // A pen thick enough to fill the inside leaves inner empty. ix0 and ix1 then stay 0 and
        // every row is all pen.
        if (inner.left < inner.right && inner.top < inner.bottom) {
            RoundRectSpan(inner, ellipse ? innerWidth : 0, ellipse ? innerHeight : 0, y, ix0, ix1);
        }
        // Rows in the top or bottom band of the ring, or with an empty inner span, get one pen
        // span across the whole outer width.
        if (ix0 >= ix1) {
            if (hasPen) {
                painter.FillSpan(y, ox0, ox1, penPaint);
            }
            continue;
        }
        // Otherwise the pen covers the two side pieces and the brush covers the span between them.
        if (hasPen) {
            painter.FillSpan(y, ox0, ix0, penPaint);
            painter.FillSpan(y, ix1, ox1, penPaint);
        }
        if (brush) {
            painter.FillSpan(y, ix0, ix1, *brush);
        }
    }
}

// Only an inverted hollow frame shows on the screen DC (see CreateScreenDC); whatever else is
// drawn there has no pixels to land on.
void ScreenFrame(const DcTarget& t, RECT logical) {
    const PenObject* pen = FindPen(t.dc->state.pen);
    const int rop2 = t.dc->state.rop2;
    // Drawing happens only for a visible pen, no brush paint, and a ROP2 of R2_XORPEN or R2_NOT;
    // every other combination returns without effect.
    if (pen == nullptr || pen->style == PS_NULL || BrushPaint(*t.dc, nullptr).has_value() ||
        (rop2 != R2_XORPEN && rop2 != R2_NOT)) {
        return;
    }
    const RECT r = ShapeBounds(t, logical, pen);
    if (r.left < r.right && r.top < r.bottom) {
        // The frame callback gets surface coordinates and a width of at least 1.
        t.dc->screenFrames(r, std::max(pen->width, 1));
    }
}

BOOL DrawPolyline(HDC dc, const POINT* points, int count, bool fromCurrent) {
    DcTarget t;
    // LineTo and PolylineTo start at the current position and need one point; Polyline needs two.
    if (points == nullptr || count < (fromCurrent ? 1 : 2) || !OpenTarget(dc, t)) {
        return FALSE;
    }
    // With a null pen nothing is stroked, but the loop still runs so that the current position
    // still advances.
    const PenObject* pen = FindPen(t.dc->state.pen);
    Painter painter(*t.surface, t.clip);
    // previous stays in logical coordinates, and the offset is added for each segment.
    POINT previous = fromCurrent ? t.dc->state.currentPos : points[0];
    for (int i = fromCurrent ? 0 : 1; i < count; ++i) {
        if (pen != nullptr && !painter.Empty()) {
            StrokeLine(painter, *t.dc, *pen,
                       POINT{previous.x + t.offset.x, previous.y + t.offset.y},
                       POINT{points[i].x + t.offset.x, points[i].y + t.offset.y});
        }
        // Each segment leaves out its end point, which the next segment starts on. Inner vertices
        // are therefore drawn once and the last point not at all.
        previous = points[i];
    }
    // Only the "To" variants update the current position, and they set it to the last point given.
    if (fromCurrent) {
        t.dc->state.currentPos = previous;
    }
    return TRUE;
}

} // namespace

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
    DcObject* d = FindDc(dc);
    if (d == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The old position is reported before it is replaced; a null pointer just skips the report.
    if (previous != nullptr) {
        *previous = d->state.currentPos;
    }
    d->state.currentPos = POINT{x, y};
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, LPPOINT position) {
    DcObject* d = FindDc(dc);
    if (d == nullptr || position == nullptr) {
        return FALSE;
    }
    *position = d->state.currentPos;
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
    const POINT to{x, y};
    // LineTo is a one-point PolylineTo from the current position.
    return DrawPolyline(dc, &to, 1, true);
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
    return DrawPolyline(dc, points, count, false);
}

BOOL PolylineTo(HDC dc, const POINT* points, int count) {
    return DrawPolyline(dc, points, count, true);
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    DcTarget t;
    if (!OpenTarget(dc, t)) {
        return FALSE;
    }
    // On a DC with a screen-frame callback, only ScreenFrame runs and no pixels are written; the
    // call still succeeds.
    if (t.dc->screenFrames != nullptr) {
        ScreenFrame(t, RECT{left, top, right, bottom});
        return TRUE;
    }
    DrawShape(t, RECT{left, top, right, bottom}, 0, 0);
    return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    DcTarget t;
    if (!OpenTarget(dc, t)) {
        return FALSE;
    }
    // An ellipse is a round rectangle whose corner ellipse is as large as the whole box.
    DrawShape(t, RECT{left, top, right, bottom}, std::abs(right - left), std::abs(bottom - top));
    return TRUE;
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height) {
    DcTarget t;
    if (!OpenTarget(dc, t)) {
        return FALSE;
    }
    // Negative corner sizes are taken by absolute value.
    DrawShape(t, RECT{left, top, right, bottom}, std::abs(width), std::abs(height));
    return TRUE;
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
    DcTarget t;
    // Two points are accepted; the outline is then the same segment drawn there and back.
    if (points == nullptr || count < 2 || !OpenTarget(dc, t)) {
        return FALSE;
    }
    Painter painter(*t.surface, t.clip);
    if (painter.Empty()) {
        // A fully clipped target still reports success.
        return TRUE;
    }
    // The points are copied and moved into surface coordinates once, for both the fill and the
    // outline.
    std::vector<POINT> moved(points, points + count);
    for (POINT& p : moved) {
        p.x += t.offset.x;
        p.y += t.offset.y;
    }
    // The fill comes first so the outline is drawn over it. Spans are produced only for rows
    // inside the clip bounds, using the DC's polygon fill mode.
    if (const std::optional<Paint> brush = BrushPaint(*t.dc, nullptr)) {
        PolygonSpans(moved.data(), count, t.dc->state.polyFillMode, painter.Clip().Bounds().top,
                     painter.Clip().Bounds().bottom,
                     [&](int y, int x0, int x1) { painter.FillSpan(y, x0, x1, *brush); });
    }
    if (const PenObject* pen = FindPen(t.dc->state.pen)) {
        for (int i = 0; i < count; ++i) {
            // The modulo closes the outline from the last point back to the first. PS_NULL pens
            // are dropped inside StrokeLine.
            StrokeLine(painter, *t.dc, *pen, moved[static_cast<std::size_t>(i)],
                       moved[static_cast<std::size_t>((i + 1) % count)]);
        }
    }
    return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    DcTarget t;
    if (!OpenTarget(dc, t)) {
        return CLR_INVALID;
    }
    const int sx = x + t.offset.x;
    const int sy = y + t.offset.y;
    // A point outside the clip returns CLR_INVALID and writes nothing.
    if (!t.clip.Contains(sx, sy)) {
        return CLR_INVALID;
    }
    // Row-major index, with the stride counted in pixels.
    t.surface->pixels[static_cast<std::ptrdiff_t>(sy) * t.surface->stride + sx] = ToPixel(color);
    // Returns the requested colour with its top byte cleared, not a value read back from the
    // surface.
    return color & 0xFFFFFF;
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF color) {
    return SetPixel(dc, x, y, color) != CLR_INVALID ? TRUE : FALSE;
}

COLORREF GetPixel(HDC dc, int x, int y) {
    DcTarget t;
    if (!OpenTarget(dc, t)) {
        return CLR_INVALID;
    }
    const int sx = x + t.offset.x;
    const int sy = y + t.offset.y;
    if (!t.clip.Contains(sx, sy)) {
        return CLR_INVALID;
    }
    // The top byte of the stored pixel is dropped before conversion.
    return ToColorRef(t.surface->pixels[static_cast<std::ptrdiff_t>(sy) * t.surface->stride + sx] &
                      0xFFFFFF);
}

} // namespace win
