// The core's region: an exact set of pixels kept as y-x banded rectangles with a bounding box.
// Handles (HRGN), update regions, visible regions, window shapes and clip regions all use it.
// A region of one rectangle stores no list and allocates nothing.
#pragma once

#include "platform/win/types.h"

#include <span>
#include <vector>

namespace win::detail {

class Region {
public:
    Region() = default;
    explicit Region(const RECT& rect);
    // Builds the exact union of arbitrary (possibly overlapping, unordered) rectangles.
    static Region FromRects(std::span<const RECT> rects);

    [[nodiscard]] bool IsEmpty() const { return m_Bounds.left >= m_Bounds.right; }
    [[nodiscard]] const RECT& Bounds() const { return m_Bounds; }
    // The bands' rectangles in y-x order: sorted by top, then left; no two overlap; rectangles of
    // one band share top and bottom; touching rectangles of a band are merged.
    [[nodiscard]] std::span<const RECT> Rects() const;
    [[nodiscard]] bool Contains(int x, int y) const;
    [[nodiscard]] bool Intersects(const RECT& rect) const;

    [[nodiscard]] Region Union(const Region& other) const;
    [[nodiscard]] Region Intersect(const Region& other) const;
    [[nodiscard]] Region Subtract(const Region& other) const;
    [[nodiscard]] Region Xor(const Region& other) const;
    void Offset(int dx, int dy);

    friend bool operator==(const Region& a, const Region& b);

private:
    // Adopts canonical banded rectangles, keeping no list for a single rectangle.
    static Region FromBands(std::vector<RECT> rects);

    RECT m_Bounds{};
    std::vector<RECT> m_Rects; // empty when the region is empty or a single rectangle
};

} // namespace win::detail
