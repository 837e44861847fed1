/*
 * Tests the canvas helpers: copying a bitmap turned a quarter, vertical text, transparent text and
 * its measuring, two-coloured edges, and shape wrappers that set their own pen and brush. It also
 * covers halftone fills aligned to the origin, radial gradients that keep the caller's clip,
 * centred icons and the mapping from bit depth to pixel format. Framework colours keep red in the
 * low byte, while TvoColor keeps red in byte 2. This is why kFrameworkRed is 0x0000FF but a
 * painted red pixel reads back as 0xFF0000. Most checks compare colour bytes only, through
 * ExpectPixels.
 */
#include "skin/bitmap/Vo_utils.h"

#include "platform/vcl/graphics.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/user_draw.h"
#include "platform/win/messages.h"
#include "platform/win/system/system.h"
#include "platform/win/text/text.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>

namespace vo {
namespace {

constexpr vcl::TColor kFrameworkRed = 0x0000FF;
constexpr vcl::TColor kFrameworkBlue = 0xFF0000;
constexpr vcl::TColor kFrameworkWhite = 0xFFFFFF;
constexpr TvoColor kBackground = 0xFF204060;

// Drops the alpha byte so tests compare colour bytes only.
TvoColor RgbOf(TvoColor c) {
    return c & 0x00FFFFFF;
}

// Checks every pixel of `b` against `expected(x, y)`, colour bytes only.
void ExpectPixels(const TvoBitmap& b, const std::function<TvoColor(int, int)>& expected,
                  const char* what) {
    // Walks the whole bitmap, so any stray pixel outside the expected shape fails with its
    // coordinates.
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) {
            EXPECT_EQ(RgbOf(b.GetPixel(x, y)), RgbOf(expected(x, y)))
                << what << " " << x << "," << y;
        }
    }
}

// A 3 by 2 source is turned into a 2 by 3 target, and each pixel's landing place is checked.
TEST(QuarterTurn, EveryPixelLandsWhereTheTurnPutsIt) {
    constexpr TvoColor kA = 0xFF0000A1, kB = 0xFF0000B2, kC = 0xFF0000C3, kD = 0xFF0000D4,
                       kF = 0xFF0000F6, kBg = 0xFF000000;
    TvoBitmap source; // A B C / D key F
    source.SetSize(3, 2);
    for (const auto& [x, y, c] :
         std::array<std::tuple<int, int, TvoColor>, 6>{{{0, 0, kA},
                                                        {1, 0, kB},
                                                        {2, 0, kC},
                                                        {0, 1, kD},
                                                        {1, 1, voTransparentVar},
                                                        {2, 1, kF}}}) {
        source.SetPixel(x, y, c);
    }
    struct Case {
        bool clockwise;
        // Cell i is at x = i % 2 and y = i / 2; clockwise, source (0, 0) goes to index 1, which is
        // (1, 0).
        std::array<TvoColor, 6> rows; // 2 x 3 target, row by row
    };
    // Clockwise, the top-left pixel ends at the top-right corner; the key pixel is not copied.
    const std::array cases{
        Case{true, {kD, kA, kBg, kB, kF, kC}},
        Case{false, {kC, kF, kB, kBg, kA, kD}},
    };
    for (const Case& c : cases) {
        TvoBitmap target;
        target.SetSize(2, 3);
        target.Clear(kBg);
        // The key pixel's target cell (index 2 clockwise, 3 counter-clockwise) keeps kBg, which
        // shows that the key is skipped rather than copied.
        CopyQuarterTurned(source, target, c.clockwise);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(target.GetPixel(i % 2, i / 2), c.rows[i])
                << (c.clockwise ? "clockwise " : "counter-clockwise ") << i;
        }
    }
    // A target the same size as the source, not swapped, gets nothing copied, so pixel (1, 0)
    // stays kBg.
    TvoBitmap wrongSize;
    wrongSize.SetSize(3, 2);
    wrongSize.Clear(kBg);
    CopyQuarterTurned(source, wrongSize, true);
    EXPECT_EQ(wrongSize.GetPixel(1, 0), kBg);
}

TEST(VerticalText, MatchesTheUprightRenderingTurned) {
    struct Case {
        const char* what;
        bool clockwise;
        win::RECT rect;
        win::UINT format;
        bool drawn;
    };
    const win::UINT centred = win::DT_SINGLELINE | win::DT_CENTER | win::DT_VCENTER;
    const std::array cases{
        Case{"clockwise", true, {3, 2, 17, 38}, centred, true},
        Case{"counter-clockwise", false, {3, 2, 17, 38}, centred, true},
        Case{"top-left flags", true, {0, 0, 20, 40}, win::DT_SINGLELINE, true},
        Case{"one pixel", true, {5, 5, 6, 6}, centred, true},
        Case{"zero width", true, {5, 5, 5, 30}, centred, false},
        Case{"negative width", false, {9, 5, 4, 30}, centred, false},
        Case{"negative height", true, {4, 30, 9, 5}, centred, false},
    };
    for (const Case& c : cases) {
        TvoBitmap target;
        target.SetSize(20, 40);
        target.Clear(kBackground);
        vcl::TCanvas* canvas = target.Canvas();
        canvas->Font()->SetHeight(-11);
        canvas->Font()->SetColor(kFrameworkWhite);
        const int result = DrawVerticalText(*canvas, "Wg", c.rect, c.clockwise, c.format);

        if (!c.drawn) {
            EXPECT_EQ(result, 0) << c.what;
            ExpectPixels(
                target, [](int, int) { return kBackground; }, c.what);
            continue;
        }
        // For {3, 2, 17, 38}, w is 14 and h is 36, so the upright reference is 36 wide and 14
        // tall.
        const int w = RectWidth(c.rect);
        const int h = RectHeight(c.rect);
        TvoBitmap upright;
        upright.SetSize(h, w);
        // Filling with the transparent key lets untouched upright pixels map back to the
        // background below.
        upright.Clear(voTransparentVar);
        upright.Canvas()->Font()->Assign(canvas->Font());
        // DrawVerticalText must return what DrawText returns for the same text in the upright
        // rectangle.
        EXPECT_EQ(result, DrawText(*upright.Canvas(), "Wg", {0, 0, h, w}, c.format)) << c.what;
        const auto expected = [&](int x, int y) -> TvoColor {
            const int u = x - c.rect.left;
            const int v = y - c.rect.top;
            if (u < 0 || v < 0 || u >= w || v >= h) {
                return kBackground;
            }
            // Inverse of the turn: target (u, v) came from upright (v, w - 1 - u) clockwise,
            // from (h - 1 - v, u) otherwise.
            const TvoColor p =
                c.clockwise ? upright.GetPixel(v, w - 1 - u) : upright.GetPixel(h - 1 - v, u);
            return p == voTransparentVar ? kBackground : p;
        };
        ExpectPixels(target, expected, c.what);
        // A one-pixel rectangle cannot hold ten inked pixels, so the ink count is checked only for
        // wider rectangles.
        if (w > 1) {
            int ink = 0;
            for (int y = 0; y < 40; ++y) {
                for (int x = 0; x < 20; ++x) {
                    ink += target.GetPixel(x, y) != kBackground ? 1 : 0;
                }
            }
            EXPECT_GT(ink, 10) << c.what;
        }
    }
}

TEST(CanvasText, DrawsTransparentlyInsideTheRectangleAndMeasures) {
    TvoBitmap b;
    b.SetSize(60, 20);
    b.Clear(kBackground);
    vcl::TCanvas* canvas = b.Canvas();
    // A red brush would show up if the text were drawn opaque, so any changed pixel must not be
    // red.
    canvas->Brush()->SetColor(kFrameworkRed); // would paint the background if it were opaque
    canvas->Font()->SetColor(kFrameworkWhite);
    canvas->Font()->SetHeight(-11);
    const win::RECT rect{4, 2, 50, 18};
    // For single-line text, DrawText returns the text height.
    EXPECT_EQ(DrawText(*canvas, "Hi", rect, win::DT_SINGLELINE), TextHeight(*canvas, "Hi"));
    int ink = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 60; ++x) {
            const TvoColor p = b.GetPixel(x, y);
            const bool inside = x >= 4 && x < 50 && y >= 2 && y < 18;
            if (!inside) {
                EXPECT_EQ(p, kBackground) << x << "," << y;
            } else if (p != kBackground) {
                EXPECT_NE(RgbOf(p), 0xFF0000u) << x << "," << y;
                ++ink;
            }
        }
    }
    EXPECT_GT(ink, 5);

    // Without flags, or with DT_SINGLELINE, the measured width must equal the canvas's own
    // TextWidth.
    EXPECT_EQ(TextWidth(*canvas, "aa bb"), canvas->TextWidth("aa bb"));
    EXPECT_EQ(TextWidth(*canvas, "aa bb", win::DT_SINGLELINE), canvas->TextWidth("aa bb"));
    // Measured in a zero-width rectangle, word breaking leaves the longest word.
    EXPECT_EQ(TextWidth(*canvas, "aa bb", win::DT_WORDBREAK), canvas->TextWidth("aa"));
}

// The rectangle ends at 9 exclusive, so the edge lies on rows and columns 1 and 8.
TEST(CanvasWrappers, EdgeIsTwoColouredAndExact) {
    TvoBitmap b;
    b.SetSize(10, 10);
    b.Clear(kBackground);
    DrawEdge(*b.Canvas(), {1, 1, 9, 9}, kFrameworkRed, kFrameworkBlue);
    ExpectPixels(
        b,
        [](int x, int y) -> TvoColor {
            // Red takes the top and left lines up to 7; blue takes the bottom and right lines,
            // including corners (8, 1) and (1, 8).
            if ((x == 1 && y >= 1 && y <= 7) || (y == 1 && x >= 1 && x <= 7)) {
                return 0xFF0000;
            }
            if ((x == 8 && y >= 1 && y <= 8) || (y == 8 && x >= 1 && x <= 8)) {
                return 0x0000FF;
            }
            return kBackground;
        },
        "edge");
}

// Each case redraws from a cleared bitmap, so a pen or brush left over by one helper would show up
// in the next.
TEST(CanvasWrappers, ShapesSetTheirOwnPenAndBrush) {
    TvoBitmap b;
    b.SetSize(10, 10);
    vcl::TCanvas& canvas = *b.Canvas();
    struct Case {
        const char* what;
        std::function<void()> draw;
        std::function<TvoColor(int, int)> expected;
    };
    const auto inBox = [](int x, int y, int l, int t, int r, int btm) {
        return x >= l && x < r && y >= t && y < btm;
    };
    const std::array<Case, 3> cases{{
        {"frame only", [&] { DrawRect(canvas, 2, 2, 8, 7, kFrameworkBlue); },
         [&](int x, int y) -> TvoColor {
             // The frame is one pixel wide: inside {2, 2, 8, 7}, but not inside {3, 3, 7, 6}.
             const bool frame = inBox(x, y, 2, 2, 8, 7) && !inBox(x, y, 3, 3, 7, 6);
             return frame ? 0x0000FF : kBackground;
         }},
        // A halftone fill leaves its pattern as the brush; a solid fill must not use it.
        {"solid after halftone",
         [&] {
             FillHalftoneRect(canvas, {0, 0, 10, 10}, kFrameworkRed, kFrameworkBlue);
             FillRect(canvas, {0, 0, 10, 10}, kFrameworkWhite);
         },
         [](int, int) -> TvoColor { return 0xFFFFFF; }},
        {"line end excluded",
         [&] {
             MoveTo(canvas, 1, 4);
             LineTo(canvas, 6, 4, kFrameworkRed);
         },
         [&](int x, int y) -> TvoColor {
             // The line from x 1 to x 6 paints 1 to 5; the end point is not drawn.
             return y == 4 && x >= 1 && x < 6 ? 0xFF0000 : kBackground;
         }},
    }};
    for (const Case& c : cases) {
        b.Clear(kBackground);
        c.draw();
        ExpectPixels(b, c.expected, c.what);
    }
}

TEST(HalftoneFills, CheckerboardAlignedToTheOriginAndClippedAtZero) {
    TvoBitmap b;
    b.SetSize(10, 10);
    b.Clear(kBackground);
    vcl::TCanvas& canvas = *b.Canvas();
    // The rectangle starts at -3, so drawing begins at column 0 and runs to 7, rows 2 to 8.
    FillHalftoneRect(canvas, {-3, 2, 8, 9}, kFrameworkRed, kFrameworkBlue);
    ExpectPixels(
        b,
        [](int x, int y) -> TvoColor {
            if (x >= 8 || y < 2 || y >= 9) {
                return kBackground;
            }
            // The pattern is tied to the origin, not to the rectangle: (0, 2) takes the second
            // colour (blue), and (1, 2) the first (red).
            return x % 2 == y % 2 ? 0x0000FF : 0xFF0000;
        },
        "rectangle");
    // After the fill, the brush still holds the pattern bitmap.
    EXPECT_NE(canvas.Brush()->Bitmap(), nullptr);

    // A second fill with other colours is not served from the first pattern.
    b.Clear(kBackground);
    const std::array<win::POINT, 4> square{{{1, 1}, {6, 1}, {6, 6}, {1, 6}}};
    // Only 3 points are passed, so the fill is the triangle (1,1), (6,1), (6,6); (0,0) and (8,8)
    // stay background.
    FillHalftonePolygon(canvas, square.data(), 3, kFrameworkWhite, kFrameworkRed);
    // With white then red, cells where x % 2 == y % 2 take red, as at (2, 2) and (3, 3); (3, 2)
    // takes white.
    EXPECT_EQ(RgbOf(b.GetPixel(2, 2)), 0xFF0000u);
    EXPECT_EQ(RgbOf(b.GetPixel(3, 2)), 0xFFFFFFu);
    EXPECT_EQ(RgbOf(b.GetPixel(3, 3)), 0xFF0000u);
    EXPECT_EQ(b.GetPixel(8, 8), kBackground);
    EXPECT_EQ(b.GetPixel(0, 0), kBackground);

    b.Clear(kBackground);
    // Moving the left edge from -5 to 0 leaves the rectangle zero wide, so nothing is painted.
    FillHalftoneRect(canvas, {-5, -5, 0, 4}, kFrameworkRed, kFrameworkBlue);
    ExpectPixels(
        b, [](int, int) { return kBackground; }, "empty after moving to 0");
}

TEST(RadialGradient, CirclesFromTheCentreOutwardsClippedToTheRectangle) {
    TvoBitmap b;
    b.SetSize(120, 120);
    vcl::TCanvas& canvas = *b.Canvas();
    const win::RECT rect{10, 10, 110, 110};
    // Accepts only the 51 red levels 255 * i / 50, rounded for i 0 to 50, so the gradient must
    // paint in bands.
    const auto isBand = [](int red) {
        for (int i = 0; i <= 50; ++i) {
            if (red == static_cast<int>(std::nearbyint(255.0 * i / 50))) {
                return true;
            }
        }
        return false;
    };

    b.Clear(kBackground);
    // The centre {50, 50} is relative to the rectangle, so it lands on pixel (60, 60), which must
    // be the start colour, black.
    FillRadialGradientRect(canvas, rect, 0x000000, kFrameworkRed, {50, 50});
    EXPECT_EQ(RgbOf(b.GetPixel(60, 60)), 0x000000u);
    int previous = 0;
    // Moving right from the centre, red must never fall, green must stay 0, and the edge must
    // reach past 100.
    for (int x = 60; x < 110; ++x) {
        const int red = RedOf(b.GetPixel(x, 60));
        EXPECT_TRUE(isBand(red)) << x;
        EXPECT_GE(red, previous) << x;
        EXPECT_EQ(GreenOf(b.GetPixel(x, 60)), 0) << x;
        previous = red;
    }
    EXPECT_GT(previous, 100);
    // The pixels just outside each side of the rectangle must stay background.
    for (const auto& [x, y] :
         std::array<std::pair<int, int>, 4>{{{9, 60}, {110, 60}, {60, 9}, {60, 110}}}) {
        EXPECT_EQ(b.GetPixel(x, y), kBackground) << x << "," << y;
    }
    win::HRGN probe = win::CreateRectRgn(0, 0, 1, 1);
    // GetClipRgn returns 0 when the DC has no clip region, so the gradient must not leave one
    // behind.
    EXPECT_EQ(win::GetClipRgn(canvas.Handle(), probe), 0);
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(probe));

    // Centred on the top-left corner, the largest circle (radius 102) misses the far corner;
    // the colours are plain bytes, so a system colour code is not resolved.
    b.Clear(kBackground);
    FillRadialGradientRect(canvas, rect, static_cast<vcl::TColor>(0x8000000F), kFrameworkBlue,
                           {0, 0});
    // The raw value 0x8000000F is used as plain bytes, so its low byte 0x0F appears as red
    // 0x0F0000 at the centre.
    EXPECT_EQ(RgbOf(b.GetPixel(10, 10)), 0x0F0000u);
    // Pixel (109, 109) lies at offset (99, 99) from the centre, about 140 away, which is beyond
    // radius 102; (80, 10) lies 70 away, which is inside.
    EXPECT_EQ(b.GetPixel(109, 109), kBackground);
    EXPECT_NE(b.GetPixel(80, 10), kBackground);
}

// A caller that clipped the canvas (to the left half here, with the origin moved by 5) keeps its
// clip, and the circles stay inside it as well as inside the rectangle.
TEST(RadialGradient, KeepsTheCallersClip) {
    TvoBitmap b;
    b.SetSize(120, 120);
    b.Clear(kBackground);
    vcl::TCanvas& canvas = *b.Canvas();
    win::HDC dc = canvas.Handle();
    // An origin of -5 maps logical (0, 0) to device (5, 5); the clip region below is in device
    // units.
    win::SetWindowOrgEx(dc, -5, -5, nullptr);
    win::HRGN half = win::CreateRectRgn(0, 0, 60, 120);
    win::SelectClipRgn(dc, half);

    FillRadialGradientRect(canvas, win::RECT{10, 10, 110, 110}, 0x000000, kFrameworkRed, {50, 50});

    EXPECT_NE(b.GetPixel(30, 60), kBackground);
    for (const int x : {60, 80, 114}) {
        EXPECT_EQ(b.GetPixel(x, 60), kBackground) << x;
    }
    // The rectangle starts at logical 10, which is device 15, so device column 14 is outside it.
    EXPECT_EQ(b.GetPixel(14, 60), kBackground); // left of the rectangle, shifted by the origin
    win::HRGN after = win::CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn returns 1 when a region is set, and the region must equal the caller's.
    ASSERT_EQ(win::GetClipRgn(dc, after), 1);
    EXPECT_TRUE(win::EqualRgn(after, half));
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(after));
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(half));
    // Puts the origin back so the shared DC is left as it was found.
    win::SetWindowOrgEx(dc, 0, 0, nullptr);
}

TEST(CanvasWrappers, IconSitsWhereASmallIconWouldBeCentred) {
    const std::array<std::uint32_t, 16> red{0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000,
                                            0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000,
                                            0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000,
                                            0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000};
    // An all-zero AND mask makes every icon pixel opaque; each mask row of four bits fits in the
    // two bytes that a 1-bit row is padded to.
    const std::array<std::uint8_t, 8> opaqueMask{};
    win::ICONINFO info;
    info.hbmColor = win::CreateBitmap(4, 4, 1, 32, red.data());
    info.hbmMask = win::CreateBitmap(4, 4, 1, 1, opaqueMask.data());
    const win::HICON icon = win::CreateIconIndirect(&info);
    // CreateIconIndirect copies the bitmaps, so they can be deleted right away.
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(info.hbmColor));
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(info.hbmMask));
    ASSERT_NE(icon, nullptr);

    TvoBitmap b;
    b.SetSize(30, 30);
    b.Clear(kBackground);
    // A small icon's square centred in (3, 1, 3 + 16 + 5, 1 + 16 + 3) starts at (5, 2).
    const int small = win::GetSystemMetrics(win::SM_CXSMICON);
    ASSERT_EQ(small, win::GetSystemMetrics(win::SM_CYSMICON));
    // The rectangle is small + 5 wide and small + 3 tall, so the centred small square is offset by
    // 2 and 1; the 4 by 4 icon therefore covers x 5 to 8 and y 2 to 5.
    const win::RECT rect{3, 1, 3 + small + 5, 1 + small + 3};
    DrawIcon(*b.Canvas(), rect, icon);
    ExpectPixels(
        b,
        [](int x, int y) -> TvoColor {
            return x >= 5 && x < 9 && y >= 2 && y < 6 ? 0xFF0000 : kBackground;
        },
        "icon");
    b.Clear(kBackground);
    // A null icon must draw nothing.
    DrawIcon(*b.Canvas(), rect, nullptr);
    ExpectPixels(
        b, [](int, int) { return kBackground; }, "no icon");
    win::DestroyIcon(icon);
}

TEST(PixelFormat, ScreenBitmapsAre32Bit) {
    EXPECT_EQ(GetPixelFormat(), vcl::TPixelFormat::pf32bit);
    EXPECT_EQ(CPixelFormat(), vcl::TPixelFormat::pf32bit);
}

// The depth-to-format mapping the screen query shares with the toolkit's bitmap; a depth without
// a format is left to the caller (the screen query answers pfCustom, a loaded bitmap pf32bit).
TEST(PixelFormat, DepthsMapToTheirFormatsAndOthersToNone) {
    using vcl::TPixelFormat;
    // Only the seven listed depths map to a format; 0, 2, 48 and a negative depth give no value.
    const std::pair<int, std::optional<TPixelFormat>> cases[] = {
        {1, TPixelFormat::pf1bit},   {4, TPixelFormat::pf4bit},   {8, TPixelFormat::pf8bit},
        {15, TPixelFormat::pf15bit}, {16, TPixelFormat::pf16bit}, {24, TPixelFormat::pf24bit},
        {32, TPixelFormat::pf32bit}, {0, std::nullopt},           {2, std::nullopt},
        {48, std::nullopt},          {-32, std::nullopt},
    };
    for (const auto& [bitCount, format] : cases) {
        EXPECT_EQ(vcl::PixelFormatOfBitCount(bitCount), format) << bitCount;
    }
}

} // namespace
} // namespace vo
