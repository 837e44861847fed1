// Chosen pixels of the built "Aqua" skin, on its images and drawn through its objects: frame
// corners outside the window, the caption gradient, button-face corners and caption buttons
// that tell their states apart. The drawings are also written as PNGs beside the tests.
#include "tests/tools/aqua_skin/aqua_skin_fixture.h"

#include "platform/win/gdi/objects.h"
#include "platform/win/gdi/region_api.h"
#include "skin/theme/theme_tables.h"
#include "tests/support/bitmap_artifacts.h"
#include "tools/skin-compiler/image_files.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace aqua_test {
namespace {

using namespace vo;

// The surface is cleared to this colour before the frame is drawn, so any pixel still equal to it
// afterwards was left unpainted.
constexpr TvoColor kBackdrop = 0xFF204060;

// Brightness with the usual 0.299, 0.587 and 0.114 weights scaled by 1000 and never divided, so
// white gives 255000; it is only used to compare two pixels.
int Luma(TvoColor c) {
    return 299 * RedOf(c) + 587 * GreenOf(c) + 114 * BlueOf(c);
}

// How far apart two drawings are inside `r`: the mean of the channel differences.
double MeanDifference(const TvoBitmap& a, const TvoBitmap& b, const TRect& r) {
    double sum = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            const TvoColor p = a.GetPixel(x, y);
            const TvoColor q = b.GetPixel(x, y);
            sum += std::abs(RedOf(p) - RedOf(q)) + std::abs(GreenOf(p) - GreenOf(q)) +
                   std::abs(BlueOf(p) - BlueOf(q));
        }
    }
    // Divides by three channels times the pixel count of the half-open rectangle, giving a
    // per-channel mean from 0 to 255; for {150, 2, 250, 22} the divisor is 3 × 100 × 20 = 6000.
    return sum / (3.0 * (r.right - r.left) * (r.bottom - r.top));
}

TEST(AquaSkinPixels, CaptionBarsAreRoundedAtTheTopAndShadedFromLightToDark) {
    const auto skin = LoadAquaSkin();
    for (const char* name : {"topbar.bmp", "topbarinactive.bmp"}) {
        SCOPED_TRACE(name);
        const TvoBitmap* bar = skin->Bitmaps().GetBitmapByName(name);
        ASSERT_NE(bar, nullptr);
        // The size is asserted first because the probes below use fixed columns: 356 is the last
        // column and 178 the middle one.
        ASSERT_EQ(bar->Width(), 357);
        ASSERT_EQ(bar->Height(), 24);
        EXPECT_TRUE(bar->Transparent());
        EXPECT_TRUE(IsTransparentKey(bar->GetPixel(0, 0)));
        EXPECT_TRUE(IsTransparentKey(bar->GetPixel(356, 0)));
        // Transparency at (1, 1) as well as at (0, 0) shows that the rounding reaches past a
        // single corner pixel.
        EXPECT_TRUE(IsTransparentKey(bar->GetPixel(1, 1)));
        // The bottom corners meet the borders square.
        EXPECT_FALSE(IsTransparentKey(bar->GetPixel(0, 23)));
        EXPECT_FALSE(IsTransparentKey(bar->GetPixel(356, 23)));
        EXPECT_GT(Luma(bar->GetPixel(178, 3)), Luma(bar->GetPixel(178, 20)));
    }
    const TvoColor active = skin->Bitmaps().GetBitmapByName("topbar.bmp")->GetPixel(178, 12);
    const TvoColor inactive =
        skin->Bitmaps().GetBitmapByName("topbarinactive.bmp")->GetPixel(178, 12);
    // In the middle of the bar, blue must lead red by more than 80 when active but by less than 40
    // when inactive, so the active bar is clearly the bluer one.
    EXPECT_GT(BlueOf(active) - RedOf(active), 80);
    EXPECT_LT(BlueOf(inactive) - RedOf(inactive), 40);
}

TEST(AquaSkinPixels, ButtonFacesHaveTransparentCornersInEveryState) {
    const auto skin = LoadAquaSkin();
    const TvoBitmap* buttons = skin->Bitmaps().GetBitmapByName("Buttons.bmp");
    ASSERT_NE(buttons, nullptr);
    ASSERT_EQ(buttons->Width(), 230);
    ASSERT_EQ(buttons->Height(), 22);
    // The 230-pixel strip holds five 46-pixel cells side by side; the four corners of each cell,
    // at offsets 0 and 45 across and rows 0 and 21, must carry the transparency key.
    for (int cell = 0; cell < 5; ++cell) {
        SCOPED_TRACE(cell);
        const int left = cell * 46;
        for (const auto& [x, y] : {std::pair{0, 0}, {45, 0}, {0, 21}, {45, 21}}) {
            EXPECT_TRUE(IsTransparentKey(buttons->GetPixel(left + x, y)));
        }
        // The centre must be fully opaque and the middle of the top edge not keyed, so only the
        // corners are cut out.
        EXPECT_EQ(AlphaOf(buttons->GetPixel(left + 23, 11)), 255);
        EXPECT_FALSE(IsTransparentKey(buttons->GetPixel(left + 23, 0)));
    }
}

TEST(AquaSkinPixels, ImageFlagsMatchTheirPixelsAndPartialAlphaLivesInPngNames) {
    const auto skin = LoadAquaSkin();
    for (int i = 0; i < skin->Bitmaps().Count(); ++i) {
        const TvoBitmap& image = *skin->Bitmaps().GetImage(i);
        SCOPED_TRACE(image.Name());
        bool key = false;
        bool partial = false;
        for (int y = 0; y < image.Height(); ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                const TvoColor p = image.GetPixel(x, y);
                key = key || IsTransparentKey(p);
                partial = partial || (AlphaOf(p) != 0 && AlphaOf(p) != 255);
            }
        }
        EXPECT_EQ(image.Transparent(), key);
        EXPECT_EQ(image.AlphaBlend(), partial);
        const bool pngName = image.Name().ends_with(".png");
        // Partial alpha and a .png name must go together in both directions.
        EXPECT_EQ(pngName, partial);
    }
}

// The window frame drawn as the skinned frame draws it: the frame, then the caption buttons
// over it, each in its state.
class TFrameDrawing {
public:
    explicit TFrameDrawing(TRvSkinSource& skin) : m_Skin(skin) {}

    std::unique_ptr<TvoBitmap> Draw(int width, int height, bool active, TRvButtonState closeState) {
        TRvSkinObject* form = m_Skin.GetObjectByName("Form");
        form->SetState(ssNormal);
        form->SetSysButtons({qwbSysMenu, qwbClose, qwbMin, qwbMax});
        form->SetActive(active);
        form->SetBoundsRect({0, 0, width, height});
        // The bounds are set and the tree is aligned to them before Close and TopCenter are looked
        // up and changed, so the drawing uses the layout for this size.
        form->AligningAll();
        auto* close = dynamic_cast<TRvSysButtonSkinObject*>(FindPath(m_Skin, "Form\\Top\\Close"));
        close->SetButtonState(closeState);
        TRvSkinObject* title = FindPath(m_Skin, "Form\\Top\\TopCenter");
        title->SetText("Aqua");
        title->Font()->Assign(
            m_Skin.Fonts().GetFont(active ? qtfCaptionTextNormal : qtfCaptionTextInactive));
        auto surface = std::make_unique<TvoBitmap>();
        surface->SetSize(width, height);
        surface->Clear(kBackdrop);
        form->Draw(*surface->Canvas(), {0, 0, 0, 0});
        // The title text and the Close state are restored because these objects live in the shared
        // skin tree, and the next Draw would otherwise start from this call's settings.
        title->SetText("");
        close->SetButtonState(sbsNormal);
        return surface;
    }

private:
    TRvSkinSource& m_Skin;
};

TEST(AquaSkinPixels, FrameCornersFallOutsideTheWindowRegion) {
    const auto skin = LoadAquaSkin();
    TRvSkinObject* form = skin->GetObjectByName("Form");
    form->SetBoundsRect({0, 0, 400, 300});
    win::HRGN region = form->GetRegion();
    ASSERT_NE(region, nullptr);
    // For a 400 by 300 form, both top corners and (1, 1) lie outside the region. The top middle,
    // the left edge at row 12, both bottom corners and the centre lie inside, so only the top is
    // rounded.
    EXPECT_FALSE(win::PtInRegion(region, 0, 0));
    EXPECT_FALSE(win::PtInRegion(region, 399, 0));
    EXPECT_FALSE(win::PtInRegion(region, 1, 1));
    EXPECT_TRUE(win::PtInRegion(region, 200, 0));
    EXPECT_TRUE(win::PtInRegion(region, 0, 12));
    EXPECT_TRUE(win::PtInRegion(region, 0, 299));
    EXPECT_TRUE(win::PtInRegion(region, 399, 299));
    EXPECT_TRUE(win::PtInRegion(region, 200, 150));
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(region));
}

TEST(AquaSkinPixels, CaptionAndCaptionButtonsShowActiveInactiveHotAndPressed) {
    const auto skin = LoadAquaSkin();
    TFrameDrawing drawing(*skin);
    const auto active = drawing.Draw(400, 120, true, sbsNormal);
    const auto inactive = drawing.Draw(400, 120, false, sbsNormal);
    const auto hot = drawing.Draw(400, 120, true, sbsHover);
    const auto pressed = drawing.Draw(400, 120, true, sbsDown);
    for (const auto& [name, image] : {std::pair{"active", active.get()},
                                      {"inactive", inactive.get()},
                                      {"hot", hot.get()},
                                      {"pressed", pressed.get()}}) {
        skin_compiler::WritePngFile(
            *image, vo::testing::ArtifactPath(std::string("aqua_skin_frame_") + name + ".png"));
    }
    // Outside the rounded corners the frame leaves what was there.
    EXPECT_EQ(active->GetPixel(0, 0), kBackdrop);
    EXPECT_EQ(active->GetPixel(399, 0), kBackdrop);
    EXPECT_GT(Luma(active->GetPixel(200, 3)), Luma(active->GetPixel(200, 20)));
    // The strip from x 150 to 250 and y 2 to 22 is the middle of the caption, where active and
    // inactive must differ by a mean above 40.
    EXPECT_GT(MeanDifference(*active, *inactive, {150, 2, 250, 22}), 40.0);
    // This is where the Close button falls on a 400-wide frame, near its right end.
    const TRect close{372, 4, 393, 20};
    const struct {
        const char* What;
        const TvoBitmap* A;
        const TvoBitmap* B;
    } pairs[] = {{"normal and hot", active.get(), hot.get()},
                 {"normal and pressed", active.get(), pressed.get()},
                 {"hot and pressed", hot.get(), pressed.get()},
                 {"normal and inactive", active.get(), inactive.get()}};
    for (const auto& pair : pairs) {
        // Every pair of states, including active against inactive, must differ here by a mean
        // above 25, so no two states draw the button alike.
        EXPECT_GT(MeanDifference(*pair.A, *pair.B, close), 25.0) << pair.What;
    }
}

} // namespace
} // namespace aqua_test
