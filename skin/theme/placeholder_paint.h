// Small drawing pieces of the base theme's placeholder look, shared by its source files.
#pragma once

#include "skin/bitmap/Vo_bitmap.h"
#include "skin/bitmap/Vo_utils.h"
#include "skin/theme/theme_records.h"

#include <cstdint>

namespace vo::placeholder {

using vcl::TCanvas;

// A rectangle with zero or negative width or height counts as empty, so inverted rectangles draw
// nothing.
inline bool EmptyRect(const TRect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// On an empty rectangle the brush is left untouched. Otherwise the brush stays solid in this color
// after the call.
inline void Fill(TCanvas& canvas, const TRect& r, vcl::TColor color) {
    if (EmptyRect(r)) {
        return;
    }
    canvas.Brush()->SetStyle(vcl::bsSolid);
    canvas.Brush()->SetColor(color);
    canvas.FillRect(r);
}

// Draws a one-pixel frame as four filled strips inside r. A rectangle one pixel wide or high ends
// up solidly filled, because its strips overlap.
inline void Outline(TCanvas& canvas, const TRect& r, vcl::TColor color) {
    Fill(canvas, {r.left, r.top, r.right, r.top + 1}, color);
    Fill(canvas, {r.left, r.bottom - 1, r.right, r.bottom}, color);
    Fill(canvas, {r.left, r.top, r.left + 1, r.bottom}, color);
    Fill(canvas, {r.right - 1, r.top, r.right, r.bottom}, color);
}

inline vcl::TColor Shade(vcl::TColor color, int step) {
    return static_cast<vcl::TColor>(
        StdChangeColor(static_cast<TColor>(color), static_cast<std::int16_t>(step)));
}

// Positive d moves every edge inward. A d of at least half the size gives an empty rectangle,
// which Fill and DrawGlyphAligned then ignore.
inline TRect Shrink(const TRect& r, int d) {
    return {r.left + d, r.top + d, r.right - d, r.bottom - d};
}

inline void DrawGlyphAligned(TCanvas& canvas, const TRect& r, TvoBitmap* bitmap,
                             TvoGlyphAlign align) {
    if (bitmap == nullptr || bitmap->Empty() || EmptyRect(r)) {
        return;
    }
    const int w = bitmap->Width();
    const int h = bitmap->Height();
    // Starts at the top-left corner, which any unlisted alignment keeps. Centering rounds toward
    // the left and top: a 10-wide glyph in a 15-wide rectangle lands at left + 2.
    int x = r.left;
    int y = r.top;
    switch (align) {
    case qgfaTopRight:
        x = r.right - w;
        break;
    case qgfaBottomLeft:
        y = r.bottom - h;
        break;
    case qgfaBottomRight:
        x = r.right - w;
        y = r.bottom - h;
        break;
    case qgfaCenter:
        x = r.left + (r.right - r.left - w) / 2;
        y = r.top + (r.bottom - r.top - h) / 2;
        break;
    default:
        break;
    }
    bitmap->Draw(canvas.Handle(), x, y);
}

} // namespace vo::placeholder
