// ShowMessage: a modal box owned by the active form that blocks its caller in a nested loop;
// and driving that loop from a script, also from inside a click handler that processes
// messages itself.
#include "tests/vcl/controls_test_support.h"

#include "platform/vcl/dialogs.h"
#include "platform/win/controls/dialog.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"

namespace vcl_controls_test {
namespace {

using namespace vcl;

// Application's title is shared by the whole program and appears as the box caption, so it is
// saved here and restored in TearDown.
class ShowMessageTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        m_SavedTitle = Application->Title();
        Application->SetTitle("Upgrade Utility");
        m_Form = NewForm();
        m_Form->Show();
        vt::RunUntilIdle();
    }
    void TearDown() override {
        Application->SetTitle(m_SavedTitle);
        HeadlessTest::TearDown();
    }

    std::string m_SavedTitle;
    TForm* m_Form = nullptr;
};

TEST_F(ShowMessageTest, BlocksUntilOkIsClickedAndShowsTitleAndText) {
    bool returned = false;
    bool ownerDisabled = false;
    win::HWND owner = nullptr;
    std::string caption;
    std::string text;
    vt::TScript script;
    // The first step polls until a box exists, then records the box's owner and whether the form
    // is disabled. It succeeds only while ShowMessage has not yet returned, which proves that the
    // call blocks.
    script
        .Then([&] {
            const win::HWND box = vt::FindMessageBox();
            if (box == nullptr) {
                return false;
            }
            owner = win::GetWindow(box, win::GW_OWNER);
            ownerDisabled = win::IsWindowEnabled(m_Form->WindowHandle()) == 0;
            return !returned;
        })
        .CloseMessageBox(&caption, &text);
    // The script is started before ShowMessage because that call blocks; the script's steps then
    // run inside its nested loop.
    script.Start();
    ShowMessage("Upgrade Compele");
    // This is set only after ShowMessage returns, so a first step that ran later than that would
    // fail.
    returned = true;

    EXPECT_FALSE(script.GaveUp());
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(caption, "Upgrade Utility");
    EXPECT_EQ(text, "Upgrade Compele");
    EXPECT_EQ(owner, m_Form->WindowHandle());
    EXPECT_TRUE(ownerDisabled);
    // Once the box closes, the owner form is enabled again.
    EXPECT_NE(win::IsWindowEnabled(m_Form->WindowHandle()), 0);
    EXPECT_EQ(vt::FindMessageBox(), nullptr);
}

TEST_F(ShowMessageTest, EnterEscapeAndSpaceCloseTheBox) {
    for (const unsigned key : {win::VK_RETURN, win::VK_ESCAPE, win::VK_SPACE}) {
        vt::TScript script;
        // Once a box is up, the key is injected and the step ends at once.
        script.Then([] { return vt::FindMessageBox() != nullptr; }).Then([key] {
            vt::InjectKey(key);
            return true;
        });
        script.Start();
        ShowMessage("key " + std::to_string(key));
        EXPECT_FALSE(script.GaveUp()) << "key " << key;
        EXPECT_EQ(vt::FindMessageBox(), nullptr);
    }
}

// The upgrade runs inside a click handler, shows boxes and processes messages between slow
// steps; a script started before the click drives all of it.
TEST_F(ShowMessageTest, AScriptDrivesBoxesRaisedInsideAClickHandlerWithNestedLoops) {
    TControlsTestForm* form = nullptr;
    // The form is built by its own class's metaclass, which gives it the Download button and the
    // progress bar.
    Application->CreateForm(TControlsTestForm::StaticClass(), &form);
    form->Show();
    vt::RunUntilIdle();
    bool released = false;
    std::vector<std::string> seen;
    // The handler shows one box, then processes messages and steps the bar until released, and
    // then shows a second box, all while the click is still being handled.
    form->OnDownload = [&] {
        ShowMessage("first");
        while (!released && !Application->Terminated()) {
            Application->ProcessMessages();
            form->Progress()->StepBy(1);
        }
        ShowMessage("second");
    };
    std::string first;
    std::string second;
    vt::TScript script;
    script
        .Then([&] {
            vt::InjectClick(vt::ControlCentre(*form->Download()));
            return true;
        })
        .CloseMessageBox(nullptr, &first)
        .Then([&] {
            // The loop is released only after the first box has gone, so the second box comes from
            // the code after the loop.
            if (vt::FindMessageBox() != nullptr) {
                return false;
            }
            released = true;
            return true;
        })
        .CloseMessageBox(nullptr, &second)
        .Then([&] { return !form->Events.empty() && form->Events.back() == "Download"; });
    EXPECT_TRUE(script.RunUntilDone());
    EXPECT_EQ(first, "first");
    EXPECT_EQ(second, "second");
    // A position above 50 shows that the loop ran many times between the two boxes.
    EXPECT_GT(vt::ProgressPosition(*form->Progress()), 50);
}

TEST_F(ShowMessageTest, AnEscapingExceptionIsShownInTheStandardBox) {
    auto* button = new TButton(m_Form);
    button->SetParent(m_Form);
    // The exception leaves the click handler, and the box shown for it carries the application
    // title as its caption.
    button->SetOnClick([](TObject*) { throw EConvertError("'x' is not a valid integer value"); });
    std::string caption;
    std::string text;
    vt::TScript script;
    script
        .Then([&] {
            vt::InjectClick(vt::ControlCentre(*button));
            return true;
        })
        .CloseMessageBox(&caption, &text);
    EXPECT_TRUE(script.RunUntilDone());
    EXPECT_EQ(caption, "Upgrade Utility");
    // The box text is the exception message with a full stop added at the end.
    EXPECT_EQ(text, "'x' is not a valid integer value.");
}

} // namespace
} // namespace vcl_controls_test
