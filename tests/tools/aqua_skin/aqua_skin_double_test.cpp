// The "Aqua" skin the build makes for 192 dpi from the same source: every image exactly twice the
// size, drawn from the shapes (not enlarged pixels) so that halved again it is close to the 1x
// one, and every coordinate of the tree doubled. Keeps the 2x caption buttons and caption bar as
// artifacts/aqua_2x_*.png.
#include "skin/rv3/skin_source.h"
#include "tests/support/bitmap_artifacts.h"
#include "tests/tools/aqua_skin/aqua_skin_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace aqua_test {
namespace {

using namespace vo;

std::unique_ptr<TvoBitmap> Halved(const TvoBitmap& image) {
    auto halved = std::make_unique<TvoBitmap>();
    halved->SetSize(image.Width() / 2, image.Height() / 2);
    ReducePixels(image.Pixels(), halved->Pixels(), image.AlphaBlend());
    return halved;
}

// Pixels at the edge of a hole are blended with the backdrop at 1x but not at 2x.
bool NearHole(const TvoBitmap& image, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < image.Width() && ny < image.Height() &&
                IsTransparentKey(image.GetPixel(nx, ny))) {
                return true;
            }
        }
    }
    return false;
}

// Compared as they cover what lies beneath: colour channels weighted by alpha, and alpha.
int LargestChannelDifference(TvoColor a, TvoColor b, bool alphaBlend) {
    const int alphaA = alphaBlend ? AlphaOf(a) : 255;
    const int alphaB = alphaBlend ? AlphaOf(b) : 255;
    int largest = std::abs(alphaA - alphaB);
    for (int shift = 0; shift < 24; shift += 8) {
        const int channelA = static_cast<int>((a >> shift) & 0xFF) * alphaA / 255;
        const int channelB = static_cast<int>((b >> shift) & 0xFF) * alphaB / 255;
        largest = std::max(largest, std::abs(channelA - channelB));
    }
    return largest;
}

TEST(AquaSkinDouble, EveryImageIsExactlyTwiceTheSizeUnderTheSameName) {
    const std::unique_ptr<TRvSkinSource> single = LoadAquaSkin();
    const std::unique_ptr<TRvSkinSource> doubled = LoadAquaSkin(VO_AQUA_SKIN_2X);
    ASSERT_GT(single->Bitmaps().Count(), 0);
    ASSERT_EQ(doubled->Bitmaps().Count(), single->Bitmaps().Count());
    for (int i = 0; i < single->Bitmaps().Count(); ++i) {
        const TvoBitmap& one = *single->Bitmaps().GetImage(i);
        const TvoBitmap& two = *doubled->Bitmaps().GetImage(i);
        EXPECT_EQ(two.Name(), one.Name());
        EXPECT_EQ(two.Width(), 2 * one.Width()) << one.Name();
        EXPECT_EQ(two.Height(), 2 * one.Height()) << one.Name();
        EXPECT_EQ(two.Transparent(), one.Transparent()) << one.Name();
        EXPECT_EQ(two.AlphaBlend(), one.AlphaBlend()) << one.Name();
    }
}

// Edges are drawn anew at the finer pixels: the 2x image is not the 1x one with each pixel
// repeated, yet averaged back to 1x it is close to it away from edges of holes: under 16 levels
// on average, and fewer than 1 pixel in 20 more than 96 apart (where the 1x art's one-pixel
// anti-aliasing ramp spreads a thin outline over two pixels that the 2x art draws sharp).
TEST(AquaSkinDouble, ImagesAreDrawnAtTheScaleAndHalveToTheSingleOnes) {
    const std::unique_ptr<TRvSkinSource> single = LoadAquaSkin();
    const std::unique_ptr<TRvSkinSource> doubled = LoadAquaSkin(VO_AQUA_SKIN_2X);
    for (const char* name : {"captionbuttons.png", "topbar.bmp", "Buttons.bmp", "checkbox.png"}) {
        const TvoBitmap* one = single->Bitmaps().GetBitmapByName(name);
        const TvoBitmap* two = doubled->Bitmaps().GetBitmapByName(name);
        ASSERT_NE(one, nullptr) << name;
        ASSERT_NE(two, nullptr) << name;
        int notRepeated = 0;
        int compared = 0;
        int far = 0;
        long total = 0;
        const std::unique_ptr<TvoBitmap> halved = Halved(*two);
        for (int y = 0; y < one->Height(); ++y) {
            for (int x = 0; x < one->Width(); ++x) {
                const TvoColor original = one->GetPixel(x, y);
                const bool repeated = two->GetPixel(2 * x, 2 * y) == original &&
                                      two->GetPixel(2 * x + 1, 2 * y) == original &&
                                      two->GetPixel(2 * x, 2 * y + 1) == original &&
                                      two->GetPixel(2 * x + 1, 2 * y + 1) == original;
                notRepeated += repeated ? 0 : 1;
                const TvoColor back = halved->GetPixel(x, y);
                if (NearHole(*one, x, y) || IsTransparentKey(back)) {
                    continue;
                }
                ++compared;
                const int difference = LargestChannelDifference(original, back, one->AlphaBlend());
                total += difference;
                far += difference > 96 ? 1 : 0;
            }
        }
        EXPECT_GT(notRepeated, one->Width() * one->Height() / 50) << name;
        ASSERT_GT(compared, 0) << name;
        EXPECT_LT(total, compared * 16L) << name << ": mean " << total / compared;
        EXPECT_LT(far * 20, compared) << name << ": " << far << " of " << compared;
    }
    ASSERT_TRUE(
        vo::testing::WriteBitmapPng(*doubled->Bitmaps().GetBitmapByName("captionbuttons.png"),
                                    vo::testing::ArtifactPath("aqua_2x_captionbuttons.png")));
    ASSERT_TRUE(vo::testing::WriteBitmapPng(*doubled->Bitmaps().GetBitmapByName("topbar.bmp"),
                                            vo::testing::ArtifactPath("aqua_2x_topbar.png")));
    ASSERT_TRUE(
        vo::testing::WriteBitmapPng(*single->Bitmaps().GetBitmapByName("captionbuttons.png"),
                                    vo::testing::ArtifactPath("aqua_1x_captionbuttons.png")));
}

std::vector<int> Geometry(const TRvSkinSource& source) {
    std::vector<int> all;
    std::function<void(TRvSkinObject&)> visit = [&](TRvSkinObject& object) {
        all.insert(all.end(),
                   {object.Left(), object.Top(), object.Width(), object.Height(),
                    object.MarginLeft(), object.MarginTop(), object.MarginRight(),
                    object.MarginBottom(), object.TextMarginLeft(), object.TextMarginRight()});
        for (int i = 0; i < object.GetCount(); ++i) {
            visit(*object.GetObject(i));
        }
    };
    for (int i = 0; i < source.GetCount(); ++i) {
        visit(*source.GetObject(i));
    }
    return all;
}

TEST(AquaSkinDouble, EveryCoordinateOfTheTreeIsDoubledAndTheTablesAreTheSame) {
    const std::unique_ptr<TRvSkinSource> single = LoadAquaSkin();
    const std::unique_ptr<TRvSkinSource> doubled = LoadAquaSkin(VO_AQUA_SKIN_2X);
    std::vector<int> expected = Geometry(*single);
    for (int& value : expected) {
        value *= 2;
    }
    EXPECT_EQ(Geometry(*doubled), expected);
    // Fonts stay in points: the screen's density, not the skin, makes them larger.
    for (int i = 0; i < kThemeFontCount; ++i) {
        const auto id = static_cast<TvoThemeFont>(i);
        EXPECT_EQ(doubled->Fonts().GetFont(id)->Size(), single->Fonts().GetFont(id)->Size()) << i;
    }
}

} // namespace
} // namespace aqua_test
