// Reads arbitrary bytes as region data; a region that is accepted must survive a round trip
// through GetRegionData unchanged, and its rectangles must lie inside its bounding box.
#include "platform/win/gdi/gdi.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes are copied so the reader sees an aligned buffer of exactly `size` bytes.
    std::vector<std::uint8_t> bytes(data, data + size);
    bytes.resize(std::max<std::size_t>(size, 1));
    const auto* regionData = reinterpret_cast<const win::RGNDATA*>(bytes.data());
    win::HRGN region = win::ExtCreateRegion(nullptr, static_cast<win::DWORD>(size), regionData);
    if (region == nullptr) {
        return 0;
    }
    const win::DWORD needed = win::GetRegionData(region, 0, nullptr);
    std::vector<std::uint8_t> out(needed);
    auto* outData = reinterpret_cast<win::RGNDATA*>(out.data());
    if (win::GetRegionData(region, needed, outData) != needed) {
        std::abort();
    }
    const win::RECT bounds = outData->rdh.rcBound;
    const auto* rects = reinterpret_cast<const win::RECT*>(out.data() + sizeof(win::RGNDATAHEADER));
    for (win::DWORD i = 0; i < outData->rdh.nCount; ++i) {
        const win::RECT& r = rects[i];
        if (r.left >= r.right || r.top >= r.bottom || r.left < bounds.left ||
            r.right > bounds.right || r.top < bounds.top || r.bottom > bounds.bottom) {
            std::abort();
        }
    }
    win::HRGN copy = win::ExtCreateRegion(nullptr, needed, outData);
    if (copy == nullptr || !win::EqualRgn(region, copy)) {
        std::abort();
    }
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(region));
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(copy));
    return 0;
}
