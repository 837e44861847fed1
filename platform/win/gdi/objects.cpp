// The object table, stock objects, SelectObject/DeleteObject/GetObject, pens and brushes.
#include "platform/win/gdi/objects.h"

#include "platform/win/error.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/detail/gdi_table.h"
#include "platform/win/text/text.h"

#include <cstring>

namespace win {
namespace detail {

// A null object yields a null handle and leaves the counter untouched. Otherwise the object is
// stored under the current counter value, which then advances by 4, so a key freed by Remove is
// never handed out again by this table.
HGDIOBJ GdiTable::Add(std::unique_ptr<GdiObject> object) {
    if (!object) {
        return nullptr;
    }
    const std::uintptr_t key = m_Next;
    m_Next += 4;
    m_Objects.emplace(key, std::move(object));
    return reinterpret_cast<HGDIOBJ>(key);
}

// Ownership stays with the table. Unknown or already removed handles give nullptr, which is how
// every public function below spots a stale handle.
GdiObject* GdiTable::Find(const void* handle) const {
    auto it = m_Objects.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == m_Objects.end() ? nullptr : it->second.get();
}

// Ownership passes to the caller, so the object lives until the returned pointer is dropped.
// DeleteObject ignores the result, which destroys the object at the end of that statement. A
// missing handle gives nullptr and changes nothing.
std::unique_ptr<GdiObject> GdiTable::Remove(const void* handle) {
    auto it = m_Objects.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == m_Objects.end()) {
        return nullptr;
    }
    auto object = std::move(it->second);
    m_Objects.erase(it);
    return object;
}

// Function-local static: one table for the whole process, built on first use. C++11 makes that
// first construction race-free.
GdiTable& Gdi() {
    static GdiTable table;
    return table;
}

} // namespace detail

using namespace detail;

namespace {

constexpr int kStockCount = 20;

// Stock objects carry the stock flag so DeleteObject reports success without removing them, and
// SelectObject skips the other-DC check for stock bitmaps.
HGDIOBJ MakeStockPen(int style, COLORREF color, bool dcPen = false) {
    auto pen = std::make_unique<PenObject>();
    pen->style = style;
    pen->color = color;
    pen->dcPen = dcPen;
    pen->stock = true;
    return Gdi().Add(std::move(pen));
}

HGDIOBJ MakeStockBrush(UINT style, COLORREF color, bool dcBrush = false) {
    auto brush = std::make_unique<BrushObject>();
    brush->style = style;
    brush->color = color;
    brush->dcBrush = dcBrush;
    brush->stock = true;
    return Gdi().Add(std::move(brush));
}

// Fonts go through CreateFontIndirectA so they get a table handle like any user font. The stock
// flag is set only if that handle resolves; otherwise the handle is returned unflagged. strncpy
// copies at most LF_FACESIZE - 1 characters of the face name.
HGDIOBJ MakeStockFont(const char* face, LONG height, LONG weight) {
    LOGFONTA lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(CreateFontIndirectA(&lf));
    if (GdiObject* object = Gdi().Find(font)) {
        object->stock = true;
    }
    return font;
}

// The lambda runs once, on the first call, and each array index equals the public stock constant.
// Slots never assigned, such as 9 and DEFAULT_PALETTE, stay null from `o{}`, so GetStockObject
// returns null for them.
const std::array<HGDIOBJ, kStockCount>& StockObjects() {
    static const std::array<HGDIOBJ, kStockCount> objects = [] {
        std::array<HGDIOBJ, kStockCount> o{};
        o[WHITE_BRUSH] = MakeStockBrush(BS_SOLID, RGB(255, 255, 255));
        o[LTGRAY_BRUSH] = MakeStockBrush(BS_SOLID, RGB(192, 192, 192));
        o[GRAY_BRUSH] = MakeStockBrush(BS_SOLID, RGB(128, 128, 128));
        o[DKGRAY_BRUSH] = MakeStockBrush(BS_SOLID, RGB(64, 64, 64));
        o[BLACK_BRUSH] = MakeStockBrush(BS_SOLID, RGB(0, 0, 0));
        o[NULL_BRUSH] = MakeStockBrush(BS_NULL, 0);
        o[WHITE_PEN] = MakeStockPen(PS_SOLID, RGB(255, 255, 255));
        o[BLACK_PEN] = MakeStockPen(PS_SOLID, RGB(0, 0, 0));
        o[NULL_PEN] = MakeStockPen(PS_NULL, 0);
        o[OEM_FIXED_FONT] = MakeStockFont("monospace", 12, FW_NORMAL);
        o[ANSI_FIXED_FONT] = MakeStockFont("Courier New", 13, FW_NORMAL);
        o[ANSI_VAR_FONT] = MakeStockFont("MS Sans Serif", 13, FW_NORMAL);
        o[SYSTEM_FONT] = MakeStockFont("System", 16, FW_BOLD);
        // Both constants share one handle, so the two compare equal and name the same object.
        o[DEVICE_DEFAULT_FONT] = o[SYSTEM_FONT];
        o[SYSTEM_FIXED_FONT] = MakeStockFont("Fixedsys", 15, FW_NORMAL);
        o[DEFAULT_GUI_FONT] = MakeStockFont("MS Shell Dlg", -11, FW_NORMAL);
        o[DC_BRUSH] = MakeStockBrush(BS_SOLID, RGB(255, 255, 255), true);
        o[DC_PEN] = MakeStockPen(PS_SOLID, 0, true);
        return o;
    }();
    return objects;
}

// Scans the current state and every saved state of each DC for any of the four slots. DeleteObject
// uses a true result to refuse deletion.
bool IsSelectedAnywhere(const void* handle) {
    bool selected = false;
    auto check = [&](const DcState& s) {
        selected = selected || s.pen == handle || s.brush == handle || s.font == handle ||
                   s.bitmap == handle;
    };
    Gdi().ForEachDc([&](const DcObject& dc) {
        check(dc.state);
        for (const DcState& s : dc.saved) {
            check(s);
        }
    });
    return selected;
}

// A bitmap is selected into at most one DC at a time (saved states included).
bool BitmapHeldByOtherDc(const void* bitmap, const DcObject& self) {
    // The DC `self` is skipped entirely, saved states included. A bitmap held only by self's own
    // saved states therefore never blocks it.
    bool held = false;
    Gdi().ForEachDc([&](const DcObject& dc) {
        if (&dc == &self) {
            return;
        }
        held = held || dc.state.bitmap == bitmap;
        for (const DcState& s : dc.saved) {
            held = held || s.bitmap == bitmap;
        }
    });
    return held;
}

// With a null buffer this is a size query returning sizeof(T). A buffer smaller than T gets
// nothing written and 0 is returned; for example, asking for a LOGPEN with size 4 gives 0.
template <typename T> int CopyOut(const T& value, int size, LPVOID buffer) {
    if (buffer == nullptr) {
        return static_cast<int>(sizeof(T));
    }
    if (size < static_cast<int>(sizeof(T))) {
        return 0;
    }
    std::memcpy(buffer, &value, sizeof(T));
    return static_cast<int>(sizeof(T));
}

// Every surface is 32 bits per pixel, so the row stride is width * 4; a bitmap 10 wide reports 40
// bytes. bmBits is exposed only for DIB sections.
BITMAP BitmapInfoOf(const BitmapObject& bitmap) {
    BITMAP bm;
    bm.bmWidth = bitmap.surface.width;
    bm.bmHeight = bitmap.surface.height;
    bm.bmWidthBytes = bitmap.surface.width * 4;
    bm.bmPlanes = 1;
    bm.bmBitsPixel = 32;
    bm.bmBits = bitmap.dib ? bitmap.bits : nullptr;
    return bm;
}

} // namespace

// Indexes outside 0..19 return null before the array is touched; inside the range, unassigned
// slots also return null.
HGDIOBJ GetStockObject(int object) {
    if (object < 0 || object >= kStockCount) {
        return nullptr;
    }
    return StockObjects()[static_cast<std::size_t>(object)];
}

namespace detail {
// A 1 x 1 bitmap built once on first call. It is flagged stock, so DeleteObject never removes it
// and any number of DCs may hold it at once.
HBITMAP DefaultBitmap() {
    static const HBITMAP bitmap = [] {
        auto b = MakeBitmap(1, 1, true);
        b->stock = true;
        return ToHandle<HBITMAP>(Gdi().Add(std::move(b)));
    }();
    return bitmap;
}
} // namespace detail

// Both handles must resolve, or the call fails with ERROR_INVALID_HANDLE. On success it returns
// the handle that previously occupied the slot of the same kind.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    DcObject* d = FindDc(dc);
    GdiObject* o = Gdi().Find(object);
    if (d == nullptr || o == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Each state slot has its own handle type, so the generic lambda casts the new handle into the
    // slot's type and the old one back to HGDIOBJ.
    auto swap = [&](auto& slot) {
        using H = std::remove_reference_t<decltype(slot)>;
        HGDIOBJ previous = reinterpret_cast<HGDIOBJ>(slot);
        slot = reinterpret_cast<H>(object);
        return previous;
    };
    switch (o->kind) {
    case GdiKind::Pen:
        return swap(d->state.pen);
    case GdiKind::Brush:
        return swap(d->state.brush);
    case GdiKind::Font:
        return swap(d->state.font);
    case GdiKind::Bitmap:
        // Bitmaps go only into memory DCs. Reselecting the bitmap the DC already holds, or a stock
        // bitmap, skips the scan; otherwise a bitmap held by another DC is refused. These refusals
        // return null without setting an error code.
        if (!d->memory || (object != reinterpret_cast<HGDIOBJ>(d->state.bitmap) && !o->stock &&
                           BitmapHeldByOtherDc(object, *d))) {
            return nullptr;
        }
        return swap(d->state.bitmap);
    case GdiKind::Region: {
        // A region is not stored as a selection; the clip result integer from SelectClipRgn is
        // returned cast to a handle.
        const int result = SelectClipRgn(dc, reinterpret_cast<HRGN>(object));
        return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(result));
    }
    default:
        return nullptr;
    }
}

// DC and icon handles are refused as invalid. The stock test comes before the selection test, so
// deleting a stock object that is selected still returns TRUE. A selected non-stock object gives
// FALSE with no error code and stays in the table.
BOOL DeleteObject(HGDIOBJ object) {
    GdiObject* o = Gdi().Find(object);
    if (o == nullptr || o->kind == GdiKind::Dc || o->kind == GdiKind::Icon) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (o->stock) {
        return TRUE;
    }
    if (IsSelectedAnywhere(object)) {
        return FALSE;
    }
    Gdi().Remove(object);
    return TRUE;
}

// Each kind is copied into its API struct and passed through CopyOut, so every branch follows the
// same null-buffer and short-buffer rules. Regions, DCs and other kinds return 0 without an error
// code.
int GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
    GdiObject* o = Gdi().Find(object);
    if (o == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    switch (o->kind) {
    case GdiKind::Pen: {
        const auto& pen = static_cast<PenObject&>(*o);
        LOGPEN lp;
        lp.lopnStyle = static_cast<UINT>(pen.style);
        // Only the x part of the pen width is filled in.
        lp.lopnWidth.x = pen.width;
        lp.lopnColor = pen.color;
        return CopyOut(lp, size, buffer);
    }
    case GdiKind::Brush: {
        const auto& brush = static_cast<BrushObject&>(*o);
        LOGBRUSH lb;
        lb.lbStyle = brush.style;
        lb.lbColor = brush.color;
        lb.lbHatch = static_cast<ULONG_PTR>(brush.hatch);
        return CopyOut(lb, size, buffer);
    }
    case GdiKind::Font: {
        const auto& font = static_cast<FontObject&>(*o);
        LOGFONTA lf;
        lf.lfHeight = font.height;
        lf.lfWidth = font.width;
        lf.lfEscapement = font.escapement;
        lf.lfOrientation = font.orientation;
        lf.lfWeight = font.weight;
        lf.lfItalic = font.italic;
        lf.lfUnderline = font.underline;
        lf.lfStrikeOut = font.strikeOut;
        lf.lfCharSet = font.charSet;
        lf.lfOutPrecision = font.outPrecision;
        lf.lfClipPrecision = font.clipPrecision;
        lf.lfQuality = font.quality;
        lf.lfPitchAndFamily = font.pitchAndFamily;
        std::memcpy(lf.lfFaceName, font.faceName.data(), LF_FACESIZE);
        return CopyOut(lf, size, buffer);
    }
    case GdiKind::Bitmap: {
        const auto& bitmap = static_cast<BitmapObject&>(*o);
        const BITMAP bm = BitmapInfoOf(bitmap);
        // A DIB reports a DIBSECTION for a size query or when the buffer can hold one. A smaller
        // buffer falls back to the plain BITMAP, so a DIB queried with size == sizeof(BITMAP)
        // still succeeds.
        if (bitmap.dib && (buffer == nullptr || size >= static_cast<int>(sizeof(DIBSECTION)))) {
            DIBSECTION ds;
            ds.dsBm = bm;
            ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
            ds.dsBmih.biWidth = bm.bmWidth;
            // Top-down surfaces report a negative height, matching the rule on biHeight in the
            // header.
            ds.dsBmih.biHeight = bitmap.topDown ? -bm.bmHeight : bm.bmHeight;
            ds.dsBmih.biPlanes = 1;
            ds.dsBmih.biBitCount = 32;
            ds.dsBmih.biCompression = BI_RGB;
            // Stride times height; for example, 10 x 5 pixels gives 40 * 5 = 200 bytes.
            ds.dsBmih.biSizeImage = static_cast<DWORD>(bm.bmWidthBytes * bm.bmHeight);
            return CopyOut(ds, size, buffer);
        }
        return CopyOut(bm, size, buffer);
    }
    default:
        return 0;
    }
}

DWORD GetObjectType(HGDIOBJ object) {
    GdiObject* o = Gdi().Find(object);
    if (o == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    switch (o->kind) {
    case GdiKind::Pen:
        return OBJ_PEN;
    case GdiKind::Brush:
        return OBJ_BRUSH;
    case GdiKind::Font:
        return OBJ_FONT;
    case GdiKind::Bitmap:
        return OBJ_BITMAP;
    case GdiKind::Region:
        return OBJ_REGION;
    case GdiKind::Dc:
        // DCs split on the memory flag, so a memory DC reports OBJ_MEMDC rather than OBJ_DC.
        return static_cast<DcObject&>(*o).memory ? OBJ_MEMDC : OBJ_DC;
    default:
        return 0;
    }
}

// Reads only the current state, never saved ones. An unknown DC or type gives null without an
// error code.
HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
    DcObject* d = FindDc(dc);
    if (d == nullptr) {
        return nullptr;
    }
    switch (type) {
    case OBJ_PEN:
        return reinterpret_cast<HGDIOBJ>(d->state.pen);
    case OBJ_BRUSH:
        return reinterpret_cast<HGDIOBJ>(d->state.brush);
    case OBJ_FONT:
        return reinterpret_cast<HGDIOBJ>(d->state.font);
    case OBJ_BITMAP:
        return reinterpret_cast<HGDIOBJ>(d->state.bitmap);
    default:
        return nullptr;
    }
}

HPEN CreatePen(int style, int width, COLORREF color) {
    // Flag bits above the mask, such as end cap, join and geometric, are dropped. Only base styles
    // 0..6 are accepted.
    const int baseStyle = style & PS_STYLE_MASK;
    if (baseStyle > PS_INSIDEFRAME) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto pen = std::make_unique<PenObject>();
    pen->style = baseStyle;
    // Width is clamped to at least 1, so widths 0 and -3 both become 1.
    pen->width = std::max(1, width);
    pen->color = color;
    return ToHandle<HPEN>(Gdi().Add(std::move(pen)));
}

HPEN CreatePenIndirect(const LOGPEN* logPen) {
    if (logPen == nullptr) {
        return nullptr;
    }
    return CreatePen(static_cast<int>(logPen->lopnStyle), logPen->lopnWidth.x, logPen->lopnColor);
}

// The style count and the style array are ignored. A BS_NULL brush yields a PS_NULL pen; any other
// brush contributes only its colour.
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD, const DWORD*) {
    if (brush == nullptr) {
        return nullptr;
    }
    if (brush->lbStyle == BS_NULL) {
        return CreatePen(PS_NULL, 0, 0);
    }
    return CreatePen(static_cast<int>(style & PS_STYLE_MASK), static_cast<int>(width),
                     brush->lbColor);
}

HBRUSH CreateSolidBrush(COLORREF color) {
    auto brush = std::make_unique<BrushObject>();
    brush->style = BS_SOLID;
    brush->color = color;
    return ToHandle<HBRUSH>(Gdi().Add(std::move(brush)));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
    // Hatch indexes outside 0..5 return null without setting an error code.
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) {
        return nullptr;
    }
    auto brush = std::make_unique<BrushObject>();
    brush->style = BS_HATCHED;
    brush->color = color;
    brush->hatch = hatch;
    return ToHandle<HBRUSH>(Gdi().Add(std::move(brush)));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    BitmapObject* b = FindBitmap(bitmap);
    if (b == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto brush = std::make_unique<BrushObject>();
    brush->style = BS_PATTERN;
    // The 8 x 8 pattern is sampled with wraparound, so a 3-pixel-wide bitmap fills columns 0..7
    // from source columns 0,1,2,0,1,2,0,1. The top byte of each pixel is masked off, leaving only
    // the colour.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const int sy = y % b->surface.height;
            const int sx = x % b->surface.width;
            brush->pattern[static_cast<std::size_t>(y * 8 + x)] =
                b->surface.pixels[static_cast<std::ptrdiff_t>(sy) * b->surface.stride + sx] &
                0xFFFFFF;
        }
    }
    return ToHandle<HBRUSH>(Gdi().Add(std::move(brush)));
}

// For BS_PATTERN, lbHatch carries the bitmap handle. BS_NULL builds a fresh non-stock brush rather
// than returning the stock NULL_BRUSH.
HBRUSH CreateBrushIndirect(const LOGBRUSH* logBrush) {
    if (logBrush == nullptr) {
        return nullptr;
    }
    switch (logBrush->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(logBrush->lbColor);
    case BS_NULL: {
        auto brush = std::make_unique<BrushObject>();
        brush->style = BS_NULL;
        return ToHandle<HBRUSH>(Gdi().Add(std::move(brush)));
    }
    case BS_HATCHED:
        return CreateHatchBrush(static_cast<int>(logBrush->lbHatch), logBrush->lbColor);
    case BS_PATTERN:
        return CreatePatternBrush(reinterpret_cast<HBITMAP>(logBrush->lbHatch));
    default:
        return nullptr;
    }
}

} // namespace win
