// Icons: colour plus AND mask (or per-pixel alpha), the system icons, drawing and scaled copies.
#include "platform/win/error.h"
#include "platform/win/gdi/detail/painter.h"
#include "platform/win/gdi/objects.h"
#include "platform/win/gdi/user_draw.h"
#include "platform/win/system/system.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace win {

using namespace detail;

namespace {

constexpr int kIconSize = 32;
// Larger scaled copies are refused rather than allocated.
constexpr std::int64_t kMaxIconPixels = std::int64_t{1} << 22;

// Hands the icon to the process-wide GDI table, which owns it from then on; the returned handle is
// the table's number for it.
HICON AddIcon(std::unique_ptr<IconObject> icon) {
    return ToHandle<HICON>(Gdi().Add(std::move(icon)));
}

// An icon counts as carrying per-pixel alpha as soon as any colour word has a nonzero top byte;
// DrawIconEx then blends by that alpha and ignores the mask.
bool HasAlpha(const IconObject& icon) {
    for (std::uint32_t p : icon.color) {
        if (p >> 24) {
            return true;
        }
    }
    return false;
}

// The system icons are drawn by code at any size: a small window for the application,
// coloured discs and a triangle for the message icons. Their design is on a grid of 32; each
// pixel samples it at its centre, so a larger icon is drawn sharp rather than stretched, and
// one of 32 is exactly the design.
std::unique_ptr<IconObject> MakeSystemIcon(WORD id, int size) {
    // Every pixel starts transparent (colour 0, mask 1), and only pixels the design covers are set
    // below. Marked stock, so DestroyIcon and CopyImage's LR_COPYDELETEORG leave it alone and the
    // handle cached by LoadIconA stays live.
    auto icon = std::make_unique<IconObject>();
    icon->width = size;
    icon->height = size;
    const auto pixels = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    icon->color.assign(pixels, 0);
    icon->mask.assign(pixels, 1);
    icon->stock = true;
    // Drops the alpha byte, so a system icon never takes the alpha path in DrawIconEx and is drawn
    // through its mask.
    auto set = [&](int x, int y, std::uint32_t argb) {
        icon->color[static_cast<std::size_t>(y * size + x)] = argb & 0xFFFFFF;
        icon->mask[static_cast<std::size_t>(y * size + x)] = 0;
    };
    // Design units per pixel, with c the centre of the 32 grid. For size 64, unit is 0.5; pixel 10
    // samples 5.25, so fy is 4.75 for the round shapes and y is cell 5.
    const double unit = static_cast<double>(kIconSize) / size;
    const double c = (kIconSize - 1) / 2.0;
    for (int py = 0; py < size; ++py) {
        // The design's coordinates of this pixel: continuous for round shapes, the design's
        // cell for its straight edges and marks.
        const double fy = (py + 0.5) * unit - 0.5;
        const int y = static_cast<int>((py + 0.5) * unit);
        for (int px = 0; px < size; ++px) {
            const double fx = (px + 0.5) * unit - 0.5;
            const int x = static_cast<int>((px + 0.5) * unit);
            const double dx = fx - c;
            const double dy = fy - c;
            // Distance from the design's centre, used by the two disc icons.
            const double r = std::sqrt(dx * dx + dy * dy);
            switch (id) {
            case 32513: // IDI_ERROR: red disc with a white cross
                // The disc has a radius of 14.5 with a darker rim beyond 13.5. The cross is where
                // |dx| and |dy| differ by less than 2 (the two diagonals), kept inside radius 9.
                if (r <= 14.5) {
                    const bool cross = std::abs(std::abs(dx) - std::abs(dy)) < 2.0 && r < 9;
                    set(px, py, cross ? 0xFFFFFF : (r > 13.5 ? 0x800000 : 0xE02020));
                }
                break;
            case 32515: { // IDI_WARNING: yellow triangle with a black bar
                // The half-width grows by one cell every two rows from the apex at row 2. At y =
                // 20, half is 10, so cells 6 to 26 are filled.
                const int half = y / 2;
                if (y >= 2 && y < 30 && std::abs(x - 16) <= half) {
                    const bool mark = x >= 15 && x <= 16 && ((y >= 10 && y < 22) || y >= 24);
                    set(px, py, mark ? 0x000000 : 0xF0D000);
                }
                break;
            }
            case 32514: // IDI_QUESTION
            case 32516: // IDI_INFORMATION: blue disc with a white mark
                if (r <= 14.5) {
                    const bool mark =
                        x >= 15 && x <= 16 && ((y >= 13 && y < 25) || (y >= 8 && y < 10));
                    set(px, py, mark ? 0xFFFFFF : 0x2050D0);
                }
                break;
            // After the range check in LoadIconA, only 32512 and 32517 reach this case.
            default: // IDI_APPLICATION, IDI_WINLOGO: a window with a caption
                if (x >= 2 && x < 30 && y >= 4 && y < 28) {
                    const bool border = x == 2 || x == 29 || y == 4 || y == 27;
                    const bool caption = y >= 5 && y < 10;
                    set(px, py, border ? 0x000000 : (caption ? 0x0A246A : 0xFFFFFF));
                }
                break;
            }
        }
    }
    return icon;
}

// Box-filtered resample of an icon; the mask keeps the pixels that are mostly opaque.
std::unique_ptr<IconObject> ScaledIcon(const IconObject& source, int width, int height) {
    // Each destination pixel averages the source box [x0, x1) x [y0, y1), which is never empty.
    // Downscaling 32 to 16 gives x = 3 the columns 6 and 7; upscaling 32 to 48 gives x = 1 the
    // single column 0.
    auto icon = std::make_unique<IconObject>();
    icon->width = width;
    icon->height = height;
    icon->isIcon = source.isIcon;
    // The hotspot scales in proportion. A hotspot of 16 on a width of 32 becomes 24 at a width of
    // 48.
    icon->hotspotX = source.hotspotX * static_cast<DWORD>(width) / static_cast<DWORD>(source.width);
    icon->hotspotY =
        source.hotspotY * static_cast<DWORD>(height) / static_cast<DWORD>(source.height);
    icon->color.resize(static_cast<std::size_t>(width) * height);
    icon->mask.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const int y0 = y * source.height / height;
        const int y1 = std::max(y0 + 1, (y + 1) * source.height / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * source.width / width;
            const int x1 = std::max(x0 + 1, (x + 1) * source.width / width);
            std::uint64_t sum[4] = {};
            int opaque = 0;
            int count = 0;
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const std::size_t i = static_cast<std::size_t>(sy * source.width + sx);
                    const std::uint32_t p = source.color[i];
                    // All four bytes are averaged, the alpha byte included, so an alpha icon keeps
                    // a blended alpha.
                    for (int k = 0; k < 4; ++k) {
                        sum[k] += (p >> (8 * k)) & 0xFF;
                    }
                    opaque += source.mask[i] == 0 ? 1 : 0;
                    ++count;
                }
            }
            std::uint32_t p = 0;
            for (int k = 0; k < 4; ++k) {
                p |= static_cast<std::uint32_t>(sum[k] / static_cast<std::uint64_t>(count))
                     << (8 * k);
            }
            const std::size_t o = static_cast<std::size_t>(y * width + x);
            icon->color[o] = p;
            // The result is opaque when at least half of the box is opaque, so two opaque pixels
            // of four count as opaque.
            icon->mask[o] = opaque * 2 >= count ? 0 : 1;
        }
    }
    return icon;
}

// Copies `pixels`, row after row, into a new top-down 32-bit bitmap. The result is null when
// MakeBitmap refuses the size, and nothing is copied then.
std::unique_ptr<BitmapObject> BitmapFrom(const std::vector<std::uint32_t>& pixels, int width,
                                         int height) {
    auto bitmap = MakeBitmap(width, height, true);
    if (bitmap) {
        std::copy(pixels.begin(), pixels.end(), bitmap->bits);
    }
    return bitmap;
}

} // namespace

// Only the system icons exist here: the instance must be null and the name an integer resource id
// from 32512 to 32517; anything else fails with ERROR_FILE_NOT_FOUND.
HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
    if (instance != nullptr || !IS_INTRESOURCE(name)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    const WORD id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
    if (id < 32512 || id > 32517) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    // At the size of the screen's icons, as the interface loads them for a process aware of
    // the screen's density; one of each size is made and kept.
    const int size = std::clamp(GetSystemMetrics(SM_CXICON), 1, kIconSize * 8);
    // One handle per id and size, kept for the process. The icons are stock, so the cached handles
    // survive DestroyIcon, and a changed SM_CXICON adds a new entry instead of replacing one.
    static std::map<std::pair<WORD, int>, HICON> loaded;
    HICON& slot = loaded[{id, size}];
    if (slot == nullptr) {
        slot = AddIcon(MakeSystemIcon(id, size));
    }
    return slot;
}

HICON CreateIconIndirect(ICONINFO* info) {
    if (info == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The icon's size comes from the colour bitmap alone, and its colour words keep their top
    // byte, so a colour bitmap with alpha gives an icon that DrawIconEx blends.
    const BitmapObject* color = FindBitmap(info->hbmColor);
    const BitmapObject* mask = FindBitmap(info->hbmMask);
    if (color == nullptr || mask == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto icon = std::make_unique<IconObject>();
    icon->width = color->surface.width;
    icon->height = color->surface.height;
    icon->isIcon = info->fIcon != FALSE;
    // A real icon's hotspot is always its centre (32 x 32 gives 16, 16); the caller's hotspot is
    // used only for cursors.
    icon->hotspotX = info->fIcon ? static_cast<DWORD>(icon->width / 2) : info->xHotspot;
    icon->hotspotY = info->fIcon ? static_cast<DWORD>(icon->height / 2) : info->yHotspot;
    icon->color.resize(static_cast<std::size_t>(icon->width) * icon->height);
    icon->mask.resize(icon->color.size());
    for (int y = 0; y < icon->height; ++y) {
        for (int x = 0; x < icon->width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * icon->width + x);
            icon->color[i] = color->surface.pixels[y * color->surface.stride + x];
            // A mask pixel with any nonzero colour bits makes that pixel transparent. Where the
            // mask bitmap is smaller than the colour bitmap, the missing pixels count as opaque.
            const bool inMask = x < mask->surface.width && y < mask->surface.height;
            const std::uint32_t m =
                inMask ? mask->surface.pixels[y * mask->surface.stride + x] & 0xFFFFFF : 0;
            icon->mask[i] = m != 0 ? 1 : 0;
        }
    }
    return AddIcon(std::move(icon));
}

HICON CopyIcon(HICON icon) {
    IconObject* source = FindIcon(icon);
    if (source == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // A deep copy; it is not stock, so DestroyIcon removes it even when the source is a system
    // icon.
    auto copy = std::make_unique<IconObject>(*source);
    copy->stock = false;
    return AddIcon(std::move(copy));
}

BOOL DestroyIcon(HICON icon) {
    IconObject* object = FindIcon(icon);
    if (object == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Destroying a stock icon reports success but keeps it, since LoadIconA hands the same handle
    // out again.
    if (!object->stock) {
        Gdi().Remove(icon);
    }
    return TRUE;
}

BOOL GetIconInfo(HICON icon, ICONINFO* info) {
    IconObject* object = FindIcon(icon);
    if (object == nullptr || info == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // A transparent mask pixel becomes white and an opaque one black. The two new bitmaps are
    // fresh table entries that the caller must delete.
    std::vector<std::uint32_t> mask(object->mask.size());
    for (std::size_t i = 0; i < mask.size(); ++i) {
        mask[i] = object->mask[i] ? 0xFFFFFF : 0;
    }
    info->fIcon = object->isIcon ? TRUE : FALSE;
    info->xHotspot = object->hotspotX;
    info->yHotspot = object->hotspotY;
    info->hbmColor =
        ToHandle<HBITMAP>(Gdi().Add(BitmapFrom(object->color, object->width, object->height)));
    info->hbmMask = ToHandle<HBITMAP>(Gdi().Add(BitmapFrom(mask, object->width, object->height)));
    return TRUE;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH flickerFree,
                UINT flags) {
    IconObject* object = FindIcon(icon);
    DcTarget t;
    if (object == nullptr || !OpenTarget(dc, t)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // A flicker-free brush is refused, so callers must pass null.
    if (flickerFree != nullptr) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    // The default size is the screen's icon size, which follows its density.
    if (width == 0) {
        width = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : object->width;
    }
    if (height == 0) {
        height = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CYICON) : object->height;
    }
    if (width < 0 || height < 0) {
        return FALSE;
    }
    // Flags naming neither image nor mask are treated as DI_NORMAL. Alpha blending needs both bits
    // and an icon with alpha.
    if ((flags & DI_NORMAL) == 0) {
        flags |= DI_NORMAL;
    }
    const bool alpha = (flags & DI_NORMAL) == DI_NORMAL && HasAlpha(*object);
    // Surface coordinates of the icon's top-left corner; the clip is applied per rectangle below.
    const int dx = x + t.offset.x;
    const int dy = y + t.offset.y;
    Painter painter(*t.surface, t.clip);
    painter.ForEachClipped(RECT{dx, dy, dx + width, dy + height}, [&](const RECT& r) {
        for (int py = r.top; py < r.bottom; ++py) {
            // Nearest-neighbour sampling. A 32 icon drawn at 64 maps row 10 of the destination to
            // source row 5.
            const int sy = (py - dy) * object->height / height;
            std::uint32_t* row = painter.Row(py);
            for (int px = r.left; px < r.right; ++px) {
                const int sx = (px - dx) * object->width / width;
                const std::size_t i = static_cast<std::size_t>(sy * object->width + sx);
                const std::uint32_t color = object->color[i];
                std::uint32_t& d = row[px];
                if (alpha) {
                    const std::uint32_t a = color >> 24;
                    std::uint32_t out = 0;
                    for (int shift = 0; shift < 24; shift += 8) {
                        const std::uint32_t s = (color >> shift) & 0xFF;
                        const std::uint32_t v = (d >> shift) & 0xFF;
                        // Straight (not premultiplied) alpha, rounded. With a = 128, s = 255 and v
                        // = 0, the result is 32767 / 255 = 128.
                        out |= ((s * a + v * (255 - a) + 127) / 255) << shift;
                    }
                    d = out;
                    continue;
                }
                // The classic rule: destination AND mask, then XOR colour.
                std::uint32_t out = d & 0xFFFFFF;
                // With DI_MASK alone, the colour step below is skipped, so transparent pixels keep
                // the destination and opaque ones turn black.
                if (flags & DI_MASK) {
                    out &= object->mask[i] ? 0xFFFFFF : 0;
                }
                if (flags & DI_IMAGE) {
                    // Without DI_MASK, the colour replaces the destination outright, transparent
                    // pixels included.
                    out = (flags & DI_MASK) ? out ^ (color & 0xFFFFFF) : color & 0xFFFFFF;
                }
                d = out;
            }
        }
    });
    return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

HANDLE CopyImage(HANDLE image, UINT type, int width, int height, UINT flags) {
    HANDLE result = nullptr;
    if (type == IMAGE_ICON || type == IMAGE_CURSOR) {
        IconObject* source = FindIcon(image);
        if (source == nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        if (width <= 0) {
            // LR_DEFAULTSIZE means 32 here, the design size, not the screen's SM_CXICON as in
            // DrawIconEx.
            width = (flags & LR_DEFAULTSIZE) ? kIconSize : source->width;
        }
        if (height <= 0) {
            height = (flags & LR_DEFAULTSIZE) ? kIconSize : source->height;
        }
        // The limit is 1 << 22 pixels, so 2048 x 2048 passes and 2049 x 2048 fails, before any
        // allocation.
        if (std::int64_t{width} * height > kMaxIconPixels) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        result = AddIcon(ScaledIcon(*source, width, height));
        // A stock source is kept even with LR_COPYDELETEORG, so cached system icons stay valid.
        if ((flags & LR_COPYDELETEORG) && !source->stock) {
            Gdi().Remove(image);
        }
        return result;
    }
    if (type == IMAGE_BITMAP) {
        BitmapObject* source = FindBitmap(image);
        if (source == nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        const Surface& s = source->surface;
        width = width > 0 ? width : s.width;
        height = height > 0 ? height : s.height;
        auto copy = MakeBitmap(width, height, true);
        if (!copy) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        for (int y = 0; y < height; ++y) {
            const int sy = y * s.height / height;
            for (int x = 0; x < width; ++x) {
                // Nearest-neighbour in both directions. Shrinking a width of 100 to 50 maps x = 3
                // to source column 6.
                copy->bits[y * width + x] = s.pixels[sy * s.stride + x * s.width / width];
            }
        }
        result = Gdi().Add(std::move(copy));
        // The original bitmap goes through DeleteObject, with whatever rules that applies, not
        // through a direct table removal.
        if (flags & LR_COPYDELETEORG) {
            DeleteObject(reinterpret_cast<HGDIOBJ>(image));
        }
        return result;
    }
    // Only icons, cursors and bitmaps can be copied; any other type fails with
    // ERROR_INVALID_PARAMETER.
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

} // namespace win
