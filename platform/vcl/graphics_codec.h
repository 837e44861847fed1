// Readers and writers of the BMP and ICO file formats, shared by TBitmap, TIcon and TImageList.
// Readers take untrusted bytes: every size is checked against what the stream still holds
// before anything is allocated, and bad data raises EInvalidGraphic.
#pragma once

#include "platform/vcl/streams.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vcl::detail {

// Sides and pixel count that a reader accepts at most.
inline constexpr int kMaxImageSide = 16384;
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 24;

struct TDecodedImage {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    // Top-down rows of 0xAARRGGBB values (bytes blue, green, red, alpha). Formats without
    // alpha give alpha 0.
    std::vector<std::uint32_t> pixels;
    // Icons only: one byte per pixel, 1 where the AND mask lets the background through.
    std::vector<std::uint8_t> mask;
};

// A whole .bmp file from the stream's position.
[[nodiscard]] TDecodedImage ReadBmp(TStream& stream);
// Writes a .bmp file of `bitCount` 24 or 32 from top-down 0xAARRGGBB pixels, rows bottom-up.
void WriteBmp(TStream& stream, int width, int height, const std::uint32_t* pixels, int bitCount);

// A device-independent bitmap (header, palette, pixels) of at most `limit` bytes at the stream's
// position. Icon images have a doubled height and an AND mask after the colours.
[[nodiscard]] TDecodedImage ReadDib(TStream& stream, std::int64_t limit, bool icon);

// A whole .ico file: the image that fits `wantedSide` pixels best, which is the smallest image at
// least that large (shrinking keeps the detail that enlarging would blur), else the largest, and
// of images the same size the deepest.
[[nodiscard]] TDecodedImage ReadIco(TStream& stream, int wantedSide);
// Writes a .ico file of 32-bit images with their masks, in the order given.
void WriteIco(TStream& stream, std::span<const TDecodedImage> images);

} // namespace vcl::detail
