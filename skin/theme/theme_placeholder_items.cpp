// The base theme's placeholder look for edits, groups, memos, boxes, menus, docks, tools, bars,
// tabs, lists, trees and grids (the look itself is described in theme_placeholder.cpp).
#include "skin/theme/Vo_theme.h"

#include "skin/theme/placeholder_paint.h"

#include <algorithm>

namespace vo {

using namespace placeholder;

// --- Edit, group, memo, box ---

void TvoTheme::EditDraw(TvoEditSubclass, TCanvas& canvas, const TvoEditInfo& info,
                        const std::string&) {
    // Focused-hot maps to the hot face rather than the focused face. Read-only shares the disabled
    // colour. Every state is framed sunken.
    TvoThemeColor face = qtcEditNormal;
    switch (info.DrawState) {
    case qedsHot:
    case qedsFocusedHot:
        face = qtcEditHot;
        break;
    case qedsFocused:
        face = qtcEditFocused;
        break;
    case qedsDisabled:
    case qedsReadOnly:
        face = qtcEditDisabled;
        break;
    case qedsSelection:
        face = qtcEditSelection;
        break;
    default:
        break;
    }
    PlaceholderFrame(canvas, info.Rect, face, true);
}

void TvoTheme::EditDrawButton(TvoEditSubclass, TCanvas& canvas, const TvoEditButtonInfo& info,
                              const std::string&) {
    // Disabled only changes the face colour and the ink. Only the pressed state sinks the bevel.
    const bool pressed = info.DrawState == qebdsPressed;
    const bool disabled = info.DrawState == qebdsDisabled;
    const TvoThemeColor face = info.DrawState == qebdsHot ? qtcButtonHot
                               : pressed                  ? qtcButtonPressed
                               : disabled                 ? qtcButtonDisabled
                                                          : qtcButtonNormal;
    PlaceholderButton(canvas, info.Rect, face, pressed);
    const vcl::TColor ink =
        Fonts()->GetFont(disabled ? qtfButtonTextDisabled : qtfButtonTextNormal)->Color();
    switch (info.ButtonClass) {
    case qebcDropDown:
    case qebcDown:
        PlaceholderArrow(canvas, info.Rect, TvoArrowDirection::Down, ink);
        break;
    case qebcUp:
        PlaceholderArrow(canvas, info.Rect, TvoArrowDirection::Up, ink);
        break;
    case qebcLeft:
        PlaceholderArrow(canvas, info.Rect, TvoArrowDirection::Left, ink);
        break;
    case qebcRight:
        PlaceholderArrow(canvas, info.Rect, TvoArrowDirection::Right, ink);
        break;
    // The rect is split at its vertical midpoint and each half gets its own arrow sized from that
    // half. A 16x20 button gives halves of 16x10, so each arrow has size 3.
    case qebcUpDown: {
        const int mid = (info.Rect.top + info.Rect.bottom) / 2;
        PlaceholderArrow(canvas, {info.Rect.left, info.Rect.top, info.Rect.right, mid},
                         TvoArrowDirection::Up, ink);
        PlaceholderArrow(canvas, {info.Rect.left, mid, info.Rect.right, info.Rect.bottom},
                         TvoArrowDirection::Down, ink);
        break;
    }
    case qebcDialog: {
        const int cy = (info.Rect.top + info.Rect.bottom) / 2;
        const int cx = (info.Rect.left + info.Rect.right) / 2;
        // Three 2x2 dots are centred on (cx, cy), with left edges at cx-4, cx-1 and cx+2. That
        // leaves a 1-pixel gap between neighbours.
        for (int dot = -1; dot <= 1; ++dot) {
            Fill(canvas, {cx + 3 * dot - 1, cy, cx + 3 * dot + 1, cy + 2}, ink);
        }
        break;
    }
    default:
        break;
    }
}

void TvoTheme::GroupDraw(TvoGroupSubclass, TCanvas& canvas, const TvoGroupInfo& info,
                         const std::string&) {
    const TRect& r = info.Rect;
    // The group's interior is never filled; only the frame lines are painted.
    if (EmptyRect(r)) {
        return;
    }
    // The frame line runs through the middle of the caption's height and leaves the caption.
    const int top =
        EmptyRect(info.CaptionRect) ? r.top : (info.CaptionRect.top + info.CaptionRect.bottom) / 2;
    // A disabled group shades the Border colour by 100 instead of using it as is.
    const vcl::TColor line = info.DrawState == qgdsDisabled
                                 ? Shade(Colors()->GetColor(qtcBorder), 100)
                                 : Colors()->GetColor(qtcBorder);
    Fill(canvas, {r.left, top, r.left + 1, r.bottom}, line);
    Fill(canvas, {r.right - 1, top, r.right, r.bottom}, line);
    Fill(canvas, {r.left, r.bottom - 1, r.right, r.bottom}, line);
    // With no caption, the top line runs the full width. Otherwise it stops at the caption's left
    // and right edges.
    if (EmptyRect(info.CaptionRect)) {
        Fill(canvas, {r.left, top, r.right, top + 1}, line);
    } else {
        Fill(canvas, {r.left, top, info.CaptionRect.left, top + 1}, line);
        Fill(canvas, {info.CaptionRect.right, top, r.right, top + 1}, line);
    }
}

void TvoTheme::MemoDraw(TvoMemoSubclass, TCanvas& canvas, const TvoMemoInfo& info,
                        const std::string&) {
    TvoThemeColor face = qtcEditNormal;
    // The same mapping as EditDraw, except that no focused-hot case exists here.
    switch (info.DrawState) {
    case qmdsHot:
        face = qtcEditHot;
        break;
    case qmdsFocused:
        face = qtcEditFocused;
        break;
    case qmdsDisabled:
    case qmdsReadOnly:
        face = qtcEditDisabled;
        break;
    case qmdsSelection:
        face = qtcEditSelection;
        break;
    default:
        break;
    }
    PlaceholderFrame(canvas, info.Rect, face, true);
}

void TvoTheme::BoxDraw(TvoBoxSubclass, TCanvas& canvas, const TvoBoxInfo& info,
                       const std::string&) {
    PlaceholderFrame(canvas, info.Rect,
                     info.DrawState == qbxdsDisabled ? qtcPanelDisabled : qtcPanelNormal, false);
}

// --- Menu, dock, tool, bar dock, bar ---

void TvoTheme::MenuDraw(TvoMenuSubclass, TCanvas& canvas, const TvoMenuInfo& info,
                        const std::string&) {
    PlaceholderFrame(canvas, info.Rect, qtcPanelNormal, false);
}

void TvoTheme::MenuDrawItem(TvoMenuSubclass, TCanvas& canvas, const TvoMenuItemInfo& info,
                            const std::string&) {
    const TRect& r = info.Rect;
    // A separator is a 1-pixel Border line across the middle, inset 2 pixels at each end. Drawing
    // returns before any state highlight is applied.
    if (info.ItemClass == qmicSeparator) {
        const int cy = (r.top + r.bottom) / 2;
        Fill(canvas, {r.left + 2, cy, r.right - 2, cy + 1}, Colors()->GetColor(qtcBorder));
        return;
    }
    // Only hot and selected items are highlighted. Other states leave whatever the menu background
    // already shows.
    if (info.DrawState == qmidsHot || info.DrawState == qmidsSelected) {
        Fill(canvas, r, Colors()->GetColor(qtcEditSelection));
    }
}

void TvoTheme::MenuDrawItemGlyph(TvoMenuSubclass, TCanvas& canvas, const TvoMenuItemInfo& info,
                                 const TvoMenuGlyphInfo& glyph, const std::string&) {
    // A supplied bitmap takes precedence over the built-in marks.
    if (glyph.Bitmap != nullptr) {
        DrawGlyphAligned(canvas, glyph.Rect, glyph.Bitmap, glyph.Align);
        return;
    }
    const vcl::TColor ink = Fonts()
                                ->GetFont(info.DrawState == qmidsDisabled ? qtfMenuItemTextDisabled
                                                                          : qtfMenuItemTextNormal)
                                ->Color();
    // The mark is inset by a third of the glyph width, with a minimum inset of 1. A 16-pixel glyph
    // is inset 5, which leaves a 6-pixel mark.
    const TRect mark = Shrink(glyph.Rect, std::max(1, (glyph.Rect.right - glyph.Rect.left) / 3));
    switch (glyph.Glyph) {
    case qmgCheckGlyph:
        Fill(canvas, mark, ink);
        break;
    case qmgRadioGlyph:
        // Only the colours are set before the ellipse; pen and brush styles stay as previously
        // left on the canvas.
        canvas.Brush()->SetColor(ink);
        canvas.Pen()->SetColor(ink);
        canvas.Ellipse(mark);
        break;
    case qmgSubMenuGlyph:
        PlaceholderArrow(canvas, glyph.Rect, TvoArrowDirection::Right, ink);
        break;
    default:
        break;
    }
}

void TvoTheme::DockDraw(TvoDockSubclass, TCanvas& canvas, const TvoDockInfo& info,
                        const std::string&) {
    Fill(canvas, info.Rect, Colors()->GetColor(qtcBarDock));
}

void TvoTheme::ToolDraw(TvoToolSubclass, TCanvas& canvas, const TvoToolInfo& info,
                        const std::string&) {
    PlaceholderButton(canvas, info.Rect, qtcBarDock, false);
}

void TvoTheme::ToolDrawItem(TvoToolSubclass, TCanvas& canvas, const TvoToolItemInfo& info,
                            const std::string&) {
    const TRect& r = info.Rect;
    // Separators and grippers return after their own shape, so no state styling is applied to
    // them.
    switch (info.ItemClass) {
    case qticSeparator: {
        const int cx = (r.left + r.right) / 2;
        // The separator is a vertical 1-pixel line at the centre, inset 2 pixels from the top and
        // bottom.
        Fill(canvas, {cx, r.top + 2, cx + 1, r.bottom - 2}, Colors()->GetColor(qtcBorder));
        return;
    }
    case qticGripper:
    case qticGripperVert:
        PlaceholderButton(canvas, Shrink(r, 2), qtcBarDock, false);
        return;
    default:
        break;
    }
    // Items in states with no case here draw nothing, so the toolbar shows through. Checked items
    // without hot look the same as pressed ones.
    switch (info.DrawState) {
    case mtidsHot:
    case mtidsCheckedHot:
        PlaceholderButton(canvas, r, qtcButtonHot, false);
        break;
    case mtidsPressed:
    case mtidsChecked:
    case mtidsCheckedPressed:
        PlaceholderButton(canvas, r, qtcButtonPressed, true);
        break;
    default:
        break;
    }
}

void TvoTheme::ToolDrawItemGlyph(TvoToolSubclass, TCanvas& canvas, const TvoToolItemInfo&,
                                 const TvoToolGlyphInfo& glyph, const std::string&) {
    DrawGlyphAligned(canvas, glyph.Rect, glyph.Bitmap, glyph.Align);
}

void TvoTheme::BarDockDraw(TvoBarDockSubclass, TCanvas& canvas, const TvoBarDockInfo& info,
                           const std::string&) {
    Fill(canvas, info.Rect, Colors()->GetColor(qtcBarDock));
}

void TvoTheme::BarDraw(TvoBarSubclass, TCanvas& canvas, const TvoBarInfo& info,
                       const std::string&) {
    PlaceholderFrame(canvas, info.Rect, qtcPanelNormal, false);
}

void TvoTheme::BarDrawCaption(TvoBarSubclass, TCanvas& canvas, const TvoBarCaptionInfo& info,
                              const std::string&) {
    PlaceholderCaption(canvas, info.Rect, true);
}

void TvoTheme::BarDrawButton(TvoBarSubclass, TCanvas& canvas, const TvoBarButtonInfo& info,
                             const std::string&) {
    const bool pressed = info.DrawState == qbbdsPressed;
    PlaceholderButton(canvas, info.Rect,
                      info.DrawState == qbbdsHot ? qtcButtonHot : qtcButtonNormal, pressed);
    // Bar buttons always use the normal text ink; no state here selects a disabled colour.
    const vcl::TColor ink = Fonts()->GetFont(qtfButtonTextNormal)->Color();
    switch (info.ButtonClass) {
    case qbbcUp:
        PlaceholderArrow(canvas, info.Rect, TvoArrowDirection::Up, ink);
        break;
    case qbbcDown:
        PlaceholderArrow(canvas, info.Rect, TvoArrowDirection::Down, ink);
        break;
    case qbbcClose:
        // The close mark is a solid square inset 5 pixels on every side.
        Fill(canvas, Shrink(info.Rect, 5), ink);
        break;
    default:
        break;
    }
}

void TvoTheme::BarDrawItem(TvoBarSubclass, TCanvas& canvas, const TvoBarItemInfo& info,
                           const std::string&) {
    // Only hot and pressed items are drawn. Both use the hot face, and pressed sinks it.
    if (info.DrawState == qbidsHot || info.DrawState == qbidsPressed) {
        PlaceholderButton(canvas, info.Rect, qtcButtonHot, info.DrawState == qbidsPressed);
    }
}

// --- Tab, list, tree, grid ---

void TvoTheme::TabDraw(TvoTabSubclass, TCanvas& canvas, const TvoTabInfo& info,
                       const std::string&) {
    PlaceholderFrame(canvas, info.Rect, qtcPanelNormal, false);
}

void TvoTheme::TabDrawItem(TvoTabSubclass, TCanvas& canvas, const TvoTabItemInfo& info,
                           const std::string&) {
    // The active flag covers all three active variants. Hot covers both the plain hot and the
    // active-hot states.
    const bool active = info.DrawState == qtidsActive || info.DrawState == qtidsActiveHot ||
                        info.DrawState == qtidsActiveDisabled;
    const bool hot = info.DrawState == qtidsHot || info.DrawState == qtidsActiveHot;
    // An active tab takes the panel colour that TabDraw uses for its body. Inactive tabs take a
    // button colour.
    PlaceholderFrame(canvas, info.Rect,
                     active ? qtcPanelNormal
                     : hot  ? qtcButtonHot
                            : qtcButtonNormal,
                     false);
    if (active) {
        // The selected tab is marked by a caption-coloured strip along its outer edge.
        TRect strip = info.Rect;
        // The strip side relies on the item classes being declared in groups of three per side.
        // For example, value 4 gives 1, a 3-pixel strip on the left edge. Any value of 9 or more
        // falls to the bottom case.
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
        // Active-disabled tabs get the inactive caption colour for their strip.
        PlaceholderCaption(canvas, strip, info.DrawState != qtidsActiveDisabled);
    }
}

void TvoTheme::TabDrawButton(TvoTabSubclass, TCanvas& canvas, const TvoTabButtonInfo& info,
                             const std::string&) {
    // As with the edit button, disabled only changes the ink, never the face.
    const bool pressed = info.DrawState == qtbdsPressed;
    PlaceholderButton(canvas, info.Rect,
                      info.DrawState == qtbdsHot ? qtcButtonHot : qtcButtonNormal, pressed);
    const vcl::TColor ink =
        Fonts()
            ->GetFont(info.DrawState == qtbdsDisabled ? qtfButtonTextDisabled : qtfButtonTextNormal)
            ->Color();
    switch (info.ButtonClass) {
    case qtbcLeft:
        PlaceholderArrow(canvas, info.Rect, TvoArrowDirection::Left, ink);
        break;
    case qtbcRight:
        PlaceholderArrow(canvas, info.Rect, TvoArrowDirection::Right, ink);
        break;
    case qtbcUp:
        PlaceholderArrow(canvas, info.Rect, TvoArrowDirection::Up, ink);
        break;
    case qtbcDown:
        PlaceholderArrow(canvas, info.Rect, TvoArrowDirection::Down, ink);
        break;
    case qtbcClose:
        Fill(canvas, Shrink(info.Rect, 5), ink);
        break;
    default:
        break;
    }
}

void TvoTheme::TabDrawGlyph(TvoTabSubclass, TCanvas& canvas, const TvoTabItemInfo&,
                            const TvoGlyphInfo& glyph, const std::string&) {
    DrawGlyphAligned(canvas, glyph.Rect, glyph.Bitmap, glyph.Align);
}

void TvoTheme::ListDraw(TvoListSubclass, TCanvas& canvas, const TvoListInfo& info,
                        const std::string&) {
    PlaceholderFrame(canvas, info.Rect, qtcList, true);
}

void TvoTheme::ListDrawColumn(TvoListSubclass, TCanvas& canvas, const TvoListColumnInfo& info,
                              const std::string&) {
    PlaceholderButton(canvas, info.Rect, qtcButtonNormal, false);
}

void TvoTheme::ListDrawItem(TvoListSubclass, TCanvas& canvas, const TvoListItemInfo& info,
                            const std::string&) {
    // Focused items draw the selection fill plus a Border outline. States without a case, such as
    // normal or disabled, draw nothing.
    switch (info.DrawState) {
    case qlidsSelected:
        Fill(canvas, info.Rect, Colors()->GetColor(qtcEditSelection));
        break;
    case qlidsHot:
        Fill(canvas, info.Rect, Colors()->GetColor(qtcButtonHot));
        break;
    case qlidsFocused:
        Fill(canvas, info.Rect, Colors()->GetColor(qtcEditSelection));
        Outline(canvas, info.Rect, Colors()->GetColor(qtcBorder));
        break;
    default:
        break;
    }
}

void TvoTheme::ListDrawGlyph(TvoListSubclass, TCanvas& canvas, const TvoListItemInfo& info,
                             const TvoListGlyphInfo& glyph, const std::string& obj) {
    // A custom glyph is drawn from its bitmap. Every other glyph is turned into a check-box state
    // and drawn through CheckDraw, so list checks match real check boxes.
    if (glyph.Glyph == qlgCustom) {
        DrawGlyphAligned(canvas, glyph.Rect, glyph.Bitmap, glyph.Align);
        return;
    }
    const bool disabled = info.DrawState == qlidsDisabled;
    // Any glyph other than checked or unchecked is treated as mixed, and the item's disabled state
    // carries over to the check.
    const TvoCheckDrawState state =
        glyph.Glyph == qlgChecked     ? (disabled ? qcdsCheckedDisabled : qcdsCheckedNormal)
        : glyph.Glyph == qlgUnchecked ? (disabled ? qcdsUncheckedDisabled : qcdsUncheckedNormal)
                                      : (disabled ? qcdsMixedDisabled : qcdsMixedNormal);
    CheckDraw(qcscCheckBox, canvas, {glyph.Rect, state}, obj);
}

void TvoTheme::TreeDraw(TvoTreeSubclass, TCanvas& canvas, const TvoTreeInfo& info,
                        const std::string&) {
    PlaceholderFrame(canvas, info.Rect, qtcTree, true);
}

void TvoTheme::TreeDrawItem(TvoTreeSubclass, TCanvas& canvas, const TvoTreeItemInfo& info,
                            const std::string&) {
    // Unlike list items, a focused tree item gets the plain selection fill with no outline.
    switch (info.DrawState) {
    case qridsSelected:
    case qridsFocused:
        Fill(canvas, info.Rect, Colors()->GetColor(qtcEditSelection));
        break;
    case qridsHot:
        Fill(canvas, info.Rect, Colors()->GetColor(qtcButtonHot));
        break;
    default:
        break;
    }
}

void TvoTheme::TreeDrawGlyph(TvoTreeSubclass, TCanvas& canvas, const TvoTreeItemInfo&,
                             const TvoGlyphInfo& glyph, const std::string&) {
    DrawGlyphAligned(canvas, glyph.Rect, glyph.Bitmap, glyph.Align);
}

void TvoTheme::GridDraw(TvoGridSubclass, TCanvas& canvas, const TvoGridInfo& info,
                        const std::string&) {
    PlaceholderFrame(canvas, info.Rect, qtcGrid, true);
}

void TvoTheme::GridDrawItem(TvoGridSubclass, TCanvas& canvas, const TvoGridItemInfo& info,
                            const std::string&) {
    // Fixed cells are drawn as raised normal buttons and skip the selection and line logic.
    if (info.ItemClass == qgicFixed) {
        PlaceholderButton(canvas, info.Rect, qtcButtonNormal, false);
        return;
    }
    const vcl::TColor face = info.DrawState == qgidsSelected || info.DrawState == qgidsFocused
                                 ? Colors()->GetColor(qtcEditSelection)
                                 : Colors()->GetColor(qtcGrid);
    Fill(canvas, info.Rect, face);
    // The grid lines use the grid colour shaded by -40, whatever the selection. Each cell draws
    // only its right and bottom edges, so neighbouring cells share single 1-pixel lines.
    const vcl::TColor line = Shade(Colors()->GetColor(qtcGrid), -40);
    Fill(canvas, {info.Rect.right - 1, info.Rect.top, info.Rect.right, info.Rect.bottom}, line);
    Fill(canvas, {info.Rect.left, info.Rect.bottom - 1, info.Rect.right, info.Rect.bottom}, line);
}

void TvoTheme::GridDrawGlyph(TvoGridSubclass, TCanvas& canvas, const TvoGridItemInfo&,
                             const TvoGlyphInfo& glyph, const std::string&) {
    DrawGlyphAligned(canvas, glyph.Rect, glyph.Bitmap, glyph.Align);
}

} // namespace vo
