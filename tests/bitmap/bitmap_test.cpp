/*
 * Tests TvoBitmap's core behaviour on in-memory pixels, plus the TvoBitmapLink and TvoBitmapList
 * helpers. On TvoBitmap it covers sizing, the registry that maps each bitmap's DC back to it,
 * clipped pixel access, clearing, alpha, row order, copying, alpha-blend and colour-key detection,
 * colour transforms, the stream format and its size guards, merging, filling and drawing onto
 * other bitmaps. For TvoBitmapLink it covers masked-area detection, and for TvoBitmapList its
 * lookups. PixelsOf and Fill read and write Bits() directly, where pixel (x, y) is at index y *
 * Width() + x, so expected vectors list the top row first. StreamBytes builds the stream layout by
 * hand, so saved bytes can be compared and malformed input crafted.
 */
#include "skin/bitmap/Vo_bitmap.h"

#include "platform/vcl/streams.h"
#include "platform/vcl/sysutils.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

namespace vo {
namespace {

std::vector<TvoColor> PixelsOf(const TvoBitmap& b) {
    return {b.Bits(), b.Bits() + static_cast<std::size_t>(b.Width()) * b.Height()};
}

void Fill(TvoBitmap& b, const std::vector<TvoColor>& pixels) {
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(b.Width()) * b.Height());
    std::copy(pixels.begin(), pixels.end(), b.Bits());
}

TEST(TvoBitmap, SizeRegistryAndPixelAccess) {
    TvoBitmap b;
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(b.GetPixel(0, 0), 0u);
    b.SetPixel(0, 0, 1); // ignored while empty

    // Negative sides count by their size: -10 by 5 gives a 10 by 5 bitmap with every pixel zero,
    // and its new DC is registered to b.
    b.SetSize(-10, 5);
    ASSERT_FALSE(b.Empty());
    EXPECT_EQ(b.Width(), 10);
    EXPECT_EQ(b.Height(), 5);
    EXPECT_EQ(PixelsOf(b), std::vector<TvoColor>(50, 0));
    EXPECT_EQ(FindBitmapByDC(b.DC()), &b);

    b.SetPixel(9, 4, 0xDEADBEEF);
    // Coordinates outside 0..9 by 0..4 are ignored on write and read back as 0.
    b.SetPixel(10, 4, 1);
    b.SetPixel(-1, 0, 1);
    EXPECT_EQ(b.GetPixel(9, 4), 0xDEADBEEFu);
    EXPECT_EQ(*b.GetPixelPtr(9, 4), 0xDEADBEEFu);
    EXPECT_EQ(b.GetPixel(10, 4), 0u);
    EXPECT_EQ(b.GetPixel(0, -1), 0u);

    // A zero side or the same size keeps the pixels.
    b.SetSize(0, 5);
    b.SetSize(10, -5);
    EXPECT_EQ(b.GetPixel(9, 4), 0xDEADBEEFu);

    win::HDC oldDC = b.DC();
    // A real size change reallocates and zeroes the pixels; if the DC changes, the old one is no
    // longer registered.
    b.SetSize(3, 3);
    EXPECT_EQ(b.GetPixel(2, 2), 0u);
    EXPECT_EQ(FindBitmapByDC(b.DC()), &b);
    if (oldDC != b.DC()) {
        EXPECT_EQ(FindBitmapByDC(oldDC), nullptr);
    }
    win::HDC dc = b.DC();
    {
        // Destroying another bitmap removes only its own DC from the registry; b's entry survives.
        TvoBitmap other;
        other.SetSize(1, 1);
        EXPECT_NE(other.DC(), dc);
        EXPECT_EQ(FindBitmapByDC(other.DC()), &other);
    }
    EXPECT_EQ(FindBitmapByDC(dc), &b);
}

TEST(TvoBitmap, ClearAlphaFlipAndAssign) {
    TvoBitmap b;
    b.SetSize(3, 2);
    b.Clear(0x11223344);
    b.SetAlpha(0x80, {2, -5, 10, 1}); // clipped to column 2 of row 0
    EXPECT_EQ(PixelsOf(b), (std::vector<TvoColor>{0x11223344, 0x11223344, 0x80223344, 0x11223344,
                                                  0x11223344, 0x11223344}));
    b.SetAlpha(0x00, {1, 0, 1, 2}); // no width: nothing
    EXPECT_EQ(b.GetPixel(1, 0), 0x11223344u);
    Fill(b, {1, 2, 3, 4, 5, 6});
    // The expected result reverses the two rows and keeps the order within each row: {1, 2, 3}
    // moves from the top to the bottom.
    b.FlipHorz();
    EXPECT_EQ(PixelsOf(b), (std::vector<TvoColor>{4, 5, 6, 1, 2, 3}));

    b.SetName("glyph");
    b.SetTransparent(true);
    TvoBitmap copy;
    // The copy gets the pixels, the name and the transparent flag, while its AlphaBlend stays
    // false.
    copy.Assign(&b);
    EXPECT_EQ(PixelsOf(copy), PixelsOf(b));
    EXPECT_EQ(copy.Name(), "glyph");
    EXPECT_TRUE(copy.Transparent());
    EXPECT_FALSE(copy.AlphaBlend());
    TvoBitmapLink notABitmap;
    // Assigning from a link, which isn't a bitmap, throws EConvertError.
    EXPECT_THROW(copy.Assign(&notABitmap), vcl::EConvertError);
}

TEST(TvoBitmap, CheckingFlags) {
    struct Case {
        std::vector<TvoColor> pixels;
        bool alphaBlend;
    };
    // Only alphas strictly between 0 and 0xFF turn blending on: 0x00 and 0xFF leave it off, while
    // 0x01 or 0xFE switch it on.
    const std::array cases{
        Case{{0xFF000000, 0x00FFFFFF}, false},
        Case{{0xFF000000, 0x01FFFFFF}, true},
        Case{{0xFE000000, 0xFFFFFFFF}, true},
    };
    for (const Case& c : cases) {
        TvoBitmap b;
        b.SetSize(2, 1);
        Fill(b, c.pixels);
        // The flag starts opposite to the expected answer, so each case proves that
        // CheckingAlphaBlend sets it either way.
        b.SetAlphaBlend(!c.alphaBlend);
        b.CheckingAlphaBlend();
        EXPECT_EQ(b.AlphaBlend(), c.alphaBlend);
    }

    // Within 5 on each of red, green and blue; alpha not compared.
    TvoBitmap b;
    b.SetSize(4, 1);
    Fill(b, {0xFFFA05FB, 0xFFF900FF, 0x00FF00FF, 0xFFFF06FF});
    // Against 0xFF00FF, 0xFFFA05FB is off by 5, 5 and 4 and matches, and 0x00FF00FF matches
    // despite alpha 0. 0xFFF900FF is 6 off in red and 0xFFFF06FF 6 off in green, so they stay.
    // Matches become voTransparentVar.
    b.CheckingTransparent(0xFFFF00FF);
    EXPECT_TRUE(b.Transparent());
    EXPECT_EQ(PixelsOf(b),
              (std::vector<TvoColor>{voTransparentVar, 0xFFF900FF, voTransparentVar, 0xFFFF06FF}));
    // No pixel is near 0x123456, so the flag goes back to false.
    b.CheckingTransparent(0xFF123456);
    EXPECT_FALSE(b.Transparent());
    TvoBitmap empty;
    empty.SetTransparent(true);
    // An empty bitmap gets no colour key, so even a flag set beforehand is cleared.
    empty.CheckingTransparent(0);
    EXPECT_FALSE(empty.Transparent());
}

TEST(TvoBitmap, ColourTransformsKeepAlpha) {
    TvoBitmap b;
    b.SetSize(2, 1);
    Fill(b, {0x80FF0000, 0x00FF0000});
    // Hue 85 turns pure red into pure green and keeps alpha 0x80. The alpha-0 pixel stays as it
    // was through this and every later transform.
    b.SetBitmapHue(85);
    EXPECT_EQ(PixelsOf(b), (std::vector<TvoColor>{0x8000FF00, 0x00FF0000}));
    // A brightness of -16 lowers the green channel from 0xFF to 0xEF.
    b.ChangeBitmapBrightness(-16);
    EXPECT_EQ(PixelsOf(b), (std::vector<TvoColor>{0x8000EF00, 0x00FF0000}));
    b.ChangeBitmapSat(-255);
    b.ChangeBitmapHue(0);
    // After full desaturation and hue 0, the green pixel becomes grey 0x78 in all three channels.
    EXPECT_EQ(PixelsOf(b), (std::vector<TvoColor>{0x80787878, 0x00FF0000}));
}

std::vector<std::uint8_t> StreamBytes(const std::string& name, std::int32_t width,
                                      std::int32_t height, const std::vector<TvoColor>& pixels) {
    // Layout: the name length as a little-endian int32, the name's bytes, width and height as
    // int32, then one little-endian uint32 per pixel.
    vcl::TMemoryStream s;
    vcl::WriteLE<std::int32_t>(s, static_cast<std::int32_t>(name.size()));
    s.WriteBuffer(name.data(), static_cast<std::int64_t>(name.size()));
    vcl::WriteLE<std::int32_t>(s, width);
    vcl::WriteLE<std::int32_t>(s, height);
    for (const TvoColor p : pixels) {
        vcl::WriteLE<std::uint32_t>(s, p);
    }
    return {s.Bytes().begin(), s.Bytes().end()};
}

void LoadBytes(TvoBitmap& b, const std::vector<std::uint8_t>& bytes, vcl::TMemoryStream& s) {
    s.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    // Rewinds so that LoadFromStream reads from the first byte just written.
    s.SetPosition(0);
    b.LoadFromStream(s);
}

TEST(TvoBitmapStream, RoundTripAndRowOrder) {
    TvoBitmap b;
    b.SetSize(2, 2);
    Fill(b, {0xA0000001, 0xA0000002, 0xB0000003, 0xB0000004});
    b.SetName("pic");
    vcl::TMemoryStream s;
    b.SaveToStream(s);
    // SaveToStream writes the same layout with a positive height and the top row first.
    EXPECT_EQ(std::vector<std::uint8_t>(s.Bytes().begin(), s.Bytes().end()),
              StreamBytes("pic", 2, 2, {0xA0000001, 0xA0000002, 0xB0000003, 0xB0000004}));

    // Height -2 stores the bottom row first: rows A then B give a top row B.
    TvoBitmap flipped;
    vcl::TMemoryStream in;
    LoadBytes(flipped, StreamBytes("up", 2, -2, {0xA, 0xA, 0xB, 0xB}), in);
    EXPECT_EQ(flipped.Name(), "up");
    EXPECT_EQ(PixelsOf(flipped), (std::vector<TvoColor>{0xB, 0xB, 0xA, 0xA}));
    // The whole stream is consumed: the header plus four pixels.
    EXPECT_EQ(in.Position(), in.Size());

    // A zero side: SetSize changes nothing, the pixels stay unread after the header.
    TvoBitmap kept;
    kept.SetSize(1, 1);
    vcl::TMemoryStream zero;
    LoadBytes(kept, StreamBytes("z", 0, 3, {}), zero);
    EXPECT_EQ(kept.Width(), 1);
    // 4 bytes of length, 1 name byte and 8 bytes of sides make 13; reading stops there.
    EXPECT_EQ(zero.Position(), 4 + 1 + 8);
}

TEST(TvoBitmapStream, RejectsSizesTheStreamDoesNotHold) {
    struct Case {
        const char* what;
        std::int32_t width, height;
        std::size_t pixelsPresent;
    };
    // Each case claims more pixels than the stream holds or a size with no usable pixel count:
    // 0x10000 * 0x10000 = 2^32 wraps to 0 in 32 bits, and INT32_MIN has no positive counterpart.
    const std::array cases{
        Case{"one pixel short", 3, 3, 8},
        Case{"negative height one short", 3, -3, 8},
        Case{"product overflows 32 bits", 0x10000, 0x10000, 4},
        Case{"largest sides", INT32_MAX, INT32_MAX, 4},
        Case{"most negative sides", INT32_MIN, INT32_MIN, 4},
        Case{"most negative width", INT32_MIN, 1, 4},
    };
    for (const Case& c : cases) {
        TvoBitmap b;
        b.SetSize(2, 2);
        vcl::TMemoryStream s;
        const std::vector<TvoColor> pixels(c.pixelsPresent, 0xFFFFFFFF);
        EXPECT_THROW(LoadBytes(b, StreamBytes("bad", c.width, c.height, pixels), s),
                     vcl::EReadError)
            << c.what;
        // A rejected load leaves b empty with no buffer rather than keeping its earlier 2 x 2
        // pixels.
        EXPECT_TRUE(b.Empty()) << c.what;
        EXPECT_EQ(b.Bits(), nullptr) << c.what;
    }
    // A name longer than the stream is refused before anything is allocated.
    TvoBitmap b;
    vcl::TMemoryStream s;
    std::vector<std::uint8_t> bytes = StreamBytes("n", 1, 1, {0});
    bytes[0] = 0xFF;
    // Bytes 0 and 3 of the length become 0xFF and 0x7F while the middle two stay 0, giving
    // 0x7F0000FF, far past the stream's end.
    bytes[3] = 0x7F;
    EXPECT_THROW(LoadBytes(b, bytes, s), vcl::EReadError);
}

TEST(TvoBitmapLink, CheckingMaskedClassifiesByMargins) {
    TvoBitmap b;
    b.SetSize(160, 20);
    b.Clear(0xFF000000);
    struct Case {
        const char* what;
        win::POINT masked; // the one masked pixel, or (-1, -1)
        TvoColor value;    // its value
        win::RECT link, margins;
        bool corner, border, centre;
    };
    // For link {100, 0, 150, 20} with 5-pixel margins, the corners are 5 x 5 squares, the border
    // strips lie between them and the centre is x 105..144 by y 5..14. The masked values used are
    // 0, voTransparentVar, 0xFE000000 and 0x80FFFFFF; the opaque background 0xFF000000 and voNone
    // are not masked. The right margin starts at 150 - 5 = 145, so (145, 10) is border.
    const std::array cases{
        Case{"corner", {147, 2}, 0x00000000, {100, 0, 150, 20}, {5, 5, 5, 5}, true, false, false},
        Case{"top strip",
             {120, 4},
             voTransparentVar,
             {100, 0, 150, 20},
             {5, 5, 5, 5},
             false,
             true,
             false},
        Case{"left edge starts the strip",
             {100, 5},
             0xFE000000,
             {100, 0, 150, 20},
             {5, 5, 5, 5},
             false,
             true,
             false},
        Case{"centre", {105, 5}, 0x80FFFFFF, {100, 0, 150, 20}, {5, 5, 5, 5}, false, false, true},
        Case{"right margin excludes the centre",
             {145, 10},
             0,
             {100, 0, 150, 20},
             {5, 5, 5, 5},
             false,
             true,
             false},
        Case{"no colour is never masked",
             {120, 10},
             voNone,
             {100, 0, 150, 20},
             {5, 5, 5, 5},
             false,
             false,
             false},
        Case{"without margins any pixel",
             {149, 19},
             0,
             {100, 0, 150, 20},
             {0, 0, 0, 0},
             false,
             false,
             true},
        Case{"outside the link", {99, 10}, 0, {100, 0, 150, 20}, {0, 0, 0, 0}, false, false, false},
        // Columns 160 and beyond lie outside the bitmap and reach every area.
        Case{"outside the bitmap reads 0",
             {-1, -1},
             0,
             {150, 0, 170, 20},
             {5, 5, 5, 5},
             true,
             true,
             true},
        Case{"outside only in the right margin",
             {-1, -1},
             0,
             {140, 0, 165, 20},
             {5, 5, 5, 5},
             true,
             true,
             false},
    };
    for (const Case& c : cases) {
        b.Clear(0xFF000000);
        // SetPixel ignores (-1, -1), which leaves every pixel opaque for the cases that depend on
        // reads past the bitmap's width of 160.
        b.SetPixel(c.masked.x, c.masked.y, c.value);
        TvoBitmapLink link;
        link.SetBitmap(&b);
        link.SetRect(c.link);
        link.CheckingMasked(c.margins);
        EXPECT_EQ(link.MaskedCorner(), c.corner) << c.what;
        EXPECT_EQ(link.MaskedBorder(), c.border) << c.what;
        EXPECT_EQ(link.Masked(), c.centre) << c.what;
    }
}

TEST(TvoBitmap, MergeDrawPutsTheSourceBeneath) {
    TvoBitmap top;
    top.SetSize(4, 1);
    Fill(top, {0x00123456, 0x80FF0000, 0xFF00FF00, 0x00000000});
    TvoBitmap under;
    under.SetSize(3, 1);
    Fill(under, {0xFF0000FF, 0xFF0000FF, 0xFF0000FF});
    // Q.left -1 moves the destination one to the right; Q.right is cut to the source.
    top.MergeDraw(under, 0, 0, {-1, 0, 9, 1});
    // Source pixels 0..2 land on top pixels 1..3. Top pixel 0 lies outside the merged area and
    // keeps its alpha-0 value.
    EXPECT_EQ(PixelsOf(top), (std::vector<TvoColor>{
                                 0x00123456, // left of the merged area
                                 0xBF7F007F, // (this over source): the blend of the kernel table
                                 0xFF00FF00, // opaque: unchanged
                                 0xFF0000FF, // transparent: the source pixel
                             }));
}

TEST(TvoBitmap, FillRectFillsOrBlends) {
    TvoBitmap b;
    b.SetSize(3, 1);
    b.Clear(0xFF0000FF);
    // Without alpha blending the colour is written as it is, alpha included, clipped to columns 0
    // and 1.
    b.FillRect({-5, 0, 2, 9}, 0x80FF0000);
    EXPECT_EQ(PixelsOf(b), (std::vector<TvoColor>{0x80FF0000, 0x80FF0000, 0xFF0000FF}));
    b.Clear(0xFF0000FF);
    b.SetAlphaBlend(true);
    b.FillRect({1, 0, 3, 1}, 0x80FF0000);
    // With blending on, 0x80FF0000 over 0xFF0000FF gives alpha 0xBF, red 0x7F and blue 0x7F.
    EXPECT_EQ(PixelsOf(b), (std::vector<TvoColor>{0xFF0000FF, 0xBF7F007F, 0xBF7F007F}));
    // A rectangle wholly to the right of the bitmap changes nothing.
    b.FillRect({3, 0, 9, 1}, 0);
    EXPECT_EQ(b.GetPixel(2, 0), 0xBF7F007Fu);
}

TEST(TvoBitmap, DrawOntoBitmapsByFlags) {
    TvoBitmap src;
    src.SetSize(2, 1);
    Fill(src, {voTransparentVar, 0x80FF0000});
    struct Case {
        bool alphaBlend, transparent;
        std::vector<TvoColor> expected;
    };
    // Drawn at x 1. Opaque mode copies both pixels verbatim. The colour key skips the first pixel
    // and writes the second with alpha forced to 0xFF. Blending leaves the background under the
    // key pixel.
    const std::array cases{
        Case{false, false, {0xFF0000FF, voTransparentVar, 0x80FF0000}},
        Case{false, true, {0xFF0000FF, 0xFF0000FF, 0xFFFF0000}},
        Case{true, true, {0xFF0000FF, 0xFF0000FF, 0xBF7F007F}}, // blending wins
    };
    for (const Case& c : cases) {
        src.SetAlphaBlend(c.alphaBlend);
        src.SetTransparent(c.transparent);
        TvoBitmap dst;
        dst.SetSize(3, 1);
        dst.Clear(0xFF0000FF);
        src.Draw(&dst, 1, 0);
        EXPECT_EQ(PixelsOf(dst), c.expected);
    }
}

} // namespace
} // namespace vo

namespace vo {
namespace {

TEST(TvoBitmapList, OwnsAndFindsByNameIgnoringCase) {
    TvoBitmapList list;
    for (const char* name : {"Frame", "button", "FRAME"}) {
        auto bitmap = std::make_unique<TvoBitmap>();
        bitmap->SetName(name);
        list.Add(std::move(bitmap));
    }
    // Lookup ignores case and returns the first match, so "frame" finds index 0 rather than the
    // later "FRAME".
    EXPECT_EQ(list.GetBitmapByName("frame"), list.GetImage(0));
    EXPECT_EQ(list.GetBitmapByName("BUTTON"), list.GetImage(1));
    EXPECT_EQ(list.GetBitmapByName("frames"), nullptr);
    // Out-of-range indices on either side give nullptr.
    EXPECT_EQ(list.GetImage(3), nullptr);
    EXPECT_EQ(list.GetImage(-1), nullptr);
    // The link takes the stored bitmap's own name, "button", not the spelling used to look it up.
    const std::unique_ptr<TvoBitmapLink> link = list.GetBitmapLink("Button", {1, 2, 3, 4});
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->Bitmap(), list.GetImage(1));
    EXPECT_EQ(link->Name(), "button");
    EXPECT_EQ(link->Rect(), (win::RECT{1, 2, 3, 4}));
    EXPECT_TRUE(link->GetAssigned());
    link->SetRect({3, 2, 3, 4});
    // A rectangle whose left equals its right has no width, so the link no longer counts as
    // assigned.
    EXPECT_FALSE(link->GetAssigned());
    EXPECT_EQ(list.GetBitmapLink("none", {0, 0, 1, 1}), nullptr);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

} // namespace
} // namespace vo
