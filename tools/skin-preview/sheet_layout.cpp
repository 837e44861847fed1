/*
 * Lays rows out top to bottom, each starting where the previous band ended. In a row, the title
 * sits in a fixed-width column on the left and the cells follow it. LayOutColumn lays each cell's
 * column out at the origin, and Moved shifts it to its place in the flow. A note, if any, goes
 * under the cells.
 */
#include "tools/skin-preview/sheet_layout.h"

#include <algorithm>

namespace skin_preview {

namespace {

constexpr int kColumnGap = 16;
constexpr int kSizeGap = 8;  // between the small and the large element
constexpr int kLabelGap = 3; // between a state's name and its elements
constexpr int kLineGap = 10; // between wrapped lines of one row
constexpr int kRowPadding = 8;
// From this width on, the large element goes under the small one.
constexpr int kStackedWidth = 100;

// A cell's column, laid out at the origin.
struct TColumn {
    TCellBox box;
    int width = 0;
    int height = 0;
};

TRect Moved(const TRect& r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

TColumn LayOutColumn(const TSheetCell& cell, const TMeasure& measureLabel) {
    const TSize label = measureLabel(cell.label, kMaxSheetWidth);
    // Small 16x16 with large 48x48 go side by side, 16 + 8 + 48 = 72 wide and 48 high; a large
    // width of 100 or more stacks them instead.
    const bool stacked = cell.large.cx >= kStackedWidth;
    const int bodyWidth =
        stacked ? std::max(cell.small.cx, cell.large.cx) : cell.small.cx + kSizeGap + cell.large.cx;
    const int bodyHeight =
        stacked ? cell.small.cy + kSizeGap + cell.large.cy : std::max(cell.small.cy, cell.large.cy);
    TColumn column;
    column.width = std::max(bodyWidth, label.cx);
    column.height = label.cy + kLabelGap + bodyHeight;
    const int bodyTop = label.cy + kLabelGap;
    column.box.label = {0, 0, column.width, label.cy};
    if (stacked) {
        // Each size is centred alone in the column; integer division rounds an odd remainder's
        // left offset down.
        const int smallLeft = (column.width - cell.small.cx) / 2;
        const int largeLeft = (column.width - cell.large.cx) / 2;
        column.box.small = {smallLeft, bodyTop, smallLeft + cell.small.cx, bodyTop + cell.small.cy};
        const int largeTop = bodyTop + cell.small.cy + kSizeGap;
        column.box.large = {largeLeft, largeTop, largeLeft + cell.large.cx,
                            largeTop + cell.large.cy};
    } else {
        // With a label 100 wide over a 72-wide body, the body starts at (100 - 72) / 2 = 14.
        const int left = (column.width - bodyWidth) / 2;
        column.box.small = {left, bodyTop, left + cell.small.cx, bodyTop + cell.small.cy};
        const int largeLeft = left + cell.small.cx + kSizeGap;
        column.box.large = {largeLeft, bodyTop, largeLeft + cell.large.cx, bodyTop + cell.large.cy};
    }
    return column;
}

TRowBox LayOutRow(const TSheetRow& row, int top, const TMeasure& measureTitle,
                  const TMeasure& measureLabel) {
    TRowBox box;
    const int contentTop = top + kRowPadding;
    const TSize title = measureTitle(row.title, kTitleWidth);
    box.title = {kSheetMargin, contentTop, kSheetMargin + kTitleWidth, contentTop + title.cy};

    // Cells start at 12 + 230 + 16 = 258, and a line ends at 1720 - 12 = 1708.
    const int firstLeft = kSheetMargin + kTitleWidth + kColumnGap;
    const int rightLimit = kMaxSheetWidth - kSheetMargin;
    int x = firstLeft;
    int lineTop = contentTop;
    int lineHeight = 0;
    int right = box.title.right;
    for (const TSheetCell& cell : row.cells) {
        const TColumn column = LayOutColumn(cell, measureLabel);
        // The first cell of a line is placed even when wider than the space, so a wide cell never
        // leaves an empty line behind.
        if (x > firstLeft && x + column.width > rightLimit) {
            lineTop += lineHeight + kLineGap;
            lineHeight = 0;
            x = firstLeft;
        }
        box.cells.push_back({Moved(column.box.label, x, lineTop),
                             Moved(column.box.small, x, lineTop),
                             Moved(column.box.large, x, lineTop)});
        x += column.width + kColumnGap;
        right = std::max(right, x - kColumnGap);
        lineHeight = std::max(lineHeight, column.height);
    }
    int cellsBottom = lineTop + lineHeight;
    if (!row.note.empty()) {
        // The note wraps in the cell area's width, 1708 - 258 = 1450, one line gap below the last
        // line of cells.
        const TSize note = measureLabel(row.note, rightLimit - firstLeft);
        box.note = {firstLeft, cellsBottom + kLineGap, firstLeft + note.cx,
                    cellsBottom + kLineGap + note.cy};
        cellsBottom = box.note.bottom;
        right = std::max<int>(right, box.note.right);
    }
    const int bottom = std::max<int>(box.title.bottom, cellsBottom) + kRowPadding;
    // The band starts at x 0 and reaches one margin past the rightmost title, cell or note.
    box.band = {0, top, right + kSheetMargin, bottom};
    return box;
}

} // namespace

std::vector<TRowBox> LayOutRows(const std::vector<TSheetRow>& rows, int top,
                                const TMeasure& measureTitle, const TMeasure& measureLabel) {
    std::vector<TRowBox> boxes;
    for (const TSheetRow& row : rows) {
        boxes.push_back(LayOutRow(row, top, measureTitle, measureLabel));
        top = boxes.back().band.bottom;
    }
    return boxes;
}

} // namespace skin_preview
