// The table behind every GDI handle. Handles are numbers that are never reused, so a stale
// handle finds nothing instead of someone else's object.
#pragma once

#include "platform/win/gdi/detail/region.h"
#include "platform/win/gdi/detail/surface.h"
#include "platform/win/types.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace win::detail {

enum class GdiKind : std::uint8_t { Pen, Brush, Font, Bitmap, Region, Dc, Icon };

struct GdiObject {
    explicit GdiObject(GdiKind k) : kind(k) {}
    virtual ~GdiObject() = default;
    GdiKind kind;
    bool stock = false; // shared objects that DeleteObject leaves alone
};

struct PenObject : GdiObject {
    PenObject() : GdiObject(GdiKind::Pen) {}
    int style = 0; // PS_ style without end-cap and join bits
    int width = 1;
    COLORREF color = 0;
    bool dcPen = false; // the DC_PEN stock object: colour comes from the DC
};

struct BrushObject : GdiObject {
    BrushObject() : GdiObject(GdiKind::Brush) {}
    UINT style = 0; // BS_ style
    COLORREF color = 0;
    int hatch = 0;
    std::array<std::uint32_t, 64> pattern{}; // BS_PATTERN: 8 x 8 pixels 0x00RRGGBB
    bool dcBrush = false;                    // the DC_BRUSH stock object
};

// Bitmap pixels come from calloc: memory fresh from the system is zero already, so a large
// bitmap costs no clearing pass over pages that nothing has touched yet.
struct FreePixels {
    void operator()(std::uint32_t* pixels) const { std::free(pixels); }
};

struct BitmapObject : GdiObject {
    BitmapObject() : GdiObject(GdiKind::Bitmap) {}
    std::unique_ptr<std::uint32_t[], FreePixels> storage;
    Surface surface; // rows top-down; a bottom-up DIB has a negative stride
    bool dib = false;
    bool topDown = true;
    std::uint32_t* bits = nullptr; // the first row in memory (the bottom row when bottom-up)
};

struct FontResolved;
struct FontObject : GdiObject {
    FontObject() : GdiObject(GdiKind::Font) {}
    std::array<char, 32> faceName{};
    LONG height = 0;
    LONG width = 0;
    LONG weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    BYTE charSet = 0;
    BYTE outPrecision = 0;
    BYTE clipPrecision = 0;
    BYTE quality = 0;
    BYTE pitchAndFamily = 0;
    LONG escapement = 0;
    LONG orientation = 0;
    const FontResolved* resolved = nullptr; // owned by the font cache, found on first use
};

struct RegionObject : GdiObject {
    RegionObject() : GdiObject(GdiKind::Region) {}
    Region region;
};

struct IconObject : GdiObject {
    IconObject() : GdiObject(GdiKind::Icon) {}
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> color; // 0xAARRGGBB
    std::vector<std::uint8_t> mask;   // 1: transparent (keeps the destination)
    bool isIcon = true;
    DWORD hotspotX = 0;
    DWORD hotspotY = 0;
};

// Drawing state that SaveDC saves.
struct DcState {
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    HBITMAP bitmap = nullptr; // memory DCs only
    COLORREF textColor = 0;
    COLORREF bkColor = 0xFFFFFF;
    COLORREF dcBrushColor = 0xFFFFFF;
    COLORREF dcPenColor = 0;
    int bkMode = 2; // OPAQUE
    int rop2 = 13;  // R2_COPYPEN
    int stretchMode = 1;
    int polyFillMode = 1;
    int mapMode = 1;
    UINT textAlign = 0;
    POINT brushOrg;
    POINT viewportOrg;
    POINT windowOrg;
    POINT currentPos;
    std::optional<Region> clip; // device coordinates
};

struct DcObject : GdiObject {
    DcObject() : GdiObject(GdiKind::Dc) {}
    DcState state;
    std::vector<DcState> saved;
    bool memory = true;
    // Window DCs: the window's surface, where device (0, 0) lies, and what may be touched.
    Surface* windowSurface = nullptr;
    POINT origin;
    Region visible;
    ScreenFrameSink screenFrames = nullptr; // the screen DC only
};

class GdiTable {
public:
    HGDIOBJ Add(std::unique_ptr<GdiObject> object);
    [[nodiscard]] GdiObject* Find(const void* handle) const;
    std::unique_ptr<GdiObject> Remove(const void* handle);
    template <typename F> void ForEachDc(F f) const {
        for (const auto& [key, object] : m_Objects) {
            if (object->kind == GdiKind::Dc) {
                f(static_cast<DcObject&>(*object));
            }
        }
    }

private:
    std::unordered_map<std::uintptr_t, std::unique_ptr<GdiObject>> m_Objects;
    std::uintptr_t m_Next = 0x10000;
};

// The process-wide table, like the system's own.
GdiTable& Gdi();

template <typename T> T* FindAs(const void* handle, GdiKind kind) {
    GdiObject* object = Gdi().Find(handle);
    return object != nullptr && object->kind == kind ? static_cast<T*>(object) : nullptr;
}
inline DcObject* FindDc(HDC dc) {
    return FindAs<DcObject>(dc, GdiKind::Dc);
}
inline PenObject* FindPen(const void* h) {
    return FindAs<PenObject>(h, GdiKind::Pen);
}
inline BrushObject* FindBrush(const void* h) {
    return FindAs<BrushObject>(h, GdiKind::Brush);
}
inline FontObject* FindFont(const void* h) {
    return FindAs<FontObject>(h, GdiKind::Font);
}
inline BitmapObject* FindBitmap(const void* h) {
    return FindAs<BitmapObject>(h, GdiKind::Bitmap);
}
inline RegionObject* FindRegion(const void* h) {
    return FindAs<RegionObject>(h, GdiKind::Region);
}
inline IconObject* FindIcon(const void* h) {
    return FindAs<IconObject>(h, GdiKind::Icon);
}

template <typename H> H ToHandle(HGDIOBJ object) {
    return reinterpret_cast<H>(object);
}

// A 32-bit bitmap of the given size (null when the size is not positive or too large).
std::unique_ptr<BitmapObject> MakeBitmap(int width, int height, bool topDown);

// The 1 x 1 bitmap every new memory DC starts with.
HBITMAP DefaultBitmap();

// COLORREF (0x00BBGGRR) to a surface pixel (0x00RRGGBB) and back.
constexpr std::uint32_t ToPixel(COLORREF c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr COLORREF ToColorRef(std::uint32_t p) {
    return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

// The DC's surface (null when it has none), and where drawing may go on it.
Surface* TargetSurface(const DcObject& dc);
// Surface coordinates that may be touched: the surface or visible region, cut by the clip.
Region DrawableRegion(const DcObject& dc);
// The DC's whole device area (what "no clip" means), in device coordinates.
RECT DeviceBounds(const DcObject& dc);
// NULLREGION, SIMPLEREGION or COMPLEXREGION.
int RegionComplexity(const Region& region);
// Adds to a logical point to get surface coordinates.
POINT LogicalToSurface(const DcObject& dc);

} // namespace win::detail
