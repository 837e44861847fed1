// Menu bars and popup menus with their items, docks, tool bars with their items, bar docks and
// bars.
#include "tools/skin-preview/sheet_rows.h"

#include <array>

namespace skin_preview {

using namespace vo;

namespace {

constexpr std::array<TNamed<TvoMenuItemDrawState>, 5> kMenuItemStates = {{
    {qmidsNormal, "normal"},
    {qmidsHot, "hot"},
    {qmidsSelected, "selected"},
    {qmidsDisabled, "disabled"},
    {qmidsUnused, "unused"},
}};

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

struct TToolItemKind {
    TvoToolItemClass Class;
    std::string_view Name;
    TSize Small;
    TSize Large;
};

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

void AddMenuRows(std::vector<TSheetRow>& rows, TvoTheme& theme) {
    struct TMenuKind {
        TvoMenuSubclass Subclass;
        std::string_view Name;
        TSize SmallFrame;
        TSize LargeFrame;
        TSize SmallItem;
        TSize LargeItem;
    };
    const TMenuKind kinds[] = {
        {qmscMenuBar, "Menu bar (qmscMenuBar)", {200, 22}, {360, 28}, {50, 20}, {90, 26}},
        {qmscPopupMenu, "Popup menu (qmscPopupMenu)", {120, 90}, {200, 150}, {120, 20}, {200, 26}},
    };
    for (const TMenuKind& kind : kinds) {
        if (!theme.IsMenuDefined(kind.Subclass, kDefaultObject)) {
            continue;
        }
        rows.push_back(SingleRow(std::string(kind.Name) + ": frame", "normal", kind.SmallFrame,
                                 kind.LargeFrame,
                                 [sc = kind.Subclass](TvoTheme& t, TCanvas& c, const TRect& r) {
                                     t.MenuDraw(sc, c, RectInfo<TvoMenuInfo>(r), kDefaultObject);
                                 }));
        for (const auto& item : kMenuItemClasses) {
            rows.push_back(StateRow<TvoMenuItemDrawState>(
                std::string(kind.Name) + ": " + std::string(item.Name), kind.SmallItem,
                kind.LargeItem, kMenuItemStates,
                [sc = kind.Subclass, ic = item.Value](TvoTheme& t, TCanvas& c, const TRect& r,
                                                      TvoMenuItemDrawState s) {
                    t.MenuDrawItem(sc, c, MenuItemInfo(r, ic, s), kDefaultObject);
                }));
        }
    }
}

void AddDockAndToolRows(std::vector<TSheetRow>& rows, TvoTheme& theme) {
    if (theme.IsDockDefined(qdscDock, kDefaultObject)) {
        rows.push_back(SingleRow("Dock (qdscDock)", "normal", {160, 40}, {300, 60},
                                 [](TvoTheme& t, TCanvas& c, const TRect& r) {
                                     t.DockDraw(qdscDock, c, RectInfo<TvoDockInfo>(r),
                                                kDefaultObject);
                                 }));
    }
    const TNamed<TvoToolSubclass>* itemOwner = nullptr;
    for (const auto& sc : kToolSubclasses) {
        if (!theme.IsToolDefined(sc.Value, kDefaultObject)) {
            continue;
        }
        if (itemOwner == nullptr) {
            itemOwner = &sc;
        }
        rows.push_back(SingleRow("Tool bar (" + std::string(sc.Name) + "): frame", "normal",
                                 {160, 26}, {300, 44},
                                 [v = sc.Value](TvoTheme& t, TCanvas& c, const TRect& r) {
                                     t.ToolDraw(v, c, RectInfo<TvoToolInfo>(r), kDefaultObject);
                                 }));
    }
    if (itemOwner == nullptr) {
        return;
    }
    for (const TToolItemKind& kind : kToolItemKinds) {
        rows.push_back(StateRow<TvoToolItemDrawState>(
            "Tool bar (" + std::string(itemOwner->Name) + "): " + std::string(kind.Name),
            kind.Small, kind.Large, kToolItemStates,
            [sc = itemOwner->Value, ic = kind.Class](TvoTheme& t, TCanvas& c, const TRect& r,
                                                     TvoToolItemDrawState s) {
                t.ToolDrawItem(sc, c, ToolItemInfo(r, ic, s), kDefaultObject);
            }));
    }
}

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
    for (const auto& bar : bars) {
        if (!theme.IsBarDefined(bar.Value, kDefaultObject)) {
            continue;
        }
        const std::string prefix = "Bar (" + std::string(bar.Name) + "): ";
        TSheetRow parts{prefix + "frame and caption", {}};
        parts.Cells.push_back({"frame",
                               {120, 80},
                               {200, 140},
                               [sc = bar.Value](TvoTheme& t, TCanvas& c, const TRect& r) {
                                   t.BarDraw(sc, c, RectInfo<TvoBarInfo>(r), kDefaultObject);
                               }});
        parts.Cells.push_back({"caption",
                               {120, 22},
                               {200, 28},
                               [sc = bar.Value](TvoTheme& t, TCanvas& c, const TRect& r) {
                                   t.BarDrawCaption(sc, c, RectInfo<TvoBarCaptionInfo>(r),
                                                    kDefaultObject);
                               }});
        rows.push_back(std::move(parts));
        for (const auto& button : buttons) {
            rows.push_back(StateRow<TvoBarButtonDrawState>(
                prefix + std::string(button.Name), {17, 17}, {26, 26}, kBarButtonStates,
                [sc = bar.Value, bc = button.Value](TvoTheme& t, TCanvas& c, const TRect& r,
                                                    TvoBarButtonDrawState s) {
                    t.BarDrawButton(sc, c, BarButtonInfo(r, bc, s), kDefaultObject);
                }));
        }
    }
}

} // namespace

std::vector<TSheetRow> MenuRows(TvoTheme& theme) {
    std::vector<TSheetRow> rows;
    AddMenuRows(rows, theme);
    AddDockAndToolRows(rows, theme);
    AddBarRows(rows, theme);
    return rows;
}

} // namespace skin_preview
