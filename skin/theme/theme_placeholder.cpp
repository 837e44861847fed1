// The base theme's own look, shown wherever a concrete theme leaves an element to the base
// class. It is drawn from the colour and font tables and the given rectangles only: surfaces are
// flat fills of their table colour outlined in the Border colour, buttons are raised (sunken
// when pressed) with edges 100 steps lighter and darker than their face, and arrows, marks and
// thumbs are solid shapes in the matching text colour.
#include "skin/theme/Vo_theme.h"

#include "skin/bitmap/Vo_bitmap.h"
#include "skin/bitmap/Vo_utils.h"

#include <algorithm>

namespace vo {

namespace {

enum Direction { kUp, kDown, kLeft, kRight };

bool emptyRect(const TRect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

void fill(TCanvas& canvas, const TRect& r, vcl::TColor color) {
    if (emptyRect(r)) {
        return;
    }
    canvas.Brush()->SetStyle(vcl::bsSolid);
    canvas.Brush()->SetColor(color);
    canvas.FillRect(r);
}

void outline(TCanvas& canvas, const TRect& r, vcl::TColor color) {
    fill(canvas, {r.left, r.top, r.right, r.top + 1}, color);
    fill(canvas, {r.left, r.bottom - 1, r.right, r.bottom}, color);
    fill(canvas, {r.left, r.top, r.left + 1, r.bottom}, color);
    fill(canvas, {r.right - 1, r.top, r.right, r.bottom}, color);
}

vcl::TColor shade(vcl::TColor color, int step) {
    return static_cast<vcl::TColor>(
        StdChangeColor(static_cast<TColor>(color), static_cast<std::int16_t>(step)));
}

TRect shrink(const TRect& r, int d) {
    return {r.left + d, r.top + d, r.right - d, r.bottom - d};
}

void drawGlyphAligned(TCanvas& canvas, const TRect& r, TvoBitmap* bitmap, TvoGlyphAlign align) {
    if (bitmap == nullptr || bitmap->Empty() || emptyRect(r)) {
        return;
    }
    const int w = bitmap->Width();
    const int h = bitmap->Height();
    int x = r.left;
    int y = r.top;
    switch (align) {
    case qgfaTopRight: x = r.right - w; break;
    case qgfaBottomLeft: y = r.bottom - h; break;
    case qgfaBottomRight:
        x = r.right - w;
        y = r.bottom - h;
        break;
    case qgfaCenter:
        x = r.left + (r.right - r.left - w) / 2;
        y = r.top + (r.bottom - r.top - h) / 2;
        break;
    default: break;
    }
    bitmap->Draw(canvas.Handle(), x, y);
}

} // namespace

// --- Shared pieces ---

void TvoTheme::placeholderFrame(TCanvas& canvas, const TRect& rect, TvoThemeColor face,
                                bool sunken) {
    if (emptyRect(rect)) {
        return;
    }
    fill(canvas, rect, Colors()->GetColor(face));
    outline(canvas, rect, Colors()->GetColor(qtcBorder));
    if (sunken) {
        outline(canvas, shrink(rect, 1), shade(Colors()->GetColor(face), -60));
    }
}

void TvoTheme::placeholderButton(TCanvas& canvas, const TRect& rect, TvoThemeColor face,
                                 bool pressed) {
    if (emptyRect(rect)) {
        return;
    }
    const vcl::TColor color = Colors()->GetColor(face);
    fill(canvas, rect, color);
    const vcl::TColor light = shade(color, pressed ? -100 : 100);
    const vcl::TColor dark = shade(color, pressed ? 100 : -100);
    fill(canvas, {rect.left, rect.top, rect.right, rect.top + 1}, light);
    fill(canvas, {rect.left, rect.top, rect.left + 1, rect.bottom}, light);
    fill(canvas, {rect.right - 1, rect.top, rect.right, rect.bottom}, dark);
    fill(canvas, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, dark);
}

void TvoTheme::placeholderArrow(TCanvas& canvas, const TRect& rect, int direction,
                                vcl::TColor color) {
    const int size = std::min(rect.right - rect.left, rect.bottom - rect.top) / 3;
    if (size <= 0) {
        return;
    }
    const int cx = (rect.left + rect.right) / 2;
    const int cy = (rect.top + rect.bottom) / 2;
    std::vector<TPoint> points;
    switch (direction) {
    case kUp: points = {{cx - size, cy + size / 2}, {cx + size, cy + size / 2}, {cx, cy - size / 2}}; break;
    case kDown: points = {{cx - size, cy - size / 2}, {cx + size, cy - size / 2}, {cx, cy + size / 2}}; break;
    case kLeft: points = {{cx + size / 2, cy - size}, {cx + size / 2, cy + size}, {cx - size / 2, cy}}; break;
    default: points = {{cx - size / 2, cy - size}, {cx - size / 2, cy + size}, {cx + size / 2, cy}}; break;
    }
    canvas.Brush()->SetStyle(vcl::bsSolid);
    canvas.Brush()->SetColor(color);
    canvas.Pen()->SetStyle(vcl::psSolid);
    canvas.Pen()->SetColor(color);
    canvas.Polygon(points);
}

void TvoTheme::placeholderCaption(TCanvas& canvas, const TRect& rect, bool active) {
    fill(canvas, rect, Colors()->GetColor(active ? qtcCaptionNormal : qtcCaptionInactive));
}

// --- Window ---

void TvoTheme::WindowDraw(TvoWindowSubclass sc, TCanvas& canvas, const TvoWindowInfo& info,
                          const std::string&) {
    const TRect& r = info.Rect;
    if (emptyRect(r)) {
        return;
    }
    const TRect client = WindowGetClientRect(sc, r, "default");
    const vcl::TColor border = Colors()->GetColor(qtcWindowBorder);
    fill(canvas, {r.left, r.top, r.right, client.top}, border);
    fill(canvas, {r.left, client.top, client.left, client.bottom}, border);
    fill(canvas, {client.right, client.top, r.right, client.bottom}, border);
    fill(canvas, {r.left, client.bottom, r.right, r.bottom}, border);
    placeholderCaption(canvas, WindowGetTitleRect(sc, info, "default"),
                       info.States.Contains(qwdsActive));
    outline(canvas, r, Colors()->GetColor(qtcBorder));
}

void TvoTheme::WindowDrawClient(TvoWindowSubclass, TCanvas& canvas, const TRect& rect,
                                const std::string&) {
    fill(canvas, rect, Colors()->GetColor(qtcWindow));
}

void TvoTheme::WindowDrawGripper(TvoWindowSubclass, TCanvas& canvas,
                                 const TvoWindowGripperInfo& info, const std::string&) {
    if (!info.Visible || emptyRect(info.Rect)) {
        return;
    }
    // Three diagonal rows of dots in the bottom-right corner.
    const vcl::TColor ink = shade(Colors()->GetColor(qtcWindow), -100);
    const TRect& r = info.Rect;
    for (int row = 0; row < 3; ++row) {
        for (int dot = 0; dot <= row; ++dot) {
            const int x = r.right - 4 - 4 * dot;
            const int y = r.bottom - 4 - 4 * (row - dot);
            fill(canvas, {x, y, x + 2, y + 2}, ink);
        }
    }
}

// --- Hint, panel, button, check, splitter ---

void TvoTheme::HintDraw(TvoHintSubclass, TCanvas& canvas, const TvoHintInfo& info,
                        const std::string&) {
    placeholderFrame(canvas, info.Rect, qtcHint, false);
}

void TvoTheme::PanelDraw(TvoPanelSubclass sc, TCanvas& canvas, const TvoPanelInfo& info,
                         const std::string&) {
    placeholderFrame(canvas, info.Rect, qtcPanelNormal, false);
    if (sc == qpscHeader) {
        const TRect band{info.Rect.left, info.Rect.top, info.Rect.right,
                         std::min(info.Rect.bottom, info.Rect.top + 20)};
        placeholderCaption(canvas, band, true);
    }
}

void TvoTheme::PanelDrawButton(TvoPanelSubclass, TCanvas& canvas, const TvoPanelButtonInfo& info,
                               const std::string&) {
    const bool disabled = info.DrawState == qpbdsDiabled;
    placeholderButton(canvas, info.Rect, info.DrawState == qpbdsHot ? qtcButtonHot : qtcButtonNormal,
                      info.DrawState == qpbdsPressed);
    const vcl::TColor ink = Fonts()
                                ->GetFont(disabled ? qtfButtonTextDisabled : qtfButtonTextNormal)
                                ->Color();
    switch (info.ButtonClass) {
    case qpbcRollUp: placeholderArrow(canvas, info.Rect, kUp, ink); break;
    case qpbcRollDown: placeholderArrow(canvas, info.Rect, kDown, ink); break;
    case qpbcRollLeft: placeholderArrow(canvas, info.Rect, kLeft, ink); break;
    case qpbcRollRight: placeholderArrow(canvas, info.Rect, kRight, ink); break;
    case qpbcClose: {
        const TRect mark = shrink(info.Rect, std::max(2, (info.Rect.right - info.Rect.left) / 3));
        fill(canvas, mark, ink);
        break;
    }
    default: break;
    }
}

void TvoTheme::ButtonDraw(TvoButtonSubclass sc, TCanvas& canvas, const TvoButtonInfo& info,
                          const std::string&) {
    TvoThemeColor face = qtcButtonNormal;
    switch (info.DrawState) {
    case qbdsHot:
    case qbdsFocusedHot:
    case qbdsDefaultHot:
    case qbdsCheckedHot: face = qtcButtonHot; break;
    case qbdsPressed:
    case qbdsChecked:
    case qbdsCheckedFocused: face = qtcButtonPressed; break;
    case qbdsDisabled:
    case qbdsCheckedDisabled: face = qtcButtonDisabled; break;
    case qbdsFocused:
    case qbdsDefault: face = qtcButtonFocused; break;
    default: break;
    }
    const bool down = info.DrawState == qbdsPressed || info.DrawState == qbdsChecked ||
                      info.DrawState == qbdsCheckedDisabled || info.DrawState == qbdsCheckedHot ||
                      info.DrawState == qbdsCheckedFocused;
    placeholderButton(canvas, info.Rect, face, down);
    if (info.DrawState == qbdsFocused || info.DrawState == qbdsFocusedHot ||
        info.DrawState == qbdsDefault || info.DrawState == qbdsDefaultHot) {
        outline(canvas, info.Rect, Colors()->GetColor(qtcBorder));
    }
    const vcl::TColor ink = Fonts()
                                ->GetFont(info.DrawState == qbdsDisabled ? qtfButtonTextDisabled
                                                                         : qtfButtonTextNormal)
                                ->Color();
    switch (sc) {
    case qbscComboButton:
    case qbscComboDropDown:
    case qbscDropDown:
    case qbscSpinDown: placeholderArrow(canvas, info.Rect, kDown, ink); break;
    case qbscSpinUp: placeholderArrow(canvas, info.Rect, kUp, ink); break;
    case qbscSpinLeft: placeholderArrow(canvas, info.Rect, kLeft, ink); break;
    case qbscSpinRight: placeholderArrow(canvas, info.Rect, kRight, ink); break;
    case qbscSpinPlus:
    case qbscSpinMinus: {
        const int cx = (info.Rect.left + info.Rect.right) / 2;
        const int cy = (info.Rect.top + info.Rect.bottom) / 2;
        fill(canvas, {cx - 3, cy, cx + 4, cy + 1}, ink);
        if (sc == qbscSpinPlus) {
            fill(canvas, {cx, cy - 3, cx + 1, cy + 4}, ink);
        }
        break;
    }
    default: break;
    }
}

void TvoTheme::CheckDraw(TvoCheckSubclass sc, TCanvas& canvas, const TvoCheckInfo& info,
                         const std::string& obj) {
    const int state = static_cast<int>(info.DrawState);
    const int mark = state / 5; // checked, unchecked, mixed
    const int look = state % 5; // normal, hot, pressed, disabled, focused
    const TSize size = CheckGetSize(sc, obj);
    const TRect box = RectVCenter({info.Rect.left, info.Rect.top, info.Rect.left + size.cx,
                                   info.Rect.top + size.cy},
                                  info.Rect);
    const TvoThemeColor face = look == 3   ? qtcEditDisabled
                               : look == 1 ? qtcEditHot
                               : look == 2 ? qtcButtonPressed
                                           : qtcEditNormal;
    placeholderFrame(canvas, box, face, look == 4);
    const vcl::TColor ink =
        Fonts()->GetFont(look == 3 ? qtfCheckBoxTextDisabled : qtfCheckBoxTextNormal)->Color();
    const TRect inner = shrink(box, 3);
    if (mark == 0) {
        if (sc == qcscRadioButton) {
            canvas.Brush()->SetColor(ink);
            canvas.Pen()->SetColor(ink);
            canvas.Ellipse(inner);
        } else {
            fill(canvas, inner, ink);
        }
    } else if (mark == 2) {
        const int cy = (inner.top + inner.bottom) / 2;
        fill(canvas, {inner.left, cy - 1, inner.right, cy + 1}, ink);
    }
}

void TvoTheme::SplitterDraw(TvoSplitterSubclass, TCanvas& canvas, const TvoSplitterInfo& info,
                            const std::string&) {
    placeholderButton(canvas, info.Rect, qtcPanelNormal, false);
}

// --- Scroll, progress, track ---

void TvoTheme::ScrollDraw(TvoScrollSubclass, TCanvas& canvas, const TvoScrollInfo& info,
                          const std::string&) {
    placeholderFrame(canvas, info.Rect, qtcPanelNormal, false);
}

void TvoTheme::ScrollDrawButton(TvoScrollSubclass, TCanvas& canvas,
                                const TvoScrollButtonInfo& info, const std::string&) {
    const bool disabled = info.DrawState == qsbdsDisabled;
    const bool pressed = info.DrawState == qsbdsPressed;
    const TvoThemeColor face = info.DrawState == qsbdsHot ? qtcButtonHot
                               : pressed                  ? qtcButtonPressed
                               : disabled                 ? qtcButtonDisabled
                                                          : qtcButtonNormal;
    const vcl::TColor ink =
        Fonts()->GetFont(disabled ? qtfButtonTextDisabled : qtfButtonTextNormal)->Color();
    switch (info.ButtonClass) {
    case qsbcPageUp:
    case qsbcPageDown:
    case qsbcPageLeft:
    case qsbcPageRight:
        fill(canvas, info.Rect, shade(Colors()->GetColor(qtcPanelNormal), pressed ? -60 : -20));
        return;
    default: break;
    }
    placeholderButton(canvas, info.Rect, face, pressed);
    switch (info.ButtonClass) {
    case qsbcUp: placeholderArrow(canvas, info.Rect, kUp, ink); break;
    case qsbcDown: placeholderArrow(canvas, info.Rect, kDown, ink); break;
    case qsbcLeft: placeholderArrow(canvas, info.Rect, kLeft, ink); break;
    case qsbcRight: placeholderArrow(canvas, info.Rect, kRight, ink); break;
    case qsbcPlus:
    case qsbcMinus: {
        const int cx = (info.Rect.left + info.Rect.right) / 2;
        const int cy = (info.Rect.top + info.Rect.bottom) / 2;
        fill(canvas, {cx - 3, cy, cx + 4, cy + 1}, ink);
        if (info.ButtonClass == qsbcPlus) {
            fill(canvas, {cx, cy - 3, cx + 1, cy + 4}, ink);
        }
        break;
    }
    default: break;
    }
}

void TvoTheme::ScrollDrawArea(TvoScrollSubclass, TCanvas& canvas, const TvoScrollAreaInfo& info,
                              const std::string&) {
    const int step = info.DrawState == qsadsPressed ? -60 : info.DrawState == qsadsHot ? -10 : -20;
    fill(canvas, info.Rect, shade(Colors()->GetColor(qtcPanelNormal), step));
}

void TvoTheme::ProgressDraw(TvoProgressSubclass, TCanvas& canvas, const TvoProgressInfo& info,
                            const std::string&) {
    switch (info.Part) {
    case qppBarVert:
    case qppBarHorz: placeholderFrame(canvas, info.Rect, qtcEditNormal, true); break;
    default: {
        const vcl::TColor bar = Colors()->GetColor(
            info.DrawState == qpdsDisabled ? qtcButtonDisabled : qtcEditSelection);
        const bool chunk = info.Part == qppChunkVert || info.Part == qppChunkHorz;
        fill(canvas, chunk ? shrink(info.Rect, 1) : info.Rect, bar);
        break;
    }
    }
}

void TvoTheme::TrackDraw(TvoTrackSubclass, TCanvas& canvas, const TvoTrackInfo& info,
                         const std::string&) {
    outline(canvas, info.Rect, Colors()->GetColor(qtcBorder));
}

void TvoTheme::TrackBarDraw(TvoTrackSubclass, TCanvas& canvas, const TvoTrackBarInfo& info,
                            const std::string&) {
    const TRect& r = info.Rect;
    TRect groove;
    if (info.BarClass == qtbcHorizontal) {
        const int cy = (r.top + r.bottom) / 2;
        groove = {r.left, cy - 2, r.right, cy + 2};
    } else {
        const int cx = (r.left + r.right) / 2;
        groove = {cx - 2, r.top, cx + 2, r.bottom};
    }
    placeholderFrame(canvas, groove,
                     info.DrawState == qtrbdsDisabled ? qtcEditDisabled : qtcEditNormal, false);
}

void TvoTheme::TrackDrawThumb(TvoTrackSubclass, TCanvas& canvas, const TvoTrackThumbInfo& info,
                              const std::string&) {
    const TvoThemeColor face = info.DrawState == qttdsHot        ? qtcButtonHot
                               : info.DrawState == qttdsPressed  ? qtcButtonPressed
                               : info.DrawState == qttdsFocused  ? qtcButtonFocused
                               : info.DrawState == qttdsDisabled ? qtcButtonDisabled
                                                                 : qtcButtonNormal;
    placeholderButton(canvas, info.Rect, face, info.DrawState == qttdsPressed);
}

// --- Header, status ---

void TvoTheme::HeaderDraw(TvoHeaderSubclass, TCanvas& canvas, const TvoHeaderInfo& info,
                          const std::string&) {
    placeholderFrame(canvas, info.Rect, qtcButtonNormal, false);
}

void TvoTheme::HeaderDrawSection(TvoHeaderSubclass, TCanvas& canvas,
                                 const TvoHeaderSectionInfo& info, const std::string&) {
    const bool pressed = info.DrawState == qhdsPressed || info.DrawState == qhdsDragging;
    const TvoThemeColor face = info.DrawState == qhdsHot        ? qtcButtonHot
                               : pressed                         ? qtcButtonPressed
                               : info.DrawState == qhdsDisabled ? qtcButtonDisabled
                                                                 : qtcButtonNormal;
    placeholderButton(canvas, info.Rect, face, pressed);
}

void TvoTheme::HeaderDrawGlyph(TvoHeaderSubclass, TCanvas& canvas, const TvoHeaderSectionInfo&,
                               const TvoGlyphInfo& glyph, const std::string&) {
    drawGlyphAligned(canvas, glyph.Rect, glyph.Bitmap, glyph.Align);
}

void TvoTheme::StatusDraw(TvoStatusSubclass, TCanvas& canvas, const TvoStatusInfo& info,
                          const std::string&) {
    placeholderFrame(canvas, info.Rect, qtcPanelNormal, false);
}

void TvoTheme::StatusDrawPanel(TvoStatusSubclass sc, TCanvas& canvas,
                               const TvoStatusPanelInfo& info, const std::string& obj) {
    switch (info.PanelClass) {
    case qspcGripper:
        WindowDrawGripper(qwscStandard, canvas, {info.Rect, true}, obj);
        break;
    default:
        placeholderFrame(canvas, info.Rect,
                         info.PanelClass == qspcDisabled ? qtcPanelDisabled : qtcPanelNormal, true);
        break;
    }
    (void)sc;
}

void TvoTheme::StatusDrawGlyph(TvoStatusSubclass, TCanvas& canvas, const TvoStatusPanelInfo&,
                               const TvoGlyphInfo& glyph, const std::string&) {
    drawGlyphAligned(canvas, glyph.Rect, glyph.Bitmap, glyph.Align);
}

// --- Edit, group, memo, box ---

void TvoTheme::EditDraw(TvoEditSubclass, TCanvas& canvas, const TvoEditInfo& info,
                        const std::string&) {
    TvoThemeColor face = qtcEditNormal;
    switch (info.DrawState) {
    case qedsHot:
    case qedsFocusedHot: face = qtcEditHot; break;
    case qedsFocused: face = qtcEditFocused; break;
    case qedsDisabled:
    case qedsReadOnly: face = qtcEditDisabled; break;
    case qedsSelection: face = qtcEditSelection; break;
    default: break;
    }
    placeholderFrame(canvas, info.Rect, face, true);
}

void TvoTheme::EditDrawButton(TvoEditSubclass, TCanvas& canvas, const TvoEditButtonInfo& info,
                              const std::string&) {
    const bool pressed = info.DrawState == qebdsPressed;
    const bool disabled = info.DrawState == qebdsDisabled;
    const TvoThemeColor face = info.DrawState == qebdsHot ? qtcButtonHot
                               : pressed                   ? qtcButtonPressed
                               : disabled                  ? qtcButtonDisabled
                                                           : qtcButtonNormal;
    placeholderButton(canvas, info.Rect, face, pressed);
    const vcl::TColor ink =
        Fonts()->GetFont(disabled ? qtfButtonTextDisabled : qtfButtonTextNormal)->Color();
    switch (info.ButtonClass) {
    case qebcDropDown:
    case qebcDown: placeholderArrow(canvas, info.Rect, kDown, ink); break;
    case qebcUp: placeholderArrow(canvas, info.Rect, kUp, ink); break;
    case qebcLeft: placeholderArrow(canvas, info.Rect, kLeft, ink); break;
    case qebcRight: placeholderArrow(canvas, info.Rect, kRight, ink); break;
    case qebcUpDown: {
        const int mid = (info.Rect.top + info.Rect.bottom) / 2;
        placeholderArrow(canvas, {info.Rect.left, info.Rect.top, info.Rect.right, mid}, kUp, ink);
        placeholderArrow(canvas, {info.Rect.left, mid, info.Rect.right, info.Rect.bottom}, kDown,
                         ink);
        break;
    }
    case qebcDialog: {
        const int cy = (info.Rect.top + info.Rect.bottom) / 2;
        const int cx = (info.Rect.left + info.Rect.right) / 2;
        for (int dot = -1; dot <= 1; ++dot) {
            fill(canvas, {cx + 3 * dot - 1, cy, cx + 3 * dot + 1, cy + 2}, ink);
        }
        break;
    }
    default: break;
    }
}

void TvoTheme::GroupDraw(TvoGroupSubclass, TCanvas& canvas, const TvoGroupInfo& info,
                         const std::string&) {
    const TRect& r = info.Rect;
    if (emptyRect(r)) {
        return;
    }
    // The frame line runs through the middle of the caption's height and leaves the caption.
    const int top = emptyRect(info.CaptionRect)
                        ? r.top
                        : (info.CaptionRect.top + info.CaptionRect.bottom) / 2;
    const vcl::TColor line = info.DrawState == qgdsDisabled
                                 ? shade(Colors()->GetColor(qtcBorder), 100)
                                 : Colors()->GetColor(qtcBorder);
    fill(canvas, {r.left, top, r.left + 1, r.bottom}, line);
    fill(canvas, {r.right - 1, top, r.right, r.bottom}, line);
    fill(canvas, {r.left, r.bottom - 1, r.right, r.bottom}, line);
    if (emptyRect(info.CaptionRect)) {
        fill(canvas, {r.left, top, r.right, top + 1}, line);
    } else {
        fill(canvas, {r.left, top, info.CaptionRect.left, top + 1}, line);
        fill(canvas, {info.CaptionRect.right, top, r.right, top + 1}, line);
    }
}

void TvoTheme::MemoDraw(TvoMemoSubclass, TCanvas& canvas, const TvoMemoInfo& info,
                        const std::string&) {
    TvoThemeColor face = qtcEditNormal;
    switch (info.DrawState) {
    case qmdsHot: face = qtcEditHot; break;
    case qmdsFocused: face = qtcEditFocused; break;
    case qmdsDisabled:
    case qmdsReadOnly: face = qtcEditDisabled; break;
    case qmdsSelection: face = qtcEditSelection; break;
    default: break;
    }
    placeholderFrame(canvas, info.Rect, face, true);
}

void TvoTheme::BoxDraw(TvoBoxSubclass, TCanvas& canvas, const TvoBoxInfo& info,
                       const std::string&) {
    placeholderFrame(canvas, info.Rect,
                     info.DrawState == qbxdsDisabled ? qtcPanelDisabled : qtcPanelNormal, false);
}

// --- Menu, dock, tool, bar dock, bar ---

void TvoTheme::MenuDraw(TvoMenuSubclass, TCanvas& canvas, const TvoMenuInfo& info,
                        const std::string&) {
    placeholderFrame(canvas, info.Rect, qtcPanelNormal, false);
}

void TvoTheme::MenuDrawItem(TvoMenuSubclass, TCanvas& canvas, const TvoMenuItemInfo& info,
                            const std::string&) {
    const TRect& r = info.Rect;
    if (info.ItemClass == qmicSeparator) {
        const int cy = (r.top + r.bottom) / 2;
        fill(canvas, {r.left + 2, cy, r.right - 2, cy + 1}, Colors()->GetColor(qtcBorder));
        return;
    }
    if (info.DrawState == qmidsHot || info.DrawState == qmidsSelected) {
        fill(canvas, r, Colors()->GetColor(qtcEditSelection));
    }
}

void TvoTheme::MenuDrawItemGlyph(TvoMenuSubclass, TCanvas& canvas, const TvoMenuItemInfo& info,
                                 const TvoMenuGlyphInfo& glyph, const std::string&) {
    if (glyph.Bitmap != nullptr) {
        drawGlyphAligned(canvas, glyph.Rect, glyph.Bitmap, glyph.Align);
        return;
    }
    const vcl::TColor ink = Fonts()
                                ->GetFont(info.DrawState == qmidsDisabled ? qtfMenuItemTextDisabled
                                                                          : qtfMenuItemTextNormal)
                                ->Color();
    const TRect mark = shrink(glyph.Rect, std::max(1, (glyph.Rect.right - glyph.Rect.left) / 3));
    switch (glyph.Glyph) {
    case qmgCheckGlyph: fill(canvas, mark, ink); break;
    case qmgRadioGlyph:
        canvas.Brush()->SetColor(ink);
        canvas.Pen()->SetColor(ink);
        canvas.Ellipse(mark);
        break;
    case qmgSubMenuGlyph: placeholderArrow(canvas, glyph.Rect, kRight, ink); break;
    default: break;
    }
}

void TvoTheme::DockDraw(TvoDockSubclass, TCanvas& canvas, const TvoDockInfo& info,
                        const std::string&) {
    fill(canvas, info.Rect, Colors()->GetColor(qtcBarDock));
}

void TvoTheme::ToolDraw(TvoToolSubclass, TCanvas& canvas, const TvoToolInfo& info,
                        const std::string&) {
    placeholderButton(canvas, info.Rect, qtcBarDock, false);
}

void TvoTheme::ToolDrawItem(TvoToolSubclass, TCanvas& canvas, const TvoToolItemInfo& info,
                            const std::string&) {
    const TRect& r = info.Rect;
    switch (info.ItemClass) {
    case qticSeparator: {
        const int cx = (r.left + r.right) / 2;
        fill(canvas, {cx, r.top + 2, cx + 1, r.bottom - 2}, Colors()->GetColor(qtcBorder));
        return;
    }
    case qticGripper:
    case qticGripperVert:
        placeholderButton(canvas, shrink(r, 2), qtcBarDock, false);
        return;
    default: break;
    }
    switch (info.DrawState) {
    case mtidsHot:
    case mtidsCheckedHot: placeholderButton(canvas, r, qtcButtonHot, false); break;
    case mtidsPressed:
    case mtidsChecked:
    case mtidsCheckedPressed: placeholderButton(canvas, r, qtcButtonPressed, true); break;
    default: break;
    }
}

void TvoTheme::ToolDrawItemGlyph(TvoToolSubclass, TCanvas& canvas, const TvoToolItemInfo&,
                                 const TvoToolGlyphInfo& glyph, const std::string&) {
    drawGlyphAligned(canvas, glyph.Rect, glyph.Bitmap, glyph.Align);
}

void TvoTheme::BarDockDraw(TvoBarDockSubclass, TCanvas& canvas, const TvoBarDockInfo& info,
                           const std::string&) {
    fill(canvas, info.Rect, Colors()->GetColor(qtcBarDock));
}

void TvoTheme::BarDraw(TvoBarSubclass, TCanvas& canvas, const TvoBarInfo& info,
                       const std::string&) {
    placeholderFrame(canvas, info.Rect, qtcPanelNormal, false);
}

void TvoTheme::BarDrawCaption(TvoBarSubclass, TCanvas& canvas, const TvoBarCaptionInfo& info,
                              const std::string&) {
    placeholderCaption(canvas, info.Rect, true);
}

void TvoTheme::BarDrawButton(TvoBarSubclass, TCanvas& canvas, const TvoBarButtonInfo& info,
                             const std::string&) {
    const bool pressed = info.DrawState == qbbdsPressed;
    placeholderButton(canvas, info.Rect, info.DrawState == qbbdsHot ? qtcButtonHot : qtcButtonNormal,
                      pressed);
    const vcl::TColor ink = Fonts()->GetFont(qtfButtonTextNormal)->Color();
    switch (info.ButtonClass) {
    case qbbcUp: placeholderArrow(canvas, info.Rect, kUp, ink); break;
    case qbbcDown: placeholderArrow(canvas, info.Rect, kDown, ink); break;
    case qbbcClose: fill(canvas, shrink(info.Rect, 5), ink); break;
    default: break;
    }
}

void TvoTheme::BarDrawItem(TvoBarSubclass, TCanvas& canvas, const TvoBarItemInfo& info,
                           const std::string&) {
    if (info.DrawState == qbidsHot || info.DrawState == qbidsPressed) {
        placeholderButton(canvas, info.Rect, qtcButtonHot, info.DrawState == qbidsPressed);
    }
}

// --- Tab, list, tree, grid ---

void TvoTheme::TabDraw(TvoTabSubclass, TCanvas& canvas, const TvoTabInfo& info,
                       const std::string&) {
    placeholderFrame(canvas, info.Rect, qtcPanelNormal, false);
}

void TvoTheme::TabDrawItem(TvoTabSubclass, TCanvas& canvas, const TvoTabItemInfo& info,
                           const std::string&) {
    const bool active = info.DrawState == qtidsActive || info.DrawState == qtidsActiveHot ||
                        info.DrawState == qtidsActiveDisabled;
    const bool hot = info.DrawState == qtidsHot || info.DrawState == qtidsActiveHot;
    placeholderFrame(canvas, info.Rect,
                     active ? qtcPanelNormal : hot ? qtcButtonHot : qtcButtonNormal, false);
    if (active) {
        // The selected tab is marked by a caption-coloured strip along its outer edge.
        TRect strip = info.Rect;
        const int item = static_cast<int>(info.ItemClass) / 3; // top, left, right, bottom
        if (item == 0) {
            strip.bottom = strip.top + 3;
        } else if (item == 1) {
            strip.right = strip.left + 3;
        } else if (item == 2) {
            strip.left = strip.right - 3;
        } else {
            strip.top = strip.bottom - 3;
        }
        placeholderCaption(canvas, strip, info.DrawState != qtidsActiveDisabled);
    }
}

void TvoTheme::TabDrawButton(TvoTabSubclass, TCanvas& canvas, const TvoTabButtonInfo& info,
                             const std::string&) {
    const bool pressed = info.DrawState == qtbdsPressed;
    placeholderButton(canvas, info.Rect, info.DrawState == qtbdsHot ? qtcButtonHot : qtcButtonNormal,
                      pressed);
    const vcl::TColor ink = Fonts()
                                ->GetFont(info.DrawState == qtbdsDisabled ? qtfButtonTextDisabled
                                                                          : qtfButtonTextNormal)
                                ->Color();
    switch (info.ButtonClass) {
    case qtbcLeft: placeholderArrow(canvas, info.Rect, kLeft, ink); break;
    case qtbcRight: placeholderArrow(canvas, info.Rect, kRight, ink); break;
    case qtbcUp: placeholderArrow(canvas, info.Rect, kUp, ink); break;
    case qtbcDown: placeholderArrow(canvas, info.Rect, kDown, ink); break;
    case qtbcClose: fill(canvas, shrink(info.Rect, 5), ink); break;
    default: break;
    }
}

void TvoTheme::TabDrawGlyph(TvoTabSubclass, TCanvas& canvas, const TvoTabItemInfo&,
                            const TvoGlyphInfo& glyph, const std::string&) {
    drawGlyphAligned(canvas, glyph.Rect, glyph.Bitmap, glyph.Align);
}

void TvoTheme::ListDraw(TvoListSubclass, TCanvas& canvas, const TvoListInfo& info,
                        const std::string&) {
    placeholderFrame(canvas, info.Rect, qtcList, true);
}

void TvoTheme::ListDrawColumn(TvoListSubclass, TCanvas& canvas, const TvoListColumnInfo& info,
                              const std::string&) {
    placeholderButton(canvas, info.Rect, qtcButtonNormal, false);
}

void TvoTheme::ListDrawItem(TvoListSubclass, TCanvas& canvas, const TvoListItemInfo& info,
                            const std::string&) {
    switch (info.DrawState) {
    case qlidsSelected: fill(canvas, info.Rect, Colors()->GetColor(qtcEditSelection)); break;
    case qlidsHot: fill(canvas, info.Rect, Colors()->GetColor(qtcButtonHot)); break;
    case qlidsFocused:
        fill(canvas, info.Rect, Colors()->GetColor(qtcEditSelection));
        outline(canvas, info.Rect, Colors()->GetColor(qtcBorder));
        break;
    default: break;
    }
}

void TvoTheme::ListDrawGlyph(TvoListSubclass, TCanvas& canvas, const TvoListItemInfo& info,
                             const TvoListGlyphInfo& glyph, const std::string& obj) {
    if (glyph.Glyph == qlgCustom) {
        drawGlyphAligned(canvas, glyph.Rect, glyph.Bitmap, glyph.Align);
        return;
    }
    const bool disabled = info.DrawState == qlidsDisabled;
    const TvoCheckDrawState state =
        glyph.Glyph == qlgChecked     ? (disabled ? qcdsCheckedDisabled : qcdsCheckedNormal)
        : glyph.Glyph == qlgUnchecked ? (disabled ? qcdsUncheckedDisabled : qcdsUncheckedNormal)
                                      : (disabled ? qcdsMixedDisabled : qcdsMixedNormal);
    CheckDraw(qcscCheckBox, canvas, {glyph.Rect, state}, obj);
}

void TvoTheme::TreeDraw(TvoTreeSubclass, TCanvas& canvas, const TvoTreeInfo& info,
                        const std::string&) {
    placeholderFrame(canvas, info.Rect, qtcTree, true);
}

void TvoTheme::TreeDrawItem(TvoTreeSubclass, TCanvas& canvas, const TvoTreeItemInfo& info,
                            const std::string&) {
    switch (info.DrawState) {
    case qridsSelected:
    case qridsFocused: fill(canvas, info.Rect, Colors()->GetColor(qtcEditSelection)); break;
    case qridsHot: fill(canvas, info.Rect, Colors()->GetColor(qtcButtonHot)); break;
    default: break;
    }
}

void TvoTheme::TreeDrawGlyph(TvoTreeSubclass, TCanvas& canvas, const TvoTreeItemInfo&,
                             const TvoGlyphInfo& glyph, const std::string&) {
    drawGlyphAligned(canvas, glyph.Rect, glyph.Bitmap, glyph.Align);
}

void TvoTheme::GridDraw(TvoGridSubclass, TCanvas& canvas, const TvoGridInfo& info,
                        const std::string&) {
    placeholderFrame(canvas, info.Rect, qtcGrid, true);
}

void TvoTheme::GridDrawItem(TvoGridSubclass, TCanvas& canvas, const TvoGridItemInfo& info,
                            const std::string&) {
    if (info.ItemClass == qgicFixed) {
        placeholderButton(canvas, info.Rect, qtcButtonNormal, false);
        return;
    }
    const vcl::TColor face = info.DrawState == qgidsSelected || info.DrawState == qgidsFocused
                                 ? Colors()->GetColor(qtcEditSelection)
                                 : Colors()->GetColor(qtcGrid);
    fill(canvas, info.Rect, face);
    const vcl::TColor line = shade(Colors()->GetColor(qtcGrid), -40);
    fill(canvas, {info.Rect.right - 1, info.Rect.top, info.Rect.right, info.Rect.bottom}, line);
    fill(canvas, {info.Rect.left, info.Rect.bottom - 1, info.Rect.right, info.Rect.bottom}, line);
}

void TvoTheme::GridDrawGlyph(TvoGridSubclass, TCanvas& canvas, const TvoGridItemInfo&,
                             const TvoGlyphInfo& glyph, const std::string&) {
    drawGlyphAligned(canvas, glyph.Rect, glyph.Bitmap, glyph.Align);
}

} // namespace vo
