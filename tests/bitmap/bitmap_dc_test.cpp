/*
 * Tests TvoBitmap drawing onto device contexts. The targets are a DC owned by another registered
 * TvoBitmap and foreign memory DCs, which ForeignSurface builds on top-down or bottom-up 32-bit
 * DIB sections whose bits the test reads directly. The cases cover logical-to-device origin
 * shifts, the opaque, colour-key and blend modes chosen by the source's flags, tiling, and the
 * region of non-transparent pixels that CreateRegionFromBitmap builds.
 */
#include "skin/bitmap/Vo_bitmap.h"
#include "skin/bitmap/Vo_utils.h"

#include "platform/win/gdi/gdi.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vo {
namespace {

// A memory DC on a 32-bit DIB section that no TvoBitmap knows: the "foreign" target.
class ForeignSurface {
public:
    ForeignSurface(int width, int height, bool bottomUp) : m_Width(width), m_Height(height) {
        win::BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(win::BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height makes a top-down DIB, so row 0 of m_Bits is the top line; a positive
        // height gives bottom-up storage, which At undoes.
        info.bmiHeader.biHeight = bottomUp ? height : -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_Bitmap = win::CreateDIBSection(nullptr, &info, win::DIB_RGB_COLORS, &bits, nullptr, 0);
        m_Bits = static_cast<TvoColor*>(bits);
        m_DC = win::CreateCompatibleDC(nullptr);
        m_Old = win::SelectObject(m_DC, reinterpret_cast<win::HGDIOBJ>(m_Bitmap));
        m_BottomUp = bottomUp;
    }
    ~ForeignSurface() {
        // The original object is selected back first because GDI won't delete a bitmap that is
        // still selected into a DC.
        win::SelectObject(m_DC, m_Old);
        win::DeleteDC(m_DC);
        win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(m_Bitmap));
    }
    // False when CreateDIBSection or CreateCompatibleDC failed; tests assert it before touching
    // the bits.
    [[nodiscard]] bool Valid() const { return m_Bits != nullptr && m_DC != nullptr; }
    [[nodiscard]] win::HDC DC() const { return m_DC; }
    TvoColor& At(int x, int y) {
        // In a bottom-up section the top line is the last stored row: with height 3, y 0 is row 2.
        const int row = m_BottomUp ? m_Height - 1 - y : y;
        return m_Bits[row * m_Width + x];
    }
    void Fill(TvoColor c) { std::fill(m_Bits, m_Bits + m_Width * m_Height, c); }

private:
    int m_Width;
    int m_Height;
    bool m_BottomUp;
    win::HBITMAP m_Bitmap = nullptr;
    TvoColor* m_Bits = nullptr;
    win::HDC m_DC = nullptr;
    win::HGDIOBJ m_Old = nullptr;
};

TvoColor RgbOf(TvoColor c) {
    return c & 0x00FFFFFF;
}

TEST(TvoBitmapOnDC, RegisteredBitmapIsDrawnInMemoryThroughTheOrigin) {
    TvoBitmap target;
    target.SetSize(4, 4);
    target.Clear(0xFF0000FF);
    TvoBitmap src;
    src.SetSize(1, 1);
    src.Clear(0x80FF0000);
    src.SetAlphaBlend(true);
    // Logical (10, 10) is device (1, 2).
    win::SetWindowOrgEx(target.DC(), 9, 8, nullptr);
    src.Draw(target.DC(), 10, 10);
    win::SetWindowOrgEx(target.DC(), 0, 0, nullptr);
    EXPECT_EQ(target.GetPixel(1, 2), 0xBF7F007Fu); // exact, alpha included
    EXPECT_EQ(target.GetPixel(0, 0), 0xFF0000FFu);
}

TEST(TvoBitmapOnDC, ForeignContextByFlags) {
    TvoBitmap src;
    src.SetSize(2, 1);
    src.SetPixel(0, 0, voTransparentVar);
    src.SetPixel(1, 0, 0x80FF0000);
    struct Case {
        const char* what;
        bool alphaBlend, transparent;
        TvoColor first, second;
    };
    // The opaque case shows that voTransparentVar is unchanged by RgbOf, so its alpha byte is 0.
    // Blending that pixel therefore leaves the blue background, while the colour-key case skips it
    // and writes the second pixel fully opaque.
    const std::array cases{
        Case{"opaque", false, false, voTransparentVar, 0xFF0000},
        Case{"colour key", false, true, 0x0000FF, 0xFF0000},
        Case{"blend", true, false, 0x0000FF, 0x7F007F},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh surface, so one mode's writes can't show up in the next.
        ForeignSurface surface(4, 2, false);
        ASSERT_TRUE(surface.Valid());
        surface.Fill(0xFF0000FF);
        src.SetAlphaBlend(c.alphaBlend);
        src.SetTransparent(c.transparent);
        // Stretched to twice the width: columns 0, 0, 1, 1 after the end-point rule of the core.
        src.Draw(surface.DC(), {0, 1, 2, 2});
        EXPECT_EQ(RgbOf(surface.At(0, 1)), c.first) << c.what;
        EXPECT_EQ(RgbOf(surface.At(1, 1)), c.second) << c.what;
        // Column 2 of row 1 and all of row 0 lie outside the destination rectangle and must keep
        // the blue fill.
        EXPECT_EQ(RgbOf(surface.At(2, 1)), 0x0000FFu) << c.what;
        EXPECT_EQ(RgbOf(surface.At(0, 0)), 0x0000FFu) << c.what;
    }
}

TEST(TvoBitmapOnDC, TileWritesBottomUpSectionsDirectly) {
    TvoBitmap src;
    src.SetSize(2, 2);
    src.SetPixel(0, 0, 0x10000001);
    src.SetPixel(1, 0, 0x10000002);
    src.SetPixel(0, 1, 0x10000003);
    src.SetPixel(1, 1, 0x10000004);
    for (const bool bottomUp : {true, false}) {
        ForeignSurface surface(5, 3, bottomUp);
        ASSERT_TRUE(surface.Valid());
        surface.Fill(0);
        // The viewport origin maps logical (0, 0) to device (1, 0), so the tile starts one column
        // in and device columns 0 and 4 must stay 0.
        win::SetViewportOrgEx(surface.DC(), 1, 0, nullptr);
        // A 3 x 3 area tiled from the 2 x 2 source repeats column 0 and row 0 after column 1 and
        // row 1.
        src.Tile(surface.DC(), {0, 0, 3, 3}, {0, 0, 2, 2});
        // Device columns 1 .. 3 hold source columns 0, 1, 0; rows 0, 1, 0.
        const std::array<std::array<TvoColor, 3>, 3> expected{{
            {0x000001, 0x000002, 0x000001},
            {0x000003, 0x000004, 0x000003},
            {0x000001, 0x000002, 0x000001},
        }};
        for (int y = 0; y < 3; ++y) {
            EXPECT_EQ(surface.At(0, y), 0u);
            EXPECT_EQ(surface.At(4, y), 0u);
            for (int x = 0; x < 3; ++x) {
                EXPECT_EQ(RgbOf(surface.At(x + 1, y)), expected[y][x])
                    << (bottomUp ? "bottom-up " : "top-down ") << x << "," << y;
            }
        }
        // Only the bottom-up surface is checked for alpha; the top-down result is compared by RGB
        // alone.
        if (bottomUp) {
            // Written in memory by our kernels: alpha kept.
            EXPECT_EQ(surface.At(1, 0), 0x10000001u);
        }
    }
}

TEST(Regions, CreateRegionFromBitmapIsExact) {
    TvoBitmap b;
    b.SetSize(4, 1);
    b.Clear(0xFFFF0000);
    b.SetPixel(0, 0, voTransparentVar);
    b.SetPixel(3, 0, voTransparentVar);
    // Pixels 0 and 3 are transparent, so the region covers columns 1 and 2 shifted by (10, 20),
    // giving the box 11..13 by 20..21.
    win::HRGN region = CreateRegionFromBitmap(&b, 10, 20);
    ASSERT_NE(region, nullptr);
    win::RECT box;
    win::GetRgnBox(region, &box);
    EXPECT_EQ(box, (win::RECT{11, 20, 13, 21}));
    EXPECT_TRUE(win::PtInRegion(region, 12, 20));
    // Region right edges are exclusive: x 13 is where the last opaque pixel, column 2, ends.
    EXPECT_FALSE(win::PtInRegion(region, 13, 20));
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(region));
    TvoBitmap empty;
    // A bitmap with no pixels yields no region at all rather than an empty one.
    EXPECT_EQ(CreateRegionFromBitmap(&empty, 0, 0), nullptr);
}

} // namespace
} // namespace vo
