/*
 * Checks the Vo_utils helpers that need no device context: rectangle centring and arithmetic, an
 * even-odd polygon test, the tokenizer, text shortening with an ellipsis, length-prefixed stream
 * strings, and the rows of rectangles built from the non-key pixels of an area.
 */
#include "skin/bitmap/Vo_utils.h"

#include "platform/vcl/streams.h"
#include "platform/vcl/sysutils.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vo {
namespace {

TEST(Rectangles, CentringTruncatesTowardZero) {
    struct Case {
        win::RECT r, b, centre, vertical, horizontal;
    };
    // The offset is half the size difference, truncated toward zero. In the first case, (15 - 10)
    // / 2 = 2.5 gives 2; in the second, (5 - 10) / 2 = -2.5 gives -2, not -3. RectVCenter and
    // RectHCenter align the other axis to b's left or top, as r's left 7 becoming 10 in the third
    // case shows.
    const std::array cases{
        Case{{0, 0, 10, 10}, {0, 0, 15, 15}, {2, 2, 12, 12}, {0, 2, 10, 12}, {2, 0, 12, 10}},
        Case{{0, 0, 10, 10}, {0, 0, 5, 5}, {-2, -2, 8, 8}, {0, -2, 10, 8}, {-2, 0, 8, 10}},
        Case{{7, 7, 9, 12}, {10, 20, 13, 30}, {10, 22, 12, 27}, {10, 22, 12, 27}, {10, 20, 12, 25}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RectCenter(c.r, c.b), c.centre);
        EXPECT_EQ(RectVCenter(c.r, c.b), c.vertical);
        EXPECT_EQ(RectHCenter(c.r, c.b), c.horizontal);
    }
}

TEST(Rectangles, ContainmentEmptinessAndGrowth) {
    EXPECT_TRUE(RectInRect({1, 1, 5, 5}, {1, 1, 5, 5}));
    EXPECT_FALSE(RectInRect({0, 1, 5, 5}, {1, 1, 5, 5}));
    EXPECT_FALSE(RectInRect({1, 1, 5, 6}, {1, 1, 5, 5}));
    // A rectangle with equal left and right is empty even when it is 9 high.
    EXPECT_TRUE(IsRectEmpty({5, 0, 5, 9}));
    EXPECT_TRUE(IsRectEmpty({-1, -1, -1, -1}));
    EXPECT_FALSE(IsRectEmpty({0, 0, 1, 1}));
    // An offset of 2 grows the rectangle by 2 on each side.
    EXPECT_EQ(RectOffset({2, 3, 4, 5}, 2), (win::RECT{0, 1, 6, 7}));
    // The width is right minus left, even when that is negative: 2 - 5 = -3.
    EXPECT_EQ(RectWidth({5, 0, 2, 0}), -3);
}

TEST(Rectangles, PointInPolygonUsesEvenOdd) {
    // A five-pointed star drawn in one stroke: its centre is crossed twice, so it lies outside.
    const std::array<win::POINT, 5> star{{{50, 0}, {80, 100}, {0, 35}, {100, 35}, {20, 100}}};
    const std::array<win::POINT, 3> triangle{{{0, 0}, {10, 0}, {0, 10}}};
    struct Case {
        win::POINT p;
        bool inTriangle, inStar;
    };
    const std::array cases{
        Case{{2, 2}, true, false},   Case{{9, 9}, false, false},  Case{{50, 55}, false, false},
        Case{{50, 20}, false, true}, Case{{-1, 0}, false, false},
    };
    for (const Case& c : cases) {
        // The third argument is the index of the last point, one less than the number of points.
        // (9, 9) lies beyond the triangle's edge x + y = 10, and (50, 20) lies in the star's top
        // point.
        EXPECT_EQ(PointInPolygon(c.p, triangle.data(), 2), c.inTriangle) << c.p.x << "," << c.p.y;
        EXPECT_EQ(PointInPolygon(c.p, star.data(), 4), c.inStar) << c.p.x << "," << c.p.y;
    }
}

TEST(Tokens, TakeUpToTheDelimiterAndTrim) {
    struct Case {
        std::string input, token, rest;
    };
    // Leading blanks, tabs, control characters and characters such as '(' and ':' end a token. The
    // rest is trimmed on both sides, so "(12" gives an empty token with rest "12".
    const std::array cases{
        Case{"12, 34", "12", "34"},
        Case{"(12", "", "12"},
        Case{"name = value ; ", "name", "= value ;"},
        Case{" lead", "", "lead"}, // a leading blank is a delimiter too
        Case{"single", "single", ""},
        Case{"", "", ""},
        Case{"a:b", "a", "b"},
        Case{"\tx\x01;y", "x", "y"},
    };
    for (const Case& c : cases) {
        std::string s = c.input;
        EXPECT_EQ(GetToken(s), c.token) << c.input;
        EXPECT_EQ(s, c.rest) << c.input;
    }
    std::string custom = "a b|c";
    // A delimiter string replaces the default set, so the blank stays inside the token.
    EXPECT_EQ(GetToken(custom, std::string_view("|")), "a b");
    EXPECT_EQ(custom, "c");
    TCharSet set;
    set.set('#');
    std::string withSet = "x(y#z";
    // With a set holding only '#', the '(' is no longer a delimiter.
    EXPECT_EQ(GetToken(withSet, set), "x(y");
    EXPECT_EQ(withSet, "z");
}

TEST(FormatStr, ShortensWithEllipsisToTheLongestFittingPrefix) {
    // Each character is 1 wide, counted on its last byte, so that a prefix cut inside a
    // character would look as narrow as the prefix before it; "..." is 3 wide.
    const TTextWidthFunc width = [](std::string_view s) {
        int w = 0;
        for (const char c : s) {
            w += static_cast<unsigned char>(c) >= 0xC0 ? 0 : 1;
        }
        return w;
    };
    struct Case {
        std::string text;
        int maxWidth;
        std::string expected;
    };
    // "..." is returned even when it is wider than the limit, as with 0, while empty text stays
    // empty. In "aébcd" at 4, the prefix of 'a' plus the first byte of 'é' measures 1, the same as
    // "a", but the whole 'é' would make it 5, so only "a" is kept.
    const std::array cases{
        Case{"abcdef", 6, "abcdef"}, // fits exactly: unchanged, no "..."
        Case{"abcdef", 5, "ab..."},
        Case{"abcdef", 4, "a..."},
        Case{"abcdef", 3, "..."},
        Case{"abcdef", 0, "..."},
        Case{"", 0, ""},
        // Whole characters only: "é" is two bytes.
        Case{"aébcd", 4, "a..."},
        Case{"ééééé", 4, "é..."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatStr(width, c.text, c.maxWidth), c.expected)
            << c.text << " in " << c.maxWidth;
    }
}

TEST(StreamStrings, RoundTripAndRejectCountsBeyondTheStream) {
    vcl::TMemoryStream stream;
    WriteString(stream, "skin");
    WriteString(stream, "");
    stream.SetPosition(0);
    EXPECT_EQ(ReadString(stream), "skin");
    EXPECT_EQ(ReadString(stream), "");

    // Each count is either negative or larger than the 4 bytes that follow it, and each must
    // throw.
    for (const std::int32_t count : {5, -1, 0x7FFFFFFF}) {
        vcl::TMemoryStream bad;
        vcl::WriteLE<std::int32_t>(bad, count);
        bad.WriteBuffer("abcd", 4);
        bad.SetPosition(0);
        EXPECT_THROW((void)ReadString(bad), vcl::EReadError) << count;
    }
}

TEST(Regions, RunsOfNonKeyPixels) {
    constexpr TvoColor kK = voTransparentVar;
    constexpr TvoColor kRed = 0xFFFF0000;
    struct Case {
        int width;
        std::vector<TvoColor> pixels;
        std::vector<win::RECT> runs;
    };
    const std::array cases{
        Case{4, {kK, kRed, kRed, kK}, {{11, 20, 13, 21}}},
        // The key is compared on its low 24 bits only.
        Case{3, {0xFF7F007F, kRed, kK}, {{11, 20, 12, 21}}},
        Case{3,
             {kRed, kK, kRed, kK, kK, kK, kRed, kRed, kRed},
             {{10, 20, 11, 21}, {12, 20, 13, 21}, {10, 22, 13, 23}}},
    };
    for (const Case& c : cases) {
        std::vector<TvoColor> pixels = c.pixels;
        const int height = static_cast<int>(pixels.size()) / c.width;
        const TvoPixelArea area{pixels.data(), c.width, height, c.width};
        // Each row yields one rectangle, 1 high, per run of non-key pixels, shifted by (10, 20).
        // The all-key middle row of the third case yields none, and its full last row yields one
        // run 3 wide.
        EXPECT_EQ(TransparentKeyRuns(area, 10, 20), c.runs);
    }
}

TEST(Regions, ManyRunsAreAllKept) {
    // A checkerboard of 200 x 100 has 10000 runs, twice the old fixed store.
    std::vector<TvoColor> pixels(200 * 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            pixels[static_cast<std::size_t>(y * 200 + x)] =
                (x + y) % 2 == 0 ? voTransparentVar : 0xFF000000;
        }
    }
    const std::vector<win::RECT> runs = TransparentKeyRuns({pixels.data(), 200, 100, 200}, 0, 0);
    // Each row has 100 single non-key pixels, so 100 rows give 10000 runs. In row 99, non-key
    // pixels sit at even x, so the last one is at 198.
    ASSERT_EQ(runs.size(), 10000u);
    EXPECT_EQ(runs.back(), (win::RECT{198, 99, 199, 100}));
}

} // namespace
} // namespace vo
