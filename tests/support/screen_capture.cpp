/*
 * Captures rectangles of an X display's root window into ScreenAreas of 0x00RRGGBB pixels. Each
 * area keeps its screen position. Crop takes screen coordinates and translates them into the area,
 * and CountDifferent compares two captures pixel by pixel. WritePng saves an area through libpng's
 * BGRA format, with alpha forced opaque.
 */
#include "tests/support/screen_capture.h"

#include <X11/Xutil.h>
#include <png.h>

namespace x11test {

ScreenArea ReadRoot(Display* display, int left, int top, int width, int height) {
    ScreenArea area{left, top, width, height, {}};
    // An empty rectangle returns without asking the server, keeping its position and no pixels.
    if (width <= 0 || height <= 0) {
        return area;
    }
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), left, top, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
    // A failed XGetImage gives an area with no pixels, which Crop and WritePng treat as empty.
    if (image == nullptr) {
        return area;
    }
    area.pixels.resize(static_cast<std::size_t>(width) * height);
    // The screen is 24-bit true colour: a 32-bit little-endian row holds 0x00RRGGBB already.
    const bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 &&
                        image->green_mask == 0xFF00 && image->blue_mask == 0xFF &&
                        image->byte_order == LSBFirst;
    // The fast path copies each row as 32-bit words, stepping by bytes_per_line because rows may
    // be padded. Any other layout falls back to XGetPixel per pixel.
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = area.pixels.data() + static_cast<std::size_t>(y) * width;
        if (direct) {
            const auto* source = reinterpret_cast<const std::uint32_t*>(
                image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line);
            for (int x = 0; x < width; ++x) {
                row[x] = source[x] & 0xFFFFFF;
            }
        } else {
            for (int x = 0; x < width; ++x) {
                row[x] = static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF;
            }
        }
    }
    // Frees the XImage and its pixel data once they are copied into the area.
    XDestroyImage(image);
    return area;
}

ScreenArea ReadWholeScreen(Display* display) {
    const int screen = DefaultScreen(display);
    return ReadRoot(display, 0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen));
}

ScreenArea Crop(const ScreenArea& area, int left, int top, int width, int height) {
    ScreenArea part{left, top, width, height, {}};
    // Translates screen coordinates into the area. With the area at (100, 50) and 200 wide, a crop
    // at (120, 60) starts at column 20, row 10 and must end by column 200.
    const int x = left - area.left;
    const int y = top - area.top;
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > area.width ||
        y + height > area.height) {
        return part;
    }
    part.pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int row = y; row < y + height; ++row) {
        const auto first = area.pixels.begin() + static_cast<std::ptrdiff_t>(row) * area.width + x;
        part.pixels.insert(part.pixels.end(), first, first + width);
    }
    return part;
}

std::size_t CountDifferent(const ScreenArea& a, const ScreenArea& b) {
    // Areas of different sizes count as wholly different, up to the larger pixel count.
    if (a.pixels.size() != b.pixels.size()) {
        return a.pixels.size() > b.pixels.size() ? a.pixels.size() : b.pixels.size();
    }
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        count += a.pixels[i] != b.pixels[i] ? 1 : 0;
    }
    return count;
}

bool WritePng(const ScreenArea& area, const std::filesystem::path& path) {
    if (area.pixels.empty()) {
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(area.width);
    image.height = static_cast<png_uint_32>(area.height);
    image.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> opaque = area.pixels;
    for (std::uint32_t& p : opaque) {
        p |= 0xFF000000;
    }
    const int ok =
        png_image_write_to_file(&image, path.c_str(), 0, opaque.data(), area.width * 4, nullptr);
    png_image_free(&image);
    return ok != 0;
}

} // namespace x11test
