// Filled, framed and inverted rectangles, focus rectangles, 3-D edges and frame-control glyphs
// in the classic look.
#include "platform/win/gdi/user_draw.h"

#include "platform/win/error.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/detail/painter.h"
#include "platform/win/system/sys_colors.h"

#include <cstdlib>

namespace win {

using namespace detail;

namespace {

// Solid drawing in logical coordinates that ignores the DC's pen, brush and ROP2.
class Kit {
public:
    // The offset and clip are taken from the target once. Every method below adds that offset to
    // logical coordinates before painting.
    explicit Kit(const DcTarget& t) : m_Offset(t.offset), m_Painter(*t.surface, t.clip) {}

    // Only the colour is set on a default Paint, so the DC's own pen, brush and ROP2 play no part.
    void Fill(const RECT& r, COLORREF color) {
        Paint paint;
        paint.color = ToPixel(color);
        m_Painter.FillRect(Moved(r), paint);
    }
    void FillSys(const RECT& r, int index) { Fill(r, GetSysColor(index)); }
    // R2_NOT inverts whatever lies under the rectangle, so inverting the same area twice restores
    // it.
    void Invert(const RECT& r) {
        Paint paint;
        paint.rop2 = R2_NOT;
        m_Painter.FillRect(Moved(r), paint);
    }
    void Pixel(int x, int y, COLORREF color) { Fill(RECT{x, y, x + 1, y + 1}, color); }
    // The points are moved by the offset first, then filled with ALTERNATE over the clip's rows
    // only.
    void Polygon(std::initializer_list<POINT> points, COLORREF color) {
        std::vector<POINT> moved;
        for (const POINT& p : points) {
            moved.push_back(POINT{p.x + m_Offset.x, p.y + m_Offset.y});
        }
        Paint paint;
        paint.color = ToPixel(color);
        const RECT bounds = m_Painter.Clip().Bounds();
        PolygonSpans(moved.data(), static_cast<int>(moved.size()), ALTERNATE, bounds.top,
                     bounds.bottom,
                     [&](int y, int x0, int x1) { m_Painter.FillSpan(y, x0, x1, paint); });
    }
    // Each row takes the span of an ellipse exactly as wide and tall as the rectangle.
    void FillEllipse(const RECT& r, COLORREF color) {
        const RECT s = Moved(r);
        Paint paint;
        paint.color = ToPixel(color);
        for (int y = s.top; y < s.bottom; ++y) {
            int x0 = 0;
            int x1 = 0;
            RoundRectSpan(s, s.right - s.left, s.bottom - s.top, y, x0, x1);
            m_Painter.FillSpan(y, x0, x1, paint);
        }
    }
    Painter& Target() { return m_Painter; }
    [[nodiscard]] POINT Offset() const { return m_Offset; }

private:
    [[nodiscard]] RECT Moved(const RECT& r) const {
        return RECT{r.left + m_Offset.x, r.top + m_Offset.y, r.right + m_Offset.x,
                    r.bottom + m_Offset.y};
    }

    // The logical-to-surface shift that Moved applies to every rectangle, and that Polygon applies
    // to every point.
    POINT m_Offset;
    Painter m_Painter;
};

// Values 1 to 31 are read as a system colour index plus one, so (HBRUSH)6 gives the brush of index
// 5. Every other value is passed on unchanged as a handle.
HBRUSH BrushArgument(HBRUSH brush) {
    // Window-class style: a system colour index plus one instead of a brush.
    const auto value = reinterpret_cast<std::uintptr_t>(brush);
    if (value > 0 && value <= 31) {
        return GetSysColorBrush(static_cast<int>(value) - 1);
    }
    return brush;
}

int FillWithBrush(HDC dc, const RECT& r, HBRUSH brush) {
    DcTarget t;
    brush = BrushArgument(brush);
    // Fails with 0 on an unknown DC or on a handle that is not a known brush.
    if (!OpenTarget(dc, t) || FindBrush(brush) == nullptr) {
        return 0;
    }
    std::optional<Paint> paint = BrushPaint(*t.dc, brush);
    // A brush that yields no paint still counts as success, with nothing drawn.
    if (!paint) {
        return 1;
    }
    // The DC's ROP2 is overridden so the brush always copies.
    paint->rop2 = R2_COPYPEN;
    Painter painter(*t.surface, t.clip);
    painter.FillRect(
        RECT{r.left + t.offset.x, r.top + t.offset.y, r.right + t.offset.x, r.bottom + t.offset.y},
        *paint);
    return 1;
}

// One ring of an edge: top and left in `topLeft`, bottom and right in `bottomRight`.
void EdgeRing(Kit& kit, const RECT& r, UINT flags, COLORREF topLeft, COLORREF bottomRight) {
    // Left and top are drawn first. When the right and bottom sides are also drawn, the top-right
    // and bottom-left corner pixels end up in the bottom-right colour.
    if (flags & BF_LEFT) {
        kit.Fill(RECT{r.left, r.top, r.left + 1, r.bottom}, topLeft);
    }
    if (flags & BF_TOP) {
        kit.Fill(RECT{r.left, r.top, r.right, r.top + 1}, topLeft);
    }
    if (flags & BF_RIGHT) {
        kit.Fill(RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    }
    if (flags & BF_BOTTOM) {
        kit.Fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    }
}

// Only the sides named in flags move in, by one pixel each.
RECT Shrunk(const RECT& r, UINT flags) {
    return RECT{r.left + ((flags & BF_LEFT) ? 1 : 0), r.top + ((flags & BF_TOP) ? 1 : 0),
                r.right - ((flags & BF_RIGHT) ? 1 : 0), r.bottom - ((flags & BF_BOTTOM) ? 1 : 0)};
}

// rect is read on entry and written back only with BF_ADJUST. r is the working copy, which shrinks
// by one pixel for each ring drawn.
void DrawEdgeWith(Kit& kit, RECT& rect, UINT edge, UINT flags) {
    RECT r = rect;
    const UINT outer = edge & BDR_OUTER;
    const UINT inner = edge & BDR_INNER;
    // BF_MONO takes precedence over BF_FLAT. Both give each ring one plain colour instead of a
    // light and a dark side.
    if (flags & BF_MONO) {
        if (outer) {
            EdgeRing(kit, r, flags, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
            r = Shrunk(r, flags);
        }
        if (inner) {
            EdgeRing(kit, r, flags, GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW));
            r = Shrunk(r, flags);
        }
    } else if (flags & BF_FLAT) {
        if (outer) {
            EdgeRing(kit, r, flags, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
            r = Shrunk(r, flags);
        }
        if (inner) {
            EdgeRing(kit, r, flags, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE));
            r = Shrunk(r, flags);
        }
    } else {
        const bool soft = (flags & BF_SOFT) != 0;
        // When both outer bits are set, the raised colours are used.
        if (outer & BDR_RAISEDOUTER) {
            EdgeRing(kit, r, flags, GetSysColor(soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT),
                     GetSysColor(COLOR_3DDKSHADOW));
        } else if (outer & BDR_SUNKENOUTER) {
            EdgeRing(kit, r, flags, GetSysColor(soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW),
                     GetSysColor(COLOR_BTNHIGHLIGHT));
        }
        // The rectangle shrinks for any outer bit, so the inner ring sits inside the outer one.
        // Example: EDGE_RAISED with BF_RECT on {0,0,10,10} leaves {2,2,8,8}.
        if (outer) {
            r = Shrunk(r, flags);
        }
        if (inner & BDR_RAISEDINNER) {
            EdgeRing(kit, r, flags, GetSysColor(soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT),
                     GetSysColor(COLOR_BTNSHADOW));
        } else if (inner & BDR_SUNKENINNER) {
            EdgeRing(kit, r, flags, GetSysColor(soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW),
                     GetSysColor(COLOR_3DLIGHT));
        }
        if (inner) {
            r = Shrunk(r, flags);
        }
    }
    // The middle is filled only if the rings left a non-empty rectangle.
    if ((flags & BF_MIDDLE) && r.left < r.right && r.top < r.bottom) {
        kit.FillSys(r, (flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE);
    }
    if (flags & BF_ADJUST) {
        rect = r;
    }
}

// ---- Frame-control glyphs, drawn in a square centred in `r`.

struct GlyphBox {
    // The top-left corner and side length of the square, in logical coordinates.
    int x = 0;
    int y = 0;
    int size = 0;
};

// Integer halving puts an odd leftover pixel on the right and bottom: width 15 with size 7 gives x
// = left + 4.
GlyphBox CenteredBox(const RECT& r, int size) {
    return GlyphBox{r.left + (r.right - r.left - size) / 2, r.top + (r.bottom - r.top - size) / 2,
                    size};
}

void CaptionGlyph(Kit& kit, const RECT& r, UINT kind, COLORREF color) {
    const int side = std::min(r.right - r.left, r.bottom - r.top);
    // The glyph is three pixels smaller than the shorter side but at least 4, so a 16 by 14 box
    // gives s = 11.
    const GlyphBox b = CenteredBox(r, std::max(4, side - 3));
    const int s = b.size;
    switch (kind) {
    case DFCS_CAPTIONCLOSE:
        // Row i paints two pixels of each diagonal, cut at the square's edges: columns i to i + 1
        // and s - 2 - i to s - 1 - i.
        for (int i = 0; i < s; ++i) {
            kit.Fill(RECT{b.x + i, b.y + i, b.x + std::min(i + 2, s), b.y + i + 1}, color);
            kit.Fill(RECT{b.x + std::max(s - 2 - i, 0), b.y + i, b.x + s - i, b.y + i + 1}, color);
        }
        break;
    case DFCS_CAPTIONMIN:
        // A two-row bar along the bottom, one pixel in from each side.
        kit.Fill(RECT{b.x + 1, b.y + s - 2, b.x + s - 1, b.y + s}, color);
        break;
    case DFCS_CAPTIONMAX:
        // A square frame whose top edge is two rows thick.
        kit.Fill(RECT{b.x, b.y, b.x + s, b.y + 2}, color);
        kit.Fill(RECT{b.x, b.y, b.x + 1, b.y + s}, color);
        kit.Fill(RECT{b.x + s - 1, b.y, b.x + s, b.y + s}, color);
        kit.Fill(RECT{b.x, b.y + s - 1, b.x + s, b.y + s}, color);
        break;
    case DFCS_CAPTIONRESTORE: {
        // Two frames two thirds the size, one at the top right and one at the bottom left. They
        // are drawn as outlines, so their lines cross: s 12 gives w 8 and offsets (4, 0) and (0,
        // 4).
        const int w = s * 2 / 3;
        for (const POINT& o : {POINT{s - w, 0}, POINT{0, s - w}}) {
            const int x = b.x + o.x;
            const int y = b.y + o.y;
            kit.Fill(RECT{x, y, x + w, y + 2}, color);
            kit.Fill(RECT{x, y, x + 1, y + w}, color);
            kit.Fill(RECT{x + w - 1, y, x + w, y + w}, color);
            kit.Fill(RECT{x, y + w - 1, x + w, y + w}, color);
        }
        break;
    }
    case DFCS_CAPTIONHELP: {
        // A question mark: an arc over a stem and a dot.
        const int t = std::max(1, s / 6);
        kit.Fill(RECT{b.x + s / 4, b.y, b.x + s * 3 / 4, b.y + t}, color);
        kit.Fill(RECT{b.x + s * 3 / 4 - t, b.y, b.x + s * 3 / 4, b.y + s / 2}, color);
        kit.Fill(RECT{b.x + s / 2 - t / 2, b.y + s / 2 - t, b.x + s * 3 / 4, b.y + s / 2}, color);
        kit.Fill(RECT{b.x + s / 2 - t / 2, b.y + s / 2, b.x + s / 2 - t / 2 + t, b.y + s * 3 / 4},
                 color);
        kit.Fill(RECT{b.x + s / 2 - t / 2, b.y + s - t, b.x + s / 2 - t / 2 + t, b.y + s}, color);
        break;
    }
    default:
        break;
    }
}

void ArrowGlyph(Kit& kit, const RECT& r, UINT kind, COLORREF color) {
    const int side = std::min(r.right - r.left, r.bottom - r.top);
    // About a third of the shorter side and at least 2: side 16 gives h 6.
    const int h = std::max(2, (side + 2) / 3); // height of the triangle
    const int cx = (r.left + r.right) / 2;     // apex column
    const int cy = (r.top + r.bottom) / 2;
    // Row or column i is 2 * i + 1 pixels long and centred on cx or cy, so the apex is a single
    // pixel. Up puts the apex at cy - h / 2 and widens downward; down puts it at cy + h / 2 and
    // widens upward; left and right do the same with columns.
    for (int i = 0; i < h; ++i) {
        switch (kind) {
        case DFCS_SCROLLUP:
            kit.Fill(RECT{cx - i, cy - h / 2 + i, cx + i + 1, cy - h / 2 + i + 1}, color);
            break;
        case DFCS_SCROLLDOWN:
        // The combo-box arrow is drawn the same as the down arrow.
        case DFCS_SCROLLCOMBOBOX:
            kit.Fill(RECT{cx - i, cy + h / 2 - i, cx + i + 1, cy + h / 2 - i + 1}, color);
            break;
        case DFCS_SCROLLLEFT:
            kit.Fill(RECT{cx - h / 2 + i, cy - i, cx - h / 2 + i + 1, cy + i + 1}, color);
            break;
        case DFCS_SCROLLRIGHT:
            kit.Fill(RECT{cx + h / 2 - i, cy - i, cx + h / 2 - i + 1, cy + i + 1}, color);
            break;
        default:
            break;
        }
    }
}

void CheckGlyph(Kit& kit, const RECT& r, COLORREF color) {
    // A tick of 7 x 7 with a stroke three pixels tall.
    const GlyphBox b = CenteredBox(r, 7);
    // The top row of each column's three-pixel stroke, from left to right.
    static constexpr int kColumnTop[7] = {2, 3, 4, 3, 2, 1, 0};
    for (int i = 0; i < 7; ++i) {
        kit.Fill(RECT{b.x + i, b.y + kColumnTop[i], b.x + i + 1, b.y + kColumnTop[i] + 3}, color);
    }
}

// The two-tone effect of a disabled glyph: highlight one pixel down-right, grey on top.
template <typename F> void GlyphInState(Kit& kit, const RECT& r, UINT state, F draw) {
    // When inactive, the glyph is drawn twice: first in the highlight colour shifted one pixel
    // right and down, then in the shadow colour on top.
    if (state & DFCS_INACTIVE) {
        draw(kit, RECT{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1},
             GetSysColor(COLOR_BTNHIGHLIGHT));
        draw(kit, r, GetSysColor(COLOR_BTNSHADOW));
        return;
    }
    draw(kit, r, GetSysColor(COLOR_BTNTEXT));
}

// Button face with a raised edge; pushed: sunken (or a flat frame for DFCS_FLAT and scroll
// arrows). Returns the rectangle the glyph goes in, moved by one when pushed.
RECT ButtonFace(Kit& kit, const RECT& r, UINT state, bool flatWhenPushed) {
    RECT inner = r;
    // A checked control is drawn as pushed.
    const bool pushed = (state & (DFCS_PUSHED | DFCS_CHECKED)) != 0;
    if (state & DFCS_FLAT) {
        DrawEdgeWith(kit, inner, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_FLAT | BF_ADJUST);
    } else if (pushed && flatWhenPushed) {
        // Pushed scroll arrows get a single flat shadow ring instead of a sunken edge.
        DrawEdgeWith(kit, inner, BDR_SUNKENOUTER, BF_RECT | BF_FLAT | BF_ADJUST);
    } else {
        DrawEdgeWith(kit, inner, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
    }
    // DFCS_TRANSPARENT keeps whatever already lies under the face.
    if (!(state & DFCS_TRANSPARENT)) {
        kit.FillSys(inner, COLOR_BTNFACE);
    }
    if (pushed) {
        // When pushed, the glyph rectangle moves one pixel right and down.
        inner = RECT{inner.left + 1, inner.top + 1, inner.right + 1, inner.bottom + 1};
    }
    return inner;
}

void CheckBox(Kit& kit, const RECT& r, UINT state) {
    // The box is at most 13 pixels square and is centred in r.
    const GlyphBox b = CenteredBox(
        r, std::min(13, static_cast<int>(std::min(r.right - r.left, r.bottom - r.top))));
    RECT box{b.x, b.y, b.x + b.size, b.y + b.size};
    if (state & DFCS_FLAT) {
        DrawEdgeWith(kit, box, BDR_SUNKENOUTER, BF_RECT | BF_FLAT | BF_ADJUST);
    } else {
        DrawEdgeWith(kit, box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    }
    // Pushed or inactive boxes get a grey well instead of the window colour.
    const bool grey = (state & (DFCS_PUSHED | DFCS_INACTIVE)) != 0;
    kit.FillSys(box, grey ? COLOR_BTNFACE : COLOR_WINDOW);
    if (state & DFCS_CHECKED) {
        // An inactive tick is drawn in the grey text colour.
        CheckGlyph(kit, box, GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    }
}

void RadioButton(Kit& kit, const RECT& r, UINT state) {
    // At most 12 pixels across.
    const int side = std::min(12, static_cast<int>(std::min(r.right - r.left, r.bottom - r.top)));
    const GlyphBox b = CenteredBox(r, side);
    const RECT outer{b.x, b.y, b.x + side, b.y + side};
    const bool flat = (state & DFCS_FLAT) != 0;
    // Upper-left half shadow and lower-right half highlight, then the inner ring and the well.
    kit.FillEllipse(outer, GetSysColor(flat ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT));
    if (!flat) {
        kit.Polygon({POINT{outer.left, outer.top}, POINT{outer.right, outer.top},
                     POINT{outer.left, outer.bottom}},
                    GetSysColor(COLOR_BTNSHADOW));
    }
    // Each layer is inset by one pixel from the one before it: outer, then ring, then well.
    const RECT ring{outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1};
    if (!flat) {
        kit.FillEllipse(ring, GetSysColor(COLOR_3DLIGHT));
        kit.Polygon({POINT{ring.left, ring.top}, POINT{ring.right, ring.top},
                     POINT{ring.left, ring.bottom}},
                    GetSysColor(COLOR_3DDKSHADOW));
    }
    const RECT well{ring.left + 1, ring.top + 1, ring.right - 1, ring.bottom - 1};
    const bool grey = (state & (DFCS_PUSHED | DFCS_INACTIVE)) != 0;
    kit.FillEllipse(well, GetSysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW));
    if (state & DFCS_CHECKED) {
        // The dot is a third of the side and at least 2, centred on the outer square.
        const int dot = std::max(2, side / 3);
        const GlyphBox d = CenteredBox(outer, dot);
        kit.FillEllipse(RECT{d.x, d.y, d.x + dot, d.y + dot},
                        GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    }
}

void SizeGrip(Kit& kit, const RECT& r) {
    const int size = std::min(r.right - r.left, r.bottom - r.top);
    for (int line = 0; line + 3 <= size; line += 4) {
        // Line n has n + 1 steps, rising from the bottom row to the right edge. Each step is a
        // highlight pixel followed by two shadow pixels to its right.
        for (int i = 0; i <= line; ++i) {
            const int x = r.right - 1 - line + i;
            const int y = r.bottom - 1 - i;
            kit.Pixel(x, y, GetSysColor(COLOR_BTNHIGHLIGHT));
            kit.Pixel(x + 1, y, GetSysColor(COLOR_BTNSHADOW));
            kit.Pixel(x + 2, y, GetSysColor(COLOR_BTNSHADOW));
        }
    }
}

} // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    if (rect == nullptr) {
        // A null rectangle fails with 0.
        return 0;
    }
    return FillWithBrush(dc, *rect, brush);
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    if (rect == nullptr) {
        return 0;
    }
    const RECT r = *rect;
    // An empty rectangle draws nothing and reports 1 for a known DC, 0 otherwise.
    if (r.left >= r.right || r.top >= r.bottom) {
        return FindDc(dc) != nullptr ? 1 : 0;
    }
    // The top edge decides the result, and the other three edges are drawn only if it succeeded.
    // The side pieces leave out the top and bottom rows so no pixel is filled twice.
    int ok = FillWithBrush(dc, RECT{r.left, r.top, r.right, r.top + 1}, brush);
    if (ok) {
        FillWithBrush(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, brush);
        FillWithBrush(dc, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, brush);
        FillWithBrush(dc, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, brush);
    }
    return ok;
}

BOOL InvertRect(HDC dc, const RECT* rect) {
    DcTarget t;
    if (rect == nullptr || !OpenTarget(dc, t)) {
        return FALSE;
    }
    // A temporary Kit inverts in logical coordinates, within the clip.
    Kit(t).Invert(*rect);
    return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
    DcTarget t;
    if (rect == nullptr || !OpenTarget(dc, t)) {
        return FALSE;
    }
    Kit kit(t);
    const RECT r = *rect;
    // Every other pixel of the outline is inverted, so drawing twice restores the picture.
    auto dot = [&](int x, int y) {
        // Only pixels whose logical x + y is even are inverted, so the dots keep a fixed
        // checkerboard phase.
        if (((x + y) & 1) == 0) {
            kit.Invert(RECT{x, y, x + 1, y + 1});
        }
    };
    for (int x = r.left; x < r.right; ++x) {
        dot(x, r.top);
        // A one-row rectangle skips the bottom pass, which would otherwise invert the same pixels
        // back.
        if (r.bottom - 1 > r.top) {
            dot(x, r.bottom - 1);
        }
    }
    // The side columns leave out the corner rows already handled above.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        // A one-column rectangle likewise skips the right side.
        if (r.right - 1 > r.left) {
            dot(r.right - 1, y);
        }
    }
    return TRUE;
}

BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
    DcTarget t;
    if (rect == nullptr || !OpenTarget(dc, t)) {
        return FALSE;
    }
    Kit kit(t);
    // With BF_ADJUST, the caller's rectangle receives the area left inside the rings.
    DrawEdgeWith(kit, *rect, edge, flags);
    return TRUE;
}

BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state) {
    DcTarget t;
    if (rect == nullptr || !OpenTarget(dc, t)) {
        return FALSE;
    }
    Kit kit(t);
    const RECT r = *rect;
    // The low byte holds the glyph kind; the higher bits are state flags.
    const UINT kind = state & 0xFF;
    switch (type) {
    case DFC_CAPTION: {
        // Caption buttons keep a sunken edge when pushed rather than the flat scroll-arrow look.
        const RECT inner = ButtonFace(kit, r, state, false);
        GlyphInState(kit, inner, state,
                     [kind](Kit& k, const RECT& g, COLORREF c) { CaptionGlyph(k, g, kind, c); });
        break;
    }
    case DFC_SCROLL: {
        // The size grip has no button face. It is drawn on the plain face colour unless
        // DFCS_TRANSPARENT is set.
        if (kind == DFCS_SCROLLSIZEGRIP) {
            if (!(state & DFCS_TRANSPARENT)) {
                kit.FillSys(r, COLOR_BTNFACE);
            }
            SizeGrip(kit, r);
            break;
        }
        const RECT inner = ButtonFace(kit, r, state, true);
        GlyphInState(kit, inner, state,
                     [kind](Kit& k, const RECT& g, COLORREF c) { ArrowGlyph(k, g, kind, c); });
        break;
    }
    case DFC_BUTTON:
        // Bits are tested in this order: push, then radio or radio image, then radio mask. A kind
        // with none of these bits, DFCS_BUTTON3STATE among them, is drawn as a check box. Push
        // buttons get the face only, with no glyph.
        if (kind & DFCS_BUTTONPUSH) {
            ButtonFace(kit, r, state, false);
        } else if (kind & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE)) {
            RadioButton(kit, r, state);
        } else if (kind & DFCS_BUTTONRADIOMASK) {
            // The mask variant is a solid black ellipse filling the whole rectangle.
            kit.FillEllipse(r, RGB(0, 0, 0));
        } else {
            CheckBox(kit, r, state);
        }
        break;
    case DFC_MENU:
    case DFC_POPUPMENU: {
        const COLORREF color = GetSysColor(COLOR_MENUTEXT);
        // Menu check and bullet glyphs have a fixed size; any other kind draws a right arrow.
        if (kind == DFCS_MENUCHECK) {
            CheckGlyph(kit, r, color);
        } else if (kind == DFCS_MENUBULLET) {
            const GlyphBox b = CenteredBox(r, 5);
            kit.FillEllipse(RECT{b.x, b.y, b.x + 5, b.y + 5}, color);
        } else {
            ArrowGlyph(kit, r, DFCS_SCROLLRIGHT, color);
        }
        break;
    }
    default:
        // An unknown type fails with ERROR_INVALID_PARAMETER and draws nothing.
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The adjusted rectangle is the original inset by 2 on each side, whatever was drawn.
    if (state & DFCS_ADJUSTRECT) {
        *rect = RECT{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    }
    return TRUE;
}

} // namespace win
