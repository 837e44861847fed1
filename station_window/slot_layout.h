// Where the slots go: a grid that fills the area's width, in as many columns as keep each slot
// closest to its designed size; a slot grows no taller than `tallest`. Never overlapping, and
// never outside the area: a window too small for its slots shrinks them rather than hiding any.
#pragma once

#include "platform/vcl/graphics.h"

#include <cstddef>
#include <vector>

struct TSlotMetrics {
    vcl::TSize least; // the size a slot is designed for
    int tallest = 0;
    int gap = 0;
};

[[nodiscard]] std::vector<vcl::TRect> SlotRects(const vcl::TRect& area, std::size_t count,
                                                const TSlotMetrics& metrics);
