// What the preview sheet shows: rows of labelled cells, each cell one element drawn by the theme
// in one state, once at a small and once at a large size. Only elements whose defined-query
// answers yes for the default objects get a row.
#pragma once

#include "skin/theme/Vo_theme.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace skin_preview {

using vo::TCanvas;
using vo::TRect;
using vo::TSize;
using vo::TvoTheme;

// Every element is drawn with the theme's default object.
inline const std::string kDefaultObject = "default";

using TDrawCell = std::function<void(TvoTheme& theme, TCanvas& canvas, const TRect& rect)>;

struct TSheetCell {
    std::string label;
    TSize small;
    TSize large;
    TDrawCell draw;
};

struct TSheetRow {
    std::string title;
    std::vector<TSheetCell> cells;
    std::string note = {}; // a line under the cells; empty for none
};

// A value of one of the theme's enumerations with the word the sheet shows for it.
template <class T> struct TNamed {
    T value;
    std::string_view name;
};

// A row with one cell per state; `draw(theme, canvas, rect, state)` draws one of them.
template <class State, class DrawState>
[[nodiscard]] TSheetRow StateRow(std::string title, TSize small, TSize large,
                                 std::span<const TNamed<State>> states, DrawState draw) {
    TSheetRow row{std::move(title), {}};
    for (const TNamed<State>& state : states) {
        row.cells.push_back(
            {std::string(state.name), small, large,
             [draw, value = state.value](TvoTheme& theme, TCanvas& canvas, const TRect& rect) {
                 draw(theme, canvas, rect, value);
             }});
    }
    return row;
}

// A row of a single cell.
[[nodiscard]] inline TSheetRow SingleRow(std::string title, std::string label, TSize small,
                                         TSize large, TDrawCell draw) {
    return {std::move(title), {{std::move(label), small, large, std::move(draw)}}};
}

// The rows of each family of elements, in the order the sheet shows them.
[[nodiscard]] std::vector<TSheetRow> FrameRows(TvoTheme& theme);
// Buttons, check boxes and radio buttons, scroll bars, progress bars, track bars.
[[nodiscard]] std::vector<TSheetRow> ControlRows(TvoTheme& theme);
// Hint, panel, splitter, header, status bar, edit, memo, group box, box.
[[nodiscard]] std::vector<TSheetRow> BoxRows(TvoTheme& theme);
// Menus, docks, tool bars, bar docks, bars.
[[nodiscard]] std::vector<TSheetRow> MenuRows(TvoTheme& theme);
// Tabs, lists, trees, grids.
[[nodiscard]] std::vector<TSheetRow> ItemRows(TvoTheme& theme);

// All of the above.
[[nodiscard]] std::vector<TSheetRow> SheetRows(TvoTheme& theme);

} // namespace skin_preview
