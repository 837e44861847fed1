// The accessibility events the built-in controls and windows fire, as a hook hears them: each
// state change once, unchanged states never, and only inside the hook's range; the caret's moves
// apart, as a magnifier hears them.
#include "control_test_support.h"
#include "platform/win/windowing/win_event.h"

namespace {

using namespace win;

// One event as the hook heard it; the child id and the thread and time arguments are dropped.
struct Heard {
    DWORD event;
    HWND hwnd;
    LONG object;
};

// A function-local static, because Listen is a plain callback with no context pointer. Every test
// shares it, so SetUp and During clear it before use.
std::vector<Heard>& HeardEvents() {
    static std::vector<Heard> heard;
    return heard;
}

// The callback signature fixed by SetWinEventHook; it only records, so the order heard is the
// order raised.
void Listen(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG, DWORD, DWORD) {
    HeardEvents().push_back({event, hwnd, object});
}

class WinEventTest : public control_test::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        HeardEvents().clear();
    }
    // Every hook this test installed is removed before the base teardown runs, so nothing the base
    // class does afterwards reaches Listen.
    void TearDown() override {
        for (const HWINEVENTHOOK hook : m_Hooks) {
            UnhookWinEvent(hook);
        }
        ControlTest::TearDown();
    }
    // WINEVENT_INCONTEXT with process and thread 0 hears all processes and threads in [first,
    // last]. The handle is kept so that TearDown can unhook it.
    HWINEVENTHOOK Hook(DWORD first, DWORD last) {
        const HWINEVENTHOOK hook =
            SetWinEventHook(first, last, nullptr, Listen, 0, 0, WINEVENT_INCONTEXT);
        m_Hooks.push_back(hook);
        return hook;
    }
    // The events heard about `hwnd` (its caret's, or the rest) while `act` ran.
    static std::vector<DWORD> During(HWND hwnd, const std::function<void()>& act,
                                     bool caret = false) {
        // Clearing first means only what act raises is counted. With caret false, events whose
        // object is OBJID_CARET are dropped; with caret true, only they are kept.
        HeardEvents().clear();
        act();
        std::vector<DWORD> events;
        for (const Heard& h : HeardEvents()) {
            if (h.hwnd == hwnd && (h.object == OBJID_CARET) == caret) {
                events.push_back(h.event);
            }
        }
        return events;
    }

    std::vector<HWINEVENTHOOK> m_Hooks;
};

// The cases run in order on the same three controls, so each one starts from the state the earlier
// ones left. "focus again" expects nothing because the edit already has the focus, and "same
// position" expects nothing because the bar already stands at 40.
TEST_F(WinEventTest, ControlsFireOnceForEachChangeAndNeverForNone) {
    ASSERT_NE(Hook(EVENT_MIN, EVENT_MAX), nullptr);
    const HWND edit = MakeControl(WC_EDITA, "", ES_MULTILINE, {10, 10, 200, 100});
    const HWND bar = MakeControl(PROGRESS_CLASSA, "", 0, {10, 110, 200, 130}, 8);
    const HWND button = MakeControl(WC_BUTTONA, "OK", BS_PUSHBUTTON, {10, 140, 80, 165}, 9);
    struct Case {
        const char* what;
        HWND hwnd;
        std::function<void()> act;
        std::vector<DWORD> expected;
    };
    const Case cases[] = {
        {"focus", edit, [&] { SetFocus(edit); }, {EVENT_OBJECT_FOCUS}},
        {"focus again", edit, [&] { SetFocus(edit); }, {}},
        {"text set", edit, [&] { SetWindowTextA(edit, "first line"); }, {EVENT_OBJECT_VALUECHANGE}},
        {"text added",
         edit,
         [&] {
             // Offset 10 is just after the 10 characters of "first line", so the replacement
             // appends a second line rather than overwriting the first.
             SendMessageA(edit, EM_SETSEL, 10, 10);
             SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("\r\nsecond"));
         },
         {EVENT_OBJECT_VALUECHANGE}},
        {"position",
         bar,
         [&] { SendMessageA(bar, PBM_SETPOS, 40, 0); },
         {EVENT_OBJECT_VALUECHANGE}},
        {"same position", bar, [&] { SendMessageA(bar, PBM_SETPOS, 40, 0); }, {}},
        {"step", bar, [&] { SendMessageA(bar, PBM_STEPIT, 0, 0); }, {EVENT_OBJECT_VALUECHANGE}},
        {"disabled", button, [&] { EnableWindow(button, FALSE); }, {EVENT_OBJECT_STATECHANGE}},
        {"disabled again", button, [&] { EnableWindow(button, FALSE); }, {}},
        {"enabled", button, [&] { EnableWindow(button, TRUE); }, {EVENT_OBJECT_STATECHANGE}},
        {"moved",
         button,
         [&] { SetWindowPos(button, nullptr, 20, 140, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
         {EVENT_OBJECT_LOCATIONCHANGE}},
        {"sized",
         button,
         [&] { SetWindowPos(button, nullptr, 0, 0, 90, 25, SWP_NOMOVE | SWP_NOZORDER); },
         {EVENT_OBJECT_LOCATIONCHANGE}},
        {"placed where it is",
         button,
         [&] { SetWindowPos(button, nullptr, 20, 140, 90, 25, SWP_NOZORDER); },
         {}},
        {"renamed", button, [&] { SetWindowTextA(button, "Cancel"); }, {EVENT_OBJECT_NAMECHANGE}},
        {"hidden", button, [&] { ShowWindow(button, SW_HIDE); }, {EVENT_OBJECT_HIDE}},
        {"shown", button, [&] { ShowWindow(button, SW_SHOW); }, {EVENT_OBJECT_SHOW}},
        {"destroyed",
         button,
         [&] { DestroyWindow(button); },
         {EVENT_OBJECT_HIDE, EVENT_OBJECT_DESTROY}},
    };
    // The case name is streamed so that a failure names the step that fired the wrong list.
    for (const Case& c : cases) {
        EXPECT_EQ(During(c.hwnd, c.act), c.expected) << c.what;
    }
}

TEST_F(WinEventTest, TheCaretSaysWhereItMovedAndNothingWhenItStays) {
    ASSERT_NE(Hook(EVENT_MIN, EVENT_MAX), nullptr);
    const HWND edit =
        MakeControl(WC_EDITA, "one\r\ntwo\r\nthree", ES_MULTILINE, {10, 10, 200, 100});
    // The edit takes the focus first so that it owns the caret whose moves are heard.
    SetFocus(edit);
    const auto select = [&](int at) {
        return During(
            edit, [&] { SendMessageA(edit, EM_SETSEL, at, at); }, true);
    };
    // In "one\r\ntwo\r\nthree", offset 5 is the start of "two" (3 letters plus CRLF), and offset
    // 10 is the start of "three", so both selections move the caret while the repeated 5 does not.
    EXPECT_EQ(select(5), std::vector<DWORD>{EVENT_OBJECT_LOCATIONCHANGE});
    EXPECT_EQ(select(5), std::vector<DWORD>{}) << "the caret stayed";
    EXPECT_EQ(select(10), std::vector<DWORD>{EVENT_OBJECT_LOCATIONCHANGE});
}

TEST_F(WinEventTest, AShownWindowIsShownThenActivatedAndMinimisingChangesItsState) {
    ASSERT_NE(Hook(EVENT_MIN, EVENT_MAX), nullptr);
    // Created without WS_VISIBLE, so showing it is the first change heard.
    const HWND top = MakeTopLevel(nullptr, WS_OVERLAPPEDWINDOW, {50, 50, 300, 200}, "Second");
    ASSERT_NE(top, nullptr);
    // Shown, active, then focused: a reader names the window before what has the focus in it.
    EXPECT_EQ(During(top, [&] { ShowWindow(top, SW_SHOW); }),
              (std::vector<DWORD>{EVENT_OBJECT_SHOW, EVENT_SYSTEM_FOREGROUND, EVENT_OBJECT_FOCUS}));
    // Only the presence of a state change is checked; other events may come with the minimising.
    const std::vector<DWORD> minimised = During(top, [&] { ShowWindow(top, SW_MINIMIZE); });
    EXPECT_NE(std::find(minimised.begin(), minimised.end(), EVENT_OBJECT_STATECHANGE),
              minimised.end());
}

TEST_F(WinEventTest, AHookHearsOnlyItsRangeAndNothingOnceUnhooked) {
    // This hook covers EVENT_OBJECT_FOCUS alone, so the value change from setting the text below
    // is not heard.
    const HWINEVENTHOOK focusOnly = Hook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS);
    ASSERT_NE(focusOnly, nullptr);
    const HWND edit = MakeControl(WC_EDITA, "", 0, {10, 10, 200, 30});
    EXPECT_EQ(During(edit,
                     [&] {
                         SetWindowTextA(edit, "text");
                         SetFocus(edit);
                     }),
              std::vector<DWORD>{EVENT_OBJECT_FOCUS});
    EXPECT_TRUE(UnhookWinEvent(focusOnly));
    EXPECT_FALSE(UnhookWinEvent(focusOnly)) << "a hook is removed once";
    // The focus moves away first so that the next SetFocus is a real change, one that a live hook
    // would report.
    SetFocus(m_Parent);
    EXPECT_TRUE(During(edit, [&] { SetFocus(edit); }).empty());
}

TEST_F(WinEventTest, HooksThatCouldHearNothingAreRefused) {
    // The first range is reversed, the second has no callback, and the third skips this process,
    // where these tests raise their events; each is expected to return null.
    EXPECT_EQ(SetWinEventHook(EVENT_MAX, EVENT_MIN, nullptr, Listen, 0, 0, 0), nullptr);
    EXPECT_EQ(SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, nullptr, 0, 0, 0), nullptr);
    EXPECT_EQ(SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, Listen, 0, 0, WINEVENT_SKIPOWNPROCESS),
              nullptr);
}

} // namespace
