// Stacking, positioning and the top-level's twin on the backend.
#pragma once

#include "platform/win/windowing/detail/window_object.h"

namespace win::detail {

void PlaceInStack(Window* window, HWND insertAfter);
// SetWindowPos without the check of its flags; `fromBackend` when the backend moved the window
// itself and needs no telling.
bool SetWindowPosInternal(Window* window, HWND insertAfter, int x, int y, int cx, int cy,
                          UINT flags, bool fromBackend);
// Brings the backend's window in line with WS_VISIBLE and WS_MINIMIZE.
void SyncTopLevelState(Window* window, bool activate);
void EnsureBackendWindow(Window* window);
// Hands the top-level's icon (WM_SETICON's big one, else its small one, else its class's) to the
// backend, which shows it to the window manager.
void SyncTopLevelIcon(Window* window);
// Hands the backend the shape of a top-level that has its twin there: the window region's
// rectangles, or none for a window without a region.
void SyncTopLevelShape(Window* window);

// Flags SetWindowPos adds for WM_WINDOWPOSCHANGED, as the interface's own implementation does.
inline constexpr UINT SWP_NOCLIENTSIZE = 0x0800;
inline constexpr UINT SWP_NOCLIENTMOVE = 0x1000;

} // namespace win::detail
