// What the windowing part of the core and the drawing part share: a 32-bit pixel surface and a
// device context that draws into it through an origin and a visible region.
#pragma once

#include "platform/win/gdi/detail/region.h"
#include "platform/win/types.h"

#include <cstdint>

namespace win::detail {

// Pixels are 0x00RRGGBB words (blue, green, red, unused bytes in memory), rows top-down.
struct Surface {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0; // in pixels
};

// A device context on a window: device coordinate (0, 0) is `origin` on the surface, and nothing
// outside `visible` (surface coordinates) is ever touched, whatever clip the caller selects.
// The DC is freed by ReleaseDC/EndPaint through FreeSurfaceDC.
[[nodiscard]] HDC CreateSurfaceDC(Surface* surface, POINT origin, const Region& visible);
void FreeSurfaceDC(HDC dc);
// The window part keeps a DC's target current when a window moves or its surface is reallocated.
void RetargetSurfaceDC(HDC dc, Surface* surface, POINT origin, const Region& visible);
// The screen DC. The screen's pixels belong to the backend, so nothing lands in `surface`; a
// hollow rectangle drawn with R2_XORPEN or R2_NOT (an inverted frame, as dragged outlines are
// drawn) goes to `frames` instead, in screen coordinates with the pen's width, and drawing the
// same frame again takes it away.
using ScreenFrameSink = void (*)(const RECT& frame, int thickness);
[[nodiscard]] HDC CreateScreenDC(Surface* surface, ScreenFrameSink frames);
// True for a live DC made by CreateSurfaceDC (ReleaseDC uses it to tell window DCs from others).
[[nodiscard]] bool IsSurfaceDC(HDC dc);
// The screen's size answers GetDeviceCaps(HORZRES/VERTRES); the windowing part sets it when its
// backend starts (1280 x 1024 until then).
void SetScreenSize(int width, int height);

} // namespace win::detail
