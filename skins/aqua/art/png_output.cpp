/*
 * Writes a bitmap to a PNG file through libpng's simplified write API, passing the bitmap's own
 * pixel rows in their byte order, and answers whether the write succeeded.
 */
#include "skins/aqua/art/png_output.h"

#include <png.h>

namespace aqua_art {

bool WritePng(const vo::TvoBitmap& bitmap, const std::string& path) {
    if (bitmap.Empty()) {
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.Width());
    image.height = static_cast<png_uint_32>(bitmap.Height());
    // Pixels sit in memory as blue, green, red, alpha.
    image.format = PNG_FORMAT_BGRA;
    // The row stride is four bytes times the width. libpng returns zero on failure, and the image
    // is freed either way.
    const int ok = png_image_write_to_file(&image, path.c_str(), 0, bitmap.Bits(),
                                           bitmap.Width() * 4, nullptr);
    png_image_free(&image);
    return ok != 0;
}

} // namespace aqua_art
