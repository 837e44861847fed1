// The frame's window states driven as a person drives them (caption-button clicks, double
// clicks on the caption, the task bar's restore), each with the bounds it must give back; the
// minimize of a window without an owner, which goes through the platform's own system command;
// snapping to the work area's edges; sizing from the left edge down to the minimum width; and
// the rolled-up window.
#include "platform/win/system/system.h"
#include "tests/controls/form_states_fixture.h"

#include <functional>

namespace vo::controls_test {
namespace {

// Which bounds a step must leave: Normal is the start rectangle, Maximized the frame's maximized
// rectangle, the two rolled kinds a caption-and-border height at the start or maximized corner;
// Rolled and Minimized check no bounds, and only Minimized expects an iconic window.
enum class Expect { Normal, Maximized, Rolled, Minimized, RolledAtStart, RolledMaximized };

// One row of a script: an action run on the fixture, the state the frame must report after it, and
// which bounds to check.
struct Step {
    const char* what;
    std::function<void(FormStatesTest&)> act;
    TVoWindowState state;
    Expect bounds;
};

// A named sequence of steps played in order on one freshly read form.
struct Script {
    const char* name;
    std::vector<Step> steps;
};

// Each action ends with RunUntilIdle, so the frame has handled its messages before the step's
// checks.
class WindowStateTableTest : public FormStatesTest {
public:
    void Click(TVoBorderIcon icon) {
        automation::Click(ButtonPoint(icon));
        vcl::testing::RunUntilIdle();
    }
    void DoubleClickCaption() {
        automation::DoubleClick(CaptionPoint());
        vcl::testing::RunUntilIdle();
    }
    void SetFrameState(TVoWindowState value) {
        m_Frame->SetWindowState(value);
        vcl::testing::RunUntilIdle();
    }
    // What the task bar does for a minimized window.
    void TaskBarRestore() {
        win::PostMessageA(Hwnd(), win::WM_SYSCOMMAND, win::SC_RESTORE, 0);
        vcl::testing::RunUntilIdle();
    }
};

// The step makers take a FormStatesTest& so a Step needs no knowledge of this class; the downcast
// holds because the table is played only in WindowStateTableTest's test.
Step ClickStep(const char* what, TVoBorderIcon icon, TVoWindowState state, Expect bounds) {
    return {what, [icon](FormStatesTest& t) { static_cast<WindowStateTableTest&>(t).Click(icon); },
            state, bounds};
}

Step DoubleClickStep(const char* what, TVoWindowState state, Expect bounds) {
    return {what,
            [](FormStatesTest& t) { static_cast<WindowStateTableTest&>(t).DoubleClickCaption(); },
            state, bounds};
}

// What a program does through the published property.
Step StateStep(const char* what, TVoWindowState value, Expect bounds) {
    // The expected state is the value set, so setting normal on a normal form must keep the start
    // bounds.
    return {
        what,
        [value](FormStatesTest& t) { static_cast<WindowStateTableTest&>(t).SetFrameState(value); },
        value, bounds};
}

Step TaskBarStep(const char* what, TVoWindowState state, Expect bounds) {
    return {what, [](FormStatesTest& t) { static_cast<WindowStateTableTest&>(t).TaskBarRestore(); },
            state, bounds};
}

// Built once on the first call; within a script each step starts from the state the one before
// left, so "rolled up, maximized, back" expects the maximize button's restore to return to rolled
// up, not to normal.
const std::vector<Script>& Scripts() {
    static const std::vector<Script> scripts{
        {"maximize button twice",
         {ClickStep("maximize", qbiMaximize, qwsMaximized, Expect::Maximized),
          ClickStep("restore", qbiMaximize, qwsNormal, Expect::Normal)}},
        {"double clicks on the caption",
         {DoubleClickStep("maximize", qwsMaximized, Expect::Maximized),
          DoubleClickStep("restore", qwsNormal, Expect::Normal)}},
        {"roll-up button twice",
         {ClickStep("roll up", qbiRollup, qwsRollup, Expect::RolledAtStart),
          ClickStep("unroll", qbiRollup, qwsNormal, Expect::Normal)}},
        {"maximized, rolled up, back",
         {ClickStep("maximize", qbiMaximize, qwsMaximized, Expect::Maximized),
          ClickStep("roll up", qbiRollup, qwsRollup, Expect::RolledMaximized),
          ClickStep("unroll to maximized", qbiRollup, qwsMaximized, Expect::Maximized),
          ClickStep("restore", qbiMaximize, qwsNormal, Expect::Normal)}},
        {"rolled up, maximized, back",
         {ClickStep("roll up", qbiRollup, qwsRollup, Expect::RolledAtStart),
          ClickStep("maximize", qbiMaximize, qwsMaximized, Expect::Maximized),
          ClickStep("restore to rolled up", qbiMaximize, qwsRollup, Expect::RolledAtStart),
          ClickStep("unroll", qbiRollup, qwsNormal, Expect::Normal)}},
        {"restored while normal", {StateStep("restore", qwsNormal, Expect::Normal)}},
        {"minimized and restored by the task bar",
         {ClickStep("minimize", qbiMinimize, qwsMinimized, Expect::Minimized),
          TaskBarStep("restore", qwsNormal, Expect::Normal)}},
        {"maximized, minimized, restored",
         {ClickStep("maximize", qbiMaximize, qwsMaximized, Expect::Maximized),
          ClickStep("minimize", qbiMinimize, qwsMinimized, Expect::Minimized),
          TaskBarStep("restore to maximized", qwsMaximized, Expect::Maximized),
          ClickStep("restore", qbiMaximize, qwsNormal, Expect::Normal)}},
        {"rolled up, minimized, restored",
         {ClickStep("roll up", qbiRollup, qwsRollup, Expect::RolledAtStart),
          ClickStep("minimize", qbiMinimize, qwsMinimized, Expect::Minimized),
          TaskBarStep("restore to rolled up", qwsRollup, Expect::RolledAtStart),
          ClickStep("unroll", qbiRollup, qwsNormal, Expect::Normal)}},
    };
    return scripts;
}

// Each script gets its own form, freed at its end, so no state carries from one script into the
// next.
TEST_F(WindowStateTableTest, EveryTransitionGivesBackItsBounds) {
    for (const Script& script : Scripts()) {
        SCOPED_TRACE(script.name);
        ASSERT_NE(ReadForm(), nullptr);
        const TRect start = WindowRect();
        // The rolled height is taken from the frame's insets before any step: caption plus bottom
        // border, e.g. a client top of 30 and 6 pixels of frame below the client area give 36.
        const int rolledHeight = InsetsHeight();
        for (const Step& step : script.steps) {
            SCOPED_TRACE(step.what);
            step.act(*this);
            EXPECT_EQ(m_Frame->WindowState(), step.state);
            // Iconic exactly when the expected bounds are Minimized, which catches a frame that
            // reports minimized while the window is not, or the reverse.
            EXPECT_EQ(win::IsIconic(Hwnd()) != 0, step.bounds == Expect::Minimized);
            const TRect r = WindowRect();
            switch (step.bounds) {
            case Expect::Normal:
                EXPECT_EQ(r, start);
                break;
            case Expect::Maximized:
                EXPECT_EQ(r, m_Frame->GetMaximizedRect());
                break;
            case Expect::RolledAtStart:
                // Rolled at the start keeps the start's left, top and width, with the bottom at
                // top plus the rolled height.
                EXPECT_EQ(r, (TRect{start.left, start.top, start.right, start.top + rolledHeight}));
                break;
            case Expect::RolledMaximized: {
                // Rolled up in place: the maximized window's corner and width.
                const TRect max = m_Frame->GetMaximizedRect();
                EXPECT_EQ(r, (TRect{max.left, max.top, max.right, max.top + rolledHeight}));
                break;
            }
            case Expect::Rolled:
            case Expect::Minimized:
                break;
            }
        }
        // Freed and cleared, so the next ReadForm makes the only form the fixture refers to;
        // RunUntilIdle lets the destruction's messages run first.
        m_Form->Free();
        m_Form = nullptr;
        vcl::testing::RunUntilIdle();
    }
}

// The minimize of a window without an owner posts the platform's minimize command, which comes
// back to the frame; a frame that took it for a second press would restore at once.
TEST_F(WindowStateTableTest, AWindowWithoutOwnerStaysMinimized) {
    ASSERT_NE(ReadForm(), nullptr);
    // The premise of the test: the form's window has no owner, the case whose minimize goes
    // through the platform's command.
    ASSERT_EQ(win::GetWindow(Hwnd(), win::GW_OWNER), nullptr);
    const TRect start = WindowRect();
    Click(qbiMinimize);
    // The extra RunUntilIdle lets the posted minimize command come back to the frame before the
    // checks.
    vcl::testing::RunUntilIdle();
    EXPECT_EQ(m_Frame->WindowState(), qwsMinimized);
    EXPECT_NE(win::IsIconic(Hwnd()), 0);
    // The frame keeps the rectangle from before the minimize as its normal bounds, which the
    // restore must give back.
    EXPECT_EQ(m_Frame->NormalBounds(), start);
    TaskBarRestore();
    EXPECT_EQ(m_Frame->WindowState(), qwsNormal);
    EXPECT_EQ(win::IsIconic(Hwnd()), 0);
    EXPECT_EQ(WindowRect(), start);
}

TEST_F(WindowStateTableTest, VetoedActionsChangeNothing) {
    ASSERT_NE(ReadForm(), nullptr);
    const TRect start = WindowRect();
    int asked = 0;
    // Each handler counts and clears callDefault to refuse the action; the caption double click
    // asks one of the three handlers too, so four actions ask four times.
    const auto veto = [&asked](vcl::TObject*, bool& callDefault) {
        ++asked;
        callDefault = false;
    };
    m_Frame->SetOnMaximize(veto);
    m_Frame->SetOnRollup(veto);
    m_Frame->SetOnMinimize(veto);
    Click(qbiMaximize);
    Click(qbiRollup);
    Click(qbiMinimize);
    DoubleClickCaption();
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(m_Frame->WindowState(), qwsNormal);
    EXPECT_EQ(WindowRect(), start);
}

// Each case drags the caption so the window's corner would land at (left, top); 19 pixels from the
// work area's edge snaps to 0 and 20 stays, on both axes.
TEST_F(FormStatesTest, DraggingTheCaptionSnapsToTheWorkAreaWithinTwentyPixels) {
    struct Case {
        int left;
        int top;
        TPoint expected;
    };
    for (const Case c : {Case{19, 200, {0, 200}}, Case{20, 200, {20, 200}}, Case{300, 19, {300, 0}},
                         Case{300, 20, {300, 20}}}) {
        SCOPED_TRACE(testing::Message() << "to " << c.left << ", " << c.top);
        ASSERT_NE(ReadForm(), nullptr);
        const TRect start = WindowRect();
        const win::POINT from = CaptionPoint();
        // The pointer keeps its offset from the window corner, so moving it by the wanted corner
        // shift places the corner at (left, top) unless snapping changes it.
        automation::Drag(from, {from.x + c.left - start.left, from.y + c.top - start.top});
        vcl::testing::RunUntilIdle();
        const TRect r = WindowRect();
        EXPECT_EQ(r.left, c.expected.x);
        EXPECT_EQ(r.top, c.expected.y);
        // The snap moves the window without changing its width.
        EXPECT_EQ(r.right - r.left, start.right - start.left);
        m_Form->Free();
        m_Form = nullptr;
        vcl::testing::RunUntilIdle();
    }
}

TEST_F(FormStatesTest, SizingFromTheLeftStopsAtTheMinimumWidthWithTheRightEdgeStill) {
    ASSERT_NE(ReadForm(), nullptr);
    const TRect start = WindowRect();
    // Finds a point of the left border along the window's middle row.
    const auto left = PartPoint(qwhtLeft, true, (start.bottom - start.top) / 2);
    ASSERT_TRUE(left.has_value());
    const win::POINT from = ScreenOf(*left);
    // A first drag 150 pixels right narrows the window by 150 with the right, top and bottom edges
    // in place.
    automation::Drag(from, {from.x + 150, from.y});
    EXPECT_EQ(WindowRect(), (TRect{start.left + 150, start.top, start.right, start.bottom}));
    // The second drag starts from the same window-relative point, now 150 further right on screen,
    // and goes far past the right edge in eight steps; the width must stop at GetMinTrackSize's x
    // with the right edge unmoved.
    automation::Drag(ScreenOf(*left), {from.x + 1000, from.y}, 8);
    vcl::testing::RunUntilIdle();
    const TRect r = WindowRect();
    EXPECT_EQ(r.right - r.left, m_Frame->GetMinTrackSize().x);
    EXPECT_EQ(r.right, start.right);
    EXPECT_EQ(r.top, start.top);
    EXPECT_EQ(r.bottom, start.bottom);
}

TEST_F(WindowStateTableTest, RollUpLeavesTheCaptionAndTheBottomBorder) {
    ASSERT_NE(ReadForm(), nullptr);
    const TRect start = WindowRect();
    const TRect cb = m_Frame->GetClientBounds();
    // The bottom border is the frame's height below the client bounds; the rolled window must be
    // the caption plus this border, with a client height of 0.
    const int bottomBorder = m_Frame->FrameHeight() - cb.bottom;
    ASSERT_GT(bottomBorder, 0);
    Click(qbiRollup);
    const TRect rolled = WindowRect();
    EXPECT_EQ(rolled.bottom - rolled.top, cb.top + bottomBorder);
    EXPECT_EQ(m_Form->ClientHeight(), 0);
    // The caption still hit-tests as caption, and no row between the client top and the rolled
    // bottom is client area.
    EXPECT_EQ(m_Frame->GetHitTest(cb.left + 40, cb.top / 2), qwhtCaption);
    for (int y = cb.top; y < cb.top + bottomBorder; ++y) {
        EXPECT_NE(m_Frame->GetHitTest((rolled.right - rolled.left) / 2, y), qwhtClient) << y;
    }
    // Moved while rolled up, it unrolls to its full height where it now is.
    const win::POINT from = CaptionPoint();
    // A drag moves the rolled window by (60, 45); unrolling must give the full start size at the
    // moved corner.
    automation::Drag(from, {from.x + 60, from.y + 45});
    Click(qbiRollup);
    EXPECT_EQ(m_Frame->WindowState(), qwsNormal);
    EXPECT_EQ(WindowRect(),
              (TRect{start.left + 60, start.top + 45, start.right + 60, start.bottom + 45}));
}

// A form that fits itself to its children sets its smallest size once its frame is made; the
// frame holds to it when sized, and still rolls up to its caption.
TEST_F(WindowStateTableTest, LimitsTheFormSetsAfterItsFrameWasMadeHoldTheFrameToo) {
    ASSERT_NE(ReadForm(), nullptr);
    const TRect start = WindowRect();
    // The limits are set after ReadForm, once the frame exists, and equal the current size.
    m_Form->Constraints()->SetMinWidth(start.right - start.left);
    m_Form->Constraints()->SetMinHeight(start.bottom - start.top);
    const auto left = PartPoint(qwhtLeft, true, (start.bottom - start.top) / 2);
    ASSERT_TRUE(left.has_value());
    const win::POINT from = ScreenOf(*left);
    // Dragging the left edge 100 pixels right would go below the minimum width, so the window must
    // not change at all.
    automation::Drag(from, {from.x + 100, from.y});
    EXPECT_EQ(WindowRect(), start) << "the left edge went past the form's smallest width";
    Click(qbiRollup);
    const TRect cb = m_Frame->GetClientBounds();
    // Rolling up still goes down to the caption plus bottom border despite the minimum height, and
    // unrolling gives back the start rectangle.
    EXPECT_EQ(WindowRect().bottom - WindowRect().top,
              cb.top + (m_Frame->FrameHeight() - cb.bottom));
    Click(qbiRollup);
    EXPECT_EQ(WindowRect(), start);
}

} // namespace
} // namespace vo::controls_test
