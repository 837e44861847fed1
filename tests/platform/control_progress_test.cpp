/*
 * Checks the progress bar's messages and its painted fill. The message test sends a fixed sequence
 * in which each expected return and position follow from the steps before it. The paint test reads
 * screen pixels for the smooth and the default style, at positions 50 and 0.
 */
#include "control_test_support.h"

namespace {

using namespace win;
using control_test::ControlTest;

using ProgressTest = ControlTest;

TEST_F(ProgressTest, RangePositionAndStepFollowTheInterface) {
    HWND bar = MakeControl(PROGRESS_CLASSA, "", 0, {20, 20, 220, 40});
    ASSERT_NE(bar, nullptr);
    struct Step {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT result;
        int pos;
    };
    // SETRANGE32 returns the old range 0-100, and SETPOS returns the previous position. Stepping
    // 20 from 190 passes 200 and starts over at 10. Narrowing the range to 20-40 pulls 10 up to
    // 20, and both the negative position and the +100 delta clamp to the new ends.
    const Step steps[] = {
        {PBM_GETPOS, 0, 0, 0, 0},
        {PBM_SETRANGE32, 0, 200, MAKELRESULT(0, 100), 0},
        {PBM_SETPOS, 50, 0, 0, 50},
        {PBM_SETPOS, 500, 0, 50, 200}, // clamped to the maximum
        {PBM_DELTAPOS, static_cast<WPARAM>(-30), 0, 200, 170},
        {PBM_SETSTEP, 20, 0, 10, 170}, // the default step is 10
        {PBM_STEPIT, 0, 0, 170, 190},
        {PBM_STEPIT, 0, 0, 190, 10},                                    // past the end: starts over
        {PBM_SETRANGE, 0, MAKELPARAM(20, 40), MAKELRESULT(0, 200), 20}, // clamps the position
        {PBM_GETRANGE, TRUE, 0, 20, 20},
        {PBM_GETRANGE, FALSE, 0, 40, 20},
        {PBM_SETPOS, static_cast<WPARAM>(-5), 0, 20, 20},
        {PBM_DELTAPOS, 100, 0, 20, 40},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(SendMessageA(bar, s.msg, s.wParam, s.lParam), s.result) << "message " << s.msg;
        EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), s.pos) << "message " << s.msg;
    }
    // PBM_GETRANGE also fills a PBRANGE when given one, and it must agree with the 20-40 set
    // above.
    PBRANGE range;
    SendMessageA(bar, PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&range));
    EXPECT_EQ(range.iLow, 20);
    EXPECT_EQ(range.iHigh, 40);
}

TEST_F(ProgressTest, FillsTheShareOfThePositionInTheHighlightColour) {
    const std::uint32_t highlight = control_test::ScreenColour(GetSysColor(COLOR_HIGHLIGHT));
    // Both styles must fill near the left and leave 150 empty; only the smooth style is checked at
    // the exact edge, between 100 and 103.
    for (const DWORD style : {DWORD{PBS_SMOOTH}, DWORD{0}}) {
        HWND bar = MakeControl(PROGRESS_CLASSA, "", style, {20, 20, 224, 44});
        SendMessageA(bar, PBM_SETPOS, 50, 0);
        automation::RunUntilIdle();
        // The sunken edge takes one pixel and the bar sits a pixel inside it: 200 pixels of
        // bar, so half is x < 102.
        EXPECT_EQ(automation::ScreenPixel(automation::ClientPoint(bar, 4, 12)), highlight) << style;
        EXPECT_NE(automation::ScreenPixel(automation::ClientPoint(bar, 150, 12)), highlight)
            << style;
        if (style == PBS_SMOOTH) {
            EXPECT_EQ(automation::ScreenPixel(automation::ClientPoint(bar, 100, 12)), highlight);
            EXPECT_NE(automation::ScreenPixel(automation::ClientPoint(bar, 103, 12)), highlight);
        }
        // At position 0 no fill may remain, even at the far left.
        SendMessageA(bar, PBM_SETPOS, 0, 0);
        automation::RunUntilIdle();
        EXPECT_NE(automation::ScreenPixel(automation::ClientPoint(bar, 4, 12)), highlight) << style;
        DestroyWindow(bar);
    }
}

} // namespace
