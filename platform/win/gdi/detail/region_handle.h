// Direct access to the region behind a region handle, for the windowing part of the core, so
// window and update regions need no copy through region data.
#pragma once

#include "platform/win/gdi/detail/region.h"
#include "platform/win/types.h"

namespace win::detail {

// Null for a handle that is not a live region.
[[nodiscard]] const Region* RegionOfHandle(HRGN region);
// A new region handle owning `region`.
[[nodiscard]] HRGN CreateRegionHandle(Region region);
// Replaces the region behind a handle; false for a handle that is not a live region.
bool SetRegionOfHandle(HRGN handle, Region region);

} // namespace win::detail
