// The base theme's own look, shown wherever a concrete theme leaves an element to the base
// class. It is drawn from the colour and font tables and the given rectangles only: surfaces are
// flat fills of their table colour outlined in the Border colour, buttons are raised (sunken
// when pressed) with edges 100 steps lighter and darker than their face, and arrows, marks and
// thumbs are solid shapes in the matching text colour.
#include "skin/theme/Vo_theme.h"

#include "skin/theme/placeholder_paint.h"

#include <algorithm>

namespace vo {

using namespace placeholder;

// --- Shared pieces ---

void TvoTheme::PlaceholderFrame(TCanvas& canvas, const TRect& rect, TvoThemeColor face,
                                bool sunken) {
    if (EmptyRect(rect)) {
        return;
    }
    // The fill comes first so the Border outline drawn next stays visible on top of it.
    Fill(canvas, rect, Colors()->GetColor(face));
    Outline(canvas, rect, Colors()->GetColor(qtcBorder));
    // A sunken frame gets a second ring just inside the outer outline, in the face colour shaded
    // by -60, so the surface reads as recessed. Flat frames stop after the single outline.
    if (sunken) {
        Outline(canvas, Shrink(rect, 1), Shade(Colors()->GetColor(face), -60));
    }
}

// Fills the face, then paints four one-pixel strips, with top and left in `light` and right and
// bottom in `dark`. Pressing swaps the shade signs, which inverts the bevel. The dark strips are
// painted last, so they win the top-right and bottom-left corner pixels where strips overlap.
void TvoTheme::PlaceholderButton(TCanvas& canvas, const TRect& rect, TvoThemeColor face,
                                 bool pressed) {
    if (EmptyRect(rect)) {
        return;
    }
    const vcl::TColor color = Colors()->GetColor(face);
    Fill(canvas, rect, color);
    const vcl::TColor light = Shade(color, pressed ? -100 : 100);
    const vcl::TColor dark = Shade(color, pressed ? 100 : -100);
    // For example, rect {10,10,30,20} gives the strips top {10,10,30,11}, left {10,10,11,20},
    // right {29,10,30,20} and bottom {10,19,30,20}.
    Fill(canvas, {rect.left, rect.top, rect.right, rect.top + 1}, light);
    Fill(canvas, {rect.left, rect.top, rect.left + 1, rect.bottom}, light);
    Fill(canvas, {rect.right - 1, rect.top, rect.right, rect.bottom}, dark);
    Fill(canvas, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, dark);
}

// Builds a solid triangle centred in the rect. Its base runs 2*size across and its depth runs from
// -size/2 to +size/2 about the centre.
void TvoTheme::PlaceholderArrow(TCanvas& canvas, const TRect& rect, TvoArrowDirection direction,
                                vcl::TColor color) {
    // Size is a third of the shorter side, using integer division. A rect whose shorter side is
    // under 3 pixels, or that is empty or inverted, yields size <= 0 and draws nothing.
    const int size = std::min(rect.right - rect.left, rect.bottom - rect.top) / 3;
    if (size <= 0) {
        return;
    }
    // Worked example with a 30x18 rect at the origin: size = 6, cx = 15, cy = 9. Up then gives the
    // points (9,12), (21,12) and (15,6).
    const int cx = (rect.left + rect.right) / 2;
    const int cy = (rect.top + rect.bottom) / 2;
    std::vector<TPoint> points;
    switch (direction) {
    case TvoArrowDirection::Up:
        points = {{cx - size, cy + size / 2}, {cx + size, cy + size / 2}, {cx, cy - size / 2}};
        break;
    case TvoArrowDirection::Down:
        points = {{cx - size, cy - size / 2}, {cx + size, cy - size / 2}, {cx, cy + size / 2}};
        break;
    case TvoArrowDirection::Left:
        points = {{cx + size / 2, cy - size}, {cx + size / 2, cy + size}, {cx - size / 2, cy}};
        break;
    // Right and any other direction value land here.
    default:
        points = {{cx - size / 2, cy - size}, {cx - size / 2, cy + size}, {cx + size / 2, cy}};
        break;
    }
    // Brush and pen both get the arrow colour, so the polygon's fill and edge match. These
    // settings remain on the canvas after the call.
    canvas.Brush()->SetStyle(vcl::bsSolid);
    canvas.Brush()->SetColor(color);
    canvas.Pen()->SetStyle(vcl::psSolid);
    canvas.Pen()->SetColor(color);
    canvas.Polygon(points);
}

// Only the active flag chooses between the normal and inactive caption colours; the rect is passed
// to Fill unchanged.
void TvoTheme::PlaceholderCaption(TCanvas& canvas, const TRect& rect, bool active) {
    Fill(canvas, rect, Colors()->GetColor(active ? qtcCaptionNormal : qtcCaptionInactive));
}

// --- Window ---

void TvoTheme::WindowDraw(TvoWindowSubclass sc, TCanvas& canvas, const TvoWindowInfo& info,
                          const std::string&) {
    // Paints the border as four bands between the outer rect and the client rect. The top and
    // bottom bands span the full width and the side bands cover only the client height, so no band
    // overlaps another.
    const TRect& r = info.Rect;
    if (EmptyRect(r)) {
        return;
    }
    // The object name passed in is ignored; client and title geometry are always looked up under
    // "default".
    const TRect client = WindowGetClientRect(sc, r, "default");
    const vcl::TColor border = Colors()->GetColor(qtcWindowBorder);
    Fill(canvas, {r.left, r.top, r.right, client.top}, border);
    Fill(canvas, {r.left, client.top, client.left, client.bottom}, border);
    Fill(canvas, {client.right, client.top, r.right, client.bottom}, border);
    Fill(canvas, {r.left, client.bottom, r.right, r.bottom}, border);
    // The caption goes on after the border bands so it covers the part of the top band under the
    // title rect. Its colour follows the qwdsActive state.
    PlaceholderCaption(canvas, WindowGetTitleRect(sc, info, "default"),
                       info.States.Contains(qwdsActive));
    // The outline is drawn last so neither the bands nor the caption cover the outer edge.
    Outline(canvas, r, Colors()->GetColor(qtcBorder));
}

void TvoTheme::WindowDrawClient(TvoWindowSubclass, TCanvas& canvas, const TRect& rect,
                                const std::string&) {
    Fill(canvas, rect, Colors()->GetColor(qtcWindow));
}

void TvoTheme::WindowDrawGripper(TvoWindowSubclass, TCanvas& canvas,
                                 const TvoWindowGripperInfo& info, const std::string&) {
    // A hidden gripper or an empty rect draws nothing.
    if (!info.Visible || EmptyRect(info.Rect)) {
        return;
    }
    // Three diagonal rows of dots in the bottom-right corner.
    const vcl::TColor ink = Shade(Colors()->GetColor(qtcWindow), -100);
    const TRect& r = info.Rect;
    // Row n holds n+1 dots, so there are 6 dots in all, each a 2x2 square on a 4-pixel grid. Row 0
    // is the single dot at (right-4, bottom-4). Row 2 runs from (right-4, bottom-12) to (right-12,
    // bottom-4).
    for (int row = 0; row < 3; ++row) {
        for (int dot = 0; dot <= row; ++dot) {
            const int x = r.right - 4 - 4 * dot;
            const int y = r.bottom - 4 - 4 * (row - dot);
            Fill(canvas, {x, y, x + 2, y + 2}, ink);
        }
    }
}

// --- Hint, panel, button, check, splitter ---

void TvoTheme::HintDraw(TvoHintSubclass, TCanvas& canvas, const TvoHintInfo& info,
                        const std::string&) {
    PlaceholderFrame(canvas, info.Rect, qtcHint, false);
}

// Every panel gets a flat frame; only the header subclass adds an always-active caption band over
// its top.
void TvoTheme::PanelDraw(TvoPanelSubclass sc, TCanvas& canvas, const TvoPanelInfo& info,
                         const std::string&) {
    PlaceholderFrame(canvas, info.Rect, qtcPanelNormal, false);
    if (sc == qpscHeader) {
        // The band is at most 20 pixels tall and never runs past the panel's bottom. A 12-pixel
        // panel therefore gets a 12-pixel band.
        const TRect band{info.Rect.left, info.Rect.top, info.Rect.right,
                         std::min(info.Rect.bottom, info.Rect.top + 20)};
        PlaceholderCaption(canvas, band, true);
    }
}

void TvoTheme::PanelDrawButton(TvoPanelSubclass, TCanvas& canvas, const TvoPanelButtonInfo& info,
                               const std::string&) {
    // The disabled state only switches the glyph ink. The face stays normal unless the state is
    // hot, and only the pressed state sinks the bevel.
    const bool disabled = info.DrawState == qpbdsDiabled;
    PlaceholderButton(canvas, info.Rect,
                      info.DrawState == qpbdsHot ? qtcButtonHot : qtcButtonNormal,
                      info.DrawState == qpbdsPressed);
    const vcl::TColor ink =
        Fonts()->GetFont(disabled ? qtfButtonTextDisabled : qtfButtonTextNormal)->Color();
    switch (info.ButtonClass) {
    case qpbcRollUp:
        PlaceholderArrow(canvas, info.Rect, TvoArrowDirection::Up, ink);
        break;
    case qpbcRollDown:
        PlaceholderArrow(canvas, info.Rect, TvoArrowDirection::Down, ink);
        break;
    case qpbcRollLeft:
        PlaceholderArrow(canvas, info.Rect, TvoArrowDirection::Left, ink);
        break;
    case qpbcRollRight:
        PlaceholderArrow(canvas, info.Rect, TvoArrowDirection::Right, ink);
        break;
    case qpbcClose: {
        // The close mark is a solid square inset by a third of the width, but by at least 2
        // pixels. An 18-pixel-wide button is inset 6, which leaves a 6-pixel square.
        const TRect mark = Shrink(info.Rect, std::max(2, (info.Rect.right - info.Rect.left) / 3));
        Fill(canvas, mark, ink);
        break;
    }
    default:
        break;
    }
}

void TvoTheme::ButtonDraw(TvoButtonSubclass sc, TCanvas& canvas, const TvoButtonInfo& info,
                          const std::string&) {
    TvoThemeColor face = qtcButtonNormal;
    // States without a case here, such as the plain normal state, keep the normal face.
    switch (info.DrawState) {
    case qbdsHot:
    case qbdsFocusedHot:
    case qbdsDefaultHot:
    case qbdsCheckedHot:
        face = qtcButtonHot;
        break;
    case qbdsPressed:
    case qbdsChecked:
    case qbdsCheckedFocused:
        face = qtcButtonPressed;
        break;
    case qbdsDisabled:
    case qbdsCheckedDisabled:
        face = qtcButtonDisabled;
        break;
    case qbdsFocused:
    case qbdsDefault:
        face = qtcButtonFocused;
        break;
    default:
        break;
    }
    // Every pressed or checked state sinks the bevel, including checked-disabled, which still
    // takes the disabled face chosen above.
    const bool down = info.DrawState == qbdsPressed || info.DrawState == qbdsChecked ||
                      info.DrawState == qbdsCheckedDisabled || info.DrawState == qbdsCheckedHot ||
                      info.DrawState == qbdsCheckedFocused;
    PlaceholderButton(canvas, info.Rect, face, down);
    // Focused and default states get a Border outline painted over the bevel's outermost pixel
    // ring.
    if (info.DrawState == qbdsFocused || info.DrawState == qbdsFocusedHot ||
        info.DrawState == qbdsDefault || info.DrawState == qbdsDefaultHot) {
        Outline(canvas, info.Rect, Colors()->GetColor(qtcBorder));
    }
    const vcl::TColor ink =
        Fonts()
            ->GetFont(info.DrawState == qbdsDisabled ? qtfButtonTextDisabled : qtfButtonTextNormal)
            ->Color();
    switch (sc) {
    case qbscComboButton:
    case qbscComboDropDown:
    case qbscDropDown:
    case qbscSpinDown:
        PlaceholderArrow(canvas, info.Rect, TvoArrowDirection::Down, ink);
        break;
    case qbscSpinUp:
        PlaceholderArrow(canvas, info.Rect, TvoArrowDirection::Up, ink);
        break;
    case qbscSpinLeft:
        PlaceholderArrow(canvas, info.Rect, TvoArrowDirection::Left, ink);
        break;
    case qbscSpinRight:
        PlaceholderArrow(canvas, info.Rect, TvoArrowDirection::Right, ink);
        break;
    // Each bar is 7 pixels long and 1 pixel thick, running from cx-3 to cx+3 inclusive. Plus adds
    // a vertical bar of the same size crossing at (cx, cy).
    case qbscSpinPlus:
    case qbscSpinMinus: {
        const int cx = (info.Rect.left + info.Rect.right) / 2;
        const int cy = (info.Rect.top + info.Rect.bottom) / 2;
        Fill(canvas, {cx - 3, cy, cx + 4, cy + 1}, ink);
        if (sc == qbscSpinPlus) {
            Fill(canvas, {cx, cy - 3, cx + 1, cy + 4}, ink);
        }
        break;
    }
    default:
        break;
    }
}

void TvoTheme::CheckDraw(TvoCheckSubclass sc, TCanvas& canvas, const TvoCheckInfo& info,
                         const std::string& obj) {
    // The arithmetic relies on the state enumerators being declared in blocks of five looks per
    // mark. For example, value 7 decodes to mark 1 (unchecked) and look 2 (pressed).
    const int state = static_cast<int>(info.DrawState);
    const int mark = state / 5; // checked, unchecked, mixed
    const int look = state % 5; // normal, hot, pressed, disabled, focused
    const TSize size = CheckGetSize(sc, obj);
    // The box takes the size reported for this subclass and object, sits at the left edge of
    // info.Rect, and is centred vertically within it.
    const TRect box = RectVCenter(
        {info.Rect.left, info.Rect.top, info.Rect.left + size.cx, info.Rect.top + size.cy},
        info.Rect);
    // Normal and focused both use the normal edit face; focus shows only as the sunken frame.
    // Pressed borrows the button pressed colour.
    const TvoThemeColor face = look == 3   ? qtcEditDisabled
                               : look == 1 ? qtcEditHot
                               : look == 2 ? qtcButtonPressed
                                           : qtcEditNormal;
    PlaceholderFrame(canvas, box, face, look == 4);
    const vcl::TColor ink =
        Fonts()->GetFont(look == 3 ? qtfCheckBoxTextDisabled : qtfCheckBoxTextNormal)->Color();
    // The inner mark is inset 3 from the box. Checked fills it as a square, or as an ellipse for
    // radio buttons. Mixed draws a 2-pixel bar across its middle. Unchecked leaves the frame
    // empty.
    const TRect inner = Shrink(box, 3);
    if (mark == 0) {
        if (sc == qcscRadioButton) {
            // Only the colours are set here; pen and brush styles stay as the canvas last had
            // them.
            canvas.Brush()->SetColor(ink);
            canvas.Pen()->SetColor(ink);
            canvas.Ellipse(inner);
        } else {
            Fill(canvas, inner, ink);
        }
    } else if (mark == 2) {
        const int cy = (inner.top + inner.bottom) / 2;
        Fill(canvas, {inner.left, cy - 1, inner.right, cy + 1}, ink);
    }
}

void TvoTheme::SplitterDraw(TvoSplitterSubclass, TCanvas& canvas, const TvoSplitterInfo& info,
                            const std::string&) {
    PlaceholderButton(canvas, info.Rect, qtcPanelNormal, false);
}

// --- Scroll, progress, track ---

void TvoTheme::ScrollDraw(TvoScrollSubclass, TCanvas& canvas, const TvoScrollInfo& info,
                          const std::string&) {
    PlaceholderFrame(canvas, info.Rect, qtcPanelNormal, false);
}

void TvoTheme::ScrollDrawButton(TvoScrollSubclass, TCanvas& canvas, const TvoScrollButtonInfo& info,
                                const std::string&) {
    // The ink is chosen before the class check, so page buttons, which return early below, never
    // use it.
    const bool disabled = info.DrawState == qsbdsDisabled;
    const bool pressed = info.DrawState == qsbdsPressed;
    const TvoThemeColor face = info.DrawState == qsbdsHot ? qtcButtonHot
                               : pressed                  ? qtcButtonPressed
                               : disabled                 ? qtcButtonDisabled
                                                          : qtcButtonNormal;
    const vcl::TColor ink =
        Fonts()->GetFont(disabled ? qtfButtonTextDisabled : qtfButtonTextNormal)->Color();
    switch (info.ButtonClass) {
    // Page parts are the track regions beside the thumb. They get a flat panel-coloured fill,
    // darker when pressed, with no bevel or glyph.
    case qsbcPageUp:
    case qsbcPageDown:
    case qsbcPageLeft:
    case qsbcPageRight:
        Fill(canvas, info.Rect, Shade(Colors()->GetColor(qtcPanelNormal), pressed ? -60 : -20));
        return;
    default:
        break;
    }
    PlaceholderButton(canvas, info.Rect, face, pressed);
    switch (info.ButtonClass) {
    case qsbcUp:
        PlaceholderArrow(canvas, info.Rect, TvoArrowDirection::Up, ink);
        break;
    case qsbcDown:
        PlaceholderArrow(canvas, info.Rect, TvoArrowDirection::Down, ink);
        break;
    case qsbcLeft:
        PlaceholderArrow(canvas, info.Rect, TvoArrowDirection::Left, ink);
        break;
    case qsbcRight:
        PlaceholderArrow(canvas, info.Rect, TvoArrowDirection::Right, ink);
        break;
    case qsbcPlus:
    case qsbcMinus: {
        const int cx = (info.Rect.left + info.Rect.right) / 2;
        const int cy = (info.Rect.top + info.Rect.bottom) / 2;
        Fill(canvas, {cx - 3, cy, cx + 4, cy + 1}, ink);
        if (info.ButtonClass == qsbcPlus) {
            Fill(canvas, {cx, cy - 3, cx + 1, cy + 4}, ink);
        }
        break;
    }
    default:
        break;
    }
}

void TvoTheme::ScrollDrawArea(TvoScrollSubclass, TCanvas& canvas, const TvoScrollAreaInfo& info,
                              const std::string&) {
    // Pressed darkens most (-60) and normal uses -20. Hot, at -10, is therefore lighter than
    // normal.
    const int step = info.DrawState == qsadsPressed ? -60 : info.DrawState == qsadsHot ? -10 : -20;
    Fill(canvas, info.Rect, Shade(Colors()->GetColor(qtcPanelNormal), step));
}

void TvoTheme::ProgressDraw(TvoProgressSubclass, TCanvas& canvas, const TvoProgressInfo& info,
                            const std::string&) {
    // The bar parts form the trough, drawn as a sunken edit frame. Every other part is the filled
    // progress, in the selection colour, or the disabled button colour when disabled.
    switch (info.Part) {
    case qppBarVert:
    case qppBarHorz:
        PlaceholderFrame(canvas, info.Rect, qtcEditNormal, true);
        break;
    default: {
        const vcl::TColor bar = Colors()->GetColor(
            info.DrawState == qpdsDisabled ? qtcButtonDisabled : qtcEditSelection);
        const bool chunk = info.Part == qppChunkVert || info.Part == qppChunkHorz;
        // Chunks are inset by 1 so adjacent chunks show a gap of the underlying trough between
        // them.
        Fill(canvas, chunk ? Shrink(info.Rect, 1) : info.Rect, bar);
        break;
    }
    }
}

void TvoTheme::TrackDraw(TvoTrackSubclass, TCanvas& canvas, const TvoTrackInfo& info,
                         const std::string&) {
    Outline(canvas, info.Rect, Colors()->GetColor(qtcBorder));
}

void TvoTheme::TrackBarDraw(TvoTrackSubclass, TCanvas& canvas, const TvoTrackBarInfo& info,
                            const std::string&) {
    const TRect& r = info.Rect;
    TRect groove;
    // The groove is 4 pixels thick and centred across the bar. With top 0 and bottom 21, cy is 10
    // and the groove spans 8 to 12. Any bar class other than horizontal is drawn as vertical.
    if (info.BarClass == qtbcHorizontal) {
        const int cy = (r.top + r.bottom) / 2;
        groove = {r.left, cy - 2, r.right, cy + 2};
    } else {
        const int cx = (r.left + r.right) / 2;
        groove = {cx - 2, r.top, cx + 2, r.bottom};
    }
    PlaceholderFrame(canvas, groove,
                     info.DrawState == qtrbdsDisabled ? qtcEditDisabled : qtcEditNormal, false);
}

void TvoTheme::TrackDrawThumb(TvoTrackSubclass, TCanvas& canvas, const TvoTrackThumbInfo& info,
                              const std::string&) {
    const TvoThemeColor face = info.DrawState == qttdsHot        ? qtcButtonHot
                               : info.DrawState == qttdsPressed  ? qtcButtonPressed
                               : info.DrawState == qttdsFocused  ? qtcButtonFocused
                               : info.DrawState == qttdsDisabled ? qtcButtonDisabled
                                                                 : qtcButtonNormal;
    // The thumb is raised in every state except pressed, which sinks it.
    PlaceholderButton(canvas, info.Rect, face, info.DrawState == qttdsPressed);
}

// --- Header, status ---

void TvoTheme::HeaderDraw(TvoHeaderSubclass, TCanvas& canvas, const TvoHeaderInfo& info,
                          const std::string&) {
    PlaceholderFrame(canvas, info.Rect, qtcButtonNormal, false);
}

void TvoTheme::HeaderDrawSection(TvoHeaderSubclass, TCanvas& canvas,
                                 const TvoHeaderSectionInfo& info, const std::string&) {
    // Dragging a section looks the same as pressing it.
    const bool pressed = info.DrawState == qhdsPressed || info.DrawState == qhdsDragging;
    const TvoThemeColor face = info.DrawState == qhdsHot        ? qtcButtonHot
                               : pressed                        ? qtcButtonPressed
                               : info.DrawState == qhdsDisabled ? qtcButtonDisabled
                                                                : qtcButtonNormal;
    PlaceholderButton(canvas, info.Rect, face, pressed);
}

void TvoTheme::HeaderDrawGlyph(TvoHeaderSubclass, TCanvas& canvas, const TvoHeaderSectionInfo&,
                               const TvoGlyphInfo& glyph, const std::string&) {
    DrawGlyphAligned(canvas, glyph.Rect, glyph.Bitmap, glyph.Align);
}

void TvoTheme::StatusDraw(TvoStatusSubclass, TCanvas& canvas, const TvoStatusInfo& info,
                          const std::string&) {
    PlaceholderFrame(canvas, info.Rect, qtcPanelNormal, false);
}

void TvoTheme::StatusDrawPanel(TvoStatusSubclass sc, TCanvas& canvas,
                               const TvoStatusPanelInfo& info, const std::string& obj) {
    // The gripper panel reuses the window gripper with the standard subclass, passing the panel
    // rect and true. Every other panel class gets a sunken frame.
    switch (info.PanelClass) {
    case qspcGripper:
        WindowDrawGripper(qwscStandard, canvas, {info.Rect, true}, obj);
        break;
    default:
        PlaceholderFrame(canvas, info.Rect,
                         info.PanelClass == qspcDisabled ? qtcPanelDisabled : qtcPanelNormal, true);
        break;
    }
    (void)sc;
}

void TvoTheme::StatusDrawGlyph(TvoStatusSubclass, TCanvas& canvas, const TvoStatusPanelInfo&,
                               const TvoGlyphInfo& glyph, const std::string&) {
    DrawGlyphAligned(canvas, glyph.Rect, glyph.Bitmap, glyph.Align);
}

} // namespace vo
