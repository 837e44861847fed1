// A skin drawn at twice the size, reduced for a screen of 1.5: rounding of edges, the tree's
// geometry and images after the reduction, and the frame a reduced skin-file theme gives a window
// (client, caption buttons, hit codes and region at 1.5 times the 96-dpi ones).
#include "platform/win/gdi/objects.h"
#include "platform/win/gdi/region_api.h"
#include "skin/rv3/Theme_rv3.h"
#include "skin/rv3/skin_scaling.h"
#include "tests/skin/skin_file_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace vo {
namespace {

using namespace vo::testing;

// A factor is a numerator over a denominator; kDouble multiplies every edge by 2.
constexpr TSkinScaleFactor kDouble{2, 1};
// 144 / 192 is three quarters, so a skin drawn at 2 comes out at 2 × 0.75 = 1.5, the screen these
// tests reduce for.
constexpr TSkinScaleFactor kThreeQuarters{144, 192};

// The fixture skin as the compiler builds it at scale 2: every image twice the size, every
// coordinate doubled.
std::unique_ptr<TRvSkinSource> DoubledThemeSkin() {
    // The images are doubled pixel by pixel in the loop, and the geometry is doubled by
    // ScaleSkinGeometry after it, so the result has both halves of a scale-2 skin.
    std::unique_ptr<TRvSkinSource> source = MakeThemeSkin();
    for (int i = 0; i < source->Bitmaps().Count(); ++i) {
        TvoBitmap& image = *source->Bitmaps().GetImage(i);
        TvoBitmap doubled;
        doubled.SetSize(image.Width() * 2, image.Height() * 2);
        for (int y = 0; y < doubled.Height(); ++y) {
            for (int x = 0; x < doubled.Width(); ++x) {
                // Nearest neighbour: destination pixel (x, y) reads source pixel (x / 2, y / 2),
                // so each source pixel becomes a 2 × 2 block; for example, (5, 3) reads (2, 1).
                doubled.SetPixel(x, y, image.GetPixel(x / 2, y / 2));
            }
        }
        // The name, transparency and alpha-blend flags are set on the copy before Assign puts it
        // in place of the original, because the tests below find images by name and check the
        // transparent key.
        doubled.SetName(image.Name());
        doubled.SetTransparent(image.Transparent());
        doubled.SetAlphaBlend(image.AlphaBlend());
        image.Assign(&doubled);
    }
    ScaleSkinGeometry(*source, kDouble);
    return source;
}

// Each case takes the exact value edge × numerator / denominator and rounds it half up, toward
// positive infinity, so 7.5 goes to 8 and -1.5 goes to -1.
TEST(SkinScaling, EdgesRoundHalfUpFromTheirExactValue) {
    struct Case {
        int edge;
        TSkinScaleFactor factor;
        int expected;
    };
    // Trace: 14 × 144 / 192 = 10.5, rounded half up to 11; 714 × 120 / 192 = 446.25, down to 446;
    // 24 × 0.75 = 18 exactly.
    const Case cases[] = {
        {10, kThreeQuarters, 8},   // 7.5
        {14, kThreeQuarters, 11},  // 10.5
        {24, kThreeQuarters, 18},  //
        {5, kDouble, 10},          //
        {-3, kThreeQuarters, -2},  // -2.25
        {-2, kThreeQuarters, -1},  // -1.5 rounds up too
        {7, {120, 192}, 4},        // 4.375
        {714, {120, 192}, 446},    // 446.25
        {0, kThreeQuarters, 0},    //
        {2147483, {4, 1}, 8589932} // no overflow on the way
    };
    for (const Case& c : cases) {
        // The edge is streamed so that a failing case names itself.
        EXPECT_EQ(ScaleSkinEdge(c.edge, c.factor), c.expected) << c.edge;
    }
}

// Bounds, margins and image rectangles of every object, depth first.
std::vector<std::vector<int>> Geometry(const TRvSkinSource& source) {
    // The walk is pre-order: an object's values come before its children's, so two trees compare
    // equal only when they have the same shape and the same numbers in the same order.
    std::vector<std::vector<int>> all;
    std::function<void(TRvSkinObject&)> visit = [&](TRvSkinObject& object) {
        std::vector<int> values = {
            object.Left(),        object.Top(),          object.Width(),
            object.Height(),      object.MarginLeft(),   object.MarginTop(),
            object.MarginRight(), object.MarginBottom(), object.TextMarginLeft()};
        // Only bitmap objects append their image rectangle, so their rows hold 13 values and all
        // other rows hold 9.
        if (auto* bitmapObject = dynamic_cast<TRvBitmapSkinObject*>(&object)) {
            const win::RECT r = bitmapObject->Bitmap()->Rect();
            values.insert(values.end(), {r.left, r.top, r.right, r.bottom});
        }
        all.push_back(values);
        for (int i = 0; i < object.GetCount(); ++i) {
            visit(*object.GetObject(i));
        }
    };
    // Top-level objects are visited in the source's own order.
    for (int i = 0; i < source.GetCount(); ++i) {
        visit(*source.GetObject(i));
    }
    return all;
}

TEST(SkinScaling, ReducedFromTwiceTheSizeTheTreeIsTheSingleOneAtOneAndAHalf) {
    std::unique_ptr<TRvSkinSource> reduced = DoubledThemeSkin();
    // A skin doubled and then reduced by 3/4 must give the same tree as the single-size fixture
    // scaled straight to 3/2.
    ReduceSkin(*reduced, kThreeQuarters);
    std::unique_ptr<TRvSkinSource> expected = MakeThemeSkin();
    ScaleSkinGeometry(*expected, {3, 2});
    // Geometry covers bounds, margins and image rectangles but not pixels; the images are checked
    // in the next test.
    EXPECT_EQ(Geometry(*reduced), Geometry(*expected));

    TRvSkinObject* form = reduced->GetObjectByName("Form");
    ASSERT_NE(form, nullptr);
    // 450 × 375 is 300 × 250 at 96 dpi, times 1.5.
    EXPECT_EQ(form->GetBoundsRect(), (TRect{0, 0, 450, 375}));
    TRvSkinObject* top = form->FindObjectByName("Top");
    ASSERT_NE(top, nullptr);
    // 36 = 24 × 1.5.
    EXPECT_EQ(top->Height(), 36);
    const TRvSkinObject* close = top->FindObjectByName("Close");
    ASSERT_NE(close, nullptr);
    // 272 .. 293 at 96 dpi: 408 .. 439.5, whose right edge rounds to 440.
    EXPECT_EQ(close->GetBoundsRect(), (TRect{408, 3, 440, 33}));
}

TEST(SkinScaling, ReducedImagesAreAveragedAndKeepTheirKeyWhereItCoversThePixel) {
    std::unique_ptr<TRvSkinSource> reduced = DoubledThemeSkin();
    ReduceSkin(*reduced, kThreeQuarters);
    for (int i = 0; i < reduced->Bitmaps().Count(); ++i) {
        const TvoBitmap& image = *reduced->Bitmaps().GetImage(i);
        // Every fixture image ends up 6 × 6: doubled to 8 × 8, then reduced by three quarters, 8 ×
        // 0.75 = 6.
        EXPECT_EQ(image.Width(), 6) << image.Name();
        EXPECT_EQ(image.Height(), 6) << image.Name();
    }
    const TvoBitmap* top = reduced->Bitmaps().GetBitmapByName("top.bmp");
    ASSERT_NE(top, nullptr);
    // The key covered 2 x 2 pixels of 8 x 8: all of the first reduced pixel, half of the next.
    EXPECT_TRUE(IsTransparentKey(top->GetPixel(0, 0)));
    // Reduced pixel 1 spans doubled pixels 4/3 to 8/3, so the key covers only half of it, yet the
    // test requires plain kTopColour there: the key's share must not tint it.
    EXPECT_EQ(top->GetPixel(1, 0), kTopColour);
    EXPECT_EQ(top->GetPixel(0, 1), kTopColour);
    EXPECT_EQ(top->GetPixel(5, 5), kTopColour);
    const TvoBitmap* close = reduced->Bitmaps().GetBitmapByName("close.bmp");
    ASSERT_NE(close, nullptr);
    // (3, 3) lies in the middle of the 6 × 6 close image.
    EXPECT_EQ(close->GetPixel(3, 3), kClose);
}

// 600 × 450 is the 400 × 300 window of the hit-test cases, at 1.5.
constexpr TRect kWindow{0, 0, 600, 450};

// An active window with the given caption buttons; everything else is fixed so that only the
// buttons vary.
TvoWindowInfo Window(TvoWindowButtons buttons, bool disabledNCArea = false) {
    return WindowInfo(kWindow, TvoWindowDrawStates{qwdsActive}, buttons, NullRect, "",
                      disabledNCArea);
}

class ReducedSkinFileWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The doubled skin goes through the uncompressed file format and TVoSkinFile, so the
        // reduction tested here is the one applied to a loaded skin file.
        std::unique_ptr<TRvSkinSource> doubled = DoubledThemeSkin();
        const std::vector<std::uint8_t> bytes =
            SaveWith(TRvSkinFilterUncompressed::StaticClass(), *doubled);
        vcl::TMemoryStream stream;
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        // The stream is rewound, otherwise loading would start reading at the end of what was just
        // written.
        stream.SetPosition(0);
        m_Theme = std::make_unique<TVoSkinFile>();
        // A fatal failure here stops the test before its body runs.
        ASSERT_TRUE(m_Theme->LoadFromStream(stream));
        m_Theme->ReduceToScreen(kThreeQuarters);
    }

    TDefaultFilterKeeper m_Filter;
    std::unique_ptr<TVoSkinFile> m_Theme;
};

TEST_F(ReducedSkinFileWindow, ClientAndCaptionButtonsAreTheSingleOnesAtOneAndAHalf) {
    // A border of 4 and a caption of 24 at 96 dpi give 6 and 36; the right and bottom edges are
    // 600 − 6 and 450 − 6.
    EXPECT_EQ(m_Theme->WindowGetClientRect(qwscStandard, kWindow, "default"),
              (TRect{6, 36, 594, 444}));
    // The stored form is 450 wide: anchored buttons move by the 150 pixels the window is wider.
    EXPECT_EQ(m_Theme->WindowGetButtonRect(qwscStandard, Window({qwbClose}), qwbClose, "default"),
              (TRect{558, 3, 590, 33}));
    // The system-menu button keeps its stored place at the left however wide the window is: 2 and
    // 18 at 96 dpi give 3 and 27.
    EXPECT_EQ(m_Theme->WindowGetButtonRect(qwscStandard, Window({qwbSysMenu, qwbClose}), qwbSysMenu,
                                           "default"),
              (TRect{3, 3, 27, 27}));
}

TEST_F(ReducedSkinFileWindow, HitCodesAreThoseOfTheSinglePointsAtOneAndAHalf) {
    const TvoWindowButtons buttons{qwbClose, qwbMin, qwbMax};
    struct Case {
        int x, y; // at 96 dpi in a 400 x 300 window
        TvoWindowHitTest expected;
    };
    const Case cases[] = {
        {150, 10, qwhtCaption},   {380, 10, qwhtCloseButton}, {335, 10, qwhtMinButton},
        {360, 10, qwhtMaxButton}, {200, 150, qwhtClient},     {2, 150, qwhtLeft},
        {398, 150, qwhtRight},    {1, 299, qwhtBottomLeft},   {6, 10, qwhtTop},
        {200, 298, qwhtBottom},
    };
    for (const Case& c : cases) {
        // Integer arithmetic truncates: 299 × 3 / 2 gives 448, not 448.5, and 1 gives 1; 380 gives
        // 570, inside the close button's 558 .. 590.
        const int x = c.x * 3 / 2;
        const int y = c.y * 3 / 2;
        EXPECT_EQ(m_Theme->WindowGetHitTest(qwscStandard, Window(buttons), x, y, "default"),
                  c.expected)
            << x << "," << y;
    }
}

TEST_F(ReducedSkinFileWindow, RegionFollowsTheReducedKeyAndTheWholeWindow) {
    win::HRGN region = m_Theme->WindowGetRegion(qwscStandard, kWindow, "default");
    ASSERT_NE(region, nullptr);
    // The corner pixel is the reduced key of the top image, so it is cut from the region; its
    // neighbour at (1, 0) is not, as in the image test.
    EXPECT_FALSE(win::PtInRegion(region, 0, 0));
    EXPECT_TRUE(win::PtInRegion(region, 1, 0));
    EXPECT_TRUE(win::PtInRegion(region, 300, 225));
    EXPECT_TRUE(win::PtInRegion(region, 599, 449));
    // The region stops at the window's 600 × 450 edge, so x = 600 and y = 450 lie outside it.
    EXPECT_FALSE(win::PtInRegion(region, 600, 225));
    EXPECT_FALSE(win::PtInRegion(region, 300, 450));
    win::RECT box{};
    win::GetRgnBox(region, &box);
    EXPECT_EQ(box.right, 600);
    EXPECT_EQ(box.bottom, 450);
    // The region belongs to the caller and is deleted here.
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(region));
}

} // namespace
} // namespace vo
