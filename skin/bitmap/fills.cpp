// Gradient, translucent and glyph fills that go through solid brushes or a TvoBitmap.
#include "skin/bitmap/Vo_utils.h"

#include "platform/win/gdi.h"
#include "platform/win/user_draw.h"

#include <cmath>
#include <cstdint>

namespace vo {
namespace {

// a * b / c in 64 bits, rounded to nearest with halves away from zero.
int mulDiv(int a, int b, int c) {
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = (product < 0) == (c < 0) ? c / 2 : -(c / 2);
    return static_cast<int>((product + half) / c);
}

// start + i * (end - start) / n, in floating point, rounded to nearest with ties to even.
int bandChannel(int start, int end, int i, int n) {
    const double value =
        (static_cast<double>(i) * (end - start) * 255.0 / n + start * 255.0) / 255.0;
    return static_cast<int>(std::nearbyint(value));
}

void fillSolid(win::HDC dc, const win::RECT& rect, win::COLORREF color) {
    win::HBRUSH brush = win::CreateSolidBrush(color);
    win::FillRect(dc, &rect, brush);
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(brush));
}

} // namespace

void FillGradientRect(win::HDC dc, const win::RECT& rect, TColor start, TColor end, bool vertical) {
    if (IsRectEmpty(rect)) {
        return;
    }
    const win::COLORREF from = ColorToRGB(start);
    const win::COLORREF to = ColorToRGB(end);
    const int length = vertical ? RectHeight(rect) : RectWidth(rect);
    const int n = std::min(255, length);
    const int origin = vertical ? rect.top : rect.left;
    // The band i = n would start at the far edge: it lies outside and is skipped.
    for (int i = 0; i < n; ++i) {
        const int first = origin + mulDiv(i, length, n);
        const int last = origin + mulDiv(i + 1, length, n);
        const win::RECT band = vertical ? win::RECT{rect.left, first, rect.right, last}
                                        : win::RECT{first, rect.top, last, rect.bottom};
        const auto channel = [&](win::BYTE (*part)(win::COLORREF)) {
            return static_cast<win::BYTE>(bandChannel(part(from), part(to), i, n));
        };
        fillSolid(
            dc, band,
            win::RGB(channel(win::GetRValue), channel(win::GetGValue), channel(win::GetBValue)));
    }
}

void FillAlphaRect(win::HDC dc, const win::RECT& rect, TColor color, std::uint8_t alpha) {
    if (IsRectEmpty(rect)) {
        return;
    }
    TvoBitmap layer;
    layer.SetSize(RectWidth(rect), RectHeight(rect));
    layer.Clear(voColor(color, alpha));
    layer.SetAlphaBlend(true);
    layer.Draw(dc, rect.left, rect.top);
}

void DrawFrameControlGlyph(win::HDC dc, const win::RECT& rect, win::UINT kind, win::UINT state,
                           TColor color) {
    if (IsRectEmpty(rect)) {
        return;
    }
    TvoBitmap glyph;
    glyph.SetSize(RectWidth(rect), RectHeight(rect));
    win::RECT area{0, 0, glyph.Width(), glyph.Height()};
    win::DrawFrameControl(glyph.DC(), &area, kind, state);
    const TvoColor ink = voColor(color, 255);
    // The platform leaves the unused top byte alone: black is 0 in the colour bytes.
    for (TvoColor& p : std::span(glyph.Bits(), std::size_t(glyph.Width()) * glyph.Height())) {
        p = (p & 0x00FFFFFF) == 0 ? ink : voTransparentVar;
    }
    glyph.SetTransparent(true);
    glyph.Draw(dc, rect.left, rect.top);
}

void DrawGlyphShadow(win::HDC dc, int x, int y, const TvoBitmap& glyph, TColor color) {
    if (glyph.Empty()) {
        return;
    }
    TvoBitmap shadow;
    shadow.Assign(&glyph);
    shadow.SetAlphaBlend(true);
    shadow.CheckingTransparent(voTransparentVar);
    const TvoColor shade = voColor(color, 100);
    for (TvoColor& p : std::span(shadow.Bits(), std::size_t(shadow.Width()) * shadow.Height())) {
        if (AlphaOf(p) != 0) {
            p = shade;
        }
    }
    shadow.Draw(dc, x, y);
}

} // namespace vo
