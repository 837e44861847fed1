/*
 * Checks the firmware image helpers against hand-worked values: the byte sums taken at start-up
 * and the value made from them, the even and odd checksums sent with a transfer, the fixed-form
 * time text, and the extension taken from a file name.
 */
#include "firmware/image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

struct SumCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::uint32_t expected;
};

// Each expected value is the unsigned sum xored with the signed one. A lone byte of 200 reads as
// -56 when signed, which is 0xFFFFFFC8 in 32 bits. Bytes below 128 sum alike both ways, so they
// give 0.
TEST(ImageStartupTest, ValueCombinesUnsignedAndSignedSums) {
    const std::vector<SumCase> cases = {
        {"empty file", {}, 0},
        {"only low bytes", {1, 2, 127, 0}, 0},
        {"one byte of 200", {200}, 200u ^ 0xFFFFFFC8u},
        {"one byte of 128", {128}, 128u ^ 0xFFFFFF80u},
        {"one byte of 255", {255}, 255u ^ 0xFFFFFFFFu},
    };
    for (const SumCase& c : cases) {
        EXPECT_EQ(SumImageBytes(c.bytes).Value(), c.expected) << c.name;
    }
}

TEST(ImageStartupTest, SignedSumIsUnsignedSumLessHighBytes) {
    // 131 is odd, so the pattern runs through all 256 byte values about 39 times, and the sums
    // stay far below 2^32, so no wrap can hide a mismatch.
    std::vector<std::uint8_t> bytes(10007);
    std::uint32_t high = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>((i * 131 + 7) % 256);
        high += bytes[i] >= 128 ? 1 : 0;
    }
    const ImageSums sums = SumImageBytes(bytes);
    EXPECT_EQ(sums.signedSum, sums.unsignedSum - 256u * high);
}

// With bytes 1, 2, 3 and length 3, c0 is 1 xor 3 = 2, and c1 is 2 xor the trailing 0.
TEST(TransferChecksumTest, XorsEvenAndOddOffsets) {
    struct Case {
        std::vector<std::uint8_t> buffer; // image bytes followed by the byte after the image
        std::uint32_t length;
        std::uint8_t c0;
        std::uint8_t c1;
    };
    const std::vector<Case> cases = {
        {{0x00}, 0, 0x00, 0x00},
        {{0x01, 0x02, 0x03, 0x00}, 3, 0x02, 0x02},
        {{0x01, 0x02, 0x03, 0x04}, 4, 0x02, 0x06},
        // An odd length takes the byte after the image: cleared by loading, so it must be 0.
        {{0xFF, 0x00}, 1, 0xFF, 0x00},
    };
    for (const Case& c : cases) {
        const TransferChecksum sum = ComputeTransferChecksum(c.buffer.data(), c.length);
        EXPECT_EQ(sum.c0, c.c0) << "length " << c.length;
        EXPECT_EQ(sum.c1, c.c1) << "length " << c.length;
    }
}

TEST(TimeTextTest, EnglishNamesZeroPaddedDayAndLineFeed) {
    // Pins the zone so the expected texts hold on any machine; the 25 is 24 fixed columns plus the
    // line feed.
    setenv("TZ", "UTC", 1);
    tzset();
    struct Case {
        std::time_t when;
        const char* text;
    };
    const Case cases[] = {
        {1149217714, "Fri Jun 02 03:08:34 2006\n"},
        {0, "Thu Jan 01 00:00:00 1970\n"},
        {1798761599, "Thu Dec 31 23:59:59 2026\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatTimeText(c.when), c.text);
    }
    EXPECT_EQ(CurrentTimeText().size(), 25u);
}

TEST(FileExtensionTest, TakesTextFromLastDotUnlessAPathSeparatorFollows) {
    const std::pair<const char*, const char*> cases[] = {
        {"M640-ZARV-PH-Z103-0-V4_8_0.bin", ".bin"},
        {"image.BIN", ".BIN"},
        {"archive.tar.gz", ".gz"},
        {"noext", ""},
        {"dir.d\\file", ""},
        {"c:file", ""},
        {"trailing.", "."},
    };
    for (const auto& [name, ext] : cases) {
        EXPECT_EQ(ExtractFileExt(name), ext) << name;
    }
}

} // namespace
