/*
 * Lays out a number of slots as a grid inside an area. It tries every column count from one to the
 * slot count and keeps the grid whose cells keep the largest share of the designed size. It then
 * places the slots row by row, left to right, with the height capped at the tallest allowed. TGrid
 * carries one candidate's columns, rows and cell size, and Fit scores it.
 */
#include "station_window/slot_layout.h"

#include <algorithm>

namespace {

struct TGrid {
    int columns = 1;
    int rows = 1;
    int width = 0;
    int height = 0;
};

TGrid GridOf(const vcl::TRect& area, std::size_t count, int columns, int gap) {
    TGrid grid;
    grid.columns = columns;
    // Rows are the ceiling of count over columns: 7 slots in 3 columns give (7 + 2) / 3 = 3 rows.
    grid.rows = static_cast<int>((count + static_cast<std::size_t>(columns) - 1) /
                                 static_cast<std::size_t>(columns));
    // Cells share what is left after the gaps: width 420, 2 columns and gap 4 give (420 - 4) / 2 =
    // 208. The result is clamped at zero when the gaps alone fill the area.
    grid.width = std::max(0, (area.right - area.left - (columns - 1) * gap) / columns);
    grid.height = std::max(0, (area.bottom - area.top - (grid.rows - 1) * gap) / grid.rows);
    return grid;
}

// How much of its designed size a slot keeps: the smaller of its two ratios.
double Fit(const TGrid& grid, const vcl::TSize& least) {
    // max(1, ...) keeps a zero designed size from dividing by zero.
    return std::min(static_cast<double>(grid.width) / std::max(1, least.cx),
                    static_cast<double>(grid.height) / std::max(1, least.cy));
}

} // namespace

std::vector<vcl::TRect> SlotRects(const vcl::TRect& area, std::size_t count,
                                  const TSlotMetrics& metrics) {
    // An empty area still yields one zero-size rectangle per slot at its corner, so callers can
    // index a place for every slot.
    if (count == 0 || area.right <= area.left || area.bottom <= area.top) {
        return std::vector<vcl::TRect>(count, vcl::TRect{area.left, area.top, area.left, area.top});
    }
    TGrid best = GridOf(area, count, 1, metrics.gap);
    for (int columns = 2; columns <= static_cast<int>(count); ++columns) {
        const TGrid grid = GridOf(area, count, columns, metrics.gap);
        // The strict comparison keeps the fewest columns on a tie, and a grid with zero-width
        // cells is never taken.
        if (grid.width > 0 && Fit(grid, metrics.least) > Fit(best, metrics.least)) {
            best = grid;
        }
    }
    // A tallest of zero means no cap. Capped rows stack from the top and leave the spare height
    // below.
    const int height = metrics.tallest > 0 ? std::min(best.height, metrics.tallest) : best.height;
    std::vector<vcl::TRect> rects;
    rects.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const int column = static_cast<int>(i % static_cast<std::size_t>(best.columns));
        const int row = static_cast<int>(i / static_cast<std::size_t>(best.columns));
        const int left = area.left + column * (best.width + metrics.gap);
        const int top = area.top + row * (height + metrics.gap);
        rects.push_back({left, top, left + best.width, top + height});
    }
    return rects;
}
