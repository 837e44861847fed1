// A window's region: the shape outside which it neither draws nor takes the pointer, given to the
// backend for a top-level.
#include "platform/win/windowing/window.h"

#include "platform/win/error.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/windowing/detail/dc_table.h"
#include "platform/win/windowing/detail/region_bridge.h"
#include "platform/win/windowing/detail/update_region.h"
#include "platform/win/windowing/detail/window_geometry.h"
#include "platform/win/windowing/detail/window_pos.h"
#include "platform/win/windowing/detail/window_table.h"

#include <optional>

namespace win {

using detail::FromHandle;
using detail::Window;

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr) {
        return 0;
    }
    std::optional<detail::Region> shape;
    if (region != nullptr) {
        shape = detail::RegionFromHandle(region);
        if (!shape) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        DeleteObject(reinterpret_cast<HGDIOBJ>(region));
    }
    const bool visible = detail::IsVisible(w);
    if (visible && w->parent != nullptr) {
        detail::InvalidateUnder(w->parent, w->windowRect);
    }
    w->shape = std::move(shape);
    if (w->top && w->top->id != 0) {
        detail::SyncTopLevelShape(w);
    }
    if (w->top) {
        detail::RetargetDcs(w);
    }
    // A new shape is a change of frame: the window hears of it through the same messages as
    // from SetWindowPos (WM_NCCALCSIZE, WM_WINDOWPOSCHANGING/CHANGED), even while it is in the
    // middle of being moved or sized.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED |
                     (redraw ? 0 : SWP_NOREDRAW));
    if (visible && redraw && IsWindow(hwnd)) {
        detail::InvalidateWindow(w, nullptr,
                                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    return 1;
}

int GetWindowRgn(HWND hwnd, HRGN region) {
    const Window* w = FromHandle(hwnd);
    if (w == nullptr || !w->shape || region == nullptr) {
        return ERROR;
    }
    const HRGN copy = detail::HandleFromRegion(*w->shape);
    if (copy == nullptr) {
        return ERROR;
    }
    const int result = CombineRgn(region, copy, nullptr, RGN_COPY);
    DeleteObject(reinterpret_cast<HGDIOBJ>(copy));
    return result;
}

} // namespace win
