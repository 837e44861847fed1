/*
 * Tests moving images between TvoBitmap and the toolkit's graphic classes in both directions.
 * Assign from a TBitmap keeps alpha only for a 32-bit DIB; from a TPicture it uses the picture's
 * bitmap; from any other TGraphic it renders the graphic and leaves its pure-magenta pixels as
 * holes. The reverse direction is covered too: assigning to a TBitmap or TPicture under each
 * AlphaBlend and Transparent setting, to the clipboard, and to an unrelated class. RgbOf and
 * PixelOf let every test compare colour bytes and write raw toolkit pixels.
 */
#include "skin/bitmap/Vo_bitmap.h"

#include "platform/vcl/clipbrd.h"
#include "platform/vcl/graphics.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/system/clipboard.h"

#include <gtest/gtest.h>

#include <array>

namespace vo {
namespace {

// Masks off the top byte, so a comparison ignores alpha and checks only the colour bytes.
TvoColor RgbOf(TvoColor c) {
    return c & 0x00FFFFFF;
}

// Treats scan line y as an array of TvoColor and returns element x by reference, so a test can
// write pixels straight into the toolkit bitmap.
TvoColor& PixelOf(vcl::TBitmap& b, int x, int y) {
    return static_cast<TvoColor*>(b.ScanLine(y))[x];
}

// A graphic that paints the left half of its rectangle green and the right half pure magenta,
// the colour that DrawGraphic treats as a hole.
class HalfGreen : public vcl::TGraphic {
public:
    // The fixed 4 by 2 size is the size Assign gives the new bitmap.
    [[nodiscard]] bool Empty() const override { return false; }
    [[nodiscard]] int Width() const override { return 4; }
    [[nodiscard]] int Height() const override { return 2; }
    void SetWidth(int) override {}
    void SetHeight(int) override {}
    void LoadFromStream(vcl::TStream&) override {}
    void SaveToStream(vcl::TStream&) const override {}

protected:
    // With a rectangle from 0 to 4, middle is 2, so columns 0 and 1 are green and 2 and 3 are
    // magenta; in the later DrawGraphic test the rectangle {2, 1, 8, 2} gives middle 5.
    void Draw(vcl::TCanvas& canvas, const vcl::TRect& rect) override {
        const int middle = (rect.left + rect.right) / 2;
        canvas.Brush()->SetColor(0x00FF00);
        canvas.FillRect({rect.left, rect.top, middle, rect.bottom});
        canvas.Brush()->SetColor(0xFF00FF);
        canvas.FillRect({middle, rect.top, rect.right, rect.bottom});
    }
};

TEST(TvoBitmapAssign, FromToolkitBitmapsByFormat) {
    struct Case {
        const char* what;
        vcl::TPixelFormat format;
        vcl::TBitmapHandleType handleType;
        bool alphaKept;
    };
    const std::array cases{
        Case{"32-bit DIB", vcl::TPixelFormat::pf32bit, vcl::TBitmapHandleType::bmDIB, true},
        Case{"24-bit DIB", vcl::TPixelFormat::pf24bit, vcl::TBitmapHandleType::bmDIB, false},
        Case{"32-bit DDB", vcl::TPixelFormat::pf32bit, vcl::TBitmapHandleType::bmDDB, false},
    };
    // The alpha bytes differ from pixel to pixel, 0x00 and 0x01 included, so a format that drops
    // alpha shows up as a changed top byte.
    const std::array<TvoColor, 6> source{0x80102030, 0xFF405060, 0x00708090,
                                         0x20A0B0C0, 0xFFD0E0F0, 0x01010203};
    for (const Case& c : cases) {
        vcl::TBitmap toolkit;
        toolkit.SetPixelFormat(c.format);
        toolkit.SetHandleType(c.handleType);
        toolkit.SetSize(3, 2);
        for (int i = 0; i < 6; ++i) {
            PixelOf(toolkit, i % 3, i / 3) = source[i];
        }
        TvoBitmap b;
        // Starting at 7 by 7 shows that Assign replaces the old size rather than keeping it.
        b.SetSize(7, 7);
        b.Assign(&toolkit);
        ASSERT_EQ(b.Width(), 3) << c.what;
        ASSERT_EQ(b.Height(), 2) << c.what;
        for (int i = 0; i < 6; ++i) {
            // When alpha is not kept, each pixel turns opaque: 0x00708090 is expected as
            // 0xFF708090.
            const TvoColor expected = c.alphaKept ? source[i] : (source[i] | 0xFF000000);
            EXPECT_EQ(b.GetPixel(i % 3, i / 3), expected) << c.what << " pixel " << i;
        }
        // Only the 32-bit DIB case should switch on alpha blending in the result.
        EXPECT_EQ(b.AlphaBlend(), c.alphaKept) << c.what;
    }
}

TEST(TvoBitmapAssign, PictureHoldingABitmapActsAsTheBitmap) {
    vcl::TBitmap toolkit;
    toolkit.SetSize(2, 1);
    PixelOf(toolkit, 0, 0) = 0xFF112233;
    PixelOf(toolkit, 1, 0) = 0xFF445566;
    vcl::TPicture picture;
    picture.SetBitmap(&toolkit);
    TvoBitmap b;
    b.Assign(&picture);
    ASSERT_EQ(b.Width(), 2);
    EXPECT_EQ(b.GetPixel(0, 0), 0xFF112233u);
    EXPECT_EQ(b.GetPixel(1, 0), 0xFF445566u);
    // A picture gives the same result as its bitmap, including blending left off.
    EXPECT_FALSE(b.AlphaBlend());
}

TEST(TvoBitmapAssign, OtherGraphicsAreRenderedWithMagentaAsHoles) {
    HalfGreen graphic;
    TvoBitmap b;
    // No size is set first; the graphic's Width and Height decide it.
    b.Assign(&graphic);
    ASSERT_EQ(b.Width(), 4);
    ASSERT_EQ(b.Height(), 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            // The holes keep the new bitmap's zero colour; every pixel becomes opaque.
            EXPECT_EQ(b.GetPixel(x, y), x < 2 ? 0xFF00FF00u : 0xFF000000u) << x << "," << y;
        }
    }
}

// Pixels outside the green half must keep 0x11223344 exactly, alpha included, because the magenta
// holes are left untouched; the green ones are compared on colour bytes only.
TEST(TvoBitmapAssign, DrawGraphicStretchesIntoTheRectangleAndKeepsHoles) {
    HalfGreen graphic;
    TvoBitmap b;
    b.SetSize(10, 3);
    b.Clear(0x11223344);
    b.DrawGraphic(&graphic, {2, 1, 8, 2});
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 10; ++x) {
            // The target rectangle spans x 2 to 8, so its midpoint is 5 and only columns 2 to 4 of
            // row 1 are painted.
            const bool green = y == 1 && x >= 2 && x < 5;
            EXPECT_EQ(green ? RgbOf(b.GetPixel(x, y)) : b.GetPixel(x, y),
                      green ? 0x00FF00u : 0x11223344u)
                << x << "," << y;
        }
    }
    // A null graphic must leave the bitmap as it was.
    b.DrawGraphic(nullptr, {0, 0, 10, 3});
    EXPECT_EQ(b.GetPixel(0, 0), 0x11223344u);
}

TEST(TvoBitmapAssign, ToToolkitBitmapAndPictureWithTheFlagsInForce) {
    TvoBitmap b;
    b.SetSize(2, 1);
    // Pixel 0 is half-transparent red and pixel 1 holds the transparent key, so each flag
    // combination changes what is written out.
    b.SetPixel(0, 0, 0x80FF0000);
    b.SetPixel(1, 0, voTransparentVar);
    struct Case {
        const char* what;
        bool alphaBlend, transparent;
        // For a half-alpha red over white, blending gives 0xFF7F7F; with the key honoured, the key
        // pixel shows white.
        TvoColor first, second; // RGB over the new bitmap's white
    };
    const std::array cases{
        Case{"opaque", false, false, 0xFF0000, 0x7F007F},
        Case{"blend", true, false, 0xFF7F7F, 0xFFFFFF},
        Case{"colour key", false, true, 0xFF0000, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        b.SetAlphaBlend(c.alphaBlend);
        b.SetTransparent(c.transparent);
        vcl::TBitmap toolkit;
        // The target starts as 24-bit to show that Assign switches it to 32-bit.
        toolkit.SetPixelFormat(vcl::TPixelFormat::pf24bit);
        toolkit.Assign(&b);
        EXPECT_EQ(toolkit.PixelFormat(), vcl::TPixelFormat::pf32bit) << c.what;
        ASSERT_EQ(toolkit.Width(), 2) << c.what;
        ASSERT_EQ(toolkit.Height(), 1) << c.what;
        EXPECT_EQ(RgbOf(PixelOf(toolkit, 0, 0)), c.first) << c.what;
        EXPECT_EQ(RgbOf(PixelOf(toolkit, 1, 0)), c.second) << c.what;

        vcl::TPicture picture;
        picture.Assign(&b);
        // The picture should hold its copy as a TBitmap with the same pixels.
        auto* held = dynamic_cast<vcl::TBitmap*>(picture.Graphic());
        ASSERT_NE(held, nullptr) << c.what;
        EXPECT_EQ(RgbOf(PixelOf(*held, 1, 0)), c.second) << c.what;
    }
}

TEST(TvoBitmapAssign, ToTheClipboardAsAPlatformBitmapCopy) {
    TvoBitmap source;
    source.SetSize(3, 2);
    source.Clear(0xFF102030);
    source.SetPixel(2, 1, 0xFF405060);
    vcl::Clipboard()->Clear();
    vcl::Clipboard()->Assign(&source);

    ASSERT_TRUE(vcl::Clipboard()->HasFormat(win::CF_BITMAP));
    // GetObjectA fills the BITMAP header, which gives the size of the clipboard's copy.
    const auto copy = static_cast<win::HBITMAP>(vcl::Clipboard()->GetAsHandle(win::CF_BITMAP));
    win::BITMAP info{};
    ASSERT_NE(win::GetObjectA(reinterpret_cast<win::HGDIOBJ>(copy), sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    const win::HDC dc = win::CreateCompatibleDC(nullptr);
    // GetPixel needs the bitmap selected into a memory DC; the old object is put back before the
    // DC is deleted.
    const win::HGDIOBJ old = win::SelectObject(dc, reinterpret_cast<win::HGDIOBJ>(copy));
    EXPECT_EQ(win::GetPixel(dc, 0, 0), win::RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(win::GetPixel(dc, 2, 1), win::RGB(0x40, 0x50, 0x60));
    win::SelectObject(dc, old);
    win::DeleteDC(dc);

    // The clipboard owns its copy: emptying it frees the bitmap.
    vcl::Clipboard()->Clear();
    EXPECT_FALSE(vcl::Clipboard()->HasFormat(win::CF_BITMAP));
    // GetObjectType returns 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(win::GetObjectType(reinterpret_cast<win::HGDIOBJ>(copy)), 0u);
}

// Assign must throw in both directions between a bitmap and a font, and the failed Assign must
// leave the bitmap's size as it was.
TEST(TvoBitmapAssign, UnrelatedClassesRaiseConversionErrors) {
    TvoBitmap b;
    b.SetSize(1, 1);
    vcl::TFont font;
    EXPECT_THROW(b.Assign(&font), vcl::EConvertError);
    EXPECT_THROW(font.Assign(&b), vcl::EConvertError);
    EXPECT_EQ(b.Width(), 1);
}

} // namespace
} // namespace vo
