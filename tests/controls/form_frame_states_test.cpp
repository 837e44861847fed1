// The frame's window states on their own, through a pretend form: every state reached from every
// other by every action, with the bounds each gives the window and the normal bounds it keeps;
// when a change keeps the bounds as the normal ones; the state asked for at loading, taken once.
#include "skin/controls/form_frame_states.h"

#include <gtest/gtest.h>

#include <functional>

namespace vo::controls_test {
namespace {

constexpr TRect kNormal{100, 80, 500, 380};
constexpr TRect kMaximized{0, 0, 1280, 1000};
constexpr int kRolledHeight = 30;

// A form that agrees to everything, moves where it is told, and has a notification area.
class FakeForm final : public TVoFrameStateHost {
public:
    bool Agrees(TVoWindowState state) override {
        if (m_OnAgree) {
            m_OnAgree(state);
        }
        return true;
    }
    [[nodiscard]] TRect Bounds() const override { return m_Bounds; }
    void SetBounds(const TRect& bounds) override { m_Bounds = bounds; }
    TRect MaximizedBounds() override { return kMaximized; }
    TRect RolledUpBounds() override {
        return {m_Bounds.left, m_Bounds.top, m_Bounds.right, m_Bounds.top + kRolledHeight};
    }
    bool AtMaximizedWidth() override {
        return m_Bounds.right - m_Bounds.left == kMaximized.right - kMaximized.left;
    }
    [[nodiscard]] bool MinimizesWithApplication() const override { return false; }
    [[nodiscard]] std::optional<TRect> PlatformNormalBounds() const override {
        return std::nullopt;
    }
    void PlatformMinimize() override {
        m_Iconic = true;
        m_Zoomed = false;
    }
    void PlatformLeaveMinimized() override { m_Iconic = false; }
    void PlatformRestore(const TRect& to) override {
        m_Iconic = false;
        m_Bounds = to;
        ++m_PlatformRestores;
    }
    void PlatformMaximize() override { m_Zoomed = true; }
    void PlatformLeaveMaximized(const TRect&) override { m_Zoomed = false; }
    bool ShowTrayIcon() override { return true; }
    void HideToTray() override { m_Hidden = true; }
    void ShowFromTray() override { m_Hidden = false; }
    void Repaint(bool) override {}

    TRect m_Bounds = kNormal;
    bool m_Iconic = false;
    bool m_Zoomed = false;
    bool m_Hidden = false;
    int m_PlatformRestores = 0;
    std::function<void(TVoWindowState)> m_OnAgree;
};

struct Frame {
    Frame() : form(new FakeForm), states(std::unique_ptr<TVoFrameStateHost>(form)) {}
    FakeForm* form; // owned by `states`
    TVoFrameStates states;
};

enum class Action { Maximize, Minimize, Rollup, MinToTray, Restore };

void Act(TVoFrameStates& states, Action action) {
    switch (action) {
    case Action::Maximize:
        return states.Maximize();
    case Action::Minimize:
        return states.Minimize();
    case Action::Rollup:
        return states.Rollup();
    case Action::MinToTray:
        return states.MinToTray();
    case Action::Restore:
        return states.Restore();
    }
}

// The action that takes a normal window to `state`.
Action ActionFor(TVoWindowState state) {
    switch (state) {
    case qwsMaximized:
        return Action::Maximize;
    case qwsMinimized:
        return Action::Minimize;
    case qwsRollup:
        return Action::Rollup;
    case qwsTray:
        return Action::MinToTray;
    case qwsNormal:
        break;
    }
    return Action::Restore;
}

TEST(FrameStatesTest, EveryActionFromEveryStateLandsWhereTheTableSays) {
    // Where the window then is: at its normal bounds, maximized, rolled up at the normal corner or
    // the maximized one, or where the platform holds a minimized or hidden one.
    enum class At { Normal, Maximized, RolledAtNormal, RolledAtMaximized, Held };
    struct Case {
        TVoWindowState from;
        Action action;
        TVoWindowState to;
        At at;
    };
    // An action for the state the window is in restores it. A window in the notification area
    // offers only its restore (and close).
    const Case cases[] = {
        {qwsNormal, Action::Maximize, qwsMaximized, At::Maximized},
        {qwsNormal, Action::Minimize, qwsMinimized, At::Held},
        {qwsNormal, Action::Rollup, qwsRollup, At::RolledAtNormal},
        {qwsNormal, Action::MinToTray, qwsTray, At::Held},
        {qwsNormal, Action::Restore, qwsNormal, At::Normal},
        {qwsMaximized, Action::Maximize, qwsNormal, At::Normal},
        {qwsMaximized, Action::Minimize, qwsMinimized, At::Held},
        {qwsMaximized, Action::Rollup, qwsRollup, At::RolledAtMaximized},
        {qwsMaximized, Action::MinToTray, qwsTray, At::Held},
        {qwsMaximized, Action::Restore, qwsNormal, At::Normal},
        {qwsMinimized, Action::Maximize, qwsMaximized, At::Maximized},
        {qwsMinimized, Action::Minimize, qwsNormal, At::Normal},
        {qwsMinimized, Action::Rollup, qwsRollup, At::RolledAtNormal},
        {qwsMinimized, Action::MinToTray, qwsTray, At::Held},
        {qwsMinimized, Action::Restore, qwsNormal, At::Normal},
        {qwsRollup, Action::Maximize, qwsMaximized, At::Maximized},
        {qwsRollup, Action::Minimize, qwsMinimized, At::Held},
        {qwsRollup, Action::Rollup, qwsNormal, At::Normal},
        {qwsRollup, Action::MinToTray, qwsTray, At::Held},
        {qwsRollup, Action::Restore, qwsNormal, At::Normal},
        {qwsTray, Action::MinToTray, qwsNormal, At::Normal},
        {qwsTray, Action::Restore, qwsNormal, At::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << static_cast<int>(c.from) << " action "
                                        << static_cast<int>(c.action));
        Frame frame;
        if (c.from != qwsNormal) {
            Act(frame.states, ActionFor(c.from));
        }
        ASSERT_EQ(frame.states.Current(), c.from);
        const TRect held = frame.form->m_Bounds;
        Act(frame.states, c.action);
        EXPECT_EQ(frame.states.Current(), c.to);
        EXPECT_EQ(frame.states.NormalBounds(), kNormal) << "the normal bounds were lost";
        EXPECT_EQ(frame.form->m_Hidden, c.to == qwsTray);
        if (c.to != qwsTray) {
            // The platform holds a shown window minimized or maximized exactly when the frame does.
            EXPECT_EQ(frame.form->m_Iconic, c.to == qwsMinimized);
            EXPECT_EQ(frame.form->m_Zoomed, c.to == qwsMaximized);
        }
        const TRect& r = frame.form->m_Bounds;
        switch (c.at) {
        case At::Normal:
            EXPECT_EQ(r, kNormal);
            break;
        case At::Maximized:
            EXPECT_EQ(r, kMaximized);
            break;
        case At::RolledAtNormal:
            EXPECT_EQ(
                r, (TRect{kNormal.left, kNormal.top, kNormal.right, kNormal.top + kRolledHeight}));
            break;
        case At::RolledAtMaximized:
            EXPECT_EQ(r, (TRect{kMaximized.left, kMaximized.top, kMaximized.right,
                                kMaximized.top + kRolledHeight}));
            break;
        case At::Held:
            EXPECT_EQ(r, held) << "a minimized or hidden window is left where it was";
            break;
        }
    }
}

// The normal bounds have one owner: a window the platform minimized is handed them to restore to,
// once, rather than restored by the platform to its own copy and then moved by the frame.
TEST(FrameStatesTest, ARestoreFromMinimizedHandsThePlatformTheNormalBoundsOnce) {
    Frame frame;
    frame.states.Minimize();
    frame.form->m_Bounds = {-32000, -32000, -31840, -31970};
    frame.states.Restore();
    EXPECT_EQ(frame.form->m_PlatformRestores, 1);
    EXPECT_EQ(frame.form->m_Bounds, kNormal);
}

TEST(FrameStatesTest, AChangeKeepsTheNormalBoundsOnlyWhenLeavingBoundsThatAreNormal) {
    // Rolling up keeps them despite a state asked for at loading; maximizing does not.
    struct Case {
        TVoWindowState from;
        bool pending;
        bool despitePending;
        bool keeps;
    };
    const Case cases[] = {
        {qwsNormal, false, false, true},
        {qwsTray, false, false, true},
        {qwsMaximized, false, true, false},
        {qwsMinimized, false, false, false},
        {qwsRollup, false, false, false},
        // A state asked for at loading: the bounds then were kept by the loading itself.
        {qwsNormal, true, false, false},
        {qwsNormal, true, true, true},
        {qwsMaximized, true, true, false},
    };
    constexpr TRect kElsewhere{7, 8, 207, 108};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << static_cast<int>(c.from) << " pending "
                                        << c.pending << " despite " << c.despitePending);
        Frame frame;
        frame.states.AskAtLoading(c.pending ? qwsMaximized : qwsNormal);
        frame.states.Show(c.from);
        frame.form->m_Bounds = kElsewhere;
        const TVoWindowState next = c.despitePending ? qwsRollup : qwsMaximized;
        frame.states.Take(next);
        EXPECT_EQ(frame.states.NormalBounds() == kElsewhere, c.keeps);
        EXPECT_EQ(frame.states.Current(), next);
        EXPECT_EQ(frame.states.Previous(), c.from);
        EXPECT_FALSE(frame.states.InitialStatePending()) << "a change answers the asked state";
    }
}

TEST(FrameStatesTest, TheStateAskedAtLoadingIsTakenOnce) {
    Frame frame;
    frame.states.AskAtLoading(qwsMaximized);
    const std::optional<TVoWindowState> asked = frame.states.TakeInitialState(true);
    ASSERT_EQ(asked, qwsMaximized);
    EXPECT_EQ(frame.states.NormalBounds(), kNormal) << "kept before the window is moved away";
    frame.states.Show(qwsNormal);
    int requests = 0;
    frame.form->m_OnAgree = [&frame, &requests](TVoWindowState) {
        if (++requests == 1) {
            frame.states.StartAction(qwsMinimized); // a second request while the first runs
        }
    };
    frame.states.StartAction(*asked);
    EXPECT_EQ(requests, 1) << "a second request while the first runs";
    EXPECT_EQ(frame.states.Current(), qwsMaximized);
    EXPECT_FALSE(frame.states.InitialStatePending());
    frame.states.StartAction(qwsRollup);
    EXPECT_EQ(frame.states.Current(), qwsRollup) << "a later request is taken";
}

TEST(FrameStatesTest, NoStateIsTakenForAWindowThatIsNotUp) {
    Frame frame;
    frame.states.AskAtLoading(qwsRollup);
    EXPECT_EQ(frame.states.TakeInitialState(false), std::nullopt);
    EXPECT_FALSE(frame.states.InitialStatePending());
}

} // namespace
} // namespace vo::controls_test
