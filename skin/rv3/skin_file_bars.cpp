// The bar and item elements of TVoSkinFile: menu, dock, tool bar, bar dock, bar, tabs, list,
// tree and grid.
#include "skin/rv3/Theme_rv3.h"

#include "platform/win/gdi/user_draw.h"
#include "skin/bitmap/Vo_utils.h"
#include "skin/rv3/skin_file_draw.h"
#include "skin/rv3/skin_file_states.h"

namespace vo {

namespace {

// Object name that selects the skin's fixed slot object instead of a named one; IsDockDefined and
// IsToolDefined compare obj with it to choose which test applies.
constexpr const char* kDefaultObject = "default";

// Rows pairing a menu item draw state with the theme font whose colour paints the arrows and
// caption glyphs in MenuDrawItem; hot, selected and disabled each have their own font.
constexpr TStateRow<TvoMenuItemDrawState, TvoThemeFont> kMenuFonts[] = {
    {qmidsHot, qtfMenuItemTextHot},
    {qmidsSelected, qtfMenuItemTextSelected},
    {qmidsDisabled, qtfMenuItemTextDisabled},
};

// MapState is given qtfMenuItemTextNormal along with the table, for draw states that have no row
// in kMenuFonts; callers here use only the font's colour.
TvoThemeFont MenuFontOf(TvoMenuItemDrawState state) {
    return MapState(kMenuFonts, state, qtfMenuItemTextNormal);
}

// The scroll arrow of a menu: 7 wide and 4 high, centred in the item.
void MenuArrow(TCanvas& canvas, const TRect& item, bool up, vcl::TColor color) {
    const TRect r = CentredRect(7, 4, item);
    // Middle column of the arrow: with left 10 and right 17 the columns run 10 to 16 and the apex
    // is (10 + 17 - 1) / 2 = 13.
    const int apex = (r.left + r.right - 1) / 2;
    canvas.Pen()->SetColor(color);
    // The brush takes the same solid colour as the pen so the triangle is filled, not only
    // outlined.
    canvas.Brush()->SetStyle(vcl::bsSolid);
    canvas.Brush()->SetColor(color);
    if (up) {
        // Up arrow: base along the last row, tip on the top row; right - 1 and bottom - 1 are the
        // last column and row of r.
        canvas.Polygon({{r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}, {apex, r.top}});
    } else {
        // Down arrow mirrors it: base on the top row, tip on the last row.
        canvas.Polygon({{r.left, r.top}, {r.right - 1, r.top}, {apex, r.bottom - 1}});
    }
}

// The order of the sides matters: SideOf casts item / 3 straight into this enum, so kTop must be
// 0, kLeft 1, kRight 2 and kBottom 3.
enum class TTabSide : std::uint8_t { kTop, kLeft, kRight, kBottom };

TTabSide SideOf(TvoTabItemClass item) {
    // Tab item classes come in runs of three per side: item value 4 gives 4 / 3 = 1, kLeft, and
    // value 7 gives 2, kRight.
    return static_cast<TTabSide>(static_cast<int>(item) / 3);
}

} // namespace

// --- Menu ---------------------------------------------------------------------------------------

int TVoSkinFile::MenuSlot(TvoMenuSubclass sc) {
    // Menu bars use the menu bar slot; every other subclass shares the popup menu slot.
    return sc == qmscMenuBar ? kSlotMenuBar : kSlotPopupMenu;
}

// obj is ignored: a menu counts as defined when its slot object exists.
bool TVoSkinFile::IsMenuDefined(TvoMenuSubclass sc, const std::string&) {
    return Slot(MenuSlot(sc)) != nullptr;
}

TRect TVoSkinFile::MenuGetClientRect(TvoMenuSubclass sc, const TvoMenuInfo& info,
                                     const std::string&) {
    // The margins of the slot object's "Frame" part inset the rect; with no frame the whole rect
    // is the client area.
    const TRvSkinObject* frame = FindPart(Slot(MenuSlot(sc)), "Frame");
    return frame != nullptr ? InsetByMargins(info.Rect, *frame) : info.Rect;
}

void TVoSkinFile::MenuDraw(TvoMenuSubclass sc, TCanvas& canvas, const TvoMenuInfo& info,
                           const std::string& obj) {
    // Drawing resolves obj against the slot, while the client rect above reads the slot object
    // directly.
    DrawPart(FindPart(Resolve(obj, MenuSlot(sc)), "Frame"), canvas, info.Rect);
}

// The items are children of the menu's default object; a control may name the child to use.
void TVoSkinFile::MenuDrawItem(TvoMenuSubclass sc, TCanvas& canvas, const TvoMenuItemInfo& info,
                               const std::string& obj) {
    // Items are looked up under the slot object; obj only names a preferred child, and without the
    // slot nothing is drawn.
    TRvSkinObject* menu = Slot(MenuSlot(sc));
    if (menu == nullptr) {
        return;
    }
    const bool bar = sc == qmscMenuBar;
    // Computed once for the item; separators ignore it and always draw in ssNormal.
    const TRvState state = SkinState(info.DrawState);
    switch (info.ItemClass) {
    case qmicNormal:
        // obj is tried as a child name before the generic "Item".
        DrawPart(FindFirstPart(menu, {obj, "Item"}), canvas, info.Rect, state);
        break;
    case qmicSeparator: {
        // Bar separators skip obj and try "separator" then "item"; popup separators try obj, then
        // "Separator", then "item".
        TRvSkinObject* item = bar ? FindFirstPart(menu, {"separator", "item"})
                                  : FindFirstPart(menu, {obj, "Separator", "item"});
        if (item != nullptr) {
            // "-" is set only for this draw and cleared right after, so the shared skin object is
            // left with empty text for later items.
            item->SetText("-");
            DrawPart(item, canvas, info.Rect, ssNormal);
            item->SetText("");
        }
        break;
    }
    case qmicHomeButton:
    case qmicEndButton: {
        // Home is the up arrow, End the down arrow.
        const bool up = info.ItemClass == qmicHomeButton;
        // On a bar both buttons use the plain "item"; in a popup "upbutton" or "downbutton" comes
        // before "item".
        TRvSkinObject* item = bar ? FindPart(menu, "item")
                                  : FindFirstPart(menu, {up ? "upbutton" : "downbutton", "item"});
        DrawPart(item, canvas, info.Rect, state);
        // The arrow is drawn over the item in the colour of the menu font for this draw state.
        MenuArrow(canvas, info.Rect, up, Fonts()->GetFont(MenuFontOf(info.DrawState))->Color());
        break;
    }
    case qmicMin:
    case qmicRestore:
    case qmicClose: {
        const char* name = info.ItemClass == qmicMin       ? "Min"
                           : info.ItemClass == qmicRestore ? "Restore"
                                                           : "Close";
        // A skin part named after the button wins and is centred in the item; the break skips the
        // system glyph.
        if (TRvSkinObject* button = FindPart(menu, name)) {
            DrawPartCentred(button, canvas, info.Rect, state);
            break;
        }
        // With no such part the caption glyph is drawn instead, coloured like the menu text for
        // the same state.
        const win::UINT glyph = info.ItemClass == qmicMin       ? win::DFCS_CAPTIONMIN
                                : info.ItemClass == qmicRestore ? win::DFCS_CAPTIONRESTORE
                                                                : win::DFCS_CAPTIONCLOSE;
        DrawFrameControlGlyph(canvas.Handle(), info.Rect, win::DFC_CAPTION, glyph,
                              Fonts()->GetFont(MenuFontOf(info.DrawState))->Color());
        break;
    }
    default:
        break;
    }
}

void TVoSkinFile::MenuDrawItemGlyph(TvoMenuSubclass sc, TCanvas& canvas,
                                    const TvoMenuItemInfo& info, const TvoMenuGlyphInfo& glyph,
                                    const std::string& obj) {
    // The base theme draws first; the system menu bitmap is then drawn over its result.
    TvoTheme::MenuDrawItemGlyph(sc, canvas, info, glyph, obj);
    // Only a non-empty system menu bitmap is drawn, centred in the glyph rect at its own size.
    if (glyph.Glyph == qmgSysMenu && glyph.Bitmap != nullptr && !glyph.Bitmap->Empty()) {
        const TRect at = CentredRect(glyph.Bitmap->Width(), glyph.Bitmap->Height(), glyph.Rect);
        glyph.Bitmap->Draw(&canvas, at.left, at.top);
    }
}

// --- Dock and tool ------------------------------------------------------------------------------

bool TVoSkinFile::IsDockDefined(TvoDockSubclass, const std::string& obj) {
    // With the default name the control bar slot decides; any other name is defined only when a
    // named object exists, whatever the subclass.
    return obj == kDefaultObject ? Slot(kSlotControlBar) != nullptr : Named(obj) != nullptr;
}

void TVoSkinFile::DockDraw(TvoDockSubclass, TCanvas& canvas, const TvoDockInfo& info,
                           const std::string& obj) {
    // Draws the "Back" part of the control bar object resolved for obj over the whole dock rect.
    DrawPart(FindPart(Resolve(obj, kSlotControlBar), "Back"), canvas, info.Rect);
}

bool TVoSkinFile::IsToolDefined(TvoToolSubclass sc, const std::string& obj) {
    // A control naming its own object is defined by that object for every tool subclass.
    if (obj != kDefaultObject) {
        return Named(obj) != nullptr;
    }
    // With the default name only tool menus and tool bars are skinned, and only when the control
    // bar slot exists.
    return (sc == qtscToolMenu || sc == qtscToolBar) && Slot(kSlotControlBar) != nullptr;
}

void TVoSkinFile::ToolDraw(TvoToolSubclass sc, TCanvas& canvas, const TvoToolInfo& info,
                           const std::string& obj) {
    // Popup tools are drawn as popup menus, so they take the popup menu frame rather than the
    // control bar frame.
    if (sc == qtscToolPopup) {
        MenuDraw(qmscPopupMenu, canvas, TvoMenuInfo{info.Rect}, obj);
        return;
    }
    DrawPart(FindPart(Resolve(obj, kSlotControlBar), "Frame"), canvas, info.Rect);
}

// A drop-down arrow without a chevron of its own draws the face, as the plain items do.
void TVoSkinFile::ToolDrawItem(TvoToolSubclass, TCanvas& canvas, const TvoToolItemInfo& info,
                               const std::string& obj) {
    // Items take the speed button object, while the grippers below use the control bar object.
    TRvSkinObject* object = Resolve(obj, kSlotSpeedButton);
    const TRvState state = SkinState(info.DrawState);
    switch (info.ItemClass) {
    case qticNormal:
    case qticComboButton:
    case qticDropDown: {
        // "FlatFace" is tried before "Face"; when neither exists the whole speed button object is
        // drawn.
        TRvSkinObject* face = FindFirstPart(object, {"FlatFace", "Face"});
        DrawPart(face != nullptr ? face : object, canvas, info.Rect, state);
        break;
    }
    case qticComboDropDown: {
        // Combo drop-down arrows try the chevron parts first and then the faces used by plain
        // items.
        TRvSkinObject* face = FindFirstPart(object, {"FlatChevron", "Chevron", "FlatFace", "Face"});
        DrawPart(face != nullptr ? face : object, canvas, info.Rect, state);
        break;
    }
    case qticSeparator: {
        const TRect& r = info.Rect;
        // The separator is drawn 2 pixels short at top and bottom, always in ssNormal: a rect from
        // top 0 to bottom 24 draws from 2 to 22.
        DrawPart(FindPart(object, "Separator"), canvas, {r.left, r.top + 2, r.right, r.bottom - 2},
                 ssNormal);
        break;
    }
    case qticGripper:
        // Grippers are drawn without the item's draw state.
        DrawPart(FindPart(Resolve(obj, kSlotControlBar), "Grabber"), canvas, info.Rect);
        break;
    case qticGripperVert:
        // Vertical grippers try "GrabberVert" and then the horizontal "Grabber".
        DrawPart(FindFirstPart(Resolve(obj, kSlotControlBar), {"GrabberVert", "Grabber"}), canvas,
                 info.Rect);
        break;
    default:
        break;
    }
}

// --- BarDock and bar ----------------------------------------------------------------------------

bool TVoSkinFile::IsBarDockDefined(TvoBarDockSubclass sc, const std::string& obj) {
    // Only the bar dock subclass is skinned, by the scroll box object resolved for obj.
    return sc == qbdscBarDock && Resolve(obj, kSlotScrollBox) != nullptr;
}

TRect TVoSkinFile::BarDockGetClientRect(TvoBarDockSubclass, TCanvas&, const TvoBarDockInfo& info,
                                        const std::string&) {
    // No margins are applied; the client area is the whole rect.
    return info.Rect;
}

void TVoSkinFile::BarDockDraw(TvoBarDockSubclass, TCanvas& canvas, const TvoBarDockInfo& info,
                              const std::string& obj) {
    // The frame is the "Frame" child of the scroll box object resolved for obj.
    DrawPart(ResolveChild(obj, kSlotScrollBox, "Frame"), canvas, info.Rect);
}

bool TVoSkinFile::IsBarDefined(TvoBarSubclass sc, const std::string& obj) {
    // Only explorer bars are skinned, through the panel object.
    return sc == qbscExplorerBar && Resolve(obj, kSlotPanel) != nullptr;
}

bool TVoSkinFile::IsBarTransparent(TvoBarSubclass, const std::string& obj) {
    // A named object decides by its own mask; otherwise the panel slot's "Caption" part does, and
    // a missing part counts as not transparent.
    if (const TRvSkinObject* named = Named(obj)) {
        return named->Masked();
    }
    const TRvSkinObject* caption = FindPart(Slot(kSlotPanel), "Caption");
    return caption != nullptr && caption->Masked();
}

TRect TVoSkinFile::BarGetClientRect(TvoBarSubclass, TCanvas&, const TvoBarInfo& info,
                                    const std::string& obj) {
    // Margins come from the panel object itself, not its "Frame" part; with no object the rect is
    // unchanged.
    const TRvSkinObject* object = ResolveNoFallback(obj, kSlotPanel);
    return object != nullptr ? InsetByMargins(info.Rect, *object) : info.Rect;
}

void TVoSkinFile::BarDraw(TvoBarSubclass, TCanvas& canvas, const TvoBarInfo& info,
                          const std::string& obj) {
    DrawPart(ResolveChild(obj, kSlotPanel, "Frame"), canvas, info.Rect);
}

void TVoSkinFile::BarDrawCaption(TvoBarSubclass, TCanvas& canvas, const TvoBarCaptionInfo& info,
                                 const std::string& obj) {
    // The caption text is cleared after drawing, so the shared caption object holds no text
    // between calls.
    if (TRvSkinObject* caption = ResolveChild(obj, kSlotPanel, "Caption")) {
        DrawPart(caption, canvas, info.Rect);
        caption->SetText("");
    }
}

void TVoSkinFile::BarDrawButton(TvoBarSubclass, TCanvas& canvas, const TvoBarButtonInfo& info,
                                const std::string& obj) {
    // Up, down and close map to the panel's roll-up, roll-down and hide parts; any other button
    // class returns without drawing.
    const char* name = nullptr;
    switch (info.ButtonClass) {
    case qbbcUp:
        name = "ButtonRollup";
        break;
    case qbbcDown:
        name = "ButtonRollDown";
        break;
    case qbbcClose:
        name = "ButtonHide";
        break;
    default:
        return;
    }
    DrawPart(FindPart(Resolve(obj, kSlotPanel), name), canvas, info.Rect,
             SkinState(info.DrawState));
}

// --- Tab ----------------------------------------------------------------------------------------

bool TVoSkinFile::IsTabDefined(TvoTabSubclass sc, const std::string& obj) {
    // A named object makes any tab subclass defined; the tabs slot serves only tab and page.
    return Named(obj) != nullptr ||
           ((sc == qtscTab || sc == qtscPage) && Slot(kSlotTabs) != nullptr);
}

TRect TVoSkinFile::TabGetClientRect(TvoTabSubclass, const TvoTabInfo& info, const std::string&) {
    const TRect& r = info.Rect;
    // Fixed 2-pixel inset on every side: 0,0,100,20 gives 2,2,98,18.
    return {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
}

void TVoSkinFile::TabDraw(TvoTabSubclass, TCanvas& canvas, const TvoTabInfo& info,
                          const std::string& obj) {
    DrawPart(ResolveChild(obj, kSlotTabs, "Frame"), canvas, info.Rect);
}

void TVoSkinFile::TabDrawButton(TvoTabSubclass, TCanvas& canvas, const TvoTabButtonInfo& info,
                                const std::string& obj) {
    // Every button class other than left draws the right button.
    const char* name = info.ButtonClass == qtbcLeft ? "LeftButton" : "RightButton";
    DrawPart(ResolveChild(obj, kSlotTabs, name), canvas, info.Rect, SkinState(info.DrawState));
}

// A skin with one generic "Tab" serves every side: the top tab is drawn upright and laid on the
// item turned towards its side.
void TVoSkinFile::TabDrawItem(TvoTabSubclass, TCanvas& canvas, const TvoTabItemInfo& info,
                              const std::string& obj) {
    TRvSkinObject* object = Resolve(obj, kSlotTabs);
    const TTabSide side = SideOf(info.ItemClass);
    const TRvState state = SkinState(info.DrawState);
    // The side's own part is tried first; when present it is drawn straight into the item rect
    // with no turning.
    const char* own = side == TTabSide::kTop    ? "TabTop"
                      : side == TTabSide::kLeft ? "TabLeft"
                                                : "TabRight";
    if (TRvSkinObject* tab = FindPart(object, own)) {
        DrawPart(tab, canvas, info.Rect, state);
        return;
    }
    // Otherwise the generic "Tab" part is used; without it nothing is drawn.
    TRvSkinObject* tab = FindPart(object, "Tab");
    if (tab == nullptr) {
        return;
    }
    if (side == TTabSide::kTop) {
        DrawPart(tab, canvas, info.Rect, state);
        return;
    }
    // Left tabs turn counter-clockwise, right tabs clockwise and bottom tabs are flipped; the tab
    // is drawn upright into the picture and rect that DrawTurned hands the lambda.
    const TTurn turn = side == TTabSide::kLeft    ? TTurn::kCounterClockwise
                       : side == TTabSide::kRight ? TTurn::kClockwise
                                                  : TTurn::kFlipVertical;
    DrawTurned(canvas, info.Rect, turn, [&](TCanvas& picture, const TRect& upright) {
        DrawPart(tab, picture, upright, state);
    });
}

void TVoSkinFile::TabDrawText(TvoTabSubclass sc, TCanvas& canvas, const TvoTabItemInfo& info,
                              const TvoTextInfo& text, const std::string& obj) {
    // A copy is changed so the caller's text info is left as passed.
    TvoTextInfo turned = text;
    // Left tabs read bottom to top and right tabs top to bottom; top and bottom tabs keep the
    // orientation given.
    switch (SideOf(info.ItemClass)) {
    case TTabSide::kLeft:
        turned.Orientation = qtxoVerticalBottom;
        break;
    case TTabSide::kRight:
        turned.Orientation = qtxoVerticalTop;
        break;
    default:
        break;
    }
    TvoTheme::TabDrawText(sc, canvas, info, turned, obj);
}

// --- List, tree, grid ---------------------------------------------------------------------------

bool TVoSkinFile::IsListDefined(TvoListSubclass sc, const std::string& obj) {
    // A named object makes any subclass defined; the list box slot serves only the list box
    // subclass.
    return Named(obj) != nullptr || (sc == qlscListBox && Slot(kSlotListBox) != nullptr);
}

TRect TVoSkinFile::ListGetClientRect(TvoListSubclass, const TvoListInfo& info, const std::string&) {
    // obj is ignored here, so margins always come from the slot's "Frame" even when ListDraw uses
    // a named object.
    const TRvSkinObject* frame = FindPart(Slot(kSlotListBox), "Frame");
    return frame != nullptr ? InsetByMargins(info.Rect, *frame) : info.Rect;
}

void TVoSkinFile::ListDraw(TvoListSubclass, TCanvas& canvas, const TvoListInfo& info,
                           const std::string& obj) {
    DrawPart(ResolveChild(obj, kSlotListBox, "Frame"), canvas, info.Rect);
}

void TVoSkinFile::ListDrawItem(TvoListSubclass, TCanvas& canvas, const TvoListItemInfo& info,
                               const std::string& obj) {
    // Items draw the "Item" child of the list object resolved for obj, in the item's state.
    DrawPart(ResolveChild(obj, kSlotListBox, "Item"), canvas, info.Rect, SkinState(info.DrawState));
}

// Check marks of list items come from the list, else from the check box.
void TVoSkinFile::ListDrawGlyph(TvoListSubclass, TCanvas& canvas, const TvoListItemInfo&,
                                const TvoListGlyphInfo& glyph, const std::string& obj) {
    // The list object resolved for obj is searched first, then the check box slot.
    TRvSkinObject* object = Resolve(obj, kSlotListBox);
    TRvSkinObject* checkbox = Slot(kSlotCheckbox);
    TRvSkinObject* mark = nullptr;
    switch (glyph.Glyph) {
    case qlgChecked:
        mark = FindPart(object, "Checked");
        // The list's own part is tried before the check box slot's.
        mark = mark != nullptr ? mark : FindPart(checkbox, "Checked");
        break;
    case qlgUnchecked:
        mark = FindPart(object, "Unchecked");
        mark = mark != nullptr ? mark : FindPart(checkbox, "Unchecked");
        break;
    case qlgMixed:
        // All four candidates are looked up before the loop, which keeps the first non-null: the
        // list's "Mixed", the list box slot's "Checked", the check box's "Mixed", then its
        // "Checked".
        for (TRvSkinObject* candidate :
             {FindPart(object, "Mixed"), FindPart(Slot(kSlotListBox), "Checked"),
              FindPart(checkbox, "Mixed"), FindPart(checkbox, "Checked")}) {
            if (candidate != nullptr) {
                mark = candidate;
                break;
            }
        }
        break;
    case qlgCustom:
        // Custom glyphs draw the caller's bitmap centred at its own size and return before any
        // skin mark; an empty or missing bitmap draws nothing.
        if (glyph.Bitmap != nullptr && !glyph.Bitmap->Empty()) {
            const TRect at = CentredRect(glyph.Bitmap->Width(), glyph.Bitmap->Height(), glyph.Rect);
            glyph.Bitmap->Draw(&canvas, at.left, at.top);
        }
        return;
    }
    // mark is still null when neither the list nor the check box has the part, or for a glyph kind
    // the switch does not list.
    DrawPartCentred(mark, canvas, glyph.Rect);
}

bool TVoSkinFile::IsTreeDefined(TvoTreeSubclass sc, const std::string&) {
    // Trees reuse the list box slot; only the tree list subclass is skinned, and obj is ignored by
    // every tree method.
    return sc == qtscTreeList && Slot(kSlotListBox) != nullptr;
}

TRect TVoSkinFile::TreeGetClientRect(TvoTreeSubclass, const TvoTreeInfo& info, const std::string&) {
    return info.Rect;
}

void TVoSkinFile::TreeDraw(TvoTreeSubclass, TCanvas& canvas, const TvoTreeInfo& info,
                           const std::string&) {
    DrawPart(FindPart(Slot(kSlotListBox), "Frame"), canvas, info.Rect);
}

void TVoSkinFile::TreeDrawItem(TvoTreeSubclass, TCanvas& canvas, const TvoTreeItemInfo& info,
                               const std::string&) {
    DrawPart(FindPart(Slot(kSlotListBox), "Item"), canvas, info.Rect, SkinState(info.DrawState));
}

bool TVoSkinFile::IsGridDefined(TvoGridSubclass sc, const std::string&) {
    // Grids use the grid slot only; obj is ignored.
    return sc == qgscGrid && Slot(kSlotGrid) != nullptr;
}

TRect TVoSkinFile::GridGetClientRect(TvoGridSubclass, const TvoGridInfo& info, const std::string&) {
    return info.Rect;
}

void TVoSkinFile::GridDraw(TvoGridSubclass, TCanvas& canvas, const TvoGridInfo& info,
                           const std::string&) {
    DrawPart(FindPart(Slot(kSlotGrid), "Frame"), canvas, info.Rect);
}

void TVoSkinFile::GridDrawItem(TvoGridSubclass, TCanvas& canvas, const TvoGridItemInfo& info,
                               const std::string&) {
    // Fixed cells draw "Fixed"; every other item class draws "Cell".
    const char* name = info.ItemClass == qgicFixed ? "Fixed" : "Cell";
    DrawPart(FindPart(Slot(kSlotGrid), name), canvas, info.Rect, SkinState(info.DrawState));
}

} // namespace vo
