// Gradient, halftone, translucent and glyph fills that go through solid brushes, a pattern
// brush or a TvoBitmap.
#include "skin/bitmap/Vo_utils.h"

#include "platform/vcl/graphics.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/user_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace vo {
namespace {

// a * b / c in 64 bits, rounded to nearest with halves away from zero.
int MulDiv(int a, int b, int c) {
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = (product < 0) == (c < 0) ? c / 2 : -(c / 2);
    return static_cast<int>((product + half) / c);
}

// start + i * (end - start) / n, in floating point, rounded to nearest with ties to even.
int BandChannel(int start, int end, int i, int n) {
    const double value =
        (static_cast<double>(i) * (end - start) * 255.0 / n + start * 255.0) / 255.0;
    return static_cast<int>(std::nearbyint(value));
}

void FillSolid(win::HDC dc, const win::RECT& rect, win::COLORREF color) {
    win::HBRUSH brush = win::CreateSolidBrush(color);
    win::FillRect(dc, &rect, brush);
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(brush));
}

// The brush refers to its pattern without owning it and the pattern stays the canvas's brush
// after a halftone fill, so the pattern lives for the process. Made after the core's first use,
// it is also freed before the core's own tables.
vcl::TBitmap& HalftonePattern() {
    static const std::unique_ptr<vcl::TBitmap> pattern = [] {
        auto bitmap = std::make_unique<vcl::TBitmap>();
        bitmap->SetPixelFormat(vcl::TPixelFormat::pf32bit);
        bitmap->SetSize(8, 8);
        return bitmap;
    }();
    return *pattern;
}

void UseHalftoneBrush(vcl::TCanvas& canvas, TColor c1, TColor c2) {
    vcl::TBitmap& pattern = HalftonePattern();
    const TvoColor first = FromRGB(vcl::ColorToRGB(c1));
    const TvoColor second = FromRGB(vcl::ColorToRGB(c2));
    for (int y = 0; y < 8; ++y) {
        auto* row = static_cast<TvoColor*>(pattern.ScanLine(y));
        for (int x = 0; x < 8; ++x) {
            row[x] = x % 2 == y % 2 ? second : first;
        }
    }
    // The brush copies the pattern when it makes its handle: setting it afresh makes it take
    // these colours even when the same pattern was set before.
    canvas.Brush()->SetBitmap(nullptr);
    canvas.Brush()->SetBitmap(&pattern);
}

} // namespace

void FillRadialGradientRect(vcl::TCanvas& canvas, const win::RECT& rect, TColor inner, TColor outer,
                            const win::POINT& centre) {
    if (IsRectEmpty(rect)) {
        return;
    }
    constexpr int kSteps = 50;
    const int width = RectWidth(rect);
    const int height = RectHeight(rect);
    const int diameter = std::max(width, height);
    win::HDC dc = canvas.Handle();
    // The circles stay inside both the rectangle and the caller's clip, which comes back after.
    win::HRGN callersClip = win::CreateRectRgn(0, 0, 0, 0);
    const bool hadClip = win::GetClipRgn(dc, callersClip) == 1;
    win::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);

    const int cx = rect.left + static_cast<int>(std::nearbyint(width * centre.x / 100.0));
    const int cy = rect.top + static_cast<int>(std::nearbyint(height * centre.y / 100.0));
    // Plain bytes: system colour codes are not resolved here.
    const auto from = static_cast<win::COLORREF>(inner);
    const auto to = static_cast<win::COLORREF>(outer);
    canvas.Pen()->SetStyle(vcl::psClear);
    canvas.Brush()->SetBitmap(nullptr);
    canvas.Brush()->SetStyle(vcl::bsSolid);
    // Largest first, so that each smaller circle lies over the larger ones.
    for (int i = kSteps; i >= 0; --i) {
        const int r = MulDiv(i + 1, diameter, kSteps);
        const auto channel = [&](win::BYTE (*part)(win::COLORREF)) {
            return static_cast<win::BYTE>(BandChannel(part(from), part(to), i, kSteps));
        };
        canvas.Brush()->SetColor(static_cast<TColor>(
            win::RGB(channel(win::GetRValue), channel(win::GetGValue), channel(win::GetBValue))));
        canvas.Ellipse(cx - r, cy - r, cx + r, cy + r);
    }
    win::SelectClipRgn(dc, hadClip ? callersClip : nullptr);
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(callersClip));
}

void FillHalftoneRect(vcl::TCanvas& canvas, const win::RECT& rect, TColor c1, TColor c2) {
    const win::RECT area{std::max(rect.left, 0), std::max(rect.top, 0), rect.right, rect.bottom};
    if (IsRectEmpty(area)) {
        return;
    }
    UseHalftoneBrush(canvas, c1, c2);
    canvas.FillRect(area);
}

void FillHalftonePolygon(vcl::TCanvas& canvas, const win::POINT* points, int highIndex, TColor c1,
                         TColor c2) {
    if (points == nullptr || highIndex < 0) {
        return;
    }
    UseHalftoneBrush(canvas, c1, c2);
    canvas.Pen()->SetStyle(vcl::psClear);
    canvas.Polygon({points, points + highIndex + 1});
}

void FillGradientRect(win::HDC dc, const win::RECT& rect, TColor start, TColor end, bool vertical) {
    if (IsRectEmpty(rect)) {
        return;
    }
    const win::COLORREF from = vcl::ColorToRGB(start);
    const win::COLORREF to = vcl::ColorToRGB(end);
    const int length = vertical ? RectHeight(rect) : RectWidth(rect);
    const int n = std::min(255, length);
    const int origin = vertical ? rect.top : rect.left;
    // The band i = n would start at the far edge: it lies outside and is skipped.
    for (int i = 0; i < n; ++i) {
        const int first = origin + MulDiv(i, length, n);
        const int last = origin + MulDiv(i + 1, length, n);
        const win::RECT band = vertical ? win::RECT{rect.left, first, rect.right, last}
                                        : win::RECT{first, rect.top, last, rect.bottom};
        const auto channel = [&](win::BYTE (*part)(win::COLORREF)) {
            return static_cast<win::BYTE>(BandChannel(part(from), part(to), i, n));
        };
        FillSolid(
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
