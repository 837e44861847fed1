// Device contexts on windows and the top-level surfaces they draw into. Every DC handed out for
// a window is recorded, so that it follows the window when it moves, is clipped again when
// windows above it change, and is freed with the window.
#pragma once

#include "platform/win/windowing/detail/window_object.h"

#include <optional>

namespace win::detail {

// A DC on the window's client area, or its whole window for DCX_WINDOW. The regions clip
// further, in window coordinates.
HDC MakeWindowDc(Window* window, DWORD dcxFlags, std::optional<Region> intersect,
                 std::optional<Region> exclude);
// A new surface for a top-level of a new size; DCs on it are retargeted.
void ReallocateSurface(Window* topLevel, bool keepPixels);
// Recomputes origin and clipping of every DC on the top-level's windows.
void RetargetDcs(Window* topLevel);
// Frees the DCs of the window and its descendants.
void ReleaseDcsOf(Window* window);

} // namespace win::detail
