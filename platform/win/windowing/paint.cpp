#include "platform/win/windowing/paint.h"

#include "platform/win/error.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/windowing/detail/window_core.h"
#include "platform/win/windowing/window.h"

#include <algorithm>

namespace win {

using detail::FromHandle;
using detail::Manager;
using detail::Region;
using detail::Window;

namespace {

// A surface larger than this in either direction is cut down: the window is still that large,
// but nothing beyond the limit is ever drawn.
constexpr int kMaxSurfaceSide = 8192;

constexpr UINT kEverything = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN;

Region ShapeOnSurface(const Window* w) {
    const POINT o = detail::WindowOriginOnSurface(w);
    Region area(RECT{o.x, o.y, o.x + w->Width(), o.y + w->Height()});
    if (w->shape) {
        Region shape = *w->shape;
        shape.Offset(o.x, o.y);
        area = area.Intersect(shape);
    }
    return area;
}

Region ClientOnSurface(const Window* w) {
    const POINT o = detail::WindowOriginOnSurface(w);
    RECT client = detail::ClientRectInWindow(w);
    client.left += o.x;
    client.right += o.x;
    client.top += o.y;
    client.bottom += o.y;
    return Region(client);
}

void SubtractSiblingsAbove(Region& visible, const Window* w) {
    const std::vector<Window*>& siblings = w->parent->children;
    for (const Window* s : siblings) {
        if (s == w) {
            break;
        }
        if ((s->style & WS_VISIBLE) != 0) {
            visible = visible.Subtract(ShapeOnSurface(s));
        }
    }
}

POINT DcOrigin(const Window* w, bool windowArea) {
    POINT o = detail::WindowOriginOnSurface(w);
    if (!windowArea) {
        const RECT client = detail::ClientRectInWindow(w);
        o.x += client.left;
        o.y += client.top;
    }
    return o;
}

detail::Surface* SurfaceOf(Window* w) {
    Window* top = detail::TopLevelOf(w);
    if (!top->top) {
        return nullptr;
    }
    if (top->top->pixels.empty()) {
        detail::ReallocateSurface(top, false);
    }
    return &top->top->surface;
}

Region DcVisible(const detail::DcRecord& record) {
    Region visible = detail::VisibleRegion(record.window, record.windowArea, record.flags);
    const POINT o = detail::WindowOriginOnSurface(record.window);
    if (record.intersect) {
        Region clip = *record.intersect;
        clip.Offset(o.x, o.y);
        visible = visible.Intersect(clip);
    }
    if (record.exclude) {
        Region clip = *record.exclude;
        clip.Offset(o.x, o.y);
        visible = visible.Subtract(clip);
    }
    return visible;
}

detail::Surface& DesktopSurface() {
    static std::uint32_t pixel = 0;
    static detail::Surface surface{&pixel, 1, 1, 1};
    return surface;
}

HDC MakeDc(Window* w, DWORD flags, std::optional<Region> intersect, std::optional<Region> exclude) {
    detail::WindowManager& wm = Manager();
    detail::DcRecord record;
    record.window = w;
    record.windowArea = (flags & DCX_WINDOW) != 0;
    record.flags = flags;
    record.intersect = std::move(intersect);
    record.exclude = std::move(exclude);
    HDC dc = nullptr;
    detail::Surface* surface = w == detail::Desktop() ? nullptr : SurfaceOf(w);
    if (surface == nullptr) {
        dc = detail::CreateSurfaceDC(&DesktopSurface(), {0, 0}, Region{});
    } else {
        const Region visible = DcVisible(record);
        record.presentBounds = visible.Bounds();
        dc = detail::CreateSurfaceDC(surface, DcOrigin(w, record.windowArea), visible);
    }
    if (dc != nullptr) {
        wm.dcs[dc] = std::move(record);
    }
    return dc;
}

bool FrameIsEmpty(const Window* w) {
    return detail::ClientRectInWindow(w) == RECT{0, 0, w->Width(), w->Height()};
}

void UpdateNow(Window* w, bool allChildren) {
    if (!detail::IsVisible(w)) {
        return;
    }
    if (!w->update.IsEmpty() || w->internalPaint) {
        detail::Send(w, WM_PAINT, 0, 0);
    } else if (w->framePending) {
        w->framePending = false;
        detail::Send(w, WM_NCPAINT, 1, 0);
    }
    if (!detail::IsAlive(w)) {
        return;
    }
    const bool recurse = allChildren || (w->style & WS_CLIPCHILDREN) == 0;
    if (!recurse) {
        return;
    }
    const std::vector<Window*> children = w->children;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (detail::IsAlive(*it)) {
            UpdateNow(*it, allChildren);
        }
    }
}

void EraseNow(Window* w) {
    if (w->framePending) {
        w->framePending = false;
        detail::Send(w, WM_NCPAINT, 1, 0);
    }
    if (detail::IsAlive(w) && w->eraseBackground && !w->update.IsEmpty()) {
        w->eraseBackground = false;
        Region clip = w->update;
        const RECT client = detail::ClientRectInWindow(w);
        clip.Offset(client.left, client.top);
        HDC dc = MakeDc(w, 0, std::move(clip), std::nullopt);
        detail::Send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        ReleaseDC(w->handle, dc);
    }
}

std::optional<Region> ClientRegionFrom(const RECT* rect, HRGN region) {
    if (region != nullptr) {
        return detail::RegionFromHandle(region);
    }
    if (rect != nullptr) {
        return Region(*rect);
    }
    return std::nullopt;
}

} // namespace

namespace detail {

Region VisibleRegion(const Window* w, bool windowArea, DWORD flags) {
    if (!IsVisible(w)) {
        return {};
    }
    Region visible =
        windowArea ? ShapeOnSurface(w) : ClientOnSurface(w).Intersect(ShapeOnSurface(w));
    if ((w->style & WS_CLIPCHILDREN) != 0 || (flags & DCX_CLIPCHILDREN) != 0) {
        for (const Window* child : w->children) {
            if ((child->style & WS_VISIBLE) != 0) {
                visible = visible.Subtract(ShapeOnSurface(child));
            }
        }
    }
    const Window* child = w;
    for (const Window* p = w->parent; p != nullptr; child = p, p = p->parent) {
        const bool clipSiblings =
            child == w ? ((w->style & WS_CLIPSIBLINGS) != 0 || (flags & DCX_CLIPSIBLINGS) != 0)
                       : (child->style & WS_CLIPSIBLINGS) != 0;
        if (clipSiblings) {
            SubtractSiblingsAbove(visible, child);
        }
        visible = visible.Intersect(ClientOnSurface(p)).Intersect(ShapeOnSurface(p));
    }
    const Window* top = TopLevelOf(const_cast<Window*>(w));
    if (top->top) {
        visible = visible.Intersect(
            Region(RECT{0, 0, top->top->surface.width, top->top->surface.height}));
    }
    return visible;
}

void InvalidateWindow(Window* w, const Region* clientRegion, UINT flags) {
    if (!IsVisible(w)) {
        return;
    }
    const RECT clientInWindow = ClientRectInWindow(w);
    const Region clientArea(RECT{0, 0, clientInWindow.right - clientInWindow.left,
                                 clientInWindow.bottom - clientInWindow.top});
    const Region region =
        clientRegion != nullptr ? clientRegion->Intersect(clientArea) : clientArea;
    bool touchesFrame = clientRegion == nullptr;
    if (clientRegion != nullptr && !FrameIsEmpty(w)) {
        Region frame(RECT{-clientInWindow.left, -clientInWindow.top,
                          w->Width() - clientInWindow.left, w->Height() - clientInWindow.top});
        frame = frame.Subtract(clientArea);
        touchesFrame = !frame.Intersect(*clientRegion).IsEmpty();
    }
    if ((flags & RDW_INVALIDATE) != 0) {
        if (!region.IsEmpty()) {
            w->update = w->update.Union(region);
            if ((flags & RDW_ERASE) != 0) {
                w->eraseBackground = true;
            }
        }
        if ((flags & RDW_FRAME) != 0 && touchesFrame && !FrameIsEmpty(w)) {
            w->framePending = true;
        }
    }
    if ((flags & RDW_INTERNALPAINT) != 0) {
        w->internalPaint = true;
    }
    if ((flags & RDW_VALIDATE) != 0) {
        w->update = w->update.Subtract(region);
        if ((flags & RDW_NOERASE) != 0 || w->update.IsEmpty()) {
            w->eraseBackground = false;
        }
        if ((flags & RDW_NOFRAME) != 0) {
            w->framePending = false;
        }
    }
    if ((flags & RDW_NOINTERNALPAINT) != 0) {
        w->internalPaint = false;
    }
    const bool recurse = (flags & RDW_ALLCHILDREN) != 0 ||
                         ((flags & RDW_NOCHILDREN) == 0 && (w->style & WS_CLIPCHILDREN) == 0);
    if (recurse) {
        for (Window* child : w->children) {
            if ((child->style & WS_VISIBLE) == 0) {
                continue;
            }
            const UINT childFlags =
                (flags & ~(RDW_UPDATENOW | RDW_ERASENOW | RDW_INTERNALPAINT | RDW_NOCHILDREN)) |
                RDW_FRAME;
            if (clientRegion == nullptr) {
                InvalidateWindow(child, nullptr, childFlags);
                continue;
            }
            const RECT& r = child->windowRect;
            if (!region.Intersects(r)) {
                continue;
            }
            Region mapped = region;
            mapped.Offset(-child->clientRect.left, -child->clientRect.top);
            InvalidateWindow(child, &mapped, childFlags);
        }
    }
    if ((flags & RDW_UPDATENOW) != 0) {
        UpdateNow(w, recurse);
    } else if ((flags & RDW_ERASENOW) != 0) {
        EraseNow(w);
    }
}

void InvalidateUnder(Window* parent, const RECT& rect) {
    const Region region(rect);
    InvalidateWindow(parent, &region, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool NeedsPaint(const Window* w) {
    return IsVisible(w) && (!w->update.IsEmpty() || w->framePending || w->internalPaint);
}

namespace {

bool InsideLocked(const Window* w) {
    const Window* locked = Manager().lockedWindow;
    for (; locked != nullptr && w != nullptr; w = w->parent) {
        if (w == locked) {
            return true;
        }
    }
    return false;
}

Window* FindIn(Window* w) {
    if ((w->style & WS_VISIBLE) == 0) {
        return nullptr;
    }
    if (NeedsPaint(w) && !InsideLocked(w)) {
        return w;
    }
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        if (Window* found = FindIn(*it)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

Window* FindWindowToPaint(HWND filter) {
    if (filter != nullptr) {
        Window* w = FromHandleQuiet(filter);
        return w == nullptr || !IsVisible(w) ? nullptr : FindIn(w);
    }
    for (Window* top : Manager().topLevels) {
        if (Window* found = FindIn(top)) {
            return found;
        }
    }
    return nullptr;
}

void ReallocateSurface(Window* w, bool keepPixels) {
    TopLevelData& top = *w->top;
    const int width = std::clamp(w->Width(), 0, kMaxSurfaceSide);
    const int height = std::clamp(w->Height(), 0, kMaxSurfaceSide);
    // A surface always has at least one pixel, so that DCs on an empty window stay valid.
    const int allocWidth = std::max(width, 1);
    const int allocHeight = std::max(height, 1);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(allocWidth) * allocHeight, 0);
    if (keepPixels && !top.pixels.empty()) {
        const int rows = std::min(allocHeight, top.surface.height);
        const int columns = std::min(allocWidth, top.surface.width);
        for (int y = 0; y < rows; ++y) {
            std::copy_n(top.pixels.begin() + static_cast<std::ptrdiff_t>(y) * top.surface.stride,
                        columns, pixels.begin() + static_cast<std::ptrdiff_t>(y) * allocWidth);
        }
    }
    top.pixels = std::move(pixels);
    top.surface = Surface{top.pixels.data(), width, height, allocWidth};
    RetargetDcs(w);
}

void RetargetDcs(Window* topLevel) {
    for (auto& [dc, record] : Manager().dcs) {
        if (record.window == Desktop() || TopLevelOf(record.window) != topLevel || !topLevel->top) {
            continue;
        }
        const Region visible = DcVisible(record);
        record.presentBounds = visible.Bounds();
        RetargetSurfaceDC(dc, &topLevel->top->surface, DcOrigin(record.window, record.windowArea),
                          visible);
    }
}

void ReleaseDcsOf(Window* w) {
    WindowManager& wm = Manager();
    for (auto it = wm.dcs.begin(); it != wm.dcs.end();) {
        const Window* owner = it->second.window;
        bool within = false;
        for (const Window* p = owner; p != nullptr; p = p->parent) {
            within = within || p == w;
        }
        if (within) {
            FreeSurfaceDC(it->first);
            it = wm.dcs.erase(it);
        } else {
            ++it;
        }
    }
}

void PresentRect(Window* topLevel, const RECT& r) {
    if (!topLevel->top || topLevel->top->id == 0 || topLevel->top->pixels.empty() ||
        r.left >= r.right || r.top >= r.bottom) {
        return;
    }
    const Surface& s = topLevel->top->surface;
    Backend().Present(topLevel->top->id, {s.pixels, s.width, s.height, s.stride},
                      {r.left, r.top, r.right, r.bottom});
}

} // namespace detail

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
    Window* w = hwnd == nullptr ? detail::Desktop() : FromHandle(hwnd);
    if (w == nullptr) {
        return nullptr;
    }
    std::optional<Region> intersect;
    std::optional<Region> exclude;
    const bool realRegion = clip != nullptr && clip != reinterpret_cast<HRGN>(1);
    if (realRegion && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN)) != 0) {
        std::optional<Region> screenRegion = detail::RegionFromHandle(clip);
        if (screenRegion) {
            const POINT o = detail::WindowOriginOnScreen(w);
            screenRegion->Offset(-o.x, -o.y);
            if ((flags & DCX_INTERSECTRGN) != 0) {
                intersect = std::move(screenRegion);
            } else {
                exclude = std::move(screenRegion);
            }
        }
        // The window manager owns a region handed to GetDCEx.
        DeleteObject(reinterpret_cast<HGDIOBJ>(clip));
    }
    return MakeDc(w, flags, std::move(intersect), std::move(exclude));
}

HDC GetDC(HWND hwnd) {
    return GetDCEx(hwnd, nullptr, 0);
}

HDC GetWindowDC(HWND hwnd) {
    return GetDCEx(hwnd, nullptr, DCX_WINDOW);
}

int ReleaseDC(HWND, HDC dc) {
    detail::WindowManager& wm = Manager();
    const auto it = wm.dcs.find(dc);
    if (it == wm.dcs.end()) {
        return 0;
    }
    Window* w = it->second.window;
    const RECT bounds = it->second.presentBounds;
    wm.dcs.erase(it);
    detail::FreeSurfaceDC(dc);
    if (detail::IsAlive(w) && w != detail::Desktop()) {
        detail::PresentRect(detail::TopLevelOf(w), bounds);
    }
    return 1;
}

HWND WindowFromDC(HDC dc) {
    const auto& dcs = Manager().dcs;
    const auto it = dcs.find(dc);
    return it == dcs.end() ? nullptr : it->second.window->handle;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || paint == nullptr) {
        return nullptr;
    }
    detail::HideCaretForPaint(w);
    if (w->framePending) {
        w->framePending = false;
        detail::Send(w, WM_NCPAINT, 1, 0);
        if (!detail::IsAlive(w)) {
            return nullptr;
        }
    }
    const RECT client = detail::ClientRectInWindow(w);
    Region update = w->update.Intersect(
        Region(RECT{0, 0, client.right - client.left, client.bottom - client.top}));
    w->update = Region{};
    w->internalPaint = false;
    const bool erase = w->eraseBackground;
    w->eraseBackground = false;
    paint->rcPaint = update.Bounds();
    update.Offset(client.left, client.top);
    HDC dc = MakeDc(w, 0, std::move(update), std::nullopt);
    paint->hdc = dc;
    paint->fRestore = FALSE;
    paint->fIncUpdate = FALSE;
    paint->fErase = FALSE;
    if (erase && dc != nullptr) {
        paint->fErase =
            detail::Send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0 ? TRUE : FALSE;
    }
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || paint == nullptr) {
        return FALSE;
    }
    ReleaseDC(hwnd, paint->hdc);
    detail::ShowCaretAfterPaint(w);
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
    Window* w = hwnd == nullptr ? nullptr : FromHandle(hwnd);
    if (hwnd != nullptr && w == nullptr) {
        return FALSE;
    }
    const std::optional<Region> clientRegion = ClientRegionFrom(rect, region);
    if (region != nullptr && !clientRegion) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (w == nullptr) {
        for (Window* top : std::vector<Window*>(Manager().topLevels)) {
            detail::InvalidateWindow(top, clientRegion ? &*clientRegion : nullptr, flags);
        }
        return TRUE;
    }
    detail::InvalidateWindow(w, clientRegion ? &*clientRegion : nullptr, flags);
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
    return RedrawWindow(hwnd, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL ValidateRgn(HWND hwnd, HRGN region) {
    return RedrawWindow(hwnd, nullptr, region, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL UpdateWindow(HWND hwnd) {
    return RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    if (rect != nullptr) {
        *rect = w->update.Bounds();
    }
    if (erase && !w->update.IsEmpty()) {
        EraseNow(w);
    }
    return w->update.IsEmpty() ? FALSE : TRUE;
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || region == nullptr) {
        return ERROR;
    }
    const HRGN copy = detail::HandleFromRegion(w->update);
    if (copy == nullptr) {
        return ERROR;
    }
    const int result = CombineRgn(region, copy, nullptr, RGN_COPY);
    DeleteObject(reinterpret_cast<HGDIOBJ>(copy));
    if (erase && !w->update.IsEmpty()) {
        EraseNow(w);
    }
    return result;
}

BOOL LockWindowUpdate(HWND hwnd) {
    detail::WindowManager& wm = Manager();
    if (hwnd == nullptr) {
        Window* previous = wm.lockedWindow;
        wm.lockedWindow = nullptr;
        if (detail::IsAlive(previous)) {
            detail::InvalidateWindow(previous, nullptr, kEverything);
        }
        return TRUE;
    }
    Window* w = FromHandle(hwnd);
    if (w == nullptr || (wm.lockedWindow != nullptr && detail::IsAlive(wm.lockedWindow))) {
        return FALSE;
    }
    wm.lockedWindow = w;
    return TRUE;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    if (scroll == nullptr) {
        for (Window* child : std::vector<Window*>(w->children)) {
            const RECT r = child->windowRect;
            detail::SetWindowPosInternal(child, nullptr, r.left + dx, r.top + dy, 0, 0,
                                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE, false);
        }
    }
    if (!detail::IsAlive(w)) {
        return FALSE;
    }
    // The moved pixels are painted again rather than copied.
    std::optional<Region> area;
    if (scroll != nullptr) {
        area = Region(*scroll);
    }
    if (clip != nullptr) {
        area = area ? area->Intersect(Region(*clip)) : Region(*clip);
    }
    detail::InvalidateWindow(w, area ? &*area : nullptr, RDW_INVALIDATE | RDW_ERASE);
    return TRUE;
}

} // namespace win
