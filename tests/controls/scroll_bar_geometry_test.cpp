// Where the parts of the skinned scroll bar lie, how the position maps to the thumb and back,
// and how the setters keep range, page and position consistent.
#include "tests/controls/scroll_bar_fixture.h"

#include "platform/win/system/system.h"

#include <climits>

namespace vo::controls_test {
namespace {

using ScrollBarGeometryTest = ScrollBarTest;

// One row of the parts table: a bar is built from bar and range, and then each of the four rects
// in parts must match exactly. Rects read {left, top, right, bottom}, as the first row's 16-pixel
// button {0, 0, 16, 16} shows.
struct PartsCase {
    const char* name;
    TVoScrollOrientation orientation;
    // Width and height go to SetBounds at the origin, so every expected rect is in the bar's own
    // coordinates.
    struct {
        int width, height, border;
        bool buttons;
    } bar;
    struct {
        // Applied as min, max, page, then position, and the setters clamp against what is already
        // set. So the position is clamped against the final range and page.
        int min, max, pageSize, position;
    } range;
    struct {
        // An empty slider rect (right equal to left, or bottom equal to top) means no thumb shows;
        // the visibility check below relies on this.
        TRect leftTopBtn, rightBottomBtn, background, slider;
    } parts;
};

// The system's thumb metric on this platform is 16; the table is written for it.
TEST_F(ScrollBarGeometryTest, PartsLieWhereTheGeometrySays) {
    // Every button, least-thumb and thumb length in the table is derived from 16, so any other
    // metric stops the test here rather than failing every row. Worked example, first row: the
    // track is 16..105, which is 89 pixels. A 16-pixel thumb can start anywhere across 73 of them.
    // Position 50 of 100 gives 16 + 36.5, which lies at 53.
    ASSERT_EQ(win::GetSystemMetrics(win::SM_CYVTHUMB), 16);
    // Second row: page 10 of the 100 values 0..99 on the 200-pixel track gives a 20-pixel thumb.
    // Position 90 is the last page start (99 - 10 + 1), so the thumb sits at 196..216. Fourth row:
    // 21 pixels split into 10 for each button, leaving the single pixel 10..11 as track.
    const PartsCase cases[] = {
        {.name = "default horizontal bar, thumb of the metric's length",
         .orientation = qsoHorizontal,
         .bar = {.width = 121, .height = 16, .border = 0, .buttons = true},
         .range = {.min = 0, .max = 100, .pageSize = 0, .position = 50},
         .parts = {.leftTopBtn = {0, 0, 16, 16},
                   .rightBottomBtn = {105, 0, 121, 16},
                   .background = {16, 0, 105, 16},
                   .slider = {53, 0, 69, 16}}},
        {.name = "page 10 of 100 on a 200-pixel track: a 20-pixel thumb ending at the track's end",
         .orientation = qsoVertical,
         .bar = {.width = 16, .height = 232, .border = 0, .buttons = true},
         .range = {.min = 0, .max = 99, .pageSize = 10, .position = 90},
         .parts = {.leftTopBtn = {0, 0, 16, 16},
                   .rightBottomBtn = {0, 216, 16, 232},
                   .background = {0, 16, 16, 216},
                   .slider = {0, 196, 16, 216}}},
        {.name = "position beyond the last page start keeps the thumb at the end",
         .orientation = qsoVertical,
         .bar = {.width = 16, .height = 232, .border = 0, .buttons = true},
         .range = {.min = 0, .max = 99, .pageSize = 10, .position = 99},
         .parts = {.leftTopBtn = {0, 0, 16, 16},
                   .rightBottomBtn = {0, 216, 16, 232},
                   .background = {0, 16, 16, 216},
                   .slider = {0, 196, 16, 216}}},
        {.name = "bar shorter than two buttons: half each, no track, no thumb",
         .orientation = qsoVertical,
         .bar = {.width = 16, .height = 21, .border = 0, .buttons = true},
         .range = {.min = 0, .max = 100, .pageSize = 0, .position = 0},
         .parts = {.leftTopBtn = {0, 0, 16, 10},
                   .rightBottomBtn = {0, 11, 16, 21},
                   .background = {0, 10, 16, 11},
                   .slider = {0, 10, 16, 10}}},
        {.name = "border inside the bounds",
         .orientation = qsoHorizontal,
         .bar = {.width = 100, .height = 20, .border = 2, .buttons = true},
         .range = {.min = 0, .max = 10, .pageSize = 0, .position = 0},
         .parts = {.leftTopBtn = {2, 2, 18, 18},
                   .rightBottomBtn = {82, 2, 98, 18},
                   .background = {18, 2, 82, 18},
                   .slider = {18, 2, 34, 18}}},
        {.name = "without buttons the track takes the whole bar",
         .orientation = qsoHorizontal,
         .bar = {.width = 100, .height = 16, .border = 0, .buttons = false},
         .range = {.min = 0, .max = 10, .pageSize = 0, .position = 10},
         .parts = {.leftTopBtn = {0, 0, 16, 16},
                   .rightBottomBtn = {84, 0, 100, 16},
                   .background = {0, 0, 100, 16},
                   .slider = {84, 0, 100, 16}}},
        {.name = "a tiny page still gives the least thumb, two thirds of the metric",
         .orientation = qsoHorizontal,
         .bar = {.width = 121, .height = 16, .border = 0, .buttons = true},
         .range = {.min = 0, .max = 1000, .pageSize = 1, .position = 0},
         .parts = {.leftTopBtn = {0, 0, 16, 16},
                   .rightBottomBtn = {105, 0, 121, 16},
                   .background = {16, 0, 105, 16},
                   .slider = {16, 0, 26, 16}}},
        {.name = "a page covering the range leaves no thumb",
         .orientation = qsoVertical,
         .bar = {.width = 16, .height = 100, .border = 0, .buttons = true},
         .range = {.min = 0, .max = 9, .pageSize = 10, .position = 0},
         .parts = {.leftTopBtn = {0, 0, 16, 16},
                   .rightBottomBtn = {0, 84, 16, 100},
                   .background = {0, 16, 16, 84},
                   .slider = {0, 16, 16, 16}}},
        {.name = "a range of one value keeps the thumb at the start",
         .orientation = qsoVertical,
         .bar = {.width = 16, .height = 100, .border = 0, .buttons = true},
         .range = {.min = 5, .max = 5, .pageSize = 0, .position = 5},
         .parts = {.leftTopBtn = {0, 0, 16, 16},
                   .rightBottomBtn = {0, 84, 16, 100},
                   .background = {0, 16, 16, 84},
                   .slider = {0, 16, 16, 32}}},
        {.name = "a border wider than half the bar leaves an empty track",
         .orientation = qsoHorizontal,
         .bar = {.width = 60, .height = 16, .border = 10, .buttons = true},
         .range = {.min = 0, .max = 10, .pageSize = 0, .position = 0},
         .parts = {.leftTopBtn = {10, 10, 26, 6},
                   .rightBottomBtn = {34, 10, 50, 6},
                   .background = {26, 10, 34, 10},
                   .slider = {26, 10, 26, 10}}},
    };
    for (const PartsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh bar with no owner for each row, so nothing set for one row carries into the
        // next.
        TVoScrollBar bar(nullptr);
        bar.SetOrientation(c.orientation);
        bar.SetBounds(0, 0, c.bar.width, c.bar.height);
        // Border before buttons and range: in the border-2 row every part is inset by 2, and the
        // buttons are 16 wide because 20 - 2 * 2 = 16.
        bar.SetBorderWidth(c.bar.border);
        bar.SetShowButtons(c.bar.buttons);
        bar.SetMin(c.range.min);
        bar.SetMax(c.range.max);
        bar.SetPageSize(c.range.pageSize);
        bar.SetPosition(c.range.position);
        // Without buttons, the button rects are still reported at both ends (0..16 and 84..100),
        // while the background takes all 100 pixels.
        EXPECT_EQ(bar.GetLeftTopBtnRect(), c.parts.leftTopBtn);
        EXPECT_EQ(bar.GetRightBottomBtnRect(), c.parts.rightBottomBtn);
        EXPECT_EQ(bar.GetBackgroundRect(), c.parts.background);
        // In the tiny-page row, a page of 1 among 1001 values on 89 pixels would be under a pixel,
        // so the thumb is 10 long (16 * 2 / 3 rounded down). In the one-value row (5..5) the thumb
        // is the metric's 16 at the track's start.
        EXPECT_EQ(bar.GetSliderRect(), c.parts.slider);
        const TRect slider = bar.GetSliderRect();
        // Visibility must agree with a positive area in both directions. The rows where the page
        // covers the range, the bar is too short, or the border leaves no height must all report
        // no thumb.
        EXPECT_EQ(bar.IsSliderVizible(), slider.right > slider.left && slider.bottom > slider.top);
        // The two tracks meet the thumb and reach the background's ends.
        const TRect top = bar.GetLeftTopTrackRect();
        const TRect bottom = bar.GetRightBottomTrackRect();
        // Only the axis along the bar is compared. With an empty thumb the upper track ends and
        // the lower one starts at the same coordinate, so the two tracks still cover the
        // background without a gap.
        if (c.orientation == qsoVertical) {
            EXPECT_EQ(top.top, c.parts.background.top);
            EXPECT_EQ(top.bottom, slider.top);
            EXPECT_EQ(bottom.top, slider.bottom);
            EXPECT_EQ(bottom.bottom, c.parts.background.bottom);
        } else {
            EXPECT_EQ(top.left, c.parts.background.left);
            EXPECT_EQ(top.right, slider.left);
            EXPECT_EQ(bottom.left, slider.right);
            EXPECT_EQ(bottom.right, c.parts.background.right);
        }
    }
}

// Track 16..216 with page 10 gives a 20-pixel thumb whose start travels 180 pixels over positions
// 0..90, which is 2 pixels per position.
TEST_F(ScrollBarGeometryTest, CoordinatesMapBackToPositions) {
    TVoScrollBar bar(nullptr);
    bar.SetOrientation(qsoVertical);
    bar.SetBounds(0, 0, 16, 232); // track 16..216
    bar.SetMax(99);
    bar.SetPageSize(10);
    EXPECT_EQ(bar.CoordinatePosition(216 - 20), 90);
    EXPECT_EQ(bar.CoordinatePosition(16), 0);
    // (106 - 16) / 2 = 45.
    EXPECT_EQ(bar.CoordinatePosition(106), 45);
    EXPECT_EQ(bar.CoordinatePosition(0), 0);    // before the track: Min
    EXPECT_EQ(bar.CoordinatePosition(400), 90); // beyond it: the last page's start
    // For each position, PositionCoordinate and CoordinatePosition must invert each other exactly.
    // ASSERT stops at the first position that doesn't round-trip, instead of reporting all 91.
    for (int position = 0; position <= 90; ++position) {
        bar.SetPosition(position);
        ASSERT_EQ(bar.CoordinatePosition(bar.PositionCoordinate()), position);
    }

    // Without a page the thumb is the metric's length and the range is Max - Min; a coordinate
    // at the track's very end still maps into the range.
    bar.SetPageSize(0);
    bar.SetPosition(99);
    // With a 16-pixel thumb the start travels 184 pixels over 99 positions, and Max puts it at 216
    // - 16 = 200.
    EXPECT_EQ(bar.GetSliderRect(), (TRect{0, 200, 16, 216}));
    EXPECT_EQ(bar.CoordinatePosition(200), 99);
    // 216 is past the thumb's last start but still gives 99, not 100.
    EXPECT_EQ(bar.CoordinatePosition(216), 99);

    // A range of one value maps every coordinate to Min.
    bar.SetMin(7);
    // SetMin(7) first, while Max is still 99; SetMax(7) then leaves a single value.
    bar.SetMax(7);
    EXPECT_EQ(bar.CoordinatePosition(100), 7);
}

// Max - Min here is 2^32 - 1, which does not fit in an int, so every mapping must work in a wider
// type.
TEST_F(ScrollBarGeometryTest, TheWidestRangeDoesNotOverflow) {
    TVoScrollBar bar(nullptr);
    bar.SetBounds(0, 0, 121, 16); // track 16..105
    bar.SetMin(INT_MIN);
    bar.SetMax(INT_MAX);
    bar.SetPosition(0);
    // Position 0 is 2^31 above INT_MIN, just past half of the range, so the thumb lands where the
    // 50-of-100 row put it.
    EXPECT_EQ(bar.GetSliderRect(), (TRect{53, 0, 69, 16})) << "the middle of the range";
    // 89 is the thumb's last start on the 16..105 track (105 - 16).
    EXPECT_EQ(bar.CoordinatePosition(89), INT_MAX);
    bar.ImitateKeyDown(34); // a step past the end stays at Max
    bar.SetPosition(INT_MAX);
    bar.ImitateKeyDown(34);
    EXPECT_EQ(bar.Position(), INT_MAX);
    EXPECT_EQ(bar.GetSliderRect().right, 105);

    // A page of INT_MAX is below the count of 2^32 values, so it is kept rather than capped.
    bar.SetPageSize(INT_MAX);
    EXPECT_EQ(bar.PageSize(), INT_MAX);
    const TRect slider = bar.GetSliderRect();
    EXPECT_EQ(slider.right, 105);
    // The last page starts at INT_MAX - INT_MAX + 1.
    EXPECT_EQ(bar.CoordinatePosition(slider.left), 1) << "the last page starts at 1";
    // Page up from INT_MAX by a page of INT_MAX gives exactly 0, with no wrap.
    bar.ImitateKeyDown(33);
    EXPECT_EQ(bar.Position(), 0);
}

TEST_F(ScrollBarGeometryTest, SettersKeepRangePageAndPositionConsistent) {
    TVoScrollBar bar(nullptr);
    int changes = 0;
    // The handler counts OnChange calls.
    bar.SetOnChange([&changes](vcl::TObject*) { ++changes; });
    bar.SetPosition(80);
    EXPECT_EQ(changes, 1);
    bar.SetPosition(80);
    EXPECT_EQ(changes, 1) << "no change, no event";

    // The default range is 0..100, so the position 80 is above the new Max.
    bar.SetMax(50); // below the position: the position follows and reports it
    EXPECT_EQ(bar.Position(), 50);
    EXPECT_EQ(changes, 2);
    bar.SetPosition(70);
    EXPECT_EQ(bar.Position(), 50);
    bar.SetPosition(-5);
    EXPECT_EQ(bar.Position(), 0);

    // The range is now 0..50, which is 51 values.
    bar.SetPageSize(80);
    EXPECT_EQ(bar.PageSize(), 51) << "capped at the range's count";
    bar.SetPageSize(-1);
    EXPECT_EQ(bar.PageSize(), 51) << "negative pages are ignored";
    // Shrinking the range to 21 values shrinks the page with it.
    bar.SetMax(20);
    EXPECT_EQ(bar.PageSize(), 21);

    // Min becomes 20, so the range holds one value. The position moves from 0 up to 20, and the
    // page is capped to the count of 1.
    bar.SetMin(30); // above Max: becomes Max
    EXPECT_EQ(bar.Min(), 20);
    EXPECT_EQ(bar.Position(), 20);
    EXPECT_EQ(bar.PageSize(), 1);
    bar.SetMax(10); // below Min: becomes Min
    EXPECT_EQ(bar.Max(), 20);

    // A small change of 0 is raised to 1, and a large change is capped at 32767, the largest
    // 16-bit signed value.
    bar.SetSmallChange(0);
    bar.SetLargeChange(40000);
    EXPECT_EQ(bar.SmallChange(), 1);
    EXPECT_EQ(bar.LargeChange(), 32767);
}

TEST_F(ScrollBarGeometryTest, ThicknessFollowsTheSystemMetric) {
    TVoScrollBar bar(nullptr);
    // A new bar is 121 by 16, its thickness being the 16 of the metric.
    EXPECT_EQ(bar.Width(), 121);
    EXPECT_EQ(bar.Height(), 16);
    bar.SetOrientation(qsoVertical);
    bar.SetBorderWidth(3);
    // For a vertical bar the thickness is the width: 16 + 2 * 3 = 22.
    bar.UpdateSytemSize();
    EXPECT_EQ(bar.Width(), 22);
    EXPECT_EQ(bar.Height(), 16) << "the length is left alone";
}

} // namespace
} // namespace vo::controls_test
