// Test images pass the start-up test, recomputed here byte by byte as the host does it.
#include "tools/make-image/image_maker.h"

#include <gtest/gtest.h>

namespace serialtest {
namespace {

// Adds each byte to two 32-bit sums, once as 0..255 and once sign-extended from int8_t, and
// returns their XOR. Bytes below 0x80 add the same amount to both, while 0xFF adds 255 to one and
// 0xFFFFFFFF to the other. Both sums wrap modulo 2^32.
std::uint32_t StartupValue(const std::vector<std::uint8_t>& image) {
    std::uint32_t unsignedSum = 0;
    std::uint32_t signedSum = 0;
    for (const std::uint8_t byte : image) {
        unsignedSum += byte;
        signedSum +=
            static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(byte)));
    }
    return unsignedSum ^ signedSum;
}

TEST(MakeImageTest, ImagesOfEverySizeFromTheBoundPassTheStartupTest) {
    const struct {
        std::size_t size;
        std::uint64_t seed;
    } cases[] = {{makeimage::kMinimumSize, 0},
                 {makeimage::kMinimumSize + 1, 5},
                 {8'500'000, 2},
                 {makeimage::kMaximumSize, 3}};
    for (const auto& c : cases) {
        const auto image = makeimage::MakeImage(c.size, c.seed);
        ASSERT_TRUE(image) << c.size;
        EXPECT_EQ(image->size(), c.size);
        // Every size and seed must give the same value.
        EXPECT_EQ(StartupValue(*image), 0x42C1DC00u) << c.size;
    }
}

// Each of these sizes makes MakeImage return a result that tests false.
TEST(MakeImageTest, SizesThatCannotPassAreRefused) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{100'000},
                                   makeimage::kMinimumSize - 1, makeimage::kMaximumSize + 1}) {
        EXPECT_FALSE(makeimage::MakeImage(size, 0)) << size;
    }
}

TEST(MakeImageTest, TheSeedChoosesTheBytesAndRepeatsThem) {
    constexpr std::size_t kSize = makeimage::kMinimumSize + 1000;
    const auto a = makeimage::MakeImage(kSize, 1);
    const auto b = makeimage::MakeImage(kSize, 2);
    ASSERT_TRUE(a && b);
    // Different seeds give different bytes, and the same seed repeats them exactly.
    EXPECT_NE(*a, *b);
    EXPECT_EQ(*a, *makeimage::MakeImage(kSize, 1));
}

} // namespace
} // namespace serialtest
