// The one kind of device-independent bitmap the toolkit and the skin library make and read:
// 32 bits a pixel, the top row first in memory. Our helpers, not part of the interface, hence
// outside namespace win; header-only, so the Windows build uses them over the real interface.
#pragma once

#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/objects.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dib {

// The header of a `width` x `height` top-down 32-bit DIB; every field it does not name is zero.
[[nodiscard]] inline win::BITMAPINFO TopDown32(int width, int height) {
    win::BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(win::BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = win::BI_RGB;
    return info;
}

// The pixels of a bitmap handle as `height` top-down rows of `width`; rows the bitmap cannot
// give stay zero.
[[nodiscard]] inline std::vector<std::uint32_t> TopDownPixels(win::HBITMAP bitmap, int width,
                                                              int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    win::BITMAPINFO info = TopDown32(width, height);
    const win::HDC dc = win::CreateCompatibleDC(nullptr);
    win::GetDIBits(dc, bitmap, 0, static_cast<win::UINT>(height), pixels.data(), &info,
                   win::DIB_RGB_COLORS);
    win::DeleteDC(dc);
    return pixels;
}

} // namespace dib
