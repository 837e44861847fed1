// Reducing pixel areas with the area filter: averages weighted by overlap, colour-key holes,
// colours weighted by alpha.
#include "skin/bitmap/Vo_bitmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace vo {
namespace {

constexpr TvoColor kKey = voTransparentVar;

struct ReduceCase {
    const char* what;
    int sourceWidth;
    int sourceHeight;
    std::vector<TvoColor> source;
    int targetWidth;
    int targetHeight;
    bool alphaBlend;
    std::vector<TvoColor> expected;
};

const ReduceCase kCases[] = {
    {"2 x 2 blocks average",
     4,
     2,
     {0xFF000000, 0xFF0000FF, 0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF000000, 0xFFFF0000,
      0xFFFF0000},
     2,
     1,
     false,
     {0xFF004040, 0xFFFF0000}},
    {"a one-pixel line keeps its share instead of vanishing or staying whole",
     4,
     1,
     {0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF000000},
     2,
     1,
     false,
     {0xFF808080, 0xFF000000}},
    {"three to two weighs the middle pixel half to each side",
     3,
     1,
     {0xFFF00000, 0xFF000000, 0xFF0000F0},
     2,
     1,
     false,
     {0xFFA00000, 0xFF0000A0}},
    {"four to three",
     4,
     1,
     {0xFF000000, 0xFF000000, 0xFFC00000, 0xFFC00000},
     3,
     1,
     false,
     {0xFF000000, 0xFF600000, 0xFFC00000}},
    {"key pixels are holes that add no colour",
     4,
     1,
     {kKey, 0xFF00C000, kKey, kKey},
     2,
     1,
     false,
     {0xFF00C000, kKey}},
    {"mostly key becomes key", 3, 1, {kKey, kKey, 0xFF00C000}, 2, 1, false, {kKey, 0xFF00C000}},
    {"opaque images ignore alpha", 2, 1, {0x00FF0000, 0x000000FF}, 1, 1, false, {0xFF800080}},
    {"alpha weighs colour, area weighs alpha",
     2,
     1,
     {0xFFFFFFFF, 0x00000000},
     1,
     1,
     true,
     {0x80FFFFFF}},
    {"alpha of nothing is the key", 2, 1, {0x00102030, 0x00405060}, 1, 1, true, {kKey}},
    {"same size copies", 2, 1, {0xFF123456, 0xFF654321}, 2, 1, false, {0xFF123456, 0xFF654321}},
};

TEST(ReducePixels, AveragesTheCoveredAreaWeightedByOverlap) {
    for (const ReduceCase& c : kCases) {
        std::vector<TvoColor> source = c.source;
        std::vector<TvoColor> target(static_cast<std::size_t>(c.targetWidth) * c.targetHeight,
                                     0xDEADBEEF);
        ReducePixels({source.data(), c.sourceWidth, c.sourceHeight, c.sourceWidth},
                     {target.data(), c.targetWidth, c.targetHeight, c.targetWidth}, c.alphaBlend);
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
    ReducePixels({source.data(), 4, 4, 6}, {target.data() + 2, 2, 2, -2}, false);
    EXPECT_EQ(target, (std::vector<TvoColor>{0xFF0000F0, 0xFF000000, 0xFF000000, 0xFF0000F0}));
}

TEST(ReducePixels, EmptyAreasDrawNothing) {
    std::vector<TvoColor> target(1, 0x12345678);
    TvoColor pixel = 0xFFFFFFFF;
    ReducePixels({&pixel, 0, 1, 0}, {target.data(), 1, 1, 1}, false);
    ReducePixels({&pixel, 1, 1, 1}, {target.data(), 0, 0, 0}, false);
    EXPECT_EQ(target[0], 0x12345678u);
}

} // namespace
} // namespace vo
