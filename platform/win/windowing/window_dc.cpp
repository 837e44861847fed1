/*
 * Hands out device contexts that draw into a top-level window's pixel surface, clipped to the part
 * of a given window that is visible there. Each DC is tracked in a map of DcRecord keyed by its
 * HDC. The record keeps the window, whether the DC covers the whole window or only the client
 * area, its DCX flags and extra clip regions in window coordinates, so that ReallocateSurface and
 * RetargetDcs can recompute origin and clip after a resize or move. ReleaseDC drops the record,
 * frees the DC and asks the backend to present the area the DC could draw to.
 */
#include "platform/win/windowing/detail/dc_table.h"

#include "platform/win/gdi/gdi.h"
#include "platform/win/windowing/detail/backend_host.h"
#include "platform/win/windowing/detail/region_bridge.h"
#include "platform/win/windowing/detail/window_geometry.h"
#include "platform/win/windowing/detail/window_table.h"
#include "platform/win/windowing/paint.h"

#include <algorithm>
#include <unordered_map>

namespace win::detail {

namespace {

// A surface larger than this in either direction is cut down: the window is still that large,
// but nothing beyond the limit is ever drawn.
constexpr int kMaxSurfaceSide = 8192;

// One entry per live DC. It lives from MakeWindowDc until ReleaseDC or ReleaseDcsOf removes it.
struct DcRecord {
    Window* window = nullptr;
    bool windowArea = false; // a window DC rather than a client DC
    DWORD flags = 0;
    // Further clipping in window coordinates, kept so that the DC follows a moving window.
    std::optional<Region> intersect;
    std::optional<Region> exclude;
    RECT presentBounds{}; // surface coordinates shown when the DC is released
};

std::unordered_map<HDC, DcRecord>& Dcs() {
    static std::unordered_map<HDC, DcRecord> dcs;
    return dcs;
}

// The window rectangle on its top-level surface, cut to the window's shape. The shape is offset
// first because it is stored relative to the window's corner.
Region ShapeOnSurface(const Window* w) {
    const POINT o = WindowOriginOnSurface(w);
    Region area(RECT{o.x, o.y, o.x + w->Width(), o.y + w->Height()});
    if (w->shape) {
        Region shape = *w->shape;
        shape.Offset(o.x, o.y);
        area = area.Intersect(shape);
    }
    return area;
}

Region ClientOnSurface(const Window* w) {
    const POINT o = WindowOriginOnSurface(w);
    RECT client = ClientRectInWindow(w);
    client.left += o.x;
    client.right += o.x;
    client.top += o.y;
    client.bottom += o.y;
    return Region(client);
}

// Siblings earlier in the parent's children list lie above w; the loop stops at w. w must have a
// parent.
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

// Built in surface coordinates. The region starts as the window or client area, minus visible
// children when clipping children. Walking up the tree, each level optionally removes siblings
// above and then narrows to the parent's client area and shape.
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
        // The DCX_CLIPSIBLINGS flag affects only w's own level; higher levels follow each
        // ancestor's WS_CLIPSIBLINGS style.
        const bool clipSiblings =
            child == w ? ((w->style & WS_CLIPSIBLINGS) != 0 || (flags & DCX_CLIPSIBLINGS) != 0)
                       : (child->style & WS_CLIPSIBLINGS) != 0;
        if (clipSiblings) {
            SubtractSiblingsAbove(visible, child);
        }
        visible = visible.Intersect(ClientOnSurface(p)).Intersect(ShapeOnSurface(p));
    }
    const Window* top = TopLevelOf(const_cast<Window*>(w));
    // The surface can be smaller than the window once the window exceeds 8192 pixels on a side, so
    // the region is cut to the surface.
    if (top->top) {
        visible = visible.Intersect(
            Region(RECT{0, 0, top->top->surface.width, top->top->surface.height}));
    }
    return visible;
}

POINT DcOrigin(const Window* w, bool windowArea) {
    POINT o = WindowOriginOnSurface(w);
    if (!windowArea) {
        const RECT client = ClientRectInWindow(w);
        o.x += client.left;
        o.y += client.top;
    }
    return o;
}

// The pixel buffer is allocated on first use. Windows whose top-level has no top-level data have
// no surface.
Surface* SurfaceOf(Window* w) {
    Window* top = TopLevelOf(w);
    if (!top->top) {
        return nullptr;
    }
    if (top->top->pixels.empty()) {
        ReallocateSurface(top, false);
    }
    return &top->top->surface;
}

Region DcVisible(const DcRecord& record) {
    Region visible = VisibleRegion(record.window, record.windowArea, record.flags);
    const POINT o = WindowOriginOnSurface(record.window);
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

// A one-pixel sink shared by desktop DCs and DCs on windows without a surface.
Surface& DesktopSurface() {
    static std::uint32_t pixel = 0;
    static Surface surface{&pixel, 1, 1, 1};
    return surface;
}

// The screen's inverted frames are the backend's outlines, which also invert what they cover.
void ShowScreenFrame(const RECT& frame, int thickness) {
    Backend().XorOutline({frame.left, frame.top, frame.right, frame.bottom}, thickness);
}

// Nothing is presented without a backend id, a pixel buffer or a non-empty rectangle.
void PresentRect(Window* topLevel, const RECT& r) {
    if (!topLevel->top || topLevel->top->id == 0 || topLevel->top->pixels.empty() ||
        r.left >= r.right || r.top >= r.bottom) {
        return;
    }
    const Surface& s = topLevel->top->surface;
    Backend().Present(topLevel->top->id, {s.pixels, s.width, s.height, s.stride},
                      {r.left, r.top, r.right, r.bottom});
}

} // namespace

HDC MakeWindowDc(Window* w, DWORD flags, std::optional<Region> intersect,
                 std::optional<Region> exclude) {
    DcRecord record;
    record.window = w;
    record.windowArea = (flags & DCX_WINDOW) != 0;
    record.flags = flags;
    record.intersect = std::move(intersect);
    record.exclude = std::move(exclude);
    HDC dc = nullptr;
    Surface* surface = w == Desktop() ? nullptr : SurfaceOf(w);
    // The desktop gets a screen DC whose frames are drawn through the backend outline. A window
    // without a surface gets a DC with an empty clip over the sink, so its drawing shows nowhere.
    if (w == Desktop()) {
        dc = CreateScreenDC(&DesktopSurface(), ShowScreenFrame);
    } else if (surface == nullptr) {
        dc = CreateSurfaceDC(&DesktopSurface(), {0, 0}, Region{});
    } else {
        const Region visible = DcVisible(record);
        record.presentBounds = visible.Bounds();
        dc = CreateSurfaceDC(surface, DcOrigin(w, record.windowArea), visible);
    }
    if (dc != nullptr) {
        // A record is stored only for a DC that was actually created.
        Dcs()[dc] = std::move(record);
    }
    return dc;
}

void ReallocateSurface(Window* w, bool keepPixels) {
    TopLevelData& top = *w->top;
    // Example: a 10000-pixel-wide window gets an 8192-wide surface. A 0×0 window gets a one-pixel
    // buffer with width and height 0 and stride 1.
    const int width = std::clamp(w->Width(), 0, kMaxSurfaceSide);
    const int height = std::clamp(w->Height(), 0, kMaxSurfaceSide);
    // A surface always has at least one pixel, so that DCs on an empty window stay valid.
    const int allocWidth = std::max(width, 1);
    const int allocHeight = std::max(height, 1);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(allocWidth) * allocHeight, 0);
    // Only the overlapping rows and columns are kept. Shrinking from 300×200 to 100×50 copies 50
    // rows of 100 pixels.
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
    // Existing DCs still point into the freed buffer, so they must be retargeted right away.
    RetargetDcs(w);
}

void RetargetDcs(Window* topLevel) {
    for (auto& [dc, record] : Dcs()) {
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
    auto& dcs = Dcs();
    for (auto it = dcs.begin(); it != dcs.end();) {
        const Window* owner = it->second.window;
        bool within = false;
        // The whole owner chain is walked, so DCs of w itself and of every descendant are freed.
        for (const Window* p = owner; p != nullptr; p = p->parent) {
            within = within || p == w;
        }
        if (within) {
            FreeSurfaceDC(it->first);
            it = dcs.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace win::detail

namespace win {

using detail::FromHandle;
using detail::Region;
using detail::Window;

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
    Window* w = hwnd == nullptr ? detail::Desktop() : FromHandle(hwnd);
    if (w == nullptr) {
        return nullptr;
    }
    std::optional<Region> intersect;
    std::optional<Region> exclude;
    // A clip handle of 1 is treated like no region.
    const bool realRegion = clip != nullptr && clip != reinterpret_cast<HRGN>(1);
    if (realRegion && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN)) != 0) {
        // The region arrives in screen coordinates and is stored relative to the window's corner.
        // When both flags are set, the region is used for intersecting.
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
    return detail::MakeWindowDc(w, flags, std::move(intersect), std::move(exclude));
}

HDC GetDC(HWND hwnd) {
    return GetDCEx(hwnd, nullptr, 0);
}

HDC GetWindowDC(HWND hwnd) {
    return GetDCEx(hwnd, nullptr, DCX_WINDOW);
}

// The area presented is the clip bounds computed at creation or at the last retarget, not what was
// actually drawn.
int ReleaseDC(HWND, HDC dc) {
    auto& dcs = detail::Dcs();
    const auto it = dcs.find(dc);
    if (it == dcs.end()) {
        return 0;
    }
    Window* w = it->second.window;
    const RECT bounds = it->second.presentBounds;
    dcs.erase(it);
    detail::FreeSurfaceDC(dc);
    // Nothing is presented for a destroyed window or the desktop.
    if (detail::IsAlive(w) && w != detail::Desktop()) {
        detail::PresentRect(detail::TopLevelOf(w), bounds);
    }
    return 1;
}

// An unknown DC yields a null window.
HWND WindowFromDC(HDC dc) {
    const auto& dcs = detail::Dcs();
    const auto it = dcs.find(dc);
    return it == dcs.end() ? nullptr : it->second.window->handle;
}

} // namespace win
