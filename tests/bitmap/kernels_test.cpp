/*
 * Checks the tables MakeRoutineTable builds. The scalar blends are pinned to exact results with
 * and without the multimedia flag, and the copy and fill kernels to fixed rows. The SSE2 and AVX2
 * kernels must match the scalar table on random rows of every width and alignment. Finally, the
 * process table from Routines() must give the multimedia blend result.
 */
#include "skin/bitmap/Vo_bitmap.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace vo {
namespace {

TEST(BlendKernels, ExactFormulaPerVariant) {
    // The same scalar level is built twice, differing only in the flag, so the formulas of the two
    // variants can be compared case by case.
    const TvoRoutineTable mmx = MakeRoutineTable(TvoKernelLevel::Scalar, true);
    const TvoRoutineTable noMmx = MakeRoutineTable(TvoKernelLevel::Scalar, false);
    struct Case {
        TvoColor src, dst;
        TvoColor mmxLine, mmxPixel, noMmxLine;
    };
    // Without the multimedia set, the line weighs dst by 255 - a instead of 256 - a. In the first
    // case blue is (255 * 127) >> 8 = 126. In the last case the colours are (255 * 1) >> 8 = 0,
    // against (255 * 2) >> 8 = 1 with the set.
    const std::array cases{
        // (128 * 128 + 255 * 128) >> 8 = 191 for alpha; 255 * 128 >> 8 = 127 for red and blue.
        Case{0x80FF0000, 0xFF0000FF, 0xBF7F007F, 0xBF7F007F, 0xFF7F007E},
        // Alpha 0: the line keeps dst, the single pixel computes d * 256 >> 8 = d anyway.
        Case{0x00FFFFFF, 0x12345678, 0x12345678, 0x12345678, 0x12345678},
        // Alpha 255: the line copies src; the single pixel gives (s * 255 + d) >> 8.
        Case{0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF000000},
        Case{0xFFFFFFFF, 0x00000000, 0xFFFFFFFF, 0xFEFEFEFE, 0xFFFFFFFF},
        // Alpha 1 on white: colours (255 + 255 * 255) >> 8 = 255, alpha (1 + 255 * 255) >> 8 =
        // 254; without the multimedia set (255 + 255 * 254) >> 8 = 254 and alpha 255.
        Case{0x01FFFFFF, 0xFFFFFFFF, 0xFEFFFFFF, 0xFEFFFFFF, 0xFFFEFEFE},
        Case{0xFE000000, 0xFFFFFFFF, 0xFE010101, 0xFE010101, 0xFF000000},
    };
    for (const Case& c : cases) {
        TvoColor line = c.dst;
        // With a count of 1, the line kernel and the single-pixel function see the same input, so
        // their differences show in the alpha 0 and alpha 255 rows.
        mmx.lineAlphaBlendFunc(&c.src, &line, 1);
        EXPECT_EQ(line, c.mmxLine) << std::hex << c.src << " over " << c.dst;
        EXPECT_EQ(mmx.pixelAlphaBlendFunc(c.src, c.dst), c.mmxPixel) << std::hex << c.src;
        TvoColor old = c.dst;
        noMmx.lineAlphaBlendFunc(&c.src, &old, 1);
        EXPECT_EQ(old, c.noMmxLine) << std::hex << c.src << " over " << c.dst;
    }
    // The no-multimedia pixel function returns src unchanged at alpha 255 and dst unchanged at
    // alpha 0, including dst's alpha.
    EXPECT_EQ(noMmx.pixelAlphaBlendFunc(0xFF123456, 0), 0xFF123456u);
    EXPECT_EQ(noMmx.pixelAlphaBlendFunc(0x00123456, 0x00ABCDEF), 0x00ABCDEFu);
}

TEST(CopyKernels, TransparentSkipsOnlyTheKeyAndForcesAlpha) {
    const TvoRoutineTable table = MakeRoutineTable(TvoKernelLevel::Scalar, true);
    const std::vector<TvoColor> src{0x007F007F, 0xFF7F007F, 0x007F007E, 0x12345678};
    std::vector<TvoColor> dst(src.size(), 0x11111111);
    table.lineTransparentFunc(src.data(), dst.data(), static_cast<int>(src.size()));
    // The first two source pixels differ only in alpha, and both leave dst untouched. The third,
    // one step away in the lowest byte, is copied. Every copied pixel gets alpha 0xFF.
    EXPECT_EQ(dst, (std::vector<TvoColor>{0x11111111, 0x11111111, 0xFF7F007E, 0xFF345678}));

    std::vector<TvoColor> row{1, 2, 3, 4, 5};
    // The result 1, 1, 2, 3, 4 requires a copy that behaves as if through a buffer. A plain
    // forward copy over this overlap would spread 1 across the row.
    table.moveLongwordFunc(row.data(), row.data() + 1, 4); // overlapping
    EXPECT_EQ(row, (std::vector<TvoColor>{1, 1, 2, 3, 4}));
    // fillAlphaFunc replaces only the top byte, so 1 becomes 0xAB000001. fillLongwordFunc
    // overwrites whole values at indexes 3 and 4.
    table.fillAlphaFunc(row.data(), 2, 0xAB);
    table.fillLongwordFunc(row.data() + 3, 2, 0xCAFE);
    EXPECT_EQ(row, (std::vector<TvoColor>{0xAB000001, 0xAB000001, 2, 0xCAFE, 0xCAFE}));
}

// Pixels that reach every branch: alpha 0 and 255 often, the key, and runs of equal alpha.
std::vector<TvoColor> RandomPixels(std::mt19937& random, std::size_t count) {
    std::vector<TvoColor> pixels(count);
    std::uniform_int_distribution<std::uint32_t> any;
    std::uniform_int_distribution<int> kind(0, 9);
    for (TvoColor& p : pixels) {
        p = any(random);
        // Kinds 0 and 1 clear alpha, 2 and 3 set it to 0xFF, 4 puts the key under the random
        // alpha, and 5 to 9 stay random: 20%, 20%, 10% and 50%.
        switch (kind(random)) {
        case 0:
        case 1:
            p &= 0x00FFFFFF;
            break;
        case 2:
        case 3:
            p |= 0xFF000000;
            break;
        case 4:
            p = (p & 0xFF000000) | voTransparentVar;
            break;
        default:
            break;
        }
    }
    // Whole vectors of one kind exercise the shortcuts.
    for (std::size_t i = 0; i + 8 <= count; i += 24) {
        for (std::size_t j = i; j < i + 8; ++j) {
            pixels[j] = (i / 24) % 2 == 0 ? pixels[j] & 0x00FFFFFF : pixels[j] | 0xFF000000;
        }
    }
    return pixels;
}

class VectorKernels : public ::testing::TestWithParam<TvoKernelLevel> {
protected:
    void SetUp() override {
        // Only the AVX2 instance depends on the processor; the SSE2 instance always runs.
        if (GetParam() == TvoKernelLevel::Avx2 && BestKernelLevel() != TvoKernelLevel::Avx2) {
            GTEST_SKIP() << "the processor has no AVX2";
        }
    }
};

TEST_P(VectorKernels, MatchScalarOnRandomPixels) {
    const TvoRoutineTable scalar = MakeRoutineTable(TvoKernelLevel::Scalar, true);
    const TvoRoutineTable vector = MakeRoutineTable(GetParam(), true);
    struct Line {
        const char* name;
        TLineFunc expected, actual;
    };
    struct Stretch {
        const char* name;
        TStretchLineFunc expected, actual;
    };
    const std::array lines{
        Line{"blend", scalar.lineAlphaBlendFunc, vector.lineAlphaBlendFunc},
        Line{"transparent", scalar.lineTransparentFunc, vector.lineTransparentFunc},
    };
    const std::array stretches{
        Stretch{"opaque", scalar.stretchLineOpaqueFunc, vector.stretchLineOpaqueFunc},
        Stretch{"blend", scalar.stretchLineAlphaBlendFunc, vector.stretchLineAlphaBlendFunc},
        Stretch{"transparent", scalar.stretchLineTransparentFunc,
                vector.stretchLineTransparentFunc},
    };
    // A fixed seed makes any failure repeat with the same pixels.
    std::mt19937 random(20261212);
    // Widths from 0 to 67 cover the empty row, rows shorter than one vector, and tails left over
    // after whole vectors.
    for (int width = 0; width <= 67; ++width) {
        for (int offset = 0; offset < 8; ++offset) {
            // Offsets move the rows across every alignment of the vector registers.
            const auto size = static_cast<std::size_t>(width + offset);
            const std::vector<TvoColor> src = RandomPixels(random, size);
            const std::vector<TvoColor> dst = RandomPixels(random, size);
            std::vector<int> columns(static_cast<std::size_t>(width));
            // std::max keeps the range valid when width and offset are both 0. Column indexes may
            // land anywhere in src, including the offset part.
            std::uniform_int_distribution<int> column(0, std::max(0, width + offset - 1));
            for (int& c : columns) {
                c = column(random);
            }
            for (const Line& line : lines) {
                std::vector<TvoColor> expected = dst;
                std::vector<TvoColor> actual = dst;
                line.expected(src.data() + offset, expected.data() + offset, width);
                line.actual(src.data() + offset, actual.data() + offset, width);
                // Both runs start from the same copy of dst, so comparing whole vectors also
                // catches a kernel that writes before the offset.
                ASSERT_EQ(actual, expected)
                    << line.name << " width " << width << " offset " << offset;
            }
            for (const Stretch& stretch : stretches) {
                std::vector<TvoColor> expected = dst;
                std::vector<TvoColor> actual = dst;
                // Stretch kernels read src through the column indexes, so only the destination
                // gets the offset.
                stretch.expected(src.data(), columns.data(), expected.data() + offset, width);
                stretch.actual(src.data(), columns.data(), actual.data() + offset, width);
                ASSERT_EQ(actual, expected)
                    << "stretch " << stretch.name << " width " << width << " offset " << offset;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, VectorKernels,
                         ::testing::Values(TvoKernelLevel::Sse2, TvoKernelLevel::Avx2),
                         [](const auto& info) {
                             return info.param == TvoKernelLevel::Sse2 ? std::string("Sse2")
                                                                       : std::string("Avx2");
                         });

TEST(RoutineTable, ProcessTableUsesTheMultimediaBlend) {
    // The expected 0xBF7F007F is the multimedia line result from the first blend case; without the
    // set it would be 0xFF7F007E.
    ASSERT_TRUE(HasMMX());
    const TvoColor src = 0x80FF0000;
    TvoColor dst = 0xFF0000FF;
    Routines().lineAlphaBlendFunc(&src, &dst, 1);
    EXPECT_EQ(dst, 0xBF7F007Fu);
}

} // namespace
} // namespace vo
