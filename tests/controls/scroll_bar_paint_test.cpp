// Pixels of the skinned scroll bar: every part through the theme in each of its states, the
// parent showing through a transparent scroll object, the classic look without a theme or
// with a theme lacking the scroll object, and a theme change while shown.
#include "tests/controls/scroll_bar_fixture.h"

namespace vo::controls_test {
namespace {

using ScrollBarPaintTest = ScrollBarTest;

// The colour the theme gives a button kind in a state, passed through ScreenRgb so it compares
// with BarPixel's values.
std::uint32_t Rgb(TvoScrollButtonClass kind, TvoScrollButtonDrawState state) {
    return ScreenRgb(TScrollTheme::ButtonColor(kind, state));
}

TEST_F(ScrollBarPaintTest, ThemePaintsEveryPartInItsState) {
    ChangeTheme(std::make_unique<TScrollTheme>());
    TVoScrollBar* bar = NewBar(qsoVertical, 16, 232); // track 16..216
    bar->SetMax(99);
    bar->SetPageSize(10);
    // Page 10 on the 200-pixel track gives a 20-pixel thumb at 16 + 45 * 2.
    bar->SetPosition(45); // thumb 106..126
    vcl::testing::RunUntilIdle();
    Snapshot("scroll_bar_theme_normal");
    struct Probe {
        const char* part;
        int x, y;
        std::uint32_t rgb;
    };
    const auto check = [this](std::initializer_list<Probe> probes) {
        for (const Probe& p : probes) {
            SCOPED_TRACE(p.part);
            EXPECT_EQ(BarPixel(p.x, p.y), p.rgb);
        }
    };
    const std::uint32_t track = ScreenRgb(TScrollTheme::TrackColor(qsacVertical));
    // Probes: y 8 in the up arrow (0..16), 224 in the down arrow (216..232), 50 above the thumb,
    // 110 in it, 200 below it.
    check({{"up arrow", 8, 8, Rgb(qsbcUp, qsbdsNormal)},
           {"down arrow", 8, 224, Rgb(qsbcDown, qsbdsNormal)},
           {"upper track", 8, 50, track},
           {"thumb", 8, 110, Rgb(qsbcVertSlider, qsbdsNormal)},
           {"lower track", 8, 200, track}});

    // Hovering without a press makes the thumb hot.
    PointAt(8, 110);
    check({{"hot thumb", 8, 110, Rgb(qsbcVertSlider, qsbdsHot)}});
    Press(8, 110);
    Snapshot("scroll_bar_theme_thumb_pressed");
    check({{"pressed thumb", 8, 110, Rgb(qsbcVertSlider, qsbdsPressed)}});
    Release();

    Press(8, 224);
    Snapshot("scroll_bar_theme_arrow_pressed");
    check({{"pressed down arrow", 8, 224, Rgb(qsbcDown, qsbdsPressed)},
           {"other arrow", 8, 8, Rgb(qsbcUp, qsbdsNormal)}});
    // With the down arrow still held, moving the pointer onto the up arrow returns the down arrow
    // to normal and makes the up arrow hot.
    PointAt(8, 8);
    check({{"held arrow left by the pointer", 8, 224, Rgb(qsbcDown, qsbdsNormal)},
           {"hot up arrow", 8, 8, Rgb(qsbcUp, qsbdsHot)}});
    Release();

    bar->SetEnabled(false);
    vcl::testing::RunUntilIdle();
    Snapshot("scroll_bar_theme_disabled");
    // When disabled, no thumb is painted, so the track colour shows where the thumb was.
    check({{"disabled arrow", 8, 224, Rgb(qsbcDown, qsbdsDisabled)},
           {"no thumb when disabled", 8, 110, track}});
}

TEST_F(ScrollBarPaintTest, HorizontalPartsUseTheirOwnClasses) {
    ChangeTheme(std::make_unique<TScrollTheme>());
    TVoScrollBar* bar = NewBar(qsoHorizontal, 121, 16);
    // Max with no page puts the 16-pixel thumb against the track's end at 105.
    bar->SetPosition(100); // thumb 89..105
    vcl::testing::RunUntilIdle();
    // 8 lies in the left arrow, 112 in the right arrow (105..121), 95 in the thumb, and 40 in the
    // track.
    EXPECT_EQ(BarPixel(8, 8), Rgb(qsbcLeft, qsbdsNormal));
    EXPECT_EQ(BarPixel(112, 8), Rgb(qsbcRight, qsbdsNormal));
    EXPECT_EQ(BarPixel(95, 8), Rgb(qsbcHorzSlider, qsbdsNormal));
    EXPECT_EQ(BarPixel(40, 8), ScreenRgb(TScrollTheme::TrackColor(qsacHorizontal)));
}

TEST_F(ScrollBarPaintTest, TransparentObjectShowsTheParent) {
    auto theme = std::make_unique<TScrollTheme>();
    theme->Transparent = true;
    ChangeTheme(std::move(theme));
    TVoScrollBar* bar = NewBar(qsoHorizontal, 121, 20);
    bar->SetBorderWidth(2);
    vcl::testing::RunUntilIdle();
    Snapshot("scroll_bar_transparent");
    // The two-pixel border is left unpainted, so the form's colour shows there. The third probe
    // (10, 10) lies in the left arrow at 2..18.
    EXPECT_EQ(BarPixel(0, 0), ScreenRgb(vcl::clLime)) << "the border ring is the form's";
    EXPECT_EQ(BarPixel(60, 1), ScreenRgb(vcl::clLime));
    EXPECT_EQ(BarPixel(10, 10), Rgb(qsbcLeft, qsbdsNormal));
}

// The classic look: a halftone track, the platform's arrows, a raised thumb.
void CheckClassic(const TVoScrollBar& bar, const std::function<std::uint32_t(int, int)>& pixel) {
    const TRect slider = bar.GetSliderRect();
    const TRect track = bar.GetRightBottomTrackRect();
    // Two horizontally adjacent pixels of the lower track.
    const std::uint32_t a = pixel(track.left + 10, track.top + 3);
    const std::uint32_t b = pixel(track.left + 11, track.top + 3);
    EXPECT_NE(a, b) << "a halftone alternates";
    for (const std::uint32_t c : {a, b}) {
        EXPECT_TRUE(c == ScreenRgb(vcl::clScrollBar) || c == ScreenRgb(vcl::clBtnHighlight));
    }
    // A raised frame: light on the outer and inner top-left, dark shadow on the outer
    // bottom-right, shadow inside it, and the face in the middle.
    EXPECT_EQ(pixel(slider.left, slider.top), ScreenRgb(vcl::cl3DLight));
    EXPECT_EQ(pixel(slider.left + 1, slider.top + 1), ScreenRgb(vcl::clBtnHighlight));
    EXPECT_EQ(pixel(slider.right - 1, slider.bottom - 1), ScreenRgb(vcl::cl3DDkShadow));
    EXPECT_EQ(pixel(slider.right - 2, slider.bottom - 2), ScreenRgb(vcl::clBtnShadow));
    EXPECT_EQ(pixel((slider.left + slider.right) / 2, (slider.top + slider.bottom) / 2),
              ScreenRgb(vcl::clBtnFace));
}

TEST_F(ScrollBarPaintTest, ClassicLookWithoutAScrollObject) {
    // First pass without a theme, then a theme that has no scroll object; both must give the
    // classic look.
    for (const bool otherTheme : {false, true}) {
        SCOPED_TRACE(otherTheme ? "a theme without scroll objects" : "no theme");
        if (otherTheme) {
            ChangeTheme(std::make_unique<TStateTheme>());
        }
        TVoScrollBar* bar = NewBar(qsoHorizontal, 121, 18);
        bar->SetBorderWidth(1);
        bar->SetPosition(30);
        vcl::testing::RunUntilIdle();
        Snapshot(otherTheme ? "scroll_bar_classic_state_theme" : "scroll_bar_classic");
        CheckClassic(*bar, [this](int x, int y) { return BarPixel(x, y); });
        // The one-pixel border is sunken: shadow at the top-left corner, highlight at the
        // bottom-right.
        EXPECT_EQ(BarPixel(0, 0), ScreenRgb(vcl::clBtnShadow));
        EXPECT_EQ(BarPixel(120, 17), ScreenRgb(vcl::clBtnHighlight));

        // The arrow shows the press.
        const std::uint32_t upRaised = BarPixel(2, 2);
        // (8, 9) lies in the left arrow, inset by the border.
        Press(8, 9);
        EXPECT_NE(BarPixel(2, 2), upRaised);
        Release();
        // The rect is read before the press, so the probes below use the thumb as it was laid out.
        const TRect slider = bar->GetSliderRect();
        // A pressed thumb: a flat face in a shadow frame.
        Press(slider.left + 4, 9);
        Snapshot(otherTheme ? "scroll_bar_classic_state_theme_thumb_pressed"
                            : "scroll_bar_classic_thumb_pressed");
        EXPECT_EQ(BarPixel(slider.left, slider.top), ScreenRgb(vcl::clBtnShadow));
        EXPECT_EQ(BarPixel(slider.left + 1, slider.top + 1), ScreenRgb(vcl::clBtnFace));
        Release();
        // Freeing the form and clearing Steps give the next pass its own new bar and an empty step
        // list.
        vcl::Screen->Forms(0)->Free();
        Steps.clear();
    }
}

TEST_F(ScrollBarPaintTest, ThemeChangeWhileShownRepaints) {
    TVoScrollBar* bar = NewBar(qsoVertical, 16, 120);
    bar->SetPosition(50);
    vcl::testing::RunUntilIdle();
    const TRect slider = bar->GetSliderRect();
    const int midX = 8;
    const int midY = (slider.top + slider.bottom) / 2;
    // With no theme, the thumb's middle shows the classic face colour.
    EXPECT_EQ(BarPixel(midX, midY), ScreenRgb(vcl::clBtnFace));

    ChangeTheme(std::make_unique<TScrollTheme>());
    vcl::testing::RunUntilIdle();
    Snapshot("scroll_bar_theme_changed");
    EXPECT_EQ(BarPixel(midX, midY), Rgb(qsbcVertSlider, qsbdsNormal));

    // Once the theme is released, the next paint goes back to the classic look.
    ReleaseTheme();
    vcl::testing::RunUntilIdle();
    EXPECT_EQ(BarPixel(midX, midY), ScreenRgb(vcl::clBtnFace));
}

// The canvas outlives a paint and keeps the brush the classic look left: hollow after the
// thumb's edge, the track's halftone pattern when no thumb shows. A theme that sets only the
// brush's colour still fills in that colour on the next paint.
TEST_F(ScrollBarPaintTest, ThemeAfterTheClassicLookFillsInItsOwnColours) {
    // Enabled, the classic paint ends with the thumb; disabled, there is no thumb and it ends with
    // the track's pattern.
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "the thumb last" : "disabled: the track's pattern last");
        TVoScrollBar* bar = NewBar(qsoVertical, 16, 120);
        bar->SetPosition(50);
        bar->SetEnabled(enabled);
        vcl::testing::RunUntilIdle();
        ASSERT_EQ(bar->IsSliderVizible(), enabled);

        ChangeTheme(std::make_unique<TScrollTheme>());
        vcl::testing::RunUntilIdle();
        // The arrow's state must follow the enabled flag in both passes.
        EXPECT_EQ(BarPixel(8, 8), Rgb(qsbcUp, enabled ? qsbdsNormal : qsbdsDisabled));
        // Two pixels of the upper track, both expected in the theme's track colour.
        EXPECT_EQ(BarPixel(8, 20), ScreenRgb(TScrollTheme::TrackColor(qsacVertical)));
        EXPECT_EQ(BarPixel(9, 21), ScreenRgb(TScrollTheme::TrackColor(qsacVertical)));
        ReleaseTheme();
        vcl::Screen->Forms(0)->Free();
    }
}

TEST_F(ScrollBarPaintTest, NamedObjectFallsBackToTheDefaultOne) {
    ChangeTheme(std::make_unique<TScrollTheme>());
    TVoScrollBar* bar = NewBar(qsoHorizontal, 121, 16);
    // The theme defines no object of this name, so the default scroll object paints; the name
    // itself is kept as set.
    bar->SetThemeObject("thin");
    vcl::testing::RunUntilIdle();
    EXPECT_EQ(bar->ThemeObject(), "thin");
    EXPECT_EQ(BarPixel(8, 8), Rgb(qsbcLeft, qsbdsNormal));
}

TEST_F(ScrollBarPaintTest, TinyAndOddBarsPaintWithoutFault) {
    for (const bool themed : {false, true}) {
        if (themed) {
            ChangeTheme(std::make_unique<TScrollTheme>());
        }
        struct Size {
            int width, height, border;
        };
        // Sizes include a bar shorter than two buttons (20), the border-10 bar from the geometry
        // table, a border over half of 5, and a zero width. None of them leaves room for a thumb.
        for (const Size s : {Size{1, 1, 0}, Size{3, 16, 0}, Size{20, 16, 0}, Size{60, 16, 10},
                             Size{16, 5, 3}, Size{0, 16, 0}}) {
            TVoScrollBar* bar = NewBar(qsoHorizontal, s.width, s.height);
            bar->SetBorderWidth(s.border);
            for (const TVoPerformance mode : {qmpNoBuffer, qmpSharedBuffer, qmpDoubleBuffer}) {
                bar->SetPerformance(mode);
                // Each performance mode paints once, so all three paint paths run on every size.
                bar->Refresh();
            }
            EXPECT_FALSE(bar->IsSliderVizible());
            vcl::Screen->Forms(0)->Free();
        }
    }
}

} // namespace
} // namespace vo::controls_test
