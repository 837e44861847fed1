// Update regions: what needs painting and the window that paints next.
#pragma once

#include "platform/win/windowing/detail/window_object.h"

namespace win::detail {

// `clientRegion` is in client coordinates; null means the whole window. RDW_ flags.
void InvalidateWindow(Window* window, const Region* clientRegion, UINT flags);
// Invalidates what a child left uncovered, in its parent's client coordinates.
void InvalidateUnder(Window* parent, const RECT& rectInParentClient);
// The next window with something to paint, within `filter` when it is not null.
Window* FindWindowToPaint(HWND filter);

} // namespace win::detail
