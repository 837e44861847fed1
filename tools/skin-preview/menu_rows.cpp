// Menu bars and popup menus with their items, docks, tool bars with their items, bar docks and
// bars.
#include "tools/skin-preview/sheet_rows.h"

#include <array>

namespace skin_preview {

using namespace vo;

namespace {

// The cells of each menu item row, shared by both menu subclasses.
constexpr std::array<TNamed<TvoMenuItemDrawState>, 5> kMenuItemStates = {{
    {qmidsNormal, "normal"},
    {qmidsHot, "hot"},
    {qmidsSelected, "selected"},
    {qmidsDisabled, "disabled"},
    {qmidsUnused, "unused"},
}};

// Ten item classes, each giving one row for every defined menu subclass.
constexpr std::array<TNamed<TvoMenuItemClass>, 10> kMenuItemClasses = {{
    {qmicNormal, "item (qmicNormal)"},
    {qmicSeparator, "separator (qmicSeparator)"},
    {qmicSpace, "space (qmicSpace)"},
    {qmicHomeButton, "scroll up (qmicHomeButton)"},
    {qmicEndButton, "scroll down (qmicEndButton)"},
    {qmicExpandButton, "expand (qmicExpandButton)"},
    {qmicSysMenu, "system menu (qmicSysMenu)"},
    {qmicMin, "minimise (qmicMin)"},
    {qmicRestore, "restore (qmicRestore)"},
    {qmicClose, "close (qmicClose)"},
}};

// The cells of each tool item row: five plain states, then the three checked ones.
constexpr std::array<TNamed<TvoToolItemDrawState>, 8> kToolItemStates = {{
    {mtidsNormal, "normal"},
    {mtidsHot, "hot"},
    {mtidsPressed, "pressed"},
    {mtidsDisabled, "disabled"},
    {mtidsUnused, "unused"},
    {mtidsChecked, "checked"},
    {mtidsCheckedHot, "checked hot"},
    {mtidsCheckedPressed, "checked pressed"},
}};

// Each tool item class carries its own cell sizes, because separators, grippers and scroll buttons
// need narrower cells than a normal button.
struct TToolItemKind {
    TvoToolItemClass itemClass;
    std::string_view name;
    TSize small;
    TSize large;
};

// Sizes are width by height: the vertical gripper is 22x8 and 40x10 where the horizontal gripper
// is 8x22 and 10x40.
constexpr std::array<TToolItemKind, 15> kToolItemKinds = {{
    {qticNormal, "button (qticNormal)", {23, 22}, {46, 40}},
    {qticComboButton, "combo button (qticComboButton)", {23, 22}, {46, 40}},
    {qticComboDropDown, "combo drop-down (qticComboDropDown)", {12, 22}, {18, 40}},
    {qticDropDown, "drop-down (qticDropDown)", {34, 22}, {60, 40}},
    {qticSeparator, "separator (qticSeparator)", {8, 22}, {10, 40}},
    {qticSpace, "space (qticSpace)", {8, 22}, {10, 40}},
    {qticGripper, "gripper (qticGripper)", {8, 22}, {10, 40}},
    {qticGripperVert, "vertical gripper (qticGripperVert)", {22, 8}, {40, 10}},
    {qticHomeButton, "scroll home (qticHomeButton)", {12, 22}, {18, 40}},
    {qticendButton, "scroll end (qticendButton)", {12, 22}, {18, 40}},
    {qticExpandButton, "expand (qticExpandButton)", {12, 22}, {18, 40}},
    {qticSysMenu, "system menu (qticSysMenu)", {22, 22}, {40, 40}},
    {qticMin, "minimise (qticMin)", {22, 22}, {40, 40}},
    {qticRestore, "restore (qticRestore)", {22, 22}, {40, 40}},
    {qticClose, "close (qticClose)", {22, 22}, {40, 40}},
}};

// Order matters: the first subclass here that the theme defines is the only one whose items are
// drawn, while every defined subclass gets a frame row.
constexpr std::array<TNamed<TvoToolSubclass>, 5> kToolSubclasses = {{
    {qtscToolMenu, "qtscToolMenu"},
    {qtscToolBar, "qtscToolBar"},
    {qtscToolPopup, "qtscToolPopup"},
    {qtscToolWindow, "qtscToolWindow"},
    {qtscRebar, "qtscRebar"},
}};

constexpr std::array<TNamed<TvoBarButtonDrawState>, 4> kBarButtonStates = {{
    {qbbdsNormal, "normal"},
    {qbbdsHot, "hot"},
    {qbbdsPressed, "pressed"},
    {qbbdsDisabled, "disabled"},
}};

// Keeps frame and item sizes apart: a menu bar item is short and narrow within its bar, while a
// popup item spans the popup's full width, 120 of 120 and 200 of 200.
void AddMenuRows(std::vector<TSheetRow>& rows, TvoTheme& theme) {
    struct TMenuKind {
        TvoMenuSubclass subclass;
        std::string_view name;
        TSize smallFrame;
        TSize largeFrame;
        TSize smallItem;
        TSize largeItem;
    };
    const TMenuKind kinds[] = {
        {qmscMenuBar, "Menu bar (qmscMenuBar)", {200, 22}, {360, 28}, {50, 20}, {90, 26}},
        {qmscPopupMenu, "Popup menu (qmscPopupMenu)", {120, 90}, {200, 150}, {120, 20}, {200, 26}},
    };
    // Each defined subclass gets one frame row and ten item rows; an undefined one adds nothing.
    for (const TMenuKind& kind : kinds) {
        if (!theme.IsMenuDefined(kind.subclass, kDefaultObject)) {
            continue;
        }
        rows.push_back(SingleRow(std::string(kind.name) + ": frame", "normal", kind.smallFrame,
                                 kind.largeFrame,
                                 [sc = kind.subclass](TvoTheme& t, TCanvas& c, const TRect& r) {
                                     t.MenuDraw(sc, c, RectInfo<TvoMenuInfo>(r), kDefaultObject);
                                 }));
        for (const auto& item : kMenuItemClasses) {
            rows.push_back(StateRow<TvoMenuItemDrawState>(
                std::string(kind.name) + ": " + std::string(item.name), kind.smallItem,
                kind.largeItem, kMenuItemStates,
                [sc = kind.subclass, ic = item.value](TvoTheme& t, TCanvas& c, const TRect& r,
                                                      TvoMenuItemDrawState s) {
                    t.MenuDrawItem(sc, c, MenuItemInfo(r, ic, s), kDefaultObject);
                }));
        }
    }
}

// The dock row stands on its own; tool bars get a frame row per defined subclass but item rows
// only once, for the first defined subclass.
void AddDockAndToolRows(std::vector<TSheetRow>& rows, TvoTheme& theme) {
    if (theme.IsDockDefined(qdscDock, kDefaultObject)) {
        rows.push_back(SingleRow("Dock (qdscDock)", "normal", {160, 40}, {300, 60},
                                 [](TvoTheme& t, TCanvas& c, const TRect& r) {
                                     t.DockDraw(qdscDock, c, RectInfo<TvoDockInfo>(r),
                                                kDefaultObject);
                                 }));
    }
    // Points into kToolSubclasses, a constexpr array with static storage, so the pointer stays
    // valid after the loop ends.
    const TNamed<TvoToolSubclass>* itemOwner = nullptr;
    for (const auto& sc : kToolSubclasses) {
        if (!theme.IsToolDefined(sc.value, kDefaultObject)) {
            continue;
        }
        // Only the first defined subclass is kept; later defined ones still get their frame rows.
        if (itemOwner == nullptr) {
            itemOwner = &sc;
        }
        rows.push_back(SingleRow("Tool bar (" + std::string(sc.name) + "): frame", "normal",
                                 {160, 26}, {300, 44},
                                 [v = sc.value](TvoTheme& t, TCanvas& c, const TRect& r) {
                                     t.ToolDraw(v, c, RectInfo<TvoToolInfo>(r), kDefaultObject);
                                 }));
    }
    // With no defined tool subclass there is no subclass to draw items with, so no tool item rows
    // are added.
    if (itemOwner == nullptr) {
        return;
    }
    for (const TToolItemKind& kind : kToolItemKinds) {
        // Fifteen rows of eight cells; e.g. when qtscToolMenu is undefined and qtscToolBar is
        // defined, a title reads "Tool bar (qtscToolBar): gripper (qticGripper)".
        rows.push_back(StateRow<TvoToolItemDrawState>(
            "Tool bar (" + std::string(itemOwner->name) + "): " + std::string(kind.name),
            kind.small, kind.large, kToolItemStates,
            [sc = itemOwner->value, ic = kind.itemClass](TvoTheme& t, TCanvas& c, const TRect& r,
                                                         TvoToolItemDrawState s) {
                t.ToolDrawItem(sc, c, ToolItemInfo(r, ic, s), kDefaultObject);
            }));
    }
}

// The bar dock row depends only on qbdscBarDock; each bar subclass below is checked on its own.
void AddBarRows(std::vector<TSheetRow>& rows, TvoTheme& theme) {
    if (theme.IsBarDockDefined(qbdscBarDock, kDefaultObject)) {
        rows.push_back(SingleRow("Bar dock (qbdscBarDock)", "normal", {120, 80}, {200, 140},
                                 [](TvoTheme& t, TCanvas& c, const TRect& r) {
                                     t.BarDockDraw(qbdscBarDock, c, RectInfo<TvoBarDockInfo>(r),
                                                   kDefaultObject);
                                 }));
    }
    const TNamed<TvoBarSubclass> bars[] = {{qbscOutlookBar, "qbscOutlookBar"},
                                           {qbscExplorerBar, "qbscExplorerBar"},
                                           {qbscGroupBar, "qbscGroupBar"}};
    const TNamed<TvoBarButtonClass> buttons[] = {{qbbcUp, "roll-up button (qbbcUp)"},
                                                 {qbbcDown, "roll-down button (qbbcDown)"},
                                                 {qbbcClose, "close button (qbbcClose)"},
                                                 {qbbcText, "text button (qbbcText)"}};
    // Each defined bar gives one two-cell row for frame and caption, then four button rows.
    for (const auto& bar : bars) {
        if (!theme.IsBarDefined(bar.value, kDefaultObject)) {
            continue;
        }
        const std::string prefix = "Bar (" + std::string(bar.name) + "): ";
        // Built by hand because its two cells draw different parts, each at its own sizes, instead
        // of one part in several states.
        TSheetRow parts{prefix + "frame and caption", {}};
        parts.cells.push_back({"frame",
                               {120, 80},
                               {200, 140},
                               [sc = bar.value](TvoTheme& t, TCanvas& c, const TRect& r) {
                                   t.BarDraw(sc, c, RectInfo<TvoBarInfo>(r), kDefaultObject);
                               }});
        parts.cells.push_back({"caption",
                               {120, 22},
                               {200, 28},
                               [sc = bar.value](TvoTheme& t, TCanvas& c, const TRect& r) {
                                   t.BarDrawCaption(sc, c, RectInfo<TvoBarCaptionInfo>(r),
                                                    kDefaultObject);
                               }});
        // Moved in once both cells are added; parts is not used afterwards.
        rows.push_back(std::move(parts));
        for (const auto& button : buttons) {
            rows.push_back(StateRow<TvoBarButtonDrawState>(
                prefix + std::string(button.name), {17, 17}, {26, 26}, kBarButtonStates,
                [sc = bar.value, bc = button.value](TvoTheme& t, TCanvas& c, const TRect& r,
                                                    TvoBarButtonDrawState s) {
                    t.BarDrawButton(sc, c, BarButtonInfo(r, bc, s), kDefaultObject);
                }));
        }
    }
}

} // namespace

// The order of these calls sets the order on the sheet: menus, then dock and tool bars, then bar
// docks and bars.
std::vector<TSheetRow> MenuRows(TvoTheme& theme) {
    std::vector<TSheetRow> rows;
    AddMenuRows(rows, theme);
    AddDockAndToolRows(rows, theme);
    AddBarRows(rows, theme);
    return rows;
}

} // namespace skin_preview
