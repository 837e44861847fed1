/*
 * Converts between a GDI region handle and a Region value through the RGNDATA layout, a header
 * followed by nCount rectangles. RegionFromHandle asks for the size, fetches the data and passes
 * the rectangles to Region::FromRects; HandleFromRegion lays out the same header and rectangles
 * from a Region and passes them to ExtCreateRegion.
 */
#include "platform/win/windowing/detail/region_bridge.h"

#include "platform/win/gdi/gdi.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace win::detail {

std::optional<Region> RegionFromHandle(HRGN region) {
    const DWORD size = GetRegionData(region, 0, nullptr);
    if (size < sizeof(RGNDATAHEADER)) {
        return std::nullopt;
    }
    std::vector<std::byte> buffer(size);
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    if (GetRegionData(region, size, data) == 0) {
        return std::nullopt;
    }
    // The count is capped at what the returned buffer holds, so a header claiming more rectangles
    // cannot make the copy read past it.
    const std::size_t available = (size - sizeof(RGNDATAHEADER)) / sizeof(RECT);
    const std::size_t count = std::min<std::size_t>(data->rdh.nCount, available);
    std::vector<RECT> rects(count);
    std::memcpy(rects.data(), data->Buffer, count * sizeof(RECT));
    return Region::FromRects(rects);
}

HRGN HandleFromRegion(const Region& region) {
    const auto rects = region.Rects();
    std::vector<std::byte> buffer(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = static_cast<DWORD>(rects.size());
    data->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
    data->rdh.rcBound = region.Bounds();
    if (!rects.empty()) {
        std::memcpy(data->Buffer, rects.data(), rects.size() * sizeof(RECT));
    }
    return ExtCreateRegion(nullptr, static_cast<DWORD>(buffer.size()), data);
}

} // namespace win::detail
