/*
 * Works out how a skinned button looks and draws it. A draw state is picked from enabled, pressed,
 * hover, focus and default, and it chooses the theme font and face. A working glyph is built from
 * the Glyph bitmap or from the image list. The layout rectangle holds the caption and glyph,
 * aligned inside the button, and is split into a caption part and a glyph part. PaintBuffer then
 * draws the background, face, caption and glyph in that order, through the bound theme when there
 * is one and in a classic bevelled look otherwise.
 */
#include "skin/controls/button.h"

#include "platform/vcl/forms.h"
#include "skin/bitmap/Vo_bitmap.h"

#include <algorithm>
#include <cmath>

namespace vo {

namespace {

// Key colour for glyphs built from the image list. BuildWorkingGlyph fills their background with
// clFuchsia, and this value matches that fill.
constexpr std::uint32_t kMagenta = 0xFF00FF;
constexpr std::uint32_t kRgbMask = 0xFFFFFF;
// Left and right alignment keep this far from the button's edge.
constexpr int kAlignMargin = 4;
// What a wrapped caption leaves free of the button besides the glyph and the spacing.
constexpr int kWrapMargin = 10;
// The focus rectangle of the plain look sits this far inside the border.
constexpr int kFocusInset = 4;

int WidthOf(const TRect& r) {
    return r.right - r.left;
}
int HeightOf(const TRect& r) {
    return r.bottom - r.top;
}

TRect Offset(const TRect& r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

TRect Shrink(const TRect& r, int by) {
    return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// One-pixel lines: top and left in one colour, right and bottom in the other.
void Frame3D(vcl::TCanvas& canvas, const TRect& r, vcl::TColor topLeft, vcl::TColor bottomRight) {
    vcl::TBrush& brush = *canvas.Brush();
    brush.SetColor(topLeft);
    canvas.FillRect({r.left, r.top, r.right, r.top + 1});
    canvas.FillRect({r.left, r.top, r.left + 1, r.bottom});
    brush.SetColor(bottomRight);
    canvas.FillRect({r.right - 1, r.top, r.right, r.bottom});
    canvas.FillRect({r.left, r.bottom - 1, r.right, r.bottom});
}

// Every other pixel of the rectangle's outline, starting at its top-left corner.
void DottedFrame(vcl::TCanvas& canvas, const TRect& r, vcl::TColor color) {
    // An empty or inverted rectangle draws nothing. Without this check, the one-row loops below
    // would still plot pixels.
    if (r.right <= r.left || r.bottom <= r.top) {
        return;
    }
    for (int x = r.left; x < r.right; ++x) {
        for (const int y : {r.top, r.bottom - 1}) {
            // The parity is measured from the top-left corner, so that corner is always lit. The
            // bottom row's phase follows from the height: with an odd height its first pixel is
            // lit too.
            if ((x + y - r.left - r.top) % 2 == 0) {
                canvas.SetPixels(x, y, color);
            }
        }
    }
    // The side columns skip the top and bottom rows, which the loop above has already plotted.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        for (const int x : {r.left, r.right - 1}) {
            if ((x + y - r.left - r.top) % 2 == 0) {
                canvas.SetPixels(x, y, color);
            }
        }
    }
}

// The focus cue over a themed face: a dotted frame whose dots and line are `dot` pixels, so
// that it reads alike at every density and on faces whose own focused look is faint.
void FocusCue(vcl::TCanvas& canvas, const TRect& r, vcl::TColor color, int dot) {
    // The rectangle needs room for at least two dots and two gaps each way. With dot 2 that is 8
    // by 8; anything smaller shows no cue.
    if (r.right - r.left < 4 * dot || r.bottom - r.top < 4 * dot) {
        return;
    }
    const auto plot = [&](int x, int y) {
        for (int dy = 0; dy < dot; ++dy) {
            for (int dx = 0; dx < dot; ++dx) {
                canvas.SetPixels(x + dx, y + dy, color);
            }
        }
    };
    for (int x = r.left; x + dot <= r.right; x += 2 * dot) {
        plot(x, r.top);
        plot(x, r.bottom - dot);
    }
    // Side dots start one dot-and-gap below the top and stop before the bottom row of dots, so the
    // corners are not plotted twice.
    for (int y = r.top + 2 * dot; y + dot <= r.bottom - dot; y += 2 * dot) {
        plot(r.left, y);
        plot(r.right - dot, y);
    }
}

// The screen's pixels per 96-dpi pixel, at least 1.
int DensityFactor() {
    constexpr int kDesignedPixelsPerInch = 96;
    const int ppi = vcl::Screen != nullptr ? vcl::Screen->PixelsPerInch() : kDesignedPixelsPerInch;
    // Rounds to the nearest whole factor. For example, 144 ppi gives (144+48)/96 = 2, and 120 ppi
    // gives 168/96 = 1. A missing Screen counts as 96 ppi.
    return std::max(1, (ppi + kDesignedPixelsPerInch / 2) / kDesignedPixelsPerInch);
}

// Grey with all three components `level`, opaque.
TvoColor Grey(int level) {
    // Masks the level to one byte, so for example Grey(185) is 0xFFB9B9B9.
    const auto c = static_cast<TvoColor>(level & 0xFF);
    return 0xFF000000u | (c << 16) | (c << 8) | c;
}

float Lightness(TvoColor color) {
    float hue = 0;
    float saturation = 0;
    float lightness = 0;
    RGBtoHSL(color, hue, saturation, lightness);
    return lightness;
}

// The layout rectangle cut where the glyph's part (the glyph and the spacing) ends, on the side
// the layout gives the glyph: the glyph's part and the caption's.
struct TGlyphSplit {
    TRect glyph;
    TRect caption;
};

TGlyphSplit SplitAtGlyph(const TRect& r, TSize glyph, int spacing, TButtonLayout layout) {
    TGlyphSplit split{r, r};
    switch (layout) {
    case blGlyphLeft:
        // For example, with r {10,5,70,25}, a 16-wide glyph and spacing 4, both the glyph part's
        // right edge and the caption's left edge are 30.
        split.glyph.right = split.caption.left = r.left + glyph.cx + spacing;
        break;
    case blGlyphRight:
        split.glyph.left = split.caption.right = r.right - glyph.cx - spacing;
        break;
    case blGlyphTop:
        split.glyph.bottom = split.caption.top = r.top + glyph.cy + spacing;
        break;
    case blGlyphBottom:
        split.glyph.top = split.caption.bottom = r.bottom - glyph.cy - spacing;
        break;
    }
    return split;
}

} // namespace

// --- States ---

TvoButtonDrawState TVoButton::DrawState() const {
    // Precedence runs disabled, pressed, hot, focused, then default or normal. A pressed button
    // that is also focused therefore draws as pressed.
    if (!Enabled()) {
        return qbdsDisabled;
    }
    if (m_Pressed) {
        return qbdsPressed;
    }
    if (Hovered()) {
        return qbdsHot;
    }
    if (HasFocusFlag()) {
        return qbdsFocused;
    }
    return m_Active ? qbdsDefault : qbdsNormal;
}

TvoButtonDrawState TVoButton::CaptionState() const {
    const TvoButtonDrawState state = DrawState();
    // The theme fonts have no default-button entry, so the caption of the default button uses the
    // normal state.
    return state == qbdsDefault ? qbdsNormal : state;
}

TvoThemeFont TVoButton::CaptionFont() const {
    switch (CaptionState()) {
    case qbdsDisabled:
        return qtfButtonTextDisabled;
    case qbdsPressed:
        return qtfButtonTextPressed;
    case qbdsHot:
        return qtfButtonTextHot;
    case qbdsFocused:
        return qtfButtonTextFocused;
    default:
        return qtfButtonTextNormal;
    }
}

// --- Glyph ---

TSize TVoButton::BuildWorkingGlyph() {
    vcl::TBitmap& working = *m_WorkingGlyph;
    // Emptied first, so the glyph is dropped when neither source supplies one. In that case
    // WorkingGlyphSize reports 0 by 0.
    working.SetSize(0, 0);
    // A loaded Glyph bitmap takes precedence over the image list. An out-of-range ImageIndex falls
    // through to no glyph.
    if (!m_Glyph->Empty()) {
        working.Assign(m_Glyph.get());
    } else if (m_Images != nullptr && m_ImageIndex >= 0 && m_ImageIndex < m_Images->Count()) {
        working.SetSize(m_Images->Width(), m_Images->Height());
        vcl::TCanvas& canvas = *working.Canvas();
        canvas.Brush()->SetStyle(vcl::TBrushStyle::bsSolid);
        canvas.Brush()->SetColor(vcl::clFuchsia);
        canvas.FillRect({0, 0, working.Width(), working.Height()});
        m_Images->Draw(&canvas, 0, 0, m_ImageIndex, true);
    }
    return WorkingGlyphSize();
}

TSize TVoButton::WorkingGlyphSize() const {
    if (m_WorkingGlyph->Empty()) {
        return {0, 0};
    }
    // One cell is the bitmap width divided by the cell count. For example, a 64-wide strip of 4
    // glyphs gives 16-wide cells.
    return {m_WorkingGlyph->Width() / m_NumGlyphs, m_WorkingGlyph->Height()};
}

// --- Layout ---

vcl::TCanvas& TVoButton::MeasureCanvas() {
    // A 1 by 1 bitmap is created on first use and kept only for its canvas. Each call re-applies
    // the current paint font and font options.
    if (m_Measure == nullptr) {
        m_Measure = std::make_unique<vcl::TBitmap>();
        m_Measure->SetSize(1, 1);
    }
    vcl::TCanvas& canvas = *m_Measure->Canvas();
    canvas.Font()->Assign(PaintFont());
    m_FontOptions->ApplyOptions(canvas.Font());
    return canvas;
}

TRect TVoButton::GetLayoutRect() {
    const TSize glyph = BuildWorkingGlyph();
    // Measures with the theme's font for the current caption state, so the measured size matches
    // the font PaintText draws with.
    if (TvoTheme* theme = Binding().Defining(qbscButton)) {
        PaintFont()->Assign(theme->Fonts()->GetFontForObject(CaptionFont(), ThemeObject()));
    }
    vcl::TCanvas& canvas = MeasureCanvas();
    TRect box{0, 0, 0, 0};
    if (m_WordWrap) {
        // With word wrap, the box is the button's size less the glyph, the spacing and
        // kWrapMargin, rather than the caption's one-line extent.
        box = {0, 0, Width() - m_Spacing - glyph.cx - kWrapMargin,
               Height() - m_Spacing - glyph.cy - kWrapMargin};
    } else {
        const TSize text = canvas.TextExtent(Caption());
        box = {0, 0, text.cx, text.cy};
    }
    // The glyph part is added along the layout's axis, and the box grows to at least the glyph's
    // size. For example, a 40 by 13 caption with a 16 by 16 glyph, spacing 4 and a left layout
    // gives 60 by 16.
    if (glyph.cx > 0) {
        if (m_Layout == blGlyphTop || m_Layout == blGlyphBottom) {
            box.bottom += glyph.cy + m_Spacing;
        } else {
            box.right += glyph.cx + m_Spacing;
        }
        box.right = std::max(box.right, box.left + glyph.cx);
        box.bottom = std::max(box.bottom, box.top + glyph.cy);
    }
    const int boxWidth = WidthOf(box);
    const int boxHeight = HeightOf(box);
    switch (m_Alignment) {
    case vcl::taLeftJustify:
        box = Offset(box, kAlignMargin, (PaintHeight() - boxHeight) / 2);
        break;
    case vcl::taRightJustify:
        box = Offset(box, PaintWidth() - box.right - kAlignMargin, (PaintHeight() - boxHeight) / 2);
        break;
    case vcl::taCenter:
        box = Offset(TRect{0, 0, boxWidth, boxHeight}, (Width() - boxWidth) / 2,
                     (Height() - boxHeight) / 2);
        break;
    }
    // A pressed button shifts its content one pixel down and right.
    return m_Pressed ? Offset(box, 1, 1) : box;
}

TRect TVoButton::GetCaptionRect() {
    const TRect r = GetLayoutRect();
    const TSize glyph = WorkingGlyphSize();
    // Without a glyph, the whole layout rectangle is the caption's. Each of these calls rebuilds
    // the working glyph and the layout.
    return glyph.cx <= 0 ? r : SplitAtGlyph(r, glyph, m_Spacing, m_Layout).caption;
}

TRect TVoButton::GetGlyphRect() {
    const TRect r = GetLayoutRect();
    const TSize glyph = WorkingGlyphSize();
    return glyph.cx <= 0 ? r : SplitAtGlyph(r, glyph, m_Spacing, m_Layout).glyph;
}

// --- Painting ---

void TVoButton::PaintBuffer() {
    vcl::TCanvas& canvas = *Canvas();
    // The canvas keeps its brush between paints; the caption leaves it clear.
    canvas.Brush()->SetStyle(vcl::TBrushStyle::bsSolid);
    TvoTheme* theme = Binding().Defining(qbscButton);
    // A bound theme decides transparency; otherwise the Transparent property does. A
    // non-transparent themed face needs no fill, since ButtonDraw covers it.
    const bool transparent =
        theme != nullptr ? theme->IsButtonTransparent(qbscButton, ThemeObject()) : m_Transparent;
    if (transparent) {
        DrawControlBackground(this, canvas);
    } else if (theme == nullptr) {
        canvas.Brush()->SetColor(Color());
        canvas.FillRect(GetBorderRect());
    }
    PaintFace();
    PaintText();
    // PaintText leaves the brush clear, and PaintGlyph expects a solid one.
    canvas.Brush()->SetStyle(vcl::TBrushStyle::bsSolid);
    PaintGlyph();
}

void TVoButton::PaintFace() {
    vcl::TCanvas& canvas = *Canvas();
    if (TvoTheme* theme = Binding().Defining(qbscButton)) {
        theme->ButtonDraw(qbscButton, canvas,
                          ButtonInfo({0, 0, PaintWidth(), PaintHeight()}, DrawState()),
                          ThemeObject());
        // A disabled button keeps the flag while the focus is elsewhere; it shows no cue.
        if (HasFocusFlag() && Enabled()) {
            // The focus cue's dot size and inset grow with screen density. At factor 2 it sits 8
            // pixels inside the border rectangle with 2-pixel dots.
            const int dot = DensityFactor();
            FocusCue(canvas, Shrink(GetBorderRect(), kFocusInset * dot), vcl::clBtnText, dot);
        }
        return;
    }
    // The platform has no visual styles, so the plain look is the classic one.
    canvas.Brush()->SetStyle(vcl::TBrushStyle::bsSolid);
    const TRect border = GetBorderRect();
    TRect r = border;
    // A focused or default button gets a black outer frame, and the face shrinks by one pixel
    // inside it.
    if (HasFocusFlag() || m_Active) {
        canvas.Brush()->SetColor(vcl::clBlack);
        canvas.FrameRect(r);
        r = Shrink(r, 1);
    }
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(r);
    // When pressed, the face gets a flat shadow frame. Otherwise it gets two nested raised frames:
    // highlight and black outside, then face colour and shadow inside.
    if (m_Pressed) {
        canvas.Brush()->SetColor(vcl::clBtnShadow);
        canvas.FrameRect(r);
    } else {
        Frame3D(canvas, r, vcl::clBtnHighlight, vcl::clBlack);
        Frame3D(canvas, Shrink(r, 1), Color(), vcl::clBtnShadow);
    }
    if (HasFocusFlag()) {
        DottedFrame(canvas, Shrink(border, kFocusInset), vcl::clBtnShadow);
    }
}

void TVoButton::PaintText() {
    vcl::TCanvas& canvas = *Canvas();
    TvoTheme* theme = Binding().Defining(qbscButton);
    const TRect caption = GetCaptionRect();
    if (theme != nullptr) {
        canvas.Font()->Assign(theme->Fonts()->GetFontForObject(CaptionFont(), ThemeObject()));
    } else {
        canvas.Font()->Assign(PaintFont());
    }
    m_FontOptions->ApplyOptions(canvas.Font());
    const std::string text = Caption();
    const vcl::TTextFormat flags =
        m_WordWrap ? vcl::TTextFormat{vcl::TTextFormats::tfWordBreak} : vcl::TTextFormat{};
    const TSize extent = canvas.TextExtent(text);
    // The text is measured with tfCalcRect. A wrapped caption keeps the caption's width and gets
    // its wrapped height; otherwise the one-line extent is used.
    TRect r{0, 0, m_WordWrap ? WidthOf(caption) : extent.cx, extent.cy};
    canvas.TextRect(r, text, flags + vcl::TTextFormat{vcl::TTextFormats::tfCalcRect});
    const int w = WidthOf(r);
    const int h = HeightOf(r);
    // The measured text is centred in the caption rectangle. Only themed buttons honour left or
    // right alignment here; the plain look always centres.
    int dx = (WidthOf(caption) - w) / 2;
    if (theme != nullptr && m_Alignment == vcl::taLeftJustify) {
        dx = 0;
    } else if (theme != nullptr && m_Alignment == vcl::taRightJustify) {
        dx = WidthOf(caption) - w;
    }
    // The rectangle is centred vertically inside the caption rectangle.
    r = {caption.left + dx, caption.top + (HeightOf(caption) - h) / 2, 0, 0};
    r.right = r.left + w;
    r.bottom = r.top + h;
    canvas.Brush()->SetStyle(vcl::TBrushStyle::bsClear);
    const vcl::TTextFormat centred = flags + vcl::TTextFormat{vcl::TTextFormats::tfCenter};
    if (theme != nullptr) {
        theme->ButtonDrawText(qbscButton, canvas, ButtonInfo(r, CaptionState()),
                              TextInfo(r, text, vcl::TextFormatToFlags(centred)), ThemeObject());
        return;
    }
    if (!Enabled()) {
        // Engraved: a highlight one pixel down and right under the shadow-coloured text.
        canvas.Font()->SetColor(vcl::clBtnHighlight);
        TRect lower = Offset(r, 1, 1);
        canvas.TextRect(lower, text, centred);
        canvas.Font()->SetColor(vcl::clBtnShadow);
    }
    canvas.TextRect(r, text, centred);
}

void TVoButton::PaintGlyph() {
    const TSize cell = BuildWorkingGlyph();
    if (cell.cx <= 0 || cell.cy <= 0) {
        return;
    }
    const TRect area = GetGlyphRect();
    const TRect target =
        Offset(TRect{0, 0, cell.cx, cell.cy}, area.left + (WidthOf(area) - cell.cx) / 2,
               area.top + (HeightOf(area) - cell.cy) / 2);
    int sourceLeft = 0;
    // Cells run normal, disabled, pressed. A pressed glyph needs at least three cells, so with
    // 16-pixel cells the pressed one starts at x 32.
    if (m_NumGlyphs > 1 && !Enabled()) {
        sourceLeft += cell.cx;
    }
    if (m_NumGlyphs > 2 && m_Pressed) {
        sourceLeft += 2 * cell.cx;
    }
    const vcl::TBitmap& working = *m_WorkingGlyph;
    // A Glyph bitmap's key colour is the first pixel of its last scan line. Pixels matching the
    // key are left transparent.
    const std::uint32_t key =
        m_Glyph->Empty()
            ? kMagenta
            : static_cast<const std::uint32_t*>(working.ScanLine(working.Height() - 1))[0] &
                  kRgbMask;
    // A black-and-white glyph shows its colours only while hovered.
    const bool greyed = m_BlackAndWhiteGlyph && !Hovered();
    // A single-cell glyph has no disabled picture, so it is drawn as light grey: lightness times
    // 50 plus 160. For example, lightness 0.5 gives level 185.
    const bool dimmed = m_NumGlyphs == 1 && !Enabled();

    TvoBitmap glyph;
    glyph.SetSize(cell.cx, cell.cy);
    // Starts fully transparent, so keyed pixels and columns outside the working glyph stay clear.
    glyph.Clear(voTransparentVar);
    glyph.SetTransparent(true);
    // A cell that the working glyph does not hold (disabled and pressed at once) stays see-through.
    const int columns = std::clamp(working.Width() - sourceLeft, 0, cell.cx);
    for (int y = 0; y < cell.cy; ++y) {
        const auto* source = static_cast<const std::uint32_t*>(working.ScanLine(y)) + sourceLeft;
        TvoColor* row = glyph.GetScanLine(y);
        for (int x = 0; x < columns; ++x) {
            std::uint32_t p = source[x] & kRgbMask;
            if (p == key) {
                continue;
            }
            if (greyed) {
                p = Grey(static_cast<int>(std::lround(Lightness(0xFF000000u | p) * 255.0f)));
            }
            if (dimmed) {
                p = Grey(static_cast<int>(std::lround(Lightness(0xFF000000u | p) * 50.0f)) + 160);
            }
            // Forces opaque alpha, because the working glyph's alpha byte is masked off above.
            row[x] = 0xFF000000u | p;
        }
    }
    vcl::TCanvas& canvas = *Canvas();
    if (TvoTheme* theme = Binding().Defining(qbscButton)) {
        theme->ButtonDrawGlyph(qbscButton, canvas, ButtonInfo(target, DrawState()),
                               GlyphInfo(target, &glyph, qgfaCenter), ThemeObject());
        return;
    }
    glyph.Draw(&canvas, target.left, target.top);
}

} // namespace vo
