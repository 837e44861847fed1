// Bitmaps: compatible bitmaps, 32-bit DIB sections and copying bits in and out.
#include "platform/win/error.h"
#include "platform/win/gdi/detail/gdi_table.h"
#include "platform/win/gdi/detail/painter.h"
#include "platform/win/gdi/objects.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace win {
namespace detail {

namespace {
// Larger requests fail like an allocation failure instead of exhausting memory.
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;
} // namespace

// Returns null for a non-positive size, for more than kMaxPixels pixels or for a failed
// allocation, and callers turn that null into an error. The product is taken in 64 bits so that
// width times height cannot overflow int before the limit check.
std::unique_ptr<BitmapObject> MakeBitmap(int width, int height, bool topDown) {
    if (width <= 0 || height <= 0 || std::int64_t{width} * height > kMaxPixels) {
        return nullptr;
    }
    auto bitmap = std::make_unique<BitmapObject>();
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // calloc zeroes every pixel, so a new bitmap starts black with a zero alpha byte. storage owns
    // the block and bits is a raw alias of it.
    bitmap->storage.reset(static_cast<std::uint32_t*>(std::calloc(count, sizeof(std::uint32_t))));
    if (!bitmap->storage) {
        return nullptr;
    }
    bitmap->bits = bitmap->storage.get();
    bitmap->topDown = topDown;
    bitmap->surface.width = width;
    bitmap->surface.height = height;
    // Surface row 0 is always the top row of the image. A bottom-up bitmap keeps its top row last
    // in memory, so pixels points at the last row and the stride is negative: for width 4 and
    // height 3, pixels is bits + 8 and stride is -4.
    if (topDown) {
        bitmap->surface.pixels = bitmap->bits;
        bitmap->surface.stride = width;
    } else {
        bitmap->surface.pixels = bitmap->bits + static_cast<std::ptrdiff_t>(height - 1) * width;
        bitmap->surface.stride = -width;
    }
    return bitmap;
}

} // namespace detail

using namespace detail;

namespace {

// Accepts only uncompressed 32-bit headers, or BI_BITFIELDS with the masks of a plain 32-bit
// layout. The masks are read from bmiColors, so the caller's buffer must hold three DWORDs there.
// A height equal to LONG's minimum is refused because negating it to get the row count would
// overflow.
bool IsSupportedHeader(const BITMAPINFO* info) {
    if (info == nullptr) {
        return false;
    }
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biBitCount != 32 || h.biWidth <= 0 ||
        h.biHeight == 0 || h.biHeight == std::numeric_limits<LONG>::min()) {
        return false;
    }
    if (h.biCompression == BI_BITFIELDS) {
        DWORD masks[3];
        std::memcpy(masks, info->bmiColors, sizeof(masks));
        return masks[0] == 0xFF0000 && masks[1] == 0xFF00 && masks[2] == 0xFF;
    }
    return h.biCompression == BI_RGB;
}

// Every null from MakeBitmap, including one caused by a bad size, is reported as
// ERROR_NOT_ENOUGH_MEMORY.
HBITMAP AddBitmap(std::unique_ptr<BitmapObject> bitmap) {
    if (!bitmap) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return ToHandle<HBITMAP>(Gdi().Add(std::move(bitmap)));
}

} // namespace

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    // A null DC is accepted; only a non-null handle that is not a known DC fails.
    if (dc != nullptr && FindDc(dc) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (width < 0 || height < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // A zero width or height yields a 1x1 bitmap rather than a failure.
    if (width == 0 || height == 0) {
        width = 1;
        height = 1;
    }
    return AddBitmap(MakeBitmap(width, height, true));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits) {
    // Only one plane at 1 or 32 bits per pixel is accepted. A 1-bit image is expanded into the
    // same 32-bit top-down storage that every other bitmap uses.
    if (planes != 1 || (bitCount != 1 && bitCount != 32)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto bitmap = MakeBitmap(width, height, true);
    if (bitmap && bits != nullptr) {
        const auto* bytes = static_cast<const std::uint8_t*>(bits);
        if (bitCount == 32) {
            // The 32-bit input is copied unchanged as tightly packed rows, top row first.
            std::memcpy(bitmap->bits, bits, static_cast<std::size_t>(width) * height * 4);
        } else {
            // Monochrome rows are padded to 16 bits; a set bit is white.
            const int rowBytes = ((width + 15) / 16) * 2;
            // Bits are read most significant first, so x = 0 is bit 7 of the row's first byte. For
            // width 20, rowBytes is ((20 + 15) / 16) * 2 = 4.
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const bool set = (bytes[y * rowBytes + x / 8] >> (7 - x % 8)) & 1;
                    bitmap->bits[y * width + x] = set ? 0xFFFFFF : 0;
                }
            }
        }
    }
    return AddBitmap(std::move(bitmap));
}

// *bits is cleared before any check, so it stays null on every failure. The trailing offset
// argument is ignored, and a file-mapping section must be null.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD) {
    if (bits != nullptr) {
        *bits = nullptr;
    }
    if (dc != nullptr && FindDc(dc) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (!IsSupportedHeader(info) || usage != DIB_RGB_COLORS || section != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const LONG height = info->bmiHeader.biHeight;
    // A negative biHeight asks for a top-down image, and its magnitude is the row count.
    auto bitmap = MakeBitmap(info->bmiHeader.biWidth, height < 0 ? -height : height, height < 0);
    if (!bitmap) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // dib marks bitmaps made here; CreateBitmap and CreateCompatibleBitmap do not set it.
    bitmap->dib = true;
    if (bits != nullptr) {
        *bits = bitmap->bits;
    }
    return AddBitmap(std::move(bitmap));
}

int GetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, LPVOID bits, BITMAPINFO* info,
              UINT usage) {
    BitmapObject* b = FindBitmap(bitmap);
    if (FindDc(dc) == nullptr || b == nullptr || info == nullptr || usage != DIB_RGB_COLORS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const Surface& s = b->surface;
    // With no buffer, only the header is filled in, and 1 is returned. The header always describes
    // a bottom-up 32-bit BI_RGB image of the bitmap's size.
    if (bits == nullptr) {
        BITMAPINFOHEADER& h = info->bmiHeader;
        h.biSize = sizeof(BITMAPINFOHEADER);
        h.biWidth = s.width;
        h.biHeight = s.height;
        h.biPlanes = 1;
        h.biBitCount = 32;
        h.biCompression = BI_RGB;
        h.biSizeImage = static_cast<DWORD>(s.width * s.height * 4);
        return 1;
    }
    // Rows are copied as 32-bit pixels with no conversion, so the caller's width must match the
    // bitmap's exactly.
    if (info->bmiHeader.biBitCount != 32 || info->bmiHeader.biWidth != s.width) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const bool topDown = info->bmiHeader.biHeight < 0;
    auto* out = static_cast<std::uint32_t*>(bits);
    int copied = 0;
    // For a bottom-up request, scan lines count from the bottom: with height 10 and startScan 2,
    // the first row copied is surface row 7. Copying stops at the bitmap's last scan line, and the
    // return value is the number of rows actually copied.
    for (UINT i = 0; i < scanLines; ++i) {
        const std::int64_t scan = std::int64_t{startScan} + i;
        if (scan >= s.height) {
            break;
        }
        const int row = topDown ? static_cast<int>(scan) : s.height - 1 - static_cast<int>(scan);
        std::memcpy(out + static_cast<std::size_t>(i) * s.width,
                    s.pixels + static_cast<std::ptrdiff_t>(row) * s.stride,
                    static_cast<std::size_t>(s.width) * 4);
        ++copied;
    }
    return copied;
}

int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc,
                      UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
                      UINT colorUse) {
    DcObject* d = FindDc(dc);
    if (d == nullptr || bits == nullptr || !IsSupportedHeader(info) || colorUse != DIB_RGB_COLORS ||
        startScan != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const LONG dibHeight = info->bmiHeader.biHeight;
    const int h = dibHeight < 0 ? -dibHeight : dibHeight;
    const int w = info->bmiHeader.biWidth;
    // Only whole images are drawn: startScan must be 0 and scanLines must cover every row of the
    // source.
    if (scanLines < static_cast<UINT>(h)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Surface* target = TargetSurface(*d);
    if (target == nullptr) {
        // With no selected bitmap or window surface, the call fails without setting an error.
        return 0;
    }
    // A bottom-up image counts ySrc from its bottom row.
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    // top is the first source row, counted from the visual top, that lands at dy. For a bottom-up
    // image with h 10, ySrc 2 and height 3, top is 5, so visual rows 5 to 7 are drawn.
    const int top = dibHeight < 0 ? ySrc : h - ySrc - static_cast<int>(height);
    const POINT offset = LogicalToSurface(*d);
    const int dx = xDest + offset.x;
    const int dy = yDest + offset.y;
    Painter painter(*target, DrawableRegion(*d));
    const RECT area{dx, dy, dx + static_cast<int>(width), dy + static_cast<int>(height)};
    painter.ForEachClipped(area, [&](const RECT& r) {
        for (int y = r.top; y < r.bottom; ++y) {
            const int sy = top + (y - dy);
            // Destination pixels whose source row or column lies outside the image are left
            // unchanged.
            if (sy < 0 || sy >= h) {
                continue;
            }
            const int memoryRow = dibHeight < 0 ? sy : h - 1 - sy;
            std::uint32_t* row = painter.Row(y);
            for (int x = r.left; x < r.right; ++x) {
                const int sx = xSrc + (x - dx);
                if (sx >= 0 && sx < w) {
                    row[x] = pixels[static_cast<std::ptrdiff_t>(memoryRow) * w + sx];
                }
            }
        }
    });
    // Returns the caller's scanLines, not the number of rows drawn.
    return static_cast<int>(scanLines);
}

LONG GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID bits) {
    BitmapObject* b = FindBitmap(bitmap);
    if (b == nullptr || bits == nullptr || size <= 0) {
        return 0;
    }
    const Surface& s = b->surface;
    // Rows are copied in surface order, top row first, whatever the memory layout. size limits the
    // copy to whole rows: for width 10 a row is 40 bytes, so size 100 copies 2 rows and returns
    // 80.
    const LONG rowBytes = s.width * 4;
    const LONG rows = std::min<LONG>(s.height, size / rowBytes);
    auto* out = static_cast<std::uint8_t*>(bits);
    for (LONG y = 0; y < rows; ++y) {
        std::memcpy(out + static_cast<std::ptrdiff_t>(y) * rowBytes,
                    s.pixels + static_cast<std::ptrdiff_t>(y) * s.stride,
                    static_cast<std::size_t>(rowBytes));
    }
    return rows * rowBytes;
}

// Fails only for an unknown bitmap or a null output; otherwise the reported dimension is always
// zero.
BOOL GetBitmapDimensionEx(HBITMAP bitmap, SIZE* size) {
    if (FindBitmap(bitmap) == nullptr || size == nullptr) {
        return FALSE;
    }
    *size = SIZE{};
    return TRUE;
}

} // namespace win
