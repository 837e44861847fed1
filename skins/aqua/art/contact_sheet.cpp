/*
 * Lays every skin image, enlarged by `scale`, onto one checkerboard bitmap of fixed width. A first
 * pass packs the images onto shelves (rows) left to right and records each position; the last
 * shelf's height then fixes the sheet's height. The sheet is filled with checks, and each image is
 * drawn at its place. For that draw its blending flags are set by whether it holds a key pixel,
 * and restored afterwards.
 */
#include "skins/aqua/art/contact_sheet.h"

#include <algorithm>

namespace aqua_art {
namespace {

constexpr int kSheetWidth = 1400;
constexpr int kGap = 8;

// Scans pixel by pixel and stops at the first one the library treats as the transparent key, so an
// image without one is read in full.
bool HasKey(const vo::TvoBitmap& bitmap) {
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            if (vo::IsTransparentKey(bitmap.GetPixel(x, y))) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

std::unique_ptr<vo::TvoBitmap> ContactSheet(const TSkinImages& images, int scale) {
    // Shelf packing, left to right.
    struct TPlace {
        int x;
        int y;
    };
    std::vector<TPlace> places;
    int x = kGap;
    int y = kGap;
    int shelf = 0;
    for (const TSkinImage& image : images) {
        const int w = image.bitmap->Width() * scale;
        const int h = image.bitmap->Height() * scale;
        // A new shelf starts only if this image would cross the right margin and is not already
        // first on its shelf, so an image wider than the sheet still gets a row to itself.
        // Example: x = 1300, w = 200 gives 1300 + 200 + 8 > 1400, so x returns to 8 and y drops by
        // the tallest height so far plus 8.
        if (x + w + kGap > kSheetWidth && x > kGap) {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        places.push_back({x, y});
        x += w + kGap;
        shelf = std::max(shelf, h);
    }
    auto sheet = std::make_unique<vo::TvoBitmap>();
    sheet->SetSize(kSheetWidth, y + shelf + kGap);
    for (int row = 0; row < sheet->Height(); ++row) {
        for (int column = 0; column < sheet->Width(); ++column) {
            // 8 x 8 squares alternate, so both dark and light parts of an image stand out
            // somewhere.
            const bool dark = ((row / 8) + (column / 8)) % 2 == 0;
            sheet->SetPixel(column, row, dark ? 0xFFB8C0CC : 0xFFE4E8EE);
        }
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        vo::TvoBitmap& image = *images[i].bitmap;
        const bool alpha = image.AlphaBlend();
        const bool transparent = image.Transparent();
        // Keyed images draw with key transparency and the rest with alpha blending; the saved
        // flags are put back below so the images keep their own settings.
        image.SetAlphaBlend(!HasKey(image));
        image.SetTransparent(HasKey(image));
        image.Draw(sheet.get(), {places[i].x, places[i].y, places[i].x + image.Width() * scale,
                                 places[i].y + image.Height() * scale});
        image.SetAlphaBlend(alpha);
        image.SetTransparent(transparent);
    }
    return sheet;
}

} // namespace aqua_art
