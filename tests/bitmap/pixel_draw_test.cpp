/*
 * Checks DrawPixels and TilePixels on TvoPixelArea views over vectors. In each Numbered source
 * pixel, the low byte holds its column and the next byte its row, so Column and Row can read back
 * which source pixel landed at each destination pixel. The tests cover nearest-pixel stretching,
 * clipping, rejection of bad rectangles, the kernel each draw mode selects, tiling by whole cells,
 * and negative strides.
 */
#include "skin/bitmap/Vo_bitmap.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace vo {
namespace {

// A pixel area that owns its pixels; each source pixel names its own position.
struct Pixels {
    // data is declared before area, so it is built first, and area can take data.data(). Resizing
    // data would leave area pointing at freed memory.
    std::vector<TvoColor> data;
    TvoPixelArea area;

    Pixels(int width, int height, TvoColor fill)
        : data(static_cast<std::size_t>(width * height), fill), area{data.data(), width, height,
                                                                     width} {}
    static Pixels Numbered(int width, int height) {
        Pixels p(width, height, 0);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Encoding x and y in one byte each holds for areas up to 256 wide and high, which
                // covers every use here.
                p.At(x, y) = 0xFF000000 | static_cast<TvoColor>(y << 8 | x);
            }
        }
        return p;
    }
    TvoColor& At(int x, int y) { return area.Row(y)[x]; }
};

constexpr TvoColor kBlank = 0x12345678;
int Column(TvoColor c) {
    return static_cast<int>(c & 0xFF);
}
int Row(TvoColor c) {
    return static_cast<int>((c >> 8) & 0xFF);
}

TEST(DrawPixels, StretchPicksNearestSourceWithAlignedEnds) {
    struct Case {
        int srcWidth, dstWidth;
        std::vector<int> columns;
    };
    const std::array cases{
        Case{4, 7, {0, 0, 1, 1, 2, 2, 3}},
        Case{10, 1, {4}},
        Case{7, 3, {0, 3, 6}},
        Case{3, 8, {0, 0, 0, 0, 1, 1, 1, 2}},
        Case{5, 5, {0, 1, 2, 3, 4}},
    };
    // Source and destination are square, so the first row checks the horizontal mapping and the
    // first column the vertical one, both against the same list.
    for (const Case& c : cases) {
        Pixels src = Pixels::Numbered(c.srcWidth, c.srcWidth);
        Pixels dst(c.dstWidth, c.dstWidth, kBlank);
        DrawPixels(src.area, {0, 0, c.srcWidth, c.srcWidth}, dst.area,
                   {0, 0, c.dstWidth, c.dstWidth}, TvoDrawMode::Opaque);
        for (int i = 0; i < c.dstWidth; ++i) {
            EXPECT_EQ(Column(dst.At(i, 0)), c.columns[static_cast<std::size_t>(i)])
                << c.srcWidth << " -> " << c.dstWidth << " column " << i;
            EXPECT_EQ(Row(dst.At(0, i)), c.columns[static_cast<std::size_t>(i)])
                << c.srcWidth << " -> " << c.dstWidth << " row " << i;
        }
    }
}

TEST(DrawPixels, ClippedStretchKeepsTheUnclippedMapping) {
    // The destination starts left of the target: the visible columns keep their mapping.
    Pixels src = Pixels::Numbered(4, 1);
    Pixels dst(5, 1, kBlank);
    // The full destination is 7 wide, so the mapping is the 4 to 7 case's 0, 0, 1, 1, 2, 2, 3.
    // Cutting off x = -2 and -1 leaves entries 2 to 6.
    DrawPixels(src.area, {0, 0, 4, 1}, dst.area, {-2, 0, 5, 1}, TvoDrawMode::Opaque);
    const std::vector<int> expected{1, 1, 2, 2, 3};
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(Column(dst.At(x, 0)), expected[static_cast<std::size_t>(x)]) << x;
    }
}

TEST(DrawPixels, NothingDrawnForBadRectangles) {
    struct Case {
        const char* what;
        win::RECT src, dst;
    };
    const std::array cases{
        Case{"source beyond the right edge", {0, 0, 11, 10}, {0, 0, 10, 10}},
        Case{"negative source left", {-1, 0, 9, 10}, {0, 0, 10, 10}},
        Case{"source without area", {3, 3, 3, 8}, {0, 0, 10, 10}},
        Case{"destination outside", {0, 0, 10, 10}, {10, 0, 20, 10}},
        Case{"destination without area", {0, 0, 10, 10}, {5, 5, 4, 8}},
        Case{"destination wider than an int", {0, 0, 10, 10}, {INT32_MIN, 0, INT32_MAX, 10}},
    };
    Pixels src = Pixels::Numbered(10, 10);
    for (const Case& c : cases) {
        Pixels dst(10, 10, kBlank);
        // Each case, including a destination width that overflows int, must leave every pixel
        // blank.
        DrawPixels(src.area, c.src, dst.area, c.dst, TvoDrawMode::Opaque);
        EXPECT_EQ(dst.data, std::vector<TvoColor>(100, kBlank)) << c.what;
    }
}

TEST(DrawPixels, ModesSelectTheirKernels) {
    Pixels src(2, 1, 0);
    src.At(0, 0) = voTransparentVar;
    src.At(1, 0) = 0x80FF0000;
    struct Case {
        TvoDrawMode mode;
        TvoColor first, second;
    };
    const std::array cases{
        Case{TvoDrawMode::Opaque, voTransparentVar, 0x80FF0000},
        Case{TvoDrawMode::Transparent, 0xFF0000FF, 0xFFFF0000},
        Case{TvoDrawMode::AlphaBlend, 0xFF0000FF, 0xBF7F007F},
    };
    for (const Case& c : cases) {
        // Once unscaled and once stretched from a 2-pixel row into 4 (columns 0, 0, 0, 1).
        Pixels same(2, 1, 0xFF0000FF);
        // Opaque copies even the key and alpha 0x80. Transparent skips the key and forces alpha
        // 0xFF. AlphaBlend keeps dst under the key and blends 0x80FF0000 over blue to 0xBF7F007F.
        DrawPixels(src.area, {0, 0, 2, 1}, same.area, {0, 0, 2, 1}, c.mode);
        EXPECT_EQ(same.data, (std::vector<TvoColor>{c.first, c.second}));
        Pixels wide(4, 1, 0xFF0000FF);
        DrawPixels(src.area, {0, 0, 2, 1}, wide.area, {0, 0, 4, 1}, c.mode);
        EXPECT_EQ(wide.data, (std::vector<TvoColor>{c.first, c.first, c.first, c.second}));
    }
}

// The cells tiling drew, as the source offsets found at each destination pixel.
TEST(TilePixels, CellsRepeatFromTheTopLeftCorner) {
    Pixels src = Pixels::Numbered(5, 5);
    for (const TvoDrawMode mode : {TvoDrawMode::Opaque, TvoDrawMode::AlphaBlend}) {
        Pixels dst(9, 6, kBlank);
        // A 3 x 3 source at (1, 1) over a 7 x 4 rectangle at (1, 1): widths 3, 3, 1, heights 3, 1.
        TilePixels(src.area, {1, 1, 4, 4}, dst.area, {1, 1, 8, 5}, {}, mode);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 9; ++x) {
                const bool covered = x >= 1 && x < 8 && y >= 1 && y < 5;
                if (!covered) {
                    EXPECT_EQ(dst.At(x, y), kBlank) << x << "," << y;
                    continue;
                }
                EXPECT_EQ(Column(dst.At(x, y)), 1 + (x - 1) % 3) << x << "," << y;
                EXPECT_EQ(Row(dst.At(x, y)), 1 + (y - 1) % 3) << x << "," << y;
            }
        }
    }
}

TEST(TilePixels, ClipAndSourceFitChooseWholeCells) {
    struct Case {
        const char* what;
        win::RECT src, clip;
        win::RECT drawn; // the union of the drawn cells
    };
    // The destination {0, 0, 8, 7} splits into 3-wide columns at 0, 3 and 6, where the last is cut
    // to width 2, and rows at 0, 3 and 6, where the last is cut to height 1. The source {3, 0, 6,
    // 3} runs past the 5-wide image, but a cut column needs only source columns 3 and 4. With {4,
    // 0, 7, 3}, even the cut column needs column 5, so no cell fits.
    const std::array cases{
        Case{"no clip", {0, 0, 3, 3}, {}, {0, 0, 8, 7}},
        Case{"clip inside one cell draws it whole", {0, 0, 3, 3}, {4, 4, 5, 5}, {3, 3, 6, 6}},
        Case{"clip across cells", {0, 0, 3, 3}, {2, 0, 4, 1}, {0, 0, 6, 3}},
        Case{"clip meeting the cut cells", {0, 0, 3, 3}, {7, 6, 20, 20}, {6, 6, 8, 7}},
        Case{"clip outside", {0, 0, 3, 3}, {8, 0, 9, 9}, {0, 0, 0, 0}},
        // A source running past the image: only cut cells whose part fits are drawn.
        Case{"only the narrow last column fits", {3, 0, 6, 3}, {}, {6, 0, 8, 7}},
        Case{"no cell fits", {4, 0, 7, 3}, {}, {0, 0, 0, 0}},
        Case{"clip wider than an int", {0, 0, 3, 3}, {INT32_MIN, 0, INT32_MAX, 1}, {0, 0, 0, 0}},
        Case{"clip reaching the largest int",
             {0, 0, 3, 3},
             {7, 6, INT32_MAX, INT32_MAX},
             {6, 6, 8, 7}},
    };
    Pixels src = Pixels::Numbered(5, 5);
    for (const Case& c : cases) {
        Pixels dst(10, 10, kBlank);
        TilePixels(src.area, c.src, dst.area, {0, 0, 8, 7}, c.clip, TvoDrawMode::Opaque);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                const bool drawn = x >= c.drawn.left && x < c.drawn.right && y >= c.drawn.top &&
                                   y < c.drawn.bottom;
                if (!drawn) {
                    ASSERT_EQ(dst.At(x, y), kBlank) << c.what << " at " << x << "," << y;
                    continue;
                }
                // This holds because the destination rectangle starts at 0, so x % 3 is the offset
                // inside a cell.
                ASSERT_EQ(Column(dst.At(x, y)), c.src.left + x % 3) << c.what << " at " << x;
                ASSERT_EQ(Row(dst.At(x, y)), c.src.top + y % 3) << c.what << " at " << y;
            }
        }
    }
}

TEST(TilePixels, BottomUpTargetThroughNegativeStride) {
    Pixels src = Pixels::Numbered(2, 2);
    std::vector<TvoColor> memory(6, kBlank);
    // Three rows stored bottom row first.
    const TvoPixelArea bottomUp{memory.data() + 4, 2, 3, -2};
    // With the base at memory + 4 and a stride of -2, row 0 is stored at indexes 4 and 5, row 1 at
    // 2 and 3, and row 2 at 0 and 1. Tiling two source rows into three puts source row 0 into
    // destination rows 0 and 2.
    TilePixels(src.area, {0, 0, 2, 2}, bottomUp, {0, 0, 2, 3}, {}, TvoDrawMode::Opaque);
    EXPECT_EQ(memory, (std::vector<TvoColor>{0xFF000000, 0xFF000001, 0xFF000100, 0xFF000101,
                                             0xFF000000, 0xFF000001}));
}

} // namespace
} // namespace vo
