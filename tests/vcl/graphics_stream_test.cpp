// BMP and ICO streams: round trips, hand-made files of each layout, and corrupt input.
#include "tests/vcl/graphics_test_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vcl;
using graphics_test::At;
using graphics_test::Picture;

namespace {

const std::map<TColor, char> legend = {
    {clWhite, '.'}, {clRed, 'R'}, {clBlue, 'B'}, {clLime, 'G'}, {clBlack, 'k'}};

// A .bmp file built field by field, so each test can spoil one field.
struct BmpFile {
    std::uint16_t Signature = 0x4D42;
    std::uint32_t OffBits = 0; // 0: right after the palette
    std::uint32_t HeaderSize = 40;
    std::int32_t Width = 2;
    std::int32_t Height = 2;
    std::uint16_t Planes = 1;
    std::uint16_t BitCount = 24;
    std::uint32_t Compression = 0;
    std::uint32_t ClrUsed = 0;
    std::vector<std::uint32_t> Palette;
    std::vector<std::uint8_t> Pixels; // rows as stored, padded to 4 bytes

    [[nodiscard]] std::vector<std::uint8_t> Bytes() const {
        TMemoryStream s;
        const std::uint32_t off =
            OffBits != 0 ? OffBits : 54 + static_cast<std::uint32_t>(Palette.size()) * 4;
        WriteLE<std::uint16_t>(s, Signature);
        WriteLE<std::uint32_t>(s, off + static_cast<std::uint32_t>(Pixels.size()));
        WriteLE<std::uint32_t>(s, 0);
        WriteLE<std::uint32_t>(s, off);
        WriteLE<std::uint32_t>(s, HeaderSize);
        WriteLE<std::int32_t>(s, Width);
        WriteLE<std::int32_t>(s, Height);
        WriteLE<std::uint16_t>(s, Planes);
        WriteLE<std::uint16_t>(s, BitCount);
        WriteLE<std::uint32_t>(s, Compression);
        for (int i = 0; i < 3; ++i) {
            WriteLE<std::uint32_t>(s, 0);
        }
        WriteLE<std::uint32_t>(s, ClrUsed);
        WriteLE<std::uint32_t>(s, 0);
        for (std::uint32_t c : Palette) {
            WriteLE<std::uint32_t>(s, c);
        }
        s.WriteBuffer(Pixels.data(), static_cast<std::int64_t>(Pixels.size()));
        return {s.Bytes().begin(), s.Bytes().end()};
    }
};

void load(TGraphic& graphic, const std::vector<std::uint8_t>& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    graphic.LoadFromStream(stream);
}

// 24-bit rows: red, blue / lime, black, each padded from 6 to 8 bytes.
const std::vector<std::uint8_t> topRow24 = {0, 0, 255, 255, 0, 0, 0, 0};
const std::vector<std::uint8_t> bottomRow24 = {0, 255, 0, 0, 0, 0, 0, 0};

std::vector<std::uint8_t> concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(BmpStream, ReadsBottomUpTopDownAndPalettisedLayouts) {
    struct Case {
        const char* Name;
        BmpFile File;
    };
    BmpFile bottomUp;
    bottomUp.Pixels = concat(bottomRow24, topRow24);
    BmpFile topDown;
    topDown.Height = -2;
    topDown.Pixels = concat(topRow24, bottomRow24);
    BmpFile top32;
    top32.Height = -2;
    top32.BitCount = 32;
    top32.Pixels = {0, 0, 255, 9, 255, 0, 0, 9, 0, 255, 0, 9, 0, 0, 0, 9};
    BmpFile palette8;
    palette8.BitCount = 8;
    palette8.ClrUsed = 4;
    palette8.Palette = {0x0000FF00, 0x00FF0000, 0x000000FF, 0x00000000};
    palette8.Pixels = {0, 3, 0, 0, 1, 2, 0, 0}; // bottom row first
    BmpFile palette1;
    palette1.BitCount = 1;
    palette1.Width = 3;
    palette1.Height = 1;
    palette1.Palette = {0x00FF0000, 0x00FFFFFF};
    palette1.Pixels = {0b10100000, 0, 0, 0};
    BmpFile gap = bottomUp;
    gap.OffBits = 60; // pixels do not follow the header directly
    gap.Pixels.insert(gap.Pixels.begin(), 6, 0xEE);
    const Case cases[] = {{"bottom-up 24", bottomUp},
                          {"top-down 24", topDown},
                          {"top-down 32", top32},
                          {"8-bit palette", palette8},
                          {"gap before pixels", gap}};
    for (const Case& c : cases) {
        TBitmap bitmap;
        load(bitmap, c.File.Bytes());
        EXPECT_EQ(Picture(bitmap, legend), "RB\nGk\n") << c.Name;
    }
    TBitmap mono;
    load(mono, palette1.Bytes());
    EXPECT_EQ(Picture(mono, legend), ".R.\n");
    EXPECT_EQ(mono.PixelFormat(), TPixelFormat::pf1bit);
}

TEST(BmpStream, RoundTripKeepsPixelsIn24And32Bits) {
    for (TPixelFormat format : {TPixelFormat::pf24bit, TPixelFormat::pf32bit}) {
        TBitmap source;
        source.SetSize(5, 3); // 5 x 3 bytes per 24-bit row: padding is exercised
        for (int y = 0; y < 3; ++y) {
            auto* row = static_cast<std::uint32_t*>(source.ScanLine(y));
            for (int x = 0; x < 5; ++x) {
                row[x] = 0x80000000u | static_cast<std::uint32_t>(y * 0x1000 + x * 0x31 + 7);
            }
        }
        source.SetPixelFormat(format);
        TMemoryStream stream;
        source.SaveToStream(stream);
        const std::int64_t bitsPerPixel = format == TPixelFormat::pf32bit ? 32 : 24;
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
                const std::uint32_t keep = format == TPixelFormat::pf32bit ? 0xFFFFFFFF : 0xFFFFFF;
                EXPECT_EQ(b[x] & keep, a[x] & keep) << x << "," << y;
            }
        }
    }
}

TEST(BmpStream, CorruptFilesRaiseReadErrorsAndLeaveTheBitmapAlone) {
    using Spoil = std::function<void(BmpFile&)>;
    struct Case {
        const char* Name;
        Spoil Change;
    };
    const Case cases[] = {
        {"signature", [](BmpFile& f) { f.Signature = 0x4D43; }},
        {"zero width", [](BmpFile& f) { f.Width = 0; }},
        {"negative width", [](BmpFile& f) { f.Width = -2; }},
        {"huge width", [](BmpFile& f) { f.Width = 0x7FFFFFFF; }},
        {"huge height, little data", [](BmpFile& f) { f.Height = 100000; }},
        {"side limit",
         [](BmpFile& f) {
             f.Width = 16385;
             f.Height = 1;
         }},
        {"minimal negative height", [](BmpFile& f) { f.Height = INT32_MIN; }},
        {"pixels missing", [](BmpFile& f) { f.Pixels.resize(10); }},
        {"16 bits", [](BmpFile& f) { f.BitCount = 16; }},
        {"odd bit count", [](BmpFile& f) { f.BitCount = 7; }},
        {"planes", [](BmpFile& f) { f.Planes = 2; }},
        {"run-length compression", [](BmpFile& f) { f.Compression = 1; }},
        {"header size beyond file", [](BmpFile& f) { f.HeaderSize = 0x10000000; }},
        {"header size too small", [](BmpFile& f) { f.HeaderSize = 12; }},
        {"pixel offset beyond file", [](BmpFile& f) { f.OffBits = 0xFFFFFFF0; }},
        {"pixel offset inside header", [](BmpFile& f) { f.OffBits = 20; }},
        {"palette larger than depth",
         [](BmpFile& f) {
             f.BitCount = 1;
             f.ClrUsed = 3;
             f.Palette = {0, 0, 0};
         }},
        {"palette beyond file",
         [](BmpFile& f) {
             f.BitCount = 8;
             f.ClrUsed = 200;
             f.Pixels.clear();
         }},
    };
    for (const Case& c : cases) {
        BmpFile file;
        file.Pixels = concat(bottomRow24, topRow24);
        c.Change(file);
        TBitmap bitmap;
        graphics_test::Fill(bitmap, 1, 1, clBlue);
        EXPECT_THROW(load(bitmap, file.Bytes()), EReadError) << c.Name;
        EXPECT_EQ(bitmap.Width(), 1) << c.Name;
        EXPECT_EQ(At(bitmap, 0, 0), clBlue) << c.Name;
    }
    // Every prefix of a good file is refused, not read past its end.
    BmpFile good;
    good.Pixels = concat(bottomRow24, topRow24);
    const std::vector<std::uint8_t> bytes = good.Bytes();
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
    WriteLE<std::uint16_t>(file, 0);
    WriteLE<std::uint16_t>(file, 1);
    WriteLE<std::uint16_t>(file, 1);
    const std::uint8_t entry[4] = {2, 2, 0, 0};
    file.WriteBuffer(entry, 4);
    WriteLE<std::uint16_t>(file, 1);
    WriteLE<std::uint16_t>(file, 32);
    WriteLE<std::uint32_t>(file, 40 + 16 + 8);
    WriteLE<std::uint32_t>(file, 22);
    WriteLE<std::uint32_t>(file, 40);
    WriteLE<std::int32_t>(file, 2);
    WriteLE<std::int32_t>(file, 4);
    WriteLE<std::uint16_t>(file, 1);
    WriteLE<std::uint16_t>(file, 32);
    for (int i = 0; i < 6; ++i) {
        WriteLE<std::uint32_t>(file, 0);
    }
    for (std::uint32_t p : {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0x00000000u}) {
        WriteLE<std::uint32_t>(file, p); // bottom row first
    }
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
        EXPECT_EQ(Picture(target, legend), ".R.\n.BG\n");
    }
}

TEST(IconStream, CorruptIconsRaiseReadErrors) {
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
        EXPECT_TRUE(icon.Empty());
    }
}

} // namespace
