// The system-menu images, drawn here as character pictures and stored as 4-bit bitmaps so that
// they load as any other bitmap resource. '.' is the transparent magenta, '#' black, 'o' dark
// grey, '+' navy, 'w' white.
#include "skin/controls/form_system_menu_images.h"

#include "platform/vcl/graphics.h"
#include "platform/vcl/imglist.h"
#include "platform/vcl/streams.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vo {

namespace {

// One image: its resource name and its rows from top to bottom, one character per pixel. The width
// is read from the first row, so no row may be shorter than that.
struct Picture {
    std::string_view name;
    std::vector<std::string_view> rows;
};

// The standard 16-colour palette, 0x00RRGGBB.
constexpr std::array<std::uint32_t, 16> kPalette{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Any character outside the legend falls to 13, the magenta that the image list masks out, so it
// draws as transparent.
std::uint8_t PaletteIndex(char c) {
    switch (c) {
    case '#':
        return 0;
    case '+':
        return 4;
    case 'o':
        return 8;
    case 'w':
        return 15;
    default:
        return 13; // magenta
    }
}

// Built on the first call and kept for the process. Resources are registered in this order, while
// the image list takes its order from kSystemMenuImageNames.
const std::vector<Picture>& Pictures() {
    static const std::vector<Picture> pictures{
        {"VO_FORM_CLOSE",
         {"................", "................", "................", "...##......##...",
          "....##....##....", ".....##..##.....", "......####......", ".......##.......",
          "......####......", ".....##..##.....", "....##....##....", "...##......##...",
          "................", "................", "................", "................"}},
        {"VO_FORM_MINIMIZE",
         {".................", ".................", ".................", ".................",
          ".................", ".................", ".................", ".................",
          ".................", ".................", ".................", "....########.....",
          "....########.....", ".................", ".................", ".................",
          "................."}},
        {"VO_FORM_MAXIMIZE",
         {"................", "................", "...##########...", "...##########...",
          "...#........#...", "...#........#...", "...#........#...", "...#........#...",
          "...#........#...", "...#........#...", "...#........#...", "...##########...",
          "................", "................", "................", "................"}},
        {"VO_FORM_RESTORE",
         {"................", "................", ".....########...", ".....########...",
          ".....#......#...", "...########.#...", "...########.#...", "...#......#.#...",
          "...#......###...", "...#......#.....", "...#......#.....", "...########.....",
          "................", "................", "................", "................"}},
        {"VO_FORM_ROLLUP",
         {"................", "................", "...##########...", "...##########...",
          "................", ".......##.......", "......####......", ".....######.....",
          "....########....", "...##########...", "................", "................",
          "................", "................", "................", "................"}},
        {"VO_FORM_TRAY",
         {"................", "..######........", "..######........", "..#....#........",
          "..######........", ".....#..........", "......#...#.....", ".......#.##.....",
          "........###.....", ".......####.....", "................", "..############..",
          "..#ooooooo+w+#..", "..############..", "................", "................"}},
    };
    return pictures;
}

// Writes little-endian, low byte first, as the bitmap format stores its fields; bits above 16 are
// dropped. Put32 writes its low half first in the same way.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A bottom-up 4-bit bitmap file of the picture.
std::vector<std::uint8_t> BitmapFile(const Picture& picture) {
    const auto height = static_cast<std::uint32_t>(picture.rows.size());
    const auto width = static_cast<std::uint32_t>(picture.rows.front().size());
    // Each stored row is padded to a multiple of 4 bytes at 4 bits a pixel: a width of 16 gives
    // (64 + 31) / 32 * 4 = 8 bytes, and a width of 17 gives (68 + 31) / 32 * 4 = 12.
    const std::uint32_t rowBytes = (width * 4 + 31) / 32 * 4;
    // The pixel data starts after the 14-byte file header, the 40-byte info header and 16 palette
    // entries of 4 bytes each, so 118 bytes in.
    const std::uint32_t offset = 14 + 40 + 16 * 4;
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + rowBytes * height);
    // The two 16-bit reserved fields, written as one 32-bit zero.
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, width);
    // A positive height marks the rows as stored bottom-up.
    Put32(out, height);
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, 0); // uncompressed
    Put32(out, rowBytes * height);
    Put32(out, 2835);
    Put32(out, 2835);
    // 16 palette colours in use; a count of 0 important colours means all of them.
    Put32(out, 16);
    Put32(out, 0);
    // A 0x00RRGGBB value written little-endian comes out as blue, green, red, zero, the byte order
    // each palette entry needs.
    for (const std::uint32_t c : kPalette) {
        Put32(out, c); // blue, green, red, reserved
    }
    // The decrement inside the test runs y from height - 1 down to 0 and stops before the unsigned
    // counter wraps, so the picture's last row is written first.
    for (std::uint32_t y = height; y-- > 0;) {
        std::vector<std::uint8_t> row(rowBytes, 0);
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint8_t index = PaletteIndex(picture.rows[y][x]);
            // Two pixels go in each byte, with the even x in the high nibble: a row starting '#',
            // '.' packs 0 and 13 into 0x0D.
            row[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

} // namespace

void RegisterSystemMenuImages() {
    // The lambda runs once, under the language's one-time initialisation of statics, so later
    // calls register nothing again.
    static const bool registered = [] {
        // Static so that the bitmap bytes stay alive for the process, whatever RegisterResource
        // keeps; the reserve stops the outer vector from reallocating while the loop appends.
        static std::vector<std::vector<std::uint8_t>> files;
        files.reserve(Pictures().size());
        for (const Picture& picture : Pictures()) {
            files.push_back(BitmapFile(picture));
            vcl::RegisterResource(picture.name, files.back());
        }
        return true;
    }();
    (void)registered;
}

vcl::TImageList* SystemMenuImages() {
    // Built on the first call, after the resources are registered, so that each TResourceStream
    // below finds its bitmap.
    static const std::unique_ptr<vcl::TImageList> images = [] {
        RegisterSystemMenuImages();
        auto list = std::make_unique<vcl::TImageList>(nullptr, 16, 16);
        list->SetMasked(true);
        // Added in kSystemMenuImageNames order, so kImageClose through kImageTray index the list;
        // clFuchsia masks out the magenta pixels.
        for (const std::string_view name : kSystemMenuImageNames) {
            vcl::TResourceStream stream(name);
            vcl::TBitmap bitmap;
            bitmap.LoadFromStream(stream);
            list->AddMasked(&bitmap, vcl::clFuchsia);
        }
        return list;
    }();
    return images.get();
}

} // namespace vo
