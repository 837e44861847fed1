// BMP and ICO streams: round trips, hand-made files of each layout, and corrupt input.
#include "platform/vcl/graphics_codec.h"
#include "tests/vcl/graphics_test_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vcl;
using graphics_test::At;
using graphics_test::Picture;

namespace {

// Background white reads as '.', so a transparent or uncovered pixel stands out from the coloured
// ones.
const std::map<TColor, char> legend = {
    {clWhite, '.'}, {clRed, 'R'}, {clBlue, 'B'}, {clLime, 'G'}, {clBlack, 'k'}};

// A .bmp file built field by field, so each test can spoil one field.
struct BmpFile {
    std::uint16_t signature = 0x4D42;
    std::uint32_t offBits = 0; // 0: right after the palette
    std::uint32_t headerSize = 40;
    std::int32_t width = 2;
    std::int32_t height = 2;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::uint32_t clrUsed = 0;
    std::vector<std::uint32_t> palette;
    std::vector<std::uint8_t> pixels; // rows as stored, padded to 4 bytes

    // The bytes are emitted in file order: a 14-byte file header (2+4+4+4), then the 40-byte info
    // header, the palette at 4 bytes per entry, and the pixel rows. That is why the default pixel
    // offset is 54 plus four times the palette size.
    [[nodiscard]] std::vector<std::uint8_t> Bytes() const {
        TMemoryStream s;
        const std::uint32_t off =
            offBits != 0 ? offBits : 54 + static_cast<std::uint32_t>(palette.size()) * 4;
        WriteLE<std::uint16_t>(s, signature);
        // The file size field is the pixel offset plus the pixel bytes. A nonzero offBits
        // therefore moves this field along with the offset.
        WriteLE<std::uint32_t>(s, off + static_cast<std::uint32_t>(pixels.size()));
        WriteLE<std::uint32_t>(s, 0);
        WriteLE<std::uint32_t>(s, off);
        WriteLE<std::uint32_t>(s, headerSize);
        WriteLE<std::int32_t>(s, width);
        WriteLE<std::int32_t>(s, height);
        WriteLE<std::uint16_t>(s, planes);
        WriteLE<std::uint16_t>(s, bitCount);
        WriteLE<std::uint32_t>(s, compression);
        // The three fields between compression and the colour count are written as zero.
        for (int i = 0; i < 3; ++i) {
            WriteLE<std::uint32_t>(s, 0);
        }
        WriteLE<std::uint32_t>(s, clrUsed);
        WriteLE<std::uint32_t>(s, 0);
        for (std::uint32_t c : palette) {
            WriteLE<std::uint32_t>(s, c);
        }
        s.WriteBuffer(pixels.data(), static_cast<std::int64_t>(pixels.size()));
        return {s.Bytes().begin(), s.Bytes().end()};
    }
};

void load(TGraphic& graphic, const std::vector<std::uint8_t>& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    // The stream is rewound after writing, so LoadFromStream reads from the first byte.
    stream.SetPosition(0);
    graphic.LoadFromStream(stream);
}

// 24-bit rows: red, blue / lime, black, each padded from 6 to 8 bytes.
const std::vector<std::uint8_t> topRow24 = {0, 0, 255, 255, 0, 0, 0, 0};
// Bytes run blue, green, red, so {0,0,255} is red and {0,255,0} is lime. The last two bytes of
// each row are padding.
const std::vector<std::uint8_t> bottomRow24 = {0, 255, 0, 0, 0, 0, 0, 0};

std::vector<std::uint8_t> concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(BmpStream, ReadsBottomUpTopDownAndPalettisedLayouts) {
    struct Case {
        const char* name;
        BmpFile file;
    };
    BmpFile bottomUp;
    // A positive height stores the bottom row first, so the lime/black row precedes the red/blue
    // one.
    bottomUp.pixels = concat(bottomRow24, topRow24);
    BmpFile topDown;
    // A negative height marks top-down storage, with rows in screen order.
    topDown.height = -2;
    topDown.pixels = concat(topRow24, bottomRow24);
    BmpFile top32;
    top32.height = -2;
    top32.bitCount = 32;
    // Four bytes per pixel, with no padding since 8 bytes is already a multiple of 4. The fourth
    // byte, 9, never reaches the picture, because At drops it.
    top32.pixels = {0, 0, 255, 9, 255, 0, 0, 9, 0, 255, 0, 9, 0, 0, 0, 9};
    BmpFile palette8;
    palette8.bitCount = 8;
    palette8.clrUsed = 4;
    // Palette entries are little-endian 0x00RRGGBB, so entry 0 is lime, 1 red, 2 blue and 3 black.
    palette8.palette = {0x0000FF00, 0x00FF0000, 0x000000FF, 0x00000000};
    // Each row holds two index bytes plus two padding bytes. Indices 0,3 give lime, black on the
    // bottom, and 1,2 give red, blue on top.
    palette8.pixels = {0, 3, 0, 0, 1, 2, 0, 0}; // bottom row first
    BmpFile palette1;
    palette1.bitCount = 1;
    palette1.width = 3;
    palette1.height = 1;
    palette1.palette = {0x00FF0000, 0x00FFFFFF};
    // Bits are read from the most significant end. 1,0,1 picks white, red, white from the palette,
    // and the three used bits are padded to a 4-byte row.
    palette1.pixels = {0b10100000, 0, 0, 0};
    BmpFile gap = bottomUp;
    gap.offBits = 60; // pixels do not follow the header directly
    // Six filler bytes take the pixel data from offset 54 to the declared 60. A reader that
    // ignores offBits would read 0xEE as colour.
    gap.pixels.insert(gap.pixels.begin(), 6, 0xEE);
    const Case cases[] = {{"bottom-up 24", bottomUp},
                          {"top-down 24", topDown},
                          {"top-down 32", top32},
                          {"8-bit palette", palette8},
                          {"gap before pixels", gap}};
    for (const Case& c : cases) {
        TBitmap bitmap;
        load(bitmap, c.file.Bytes());
        // Every layout must decode to the same picture: red, blue over lime, black.
        EXPECT_EQ(Picture(bitmap, legend), "RB\nGk\n") << c.name;
    }
    TBitmap mono;
    load(mono, palette1.Bytes());
    EXPECT_EQ(Picture(mono, legend), ".R.\n");
    // A 1-bit file keeps its depth on load rather than being widened.
    EXPECT_EQ(mono.PixelFormat(), TPixelFormat::pf1bit);
}

TEST(BmpStream, RoundTripKeepsPixelsIn24And32Bits) {
    for (TPixelFormat format : {TPixelFormat::pf24bit, TPixelFormat::pf32bit}) {
        TBitmap source;
        source.SetSize(5, 3); // 5 x 3 bytes per 24-bit row: padding is exercised
        for (int y = 0; y < 3; ++y) {
            auto* row = static_cast<std::uint32_t*>(source.ScanLine(y));
            for (int x = 0; x < 5; ++x) {
                // Every pixel gets a distinct value with the top byte 0x80, so a dropped or
                // shifted pixel, or a lost alpha byte in 32 bits, shows up in the comparison.
                row[x] = 0x80000000u | static_cast<std::uint32_t>(y * 0x1000 + x * 0x31 + 7);
            }
        }
        source.SetPixelFormat(format);
        TMemoryStream stream;
        source.SaveToStream(stream);
        const std::int64_t bitsPerPixel = format == TPixelFormat::pf32bit ? 32 : 24;
        // The row size is rounded up to 4 bytes. At 24 bits, 5 pixels take (120+31)/32*4 = 16
        // bytes, giving 54 + 48 = 102. At 32 bits they take 20 bytes, giving 54 + 60 = 114.
        EXPECT_EQ(stream.Size(), 54 + 3 * ((5 * bitsPerPixel + 31) / 32 * 4));
        stream.SetPosition(0);
        TBitmap copy;
        copy.LoadFromStream(stream);
        ASSERT_EQ(copy.Width(), 5);
        ASSERT_EQ(copy.Height(), 3);
        EXPECT_EQ(copy.PixelFormat(), format);
        for (int y = 0; y < 3; ++y) {
            const auto* a = static_cast<const std::uint32_t*>(source.ScanLine(y));
            const auto* b = static_cast<const std::uint32_t*>(copy.ScanLine(y));
            for (int x = 0; x < 5; ++x) {
                // A 24-bit file has no alpha, so only the low three bytes must survive. At 32
                // bits, the 0x80 top byte must come back too.
                const std::uint32_t keep = format == TPixelFormat::pf32bit ? 0xFFFFFFFF : 0xFFFFFF;
                EXPECT_EQ(b[x] & keep, a[x] & keep) << x << "," << y;
            }
        }
    }
}

// Each case spoils one field of an otherwise valid 2 x 2 file. The load must throw EReadError and
// must leave the bitmap's earlier 1 x 1 blue content as it was.
TEST(BmpStream, CorruptFilesRaiseReadErrorsAndLeaveTheBitmapAlone) {
    using Spoil = std::function<void(BmpFile&)>;
    struct Case {
        const char* name;
        Spoil change;
    };
    const Case cases[] = {
        {"signature", [](BmpFile& f) { f.signature = 0x4D43; }},
        {"zero width", [](BmpFile& f) { f.width = 0; }},
        {"negative width", [](BmpFile& f) { f.width = -2; }},
        {"huge width", [](BmpFile& f) { f.width = 0x7FFFFFFF; }},
        {"huge height, little data", [](BmpFile& f) { f.height = 100000; }},
        {"side limit",
         [](BmpFile& f) {
             // One column past 16384 on a one-row image must be refused, even though the row count
             // is small.
             f.width = 16385;
             f.height = 1;
         }},
        {"minimal negative height", [](BmpFile& f) { f.height = INT32_MIN; }},
        {"pixels missing", [](BmpFile& f) { f.pixels.resize(10); }},
        {"16 bits", [](BmpFile& f) { f.bitCount = 16; }},
        {"odd bit count", [](BmpFile& f) { f.bitCount = 7; }},
        {"planes", [](BmpFile& f) { f.planes = 2; }},
        {"run-length compression", [](BmpFile& f) { f.compression = 1; }},
        {"header size beyond file", [](BmpFile& f) { f.headerSize = 0x10000000; }},
        {"header size too small", [](BmpFile& f) { f.headerSize = 12; }},
        {"pixel offset beyond file", [](BmpFile& f) { f.offBits = 0xFFFFFFF0; }},
        {"pixel offset inside header", [](BmpFile& f) { f.offBits = 20; }},
        {"palette larger than depth",
         [](BmpFile& f) {
             // 1 bit can index only 2 colours, yet 3 are declared.
             f.bitCount = 1;
             f.clrUsed = 3;
             f.palette = {0, 0, 0};
         }},
        {"palette beyond file",
         [](BmpFile& f) {
             // 200 entries need 800 palette bytes, but the file ends right after the header.
             f.bitCount = 8;
             f.clrUsed = 200;
             f.pixels.clear();
         }},
    };
    for (const Case& c : cases) {
        BmpFile file;
        file.pixels = concat(bottomRow24, topRow24);
        c.change(file);
        TBitmap bitmap;
        // The bitmap is given known content first, so a partly applied load would show as a
        // changed width or pixel.
        graphics_test::Fill(bitmap, 1, 1, clBlue);
        EXPECT_THROW(load(bitmap, file.Bytes()), EReadError) << c.name;
        EXPECT_EQ(bitmap.Width(), 1) << c.name;
        EXPECT_EQ(At(bitmap, 0, 0), clBlue) << c.name;
    }
    // Every prefix of a good file is refused, not read past its end.
    BmpFile good;
    good.pixels = concat(bottomRow24, topRow24);
    const std::vector<std::uint8_t> bytes = good.Bytes();
    // Each prefix from 1 byte up to one byte short of the full 70 is cut off somewhere inside a
    // header, the palette or the pixel rows. Every one of them must be refused.
    for (std::size_t n = 1; n < bytes.size(); ++n) {
        TBitmap bitmap;
        EXPECT_THROW(load(bitmap, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + n)),
                     EReadError)
            << n;
    }
}

// An icon drawn over a coloured background: the mask lets the background through.
TEST(IconStream, RoundTripAndDrawWithMask) {
    // A 2 x 2 32-bit icon image: opaque red, transparent; opaque blue, opaque lime.
    TMemoryStream file;
    // Icon directory header: a reserved zero, type 1, and one image.
    WriteLE<std::uint16_t>(file, 0);
    WriteLE<std::uint16_t>(file, 1);
    WriteLE<std::uint16_t>(file, 1);
    // Entry width 2 and height 2, with 0 for the colour count and reserved bytes.
    const std::uint8_t entry[4] = {2, 2, 0, 0};
    file.WriteBuffer(entry, 4);
    WriteLE<std::uint16_t>(file, 1);
    WriteLE<std::uint16_t>(file, 32);
    // Image data size: a 40-byte header, 16 bytes for four 32-bit pixels, and 8 bytes of mask,
    // which are two 1-bit rows each padded to 4 bytes.
    WriteLE<std::uint32_t>(file, 40 + 16 + 8);
    // The data starts at 22, right after the 6-byte directory header and one 16-byte entry.
    WriteLE<std::uint32_t>(file, 22);
    WriteLE<std::uint32_t>(file, 40);
    WriteLE<std::int32_t>(file, 2);
    // The stored height is twice the image height, because the colour rows and the mask rows are
    // counted together.
    WriteLE<std::int32_t>(file, 4);
    WriteLE<std::uint16_t>(file, 1);
    WriteLE<std::uint16_t>(file, 32);
    // Compression and the five remaining header fields are zero.
    for (int i = 0; i < 6; ++i) {
        WriteLE<std::uint32_t>(file, 0);
    }
    // As little-endian bytes, 0xFF0000FF is blue, 0xFF00FF00 lime and 0xFFFF0000 red. The zero
    // pixel is the transparent one.
    for (std::uint32_t p : {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0x00000000u}) {
        WriteLE<std::uint32_t>(file, p); // bottom row first
    }
    // Mask bits are read from the most significant end. 0x40 sets the second bit of the top row,
    // so that pixel lets the background through.
    for (std::uint32_t m : {0x00000000u, 0x00000040u}) {
        WriteLE<std::uint32_t>(file, m); // top row: second pixel masked
    }
    file.SetPosition(0);
    TIcon icon;
    icon.LoadFromStream(file);
    ASSERT_FALSE(icon.Empty());
    EXPECT_EQ(icon.Width(), 2);
    EXPECT_EQ(icon.Height(), 2);

    TMemoryStream saved;
    icon.SaveToStream(saved);
    saved.SetPosition(0);
    TIcon again;
    again.LoadFromStream(saved);
    for (TIcon* drawn : {&icon, &again}) {
        TBitmap target;
        graphics_test::Fill(target, 3, 2, clWhite);
        target.Canvas()->Draw(1, 0, drawn);
        // The icon lands one column in, and its masked top-right pixel shows the white background.
        // The reloaded copy must draw the same as the original.
        EXPECT_EQ(Picture(target, legend), ".R.\n.BG\n");
    }
}

// An icon file holds one image per size; a reader takes the smallest that covers the size it
// wants (the interface's icon size at the screen's density), else the largest, whatever the
// order of the directory.
TEST(IconStream, ReadsTheImageThatFitsTheWantedSide) {
    // Each image is given a colour that encodes its side length, so comparing pixels proves which
    // entry was read, not just its size.
    auto square = [](int side) {
        detail::TDecodedImage image;
        image.width = side;
        image.height = side;
        image.bitCount = 32;
        // Each size its own colour, so the image read tells which entry was chosen.
        image.pixels.assign(static_cast<std::size_t>(side) * side,
                            0xFF000000u | static_cast<std::uint32_t>(side));
        image.mask.assign(image.pixels.size(), 0);
        return image;
    };
    // The sides are written out of order, so the choice cannot depend on directory order.
    const std::vector<detail::TDecodedImage> images = {square(48), square(16), square(64),
                                                       square(32)};
    TMemoryStream file;
    detail::WriteIco(file, images);
    // Wanted 20 has 32 as the smallest side that covers it, and wanted 40 has 48. Wanted 256 is
    // covered by no image, so the largest, 64, is taken.
    const struct {
        int wanted;
        int chosen;
    } cases[] = {{1, 16}, {16, 16}, {20, 32}, {32, 32}, {40, 48}, {64, 64}, {256, 64}};
    for (const auto& c : cases) {
        file.SetPosition(0);
        const detail::TDecodedImage read = detail::ReadIco(file, c.wanted);
        EXPECT_EQ(read.width, c.chosen) << "wanted " << c.wanted;
        EXPECT_EQ(read.height, c.chosen) << "wanted " << c.wanted;
        EXPECT_EQ(read.pixels, square(c.chosen).pixels) << "wanted " << c.wanted;
        // After ReadIco the stream sits at its end, whichever entry was chosen.
        EXPECT_EQ(file.Position(), file.Size()) << "wanted " << c.wanted;
    }
}

TEST(IconStream, CorruptIconsRaiseReadErrors) {
    // Each file fails at a different stage: nothing at all, a type other than 1, a count of zero,
    // a directory promising 9 entries with only part of one present, an entry whose data size runs
    // past the file, and an entry whose 8 data bytes cannot hold a 40-byte header.
    const std::vector<std::vector<std::uint8_t>> files = {
        {},
        {0, 0, 2, 0, 1, 0},                          // a cursor
        {0, 0, 1, 0, 0, 0},                          // no images
        {0, 0, 1, 0, 9, 0, 2, 2, 0, 0, 1, 0, 32, 0}, // directory cut short
        {0, 0, 1, 0, 1, 0, 2, 2, 0, 0, 1, 0, 32, 0, 255, 255, 255, 255, 22, 0, 0, 0},
        {0, 0, 1, 0,  1, 0, 2, 2, 0, 0, 1, 0, 32, 0, 8,
         0, 0, 0, 22, 0, 0, 0, 1, 2, 3, 4, 5, 6,  7, 8},
    };
    for (const auto& bytes : files) {
        TIcon icon;
        EXPECT_THROW(load(icon, bytes), EReadError) << bytes.size();
        // A failed load leaves the icon empty rather than half filled.
        EXPECT_TRUE(icon.Empty());
    }
}

} // namespace
