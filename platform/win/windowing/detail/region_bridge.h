// Regions crossing the handle boundary, through the region data the interface defines.
#pragma once

#include "platform/win/gdi/detail/region.h"
#include "platform/win/types.h"

#include <optional>

namespace win::detail {

std::optional<Region> RegionFromHandle(HRGN region);
HRGN HandleFromRegion(const Region& region);

} // namespace win::detail
