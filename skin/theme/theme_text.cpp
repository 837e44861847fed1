// Text drawing that every theme inherits: alignment inside a box, right-to-left reading and the
// two vertical orientations, and the text operations of every element kind that only forward to
// it.
#include "skin/theme/Vo_theme.h"

#include "skin/bitmap/Vo_bitmap.h"

#include <algorithm>

namespace vo {

namespace {

using vcl::TTextFormat;
using vcl::TTextFormats;

// Splits an alignment value v as v = row + 3 * column and returns the row, which DrawThemeText
// uses for the vertical offset. For example, v = 7 gives row 1 here and column 2 from AlignColumn.
int AlignRow(TvoTextAlign align) {
    return static_cast<int>(align) % 3;
}

// Returns the column part of the same split, which selects the horizontal offset; column 0 gets no
// offset, so it is the left edge.
int AlignColumn(TvoTextAlign align) {
    return static_cast<int>(align) / 3;
}

// Text is drawn over what is there, whatever the caller's brush says.
class ClearBrush {
public:
    // Saves the canvas's brush and its current style, then clears the style; the destructor writes
    // the saved style back, so the canvas must outlive the guard.
    explicit ClearBrush(TCanvas& canvas)
        : m_Brush(canvas.Brush()), m_Style(canvas.Brush()->Style()) {
        m_Brush->SetStyle(vcl::bsClear);
    }
    ~ClearBrush() { m_Brush->SetStyle(m_Style); }
    // Copying is deleted so the saved style is restored once, by the one guard that saved it.
    ClearBrush(const ClearBrush&) = delete;
    ClearBrush& operator=(const ClearBrush&) = delete;

private:
    vcl::TBrush* m_Brush;
    vcl::TBrushStyle m_Style;
};

// Text turned by 90 degrees: counter-clockwise (read upwards) for `top`, clockwise otherwise.
// Drawn in the canvas's font colour from the top-left corner of `rect`, clipped to it.
void DrawVerticalText(TCanvas& canvas, const TRect& rect, const std::string& text,
                      TTextFormat format, bool top) {
    // TextExtent measures the text as one line in the canvas's current font; an empty string or a
    // zero extent draws nothing.
    const TSize size = canvas.TextExtent(text);
    if (size.cx <= 0 || size.cy <= 0 || text.empty()) {
        return;
    }
    // The text is first drawn upright into a scratch bitmap of exactly the measured size, then
    // copied pixel by pixel into a second bitmap whose width and height are swapped.
    TvoBitmap upright;
    upright.SetSize(size.cx, size.cy);
    upright.Clear(0xFF000000);
    {
        // The scratch canvas borrows the bitmap's DC and copies the caller's font, but draws in
        // white with a clear brush, so ink is told from background by brightness alone; the handle
        // is detached before the canvas leaves scope.
        TCanvas ink;
        ink.SetHandle(upright.DC());
        ink.Font()->Assign(canvas.Font());
        ink.Font()->SetColor(vcl::clWhite);
        ink.Brush()->SetStyle(vcl::bsClear);
        TRect box{0, 0, size.cx, size.cy};
        // The caller's format is used without tfCalcRect, since with that flag TextRect would only
        // measure.
        ink.TextRect(box, text, format - TTextFormat{TTextFormats::tfCalcRect});
        ink.SetHandle(nullptr);
    }
    const TvoColor color = voColor(static_cast<TColor>(canvas.Font()->Color()), 255);
    TvoBitmap turned;
    turned.SetSize(size.cy, size.cx);
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            const TvoColor p = upright.GetPixel(x, y);
            // A pixel counts as ink when its channels sum to at least 384, an average of 128.
            // White ink gives 765, while edge pixels averaging below 128 drop out, so the turned
            // text has hard edges.
            const bool lit = RedOf(p) + GreenOf(p) + BlueOf(p) >= 3 * 128;
            // Pixel (x, y) of the upright text moves to (y, cx-1-x) when reading upwards and to
            // (cy-1-y, x) otherwise; with a 40 by 10 extent, pixel (0, 0) lands at (0, 39) or at
            // (9, 0).
            const int tx = top ? y : size.cy - 1 - y;
            const int ty = top ? size.cx - 1 - x : x;
            turned.SetPixel(tx, ty, lit ? color : voTransparentVar);
        }
    }
    turned.SetTransparent(true);
    // Only as much of the turned bitmap as fits in rect is copied, from its top-left corner, so
    // longer text is cut at rect's right or bottom; a rect with no width or height draws nothing.
    const TRect source{0, 0, std::min(turned.Width(), rect.right - rect.left),
                       std::min(turned.Height(), rect.bottom - rect.top)};
    if (source.right <= 0 || source.bottom <= 0) {
        return;
    }
    turned.Draw(canvas.Handle(), rect.left, rect.top, source);
}

} // namespace

// Builds the format from the style flags, keeps the brush clear for the whole call, and places the
// text by alignment. Horizontal text honours every alignment; in the vertical orientations only
// qtxaTopLeft and qtxaMiddleCenter draw anything.
void TvoTheme::DrawThemeText(TCanvas& canvas, const TvoTextInfo& info) {
    TTextFormat format;
    TvoTextAlign align = info.Align;
    if (info.Style.Contains(qtxsRTLReading)) {
        format.Include(TTextFormats::tfRtlReading);
        // With right-to-left reading, a left column moves to the right column in the same row:
        // value 1 (row 1, column 0) becomes 7 (row 1, column 2), while centre and right columns
        // stay.
        if (AlignColumn(align) == 0) {
            align = static_cast<TvoTextAlign>(AlignRow(align) + 3 * 2);
        }
    }
    if (info.Style.Contains(qtxsNoPrefix)) {
        format.Include(TTextFormats::tfNoPrefix);
    }
    if (info.Style.Contains(qtxsWordBreak)) {
        format.Include(TTextFormats::tfWordBreak);
    }
    if (info.Style.Contains(qtxsSingleLine)) {
        format.Include(TTextFormats::tfSingleLine);
    }
    const ClearBrush clear(canvas);
    const int width = info.Rect.right - info.Rect.left;
    const int height = info.Rect.bottom - info.Rect.top;

    if (info.Orientation == qtxoHorizontal) {
        TRect measured = info.Rect;
        // A copy of the box is measured with tfCalcRect, so nothing is drawn; measured then holds
        // the size of the laid-out text.
        canvas.TextRect(measured, info.Text, format + TTextFormat{TTextFormats::tfCalcRect});
        const int w = measured.right - measured.left;
        const int h = measured.bottom - measured.top;
        static constexpr int kNumerator[] = {0, 1, 2};
        // The offset is the free space times index/2 (kNumerator[i] equals i), so index 0 keeps
        // the edge, 1 centres and 2 goes to the far side. With a 30-pixel box and 12-pixel text,
        // dy is 0, 9 or 18; text taller than the box gives a negative offset.
        const int dy = AlignRow(align) == 0 ? 0 : (height - h) * kNumerator[AlignRow(align)] / 2;
        const int dx =
            AlignColumn(align) == 0 ? 0 : (width - w) * kNumerator[AlignColumn(align)] / 2;
        TRect target{info.Rect.left + dx, info.Rect.top + dy, info.Rect.left + dx + w,
                     info.Rect.top + dy + h};
        canvas.TextRect(target, info.Text, format);
        return;
    }

    // Any orientation other than horizontal and qtxoVerticalTop is drawn clockwise.
    const bool top = info.Orientation == qtxoVerticalTop;
    if (align == qtxaTopLeft) {
        DrawVerticalText(canvas, info.Rect, info.Text, format, top);
    } else if (align == qtxaMiddleCenter) {
        TRect measured = info.Rect;
        canvas.TextRect(measured, info.Text, format + TTextFormat{TTextFormats::tfCalcRect});
        const int w = measured.right - measured.left;
        const int h = measured.bottom - measured.top;
        // Once turned, the text is h wide and w tall, so the axes cross: a 20 by 100 box with text
        // measuring 60 by 14 gives dx = 3 and dy = 20.
        const int dx = (width - h) / 2;
        const int dy = (height - w) / 2;
        // The target reaches 2 pixels above and below the turned text, and DrawVerticalText draws
        // from the target's top-left corner, so the text starts 2 pixels above the centred
        // position.
        const TRect target{info.Rect.left + dx, info.Rect.top + dy - 2, info.Rect.right + dx,
                           info.Rect.top + w + dy + 2};
        DrawVerticalText(canvas, target, info.Text, format, top);
    }
}

// --- Operations that only draw their text ---

void TvoTheme::LabelDrawText(TvoLabelSubclass, TCanvas& canvas, TvoLabelInfo,
                             const TvoTextInfo& text, const std::string&) {
    // Each of these element operations ignores its subclass, element record and object name and
    // passes only the canvas and the text record to DrawThemeText.
    DrawThemeText(canvas, text);
}

void TvoTheme::PanelDrawText(TvoPanelSubclass, TCanvas& canvas, const TvoPanelInfo&,
                             const TvoTextInfo& text, const std::string&) {
    DrawThemeText(canvas, text);
}

void TvoTheme::ButtonDrawText(TvoButtonSubclass, TCanvas& canvas, const TvoButtonInfo&,
                              const TvoTextInfo& text, const std::string&) {
    DrawThemeText(canvas, text);
}

void TvoTheme::CheckDrawText(TvoCheckSubclass, TCanvas& canvas, const TvoCheckInfo&,
                             const TvoTextInfo& text, const std::string&) {
    DrawThemeText(canvas, text);
}

void TvoTheme::GroupDrawText(TvoGroupSubclass, TCanvas& canvas, const TvoGroupInfo&,
                             const TvoTextInfo& text, const std::string&) {
    DrawThemeText(canvas, text);
}

void TvoTheme::HeaderDrawText(TvoHeaderSubclass, TCanvas& canvas, const TvoHeaderSectionInfo&,
                              const TvoTextInfo& text, const std::string&) {
    DrawThemeText(canvas, text);
}

void TvoTheme::StatusDrawText(TvoStatusSubclass, TCanvas& canvas, const TvoStatusPanelInfo&,
                              const TvoTextInfo& text, const std::string&) {
    DrawThemeText(canvas, text);
}

void TvoTheme::TabDrawText(TvoTabSubclass, TCanvas& canvas, const TvoTabItemInfo&,
                           const TvoTextInfo& text, const std::string&) {
    DrawThemeText(canvas, text);
}

void TvoTheme::ListDrawText(TvoListSubclass, TCanvas& canvas, const TvoListItemInfo&,
                            const TvoTextInfo& text, const std::string&) {
    DrawThemeText(canvas, text);
}

void TvoTheme::TreeDrawText(TvoTreeSubclass, TCanvas& canvas, const TvoTreeItemInfo&,
                            const TvoTextInfo& text, const std::string&) {
    DrawThemeText(canvas, text);
}

void TvoTheme::GridDrawText(TvoGridSubclass, TCanvas& canvas, const TvoGridItemInfo&,
                            const TvoTextInfo& text, const std::string&) {
    DrawThemeText(canvas, text);
}

void TvoTheme::MenuDrawItemText(TvoMenuSubclass, TCanvas& canvas, const TvoMenuItemInfo&,
                                const TvoTextInfo& text, const std::string&) {
    DrawThemeText(canvas, text);
}

void TvoTheme::ToolDrawItemText(TvoToolSubclass, TCanvas& canvas, const TvoToolItemInfo&,
                                const TvoTextInfo& text, const std::string&) {
    DrawThemeText(canvas, text);
}

void TvoTheme::BarDrawText(TvoBarSubclass, TCanvas& canvas, const TvoTextInfo& text,
                           const std::string&) {
    DrawThemeText(canvas, text);
}

void TvoTheme::ButtonDrawGlyph(TvoButtonSubclass, TCanvas& canvas, const TvoButtonInfo&,
                               const TvoGlyphInfo& glyph, const std::string&) {
    // The glyph is drawn at its rectangle's top-left corner in its own size; the rectangle's width
    // and height are not used. A null or empty bitmap draws nothing.
    if (glyph.Bitmap != nullptr && !glyph.Bitmap->Empty()) {
        glyph.Bitmap->Draw(canvas.Handle(), glyph.Rect.left, glyph.Rect.top);
    }
}

void TvoTheme::WindowDrawText(TvoWindowSubclass, TCanvas& canvas, const TvoWindowInfo& info,
                              const TRect& rect, const std::string& obj) {
    // The active state picks the normal caption font and any other state the inactive one, looked
    // up for the given object name; the font stays on the canvas after the call, while the brush
    // style is restored.
    const TvoThemeFont font =
        info.States.Contains(qwdsActive) ? qtfCaptionTextNormal : qtfCaptionTextInactive;
    canvas.Font()->Assign(Fonts()->GetFontForObject(font, obj));
    const ClearBrush clear(canvas);
    // TextRect takes its rectangle by reference, so a copy leaves rect unchanged.
    TRect box = rect;
    canvas.TextRect(
        box, info.Caption,
        {TTextFormats::tfCenter, TTextFormats::tfVerticalCenter, TTextFormats::tfSingleLine});
}

} // namespace vo
