// A shown skinned button following the theme: "Aqua" made current and released again while it is
// shown (the face read back before and after each change), a theme object with bounds moving it,
// and a link of its own that it draws with, follows and forgets.
#include "tests/controls/button_fixture.h"

namespace vo::controls_test {
namespace {

class ButtonThemeTest : public ButtonTest {
protected:
    // The button's four corners as the screen shows them, in the same order as CornersOf and
    // PlainCorners.
    [[nodiscard]] std::vector<std::uint32_t> Corners() const {
        return {ButtonPixel(0, 0), ButtonPixel(kWidth - 1, 0), ButtonPixel(0, kHeight - 1),
                ButtonPixel(kWidth - 1, kHeight - 1)};
    }
    [[nodiscard]] static std::vector<std::uint32_t> CornersOf(const TvoBitmap& face) {
        return {face.GetPixel(0, 0) & 0xFFFFFF, face.GetPixel(kWidth - 1, 0) & 0xFFFFFF,
                face.GetPixel(0, kHeight - 1) & 0xFFFFFF,
                face.GetPixel(kWidth - 1, kHeight - 1) & 0xFFFFFF};
    }
    // The plain look's corners are the highlight colour at the top-left and black at the other
    // three.
    [[nodiscard]] static std::vector<std::uint32_t> PlainCorners() {
        const std::uint32_t light = ScreenRgb(vcl::clBtnHighlight);
        const std::uint32_t black = ScreenRgb(vcl::clBlack);
        return {light, black, black, black};
    }
};

// From no theme or from "Aqua", through every kind of change: a theme set where none was, one
// replacing another, and the theme released.
TEST_P(ButtonThemeTest, ChangingTheThemeWhileShownRepaints) {
    auto expectAqua = [this] {
        EXPECT_EQ(Corners(), CornersOf(*ThemeFace(qbdsNormal)));
        EXPECT_NE(Corners(), PlainCorners());
    };
    auto expectPlain = [this] { EXPECT_EQ(Corners(), PlainCorners()); };
    // A null theme releases the current one. Either way, the loop runs until idle so the repaint
    // shows.
    auto change = [](std::unique_ptr<TvoTheme> theme) {
        if (theme != nullptr) {
            ChangeTheme(std::move(theme));
        } else {
            ReleaseTheme();
        }
        vcl::testing::RunUntilIdle();
    };
    // A theme that draws the normal state red, so the top-left corner turns red.
    auto red = [] {
        auto colours = std::make_unique<TStateTheme>();
        colours->StateColors = {{qbdsNormal, vcl::clRed}};
        return colours;
    };

    // Aqua mode starts themed, so it releases the skin and loads it again. Plain mode loads it
    // once. Both then replace it with the red theme and release that.
    if (Aqua()) {
        expectAqua();
        change(nullptr);
        expectPlain();
        change(LoadAqua());
        expectAqua();
    } else {
        expectPlain();
        change(LoadAqua());
        expectAqua();
    }
    change(red());
    EXPECT_EQ(ButtonPixel(0, 0), ScreenRgb(vcl::clRed));
    change(nullptr);
    expectPlain();
}

TEST_P(ButtonThemeTest, ARepaintRequestShowsTheThemesNewColours) {
    auto colours = std::make_unique<TStateTheme>();
    // The raw pointer is kept before ownership moves, so the test can change the theme's colours
    // once it is current.
    TStateTheme* theme = colours.get();
    ChangeTheme(std::move(colours));
    vcl::testing::RunUntilIdle();
    ASSERT_EQ(ButtonPixel(0, 0), ScreenRgb(TStateTheme::kNormalColor));
    theme->StateColors = {{qbdsNormal, vcl::clLime}};
    // The repaint request is the only step between the colour change and the read.
    RepaintThemedControls();
    vcl::testing::RunUntilIdle();
    EXPECT_EQ(ButtonPixel(0, 0), ScreenRgb(vcl::clLime));
}

TEST_P(ButtonThemeTest, AThemeObjectWithBoundsPlacesTheButton) {
    struct TCase {
        TRect bounds;
        TRect expected;
    };
    const TRect before = m_Button->BoundsRect();
    // NullRect and a zero-width rectangle leave the button where it was. A -1 for left or top
    // keeps the button's own coordinate there and applies the rest.
    const TCase cases[] = {
        {NullRect, before},
        {{10, 20, 10, 90}, before}, // no width
        {{30, 40, 230, 90}, {30, 40, 230, 90}},
        {{-1, -1, 120, 40}, {before.left, before.top, 120, 40}}, // keeps its corner, as at loading
        {{-1, 30, 120, 60}, {before.left, 30, 120, 60}},
    };
    for (const TCase& c : cases) {
        // Each case restores the original bounds first, so the cases do not build on each other.
        m_Button->SetBoundsRect(before);
        auto bounded = std::make_unique<TStateTheme>();
        bounded->Bounds = c.bounds;
        ChangeTheme(std::move(bounded));
        EXPECT_EQ(m_Button->BoundsRect(), c.expected);
    }
}

TEST_P(ButtonThemeTest, LoadingKeepsTheButtonsOwnCornerForNegativeBounds) {
    auto bounded = std::make_unique<TStateTheme>();
    bounded->Bounds = {-1, -1, 120, 40};
    ChangeTheme(std::move(bounded));
    m_Button->SetBounds(10, 20, 50, 50);
    // With -1 for left and top, the corner set just before, (10, 20), stays, and right and bottom
    // come from the theme: {10, 20, 120, 40}.
    m_Button->Loaded();
    EXPECT_EQ(m_Button->BoundsRect(), (TRect{10, 20, 120, 40}));
}

TEST_P(ButtonThemeTest, AButtonDrawsWithItsOwnLinkAndFallsBackWhenTheLinkGoes) {
    auto* link = new TPrivateLink(m_Form); // owned by the form
    auto own = std::make_unique<TStateTheme>();
    own->StateColors = {{qbdsNormal, vcl::clAqua}};
    link->Theme = std::move(own);
    m_Button->SetThemeLink(link);
    vcl::testing::RunUntilIdle();
    EXPECT_EQ(ButtonPixel(0, 0), ScreenRgb(vcl::clAqua));

    static_cast<TStateTheme*>(link->Theme.get())->StateColors = {{qbdsNormal, vcl::clYellow}};
    // After the link's theme changes, this update call is the only step before the yellow read.
    UpdateLinkedControls(link);
    vcl::testing::RunUntilIdle();
    EXPECT_EQ(ButtonPixel(0, 0), ScreenRgb(vcl::clYellow));

    // The form owns the link, but it is freed here. The button must drop the link and draw with
    // the current theme, or the plain look when there is none.
    link->Free();
    vcl::testing::RunUntilIdle();
    EXPECT_EQ(m_Button->ThemeLink(), nullptr);
    const std::vector<std::uint32_t> fallback =
        Aqua() ? CornersOf(*ThemeFace(qbdsNormal)) : PlainCorners();
    EXPECT_EQ(Corners(), fallback);
}

INSTANTIATE_TEST_SUITE_P(Themes, ButtonThemeTest,
                         ::testing::Values(TThemeMode::Aqua, TThemeMode::None), ModeName);

} // namespace
} // namespace vo::controls_test
