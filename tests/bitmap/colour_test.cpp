/*
 * Tests colour handling in the skin library. Conversions go between TvoColor (alpha, red, green,
 * blue from the high byte down) and the framework's TColor (red in the low byte), with system
 * colours resolved as the toolkit resolves them. The tests then cover the HSL model and the hue,
 * saturation, brightness and channel shifts built on it, for single colours and for pixel rows.
 */
#include "skin/bitmap/Vo_bitmap.h"

#include "platform/vcl/graphics.h"
#include "platform/win/system/sys_colors.h"
#include "skin/bitmap/Vo_utils.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace vo {
namespace {

TEST(ColourConversion, LibraryAndFrameworkLayouts) {
    EXPECT_EQ(voColor(vcl::clRed, 255), 0xFFFF0000u);
    // voColor swaps the red and blue bytes and puts the given alpha on top; voColorToColor
    // reverses this and drops alpha.
    EXPECT_EQ(voColor(TColor{0x00332211}, 0x80), 0x80112233u);
    EXPECT_EQ(voColorToColor(0x80112233), 0x00332211);
    EXPECT_EQ(FromRGB(0x00332211), 0xFF112233u);
    EXPECT_EQ(ToRGB(0xAB112233), 0x00332211u);
    // Each channel is clamped to 0 to 255, so -5 becomes 0 and 300 becomes 255, giving 0x0900FF07.
    EXPECT_EQ(voColor(std::int16_t{-5}, std::int16_t{300}, std::int16_t{7}, 9), 0x0900FF07u);
}

TEST(ColourConversion, SystemColoursResolveThroughTheScheme) {
    // clBtnFace is system colour 15.
    const win::COLORREF face = win::GetSysColor(win::COLOR_BTNFACE);
    ASSERT_NE(face, 0u);
    // The expected value rebuilds the system COLORREF in TvoColor order, with alpha 0x40 on top.
    EXPECT_EQ(voColor(vcl::clBtnFace, 0x40), 0x40000000u | (win::GetRValue(face) << 16) |
                                                 (win::GetGValue(face) << 8) |
                                                 win::GetBValue(face));
    EXPECT_EQ(static_cast<win::COLORREF>(StdChangeColor(vcl::clBtnFace, 0)), face);
}

// Every skin path that takes a framework colour resolves it as the toolkit does, the special
// values included: a second resolver once answered white for clNone where the toolkit answers
// black.
TEST(ColourConversion, SkinResolvesFrameworkColoursAsTheToolkitDoes) {
    struct Case {
        const char* what;
        TColor color;
        win::COLORREF expected;
    };
    const Case cases[] = {
        {"clNone", vcl::clNone, 0x000000},
        {"clDefault", vcl::clDefault, 0x000000},
        {"clBtnFace", vcl::clBtnFace, win::GetSysColor(win::COLOR_BTNFACE)},
        {"clHighlight", vcl::clHighlight, win::GetSysColor(win::COLOR_HIGHLIGHT)},
        {"clInfoBk", vcl::clInfoBk, win::GetSysColor(win::COLOR_INFOBK)},
        {"clRed", vcl::clRed, 0x0000FF},
        {"plain", 0x00123456, 0x123456},
        {"plain with a stray high byte", 0x05123456, 0x123456},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(vcl::ColorToRGB(c.color), c.expected);
        EXPECT_EQ(ToRGB(voColor(c.color, 0x40)), c.expected);
        EXPECT_EQ(AlphaOf(voColor(c.color, 0x40)), 0x40);
        EXPECT_EQ(static_cast<win::COLORREF>(StdChangeColor(c.color, 0)), c.expected);

        TvoBitmap b;
        b.SetSize(2, 1);
        b.Clear(0xFF777777);
        // With the same start and end colour, the gradient fill must paint both pixels in the
        // resolved colour.
        FillGradientRect(b.DC(), {0, 0, 2, 1}, c.color, c.color, false);
        EXPECT_EQ(ToRGB(b.GetPixel(0, 0)), c.expected);
        EXPECT_EQ(ToRGB(b.GetPixel(1, 0)), c.expected);
    }
}

TEST(ColourModel, RGBtoHSLValues) {
    struct Case {
        TvoColor color;
        float hue, saturation, lightness;
    };
    const std::array cases{
        Case{0xFF808080, 0.0f, 0.0f, 128.0f / 255.0f},
        Case{0xFFFF0000, 0.0f, 1.0f, 0.5f},
        Case{0xFF00FF00, 1.0f / 3.0f, 1.0f, 0.5f},
        Case{0xFF0000FF, 2.0f / 3.0f, 1.0f, 0.5f},
        // Red is the maximum and green < blue: the negative hue wraps to just below 1.
        Case{0xFFFF0080, 1.0f - (128.0f / 255.0f) / 6.0f, 1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        float h = -1, s = -1, l = -1;
        RGBtoHSL(c.color, h, s, l);
        EXPECT_FLOAT_EQ(h, c.hue) << std::hex << c.color;
        EXPECT_FLOAT_EQ(s, c.saturation) << std::hex << c.color;
        EXPECT_FLOAT_EQ(l, c.lightness) << std::hex << c.color;
    }
}

TEST(ColourModel, HSLtoRGBValues) {
    struct Case {
        float hue, saturation, lightness;
        TvoColor expected;
    };
    const std::array cases{
        Case{0.0f, 1.0f, 0.5f, 0xFFFF0000}, Case{1.0f / 3.0f, 1.0f, 0.5f, 0xFF00FF00},
        Case{1.0f, 1.0f, 0.5f, 0xFFFF0000}, // hue 1 is hue 0
        Case{0.0f, 0.0f, 0.5f, 0xFF808080}, // 127.5 rounds to even 128
        Case{0.3f, 0.0f, 1.0f, 0xFFFFFFFF}, Case{0.5f, 0.5f, 0.75f, 0xFF9FDFDF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HSLtoRGB(c.hue, c.saturation, c.lightness), c.expected)
            << c.hue << " " << c.saturation << " " << c.lightness;
    }
}

TEST(ColourModel, RoundTripKeepsEveryPrimaryAndGrey) {
    for (const TvoColor c : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u, 0xFF123456u,
                             0xFF000000u, 0xFFFFFFFFu, 0xFF7F7F7Fu}) {
        float h = 0, s = 0, l = 0;
        RGBtoHSL(c, h, s, l);
        EXPECT_EQ(HSLtoRGB(h, s, l), c) << std::hex << c;
    }
}

TEST(ColourTransforms, HueSaturationBrightnessAndShifts) {
    // Hue value 10 of 255: 255 * H rounds to 10.
    const TvoColor hue10 = HSLtoRGB(10.0f / 255.0f, 1.0f, 0.5f);
    const auto hueValue = [](TvoColor c) {
        float h = 0, s = 0, l = 0;
        RGBtoHSL(c, h, s, l);
        return static_cast<int>(std::nearbyint(255.0f * h));
    };
    ASSERT_EQ(hueValue(hue10), 10);
    struct Case {
        const char* what;
        TvoColor result;
        TvoColor expected;
    };
    const std::array cases{
        Case{"hue wraps by 255 once", ChangeHue(hue10, 300), HSLtoRGB(55.0f / 255.0f, 1, 0.5f)},
        Case{"negative hue wraps", ChangeHue(hue10, -20), HSLtoRGB(245.0f / 255.0f, 1, 0.5f)},
        Case{"set hue clamps to 255, the same red", SetHue(0xFFFF0000, 999), 0xFFFF0000},
        Case{"set hue to green", SetHue(0x80FF0000, 85), 0xFF00FF00},
        Case{"saturation to none", ChangeSat(0xFFFF0000, -255), 0xFF808080},
        Case{"brightness clamps high", ChangeBrightness(0xFF102030, 240), 0xFFFFFFFF},
        Case{"brightness clamps low", ChangeBrightness(0xFF102030, -20), 0xFF000C1C},
        Case{"16-bit sums wrap", ChangeBrightness(0xFF102030, 32767), 0xFF000000},
        Case{"alpha wraps modulo 256", ChangeColor(0x80102030, 0, 0, 0, 200), 0x48102030},
        Case{"one step keeps alpha", ChangeColor(0x80102030, -32), 0x80000010},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, c.expected) << c.what;
    }
    EXPECT_EQ(hueValue(ChangeHue(hue10, 300)), 55);
    // TColor 0x00102030 has red 0x30, green 0x20 and blue 0x10; adding 1, 2 and 300 gives 0x31,
    // 0x22 and a clamped 0xFF.
    EXPECT_EQ(StdChangeColor(TColor{0x00102030}, 1, 2, 300), 0x00FF2231);
}

TEST(ColourTransforms, PixelRowsKeepAlphaAndSkipTransparent) {
    std::vector<TvoColor> pixels{0x00102030, 0x80102030, 0xFF102030};
    // The pixel with alpha 0 is skipped; the others gain 16 per channel and keep their alpha.
    ChangePixelsBrightness(pixels, 16);
    EXPECT_EQ(pixels, (std::vector<TvoColor>{0x00102030, 0x80203040, 0xFF203040}));

    std::vector<TvoColor> red{0x40FF0000, 0x00FF0000};
    // Unlike SetHue, the row version keeps alpha 0x40, and it leaves the zero-alpha pixel
    // untouched.
    SetPixelsHue(red, 85);
    EXPECT_EQ(red, (std::vector<TvoColor>{0x4000FF00, 0x00FF0000}));
    // Shifting hue and saturation by 0 must leave the row unchanged.
    ChangePixelsHue(red, 0);
    ChangePixelsSat(red, 0);
    EXPECT_EQ(red, (std::vector<TvoColor>{0x4000FF00, 0x00FF0000}));
    ChangePixelsSat(red, -255);
    EXPECT_EQ(red, (std::vector<TvoColor>{0x40808080, 0x00FF0000}));
}

} // namespace
} // namespace vo
