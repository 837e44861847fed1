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
    TCellBox Box;
    int Width = 0;
    int Height = 0;
};

TRect Moved(const TRect& r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

TColumn LayOutColumn(const TSheetCell& cell, const TMeasure& measureLabel) {
    const TSize label = measureLabel(cell.Label, kMaxSheetWidth);
    const bool stacked = cell.Large.cx >= kStackedWidth;
    const int bodyWidth =
        stacked ? std::max(cell.Small.cx, cell.Large.cx) : cell.Small.cx + kSizeGap + cell.Large.cx;
    const int bodyHeight =
        stacked ? cell.Small.cy + kSizeGap + cell.Large.cy : std::max(cell.Small.cy, cell.Large.cy);
    TColumn column;
    column.Width = std::max(bodyWidth, label.cx);
    column.Height = label.cy + kLabelGap + bodyHeight;
    const int bodyTop = label.cy + kLabelGap;
    column.Box.Label = {0, 0, column.Width, label.cy};
    if (stacked) {
        const int smallLeft = (column.Width - cell.Small.cx) / 2;
        const int largeLeft = (column.Width - cell.Large.cx) / 2;
        column.Box.Small = {smallLeft, bodyTop, smallLeft + cell.Small.cx, bodyTop + cell.Small.cy};
        const int largeTop = bodyTop + cell.Small.cy + kSizeGap;
        column.Box.Large = {largeLeft, largeTop, largeLeft + cell.Large.cx,
                            largeTop + cell.Large.cy};
    } else {
        const int left = (column.Width - bodyWidth) / 2;
        column.Box.Small = {left, bodyTop, left + cell.Small.cx, bodyTop + cell.Small.cy};
        const int largeLeft = left + cell.Small.cx + kSizeGap;
        column.Box.Large = {largeLeft, bodyTop, largeLeft + cell.Large.cx, bodyTop + cell.Large.cy};
    }
    return column;
}

TRowBox LayOutRow(const TSheetRow& row, int top, const TMeasure& measureTitle,
                  const TMeasure& measureLabel) {
    TRowBox box;
    const int contentTop = top + kRowPadding;
    const TSize title = measureTitle(row.Title, kTitleWidth);
    box.Title = {kSheetMargin, contentTop, kSheetMargin + kTitleWidth, contentTop + title.cy};

    const int firstLeft = kSheetMargin + kTitleWidth + kColumnGap;
    const int rightLimit = kMaxSheetWidth - kSheetMargin;
    int x = firstLeft;
    int lineTop = contentTop;
    int lineHeight = 0;
    int right = box.Title.right;
    for (const TSheetCell& cell : row.Cells) {
        const TColumn column = LayOutColumn(cell, measureLabel);
        if (x > firstLeft && x + column.Width > rightLimit) {
            lineTop += lineHeight + kLineGap;
            lineHeight = 0;
            x = firstLeft;
        }
        box.Cells.push_back({Moved(column.Box.Label, x, lineTop),
                             Moved(column.Box.Small, x, lineTop),
                             Moved(column.Box.Large, x, lineTop)});
        x += column.Width + kColumnGap;
        right = std::max(right, x - kColumnGap);
        lineHeight = std::max(lineHeight, column.Height);
    }
    int cellsBottom = lineTop + lineHeight;
    if (!row.Note.empty()) {
        const TSize note = measureLabel(row.Note, rightLimit - firstLeft);
        box.Note = {firstLeft, cellsBottom + kLineGap, firstLeft + note.cx,
                    cellsBottom + kLineGap + note.cy};
        cellsBottom = box.Note.bottom;
        right = std::max<int>(right, box.Note.right);
    }
    const int bottom = std::max<int>(box.Title.bottom, cellsBottom) + kRowPadding;
    box.Band = {0, top, right + kSheetMargin, bottom};
    return box;
}

} // namespace

std::vector<TRowBox> LayOutRows(const std::vector<TSheetRow>& rows, int top,
                                const TMeasure& measureTitle, const TMeasure& measureLabel) {
    std::vector<TRowBox> boxes;
    for (const TSheetRow& row : rows) {
        boxes.push_back(LayOutRow(row, top, measureTitle, measureLabel));
        top = boxes.back().Band.bottom;
    }
    return boxes;
}

} // namespace skin_preview
