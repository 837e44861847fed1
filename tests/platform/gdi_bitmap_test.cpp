/*
 * Checks the GDI layer on 32-bit DIB sections held by gdi_test::Canvas: pixels set through a DC
 * and through the bits pointer agree for both row orders, and blits land upright, plain, stretched
 * and mirrored. Raster operations, transparent copies and alpha blending are checked channel by
 * channel, with results read back through At and Rgb. Object handles follow the selection and
 * stale-handle rules, DIB sections refuse formats and sizes they cannot hold, and GetDIBits
 * returns rows in the order asked for.
 */
#include "gdi_test_canvas.h"

#include "platform/win/gdi/gdi.h"

#include <gtest/gtest.h>

namespace {

using gdi_test::Canvas;
using win::RGB;

// The parameter is true for a top-down section and false for a bottom-up one.
class DibOrientation : public testing::TestWithParam<bool> {};

TEST_P(DibOrientation, BitsAndDcSeeTheSamePixels) {
    const bool topDown = GetParam();
    Canvas canvas(4, 3, topDown);
    // Row 0 of memory is the top row only for a top-down section.
    win::SetPixel(canvas.Dc(), 1, 0, RGB(0x11, 0x22, 0x33));
    // In a 3-row bottom-up section, the top row y=0 is memory row 2. With width 4, pixel (1, 0)
    // therefore sits at index 2*4+1 = 9 instead of 1.
    const int memoryRow = topDown ? 0 : 2;
    // Memory holds 0x00RRGGBB, the reverse byte order of the COLORREF that was passed in.
    EXPECT_EQ(canvas.Bits()[memoryRow * 4 + 1], 0x00112233u);

    // Writes pixel (3, 2) straight into memory with alpha byte 0x80, which GetPixel drops when it
    // returns the colour.
    canvas.Bits()[(topDown ? 2 : 0) * 4 + 3] = 0x80A0B0C0;
    EXPECT_EQ(win::GetPixel(canvas.Dc(), 3, 2), RGB(0xA0, 0xB0, 0xC0));
    // x=4 lies just past the width of 4, so the read fails with CLR_INVALID.
    EXPECT_EQ(win::GetPixel(canvas.Dc(), 4, 0), win::CLR_INVALID);

    win::DIBSECTION ds{};
    ASSERT_EQ(win::GetObject(reinterpret_cast<win::HGDIOBJ>(canvas.Bitmap()), sizeof(ds), &ds),
              static_cast<int>(sizeof(ds)));
    EXPECT_EQ(ds.dsBm.bmBits, canvas.Bits());
    EXPECT_EQ(ds.dsBm.bmWidth, 4);
    EXPECT_EQ(ds.dsBm.bmHeight, 3);
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 32);
    // The header's height is negative for a top-down section, while dsBm reports the height as
    // positive.
    EXPECT_EQ(ds.dsBmih.biHeight, topDown ? -3 : 3);
}

// Copies from a source of either orientation land upright, plain and stretched.
TEST_P(DibOrientation, BlitsFromEitherOrientationKeepRowsUpright) {
    Canvas source(2, 2, GetParam());
    source.At(0, 0) = 0xFF0000FF; // top-left, with alpha
    source.At(1, 0) = 0x0000FF00;
    source.At(0, 1) = 0x00FF0000;
    source.At(1, 1) = 0x00FFFFFF;
    Canvas target(4, 4, true);
    ASSERT_TRUE(win::BitBlt(target.Dc(), 1, 1, 2, 2, source.Dc(), 0, 0, win::SRCCOPY));
    EXPECT_EQ(target.At(1, 1), 0xFF0000FFu) << "SRCCOPY keeps the alpha byte";
    EXPECT_EQ(target.At(2, 1), 0x0000FF00u);
    EXPECT_EQ(target.At(1, 2), 0x00FF0000u);
    EXPECT_EQ(target.At(0, 0), 0u);

    // Each source pixel becomes a 2x2 block: target (0, 0) and (1, 1) both come from source (0,
    // 0), and (3, 0) from source (1, 0).
    ASSERT_TRUE(win::StretchBlt(target.Dc(), 0, 0, 4, 4, source.Dc(), 0, 0, 2, 2, win::SRCCOPY));
    EXPECT_EQ(target.Rgb(0, 0), 0x0000FFu);
    EXPECT_EQ(target.Rgb(1, 1), 0x0000FFu);
    EXPECT_EQ(target.Rgb(3, 0), 0x00FF00u);
    EXPECT_EQ(target.Rgb(0, 3), 0xFF0000u);
    EXPECT_EQ(target.Rgb(3, 3), 0xFFFFFFu);

    // A negative destination width mirrors.
    ASSERT_TRUE(win::StretchBlt(target.Dc(), 4, 0, -4, 4, source.Dc(), 0, 0, 2, 2, win::SRCCOPY));
    EXPECT_EQ(target.Rgb(0, 0), 0x00FF00u);
    EXPECT_EQ(target.Rgb(3, 0), 0x0000FFu);
}

INSTANTIATE_TEST_SUITE_P(TopDownAndBottomUp, DibOrientation, testing::Bool());

TEST(GdiBlit, RasterOperationsTable) {
    const std::uint32_t src = 0x00F0F000;
    const std::uint32_t dst = 0x00FF00FF;
    const std::uint32_t brush = 0x000000FF; // blue brush selected below
    struct Case {
        win::DWORD rop;
        std::uint32_t expected;
    };
    // Expected values are 0x00RRGGBB. Results of ~ are masked to 24 bits because Rgb compares
    // colour only. SRCAND, for example: 0x00F0F000 & 0x00FF00FF = 0x00F00000.
    const Case cases[] = {
        {win::SRCCOPY, src},
        {win::SRCPAINT, src | dst},
        {win::SRCAND, src & dst},
        {win::SRCINVERT, src ^ dst},
        {win::SRCERASE, src & ~dst & 0xFFFFFF},
        {win::NOTSRCCOPY, ~src & 0xFFFFFF},
        {win::DSTINVERT, ~dst & 0xFFFFFF},
        {win::PATCOPY, brush},
        {win::PATINVERT, brush ^ dst},
        {win::BLACKNESS, 0},
        {win::WHITENESS, 0xFFFFFF},
        {win::MERGECOPY, brush & src},
    };
    // Distinct alpha bytes on source (0xAA) and target (0x77) make any leak of alpha into the
    // result visible.
    Canvas source(1, 1, true, 0xAA000000 | src);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.rop);
        Canvas target(1, 1, true, 0x77000000 | dst);
        // A fresh blue brush for each case, so the pattern operations see blue. It is deselected
        // before deletion, since a selected object cannot be deleted (see HandleRules).
        win::HBRUSH blue = win::CreateSolidBrush(RGB(0, 0, 0xFF));
        win::HGDIOBJ old = win::SelectObject(target.Dc(), reinterpret_cast<win::HGDIOBJ>(blue));
        ASSERT_TRUE(win::BitBlt(target.Dc(), 0, 0, 1, 1, source.Dc(), 0, 0, c.rop));
        EXPECT_EQ(target.Rgb(0, 0), c.expected);
        if (c.rop != win::SRCCOPY) {
            EXPECT_EQ(target.At(0, 0) >> 24, 0u) << "GDI writes a zero alpha byte";
        }
        win::SelectObject(target.Dc(), old);
        win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(blue));
    }
}

TEST(GdiBlit, OverlappingCopyWithinOneBitmap) {
    Canvas canvas(6, 1);
    for (int x = 0; x < 6; ++x) {
        canvas.At(x, 0) = static_cast<std::uint32_t>(x + 1);
    }
    // Shifts the row right by one within one bitmap. The result must match a copy through a
    // buffer, 1 to 5 at x=1..5, not a smear of 1.
    ASSERT_TRUE(win::BitBlt(canvas.Dc(), 1, 0, 5, 1, canvas.Dc(), 0, 0, win::SRCCOPY));
    for (int x = 1; x < 6; ++x) {
        EXPECT_EQ(canvas.At(x, 0), static_cast<std::uint32_t>(x)) << x;
    }
}

// Pixels whose source lies beyond either side of the source bitmap are left as they were.
TEST(GdiBlit, CopyFromPartlyOutsideTheSourceKeepsTheRest) {
    Canvas source(3, 1);
    for (int x = 0; x < 3; ++x) {
        source.At(x, 0) = static_cast<std::uint32_t>(x + 1);
    }
    Canvas target(7, 1, true, 0x00FFFFFF);
    // The source starts at x=-2, so target x 0 and 1 read from before the source and x 5 and 6
    // from past its width of 3. Only x 2 to 4 receive 1, 2 and 3.
    ASSERT_TRUE(win::BitBlt(target.Dc(), 0, 0, 7, 1, source.Dc(), -2, 0, win::SRCCOPY));
    const std::uint32_t expected[] = {0x00FFFFFF, 0x00FFFFFF, 1, 2, 3, 0x00FFFFFF, 0x00FFFFFF};
    for (int x = 0; x < 7; ++x) {
        EXPECT_EQ(target.At(x, 0), expected[x]) << x;
    }
}

TEST(GdiBlit, TransparentBltSkipsTheKeyColour) {
    Canvas source(2, 1);
    source.At(0, 0) = 0xFF7F007F; // the key, whatever its alpha
    source.At(1, 0) = 0x80123456;
    Canvas target(4, 2, true, 0x00FFFFFF);
    ASSERT_TRUE(
        win::TransparentBlt(target.Dc(), 0, 0, 4, 2, source.Dc(), 0, 0, 2, 1, RGB(0x7F, 0, 0x7F)));
    EXPECT_EQ(target.At(0, 0), 0x00FFFFFFu);
    EXPECT_EQ(target.At(1, 1), 0x00FFFFFFu);
    EXPECT_EQ(target.At(2, 0), 0x80123456u);
    EXPECT_EQ(target.At(3, 1), 0x80123456u);
}

TEST(GdiObjects, HandleRules) {
    Canvas canvas(2, 2);
    win::HPEN pen = win::CreatePen(win::PS_SOLID, 1, RGB(1, 2, 3));
    win::HGDIOBJ old = win::SelectObject(canvas.Dc(), reinterpret_cast<win::HGDIOBJ>(pen));
    // A DC starts with the stock black pen selected, which SelectObject hands back.
    EXPECT_EQ(old, win::GetStockObject(win::BLACK_PEN));
    EXPECT_FALSE(win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(pen))) << "selected";
    win::LOGPEN lp{};
    EXPECT_EQ(win::GetObject(reinterpret_cast<win::HGDIOBJ>(pen), sizeof(lp), &lp),
              static_cast<int>(sizeof(lp)));
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
    win::SelectObject(canvas.Dc(), old);
    EXPECT_TRUE(win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(pen)));
    EXPECT_FALSE(win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(pen))) << "stale";
    // Selecting a deleted pen fails with a null result.
    EXPECT_EQ(win::SelectObject(canvas.Dc(), reinterpret_cast<win::HGDIOBJ>(pen)), nullptr);

    // Stock objects survive deletion.
    win::HGDIOBJ white = win::GetStockObject(win::WHITE_BRUSH);
    // Deleting a stock brush reports success, but the brush remains usable, as GetObjectType
    // shows.
    EXPECT_TRUE(win::DeleteObject(white));
    EXPECT_EQ(win::GetObjectType(white), win::OBJ_BRUSH);

    // A bitmap lives in one DC at a time.
    win::HDC other = win::CreateCompatibleDC(nullptr);
    // The canvas bitmap is still selected in the canvas DC, so another DC cannot take it.
    EXPECT_EQ(win::SelectObject(other, reinterpret_cast<win::HGDIOBJ>(canvas.Bitmap())), nullptr);
    win::HBITMAP compatible = win::CreateCompatibleBitmap(other, 3, 5);
    win::BITMAP bm{};
    ASSERT_EQ(win::GetObject(reinterpret_cast<win::HGDIOBJ>(compatible), sizeof(bm), &bm),
              static_cast<int>(sizeof(bm)));
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_EQ(bm.bmHeight, 5);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    // A compatible bitmap has no bits pointer, and its depth is the 32 bits that GetDeviceCaps
    // reports below.
    EXPECT_EQ(bm.bmBits, nullptr);
    EXPECT_TRUE(win::DeleteDC(other));

    // Stale or null DCs fail quietly everywhere.
    EXPECT_FALSE(win::DeleteDC(other));
    EXPECT_FALSE(win::Rectangle(other, 0, 0, 1, 1));
    EXPECT_EQ(win::SetTextColor(other, 0), win::CLR_INVALID);
    EXPECT_EQ(win::GetPixel(nullptr, 0, 0), win::CLR_INVALID);
    EXPECT_FALSE(win::BitBlt(canvas.Dc(), 0, 0, 1, 1, other, 0, 0, win::SRCCOPY));
    EXPECT_EQ(win::SaveDC(other), 0);
    EXPECT_EQ(win::GetDeviceCaps(canvas.Dc(), win::BITSPIXEL), 32);
    EXPECT_EQ(win::GetDeviceCaps(other, win::BITSPIXEL), 0);
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(compatible));
}

TEST(GdiObjects, DibSectionRejectsWhatItCannotHold) {
    win::BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(win::BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 4;
    info.bmiHeader.biHeight = 4;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biCompression = win::BI_RGB;
    // Seeded non-null so the checks show that a refused create clears the pointer.
    void* bits = &info;
    for (int bitCount : {1, 8, 24}) {
        info.bmiHeader.biBitCount = static_cast<win::WORD>(bitCount);
        EXPECT_EQ(win::CreateDIBSection(nullptr, &info, win::DIB_RGB_COLORS, &bits, nullptr, 0),
                  nullptr);
        EXPECT_EQ(bits, nullptr);
    }
    info.bmiHeader.biBitCount = 32;
    // 2^20 by 2^20 pixels at 4 bytes each would need 2^42 bytes, so the create is refused.
    info.bmiHeader.biWidth = 1 << 20;
    info.bmiHeader.biHeight = -(1 << 20);
    EXPECT_EQ(win::CreateDIBSection(nullptr, &info, win::DIB_RGB_COLORS, &bits, nullptr, 0),
              nullptr);
}

} // namespace

namespace {

TEST(GdiBlit, AlphaBlendPremultipliedAndConstant) {
    struct Case {
        std::uint32_t src;
        win::BYTE constant;
        win::BYTE format;
        std::uint32_t expected; // over a white destination with alpha 0
    };
    // Premultiplied blending computes src + dst*(255 - a)/255. In the first case a=0x80, so each
    // white channel keeps 255*127/255 = 0x7F: red gives 0x40+0x7F = 0xBF, and alpha gives 0x80
    // over the destination's 0.
    const Case cases[] = {
        {0x80400000, 255, win::AC_SRC_ALPHA, 0x80BF7F7F}, // half-covered premultiplied red
        {0x00000000, 255, win::AC_SRC_ALPHA, 0x00FFFFFF}, // fully transparent
        {0xFF00FF00, 255, win::AC_SRC_ALPHA, 0xFF00FF00}, // opaque
        {0x000000FF, 128, 0, 0x807F7FFF},                 // constant alpha only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.src);
        Canvas source(1, 1, true, c.src);
        Canvas target(1, 1, true, 0x00FFFFFF);
        const win::BLENDFUNCTION blend{win::AC_SRC_OVER, 0, c.constant, c.format};
        ASSERT_TRUE(win::AlphaBlend(target.Dc(), 0, 0, 1, 1, source.Dc(), 0, 0, 1, 1, blend));
        const std::uint32_t got = target.At(0, 0);
        // Each byte may differ by 1 from the expected value, to allow for rounding.
        for (int shift = 0; shift < 32; shift += 8) {
            EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF),
                        static_cast<int>((c.expected >> shift) & 0xFF), 1)
                << "byte " << shift / 8;
        }
    }
}

TEST(GdiObjects, GetDIBitsCopiesRowsInTheAskedOrder) {
    Canvas canvas(2, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 2; ++x) {
            canvas.At(x, y) = static_cast<std::uint32_t>(y * 10 + x);
        }
    }
    win::BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(win::BITMAPINFOHEADER);
    // With null bits and biBitCount left at 0, the call only fills in the header and returns 1.
    ASSERT_EQ(
        win::GetDIBits(canvas.Dc(), canvas.Bitmap(), 0, 0, nullptr, &info, win::DIB_RGB_COLORS), 1);
    EXPECT_EQ(info.bmiHeader.biWidth, 2);
    EXPECT_EQ(info.bmiHeader.biHeight, 3);
    std::uint32_t rows[6] = {};
    // A positive height asks for bottom-up order, so the first row out is y=2, holding 20 and 21.
    ASSERT_EQ(win::GetDIBits(canvas.Dc(), canvas.Bitmap(), 0, 3, rows, &info, win::DIB_RGB_COLORS),
              3);
    EXPECT_EQ(rows[0], 20u) << "bottom-up: the first row out is the bottom one";
    info.bmiHeader.biHeight = -3;
    // Top-down from scan 1: 5 lines are asked for but only y=1 and y=2 exist, so the call returns
    // 2. rows[0] is (0, 1) = 10 and rows[3] is (1, 2) = 21.
    ASSERT_EQ(win::GetDIBits(canvas.Dc(), canvas.Bitmap(), 1, 5, rows, &info, win::DIB_RGB_COLORS),
              2);
    EXPECT_EQ(rows[0], 10u);
    EXPECT_EQ(rows[3], 21u);
}

} // namespace
