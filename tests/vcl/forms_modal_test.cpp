// Closing forms, modal loops with their results, positions and the application's window states.
#include "tests/vcl/controls_test_support.h"

#include "platform/win/windowing/input.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"

namespace vcl_controls_test {
namespace {

using namespace vcl;

// Drives forms through closing, modal loops, screen placement, the application's run loop and its
// minimise state on a headless screen. Each test builds forms with NewForm or
// Application->CreateForm, shows them, pumps messages with vt::RunUntilIdle, and sends window
// messages or injects input. The modal and Run tests start a vt::TScript before the blocking call.
// Its step acts from inside the loop, and the test checks the state after the call returns.
class FormTest : public HeadlessTest {};

// Each case starts from two shown forms and closes the second with WM_CLOSE. OnClose always
// receives caHide first, and the action it sets decides what happens next.
TEST_F(FormTest, CloseFollowsTheActionChosenByOnCloseAndCloseQuery) {
    struct Case {
        bool canClose;
        TCloseAction action;
        bool visibleAfter;
        bool freedAfterRelease;
    };
    // With canClose false, OnClose is not called and the form stays visible. With caFree the form
    // is still visible at first. It drops out of Screen's list only after the next RunUntilIdle,
    // so the release waits for message processing.
    for (const Case& c : {Case{true, caHide, false, false}, Case{true, caNone, true, false},
                          Case{false, caHide, true, false}, Case{true, caFree, true, true}}) {
        TForm* owner = NewForm();
        TForm* form = NewForm();
        owner->Show();
        form->Show();
        vt::RunUntilIdle();
        int closes = 0;
        form->SetOnCloseQuery([&](TObject*, bool& canClose) { canClose = c.canClose; });
        form->SetOnClose([&](TObject*, TCloseAction& action) {
            ++closes;
            EXPECT_EQ(action, caHide);
            action = c.action;
        });
        const int formsBefore = Screen->FormCount();
        win::SendMessageA(form->WindowHandle(), win::WM_CLOSE, 0, 0); // the frame's close command
        EXPECT_EQ(closes, c.canClose ? 1 : 0);
        EXPECT_EQ(form->Visible(), c.visibleAfter);
        vt::RunUntilIdle();
        EXPECT_EQ(Screen->FormCount(), formsBefore - (c.freedAfterRelease ? 1 : 0));
        // Frees every form still on Screen so that the next case starts with none.
        while (Screen->FormCount() > 0) {
            Screen->Forms(0)->Free();
        }
    }
}

TEST_F(FormTest, ShowModalReturnsTheResultOfTheButtonThatEndedIt) {
    TForm* main = NewForm();
    main->Show();
    TForm* dialog = NewForm(200, 100);
    dialog->SetPosition(poMainFormCenter);
    auto* ok = new TButton(dialog);
    ok->SetParent(dialog);
    ok->SetModalResult(mrOk);
    ok->SetDefault(true);
    auto* cancel = new TButton(dialog);
    cancel->SetParent(dialog);
    cancel->SetLeft(100);
    cancel->SetModalResult(mrCancel);
    cancel->SetCancel(true);

    struct Case {
        std::function<void()> act;
        TModalResult expected;
    };
    // The script runs each action while the dialog is up. The actions are a click on the default
    // button, Escape reaching the cancel button, Enter reaching the default button, and setting
    // the form's ModalResult directly, which also ends the loop.
    const Case cases[] = {
        {[ok] { vt::InjectClick(vt::ControlCentre(*ok)); }, mrOk},
        {[] { vt::InjectKey(win::VK_ESCAPE); }, mrCancel},
        {[] { vt::InjectKey(win::VK_RETURN); }, mrOk},
        {[dialog] { dialog->SetModalResult(mrRetry); }, mrRetry},
    };
    for (const Case& c : cases) {
        bool mainDisabled = false;
        vt::TScript script;
        // The step returns false, and is retried, until the dialog is both visible and active.
        // Only then does it record whether the main form is disabled during the modal loop.
        script.Then([&] {
            if (!dialog->Visible() || !dialog->Active()) {
                return false;
            }
            mainDisabled = win::IsWindowEnabled(main->WindowHandle()) == 0;
            c.act();
            return true;
        });
        script.Start();
        EXPECT_EQ(dialog->ShowModal(), c.expected);
        EXPECT_FALSE(script.GaveUp());
        EXPECT_TRUE(mainDisabled);
        // After ShowModal returns, the main form is enabled again and the dialog is hidden, so the
        // same dialog can serve the next case.
        EXPECT_NE(win::IsWindowEnabled(main->WindowHandle()), 0);
        EXPECT_FALSE(dialog->Visible());
    }
    // ShowModal on a form that is already visible raises EInvalidOperation.
    EXPECT_THROW(
        {
            dialog->Show();
            static_cast<void>(dialog->ShowModal());
        },
        EInvalidOperation);
}

TEST_F(FormTest, ScreenCentredFormIsCentredWhenShown) {
    TForm* form = NewForm(200, 100);
    form->SetPosition(poScreenCenter);
    form->Show();
    const TRect r = form->BoundsRect();
    // Integer division, so for an odd difference the half pixel is dropped.
    EXPECT_EQ(r.left, (Screen->Width() - form->Width()) / 2);
    EXPECT_EQ(r.top, (Screen->Height() - form->Height()) / 2);
    EXPECT_EQ(Screen->ActiveForm(), form);
}

TEST_F(FormTest, RunShowsTheMainFormAndEndsWhenItCloses) {
    TControlsTestForm* form = nullptr;
    Application->CreateForm(TControlsTestForm::StaticClass(), &form);
    ASSERT_EQ(Application->MainForm(), form);
    ASSERT_FALSE(form->Visible());
    bool shownWhileRunning = false;
    form->SetOnClose([](TObject*, TCloseAction& action) { action = caFree; });
    vt::TScript script;
    // Runs inside Application->Run, after Run has shown the main form. The click calls Close,
    // OnClose turns that into caFree, and Run returns once the main form is gone.
    script.Then([&] {
        shownWhileRunning = form->Visible() && win::IsWindowVisible(form->WindowHandle()) != 0;
        vt::InjectClick(vt::ControlCentre(*form->Exit()));
        return true;
    });
    form->Exit()->SetOnClick([form](TObject*) { form->Close(); });
    script.Start();
    Application->Run();
    EXPECT_TRUE(shownWhileRunning);
    EXPECT_EQ(Application->MainForm(), form);
    EXPECT_FALSE(script.GaveUp());
}

TEST_F(FormTest, ApplicationMinimizeAndRestoreTellTheirEvents) {
    TControlsTestForm* form = nullptr;
    Application->CreateForm(TControlsTestForm::StaticClass(), &form);
    ASSERT_EQ(Application->MainForm(), form);
    form->Show();
    vt::RunUntilIdle();
    std::vector<std::string> events;
    Application->SetOnMinimize([&](TObject*) { events.push_back("minimize"); });
    Application->SetOnRestore([&](TObject*) { events.push_back("restore"); });
    // The frame's minimise button asks through the system command.
    win::SendMessageA(form->WindowHandle(), win::WM_SYSCOMMAND, win::SC_MINIMIZE, 0);
    vt::RunUntilIdle();
    EXPECT_TRUE(Application->Minimized());
    EXPECT_NE(win::IsIconic(form->WindowHandle()), 0);
    Application->Restore();
    vt::RunUntilIdle();
    EXPECT_FALSE(Application->Minimized());
    EXPECT_EQ(win::IsIconic(form->WindowHandle()), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"minimize", "restore"}));
    // Clears both handlers before `events` goes out of scope, since both lambdas capture it by
    // reference.
    Application->SetOnMinimize(nullptr);
    Application->SetOnRestore(nullptr);
}

} // namespace
} // namespace vcl_controls_test
