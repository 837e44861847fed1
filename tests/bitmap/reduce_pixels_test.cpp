// Reducing pixel areas with the area filter: averages weighted by overlap, colour-key holes,
// colours weighted by alpha.
#include "skin/bitmap/Vo_bitmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace vo {
namespace {

constexpr TvoColor kKey = voTransparentVar;

struct TAreaSize {
    int width, height;
};

// Each case gives the source pixels row by row with no gaps, so width is also the stride.
struct ReduceCase {
    const char* what;
    TAreaSize from;
    TAreaSize to;
    bool alphaBlend;
    std::vector<TvoColor> source;
    std::vector<TvoColor> expected;
};

const ReduceCase kCases[] = {
    {.what = "2 x 2 blocks average",
     .from = {.width = 4, .height = 2},
     .to = {.width = 2, .height = 1},
     .alphaBlend = false,
     .source = {0xFF000000, 0xFF0000FF, 0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF000000, 0xFFFF0000,
                0xFFFF0000},
     .expected = {0xFF004040, 0xFFFF0000}},
    {.what = "a one-pixel line keeps its share instead of vanishing or staying whole",
     .from = {.width = 4, .height = 1},
     .to = {.width = 2, .height = 1},
     .alphaBlend = false,
     .source = {0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF000000},
     .expected = {0xFF808080, 0xFF000000}},
    {.what = "three to two weighs the middle pixel half to each side",
     .from = {.width = 3, .height = 1},
     .to = {.width = 2, .height = 1},
     .alphaBlend = false,
     .source = {0xFFF00000, 0xFF000000, 0xFF0000F0},
     .expected = {0xFFA00000, 0xFF0000A0}},
    {.what = "four to three",
     .from = {.width = 4, .height = 1},
     .to = {.width = 3, .height = 1},
     .alphaBlend = false,
     .source = {0xFF000000, 0xFF000000, 0xFFC00000, 0xFFC00000},
     .expected = {0xFF000000, 0xFF600000, 0xFFC00000}},
    {.what = "key pixels are holes that add no colour",
     .from = {.width = 4, .height = 1},
     .to = {.width = 2, .height = 1},
     .alphaBlend = false,
     .source = {kKey, 0xFF00C000, kKey, kKey},
     .expected = {0xFF00C000, kKey}},
    {.what = "mostly key becomes key",
     .from = {.width = 3, .height = 1},
     .to = {.width = 2, .height = 1},
     .alphaBlend = false,
     .source = {kKey, kKey, 0xFF00C000},
     .expected = {kKey, 0xFF00C000}},
    {.what = "opaque images ignore alpha",
     .from = {.width = 2, .height = 1},
     .to = {.width = 1, .height = 1},
     .alphaBlend = false,
     .source = {0x00FF0000, 0x000000FF},
     .expected = {0xFF800080}},
    {.what = "alpha weighs colour, area weighs alpha",
     .from = {.width = 2, .height = 1},
     .to = {.width = 1, .height = 1},
     .alphaBlend = true,
     .source = {0xFFFFFFFF, 0x00000000},
     .expected = {0x80FFFFFF}},
    {.what = "alpha of nothing is the key",
     .from = {.width = 2, .height = 1},
     .to = {.width = 1, .height = 1},
     .alphaBlend = true,
     .source = {0x00102030, 0x00405060},
     .expected = {kKey}},
    {.what = "same size copies",
     .from = {.width = 2, .height = 1},
     .to = {.width = 2, .height = 1},
     .alphaBlend = false,
     .source = {0xFF123456, 0xFF654321},
     .expected = {0xFF123456, 0xFF654321}},
};

TEST(ReducePixels, AveragesTheCoveredAreaWeightedByOverlap) {
    for (const ReduceCase& c : kCases) {
        std::vector<TvoColor> source = c.source;
        // The fill matches no expected pixel, so a target pixel left unwritten fails the
        // comparison.
        std::vector<TvoColor> target(static_cast<std::size_t>(c.to.width) * c.to.height,
                                     0xDEADBEEF);
        // Strides equal the widths here; the next test covers other strides.
        ReducePixels({source.data(), c.from.width, c.from.height, c.from.width},
                     {target.data(), c.to.width, c.to.height, c.to.width}, c.alphaBlend);
        EXPECT_EQ(target, c.expected) << c.what;
    }
}

TEST(ReducePixels, RowsAndColumnsAreReducedAlikeAndStridesAreHonoured) {
    // A 4 x 4 picture in a buffer 6 pixels wide, reduced to 2 x 2 into a bottom-up target.
    std::vector<TvoColor> source(6 * 4, 0xFFFFFFFF);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            source[static_cast<std::size_t>(y) * 6 + x] =
                (x < 2) == (y < 2) ? 0xFF000000 : 0xFF0000F0;
        }
    }
    std::vector<TvoColor> target(4, 0);
    // Source pixels in the two extra columns of each row are white and must not leak in. With the
    // target base at index 2 and a stride of -2, target row 0 (black, blue) lands at indexes 2 and
    // 3, and row 1 (blue, black) at 0 and 1.
    ReducePixels({source.data(), 4, 4, 6}, {target.data() + 2, 2, 2, -2}, false);
    EXPECT_EQ(target, (std::vector<TvoColor>{0xFF0000F0, 0xFF000000, 0xFF000000, 0xFF0000F0}));
}

TEST(ReducePixels, EmptyAreasDrawNothing) {
    std::vector<TvoColor> target(1, 0x12345678);
    TvoColor pixel = 0xFFFFFFFF;
    // A zero-width source and a zero-size target must both leave the target pixel as it was.
    ReducePixels({&pixel, 0, 1, 0}, {target.data(), 1, 1, 1}, false);
    ReducePixels({&pixel, 1, 1, 1}, {target.data(), 0, 0, 0}, false);
    EXPECT_EQ(target[0], 0x12345678u);
}

} // namespace
} // namespace vo
