// Pictures handed to the glyph records become the conversion bitmap by assignment, so a 32-bit
// glyph keeps its own alpha and says that it blends.
#include "platform/vcl/graphics.h"
#include "skin/bitmap/Vo_bitmap.h"
#include "skin/theme/Vo_theme.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

namespace vo {
namespace {

// A 2 x 2 picture: a clear corner, two half-covered pixels and an opaque one.
constexpr std::array<std::uint32_t, 4> kPartialAlpha = {0x00000000, 0x80402010, 0x40FF0000,
                                                        0xFF00FF00};

std::unique_ptr<vcl::TBitmap> MakePicture(vcl::TPixelFormat format,
                                          const std::array<std::uint32_t, 4>& pixels) {
    auto picture = std::make_unique<vcl::TBitmap>();
    picture->SetPixelFormat(format);
    picture->SetHandleType(vcl::TBitmapHandleType::bmDIB);
    picture->SetSize(2, 2);
    for (int y = 0; y < 2; ++y) {
        auto* row = static_cast<std::uint32_t*>(picture->ScanLine(y));
        row[0] = pixels[static_cast<std::size_t>(2 * y)];
        row[1] = pixels[static_cast<std::size_t>(2 * y + 1)];
    }
    return picture;
}

TEST(GraphicToBitmap, AssignsThePictureWithItsAlpha) {
    struct Case {
        const char* what;
        vcl::TPixelFormat format;
        std::array<std::uint32_t, 4> pixels;
        std::array<TvoColor, 4> expected;
        bool alphaBlend;
    };
    const Case cases[] = {
        {"32-bit, partial alpha", vcl::TPixelFormat::pf32bit, kPartialAlpha, kPartialAlpha, true},
        {"32-bit, opaque",
         vcl::TPixelFormat::pf32bit,
         {0xFF000000, 0xFF102030, 0xFFFFFFFF, 0xFF0000FF},
         {0xFF000000, 0xFF102030, 0xFFFFFFFF, 0xFF0000FF},
         false},
        // Without a 32-bit format the alpha byte means nothing: every pixel becomes opaque.
        {"24-bit",
         vcl::TPixelFormat::pf24bit,
         kPartialAlpha,
         {0xFF000000, 0xFF402010, 0xFFFF0000, 0xFF00FF00},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto picture = MakePicture(c.format, c.pixels);
        const TvoGlyphInfo info = GlyphInfo({0, 0, 2, 2}, picture.get(), qgfaCenter);
        ASSERT_NE(info.Bitmap, nullptr);
        ASSERT_EQ(info.Bitmap->Width(), 2);
        ASSERT_EQ(info.Bitmap->Height(), 2);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(info.Bitmap->GetPixel(i % 2, i / 2), c.expected[static_cast<std::size_t>(i)])
                << "pixel " << i;
        }
        EXPECT_EQ(info.Bitmap->AlphaBlend(), c.alphaBlend);
    }
}

TEST(GraphicToBitmap, NoPictureGivesAnEmptyBitmapAndEveryGlyphRecordConverts) {
    const auto picture = MakePicture(vcl::TPixelFormat::pf32bit, kPartialAlpha);
    ASSERT_TRUE(GraphicToBitmap(picture.get())->AlphaBlend());

    TvoBitmap* none = GraphicToBitmap(nullptr);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->Empty());
    EXPECT_FALSE(none->AlphaBlend());

    // The tool, menu and list glyph records go through the same conversion.
    EXPECT_TRUE(ToolGlyphInfo({0, 0, 2, 2}, picture.get(), qgfaCenter).Bitmap->AlphaBlend());
    EXPECT_TRUE(MenuGlyphInfo({0, 0, 2, 2}, picture.get(), qgfaCenter).Bitmap->AlphaBlend());
    EXPECT_TRUE(ListGlyphInfo({0, 0, 2, 2}, picture.get()).Bitmap->AlphaBlend());
}

} // namespace
} // namespace vo
