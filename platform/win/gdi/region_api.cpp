// Region handles: creation, combination, queries and painting of regions.
#include "platform/win/gdi/region_api.h"

#include "platform/win/error.h"
#include "platform/win/gdi/detail/gdi_table.h"
#include "platform/win/gdi/detail/painter.h"

#include <cstring>

namespace win {

using namespace detail;

namespace {

// Coordinates are limited to 28 bits, as with the interface's own regions.
constexpr int kMinCoordinate = -(1 << 27);
constexpr int kMaxCoordinate = (1 << 27) - 1;

Region RoundRectRegion(const RECT& rect, int ellipseWidth, int ellipseHeight);

// Hands ownership of the region to the GDI object table and returns its handle.
HRGN AddRegion(Region region) {
    auto object = std::make_unique<RegionObject>();
    object->region = std::move(region);
    return ToHandle<HRGN>(Gdi().Add(std::move(object)));
}

// Orders each pair so the rect is never inverted: (10, 0, 2, 5) gives {2, 0, 10, 5}.
RECT Normalized(int left, int top, int right, int bottom) {
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
                std::max(top, bottom)};
}

// Corner arcs taller than this are refused rather than built row by row.
constexpr int kMaxArcRows = 1 << 15;

HRGN AddRoundRectRegion(const RECT& rect, int ellipseWidth, int ellipseHeight) {
    // A request is refused only when both the corner arc and the rect height exceed the limit.
    // RoundRectRegion clamps the arc to the height, so a short rect with a huge ellipse is still
    // built.
    if ((ellipseHeight + 1) / 2 > kMaxArcRows && rect.bottom - rect.top > kMaxArcRows) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return AddRegion(RoundRectRegion(rect, ellipseWidth, ellipseHeight));
}

// Builds one middle rectangle plus one-pixel rows for the corner zones, then unions them all. For
// top 0, bottom 20 and ellipse height 8, arc is 4. The middle rect covers rows 4 to 15, and rows 0
// to 3 and 16 to 19 come from RoundRectSpan.
Region RoundRectRegion(const RECT& rect, int ellipseWidth, int ellipseHeight) {
    // Rows between the corner arcs are all full width: one rectangle.
    const int arc = std::min((ellipseHeight + 1) / 2, static_cast<int>(rect.bottom - rect.top));
    if (ellipseWidth <= 0 || arc <= 0) {
        return Region(rect);
    }
    std::vector<RECT> rows;
    if (rect.top + arc < rect.bottom - arc) {
        rows.push_back(RECT{rect.left, rect.top + arc, rect.right, rect.bottom - arc});
    }
    for (int y = rect.top; y < rect.bottom; ++y) {
        // Jumps over the middle rows that are already covered. When the arcs meet or overlap,
        // every row is built singly.
        if (y == rect.top + arc && rect.bottom - arc > y) {
            y = rect.bottom - arc;
        }
        int x0 = 0;
        int x1 = 0;
        RoundRectSpan(rect, ellipseWidth, ellipseHeight, y, x0, x1);
        if (x0 < x1) {
            rows.push_back(RECT{x0, y, x1, y + 1});
        }
    }
    return Region::FromRects(rows);
}

bool IsIdentity(const XFORM& x) {
    return x.eM11 == 1 && x.eM12 == 0 && x.eM21 == 0 && x.eM22 == 1 && x.eDx == 0 && x.eDy == 0;
}

// Paints a region given in the DC's logical coordinates.
BOOL PaintRegionWith(HDC dc, const Region& logical, const std::optional<Paint>& paint) {
    // A missing DC or surface fails. A null paint, from a null-style brush, succeeds without
    // drawing.
    DcObject* d = FindDc(dc);
    Surface* surface = d != nullptr ? TargetSurface(*d) : nullptr;
    if (surface == nullptr) {
        return FALSE;
    }
    if (!paint) {
        return TRUE;
    }
    const POINT offset = LogicalToSurface(*d);
    // The logical region is moved into surface coordinates and cut to the drawable area. That
    // result is both the painter's clip and the shape that is filled.
    Region area = logical;
    area.Offset(offset.x, offset.y);
    Painter painter(*surface, DrawableRegion(*d).Intersect(area));
    painter.FillRegion(painter.Clip(), *paint);
    return TRUE;
}

} // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return AddRegion(Region(Normalized(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    if (rect == nullptr) {
        return nullptr;
    }
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

// Negative ellipse sizes are used as their magnitude.
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int widthEllipse,
                        int heightEllipse) {
    return AddRoundRectRegion(Normalized(left, top, right, bottom), std::abs(widthEllipse),
                              std::abs(heightEllipse));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
    const RECT r = Normalized(left, top, right, bottom);
    // An ellipse is built as a round rect whose corner ellipse is the whole rect.
    return AddRoundRectRegion(r, r.right - r.left, r.bottom - r.top);
}

HRGN CreateEllipticRgnIndirect(const RECT* rect) {
    if (rect == nullptr) {
        return nullptr;
    }
    return CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
    // A count from 0 to 2 still yields a handle, to an empty region, because PolygonSpans makes no
    // spans for it.
    if (points == nullptr || count < 0) {
        return nullptr;
    }
    std::vector<RECT> rows;
    // Rows are limited to the 28-bit coordinate range, and each inside span becomes a rect one
    // pixel high.
    PolygonSpans(points, count, fillMode, kMinCoordinate, kMaxCoordinate,
                 [&](int y, int x0, int x1) {
                     rows.push_back(RECT{x0, y, x1, y + 1});
                 });
    return AddRegion(Region::FromRects(rows));
}

HRGN ExtCreateRegion(const XFORM* transform, DWORD size, const RGNDATA* data) {
    // Only a null or identity transform is accepted.
    if (data == nullptr || size < sizeof(RGNDATAHEADER) ||
        (transform != nullptr && !IsIdentity(*transform))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    RGNDATAHEADER header;
    std::memcpy(&header, static_cast<const void*>(data), sizeof(header));
    // nCount is checked by dividing the bytes left after the header, so nCount * sizeof(RECT)
    // cannot overflow. The rects start at dwSize, not directly after the struct.
    if (header.dwSize < sizeof(RGNDATAHEADER) || header.dwSize > size ||
        header.iType != RDH_RECTANGLES || header.nCount > (size - header.dwSize) / sizeof(RECT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data) + header.dwSize;
    std::vector<RECT> rects;
    rects.reserve(header.nCount);
    for (DWORD i = 0; i < header.nCount; ++i) {
        RECT r;
        // memcpy is used because the rects sit at dwSize bytes in and may be unaligned.
        std::memcpy(&r, bytes + i * sizeof(RECT), sizeof(RECT));
        // Empty rects are dropped, and overlapping ones are merged by FromRects.
        if (r.left < r.right && r.top < r.bottom) {
            rects.push_back(r);
        }
    }
    return AddRegion(Region::FromRects(rects));
}

DWORD GetRegionData(HRGN region, DWORD size, RGNDATA* data) {
    RegionObject* r = FindRegion(region);
    if (r == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    const auto rects = r->region.Rects();
    // The size is the header plus every rect Rects() reports: one rect for a simple region and
    // none for an empty one.
    const DWORD needed = static_cast<DWORD>(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    if (data == nullptr) {
        return needed;
    }
    if (size < needed) {
        SetLastError(ERROR_MORE_DATA);
        return 0;
    }
    RGNDATAHEADER header;
    header.dwSize = sizeof(RGNDATAHEADER);
    header.iType = RDH_RECTANGLES;
    header.nCount = static_cast<DWORD>(rects.size());
    header.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
    header.rcBound = r->region.Bounds();
    std::memcpy(static_cast<void*>(data), &header, sizeof(header));
    if (!rects.empty()) {
        std::memcpy(reinterpret_cast<std::uint8_t*>(data) + sizeof(header), rects.data(),
                    rects.size() * sizeof(RECT));
    }
    return size;
}

// Each result is built into a new Region before assignment, so destination may be one of the
// sources. RGN_COPY ignores source2. An unknown mode fails without touching destination.
int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode) {
    RegionObject* dst = FindRegion(destination);
    RegionObject* a = FindRegion(source1);
    RegionObject* b = mode == RGN_COPY ? a : FindRegion(source2);
    if (dst == nullptr || a == nullptr || b == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return ERROR;
    }
    switch (mode) {
    case RGN_AND:
        dst->region = a->region.Intersect(b->region);
        break;
    case RGN_OR:
        dst->region = a->region.Union(b->region);
        break;
    case RGN_XOR:
        dst->region = a->region.Xor(b->region);
        break;
    case RGN_DIFF:
        dst->region = a->region.Subtract(b->region);
        break;
    case RGN_COPY:
        dst->region = a->region;
        break;
    default:
        return ERROR;
    }
    return RegionComplexity(dst->region);
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
    RegionObject* r = FindRegion(region);
    if (r == nullptr) {
        return FALSE;
    }
    r->region = Region(Normalized(left, top, right, bottom));
    return TRUE;
}

int OffsetRgn(HRGN region, int dx, int dy) {
    RegionObject* r = FindRegion(region);
    if (r == nullptr) {
        return ERROR;
    }
    r->region.Offset(dx, dy);
    return RegionComplexity(r->region);
}

BOOL PtInRegion(HRGN region, int x, int y) {
    RegionObject* r = FindRegion(region);
    return r != nullptr && r->region.Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN region, const RECT* rect) {
    RegionObject* r = FindRegion(region);
    if (r == nullptr || rect == nullptr) {
        return FALSE;
    }
    // The rect is normalized first, so an inverted rect is tested in its ordered form.
    return r->region.Intersects(Normalized(rect->left, rect->top, rect->right, rect->bottom))
               ? TRUE
               : FALSE;
}

int GetRgnBox(HRGN region, LPRECT rect) {
    RegionObject* r = FindRegion(region);
    if (r == nullptr || rect == nullptr) {
        return ERROR;
    }
    *rect = r->region.IsEmpty() ? RECT{} : r->region.Bounds();
    return RegionComplexity(r->region);
}

BOOL EqualRgn(HRGN region1, HRGN region2) {
    RegionObject* a = FindRegion(region1);
    RegionObject* b = FindRegion(region2);
    if (a == nullptr || b == nullptr) {
        return ERROR;
    }
    return a->region == b->region ? TRUE : FALSE;
}

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush) {
    DcObject* d = FindDc(dc);
    RegionObject* r = FindRegion(region);
    // The brush must exist, because BrushPaint would fall back to the DC's selected brush for a
    // null handle.
    if (d == nullptr || r == nullptr || FindBrush(brush) == nullptr) {
        return FALSE;
    }
    return PaintRegionWith(dc, r->region, BrushPaint(*d, brush));
}

BOOL PaintRgn(HDC dc, HRGN region) {
    DcObject* d = FindDc(dc);
    RegionObject* r = FindRegion(region);
    if (d == nullptr || r == nullptr) {
        return FALSE;
    }
    // A null brush makes BrushPaint use the brush selected into the DC.
    return PaintRegionWith(dc, r->region, BrushPaint(*d, nullptr));
}

BOOL InvertRgn(HDC dc, HRGN region) {
    DcObject* d = FindDc(dc);
    RegionObject* r = FindRegion(region);
    if (d == nullptr || r == nullptr) {
        return FALSE;
    }
    Paint paint;
    // R2_NOT with a plain paint makes PaintRow replace each pixel by its 24-bit inverse.
    paint.rop2 = R2_NOT;
    return PaintRegionWith(dc, r->region, paint);
}

BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height) {
    DcObject* d = FindDc(dc);
    RegionObject* r = FindRegion(region);
    if (d == nullptr || r == nullptr || FindBrush(brush) == nullptr || width <= 0 || height <= 0) {
        return FALSE;
    }
    // The interior is what stays inside after moving the region by the frame size each way.
    Region interior = r->region;
    // For a rect 10 wide starting at 0 with width 2, the x interior is [2, 8), so columns 0, 1, 8
    // and 9 form the frame.
    for (const POINT shift :
         {POINT{width, 0}, POINT{-width, 0}, POINT{0, height}, POINT{0, -height}}) {
        Region moved = r->region;
        moved.Offset(shift.x, shift.y);
        interior = interior.Intersect(moved);
    }
    return PaintRegionWith(dc, r->region.Subtract(interior), BrushPaint(*d, brush));
}

} // namespace win
