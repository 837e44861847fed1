// Window hooks: newer hooks see a message first and may keep it from older hooks and from the
// window; WM_DESTROY always reaches the window; a re-created window is subclassed again once the
// posted request is handled; a hook list entry without hooks is freed.
#include "tests/controls/controls_fixture.h"

#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"

#include <algorithm>

#include <string>
#include <vector>

namespace vo::controls_test {
namespace {

// The probe message. The control counts it as its own (CountedMessage), and each recording hook
// logs it on the way in and on the way out.
constexpr win::UINT kProbe = win::WM_USER + 7;

// Records the messages it is offered under its name; handles kProbe when asked to.
class TRecordingHook : public TVoHook {
public:
    // The log is held by reference, so it has to outlive the hook. Hooks share one log so their
    // order across hooks shows.
    TRecordingHook(vcl::TComponent* owner, std::string name, std::vector<std::string>& log)
        : TVoHook(owner), m_Name(std::move(name)), m_Log(log) {}
    // When set, Dispatch answers the probe with 99 and marks it handled.
    bool HandleProbe = false;
    int Destroys = 0;
    int BeforeDestruction = 0;

    // Logs only the probe. The flag parameter is left untouched.
    void DoAfterMessage(vcl::TMessage& message, bool&) override {
        if (message.Msg == kProbe) {
            m_Log.push_back(m_Name + " after");
        }
    }
    void DoBeforeDestruction() override { ++BeforeDestruction; }

protected:
    // Runs before older hooks and the window see the message.
    void Dispatch(vcl::TMessage& message) override {
        if (message.Msg == kProbe) {
            m_Log.push_back(m_Name + " before");
            if (HandleProbe) {
                message.Result = 99;
                MessageHandled();
            }
        } else if (message.Msg == win::WM_DESTROY) {
            ++Destroys;
            MessageHandled(); // must not keep the window from its own WM_DESTROY
        }
    }

private:
    std::string m_Name;
    std::vector<std::string>& m_Log;
};

// One form holding a TFaceControl at 10,10, sized 40 by 20, that counts kProbe. Hooks attach to it
// through NewHook.
class HooksTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        m_Form = NewForm();
        m_Control = new TFaceControl(m_Form); // owned by the form
        m_Control->SetParent(m_Form);
        m_Control->SetBounds(10, 10, 40, 20);
        m_Control->CountedMessage = kProbe;
        vcl::testing::RunUntilIdle();
    }

    // Each hook is attached to the control as it is made, so the hook made last is the newest one.
    TRecordingHook* NewHook(const std::string& name) {
        auto* hook = new TRecordingHook(m_Form, name, m_Log); // owned by the form
        hook->SetWinControl(m_Control);
        return hook;
    }

    // Sent, not posted, so the call returns the result at once: 99 when a hook handled the probe.
    win::LRESULT Probe() { return win::SendMessageA(m_Control->Handle(), kProbe, 0, 0); }

    vcl::TForm* m_Form = nullptr;
    TFaceControl* m_Control = nullptr;
    std::vector<std::string> m_Log;
};

TEST_F(HooksTest, LaterHookSeesMessagesFirst) {
    NewHook("first");
    NewHook("second");
    Probe();
    // Newest first both before and after, with the window's single handling in between.
    const std::vector<std::string> expected{"second before", "first before", "second after",
                                            "first after"};
    EXPECT_EQ(m_Log, expected);
    EXPECT_EQ(m_Control->OwnMessages, 1);
}

TEST_F(HooksTest, HandledMessageStopsOlderHooksAndTheWindow) {
    NewHook("first");
    NewHook("second")->HandleProbe = true;
    EXPECT_EQ(Probe(), 99);
    ASSERT_FALSE(m_Log.empty());
    EXPECT_EQ(m_Log.front(), "second before");
    EXPECT_EQ(std::count(m_Log.begin(), m_Log.end(), "first before"), 0);
    // The handled probe never reached the window.
    EXPECT_EQ(m_Control->OwnMessages, 0);
}

TEST_F(HooksTest, RecreatedWindowIsSubclassedAgain) {
    TRecordingHook* hook = NewHook("only");
    const win::HWND before = m_Control->Handle();
    // Counts WM_DESTROY for the re-creation instead of the probe.
    m_Control->CountedMessage = win::WM_DESTROY;
    m_Control->RecreateWnd();
    EXPECT_EQ(hook->Destroys, 1);
    EXPECT_EQ(m_Control->OwnMessages, 1); // the window got its WM_DESTROY though it was handled
    // Subclassing the new window waits for a posted request, so it needs the queue run first.
    vcl::testing::RunUntilIdle();
    ASSERT_NE(m_Control->Handle(), before);
    m_Control->CountedMessage = kProbe;
    m_Control->OwnMessages = 0;
    Probe();
    EXPECT_EQ(m_Log, (std::vector<std::string>{"only before", "only after"}));
    EXPECT_EQ(m_Control->OwnMessages, 1);
}

TEST_F(HooksTest, InactiveHookSeesNothingAndRestoresTheWindow) {
    TRecordingHook* hook = NewHook("only");
    const auto hooked = win::GetWindowLongPtrA(m_Control->Handle(), win::GWLP_WNDPROC);
    hook->SetActive(false);
    EXPECT_EQ(hook->BeforeDestruction, 1);
    // Deactivating puts a different window procedure back.
    EXPECT_NE(win::GetWindowLongPtrA(m_Control->Handle(), win::GWLP_WNDPROC), hooked);
    Probe();
    EXPECT_TRUE(m_Log.empty());
    EXPECT_EQ(m_Control->OwnMessages, 1);

    hook->SetActive(true);
    Probe();
    // Reactivating hooks the window again: one before entry and one after entry.
    EXPECT_EQ(m_Log.size(), 2u);
}

TEST_F(HooksTest, ListEntryWithoutHooksIsFreedAfterThePost) {
    TRecordingHook* hook = NewHook("only");
    const int count = HookList().Count();
    ASSERT_NE(HookList().Find(m_Control), nullptr);
    // Detaching only posts the removal, so the entry stays until the queue runs.
    hook->SetWinControl(nullptr);
    EXPECT_NE(HookList().Find(m_Control), nullptr);
    vcl::testing::RunUntilIdle();
    EXPECT_EQ(HookList().Find(m_Control), nullptr);
    EXPECT_EQ(HookList().Count(), count - 1);
}

TEST_F(HooksTest, HookedControlFreedFirstLeavesNothingBehind) {
    TRecordingHook* hook = NewHook("only");
    m_Control->Free();
    // Freeing the control clears the hook's link to it.
    EXPECT_EQ(hook->GetWinControl(), nullptr);
    vcl::testing::RunUntilIdle();
    EXPECT_EQ(HookList().Find(nullptr), nullptr);
}

} // namespace
} // namespace vo::controls_test
