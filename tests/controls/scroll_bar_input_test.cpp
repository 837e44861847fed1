// Steps of the skinned scroll bar: the key steps every step goes through, repetition of a held
// arrow from the keyboard settings driven by the timer, paging towards the pointer, the thumb
// dragged by the mouse, and hover tracking.
#include "tests/controls/scroll_bar_fixture.h"

#include "platform/vcl/extctrls.h"
#include "platform/vcl/sysutils.h"
#include "skin/bitmap/Vo_utils.h"

namespace vo::controls_test {
namespace {

using ScrollBarInputTest = ScrollBarTest;
using enum TVoScrollCode;

// Keys are virtual key codes: 33 page up, 34 page down, 35 end, 36 home, and 37 to 40 left, up,
// right, down.
struct KeyCase {
    int key;
    int pageSize;
    int from;
    TScrollStep step; // as OnScroll sees it; the position then follows
};

TEST_F(ScrollBarInputTest, KeysStepAsAPlatformScrollBar) {
    // Every case uses LargeChange 5 and SmallChange 2. Without a page, page up from 50 goes to 45;
    // with a page of 10 it goes to 40. Left and up both step by one line up, and right and down
    // both step by one line down.
    const KeyCase cases[] = {
        {33, 0, 50, {qscPageUp, 45}}, // LargeChange without a page
        {34, 0, 50, {qscPageDown, 55}},
        {33, 10, 50, {qscPageUp, 40}},    // the page when there is one
        {34, 10, 95, {qscPageDown, 100}}, // clamped to Max
        {33, 10, 3, {qscPageUp, 0}},      // and to Min
        {35, 0, 50, {qscBottom, 100}},
        {36, 0, 50, {qscTop, 0}},
        {37, 0, 50, {qscLineUp, 48}},
        {38, 0, 50, {qscLineUp, 48}},
        {39, 0, 50, {qscLineDown, 52}},
        {40, 0, 50, {qscLineDown, 52}},
        {40, 0, 100, {qscLineDown, 100}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " from " << c.from);
        TVoScrollBar bar(nullptr);
        bar.SetLargeChange(5);
        bar.SetSmallChange(2);
        bar.SetPageSize(c.pageSize);
        bar.SetPosition(c.from);
        std::vector<TScrollStep> steps;
        // Installed after the position is set, so only the key press can add a step.
        bar.SetOnScroll([&steps](vcl::TObject*, TVoScrollCode code, int& pos) {
            steps.push_back({code, pos});
        });
        bar.ImitateKeyDown(c.key);
        // A key gives exactly one OnScroll call, with no end-of-scroll step after it.
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0], c.step);
        EXPECT_EQ(bar.Position(), c.step.pos);
    }
    TVoScrollBar bar(nullptr);
    int scrolls = 0;
    bar.SetOnScroll([&scrolls](vcl::TObject*, TVoScrollCode, int&) { ++scrolls; });
    // 32 and 41 sit just outside 33..40 on either side; 13 and 0x41 are ordinary keys.
    for (const int other : {0, 13, 32, 41, 0x41}) {
        bar.ImitateKeyDown(other);
    }
    EXPECT_EQ(scrolls, 0) << "only the keys page up to down step";
}

TEST_F(ScrollBarInputTest, TheScrollHandlerDecidesThePosition) {
    TVoScrollBar bar(nullptr);
    // pos is passed by reference, so what the handler writes becomes the new position.
    bar.SetOnScroll([](vcl::TObject*, TVoScrollCode, int& pos) { pos = 77; });
    bar.ImitateKeyDown(40);
    EXPECT_EQ(bar.Position(), 77);
    bar.SetOnScroll([](vcl::TObject*, TVoScrollCode, int& pos) { pos = 1000; });
    bar.ImitateKeyDown(40);
    // 1000 is above the default Max of 100.
    EXPECT_EQ(bar.Position(), 100) << "a handler's position is still clamped";
}

TEST_F(ScrollBarInputTest, HeldArrowRepeatsAfterTheKeyboardDelayAtTheKeyboardRate) {
    TVoScrollBar* bar = NewBar(qsoVertical, 16, 200);
    bar->SetPosition(30);
    // y 5 lies in the up arrow, which is 0..16 on a 200-pixel vertical bar.
    Press(8, 5); // the up arrow
    // One step at once; the next waits for the keyboard delay.
    EXPECT_EQ(bar->Position(), 29);
    ASSERT_NE(bar->RepeatTimer(), nullptr);
    EXPECT_TRUE(bar->RepeatTimer()->Enabled());
    EXPECT_EQ(bar->RepeatTimer()->Interval(), GetKeyBoardDelayInterval());
    EXPECT_TRUE(bar->LeftTopBtnPressed());

    // The first repeated step comes after the delay; from then on the timer runs at the keyboard
    // speed.
    ASSERT_TRUE(RunUntil([bar] { return bar->Position() == 28; }));
    EXPECT_EQ(bar->RepeatTimer()->Interval(), GetKeyBoardSpeedInterval());
    ASSERT_TRUE(RunUntil([bar] { return bar->Position() == 24; }));
    // Before the release, every recorded step is a line up.
    for (const TScrollStep& step : Steps) {
        EXPECT_EQ(step.code, qscLineUp);
    }

    Release();
    EXPECT_FALSE(bar->RepeatTimer()->Enabled());
    // The release ends the sequence with an end-of-scroll step.
    EXPECT_EQ(Steps.back().code, qscEndScroll);
    const int released = bar->Position();
    RunTicks(5);
    EXPECT_EQ(bar->Position(), released) << "no step after the release";
}

TEST_F(ScrollBarInputTest, HeldArrowAtTheEndKeepsStepping) {
    TVoScrollBar* bar = NewBar(qsoHorizontal, 121, 16);
    bar->SetPosition(1);
    // x 3 lies in the left arrow, 0..16 of the default 121-pixel bar.
    Press(3, 8); // the left arrow
    // The first step takes the position from 1 to 0. The repetition keeps firing at Min, so three
    // more steps arrive, each reporting 0.
    ASSERT_TRUE(RunUntil([this] { return Steps.size() >= 4; }));
    EXPECT_EQ(bar->Position(), 0);
    EXPECT_EQ(Steps[0], (TScrollStep{qscLineUp, 0}));
    EXPECT_EQ(Steps[3], (TScrollStep{qscLineUp, 0})) << "steps at Min leave the position";
    Release();
}

TEST_F(ScrollBarInputTest, ArrowPressedOnlyWhileThePointerStaysOnIt) {
    TVoScrollBar* bar = NewBar(qsoVertical, 16, 200);
    bar->SetPosition(50);
    // y 195 lies in the down arrow, 184..200.
    Press(8, 195); // the down arrow
    EXPECT_EQ(bar->Position(), 51);
    // The arrow shows as pressed only while the pointer is over it, and no repeated step fires
    // while it is off.
    PointAt(8, 100); // still held, but off the arrow
    EXPECT_FALSE(bar->RightBottomBtnPressed());
    RunTicks(30); // well past the keyboard delay
    EXPECT_EQ(bar->Position(), 51);
    PointAt(8, 195); // back on it: the repetition goes on
    ASSERT_TRUE(RunUntil([bar] { return bar->Position() >= 53; }));
    Release();
}

TEST_F(ScrollBarInputTest, HeldTrackPagesTowardsThePointerAndStopsUnderIt) {
    TVoScrollBar* bar = NewBar(qsoVertical, 16, 232); // track 16..216
    bar->SetMax(99);
    // The thumb is 20 pixels at 2 pixels per position, so 10 positions move it 20 pixels.
    bar->SetPageSize(10); // a 20-pixel thumb moving 20 pixels a page
    // y 150 is below the thumb at 16..36, so the lower track is pressed and pages down.
    Press(8, 150);
    EXPECT_EQ(bar->Position(), 10) << "one page at once";
    // The thumb reaches the pointer at position 60 (pixels 136..156) and pages no further.
    ASSERT_TRUE(RunUntil([bar] { return !bar->RightBottomTrackHot(); }));
    EXPECT_EQ(bar->Position(), 60);
    RunTicks(10);
    EXPECT_EQ(bar->Position(), 60);
    // At 60 the thumb covers y 150, so the pointer is over neither track. Paging stops, and it
    // does not reverse upward.
    EXPECT_FALSE(bar->LeftTopTrackPressed())
        << "the thumb passed, but the upper track was not pressed";
    for (const TScrollStep& step : Steps) {
        EXPECT_EQ(step.code, qscPageDown);
    }
    Release();
    EXPECT_EQ(Steps.back(), (TScrollStep{qscEndScroll, 60}));
}

TEST_F(ScrollBarInputTest, ThumbDragsFromItsFirstPixel) {
    TVoScrollBar* bar = NewBar(qsoVertical, 16, 232); // track 16..216
    bar->SetMax(99);
    bar->SetPageSize(10);
    // At position 0 the thumb is 16..36, so the grab offset is 0.
    Press(8, 16); // the thumb's very first pixel: offset 0
    EXPECT_TRUE(bar->SliderPressed());
    EXPECT_EQ(Steps, (std::vector<TScrollStep>{{qscTrack, 0}}));
    // Dragging the thumb does not run the repeat timer.
    EXPECT_FALSE(bar->RepeatTimer() != nullptr && bar->RepeatTimer()->Enabled());

    // With offset 0 the thumb's top follows the pointer: (106 - 16) / 2 = 45.
    PointAt(8, 106);
    EXPECT_EQ(bar->Position(), 45);
    EXPECT_EQ(bar->GetSliderRect().top, 106);
    // The drag follows the coordinate along the bar even when the pointer is off the bar, and
    // clamps to the last page start, 90.
    PointAt(3, 500); // far beyond the end, and beside the bar
    EXPECT_EQ(bar->Position(), 90);
    PointAt(8, -40);
    EXPECT_EQ(bar->Position(), 0);
    // (56 - 16) / 2 = 20. On release this becomes a position step followed by an end-of-scroll
    // step.
    PointAt(8, 56);
    Release();
    EXPECT_FALSE(bar->SliderPressed());
    const std::vector<TScrollStep> expected{{qscTrack, 0},     {qscTrack, 45}, {qscTrack, 90},
                                            {qscTrack, 0},     {qscTrack, 20}, {qscPosition, 20},
                                            {qscEndScroll, 20}};
    EXPECT_EQ(Steps, expected);
    EXPECT_EQ(bar->Position(), 20);
}

TEST_F(ScrollBarInputTest, ThumbGrabbedInItsMiddleKeepsTheGrabOffset) {
    TVoScrollBar* bar = NewBar(qsoHorizontal, 232, 16); // track 16..216
    bar->SetMax(99);
    bar->SetPageSize(10);
    bar->SetPosition(45); // thumb 106..126
    // The pointer is 10 pixels into the thumb at 106..126; the drag keeps that 10-pixel offset.
    Press(116, 8);
    PointAt(126, 8); // ten pixels on: five positions
    EXPECT_EQ(bar->Position(), 50);
    // The thumb's left is 126 - 10 = 116, which is (116 - 16) / 2 = 50.
    EXPECT_EQ(bar->GetSliderRect().left, 116);
    Release();
}

TEST_F(ScrollBarInputTest, ScrollHandlerChangingTheDragPositionMovesTheThumb) {
    TVoScrollBar* bar = NewBar(qsoVertical, 16, 232);
    bar->SetMax(99);
    bar->SetPageSize(10);
    // The handler rounds each dragged position down to a multiple of 20.
    bar->SetOnScroll([](vcl::TObject*, TVoScrollCode, int& pos) { pos = pos / 20 * 20; });
    // Grabbed 4 pixels into the thumb at 16..36.
    Press(8, 20);
    // The thumb top would be 106, which is position 45; the handler snaps it to 40.
    PointAt(8, 110); // position 45, snapped to 40
    EXPECT_EQ(bar->Position(), 40);
    // The thumb is drawn at the position the handler chose, 16 + 40 * 2 = 96, not at the pointer.
    EXPECT_EQ(bar->GetSliderRect().top, 96);
    Release();
}

TEST_F(ScrollBarInputTest, LeavingTheBarClearsTheHighlight) {
    TVoScrollBar* bar = NewBar(qsoHorizontal, 121, 16);
    const auto anyHot = [bar] {
        return bar->SliderHot() || bar->LeftTopBtnHot() || bar->RightBottomBtnHot() ||
               bar->LeftTopTrackHot() || bar->RightBottomTrackHot();
    };
    // x 20 lies in the thumb (16..32 at position 0), so the thumb is hot first. The next move
    // checks that the thumb's hot state is dropped.
    PointAt(20, 8);
    PointAt(5, 8);
    EXPECT_TRUE(bar->LeftTopBtnHot());
    EXPECT_FALSE(bar->SliderHot());
    PointAt(60, 8);
    EXPECT_TRUE(bar->RightBottomTrackHot());
    // y 60 is below the 16-pixel bar, so no part may stay hot.
    PointAt(60, 60); // onto the form
    EXPECT_FALSE(anyHot());
}

TEST_F(ScrollBarInputTest, WithoutButtonsTheEndsAreTrack) {
    TVoScrollBar* bar = NewBar(qsoHorizontal, 121, 16);
    bar->SetShowButtons(false);
    bar->SetLargeChange(10);
    bar->SetPosition(50);
    // x 118 would be in the right arrow (105..121), but without buttons it is track. With no page
    // the step is LargeChange: 50 + 10.
    Press(118, 8);
    EXPECT_FALSE(bar->RightBottomBtnHot());
    EXPECT_EQ(Steps, (std::vector<TScrollStep>{{qscPageDown, 60}}));
    Release();
}

TEST_F(ScrollBarInputTest, AutoScrollRunsToTheEndAndSwitchesItselfOff) {
    TVoScrollBar* bar = NewBar(qsoVertical, 16, 200);
    bar->SetPosition(96);
    bar->SetAutoSrcollDown(true);
    // The automatic scroll starts at the speed interval, without the keyboard delay.
    EXPECT_EQ(bar->RepeatTimer()->Interval(), GetKeyBoardSpeedInterval());
    // From 96, line steps reach Max 100, and then the automatic scroll clears its own flag and
    // stops the timer.
    ASSERT_TRUE(RunUntil([bar] { return !bar->AutoSrcollDown(); }));
    EXPECT_EQ(bar->Position(), 100);
    EXPECT_FALSE(bar->RepeatTimer()->Enabled());

    bar->SetAutoSrcollDown(true);
    // Turning upward on clears the downward flag.
    bar->SetAutoSrcollUp(true);
    EXPECT_FALSE(bar->AutoSrcollDown()) << "one direction at a time";
    ASSERT_TRUE(RunUntil([bar] { return bar->Position() <= 97; }));
    bar->SetAutoSrcollUp(false);
    EXPECT_FALSE(bar->RepeatTimer()->Enabled());
}

TEST_F(ScrollBarInputTest, AFailingStepStopsTheRepetition) {
    TVoScrollBar* bar = NewBar(qsoVertical, 16, 200);
    bar->SetPosition(50);
    bar->SetAutoSrcollUp(true);
    // The handler throws before writing pos, so no position is taken from the failed step.
    bar->SetOnScroll(
        [](vcl::TObject*, TVoScrollCode, int&) { throw vcl::Exception("step refused"); });
    std::string shown;
    // The exception from the timer's step is expected to reach the application's exception
    // handler, where its text is captured.
    vcl::Application->SetOnException(
        [&shown](vcl::TObject*, const std::exception& e) { shown = e.what(); });
    ASSERT_TRUE(RunUntil([&shown] { return !shown.empty(); }));
    // Reset, so the handler with its reference to the local string does not outlive this test.
    vcl::Application->SetOnException(nullptr);
    EXPECT_EQ(shown, "step refused");
    EXPECT_FALSE(bar->RepeatTimer()->Enabled());
    EXPECT_EQ(bar->Position(), 50);
}

} // namespace
} // namespace vo::controls_test
