// A first pass over the rows before the sheet is laid out. Each cell is drawn by itself on a
// colour no skin uses: a row none of whose cells changed a pixel is dropped (its title kept for
// the sheet's closing list), cells that changed nothing are marked, and a row that looks exactly
// like an earlier one (another subclass drawn with the same objects) is folded into it.
#pragma once

#include "skin/bitmap/Vo_bitmap.h"
#include "tools/skin-preview/sheet_rows.h"

#include <string>
#include <vector>

namespace skin_preview {

struct TProbedRow {
    TSheetRow row;
    std::vector<std::string> sameAs; // titles of later rows that look the same
    std::vector<bool> drewNothing;   // per cell
};

struct TProbedRows {
    std::vector<TProbedRow> kept;
    std::vector<std::string> empty;
};

[[nodiscard]] TProbedRows ProbeRows(TvoTheme& theme, std::vector<TSheetRow> rows);

// Draws `cell` at the origin of `picture`, made `size` and filled with `backdrop` first. Every
// cell is drawn this way and then copied into place, as buffered controls paint: skin objects
// aligned to the whole of their parent are placed from the canvas origin, so an element drawn
// elsewhere on a larger canvas would not look the way a control shows it.
void DrawAlone(TvoTheme& theme, const TSheetCell& cell, TSize size, vo::TvoColor backdrop,
               vo::TvoBitmap& picture);

} // namespace skin_preview
