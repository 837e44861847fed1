/*
 * Tests TvoBitmap::LoadFromResource and BitmapFileFromModule against tiny modules that MakeModule
 * assembles byte by byte in a Bytes buffer and WriteFile saves under the test temp directory. Each
 * module holds one bitmap resource with kImage, named SKIN or numbered 7, stored as a 32-bit or
 * 24-bit bottom-up DIB. The tests check that a lookup by name, in any case, or by #number finds
 * the image, that 24-bit data loads opaque with blending off, and that any lookup or parsing
 * failure leaves an existing bitmap untouched.
 */
#include "skin/bitmap/Vo_bitmap.h"
#include "skin/bitmap/module_resources.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace vo {
namespace {

// The 2 x 2 image every module holds: top row, then bottom row.
constexpr std::array<TvoColor, 4> kImage{0x80112233, 0xFF445566, 0x00778899, 0x20AABBCC};

class Bytes {
public:
    explicit Bytes(std::size_t size) : m_Data(size, 0) {}
    // Values are stored little-endian, low byte first, as the module format requires; Put32 is two
    // Put16 calls with the low half first.
    void Put16(std::size_t at, std::uint32_t v) {
        m_Data[at] = static_cast<std::uint8_t>(v);
        m_Data[at + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    void Put32(std::size_t at, std::uint32_t v) {
        Put16(at, v & 0xFFFF);
        Put16(at + 2, v >> 16);
    }
    void Put(std::size_t at, std::uint8_t v) { m_Data[at] = v; }
    [[nodiscard]] std::vector<std::uint8_t>& Data() { return m_Data; }

private:
    std::vector<std::uint8_t> m_Data;
};

// A minimal 32-bit module with one section holding the resource tree: bitmap type, then the
// name "SKIN" (or the identifier 7), then one language, then the image as a bottom-up DIB.
std::vector<std::uint8_t> MakeModule(bool byName, int bitCount) {
    // Rows are padded to a multiple of 4 bytes. Two 24-bit pixels take 6 bytes, rounded up to 8;
    // two 32-bit pixels are already 8. So stride is 8 either way and dibSize is 40 + 16 = 56.
    const int stride = (2 * bitCount / 8 + 3) / 4 * 4;
    const std::uint32_t dibSize = 40 + 2 * stride;
    const std::uint32_t sectionSize = 0x70 + dibSize;
    // Headers fill the first 0x200 bytes. The single section follows at file offset 0x200 and is
    // mapped at address 0x1000, as written at section + 12 and section + 20.
    Bytes b(0x200 + sectionSize);
    b.Put(0, 'M');
    b.Put(1, 'Z');
    b.Put32(0x3C, 0x40);
    b.Put(0x40, 'P');
    b.Put(0x41, 'E');
    b.Put16(0x44, 0x14C);
    b.Put16(0x46, 1);
    b.Put16(0x54, 96 + 3 * 8);
    b.Put16(0x58, 0x10B);
    b.Put32(0x58 + 92, 3);
    b.Put32(0x58 + 96 + 16, 0x1000);
    b.Put32(0x58 + 96 + 20, sectionSize);
    // The section table starts right after the optional header, whose size was written at 0x54 as
    // 96 + 3 * 8 = 120.
    const std::size_t section = 0x58 + 120;
    b.Put32(section + 8, sectionSize);
    b.Put32(section + 12, 0x1000);
    b.Put32(section + 16, sectionSize);
    b.Put32(section + 20, 0x200);

    const std::size_t r = 0x200;
    b.Put16(r + 14, 1);
    b.Put32(r + 0x10, 2);
    // In the resource tree an offset with its top bit set points at another directory: 0x18 holds
    // the name level and 0x30 the language level.
    b.Put32(r + 0x14, 0x80000018);
    // The single entry is counted among the named entries (at +12) or the numeric ones (at +14),
    // depending on byName.
    b.Put16(r + 0x18 + (byName ? 12 : 14), 1);
    // With a name, the entry points at the length-prefixed UTF-16 string at r + 0x60; otherwise it
    // holds the number 7.
    b.Put32(r + 0x28, byName ? 0x80000060 : 7);
    b.Put32(r + 0x2C, 0x80000030);
    b.Put16(r + 0x30 + 14, 1);
    b.Put32(r + 0x40, 0x409);
    b.Put32(r + 0x44, 0x50);
    // The data entry gives the DIB's address 0x1070, which maps to file offset 0x1070 - 0x1000 +
    // 0x200 = 0x270, exactly dib = r + 0x70.
    b.Put32(r + 0x50, 0x1070);
    b.Put32(r + 0x54, dibSize);
    b.Put16(r + 0x60, 4);
    for (int i = 0; i < 4; ++i) {
        b.Put16(r + 0x62 + 2 * i, static_cast<std::uint8_t>("SKIN"[i]));
    }
    const std::size_t dib = r + 0x70;
    b.Put32(dib, 40);
    b.Put32(dib + 4, 2);
    b.Put32(dib + 8, 2);
    b.Put16(dib + 12, 1);
    b.Put16(dib + 14, static_cast<std::uint32_t>(bitCount));
    for (int row = 0; row < 2; ++row) {
        for (int x = 0; x < 2; ++x) {
            // DIB rows run bottom-up, so file row 0 takes kImage entries 2 and 3.
            const TvoColor p = kImage[(1 - row) * 2 + x]; // bottom row first
            const std::size_t at = dib + 40 + row * stride + x * (bitCount / 8);
            // 24-bit data keeps only the low three bytes of each kImage value, which drops its
            // alpha.
            for (int byte = 0; byte < bitCount / 8; ++byte) {
                b.Put(at + byte, static_cast<std::uint8_t>(p >> (8 * byte)));
            }
        }
    }
    return b.Data();
}

std::string WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = ::testing::TempDir() + name;
    // The stream closes when WriteFile returns, so the file is complete before the path reaches
    // LoadFromResource.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return path;
}

TEST(LoadFromResource, FindsTheBitmapByNameOrNumber) {
    struct Case {
        const char* what;
        bool byName;
        int bitCount;
        const char* lookup;
        bool alphaKept;
    };
    const std::array cases{
        Case{"32-bit by name, any case", true, 32, "skin", true},
        Case{"24-bit", true, 24, "SKIN", false},
        Case{"by number", false, 32, "#7", true},
    };
    for (const Case& c : cases) {
        const std::string path = WriteFile("module.dll", MakeModule(c.byName, c.bitCount));
        TvoBitmap b;
        b.LoadFromResource(path, c.lookup);
        ASSERT_EQ(b.Width(), 2) << c.what;
        ASSERT_EQ(b.Height(), 2) << c.what;
        for (int i = 0; i < 4; ++i) {
            // Without an alpha channel the pixels come back with alpha 0xFF; for example,
            // 0x00778899 loads as 0xFF778899.
            const TvoColor expected = c.alphaKept ? kImage[i] : (kImage[i] | 0xFF000000);
            // Pixel i sits at column i % 2 and row i / 2, matching kImage's top-row-first order.
            EXPECT_EQ(b.GetPixel(i % 2, i / 2), expected) << c.what << " pixel " << i;
        }
        EXPECT_EQ(b.AlphaBlend(), c.alphaKept) << c.what;
    }
}

TEST(LoadFromResource, AnythingMissingChangesNothing) {
    const std::vector<std::uint8_t> module = MakeModule(true, 32);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* lookup;
    };
    // Dropping the last 8 bytes cuts into the final DIB row, so the pixel data no longer fits in
    // the file.
    std::vector<std::uint8_t> cut(module.begin(), module.end() - 8);
    std::vector<std::uint8_t> noSignature = module;
    noSignature[0x40] = 'X';
    const std::array cases{
        Case{"other name", module, "OTHER"},
        Case{"number for a named resource", module, "#7"},
        Case{"name longer than the stored one", module, "SKINS"},
        Case{"pixels cut off", cut, "SKIN"},
        Case{"no PE signature", noSignature, "SKIN"},
        Case{"empty file", {}, "SKIN"},
    };
    for (const Case& c : cases) {
        // The parser alone must reject each case; the load below then shows that nothing is
        // applied.
        EXPECT_FALSE(BitmapFileFromModule(c.bytes, c.lookup).has_value()) << c.what;
        TvoBitmap b;
        b.SetSize(3, 1);
        b.Clear(0x12345678);
        // Every failing case writes the same file name, each one overwriting the last.
        b.LoadFromResource(WriteFile("other.dll", c.bytes), c.lookup);
        EXPECT_EQ(b.Width(), 3) << c.what;
        // The 3 x 1 size and the 0x12345678 fill survive, so a failed load leaves the bitmap as it
        // was.
        EXPECT_EQ(b.GetPixel(2, 0), 0x12345678u) << c.what;
    }
    TvoBitmap b;
    b.LoadFromResource(::testing::TempDir() + "no-such-module.dll", "SKIN");
    EXPECT_TRUE(b.Empty());
}

} // namespace
} // namespace vo
