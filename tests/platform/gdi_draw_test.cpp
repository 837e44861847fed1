/*
 * Pixel-exact tests of the GDI layer. Each test draws onto a gdi_test::Canvas, a 32-bit DIB
 * selected into a memory DC, and checks single pixels, colour counts, or a text picture made with
 * the BlackWhite legend. The Draw fixture gives each test a fresh white 10 x 10 canvas with the
 * black brush selected. Tests that select their own pen or brush select a stock or earlier object
 * back before deleting theirs. The frame-control and icon tests build magenta canvases so
 * untouched pixels stay recognisable. The last test skips canvases and drives a surface DC over a
 * plain pixel vector.
 */
#include "gdi_test_canvas.h"

#include "platform/win/gdi/detail/surface.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/user_draw.h"
#include "platform/win/system/sys_colors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using gdi_test::BlackWhite;
using gdi_test::Canvas;
using win::RGB;

// A white 10 x 10 canvas with a black 1-pixel pen and a black brush.
class Draw : public testing::Test {
protected:
    // Top-down, so At(x, y) row 0 is the first line of Picture(). The fill's zero top byte is
    // masked off by Rgb() anyway.
    Draw() : canvas(10, 10, true, 0x00FFFFFF) {
        win::SelectObject(canvas.Dc(), win::GetStockObject(win::BLACK_BRUSH));
    }
    [[nodiscard]] std::string Picture() const { return canvas.Picture(BlackWhite); }
    Canvas canvas;
};

// LineTo draws up to, but not including, its end point. The first segment covers x 1..4, and the
// second covers (5, 1)..(5, 3), which supplies the fifth '#'. The current position is still left
// at (5, 4).
TEST_F(Draw, LineToExcludesTheEndPoint) {
    win::MoveToEx(canvas.Dc(), 1, 1, nullptr);
    win::LineTo(canvas.Dc(), 5, 1);
    win::LineTo(canvas.Dc(), 5, 4);
    win::POINT at{};
    win::GetCurrentPositionEx(canvas.Dc(), &at);
    EXPECT_EQ(at, (win::POINT{5, 4}));
    EXPECT_EQ(Picture(), "..........\n"
                         ".#####....\n"
                         ".....#....\n"
                         ".....#....\n"
                         "..........\n"
                         "..........\n"
                         "..........\n"
                         "..........\n"
                         "..........\n"
                         "..........\n");
}

// The pen draws the outline on x 1..5 and y 1..4, because right and bottom are exclusive. The grey
// brush fills the inner x 2..4 and y 2..3, which the BlackWhite legend shows as 'x'.
TEST_F(Draw, RectangleOutlinesWithPenAndFillsWithBrush) {
    win::HBRUSH grey = win::CreateSolidBrush(RGB(128, 128, 128));
    win::HGDIOBJ old = win::SelectObject(canvas.Dc(), reinterpret_cast<win::HGDIOBJ>(grey));
    win::Rectangle(canvas.Dc(), 1, 1, 6, 5);
    EXPECT_EQ(Picture(), "..........\n"
                         ".#####....\n"
                         ".#xxx#....\n"
                         ".#xxx#....\n"
                         ".#####....\n"
                         "..........\n"
                         "..........\n"
                         "..........\n"
                         "..........\n"
                         "..........\n");
    // Without a pen the filled area loses its right column and bottom row.
    win::SelectObject(canvas.Dc(), win::GetStockObject(win::NULL_PEN));
    // Clears the first rectangle so the counts below see only the second one.
    canvas.Fill(0x00FFFFFF);
    win::Rectangle(canvas.Dc(), 1, 1, 4, 4);
    // With no pen, Rectangle(1, 1, 4, 4) fills only x 1..2 and y 1..2, which is 2 x 2 = 4 pixels.
    // That is why (3, 3) stays white.
    EXPECT_EQ(canvas.Count(0x808080), 4);
    EXPECT_EQ(canvas.Rgb(2, 2), 0x808080u);
    EXPECT_EQ(canvas.Rgb(3, 3), 0xFFFFFFu);
    win::SelectObject(canvas.Dc(), old);
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(grey));
}

TEST_F(Draw, InsideFramePenStaysInsideTheRectangle) {
    win::HPEN wide = win::CreatePen(win::PS_INSIDEFRAME, 2, RGB(0, 0, 0));
    win::SelectObject(canvas.Dc(), reinterpret_cast<win::HGDIOBJ>(wide));
    win::SelectObject(canvas.Dc(), win::GetStockObject(win::NULL_BRUSH));
    win::Rectangle(canvas.Dc(), 2, 2, 8, 8);
    EXPECT_EQ(Picture(), "..........\n"
                         "..........\n"
                         "..######..\n"
                         "..######..\n"
                         "..##..##..\n"
                         "..##..##..\n"
                         "..######..\n"
                         "..######..\n"
                         "..........\n"
                         "..........\n");
    // Puts a stock pen back so the wide pen is no longer selected when it is deleted.
    win::SelectObject(canvas.Dc(), win::GetStockObject(win::BLACK_PEN));
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(wide));
}

// Each shape is drawn on a cleared canvas in the box 0,0,10,8. Every pixel must then match its
// mirror across both axes, x against 9 - x and y against 7 - y.
TEST_F(Draw, EllipseAndRoundRectAreSymmetric) {
    for (int shape = 0; shape < 2; ++shape) {
        canvas.Fill(0x00FFFFFF);
        if (shape == 0) {
            win::Ellipse(canvas.Dc(), 0, 0, 10, 8);
        } else {
            win::RoundRect(canvas.Dc(), 0, 0, 10, 8, 4, 4);
        }
        // Attaches the current picture to any assertion failure inside this iteration.
        SCOPED_TRACE(Picture());
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 10; ++x) {
                ASSERT_EQ(canvas.Rgb(x, y), canvas.Rgb(9 - x, y)) << x << "," << y;
                ASSERT_EQ(canvas.Rgb(x, y), canvas.Rgb(x, 7 - y)) << x << "," << y;
            }
        }
        EXPECT_EQ(canvas.Rgb(0, 0), 0xFFFFFFu) << "corner is outside";
        EXPECT_EQ(canvas.Rgb(5, 0), 0u) << "top edge is drawn";
        // Row 9 lies below the 8-row box.
        EXPECT_EQ(canvas.Rgb(0, 9), 0xFFFFFFu) << "nothing below the shape";
    }
}

// The path traces square 1..6 and then square 3..8, so the overlap x, y 3..6 is enclosed twice.
TEST_F(Draw, PolygonAlternateFillLeavesTheOverlapEmpty) {
    // Two overlapping squares traced as one path: alternate fill leaves their overlap unfilled.
    const win::POINT points[] = {{1, 1}, {6, 1}, {6, 6}, {3, 6}, {3, 3},
                                 {8, 3}, {8, 8}, {1, 8}, {1, 1}};
    win::SelectObject(canvas.Dc(), win::GetStockObject(win::NULL_PEN));
    // With the null pen only the fill is drawn, so the right and bottom edges at x = 8 and y = 8
    // are left out. That is why (8, 8) stays white while (7, 7) is black.
    win::Polygon(canvas.Dc(), points, 9);
    EXPECT_EQ(canvas.Rgb(2, 2), 0u);
    EXPECT_EQ(canvas.Rgb(4, 4), 0xFFFFFFu) << "overlap";
    EXPECT_EQ(canvas.Rgb(7, 7), 0u);
    EXPECT_EQ(canvas.Rgb(8, 8), 0xFFFFFFu);
}

TEST_F(Draw, XorPenTwiceRestores) {
    // Plants one non-white pixel on the row the line will cross, so the XOR result can be checked
    // on a known value.
    canvas.At(3, 3) = 0x00123456;
    win::SetROP2(canvas.Dc(), win::R2_XORPEN);
    win::HPEN red = win::CreatePen(win::PS_SOLID, 1, RGB(255, 0, 0));
    win::SelectObject(canvas.Dc(), reinterpret_cast<win::HGDIOBJ>(red));
    win::MoveToEx(canvas.Dc(), 0, 3, nullptr);
    win::LineTo(canvas.Dc(), 10, 3);
    EXPECT_EQ(canvas.Rgb(3, 3), 0x00123456u ^ 0x00FF0000u);
    // White XOR red: 0xFFFFFF ^ 0xFF0000 = 0x00FFFF.
    EXPECT_EQ(canvas.Rgb(0, 3), 0x0000FFFFu);
    win::MoveToEx(canvas.Dc(), 0, 3, nullptr);
    win::LineTo(canvas.Dc(), 10, 3);
    EXPECT_EQ(canvas.Rgb(3, 3), 0x00123456u);
    // The second pass restores every pixel, so all 100 pixels are white except the planted one.
    EXPECT_EQ(canvas.Count(0xFFFFFF), 99);
    win::SelectObject(canvas.Dc(), win::GetStockObject(win::BLACK_PEN));
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(red));
}

// Clip, origin and SaveDC state are checked together, and RestoreDC must undo all of them at once.
TEST_F(Draw, ClippingAndOriginsAndSavedStates) {
    win::HDC dc = canvas.Dc();
    const int level = win::SaveDC(dc);
    win::SetViewportOrgEx(dc, 2, 1, nullptr);
    // Device = logical - window origin + viewport origin, so (x, y) maps to (x - 1 + 2, y - 0 +
    // 1).
    win::SetWindowOrgEx(dc, 1, 0, nullptr); // logical (x, y) lands on device (x + 1, y + 1)
    // Logical 0..6 becomes device 1..7. Excluding logical 2..4, which is device 3..5, then punches
    // a hole and makes the region complex.
    EXPECT_EQ(win::IntersectClipRect(dc, 0, 0, 6, 6), win::SIMPLEREGION);
    EXPECT_EQ(win::ExcludeClipRect(dc, 2, 2, 4, 4), win::COMPLEXREGION);
    win::RECT box{};
    EXPECT_EQ(win::GetClipBox(dc, &box), win::COMPLEXREGION);
    // GetClipBox reports the bounds in logical coordinates, so the hole does not shrink it.
    EXPECT_EQ(box, (win::RECT{0, 0, 6, 6}));
    // A blit far larger than the canvas shows exactly the clip: device x, y 1..6 black, minus the
    // 3..4 hole.
    win::PatBlt(dc, -5, -5, 20, 20, win::PATCOPY);
    EXPECT_EQ(Picture(), "..........\n"
                         ".######...\n"
                         ".######...\n"
                         ".##..##...\n"
                         ".##..##...\n"
                         ".######...\n"
                         ".######...\n"
                         "..........\n"
                         "..........\n"
                         "..........\n");
    win::HRGN clip = win::CreateRectRgn(0, 0, 1, 1);
    // GetClipRgn copies the clip into the given region in device coordinates and returns 1 when a
    // clip exists.
    EXPECT_EQ(win::GetClipRgn(dc, clip), 1);
    EXPECT_FALSE(win::PtInRegion(clip, 4, 4)) << "device coordinates";
    EXPECT_TRUE(win::PtInRegion(clip, 1, 1));

    ASSERT_TRUE(win::RestoreDC(dc, level));
    // Preset to 9, 9 so the test notices if GetViewportOrgEx leaves the value untouched.
    win::POINT origin{9, 9};
    win::GetViewportOrgEx(dc, &origin);
    EXPECT_EQ(origin, (win::POINT{0, 0}));
    EXPECT_EQ(win::GetClipRgn(dc, clip), 0) << "clip restored to none";
    // The single saved level was already popped, so a relative restore has nothing to go back to.
    EXPECT_FALSE(win::RestoreDC(dc, -1)) << "nothing left to restore";

    // A selected region clips in device coordinates, whatever the origin.
    canvas.Fill(0x00FFFFFF);
    win::SetRectRgn(clip, 8, 8, 10, 10);
    win::SelectClipRgn(dc, clip);
    win::OffsetViewportOrgEx(dc, 5, 5, nullptr);
    // The origin is now (5, 5) after the restore and the offset, so logical -5..5 covers the whole
    // device. The clip still limits the result to the 2 x 2 = 4 pixels at 8..9.
    win::PatBlt(dc, -5, -5, 10, 10, win::PATCOPY);
    EXPECT_EQ(canvas.Count(0), 4);
    EXPECT_EQ(canvas.Rgb(8, 8), 0u);
    win::SelectClipRgn(dc, nullptr);
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(clip));
}

// The 2 x 2 tile is a checkerboard with black at (0, 0). The expected (x + y) % 2 pattern
// therefore checks the tile's alignment to the canvas origin across all 10 x 10 pixels.
TEST_F(Draw, PatternAndHatchBrushesRepeatEveryEightPixels) {
    Canvas tile(2, 2);
    tile.At(0, 0) = 0;
    tile.At(1, 0) = 0xFFFFFF;
    tile.At(0, 1) = 0xFFFFFF;
    tile.At(1, 1) = 0;
    win::HBRUSH pattern = win::CreatePatternBrush(tile.Bitmap());
    win::RECT all{0, 0, 10, 10};
    win::FillRect(canvas.Dc(), &all, pattern);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            ASSERT_EQ(canvas.Rgb(x, y), ((x + y) % 2 == 0) ? 0u : 0xFFFFFFu) << x << "," << y;
        }
    }
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(pattern));

    // A hatch on a transparent background leaves the gaps alone.
    canvas.Fill(0x00FF0000);
    win::HBRUSH hatch = win::CreateHatchBrush(win::HS_VERTICAL, RGB(0, 0, 0));
    win::SetBkMode(canvas.Dc(), win::TRANSPARENT);
    win::FillRect(canvas.Dc(), &all, hatch);
    // 10 black pixels means one full hatch column in the 10 rows. Every other pixel keeps the red
    // background, because the mode is transparent.
    EXPECT_EQ(canvas.Count(0), 10);
    EXPECT_EQ(canvas.Count(0xFF0000), 90);
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(hatch));
}

// DrawFocusRect XOR-draws a dotted outline, so a second identical call must bring back a fully
// white canvas.
TEST_F(Draw, FocusRectangleTwiceRestoresAndEdgesUseTheScheme) {
    const win::RECT r{1, 1, 9, 9};
    win::DrawFocusRect(canvas.Dc(), &r);
    EXPECT_GT(canvas.Count(0), 10);
    EXPECT_EQ(canvas.Rgb(5, 5), 0xFFFFFFu);
    win::DrawFocusRect(canvas.Dc(), &r);
    EXPECT_EQ(canvas.Count(0xFFFFFF), 100);

    win::RECT edge{0, 0, 10, 10};
    win::DrawEdge(canvas.Dc(), &edge, win::EDGE_SUNKEN, win::BF_RECT | win::BF_ADJUST);
    // A sunken edge is two pixels thick, and BF_ADJUST shrinks the rectangle by that amount on
    // every side.
    EXPECT_EQ(edge, (win::RECT{2, 2, 8, 8}));
    // Converts a COLORREF, stored as 0x00BBGGRR, into the canvas's 0xRRGGBB layout so it compares
    // with Rgb().
    auto sys = [](int index) {
        const win::COLORREF c = win::GetSysColor(index);
        return (static_cast<std::uint32_t>(win::GetRValue(c)) << 16) | (win::GetGValue(c) << 8) |
               win::GetBValue(c);
    };
    // Left side: the outer column is the button shadow and the inner column the dark shadow. The
    // right side uses the highlight outside and the 3D light inside.
    EXPECT_EQ(canvas.Rgb(0, 5), sys(win::COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.Rgb(1, 5), sys(win::COLOR_3DDKSHADOW));
    EXPECT_EQ(canvas.Rgb(9, 5), sys(win::COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(canvas.Rgb(8, 5), sys(win::COLOR_3DLIGHT));
    EXPECT_EQ(canvas.Rgb(5, 5), 0xFFFFFFu);
}

// Each of the 17 kind/state pairs is drawn on a fresh magenta canvas. All 136 pairs of pictures
// must differ.
TEST(FrameControls, GlyphsDifferByKindAndState) {
    struct Case {
        win::UINT type;
        win::UINT state;
    };
    const Case cases[] = {
        {win::DFC_CAPTION, win::DFCS_CAPTIONCLOSE},
        {win::DFC_CAPTION, win::DFCS_CAPTIONMIN},
        {win::DFC_CAPTION, win::DFCS_CAPTIONMAX},
        {win::DFC_CAPTION, win::DFCS_CAPTIONRESTORE},
        {win::DFC_CAPTION, win::DFCS_CAPTIONHELP},
        {win::DFC_CAPTION, win::DFCS_CAPTIONCLOSE | win::DFCS_PUSHED},
        {win::DFC_CAPTION, win::DFCS_CAPTIONCLOSE | win::DFCS_INACTIVE},
        {win::DFC_CAPTION, win::DFCS_CAPTIONCLOSE | win::DFCS_FLAT},
        {win::DFC_SCROLL, win::DFCS_SCROLLUP},
        {win::DFC_SCROLL, win::DFCS_SCROLLDOWN},
        {win::DFC_SCROLL, win::DFCS_SCROLLLEFT},
        {win::DFC_SCROLL, win::DFCS_SCROLLRIGHT},
        {win::DFC_SCROLL, win::DFCS_SCROLLUP | win::DFCS_PUSHED},
        {win::DFC_BUTTON, win::DFCS_BUTTONCHECK},
        {win::DFC_BUTTON, win::DFCS_BUTTONCHECK | win::DFCS_CHECKED},
        {win::DFC_BUTTON, win::DFCS_BUTTONRADIO},
        {win::DFC_BUTTON, win::DFCS_BUTTONRADIO | win::DFCS_CHECKED},
    };
    std::vector<std::string> pictures;
    for (const Case& c : cases) {
        Canvas canvas(16, 14, true, 0x00FF00FF);
        win::RECT r{0, 0, 16, 14};
        ASSERT_TRUE(win::DrawFrameControl(canvas.Dc(), &r, c.type, c.state));
        // Black becomes '#' and magenta becomes a space. Other colours fold to a letter by value
        // mod 26, so two different colours can share a letter.
        pictures.push_back(canvas.Picture([](std::uint32_t p) {
            return p == 0 ? '#' : (p == 0xFF00FF ? ' ' : static_cast<char>('a' + p % 26));
        }));
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        for (std::size_t j = i + 1; j < pictures.size(); ++j) {
            EXPECT_NE(pictures[i], pictures[j]) << "cases " << i << " and " << j << "\n"
                                                << pictures[i];
        }
    }
}

TEST(Icons, ApplicationIconDrawsThroughItsMaskAndScales) {
    win::HICON icon = win::LoadIcon(nullptr, win::IDI_APPLICATION);
    ASSERT_NE(icon, nullptr);
    // Loading the stock icon again returns the same shared handle.
    EXPECT_EQ(win::LoadIcon(nullptr, win::IDI_APPLICATION), icon);
    Canvas canvas(32, 32, true, 0x00FF00FF);
    // Zero width and height let DrawIconEx pick the size. Magenta pixels that survive are the
    // places where the mask left the destination alone.
    ASSERT_TRUE(win::DrawIconEx(canvas.Dc(), 0, 0, icon, 0, 0, 0, nullptr, win::DI_NORMAL));
    const int kept = canvas.Count(0xFF00FF);
    EXPECT_GT(kept, 0) << "transparent pixels keep the destination";
    EXPECT_LT(kept, 32 * 32 / 2);

    auto small = reinterpret_cast<win::HICON>(
        win::CopyImage(reinterpret_cast<win::HANDLE>(icon), win::IMAGE_ICON, 16, 16, 0));
    ASSERT_NE(small, nullptr);
    win::ICONINFO info{};
    // GetIconInfo hands back colour and mask bitmaps that the caller deletes at the end of the
    // test.
    ASSERT_TRUE(win::GetIconInfo(small, &info));
    win::BITMAP bm{};
    win::GetObject(reinterpret_cast<win::HGDIOBJ>(info.hbmColor), sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, 16);

    // An icon made from its parts draws colour where the mask is black only.
    win::HICON made = win::CreateIconIndirect(&info);
    Canvas target(16, 16, true, 0x00FF00FF);
    win::DrawIconEx(target.Dc(), 0, 0, made, 16, 16, 0, nullptr, win::DI_NORMAL);
    // The 16 x 16 copy covers a quarter of the 32 x 32 area, so roughly kept / 4 transparent
    // pixels are expected, within 16.
    EXPECT_NEAR(target.Count(0xFF00FF), kept / 4, 16);
    EXPECT_TRUE(win::DestroyIcon(made));
    // The second destroy of the same handle fails.
    EXPECT_FALSE(win::DestroyIcon(made));
    EXPECT_TRUE(win::DestroyIcon(small));
    EXPECT_TRUE(win::DestroyIcon(icon)) << "shared icons ignore destruction";
    // The shared icon is still drawable after DestroyIcon.
    EXPECT_TRUE(win::DrawIconEx(canvas.Dc(), 0, 0, icon, 0, 0, 0, nullptr, win::DI_NORMAL));
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(info.hbmColor));
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(info.hbmMask));
}

} // namespace

namespace {

// A window DC draws through its origin and never outside its visible region, whatever the
// caller's clip, origin or coordinates.
TEST(SurfaceDc, DrawsOnlyInsideTheVisibleRegion) {
    // A 12 x 8 surface with a stride of 12 pixels. Visible is the surface rectangle 2,1..10,7 with
    // the 4,3..6,5 hole removed, in surface coordinates.
    std::vector<std::uint32_t> pixels(12 * 8, 0x00FFFFFF);
    win::detail::Surface surface{pixels.data(), 12, 8, 12};
    const win::detail::Region visible =
        win::detail::Region::FromRects(std::vector<win::RECT>{{2, 1, 10, 7}})
            .Subtract(win::detail::Region(win::RECT{4, 3, 6, 5}));
    win::HDC dc = win::detail::CreateSurfaceDC(&surface, win::POINT{2, 1}, visible);
    ASSERT_TRUE(win::detail::IsSurfaceDC(dc));
    win::SelectObject(dc, win::GetStockObject(win::BLACK_BRUSH));
    // A huge blit shows the clip directly: only pixels inside the visible region turn black.
    win::PatBlt(dc, -100, -100, 1000, 1000, win::PATCOPY);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool inside = visible.Contains(x, y);
            ASSERT_EQ(pixels[y * 12 + x], inside ? 0u : 0xFFFFFFu) << x << "," << y;
        }
    }
    EXPECT_EQ(win::GetPixel(dc, 0, 0), win::RGB(0, 0, 0)) << "device (0, 0) is surface (2, 1)";
    win::RECT box{};
    EXPECT_EQ(win::GetClipBox(dc, &box), win::COMPLEXREGION);
    // The visible bounds 2..10 and 1..7, shifted by the (2, 1) origin, give device 0..8 and 0..6.
    EXPECT_EQ(box, (win::RECT{0, 0, 8, 6}));

    // Moved to another origin, the same DC follows.
    std::fill(pixels.begin(), pixels.end(), 0x00FFFFFF);
    // Retargeting swaps the origin and the region in place; the handle stays the same.
    win::detail::RetargetSurfaceDC(dc, &surface, win::POINT{0, 0},
                                   win::detail::Region(win::RECT{0, 0, 1, 1}));
    win::PatBlt(dc, 0, 0, 5, 5, win::PATCOPY);
    EXPECT_EQ(pixels[0], 0u);
    // The 5 x 5 blit is limited by the 1 x 1 region to the single pixel 0.
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0u), 1);
    EXPECT_FALSE(win::DeleteDC(dc)) << "window DCs are released, not deleted";
    win::detail::FreeSurfaceDC(dc);
    EXPECT_FALSE(win::detail::IsSurfaceDC(dc));
    // Drawing through a freed handle fails instead of touching the pixels.
    EXPECT_FALSE(win::PatBlt(dc, 0, 0, 1, 1, win::PATCOPY));
}

} // namespace
