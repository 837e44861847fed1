// A window region from the colour key of a bitmap: one rectangle per run of non-key pixels.
#include "skin/bitmap/Vo_utils.h"

#include "platform/win/gdi/region_api.h"

#include <cstring>
#include <vector>

namespace vo {

// Alternates, along each row, a skip over key pixels with a run of other pixels; each run becomes
// a one-row rectangle moved by (x, y). Example: at x 10, y 20, row 3 reading key, A, A, key, A
// gives {11, 23, 13, 24} and {14, 23, 15, 24}; an all-key row adds nothing.
std::vector<win::RECT> TransparentKeyRuns(const TvoPixelArea& pixels, int x, int y) {
    std::vector<win::RECT> runs;
    for (int row = 0; row < pixels.height; ++row) {
        const TvoColor* line = pixels.Row(row);
        int column = 0;
        while (column < pixels.width) {
            while (column < pixels.width && IsTransparentKey(line[column])) {
                ++column;
            }
            const int first = column;
            while (column < pixels.width && !IsTransparentKey(line[column])) {
                ++column;
            }
            if (column > first) {
                runs.push_back({x + first, y + row, x + column, y + row + 1});
            }
        }
    }
    return runs;
}

win::HRGN CreateRegionFromPixels(const TvoPixelArea& pixels, int x, int y) {
    if (pixels.bits == nullptr || pixels.width <= 0 || pixels.height <= 0) {
        return nullptr;
    }
    const std::vector<win::RECT> runs = TransparentKeyRuns(pixels, x, y);
    // The store grows with the runs, so a bitmap of many holes still gets its exact region.
    const std::size_t rectBytes = runs.size() * sizeof(win::RECT);
    // The region data is the header immediately followed by the nCount rectangles.
    std::vector<unsigned char> data(sizeof(win::RGNDATAHEADER) + rectBytes);
    win::RGNDATAHEADER header;
    header.dwSize = sizeof(win::RGNDATAHEADER);
    header.iType = win::RDH_RECTANGLES;
    header.nCount = static_cast<win::DWORD>(runs.size());
    header.nRgnSize = 0;
    header.rcBound = {0, 0, pixels.width, pixels.height};
    std::memcpy(data.data(), &header, sizeof(header));
    // With no runs the vector's data pointer may be null, so the copy is skipped and the region
    // comes out empty.
    if (rectBytes > 0) {
        std::memcpy(data.data() + sizeof(header), runs.data(), rectBytes);
    }
    // Returns null when the system cannot build the region; otherwise the caller owns the handle.
    return win::ExtCreateRegion(nullptr, static_cast<win::DWORD>(data.size()),
                                reinterpret_cast<const win::RGNDATA*>(data.data()));
}

win::HRGN CreateRegionFromBitmap(const TvoBitmap* bitmap, int x, int y) {
    if (bitmap == nullptr || bitmap->Empty()) {
        return nullptr;
    }
    return CreateRegionFromPixels(bitmap->Pixels(), x, y);
}

} // namespace vo
