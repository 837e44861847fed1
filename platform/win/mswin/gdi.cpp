// Our declarations of device contexts, drawing objects, regions and drawing on the real interface.
#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/draw.h"
#include "platform/win/gdi/objects.h"
#include "platform/win/gdi/region_api.h"
#include "platform/win/gdi/user_draw.h"

#include "platform/win/mswin/bridge.h"

using mswin::Ours;
using mswin::Real;

namespace win {

// A null dc gives a memory DC compatible with the screen. It starts with a one-by-one monochrome
// bitmap selected, and the handle must later go to DeleteDC.
HDC CreateCompatibleDC(HDC dc) {
    return Ours<HDC>(::CreateCompatibleDC(Real(dc)));
}

// Objects selected into the DC should be swapped back out first, since DeleteObject fails on an
// object still selected.
BOOL DeleteDC(HDC dc) {
    return Ours<BOOL>(::DeleteDC(Real(dc)));
}

int SaveDC(HDC dc) {
    return Ours<int>(::SaveDC(Real(dc)));
}

// A positive savedDc restores that exact level from SaveDC; a negative one counts back from the
// latest, so -1 restores the most recent save.
BOOL RestoreDC(HDC dc, int savedDc) {
    return Ours<BOOL>(::RestoreDC(Real(dc), Real(savedDc)));
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    return Ours<COLORREF>(::SetTextColor(Real(dc), Real(color)));
}

COLORREF GetTextColor(HDC dc) {
    return Ours<COLORREF>(::GetTextColor(Real(dc)));
}

// The background color fills gaps in text cells, hatch brushes and styled pens only while
// GetBkMode reports OPAQUE.
COLORREF SetBkColor(HDC dc, COLORREF color) {
    return Ours<COLORREF>(::SetBkColor(Real(dc), Real(color)));
}

COLORREF GetBkColor(HDC dc) {
    return Ours<COLORREF>(::GetBkColor(Real(dc)));
}

int SetBkMode(HDC dc, int mode) {
    return Ours<int>(::SetBkMode(Real(dc), Real(mode)));
}

int GetBkMode(HDC dc) {
    return Ours<int>(::GetBkMode(Real(dc)));
}

// The mix mode decides how pen and brush colors combine with pixels already present; R2_NOT, for
// instance, inverts whatever lies beneath.
int SetROP2(HDC dc, int rop2) {
    return Ours<int>(::SetROP2(Real(dc), Real(rop2)));
}

int GetROP2(HDC dc) {
    return Ours<int>(::GetROP2(Real(dc)));
}

// Only StretchBlt reads this mode, when it shrinks or grows the source; HALFTONE also needs
// SetBrushOrgEx afterwards to align its pattern.
int SetStretchBltMode(HDC dc, int mode) {
    return Ours<int>(::SetStretchBltMode(Real(dc), Real(mode)));
}

int GetStretchBltMode(HDC dc) {
    return Ours<int>(::GetStretchBltMode(Real(dc)));
}

int SetPolyFillMode(HDC dc, int mode) {
    return Ours<int>(::SetPolyFillMode(Real(dc), Real(mode)));
}

int GetPolyFillMode(HDC dc) {
    return Ours<int>(::GetPolyFillMode(Real(dc)));
}

// Logical coordinates passed to drawing calls go through this mode, the window origin and the
// viewport origin before they reach device pixels.
int SetMapMode(HDC dc, int mode) {
    return Ours<int>(::SetMapMode(Real(dc), Real(mode)));
}

int GetMapMode(HDC dc) {
    return Ours<int>(::GetMapMode(Real(dc)));
}

// The brush origin, in device units, shifts where pattern and hatch brushes start; previous may be
// null when the old origin is not wanted.
BOOL SetBrushOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return Ours<BOOL>(::SetBrushOrgEx(Real(dc), Real(x), Real(y), Real(previous)));
}

BOOL GetBrushOrgEx(HDC dc, LPPOINT origin) {
    return Ours<BOOL>(::GetBrushOrgEx(Real(dc), Real(origin)));
}

// Changes only the color of the DC_BRUSH stock object, so it is visible only while that brush is
// selected; it returns the previous color.
COLORREF SetDCBrushColor(HDC dc, COLORREF color) {
    return Ours<COLORREF>(::SetDCBrushColor(Real(dc), Real(color)));
}

COLORREF SetDCPenColor(HDC dc, COLORREF color) {
    return Ours<COLORREF>(::SetDCPenColor(Real(dc), Real(color)));
}

// The viewport origin is the device point where the window origin lands. With MM_TEXT and window
// origin (0, 0), a viewport origin of (10, 5) draws logical (0, 0) at pixel (10, 5).
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return Ours<BOOL>(::SetViewportOrgEx(Real(dc), Real(x), Real(y), Real(previous)));
}

BOOL GetViewportOrgEx(HDC dc, LPPOINT origin) {
    return Ours<BOOL>(::GetViewportOrgEx(Real(dc), Real(origin)));
}

BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous) {
    return Ours<BOOL>(::OffsetViewportOrgEx(Real(dc), Real(dx), Real(dy), Real(previous)));
}

// The window origin is in logical units and is subtracted, so window origin (3, 0) draws logical
// (3, 0) at the viewport origin.
BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return Ours<BOOL>(::SetWindowOrgEx(Real(dc), Real(x), Real(y), Real(previous)));
}

BOOL GetWindowOrgEx(HDC dc, LPPOINT origin) {
    return Ours<BOOL>(::GetWindowOrgEx(Real(dc), Real(origin)));
}

BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT previous) {
    return Ours<BOOL>(::OffsetWindowOrgEx(Real(dc), Real(dx), Real(dy), Real(previous)));
}

// Converts count points in place through the map mode and both origins; the array must hold at
// least count elements.
BOOL LPtoDP(HDC dc, LPPOINT points, int count) {
    return Ours<BOOL>(::LPtoDP(Real(dc), Real(points), Real(count)));
}

BOOL DPtoLP(HDC dc, LPPOINT points, int count) {
    return Ours<BOOL>(::DPtoLP(Real(dc), Real(points), Real(count)));
}

// The DC keeps its own copy of the region, so the caller still owns and deletes region; a null
// region removes clipping.
int SelectClipRgn(HDC dc, HRGN region) {
    return Ours<int>(::SelectClipRgn(Real(dc), Real(region)));
}

// With RGN_COPY the region replaces the clip as in SelectClipRgn; other modes combine it with the
// current clip. Either way the result is a region type or ERROR.
int ExtSelectClipRgn(HDC dc, HRGN region, int mode) {
    return Ours<int>(::ExtSelectClipRgn(Real(dc), Real(region), Real(mode)));
}

// Coordinates are logical; the result is the new clip's type (NULLREGION, SIMPLEREGION,
// COMPLEXREGION) or ERROR.
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
    return Ours<int>(::ExcludeClipRect(Real(dc), Real(left), Real(top), Real(right), Real(bottom)));
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    return Ours<int>(
        ::IntersectClipRect(Real(dc), Real(left), Real(top), Real(right), Real(bottom)));
}

int OffsetClipRgn(HDC dc, int dx, int dy) {
    return Ours<int>(::OffsetClipRgn(Real(dc), Real(dx), Real(dy)));
}

int GetClipBox(HDC dc, LPRECT rect) {
    return Ours<int>(::GetClipBox(Real(dc), Real(rect)));
}

// region must already exist and receives a copy; 1 means the DC had a clip region, 0 means none,
// and -1 means an error.
int GetClipRgn(HDC dc, HRGN region) {
    return Ours<int>(::GetClipRgn(Real(dc), Real(region)));
}

BOOL PtVisible(HDC dc, int x, int y) {
    return Ours<BOOL>(::PtVisible(Real(dc), Real(x), Real(y)));
}

// Nonzero when any part of the rectangle lies inside the clip, not only when all of it does.
BOOL RectVisible(HDC dc, const RECT* rect) {
    return Ours<BOOL>(::RectVisible(Real(dc), Real(rect)));
}

int GetDeviceCaps(HDC dc, int index) {
    return Ours<int>(::GetDeviceCaps(Real(dc), Real(index)));
}

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
    return Ours<BOOL>(::MoveToEx(Real(dc), Real(x), Real(y), Real(previous)));
}

BOOL GetCurrentPositionEx(HDC dc, LPPOINT position) {
    return Ours<BOOL>(::GetCurrentPositionEx(Real(dc), Real(position)));
}

// Draws from the current position up to but not including (x, y), then moves the current position
// there.
BOOL LineTo(HDC dc, int x, int y) {
    return Ours<BOOL>(::LineTo(Real(dc), Real(x), Real(y)));
}

// Needs at least two points, and unlike PolylineTo it neither reads nor changes the current
// position.
BOOL Polyline(HDC dc, const POINT* points, int count) {
    return Ours<BOOL>(::Polyline(Real(dc), Real(points), Real(count)));
}

BOOL PolylineTo(HDC dc, const POINT* points, int count) {
    return Ours<BOOL>(::PolylineTo(Real(dc), Real(points), Real(count)));
}

// Outlined with the selected pen and filled with the selected brush; the drawn shape stops short
// of the right and bottom edges.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    return Ours<BOOL>(::Rectangle(Real(dc), Real(left), Real(top), Real(right), Real(bottom)));
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    return Ours<BOOL>(::Ellipse(Real(dc), Real(left), Real(top), Real(right), Real(bottom)));
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height) {
    return Ours<BOOL>(::RoundRect(Real(dc), Real(left), Real(top), Real(right), Real(bottom),
                                  Real(width), Real(height)));
}

// Joins the last point back to the first and fills the inside according to the mode
// SetPolyFillMode chose.
BOOL Polygon(HDC dc, const POINT* points, int count) {
    return Ours<BOOL>(::Polygon(Real(dc), Real(points), Real(count)));
}

// Returns the color actually drawn, which can differ from color on a device with fewer colors, or
// -1 on failure.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    return Ours<COLORREF>(::SetPixel(Real(dc), Real(x), Real(y), Real(color)));
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF color) {
    return Ours<BOOL>(::SetPixelV(Real(dc), Real(x), Real(y), Real(color)));
}

COLORREF GetPixel(HDC dc, int x, int y) {
    return Ours<COLORREF>(::GetPixel(Real(dc), Real(x), Real(y)));
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    return Ours<BOOL>(::PatBlt(Real(dc), Real(x), Real(y), Real(width), Real(height), Real(rop)));
}

BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) {
    return Ours<BOOL>(::BitBlt(Real(dc), Real(x), Real(y), Real(width), Real(height), Real(src),
                               Real(xSrc), Real(ySrc), Real(rop)));
}

// A negative width or height mirrors the image, and the mode from SetStretchBltMode decides how
// pixels merge when shrinking.
BOOL StretchBlt(HDC dc, int xDest, int yDest, int widthDest, int heightDest, HDC src, int xSrc,
                int ySrc, int widthSrc, int heightSrc, DWORD rop) {
    return Ours<BOOL>(::StretchBlt(Real(dc), Real(xDest), Real(yDest), Real(widthDest),
                                   Real(heightDest), Real(src), Real(xSrc), Real(ySrc),
                                   Real(widthSrc), Real(heightSrc), Real(rop)));
}

// Source pixels equal to transparent, a COLORREF passed as UINT, are left out of the copy.
BOOL TransparentBlt(HDC dc, int xDest, int yDest, int widthDest, int heightDest, HDC src, int xSrc,
                    int ySrc, int widthSrc, int heightSrc, UINT transparent) {
    return Ours<BOOL>(::TransparentBlt(Real(dc), Real(xDest), Real(yDest), Real(widthDest),
                                       Real(heightDest), Real(src), Real(xSrc), Real(ySrc),
                                       Real(widthSrc), Real(heightSrc), Real(transparent)));
}

// blend goes through ValueOf, which bit_casts our BLENDFUNCTION into the real one and does not
// compile if their sizes differ. With AC_SRC_ALPHA the source must carry premultiplied alpha.
BOOL AlphaBlend(HDC dc, int xDest, int yDest, int widthDest, int heightDest, HDC src, int xSrc,
                int ySrc, int widthSrc, int heightSrc, BLENDFUNCTION blend) {
    return Ours<BOOL>(::AlphaBlend(Real(dc), Real(xDest), Real(yDest), Real(widthDest),
                                   Real(heightDest), Real(src), Real(xSrc), Real(ySrc),
                                   Real(widthSrc), Real(heightSrc), Real(blend)));
}

// Carries out GDI calls this thread has batched, for instance before reading a DIB section's bits
// directly.
BOOL GdiFlush() {
    return Ours<BOOL>(::GdiFlush());
}

HGDIOBJ GetStockObject(int object) {
    return Ours<HGDIOBJ>(::GetStockObject(Real(object)));
}

// Returns the object that was selected before; putting it back before deleting the new one keeps
// the DC from holding a deleted object. For a region, the result is a region type instead.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    return Ours<HGDIOBJ>(::SelectObject(Real(dc), Real(object)));
}

BOOL DeleteObject(HGDIOBJ object) {
    return Ours<BOOL>(::DeleteObject(Real(object)));
}

// With a null buffer it returns the bytes needed; otherwise it fills at most size bytes with the
// object's description, such as a BITMAP.
int GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
    return Ours<int>(::GetObjectA(Real(object), Real(size), Real(buffer)));
}

DWORD GetObjectType(HGDIOBJ object) {
    return Ours<DWORD>(::GetObjectType(Real(object)));
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
    return Ours<HGDIOBJ>(::GetCurrentObject(Real(dc), Real(type)));
}

HPEN CreatePen(int style, int width, COLORREF color) {
    return Ours<HPEN>(::CreatePen(Real(style), Real(width), Real(color)));
}

HPEN CreatePenIndirect(const LOGPEN* logPen) {
    return Ours<HPEN>(::CreatePenIndirect(Real(logPen)));
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount,
                  const DWORD* styles) {
    return Ours<HPEN>(
        ::ExtCreatePen(Real(style), Real(width), Real(brush), Real(styleCount), Real(styles)));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return Ours<HBRUSH>(::CreateSolidBrush(Real(color)));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
    return Ours<HBRUSH>(::CreateHatchBrush(Real(hatch), Real(color)));
}

// Deleting the brush leaves bitmap alone, so one bitmap can back many brushes and is deleted
// separately.
HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    return Ours<HBRUSH>(::CreatePatternBrush(Real(bitmap)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* logBrush) {
    return Ours<HBRUSH>(::CreateBrushIndirect(Real(logBrush)));
}

// The bitmap takes the format of the one selected in dc; a fresh memory DC holds a monochrome
// bitmap, so pass the screen or window DC to get color.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    return Ours<HBITMAP>(::CreateCompatibleBitmap(Real(dc), Real(width), Real(height)));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits) {
    return Ours<HBITMAP>(
        ::CreateBitmap(Real(width), Real(height), Real(planes), Real(bitCount), Real(bits)));
}

// bits is a pointer to our pointer. PointerOf reinterprets it so the real call stores the pixel
// memory's address there, and that memory lives until the bitmap is deleted. A null section lets
// the system allocate it.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset) {
    return Ours<HBITMAP>(::CreateDIBSection(Real(dc), Real(info), Real(usage), Real(bits),
                                            Real(section), Real(offset)));
}

// With bits null it copies no pixels and only fills in info, so one call can learn the format
// before another fetches the rows; otherwise it returns the number of scan lines copied.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, LPVOID bits, BITMAPINFO* info,
              UINT usage) {
    return Ours<int>(::GetDIBits(Real(dc), Real(bitmap), Real(startScan), Real(scanLines),
                                 Real(bits), Real(info), Real(usage)));
}

int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc,
                      UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
                      UINT colorUse) {
    return Ours<int>(::SetDIBitsToDevice(Real(dc), Real(xDest), Real(yDest), Real(width),
                                         Real(height), Real(xSrc), Real(ySrc), Real(startScan),
                                         Real(scanLines), Real(bits), Real(info), Real(colorUse)));
}

LONG GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID bits) {
    return Ours<LONG>(::GetBitmapBits(Real(bitmap), Real(size), Real(bits)));
}

BOOL GetBitmapDimensionEx(HBITMAP bitmap, SIZE* size) {
    return Ours<BOOL>(::GetBitmapDimensionEx(Real(bitmap), Real(size)));
}

// The right and bottom edges lie outside the region, so (0, 0, 10, 10) covers 100 pixels.
HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return Ours<HRGN>(::CreateRectRgn(Real(left), Real(top), Real(right), Real(bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    return Ours<HRGN>(::CreateRectRgnIndirect(Real(rect)));
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int widthEllipse,
                        int heightEllipse) {
    return Ours<HRGN>(::CreateRoundRectRgn(Real(left), Real(top), Real(right), Real(bottom),
                                           Real(widthEllipse), Real(heightEllipse)));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
    return Ours<HRGN>(::CreateEllipticRgn(Real(left), Real(top), Real(right), Real(bottom)));
}

HRGN CreateEllipticRgnIndirect(const RECT* rect) {
    return Ours<HRGN>(::CreateEllipticRgnIndirect(Real(rect)));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
    return Ours<HRGN>(::CreatePolygonRgn(Real(points), Real(count), Real(fillMode)));
}

HRGN ExtCreateRegion(const XFORM* transform, DWORD size, const RGNDATA* data) {
    return Ours<HRGN>(::ExtCreateRegion(Real(transform), Real(size), Real(data)));
}

// With data null it returns the bytes required, so callers ask once for the size and again for the
// data.
DWORD GetRegionData(HRGN region, DWORD size, RGNDATA* data) {
    return Ours<DWORD>(::GetRegionData(Real(region), Real(size), Real(data)));
}

// destination must already exist and may also be a source; with RGN_COPY only source1 is read. The
// result is the new region's type or ERROR.
int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode) {
    return Ours<int>(::CombineRgn(Real(destination), Real(source1), Real(source2), Real(mode)));
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
    return Ours<BOOL>(::SetRectRgn(Real(region), Real(left), Real(top), Real(right), Real(bottom)));
}

int OffsetRgn(HRGN region, int dx, int dy) {
    return Ours<int>(::OffsetRgn(Real(region), Real(dx), Real(dy)));
}

BOOL PtInRegion(HRGN region, int x, int y) {
    return Ours<BOOL>(::PtInRegion(Real(region), Real(x), Real(y)));
}

BOOL RectInRegion(HRGN region, const RECT* rect) {
    return Ours<BOOL>(::RectInRegion(Real(region), Real(rect)));
}

// Returns the region type, so NULLREGION tells an empty region apart from a zero-sized box.
int GetRgnBox(HRGN region, LPRECT rect) {
    return Ours<int>(::GetRgnBox(Real(region), Real(rect)));
}

BOOL EqualRgn(HRGN region1, HRGN region2) {
    return Ours<BOOL>(::EqualRgn(Real(region1), Real(region2)));
}

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush) {
    return Ours<BOOL>(::FillRgn(Real(dc), Real(region), Real(brush)));
}

BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height) {
    return Ours<BOOL>(::FrameRgn(Real(dc), Real(region), Real(brush), Real(width), Real(height)));
}

BOOL InvertRgn(HDC dc, HRGN region) {
    return Ours<BOOL>(::InvertRgn(Real(dc), Real(region)));
}

BOOL PaintRgn(HDC dc, HRGN region) {
    return Ours<BOOL>(::PaintRgn(Real(dc), Real(region)));
}

// The right and bottom edges are not filled, and the brush is not selected into dc.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    return Ours<int>(::FillRect(Real(dc), Real(rect), Real(brush)));
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    return Ours<int>(::FrameRect(Real(dc), Real(rect), Real(brush)));
}

BOOL InvertRect(HDC dc, const RECT* rect) {
    return Ours<BOOL>(::InvertRect(Real(dc), Real(rect)));
}

// Drawn with XOR, so calling it again with the same rectangle erases it.
BOOL DrawFocusRect(HDC dc, const RECT* rect) {
    return Ours<BOOL>(::DrawFocusRect(Real(dc), Real(rect)));
}

// With BF_ADJUST among the flags, rect shrinks to the area inside the edge, which is why it is
// writable.
BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
    return Ours<BOOL>(::DrawEdge(Real(dc), Real(rect), Real(edge), Real(flags)));
}

BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state) {
    return Ours<BOOL>(::DrawFrameControl(Real(dc), Real(rect), Real(type), Real(state)));
}

// name may be a resource number packed into the pointer, which the reinterpreting conversion
// passes on unchanged; icons loaded this way are shared and not destroyed by the caller.
HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
    return Ours<HICON>(::LoadIconA(Real(instance), Real(name)));
}

HICON CreateIconIndirect(ICONINFO* info) {
    return Ours<HICON>(::CreateIconIndirect(Real(info)));
}

HICON CopyIcon(HICON icon) {
    return Ours<HICON>(::CopyIcon(Real(icon)));
}

BOOL DestroyIcon(HICON icon) {
    return Ours<BOOL>(::DestroyIcon(Real(icon)));
}

// Creates the mask and color bitmaps named in info, which the caller must then delete.
BOOL GetIconInfo(HICON icon, ICONINFO* info) {
    return Ours<BOOL>(::GetIconInfo(Real(icon), Real(info)));
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step,
                HBRUSH flickerFree, UINT flags) {
    return Ours<BOOL>(::DrawIconEx(Real(dc), Real(x), Real(y), Real(icon), Real(width),
                                   Real(height), Real(step), Real(flickerFree), Real(flags)));
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    return Ours<BOOL>(::DrawIcon(Real(dc), Real(x), Real(y), Real(icon)));
}

// Returns a new image of the kind type names, such as IMAGE_BITMAP, which the caller frees as that
// kind; LR_COPYDELETEORG in flags deletes the original.
HANDLE CopyImage(HANDLE image, UINT type, int width, int height, UINT flags) {
    return Ours<HANDLE>(
        ::CopyImage(Real(image), Real(type), Real(width), Real(height), Real(flags)));
}

} // namespace win
