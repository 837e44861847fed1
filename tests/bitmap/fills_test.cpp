/*
 * Checks the fill helpers by drawing into a TvoBitmap and reading pixels back: gradient bands, an
 * alpha rectangle, a glyph shadow and a recoloured caption glyph. Framework colours keep red in
 * the low byte, while bitmap pixels keep it in bits 16 to 23, as the expectations show.
 */
#include "skin/bitmap/Vo_utils.h"

#include "platform/win/gdi/user_draw.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vo {
namespace {

TvoColor RgbOf(TvoColor c) {
    return c & 0x00FFFFFF;
}

TEST(Fills, GradientBands) {
    struct Case {
        const char* what;
        win::RECT rect;
        bool vertical;
        std::vector<TvoColor> expected; // along the gradient, first row or column
    };
    // From framework black to framework red (0x0000FF): red channel only.
    const std::array cases{
        Case{"3 wide: start, a third, two thirds",
             {1, 0, 4, 2},
             false,
             {0x000000, 0x550000, 0xAA0000}},
        Case{"2 high", {0, 0, 5, 2}, true, {0x000000, 0x800000}},
    };
    // The expected reds fit 256 * band / bands, truncated: 256 / 3 = 85 = 0x55, 512 / 3 = 170 =
    // 0xAA, 256 / 2 = 128 = 0x80.
    for (const Case& c : cases) {
        TvoBitmap b;
        b.SetSize(5, 3);
        b.Clear(0xFF123456);
        FillGradientRect(b.DC(), c.rect, 0x000000, 0x0000FF, c.vertical);
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            const int x = c.vertical ? c.rect.left : c.rect.left + static_cast<int>(i);
            const int y = c.vertical ? c.rect.top + static_cast<int>(i) : c.rect.top;
            EXPECT_EQ(RgbOf(b.GetPixel(x, y)), c.expected[i]) << c.what << " band " << i;
        }
        // Column right lies outside the rectangle and keeps the background. In the vertical case
        // right equals the bitmap width 5, so the read falls past the bitmap and is expected to
        // give 0.
        EXPECT_EQ(RgbOf(b.GetPixel(c.rect.right, c.rect.top)), c.rect.right < 5 ? 0x123456u : 0u)
            << c.what;
    }
}

TEST(Fills, GradientOfManyPixelsUses255Bands) {
    TvoBitmap b;
    b.SetSize(510, 1);
    FillGradientRect(b.DC(), {0, 0, 510, 1}, 0x000000, 0x0000FF, false);
    // Band i covers pixels 2i and 2i + 1 with red i.
    for (const int x : {0, 1, 2, 3, 255, 508, 509}) {
        // x / 2 is the band index, and << 16 moves it into the red bits: x = 509 gives band 254.
        EXPECT_EQ(RgbOf(b.GetPixel(x, 0)), static_cast<TvoColor>(x / 2) << 16) << x;
    }
}

TEST(Fills, AlphaRectAndGlyphShadowBlendInMemory) {
    TvoBitmap b;
    b.SetSize(3, 1);
    b.Clear(0xFF0000FF);
    FillAlphaRect(b.DC(), {1, 0, 3, 1}, 0x0000FF, 0x80); // framework red at 128
    EXPECT_EQ(b.GetPixel(0, 0), 0xFF0000FFu);
    // Red 255 * 128 >> 8 = 127, and the old blue also gives 255 * 128 >> 8 = 127. Pixel 0 lies
    // left of the rectangle and keeps its value.
    EXPECT_EQ(b.GetPixel(1, 0), 0xBF7F007Fu);

    TvoBitmap glyph;
    glyph.SetSize(2, 1);
    glyph.SetPixel(0, 0, 0xFF00FF00);
    glyph.SetPixel(1, 0, voTransparentVar);
    b.Clear(0xFF000000);
    DrawGlyphShadow(b.DC(), 0, 0, glyph, 0xFFFFFF);
    // Opacity 100: (255 * 100 + 0 * 156) >> 8 = 99; alpha (100 * 100 + 255 * 156) >> 8 = 194.
    EXPECT_EQ(b.GetPixel(0, 0), 0xC2636363u);
    // The key pixel in the glyph casts no shadow.
    EXPECT_EQ(b.GetPixel(1, 0), 0xFF000000u);
}

TEST(Fills, FrameControlGlyphKeepsOnlyTheBlackStrokes) {
    // The platform's own close-button image, drawn the same way, shows where its strokes are.
    TvoBitmap reference;
    reference.SetSize(16, 14);
    win::RECT area{0, 0, 16, 14};
    // The reference has exactly the 16 x 14 size of the target rectangle below, so its pixel (x -
    // 2, y - 3) lines up with target pixel (x, y).
    win::DrawFrameControl(reference.DC(), &area, win::DFC_CAPTION, win::DFCS_CAPTIONCLOSE);

    TvoBitmap b;
    b.SetSize(20, 20);
    b.Clear(0xFF123456);
    DrawFrameControlGlyph(b.DC(), {2, 3, 18, 17}, win::DFC_CAPTION, win::DFCS_CAPTIONCLOSE,
                          0x00FF0000); // framework blue
    int strokes = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 2 && x < 18 && y >= 3 && y < 17;
            const bool stroke = inside && RgbOf(reference.GetPixel(x - 2, y - 3)) == 0;
            strokes += stroke ? 1 : 0;
            // Framework blue 0x00FF0000 reads back as pixel 0x0000FF. Every other pixel, inside
            // the rectangle or not, must keep the background.
            EXPECT_EQ(b.GetPixel(x, y) & 0x00FFFFFF, stroke ? 0x0000FFu : 0x123456u)
                << x << "," << y;
        }
    }
    // Without this, a reference with no black pixels would let the loop pass without checking a
    // single stroke.
    EXPECT_GT(strokes, 0);
}

} // namespace
} // namespace vo
