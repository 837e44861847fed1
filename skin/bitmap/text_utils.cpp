// Text helpers: shortening, drawing and measuring with a canvas's font, and text turned a
// quarter turn.
#include "skin/bitmap/Vo_utils.h"

#include "platform/vcl/graphics.h"
#include "platform/win/text/text.h"

namespace vo {
namespace {

// Measuring selects the canvas font and its text colour into the DC, which the core's text
// calls below then use.
win::HDC WithFont(vcl::TCanvas& canvas) {
    (void)canvas.TextExtent(std::string());
    return canvas.Handle();
}

} // namespace

// Measures with the font already selected into dc, so the caller selects it first.
std::string FormatStr(win::HDC dc, const std::string& text, int maxWidth) {
    const auto textWidth = [dc](std::string_view s) {
        win::SIZE size;
        win::GetTextExtentPoint32(dc, s.data(), static_cast<int>(s.size()), &size);
        return static_cast<int>(size.cx);
    };
    return FormatStr(textWidth, text, maxWidth);
}

// The rectangle is taken by value because DrawTextA may change it. The result is DrawTextA's, the
// height of the drawn text.
int DrawText(vcl::TCanvas& canvas, const std::string& text, win::RECT rect, win::UINT format) {
    win::HDC dc = WithFont(canvas);
    win::SetBkMode(dc, win::TRANSPARENT);
    return win::DrawTextA(dc, text.data(), static_cast<int>(text.size()), &rect, format);
}

int TextWidth(vcl::TCanvas& canvas, const std::string& text, win::UINT format) {
    if (format == 0) {
        return canvas.TextWidth(text);
    }
    win::RECT rect{0, 0, 0, 0};
    // With DT_CALCRECT nothing is drawn: DrawTextA extends the empty rectangle to the text's
    // extent under the given flags, and its width is the result.
    win::DrawTextA(WithFont(canvas), text.data(), static_cast<int>(text.size()), &rect,
                   format | win::DT_CALCRECT);
    return rect.right - rect.left;
}

int TextHeight(vcl::TCanvas& canvas, const std::string& text) {
    return canvas.TextHeight(text);
}

void CopyQuarterTurned(const TvoBitmap& source, TvoBitmap& target, bool clockwise) {
    const int w = source.Width();
    const int h = source.Height();
    // The target must be the source with width and height swapped. An empty bitmap or any other
    // size leaves the target unchanged.
    if (source.Empty() || target.Empty() || target.Width() != h || target.Height() != w) {
        return;
    }
    for (int y = 0; y < h; ++y) {
        const TvoColor* row = source.GetScanLine(y);
        for (int x = 0; x < w; ++x) {
            // Transparent pixels are skipped, so the target keeps what it had there. For a 3-wide,
            // 2-tall source, pixel x=0, y=0 goes to GetPixelPtr(1, 0) clockwise and to
            // GetPixelPtr(0, 2) otherwise.
            if (row[x] != voTransparentVar) {
                *(clockwise ? target.GetPixelPtr(h - 1 - y, x) : target.GetPixelPtr(y, w - 1 - x)) =
                    row[x];
            }
        }
    }
}

int DrawVerticalText(vcl::TCanvas& canvas, const std::string& text, const win::RECT& rect,
                     bool clockwise, win::UINT format) {
    const int w = RectWidth(rect);
    const int h = RectHeight(rect);
    if (w <= 0 || h <= 0) {
        return 0;
    }
    TvoBitmap turned;
    turned.SetSize(w, h);
    turned.Clear(voTransparentVar);
    TvoBitmap upright;
    upright.SetSize(h, w);
    upright.Clear(voTransparentVar);
    vcl::TCanvas* uprightCanvas = upright.GetCanvas();
    uprightCanvas->Font()->Assign(canvas.Font());
    // The upright bitmap has the rect's sides swapped. Text for a 20-wide, 100-tall rect is laid
    // out along 100 pixels, then turned into the 20 by 100 bitmap.
    const int height = DrawText(*uprightCanvas, text, {0, 0, h, w}, format);
    CopyQuarterTurned(upright, turned, clockwise);
    turned.SetTransparent(true);
    turned.Draw(canvas.Handle(), rect.left, rect.top);
    return height;
}

} // namespace vo
