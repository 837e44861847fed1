/*
 * Concatenates the rows of the frame, control, box, menu and item families, in that order, moving
 * each family's rows into one list.
 */
#include "tools/skin-preview/sheet_rows.h"

#include <iterator>

namespace skin_preview {

std::vector<TSheetRow> SheetRows(TvoTheme& theme) {
    std::vector<TSheetRow> rows;
    for (auto family : {FrameRows, ControlRows, BoxRows, MenuRows, ItemRows}) {
        std::vector<TSheetRow> more = family(theme);
        std::move(more.begin(), more.end(), std::back_inserter(rows));
    }
    return rows;
}

} // namespace skin_preview
