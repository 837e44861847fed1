/*
 * Tests how mouse, click, hover-leave, activation and caret input reach windows. Each test builds
 * windows whose procedures log into Recorder objects and drives the pointer or keyboard through
 * the automation helpers. It then compares the ordered (window, message) pairs or screen pixels
 * with what the interface would produce. MouseLog is the shared tap: attaching it to several
 * recorders puts every mouse message, from any window, into one ordered list.
 */
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/paint.h"
#include "window_test_support.h"

namespace {

using namespace win;
using window_test::Recorder;
using window_test::WindowTest;

using InputWindowTest = WindowTest;

// Gathers mouse traffic from every recorder it is attached to into one list, so the test can check
// which window got each message and in what order.
struct MouseLog {
    std::vector<std::pair<HWND, UINT>> events;
    // Attach replaces whatever answer the recorder already had, and any later assignment to answer
    // replaces the logger in turn.
    void Attach(Recorder& r) {
        r.answer = [this](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT*) {
            // Counts client mouse messages, both leave notifications, capture loss, mouse
            // activation and the non-client button and move messages as mouse traffic; anything
            // else is ignored.
            const bool mouse = (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) ||
                               msg == WM_MOUSELEAVE || msg == WM_NCMOUSELEAVE ||
                               msg == WM_CAPTURECHANGED || msg == WM_MOUSEACTIVATE ||
                               (msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK);
            if (mouse) {
                events.emplace_back(hwnd, msg);
            }
            // Returning false leaves the message unanswered, so logging never changes how the
            // window behaves.
            return false;
        };
    }
};

TEST_F(InputWindowTest, ClicksGoToTheWindowUnderThePointerOrItsCapture) {
    Recorder parentRecorder;
    Recorder childRecorder;
    MouseLog log;
    log.Attach(parentRecorder);
    log.Attach(childRecorder);
    // The popup has no frame, so its client coordinates equal screen coordinates and the child
    // spans 50..100 on both axes.
    HWND parent = MakeTopLevel(&parentRecorder, WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
    HWND child = MakeChild(&childRecorder, parent, WS_VISIBLE, {50, 50, 100, 100});
    automation::RunUntilIdle();
    // (60,60) lies inside the child, while (10,10) on the next line lies only over the parent, so
    // each click goes to a different window.
    automation::Click({60, 60});
    automation::Click({10, 10});
    EXPECT_EQ(log.events, (std::vector<std::pair<HWND, UINT>>{{child, WM_MOUSEMOVE},
                                                              {child, WM_LBUTTONDOWN},
                                                              {child, WM_LBUTTONUP},
                                                              {parent, WM_MOUSEMOVE},
                                                              {parent, WM_LBUTTONDOWN},
                                                              {parent, WM_LBUTTONUP}}));
    // Only the messages produced while the child holds capture are checked below.
    log.events.clear();
    // SetCapture returns the previous capture window, which is nullptr because nothing held
    // capture yet.
    EXPECT_EQ(SetCapture(child), nullptr);
    // (500,500) is outside both windows, yet with capture set the move is still sent to the child.
    automation::MoveTo({500, 500});
    // Releasing capture tells the window that held it through WM_CAPTURECHANGED, the last entry
    // expected below.
    EXPECT_EQ(ReleaseCapture(), TRUE);
    EXPECT_EQ(log.events, (std::vector<std::pair<HWND, UINT>>{{child, WM_MOUSEMOVE},
                                                              {child, WM_CAPTURECHANGED}}));
}

TEST_F(InputWindowTest, TransparentAndDisabledChildrenLetTheParentHaveTheClick) {
    struct Case {
        bool transparent;
        bool disabled;
    };
    // One case makes the child answer WM_NCHITTEST with HTTRANSPARENT and the other disables it;
    // in both the click at (60,60) must land on the parent.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        Recorder parentRecorder;
        Recorder childRecorder;
        MouseLog log;
        log.Attach(parentRecorder);
        log.Attach(childRecorder);
        if (c.transparent) {
            // This replaces the logger attached just above, and answers only the hit test, with
            // HTTRANSPARENT.
            childRecorder.answer = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* result) {
                *result = HTTRANSPARENT;
                return msg == WM_NCHITTEST;
            };
        }
        HWND parent = MakeTopLevel(&parentRecorder, WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
        HWND child = MakeChild(&childRecorder, parent, WS_VISIBLE, {50, 50, 100, 100});
        if (c.disabled) {
            EnableWindow(child, FALSE);
        }
        automation::RunUntilIdle();
        // Clearing after RunUntilIdle keeps creation-time traffic out of the comparison.
        log.events.clear();
        automation::Click({60, 60});
        EXPECT_EQ(log.events,
                  (std::vector<std::pair<HWND, UINT>>{
                      {parent, WM_MOUSEMOVE}, {parent, WM_LBUTTONDOWN}, {parent, WM_LBUTTONUP}}))
            << "transparent " << c.transparent;
        // Destroying the parent also takes the child down before both recorders go out of scope at
        // the end of the iteration.
        DestroyWindow(parent);
    }
}

TEST_F(InputWindowTest, DoubleClicksNeedTheClassStyleTimeAndPlace) {
    Recorder r;
    MouseLog log;
    log.Attach(r);
    HWND hwnd = MakeTopLevel(&r, WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
    automation::RunUntilIdle();
    // Keeps only button-down and double-click messages from the log, in order, then clears the log
    // so each check starts empty.
    const auto downs = [&log] {
        std::vector<UINT> result;
        for (const auto& [h, m] : log.events) {
            if (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK) {
                result.push_back(m);
            }
        }
        log.events.clear();
        return result;
    };
    automation::DoubleClick({20, 20});
    EXPECT_EQ(downs(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}));
    // Moving the clock past the double-click time keeps the previous press from pairing with the
    // next click.
    automation::Screen().AdvanceClock(GetDoubleClickTime() + 1);
    automation::Click({20, 20});
    automation::Screen().AdvanceClock(GetDoubleClickTime() + 1);
    automation::Click({20, 20});
    EXPECT_EQ(downs(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN})) << "too slow";
    automation::Screen().AdvanceClock(GetDoubleClickTime() + 1);
    automation::Click({20, 20});
    // The second click is 20 pixels from the first, so it stays a plain press even though it comes
    // in time.
    automation::Click({40, 20});
    EXPECT_EQ(downs(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN})) << "too far";
    SetClassLongPtrA(hwnd, GCL_STYLE, 0);
    automation::Screen().AdvanceClock(GetDoubleClickTime() + 1);
    automation::DoubleClick({20, 20});
    EXPECT_EQ(downs(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN})) << "no CS_DBLCLKS";
    SetClassLongPtrA(hwnd, GCL_STYLE, CS_DBLCLKS);
}

TEST_F(InputWindowTest, MouseLeaveIsPostedOnceWhenThePointerLeavesTheTrackedArea) {
    Recorder parentRecorder;
    Recorder childRecorder;
    MouseLog log;
    log.Attach(parentRecorder);
    log.Attach(childRecorder);
    HWND parent = MakeTopLevel(&parentRecorder, WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 200});
    HWND child = MakeChild(&childRecorder, parent, WS_VISIBLE, {50, 50, 100, 100});
    automation::RunUntilIdle();
    // ClientPoint turns child client coordinates into the screen point the automation helpers
    // take.
    const POINT inChild = automation::ClientPoint(child, 10, 10);
    automation::MoveTo(inChild);
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = child;
    ASSERT_TRUE(TrackMouseEvent(&track));
    TRACKMOUSEEVENT query;
    query.dwFlags = TME_QUERY;
    // TME_QUERY fills the structure with the current tracking request, so it must report the child
    // and TME_LEAVE.
    ASSERT_TRUE(TrackMouseEvent(&query));
    EXPECT_EQ(query.hwndTrack, child);
    EXPECT_EQ(query.dwFlags, TME_LEAVE);
    log.events.clear();
    // A move that stays inside the child must not end the tracking.
    automation::MoveTo({inChild.x + 1, inChild.y});
    automation::MoveTo(automation::ClientPoint(parent, 5, 5));
    // A second move inside the parent must not post another leave, which is why the count below is
    // exactly one.
    automation::MoveTo(automation::ClientPoint(parent, 6, 5));
    const auto leaves = [&log](UINT kind) {
        return std::count_if(log.events.begin(), log.events.end(),
                             [kind](const auto& e) { return e.second == kind; });
    };
    EXPECT_EQ(leaves(WM_MOUSELEAVE), 1);
    // Non-client tracking ends when the pointer moves from the caption into the client.
    automation::MoveTo({150, 10});
    track.dwFlags = TME_LEAVE | TME_NONCLIENT;
    track.hwndTrack = parent;
    ASSERT_TRUE(TrackMouseEvent(&track));
    log.events.clear();
    // (150,100) is in the parent's client area and to the right of the child, so the pointer
    // leaves the non-client area without entering the child.
    automation::MoveTo({150, 100});
    EXPECT_EQ(leaves(WM_NCMOUSELEAVE), 1);
    EXPECT_EQ(leaves(WM_MOUSELEAVE), 0);
    // Asking to track a window the pointer is not over answers at once.
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = child;
    log.events.clear();
    ASSERT_TRUE(TrackMouseEvent(&track));
    // The immediate leave is posted rather than sent, so it only arrives once the queue is pumped.
    automation::RunUntilIdle();
    EXPECT_EQ(leaves(WM_MOUSELEAVE), 1);
}

TEST_F(InputWindowTest, ClickingAnInactiveWindowActivatesItThroughMouseActivate) {
    Recorder first;
    Recorder second;
    HWND a = MakeTopLevel(&first, WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 200}, "A");
    HWND b = MakeTopLevel(&second, WS_OVERLAPPEDWINDOW | WS_VISIBLE, {300, 0, 500, 200}, "B");
    automation::RunUntilIdle();
    // The window created last is the active one before the click.
    ASSERT_EQ(GetActiveWindow(), b);
    first.messages.clear();
    automation::Click({100, 100});
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), a);
    // Only filters the recorded messages to the listed kinds, in their recorded order, so this
    // checks that activation and focus come before the button press.
    EXPECT_EQ(
        first.Only({WM_MOUSEACTIVATE, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_LBUTTONDOWN}),
        (std::vector<UINT>{WM_MOUSEACTIVATE, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS,
                           WM_LBUTTONDOWN}));
    // The clicked window is raised, so it is now first in stacking order and is the top-level
    // found at the click point.
    EXPECT_EQ(automation::Screen().Stacking().front(), automation::Screen().TopLevelAt({100, 100}));
    // A window that eats the activating click does not see the button.
    second.answer = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        *result = MA_ACTIVATEANDEAT;
        return msg == WM_MOUSEACTIVATE;
    };
    second.messages.clear();
    automation::Click({400, 100});
    EXPECT_EQ(GetActiveWindow(), b);
    EXPECT_EQ(second.Count(WM_LBUTTONDOWN), 0);
}

// The caret is drawn by inverting pixels, so every caret pixel reads as the background XORed with
// 0xFFFFFF.
TEST_F(InputWindowTest, IdleCaretBlinksByInvertingAndComesBackAfterPaint) {
    Recorder r;
    HWND hwnd = MakeTopLevel(&r, WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    automation::RunUntilIdle();
    // (11,11) lies inside the 2-by-10 caret placed at (10,10) below.
    const std::uint32_t background = automation::ScreenPixel({11, 11});
    ASSERT_TRUE(CreateCaret(hwnd, nullptr, 2, 10));
    ASSERT_TRUE(SetCaretPos(10, 10));
    ASSERT_TRUE(ShowCaret(hwnd));
    EXPECT_EQ(automation::ScreenPixel({11, 11}), background ^ 0xFFFFFFu);
    InvalidateRect(hwnd, nullptr, TRUE);
    automation::RunUntilIdle();
    // After the window repaints, the caret is drawn again, so the pixel is still inverted.
    EXPECT_EQ(automation::ScreenPixel({11, 11}), background ^ 0xFFFFFFu);
    ASSERT_TRUE(HideCaret(hwnd));
    // Hiding inverts the pixel once more, which restores the background.
    EXPECT_EQ(automation::ScreenPixel({11, 11}), background);
    EXPECT_TRUE(DestroyCaret());
    // With the caret destroyed, there is nothing left to show, so ShowCaret fails.
    EXPECT_FALSE(ShowCaret(hwnd));
}

} // namespace
