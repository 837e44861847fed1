// Device contexts: creation, drawing state, origins, clipping and saved states.
#include "platform/win/gdi/dc.h"

#include "platform/win/error.h"
#include "platform/win/gdi/detail/gdi_table.h"
#include "platform/win/gdi/objects.h"
#include "platform/win/gdi/region_api.h"
#include "platform/win/windowing/backend_host.h"

namespace win {
namespace detail {

namespace {

// This is the screen size reported by GetDeviceCaps, 1280 by 1024 until SetScreenSize changes it.
// It has no effect on any surface.
struct ScreenSize {
    int width = 1280;
    int height = 1024;
};

// A single function-local instance is shared by every DC.
ScreenSize& Screen() {
    static ScreenSize size;
    return size;
}

// Every DC starts with the stock black pen, white brush and system font. A memory DC also has
// DefaultBitmap selected, so it has a target surface before any bitmap is selected.
DcState DefaultState(bool memory) {
    DcState state;
    state.pen = reinterpret_cast<HPEN>(GetStockObject(BLACK_PEN));
    state.brush = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    state.font = reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    if (memory) {
        state.bitmap = DefaultBitmap();
    }
    return state;
}

} // namespace

void SetScreenSize(int width, int height) {
    Screen().width = width;
    Screen().height = height;
}

// A window DC draws to the surface it was made with. A memory DC draws to the bitmap its state
// selects, and gets null when that handle names no bitmap.
Surface* TargetSurface(const DcObject& dc) {
    if (!dc.memory) {
        return dc.windowSurface;
    }
    BitmapObject* bitmap = FindBitmap(dc.state.bitmap);
    return bitmap != nullptr ? &bitmap->surface : nullptr;
}

// For a memory DC the bounds are the whole bitmap, or an empty rectangle if it has none. For a
// window DC they are the visible region's bounds, moved back by the DC's origin into device
// coordinates.
RECT DeviceBounds(const DcObject& dc) {
    if (dc.memory) {
        const Surface* s = TargetSurface(dc);
        return s != nullptr ? RECT{0, 0, s->width, s->height} : RECT{};
    }
    RECT r = dc.visible.Bounds();
    r.left -= dc.origin.x;
    r.right -= dc.origin.x;
    r.top -= dc.origin.y;
    r.bottom -= dc.origin.y;
    return r;
}

// Builds the region, in surface pixels, that drawing may touch: the surface rectangle, cut to the
// visible region for a window DC, then cut to the clip. Clip regions are kept in device
// coordinates, so a window DC's clip is first moved by its origin. A memory DC's device
// coordinates already are surface coordinates.
Region DrawableRegion(const DcObject& dc) {
    const Surface* s = TargetSurface(dc);
    if (s == nullptr) {
        return Region();
    }
    Region area(RECT{0, 0, s->width, s->height});
    if (!dc.memory) {
        area = dc.visible.Intersect(area);
    }
    if (dc.state.clip) {
        Region clip = *dc.state.clip;
        if (!dc.memory) {
            clip.Offset(dc.origin.x, dc.origin.y);
        }
        area = area.Intersect(clip);
    }
    return area;
}

// Gives the offset added to a logical point to reach surface pixels: viewportOrg - windowOrg, plus
// the origin for a window DC. With viewport (10, 0), window (3, 0) and origin (100, 50), the
// offset is (107, 50).
POINT LogicalToSurface(const DcObject& dc) {
    POINT p{dc.state.viewportOrg.x - dc.state.windowOrg.x,
            dc.state.viewportOrg.y - dc.state.windowOrg.y};
    if (!dc.memory) {
        p.x += dc.origin.x;
        p.y += dc.origin.y;
    }
    return p;
}

// Maps a region to NULLREGION, to SIMPLEREGION when it is one rectangle, or to COMPLEXREGION.
int RegionComplexity(const Region& region) {
    if (region.IsEmpty()) {
        return NULLREGION;
    }
    return region.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// origin places the DC within the surface, and visible is the part it may draw on, in surface
// coordinates.
HDC CreateSurfaceDC(Surface* surface, POINT origin, const Region& visible) {
    auto dc = std::make_unique<DcObject>();
    dc->memory = false;
    dc->windowSurface = surface;
    dc->origin = origin;
    dc->visible = visible;
    dc->state = DefaultState(false);
    return ToHandle<HDC>(Gdi().Add(std::move(dc)));
}

HDC CreateScreenDC(Surface* surface, ScreenFrameSink frames) {
    // A screen DC starts with an empty visible region, so nothing is drawable until it is
    // retargeted with one.
    const HDC dc = CreateSurfaceDC(surface, {0, 0}, Region{});
    if (DcObject* d = FindDc(dc)) {
        // screenFrames is set only when the new handle resolves.
        d->screenFrames = frames;
    }
    return dc;
}

// Memory DCs are left alone here because they go through DeleteDC, and unknown handles are
// ignored.
void FreeSurfaceDC(HDC dc) {
    DcObject* d = FindDc(dc);
    if (d != nullptr && !d->memory) {
        Gdi().Remove(dc);
    }
}

// Moves a window DC to a new surface, origin or visible area while keeping its drawing state.
// Memory DCs and unknown handles are ignored.
void RetargetSurfaceDC(HDC dc, Surface* surface, POINT origin, const Region& visible) {
    DcObject* d = FindDc(dc);
    if (d == nullptr || d->memory) {
        return;
    }
    d->windowSurface = surface;
    d->origin = origin;
    d->visible = visible;
}

bool IsSurfaceDC(HDC dc) {
    DcObject* d = FindDc(dc);
    return d != nullptr && !d->memory;
}

} // namespace detail

using namespace detail;

namespace {

// Runs `f` on the DC's state, answering `fail` for a bad handle.
template <typename R, typename F> R WithDc(HDC dc, R fail, F f) {
    // Sets ERROR_INVALID_HANDLE before returning fail, so every setter and getter built on it
    // reports bad handles the same way.
    DcObject* d = FindDc(dc);
    if (d == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return fail;
    }
    return f(*d);
}

// Stores value and returns what was there before, which becomes the previous-value result the
// setters give back.
template <typename T> T Exchange(T& slot, T value) {
    T previous = slot;
    slot = value;
    return previous;
}

// member selects which POINT of the state to change, so one helper serves the brush, viewport and
// window origins.
BOOL SetPoint(HDC dc, POINT DcState::*member, POINT value, LPPOINT previous) {
    return WithDc(dc, FALSE, [&](DcObject& d) {
        if (previous != nullptr) {
            *previous = d.state.*member;
        }
        d.state.*member = value;
        return TRUE;
    });
}

BOOL GetPoint(HDC dc, POINT DcState::*member, LPPOINT out) {
    return WithDc(dc, FALSE, [&](DcObject& d) {
        // A null output fails without setting an error.
        if (out == nullptr) {
            return FALSE;
        }
        *out = d.state.*member;
        return TRUE;
    });
}

// Applies only the viewport and window origins, not a window DC's origin, because clip regions are
// kept in device coordinates.
RECT LogicalRectToDevice(const DcObject& d, int left, int top, int right, int bottom) {
    const int dx = d.state.viewportOrg.x - d.state.windowOrg.x;
    const int dy = d.state.viewportOrg.y - d.state.windowOrg.y;
    return RECT{left + dx, top + dy, right + dx, bottom + dy};
}

// Clip functions report the complexity of what is drawable after the change, not of the clip
// region alone.
int ClipResult(const DcObject& d) {
    return RegionComplexity(DrawableRegion(d));
}

} // namespace

HDC CreateCompatibleDC(HDC dc) {
    // The source DC is only checked, never read, and every memory DC gets the same default state.
    if (dc != nullptr && FindDc(dc) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto memory = std::make_unique<DcObject>();
    memory->memory = true;
    memory->state = DefaultState(true);
    return ToHandle<HDC>(Gdi().Add(std::move(memory)));
}

BOOL DeleteDC(HDC dc) {
    DcObject* d = FindDc(dc);
    // Only memory DCs can be deleted. A window DC is refused with ERROR_INVALID_HANDLE and is
    // freed through FreeSurfaceDC.
    if (d == nullptr || !d->memory) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    Gdi().Remove(dc);
    return TRUE;
}

int SaveDC(HDC dc) {
    // Pushes a copy of the state and returns the new depth, so the first save returns 1.
    return WithDc(dc, 0, [](DcObject& d) {
        d.saved.push_back(d.state);
        return static_cast<int>(d.saved.size());
    });
}

BOOL RestoreDC(HDC dc, int savedDc) {
    return WithDc(dc, FALSE, [savedDc](DcObject& d) {
        const int count = static_cast<int>(d.saved.size());
        // A negative value counts back from the newest save: with 3 saves, -1 is level 3 and -3 is
        // level 1. Restoring a level also discards every save made after it, so the stack then
        // holds level - 1 entries.
        const int level = savedDc < 0 ? count + 1 + savedDc : savedDc;
        if (level < 1 || level > count) {
            return FALSE;
        }
        d.state = std::move(d.saved[static_cast<std::size_t>(level - 1)]);
        d.saved.resize(static_cast<std::size_t>(level - 1));
        return TRUE;
    });
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    return WithDc(dc, CLR_INVALID, [&](DcObject& d) { return Exchange(d.state.textColor, color); });
}
COLORREF GetTextColor(HDC dc) {
    return WithDc(dc, CLR_INVALID, [](DcObject& d) { return d.state.textColor; });
}
COLORREF SetBkColor(HDC dc, COLORREF color) {
    return WithDc(dc, CLR_INVALID, [&](DcObject& d) { return Exchange(d.state.bkColor, color); });
}
COLORREF GetBkColor(HDC dc) {
    return WithDc(dc, CLR_INVALID, [](DcObject& d) { return d.state.bkColor; });
}
int SetBkMode(HDC dc, int mode) {
    // A mode outside the accepted set returns 0 before the handle is looked up, so no error is
    // set.
    if (mode != TRANSPARENT && mode != OPAQUE) {
        return 0;
    }
    return WithDc(dc, 0, [&](DcObject& d) { return Exchange(d.state.bkMode, mode); });
}
int GetBkMode(HDC dc) {
    return WithDc(dc, 0, [](DcObject& d) { return d.state.bkMode; });
}
int SetROP2(HDC dc, int rop2) {
    // R2_BLACK through R2_WHITE inclusive are accepted. Other values return 0 before the handle is
    // checked.
    if (rop2 < R2_BLACK || rop2 > R2_WHITE) {
        return 0;
    }
    return WithDc(dc, 0, [&](DcObject& d) { return Exchange(d.state.rop2, rop2); });
}
int GetROP2(HDC dc) {
    return WithDc(dc, 0, [](DcObject& d) { return d.state.rop2; });
}
int SetStretchBltMode(HDC dc, int mode) {
    // BLACKONWHITE through HALFTONE inclusive are accepted.
    if (mode < BLACKONWHITE || mode > HALFTONE) {
        return 0;
    }
    return WithDc(dc, 0, [&](DcObject& d) { return Exchange(d.state.stretchMode, mode); });
}
int GetStretchBltMode(HDC dc) {
    return WithDc(dc, 0, [](DcObject& d) { return d.state.stretchMode; });
}
int SetPolyFillMode(HDC dc, int mode) {
    if (mode != ALTERNATE && mode != WINDING) {
        return 0;
    }
    return WithDc(dc, 0, [&](DcObject& d) { return Exchange(d.state.polyFillMode, mode); });
}
int GetPolyFillMode(HDC dc) {
    return WithDc(dc, 0, [](DcObject& d) { return d.state.polyFillMode; });
}
int SetMapMode(HDC dc, int mode) {
    // Only MM_TEXT is accepted, so logical units stay equal to device pixels and only the origins
    // move coordinates.
    if (mode != MM_TEXT) {
        return 0;
    }
    return WithDc(dc, 0, [&](DcObject& d) { return Exchange(d.state.mapMode, mode); });
}
int GetMapMode(HDC dc) {
    return WithDc(dc, 0, [](DcObject& d) { return d.state.mapMode; });
}
BOOL SetBrushOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return SetPoint(dc, &DcState::brushOrg, POINT{x, y}, previous);
}
BOOL GetBrushOrgEx(HDC dc, LPPOINT origin) {
    return GetPoint(dc, &DcState::brushOrg, origin);
}
COLORREF SetDCBrushColor(HDC dc, COLORREF color) {
    return WithDc(dc, CLR_INVALID,
                  [&](DcObject& d) { return Exchange(d.state.dcBrushColor, color); });
}
COLORREF SetDCPenColor(HDC dc, COLORREF color) {
    return WithDc(dc, CLR_INVALID,
                  [&](DcObject& d) { return Exchange(d.state.dcPenColor, color); });
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return SetPoint(dc, &DcState::viewportOrg, POINT{x, y}, previous);
}
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin) {
    return GetPoint(dc, &DcState::viewportOrg, origin);
}
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous) {
    // Moves the viewport origin by a delta; previous receives the value from before the move.
    return WithDc(dc, FALSE, [&](DcObject& d) {
        if (previous != nullptr) {
            *previous = d.state.viewportOrg;
        }
        d.state.viewportOrg.x += dx;
        d.state.viewportOrg.y += dy;
        return TRUE;
    });
}
BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return SetPoint(dc, &DcState::windowOrg, POINT{x, y}, previous);
}
BOOL GetWindowOrgEx(HDC dc, LPPOINT origin) {
    return GetPoint(dc, &DcState::windowOrg, origin);
}
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT previous) {
    return WithDc(dc, FALSE, [&](DcObject& d) {
        if (previous != nullptr) {
            *previous = d.state.windowOrg;
        }
        d.state.windowOrg.x += dx;
        d.state.windowOrg.y += dy;
        return TRUE;
    });
}

// The conversion is a pure translation by viewportOrg - windowOrg. A null array changes nothing
// and still succeeds.
BOOL LPtoDP(HDC dc, LPPOINT points, int count) {
    return WithDc(dc, FALSE, [&](DcObject& d) {
        for (int i = 0; points != nullptr && i < count; ++i) {
            points[i].x += d.state.viewportOrg.x - d.state.windowOrg.x;
            points[i].y += d.state.viewportOrg.y - d.state.windowOrg.y;
        }
        return TRUE;
    });
}

// Subtracts the same offset that LPtoDP adds.
BOOL DPtoLP(HDC dc, LPPOINT points, int count) {
    return WithDc(dc, FALSE, [&](DcObject& d) {
        for (int i = 0; points != nullptr && i < count; ++i) {
            points[i].x -= d.state.viewportOrg.x - d.state.windowOrg.x;
            points[i].y -= d.state.viewportOrg.y - d.state.windowOrg.y;
        }
        return TRUE;
    });
}

int SelectClipRgn(HDC dc, HRGN region) {
    return ExtSelectClipRgn(dc, region, RGN_COPY);
}

int ExtSelectClipRgn(HDC dc, HRGN region, int mode) {
    return WithDc(dc, ERROR, [&](DcObject& d) {
        // The lookup comes first, but a null region is handled before its result is used. With
        // RGN_COPY it clears the clip so the whole device is drawable again, and any other mode
        // fails.
        RegionObject* r = FindRegion(region);
        if (region == nullptr) {
            if (mode != RGN_COPY) {
                return ERROR;
            }
            d.state.clip.reset();
            return ClipResult(d);
        }
        if (r == nullptr) {
            return ERROR;
        }
        // With no clip set, the combination starts from the device bounds. So RGN_AND gives the
        // region cut to the device, and RGN_DIFF gives the device minus the region.
        const Region current = d.state.clip ? *d.state.clip : Region(DeviceBounds(d));
        switch (mode) {
        case RGN_COPY:
            d.state.clip = r->region;
            break;
        case RGN_AND:
            d.state.clip = current.Intersect(r->region);
            break;
        case RGN_OR:
            d.state.clip = current.Union(r->region);
            break;
        case RGN_XOR:
            d.state.clip = current.Xor(r->region);
            break;
        case RGN_DIFF:
            d.state.clip = current.Subtract(r->region);
            break;
        default:
            return ERROR;
        }
        return ClipResult(d);
    });
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
    return WithDc(dc, ERROR, [&](DcObject& d) {
        // The rectangle is in logical coordinates and is converted to device coordinates before it
        // is subtracted. With no clip set, it is cut out of the device bounds.
        const Region current = d.state.clip ? *d.state.clip : Region(DeviceBounds(d));
        d.state.clip = current.Subtract(Region(LogicalRectToDevice(d, left, top, right, bottom)));
        return ClipResult(d);
    });
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    return WithDc(dc, ERROR, [&](DcObject& d) {
        // Works like ExcludeClipRect, but the clip keeps only the part inside the rectangle.
        const Region current = d.state.clip ? *d.state.clip : Region(DeviceBounds(d));
        d.state.clip = current.Intersect(Region(LogicalRectToDevice(d, left, top, right, bottom)));
        return ClipResult(d);
    });
}

int OffsetClipRgn(HDC dc, int dx, int dy) {
    return WithDc(dc, ERROR, [&](DcObject& d) {
        // Without a clip region nothing moves, and the DC stays unclipped.
        if (d.state.clip) {
            d.state.clip->Offset(dx, dy);
        }
        return ClipResult(d);
    });
}

int GetClipBox(HDC dc, LPRECT rect) {
    return WithDc(dc, ERROR, [&](DcObject& d) {
        if (rect == nullptr) {
            return ERROR;
        }
        const Region drawable = DrawableRegion(d);
        // An empty drawable area gives a zero rectangle and NULLREGION.
        if (drawable.IsEmpty()) {
            *rect = RECT{};
            return NULLREGION;
        }
        // The bounds are moved from surface pixels back to logical coordinates by the same offset
        // that drawing adds.
        const POINT offset = LogicalToSurface(d);
        RECT box = drawable.Bounds();
        box.left -= offset.x;
        box.right -= offset.x;
        box.top -= offset.y;
        box.bottom -= offset.y;
        *rect = box;
        return RegionComplexity(drawable);
    });
}

int GetClipRgn(HDC dc, HRGN region) {
    // Returns -1 for a bad DC or region, and 0 when the DC has no clip, leaving the region as it
    // was. Returns 1 after copying the clip, in device coordinates, into the region.
    DcObject* d = FindDc(dc);
    RegionObject* r = FindRegion(region);
    if (d == nullptr || r == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return -1;
    }
    if (!d->state.clip) {
        return 0;
    }
    r->region = *d->state.clip;
    return 1;
}

BOOL PtVisible(HDC dc, int x, int y) {
    return WithDc(dc, FALSE, [&](DcObject& d) {
        // The point is given in logical coordinates and is tested against the drawable region in
        // surface pixels.
        const POINT offset = LogicalToSurface(d);
        return DrawableRegion(d).Contains(x + offset.x, y + offset.y) ? TRUE : FALSE;
    });
}

BOOL RectVisible(HDC dc, const RECT* rect) {
    return WithDc(dc, FALSE, [&](DcObject& d) {
        if (rect == nullptr) {
            return FALSE;
        }
        const POINT offset = LogicalToSurface(d);
        const RECT r{rect->left + offset.x, rect->top + offset.y, rect->right + offset.x,
                     rect->bottom + offset.y};
        // Returns true when any part of the rectangle, after the same shift, is drawable.
        return DrawableRegion(d).Intersects(r) ? TRUE : FALSE;
    });
}

int GetDeviceCaps(HDC dc, int index) {
    // The DC is only validated; the answers come from the shared screen size and fixed values.
    return WithDc(dc, 0, [index](DcObject&) {
        const ScreenSize& screen = Screen();
        switch (index) {
        case TECHNOLOGY:
            return DT_RASDISPLAY;
        case HORZRES:
            return screen.width;
        case VERTRES:
            return screen.height;
        case HORZSIZE:
            // Reports millimetres at 96 pixels per inch, using 25.4 / 96 = 254 / 960, so a width
            // of 1280 gives 338.
            return screen.width * 254 / 960;
        case VERTSIZE:
            return screen.height * 254 / 960;
        case BITSPIXEL:
            return 32;
        case PLANES:
            return 1;
        case NUMCOLORS:
            return -1;
        case LOGPIXELSX:
        case LOGPIXELSY:
            // Both axes report the backend's single pixels-per-inch value.
            return backend_host::CurrentBackend().PixelsPerInch();
        case RASTERCAPS:
            return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT |
                   RC_STRETCHDIB;
        case SHADEBLENDCAPS:
            return SB_CONST_ALPHA | SB_PIXEL_ALPHA;
        case VREFRESH:
            return 60;
        // Unknown indexes return 0.
        default:
            return 0;
        }
    });
}

} // namespace win
