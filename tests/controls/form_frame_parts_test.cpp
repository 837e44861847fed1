// The frame's sizing rule on its own: which edges each border and corner moves, the minimum size
// holding the left and top edges, every other part moving nothing. The states' transitions are in
// form_frame_states_test.cpp.
#include "skin/controls/form_frame_tracker.h"

#include <gtest/gtest.h>

namespace vo::controls_test {
namespace {

bool SameRect(const TRect& a, const TRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(FrameSizingTest, EachBorderAndCornerMovesItsOwnEdges) {
    const TRect start{100, 100, 300, 250};
    const TPoint noMinimum{0, 0};
    struct Case {
        TvoWindowHitTest part;
        TRect expected;
    };
    // The pointer moves by (+7, -5).
    const Case cases[] = {
        {qwhtLeft, {107, 100, 300, 250}},
        {qwhtTop, {100, 95, 300, 250}},
        {qwhtRight, {100, 100, 307, 250}},
        {qwhtBottom, {100, 100, 300, 245}},
        {qwhtTopLeft, {107, 95, 300, 250}},
        {qwhtTopRight, {100, 95, 307, 250}},
        {qwhtBottomLeft, {107, 100, 300, 245}},
        {qwhtBottomRight, {100, 100, 307, 245}},
        // Parts that hold no edge leave the bounds as they were.
        {qwhtCaption, start},
        {qwhtBorder, start},
        {qwhtClient, start},
        {qwhtCloseButton, start},
        {qwhtNonClient, start},
    };
    for (const Case& c : cases) {
        const TRect got = SizedBounds(c.part, start, 7, -5, noMinimum);
        EXPECT_TRUE(SameRect(got, c.expected))
            << "part " << static_cast<int>(c.part) << ": got " << got.left << "," << got.top << ","
            << got.right << "," << got.bottom;
    }
}

TEST(FrameSizingTest, TheMinimumSizeStopsTheLeftAndTopEdgesOnly) {
    const TRect start{100, 100, 300, 250};
    const TPoint minimum{150, 120};
    // Dragged far inwards: the left and top edges stop short of the opposite ones; the right
    // and bottom edges are held by the window's own limits, not here.
    EXPECT_TRUE(SameRect(SizedBounds(qwhtTopLeft, start, 500, 500, minimum), {150, 130, 300, 250}));
    EXPECT_TRUE(
        SameRect(SizedBounds(qwhtBottomRight, start, -500, -500, minimum), {100, 100, -200, -250}));
    // Outwards the minimum plays no part.
    EXPECT_TRUE(SameRect(SizedBounds(qwhtTopLeft, start, -30, -40, minimum), {70, 60, 300, 250}));
}

TEST(FrameSizingTest, OnlyTheCaptionAndTheBordersStartAMoveOrSize) {
    for (const TvoWindowHitTest part :
         {qwhtCaption, qwhtLeft, qwhtTop, qwhtRight, qwhtBottom, qwhtBorder, qwhtTopLeft,
          qwhtTopRight, qwhtBottomLeft, qwhtBottomRight}) {
        EXPECT_TRUE(IsMoveOrSizePart(part)) << static_cast<int>(part);
    }
    for (const TvoWindowHitTest part :
         {qwhtClient, qwhtCloseButton, qwhtMinButton, qwhtSysMenu, qwhtNonClient, qwhtMenu}) {
        EXPECT_FALSE(IsMoveOrSizePart(part)) << static_cast<int>(part);
    }
}

TEST(FrameTrackerTest, ADragMeasuresFromThePressNotFromTheLastMove) {
    TVoFrameTracker tracker;
    tracker.Press(qwhtBottomRight, {400, 300}, {100, 100, 300, 250});
    tracker.BeginMoveSize(false);
    EXPECT_EQ(tracker.PressedPart(), qwhtBottomRight);
    EXPECT_EQ(tracker.HotPart(), qwhtBottomRight);
    EXPECT_FALSE(tracker.CarryDocked()) << "only a live caption drag takes docked forms along";
    (void)tracker.DraggedBounds({420, 310}, {0, 0});
    EXPECT_TRUE(SameRect(tracker.DraggedBounds({410, 290}, {0, 0}), {100, 100, 310, 240}));
    EXPECT_TRUE(SameRect(tracker.MovedBounds({410, 290}), {110, 90, 310, 240}));
    tracker.EndPress();
    EXPECT_EQ(tracker.PressedPart(), qwhtNonClient);
    EXPECT_FALSE(tracker.MoveSizing());

    tracker.Press(qwhtCaption, {400, 300}, {100, 100, 300, 250});
    tracker.BeginMoveSize(false);
    EXPECT_TRUE(tracker.CarryDocked());
    tracker.BeginMoveSize(true);
    EXPECT_FALSE(tracker.CarryDocked()) << "an outline drag moves no other form";
}

} // namespace
} // namespace vo::controls_test
