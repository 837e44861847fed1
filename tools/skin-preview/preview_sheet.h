// The preview sheet of a theme: a heading, one labelled row per element kind and variant that
// the theme defines, and a closing list of the rows that drew nothing in any state (those rows
// are left off the sheet, so that a skin's gaps stand out). A row that looks exactly like an
// earlier one is shown once, titled with both.
#pragma once

#include "skin/bitmap/Vo_bitmap.h"
#include "tools/skin-preview/sheet_rows.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace skin_preview {

// Where one cell landed.
struct TPlacedCell {
    std::string label;
    TRect small;
    TRect large;
    bool drewNothing = false; // the theme left both rectangles untouched
};

struct TPlacedRow {
    std::string title;
    std::vector<std::string> sameAs; // rows that looked exactly like this one, shown here
    std::vector<TPlacedCell> cells;
};

struct TPreviewSheet {
    std::unique_ptr<vo::TvoBitmap> picture;
    std::vector<TPlacedRow> rows;
    // Titles of the rows left off because none of their cells drew anything.
    std::vector<std::string> emptyRows;

    // Null when there is no such row or cell; a row is found by any of its titles.
    [[nodiscard]] const TPlacedRow* FindRow(std::string_view title) const;
    [[nodiscard]] const TPlacedCell* FindCell(std::string_view rowTitle,
                                              std::string_view label) const;
};

// The colour that elements are drawn on: the theme's window colour.
[[nodiscard]] vo::TvoColor SheetBackground(TvoTheme& theme);

// Draws every row of `theme` under `heading`.
[[nodiscard]] TPreviewSheet DrawPreviewSheet(TvoTheme& theme, const std::string& heading);

} // namespace skin_preview
