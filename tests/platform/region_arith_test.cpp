/*
 * Checks the banded rectangle region arithmetic against a brute-force bitset model, then checks
 * the handle calls built on it. Random rectangle sets are rasterised directly and also built into
 * regions. Each set operation must match the bitwise operation on the two models and keep the
 * canonical form that ExpectCanonical checks. Further tests check single-rectangle storage,
 * offsetting, combine results and complexity codes, round trips through region data with size
 * checks, and ellipse symmetry.
 */
#include "platform/win/gdi/detail/region.h"
#include "platform/win/gdi/gdi.h"

#include <gtest/gtest.h>

#include <bitset>
#include <random>
#include <vector>

namespace {

using win::RECT;
using win::detail::Region;

// A brute-force model: one bit per pixel of a 48 x 48 grid starting at (-8, -8).
constexpr int kOrigin = -8;
// With origin -8 the grid covers -8 to 39 on both axes. The pixel (x, y) sits at bit (y + 8) * 48
// + (x + 8), so (0, 0) is bit 392.
constexpr int kSize = 48;
using Pixels = std::bitset<kSize * kSize>;

// Sets pixels without clipping, so it relies on every rectangle lying inside the grid; bitset::set
// throws std::out_of_range otherwise. Rectangles from RandomRects, and the results of set
// operations on them, stay within their inputs' extent.
Pixels Rasterize(const Region& region) {
    Pixels pixels;
    for (const RECT& r : region.Rects()) {
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                pixels.set((y - kOrigin) * kSize + (x - kOrigin));
            }
        }
    }
    return pixels;
}

// Pixels outside the grid are left out.
Pixels RasterizeRects(const std::vector<RECT>& rects) {
    Pixels pixels;
    for (const RECT& r : rects) {
        // Clamps each rectangle's span to the grid first, so the probe boxes and any other
        // rectangles can be passed as they are.
        for (int y = std::max<int>(r.top, kOrigin); y < std::min(r.bottom, kOrigin + kSize); ++y) {
            for (int x = std::max<int>(r.left, kOrigin); x < std::min(r.right, kOrigin + kSize);
                 ++x) {
                pixels.set((y - kOrigin) * kSize + (x - kOrigin));
            }
        }
    }
    return pixels;
}

std::vector<RECT> RandomRects(std::mt19937& rng, int count) {
    // Corners are sorted and right and bottom are made exclusive with +1. Every rectangle is
    // therefore at least 1 x 1 and ends at most at 40, the grid's exclusive edge.
    std::uniform_int_distribution<int> coord(kOrigin, kOrigin + kSize - 1);
    std::vector<RECT> rects;
    for (int i = 0; i < count; ++i) {
        int x0 = coord(rng), x1 = coord(rng), y0 = coord(rng), y1 = coord(rng);
        rects.push_back(
            RECT{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1});
    }
    return rects;
}

// The banded form every region must keep: y-x sorted, bands share top and bottom, no overlap,
// touching rectangles in a band merged, touching equal bands merged, tight bounds.
void ExpectCanonical(const Region& region) {
    const auto rects = region.Rects();
    if (rects.empty()) {
        EXPECT_TRUE(region.IsEmpty());
        return;
    }
    // The bounds start from the first rectangle and are widened by each one after it.
    RECT bounds = rects.front();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const RECT& r = rects[i];
        ASSERT_LT(r.left, r.right);
        ASSERT_LT(r.top, r.bottom);
        bounds.left = std::min(bounds.left, r.left);
        bounds.right = std::max(bounds.right, r.right);
        bounds.top = std::min(bounds.top, r.top);
        bounds.bottom = std::max(bounds.bottom, r.bottom);
        if (i == 0) {
            continue;
        }
        const RECT& p = rects[i - 1];
        // A shared top marks the same band, which must then share the bottom. Neighbours in a band
        // need a gap of at least one pixel, because touching ones should have been merged.
        if (p.top == r.top) {
            ASSERT_EQ(p.bottom, r.bottom);
            ASSERT_LT(p.right, r.left) << "touching or overlapping rectangles in a band";
        } else {
            // A new band must start at or below the previous band's bottom.
            ASSERT_LE(p.bottom, r.top) << "bands overlap";
        }
    }
    // Bounds must equal the rectangles' combined extent, so they are tight.
    EXPECT_EQ(region.Bounds(), bounds);
}

TEST(RegionArithmetic, RandomOperationsMatchPixelModel) {
    // A fixed seed gives every run the same sequence, so a failing round can be reproduced.
    std::mt19937 rng(20261212);
    for (int round = 0; round < 300; ++round) {
        // Across the rounds, the input counts cycle through 1 to 7 and 1 to 5 rectangles.
        const auto rectsA = RandomRects(rng, 1 + round % 7);
        const auto rectsB = RandomRects(rng, 1 + round % 5);
        const Region a = Region::FromRects(rectsA);
        const Region b = Region::FromRects(rectsB);
        const Pixels pa = RasterizeRects(rectsA);
        const Pixels pb = RasterizeRects(rectsB);
        // FromRects is checked on its own first, so a fault there is not blamed on the operations
        // below.
        ASSERT_EQ(Rasterize(a), pa);
        ExpectCanonical(a);

        struct Case {
            const char* name;
            Region result;
            Pixels expected;
        };
        const Case cases[] = {
            {"union", a.Union(b), pa | pb},
            {"intersect", a.Intersect(b), pa & pb},
            {"subtract", a.Subtract(b), pa & ~pb},
            {"xor", a.Xor(b), pa ^ pb},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " round " << round);
            ASSERT_EQ(Rasterize(c.result), c.expected);
            ExpectCanonical(c.result);
            // Spot-check the point and rectangle queries against the model.
            std::uniform_int_distribution<int> coord(kOrigin, kOrigin + kSize - 4);
            for (int probe = 0; probe < 20; ++probe) {
                const int x = coord(rng);
                const int y = coord(rng);
                ASSERT_EQ(c.result.Contains(x, y),
                          c.expected.test((y - kOrigin) * kSize + (x - kOrigin)));
                const RECT box{x, y, x + 3, y + 2};
                // Intersects is true when at least one of the box's pixels is set in the model.
                ASSERT_EQ(c.result.Intersects(box), (RasterizeRects({box}) & c.expected).any());
            }
        }
        // The canonical form makes equal sets equal regions, however they were built.
        EXPECT_EQ(a.Union(b), b.Union(a));
        // Comparing two differently built regions works only because each region keeps one
        // canonical form.
        EXPECT_EQ(a.Xor(b), a.Subtract(b).Union(b.Subtract(a)));
    }
}

// A single rectangle lives in the bounds field itself, and Rects() views it there. The same holds
// after two touching rectangles merge into {0, 0, 8, 4}. A zero-width rectangle gives an empty
// region.
TEST(RegionArithmetic, SingleRectangleKeepsNoList) {
    const Region r(RECT{1, 2, 5, 7});
    ASSERT_EQ(r.Rects().size(), 1u);
    EXPECT_EQ(r.Rects().data(), &r.Bounds());
    const Region merged = Region(RECT{0, 0, 4, 4}).Union(Region(RECT{4, 0, 8, 4}));
    EXPECT_EQ(merged.Rects().data(), &merged.Bounds());
    EXPECT_EQ(merged.Bounds(), (RECT{0, 0, 8, 4}));
    EXPECT_TRUE(Region(RECT{3, 3, 3, 9}).IsEmpty());
}

TEST(RegionArithmetic, OffsetMovesEveryRectangle) {
    Region r = Region::FromRects(std::vector<RECT>{{0, 0, 2, 2}, {4, 4, 6, 6}});
    // {0, 0, 2, 2} moves to {-3, 10, -1, 12} and {4, 4, 6, 6} moves to {1, 14, 3, 16}; the point
    // (0, 12) lies between them.
    r.Offset(-3, 10);
    EXPECT_TRUE(r.Contains(-3, 10));
    EXPECT_TRUE(r.Contains(2, 15));
    EXPECT_FALSE(r.Contains(0, 12));
    EXPECT_EQ(r.Bounds(), (RECT{-3, 10, 3, 16}));
}

// ---- The handle interface.

TEST(RegionHandles, CombineReportsComplexity) {
    // Each square covers 100 pixels and they overlap on 5..10 x 5..10, which is 25 pixels. That
    // gives 175 for OR, 150 for XOR and 75 for DIFF. Probing -1..15 covers both squares plus a
    // ring of outside points.
    win::HRGN a = win::CreateRectRgn(0, 0, 10, 10);
    win::HRGN b = win::CreateRectRgn(5, 5, 15, 15);
    win::HRGN out = win::CreateRectRgn(0, 0, 0, 0);
    struct Case {
        int mode;
        int expected;
        int area;
    };
    const Case cases[] = {
        {win::RGN_AND, win::SIMPLEREGION, 25},   {win::RGN_OR, win::COMPLEXREGION, 175},
        {win::RGN_XOR, win::COMPLEXREGION, 150}, {win::RGN_DIFF, win::COMPLEXREGION, 75},
        {win::RGN_COPY, win::SIMPLEREGION, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The return value is the result's complexity: one rectangle is simple, several are
        // complex.
        EXPECT_EQ(win::CombineRgn(out, a, b, c.mode), c.expected);
        int area = 0;
        for (int y = -1; y < 16; ++y) {
            for (int x = -1; x < 16; ++x) {
                area += win::PtInRegion(out, x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(area, c.area);
    }
    win::HRGN far = win::CreateRectRgn(50, 50, 60, 60);
    // Disjoint squares give an empty region, and GetRgnBox then overwrites the preset {1, 1, 1, 1}
    // with an all-zero box.
    EXPECT_EQ(win::CombineRgn(out, a, far, win::RGN_AND), win::NULLREGION);
    win::RECT box{1, 1, 1, 1};
    EXPECT_EQ(win::GetRgnBox(out, &box), win::NULLREGION);
    EXPECT_EQ(box, (RECT{0, 0, 0, 0}));
    for (win::HRGN h : {a, b, out, far}) {
        EXPECT_TRUE(win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(h)));
    }
    // Deleted handles fail instead of touching freed memory.
    EXPECT_EQ(win::CombineRgn(out, a, b, win::RGN_OR), win::ERROR);
    EXPECT_EQ(win::OffsetRgn(a, 1, 1), win::ERROR);
    EXPECT_FALSE(win::PtInRegion(a, 1, 1));
    EXPECT_EQ(win::GetRegionData(a, 0, nullptr), 0u);
}

TEST(RegionHandles, RegionDataRoundTrip) {
    win::HRGN round = win::CreateRoundRectRgn(0, 0, 20, 16, 8, 8);
    // A null buffer asks for the size in bytes. It must exceed the header, because the rounded
    // region holds rectangles.
    const win::DWORD size = win::GetRegionData(round, 0, nullptr);
    ASSERT_GT(size, sizeof(win::RGNDATAHEADER));
    std::vector<std::byte> buffer(size);
    auto* data = reinterpret_cast<win::RGNDATA*>(buffer.data());
    // A buffer one byte short is refused with 0, while the exact size is filled and the size
    // returned.
    EXPECT_EQ(win::GetRegionData(round, size - 1, data), 0u);
    ASSERT_EQ(win::GetRegionData(round, size, data), size);
    // The rectangle count must account for every byte after the header.
    EXPECT_EQ(data->rdh.nCount, (size - sizeof(win::RGNDATAHEADER)) / sizeof(RECT));
    EXPECT_EQ(data->rdh.rcBound, (RECT{0, 0, 20, 16}));

    // A null transform rebuilds the region as it was stored.
    win::HRGN copy = win::ExtCreateRegion(nullptr, size, data);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(win::EqualRgn(round, copy));
    // Rounded corners: the corner pixel is out, the edge middles are in.
    EXPECT_FALSE(win::PtInRegion(round, 0, 0));
    EXPECT_TRUE(win::PtInRegion(round, 10, 0));
    EXPECT_TRUE(win::PtInRegion(round, 0, 8));
    // x = 20 is outside, because the right edge is exclusive.
    EXPECT_FALSE(win::PtInRegion(round, 20, 8));

    // A count that claims more rectangles than the buffer holds is refused.
    data->rdh.nCount += 1;
    EXPECT_EQ(win::ExtCreateRegion(nullptr, size, data), nullptr);
    // Four bytes cannot hold even the header, so this is refused too.
    EXPECT_EQ(win::ExtCreateRegion(nullptr, 4, data), nullptr);
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(round));
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(copy));
}

TEST(RegionHandles, EllipseIsSymmetricAndQueriesWork) {
    // An 11 x 7 ellipse is centred on (5, 3), so mirroring maps x to 10 - x and y to 6 - y.
    win::HRGN e = win::CreateEllipticRgn(0, 0, 11, 7);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 11; ++x) {
            ASSERT_EQ(win::PtInRegion(e, x, y), win::PtInRegion(e, 10 - x, y)) << x << "," << y;
            ASSERT_EQ(win::PtInRegion(e, x, y), win::PtInRegion(e, x, 6 - y)) << x << "," << y;
        }
    }
    EXPECT_TRUE(win::PtInRegion(e, 5, 3));
    EXPECT_FALSE(win::PtInRegion(e, 0, 0));
    const RECT inside{4, 2, 6, 4};
    const RECT corner{0, 0, 1, 1};
    EXPECT_TRUE(win::RectInRegion(e, &inside));
    EXPECT_FALSE(win::RectInRegion(e, &corner));
    // The offset reports complexity and moves everything by (100, 50): the centre goes to (105,
    // 53) and the box to {100, 50, 111, 57}.
    EXPECT_EQ(win::OffsetRgn(e, 100, 50), win::COMPLEXREGION);
    EXPECT_TRUE(win::PtInRegion(e, 105, 53));
    RECT box;
    win::GetRgnBox(e, &box);
    EXPECT_EQ(box, (RECT{100, 50, 111, 57}));
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(e));
}

} // namespace
