// Where the rows of the sheet go: each row has its title in a column on the left and its cells
// left to right after it, wrapping onto further lines when the sheet's width is used up. A cell
// is its state's name over the element at its small and its large size, side by side when they
// are narrow, one above the other when they are wide.
#pragma once

#include "tools/skin-preview/sheet_rows.h"

#include <functional>
#include <string_view>
#include <vector>

namespace skin_preview {

inline constexpr int kSheetMargin = 12;
inline constexpr int kTitleWidth = 230;
inline constexpr int kMaxSheetWidth = 1720;

// The size of `text` as the sheet draws it, broken into lines no wider than `wrapWidth`.
using TMeasure = std::function<TSize(std::string_view text, int wrapWidth)>;

struct TCellBox {
    TRect label;
    TRect small;
    TRect large;
};

struct TRowBox {
    TRect band; // the whole row, title included
    TRect title;
    std::vector<TCellBox> cells;
    TRect note; // empty without a note
};

// Lays `rows` out one under the other from `top`.
[[nodiscard]] std::vector<TRowBox> LayOutRows(const std::vector<TSheetRow>& rows, int top,
                                              const TMeasure& measureTitle,
                                              const TMeasure& measureLabel);

} // namespace skin_preview
