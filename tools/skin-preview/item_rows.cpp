// Tab controls with their tabs and buttons, list boxes, trees and grids with their items.
#include "tools/skin-preview/sheet_rows.h"

#include <array>

namespace skin_preview {

using namespace vo;

namespace {

// The cells of each tab item row, in this order: the three plain states, then their three active
// counterparts.
constexpr std::array<TNamed<TvoTabItemDrawState>, 6> kTabStates = {{
    {qtidsNormal, "normal"},
    {qtidsHot, "hot"},
    {qtidsDisabled, "disabled"},
    {qtidsActive, "active"},
    {qtidsActiveHot, "active hot"},
    {qtidsActiveDisabled, "active disabled"},
}};

// A tab's side and place in the strip; upright swaps the cell's width and height, so side tabs get
// tall, narrow cells.
struct TTabKind {
    TvoTabItemClass itemClass;
    std::string_view name;
    bool upright; // left and right tabs stand on their side
};

// All twelve combinations of side and place, each becoming one row for every defined tab subclass.
constexpr std::array<TTabKind, 12> kTabKinds = {{
    {qtisTopFirst, "top, first (qtisTopFirst)", false},
    {qtisTopMiddle, "top, middle (qtisTopMiddle)", false},
    {qtisTopLast, "top, last (qtisTopLast)", false},
    {qtisBottomFirst, "bottom, first (qtisBottomFirst)", false},
    {qtisBottomMiddle, "bottom, middle (qtisBottomMiddle)", false},
    {qtisBottomLast, "bottom, last (qtisBottomLast)", false},
    {qtisLeftFirst, "left, first (qtisLeftFirst)", true},
    {qtisLeftMiddle, "left, middle (qtisLeftMiddle)", true},
    {qtisLeftLast, "left, last (qtisLeftLast)", true},
    {qtisRightFirst, "right, first (qtisRightFirst)", true},
    {qtisRightMiddle, "right, middle (qtisRightMiddle)", true},
    {qtisRightLast, "right, last (qtisRightLast)", true},
}};

// The cells of each tab button row, shared by all six button classes.
constexpr std::array<TNamed<TvoTabButtonDrawState>, 4> kTabButtonStates = {{
    {qtbdsNormal, "normal"},
    {qtbdsHot, "hot"},
    {qtbdsPressed, "pressed"},
    {qtbdsDisabled, "disabled"},
}};

// Each class becomes a row drawn at 16 by 16 and 26 by 26, whatever the class.
constexpr std::array<TNamed<TvoTabButtonClass>, 6> kTabButtonClasses = {{
    {qtbcLeft, "left (qtbcLeft)"},
    {qtbcRight, "right (qtbcRight)"},
    {qtbcUp, "up (qtbcUp)"},
    {qtbcDown, "down (qtbcDown)"},
    {qtbcClose, "close (qtbcClose)"},
    {qtbcCustom, "custom (qtbcCustom)"},
}};

// The list, tree and grid tables hold the same five states but in different enum types, since each
// draw call takes its own type.
constexpr std::array<TNamed<TvoListItemDrawState>, 5> kListItemStates = {{
    {qlidsNormal, "normal"},
    {qlidsHot, "hot"},
    {qlidsSelected, "selected"},
    {qlidsFocused, "focused"},
    {qlidsDisabled, "disabled"},
}};

constexpr std::array<TNamed<TvoTreeItemDrawState>, 5> kTreeItemStates = {{
    {qridsNormal, "normal"},
    {qridsHot, "hot"},
    {qridsSelected, "selected"},
    {qridsFocused, "focused"},
    {qridsDisabled, "disabled"},
}};

constexpr std::array<TNamed<TvoGridItemDrawState>, 5> kGridItemStates = {{
    {qgidsNormal, "normal"},
    {qgidsHot, "hot"},
    {qgidsSelected, "selected"},
    {qgidsFocused, "focused"},
    {qgidsDisabled, "disabled"},
}};

// For each defined tab subclass this adds one page-frame row, twelve tab rows and six button rows,
// 19 rows in all; an undefined subclass adds none.
void AddTabRows(std::vector<TSheetRow>& rows, TvoTheme& theme) {
    const TNamed<TvoTabSubclass> kinds[] = {{qtscTab, "qtscTab"}, {qtscPage, "qtscPage"}};
    for (const auto& kind : kinds) {
        if (!theme.IsTabDefined(kind.value, kDefaultObject)) {
            continue;
        }
        // Keeps rows of the two subclasses apart, e.g. "Tabs (qtscPage): tab top, first
        // (qtisTopFirst)".
        const std::string prefix = "Tabs (" + std::string(kind.name) + "): ";
        // The page frame is shown in one state only, so it is a SingleRow labelled "normal"
        // instead of a StateRow.
        rows.push_back(SingleRow(prefix + "page frame", "normal", {160, 80}, {300, 140},
                                 [sc = kind.value](TvoTheme& t, TCanvas& c, const TRect& r) {
                                     t.TabDraw(sc, c, RectInfo<TvoTabInfo>(r), kDefaultObject);
                                 }));
        for (const TTabKind& tab : kTabKinds) {
            // Upright tabs use the transposed sizes, 22x64 and 30x110, instead of 64x22 and
            // 110x30; sc and the item class are copied into the lambda because kinds is a local
            // array.
            rows.push_back(StateRow<TvoTabItemDrawState>(
                prefix + "tab " + std::string(tab.name),
                tab.upright ? TSize{22, 64} : TSize{64, 22},
                tab.upright ? TSize{30, 110} : TSize{110, 30}, kTabStates,
                [sc = kind.value, ic = tab.itemClass](TvoTheme& t, TCanvas& c, const TRect& r,
                                                      TvoTabItemDrawState s) {
                    t.TabDrawItem(sc, c, TabItemInfo(r, ic, s), kDefaultObject);
                }));
        }
        for (const auto& button : kTabButtonClasses) {
            rows.push_back(StateRow<TvoTabButtonDrawState>(
                prefix + "button " + std::string(button.name), {16, 16}, {26, 26}, kTabButtonStates,
                [sc = kind.value, bc = button.value](TvoTheme& t, TCanvas& c, const TRect& r,
                                                     TvoTabButtonDrawState s) {
                    t.TabDrawButton(sc, c, TabButtonInfo(r, bc, s), kDefaultObject);
                }));
        }
    }
}

// Frame, item and glyph rows all depend on qlscListBox alone; without it no list row is added.
void AddListRows(std::vector<TSheetRow>& rows, TvoTheme& theme) {
    if (!theme.IsListDefined(qlscListBox, kDefaultObject)) {
        return;
    }
    rows.push_back(SingleRow("List box (qlscListBox): frame", "normal", {120, 70}, {220, 120},
                             [](TvoTheme& t, TCanvas& c, const TRect& r) {
                                 t.ListDraw(qlscListBox, c, RectInfo<TvoListInfo>(r),
                                            kDefaultObject);
                             }));
    rows.push_back(StateRow<TvoListItemDrawState>(
        "List box (qlscListBox): item", {110, 18}, {200, 26}, kListItemStates,
        [](TvoTheme& t, TCanvas& c, const TRect& r, TvoListItemDrawState s) {
            t.ListDrawItem(qlscListBox, c, ListItemInfo(r, s), kDefaultObject);
        }));
    // The glyph kinds serve as the row's state list, so each of the three cells shows one glyph.
    const TNamed<TvoListGlyph> glyphs[] = {
        {qlgChecked, "checked"}, {qlgUnchecked, "unchecked"}, {qlgMixed, "mixed"}};
    rows.push_back(
        StateRow<TvoListGlyph>("List box (qlscListBox): check glyphs", {16, 16}, {28, 28}, glyphs,
                               [](TvoTheme& t, TCanvas& c, const TRect& r, TvoListGlyph g) {
                                   // ListDrawGlyph takes an item info as well; both infos use the
                                   // cell rect and the item stays in qlidsNormal, so only the
                                   // glyph differs between cells.
                                   t.ListDrawGlyph(qlscListBox, c, ListItemInfo(r, qlidsNormal),
                                                   ListGlyphInfo(r, g), kDefaultObject);
                               }));
}

// Tree and grid are checked separately, so a theme that defines only one still gets that one's
// rows.
void AddTreeAndGridRows(std::vector<TSheetRow>& rows, TvoTheme& theme) {
    if (theme.IsTreeDefined(qtscTreeList, kDefaultObject)) {
        rows.push_back(SingleRow("Tree (qtscTreeList): frame", "normal", {120, 70}, {220, 120},
                                 [](TvoTheme& t, TCanvas& c, const TRect& r) {
                                     t.TreeDraw(qtscTreeList, c, RectInfo<TvoTreeInfo>(r),
                                                kDefaultObject);
                                 }));
        rows.push_back(StateRow<TvoTreeItemDrawState>(
            "Tree (qtscTreeList): item", {110, 18}, {200, 26}, kTreeItemStates,
            [](TvoTheme& t, TCanvas& c, const TRect& r, TvoTreeItemDrawState s) {
                t.TreeDrawItem(qtscTreeList, c, TreeItemInfo(r, s), kDefaultObject);
            }));
    }
    if (theme.IsGridDefined(qgscGrid, kDefaultObject)) {
        rows.push_back(SingleRow("Grid (qgscGrid): frame", "normal", {120, 70}, {220, 120},
                                 [](TvoTheme& t, TCanvas& c, const TRect& r) {
                                     t.GridDraw(qgscGrid, c, RectInfo<TvoGridInfo>(r),
                                                kDefaultObject);
                                 }));
        // Each grid cell class gets a full row of the five item states; GridItemInfo takes the
        // state before the class, unlike the tab and menu item helpers.
        const TNamed<TvoGridItemClass> cells[] = {{qgicNormal, "cell (qgicNormal)"},
                                                  {qgicFixed, "fixed cell (qgicFixed)"}};
        for (const auto& cell : cells) {
            rows.push_back(StateRow<TvoGridItemDrawState>(
                "Grid (qgscGrid): " + std::string(cell.name), {64, 20}, {120, 28}, kGridItemStates,
                [ic = cell.value](TvoTheme& t, TCanvas& c, const TRect& r, TvoGridItemDrawState s) {
                    t.GridDrawItem(qgscGrid, c, GridItemInfo(r, s, ic), kDefaultObject);
                }));
        }
    }
}

} // namespace

// The order of these calls sets the order on the sheet: tabs, then lists, then trees and grids.
std::vector<TSheetRow> ItemRows(TvoTheme& theme) {
    std::vector<TSheetRow> rows;
    AddTabRows(rows, theme);
    AddListRows(rows, theme);
    AddTreeAndGridRows(rows, theme);
    return rows;
}

} // namespace skin_preview
