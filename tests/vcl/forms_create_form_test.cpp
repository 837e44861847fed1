// A form stored in the text form, converted and embedded at build time, created by the
// application, shown on the headless screen and driven by keyboard and mouse.
#include "tests/vcl/controls_test_support.h"

#include "platform/win/automation/automation.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"

#include <filesystem>

namespace vcl_controls_test {
namespace {

using namespace vcl;

class TUndescribedForm : public TForm {
    VCL_DECLARE_CLASS(TUndescribedForm)
public:
    explicit TUndescribedForm(TComponent* owner) : TForm(owner) {}
};

const TMetaClass& TUndescribedForm::StaticClass() {
    static const TClassOf<TUndescribedForm> meta("TUndescribedForm", &TForm::StaticClass());
    return meta;
}

class CreateFormTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Application->CreateForm(TControlsTestForm::StaticClass(), &m_Form);
        ASSERT_NE(m_Form, nullptr);
    }

    TControlsTestForm* m_Form = nullptr;
};

TEST_F(CreateFormTest, ReadsTheEmbeddedDescriptionIntoTheControls) {
    EXPECT_EQ(m_Form->Name(), "ControlsForm");
    EXPECT_EQ(m_Form->Caption(), "Controls Test Form");
    EXPECT_EQ(m_Form->ClientWidth(), 392);
    EXPECT_EQ(m_Form->ClientHeight(), 378);
    EXPECT_EQ(m_Form->BorderIcons(), (TBorderIcons{biMinimize, biMaximize}));
    EXPECT_EQ(m_Form->Events, std::vector<std::string>{"FormCreate"});

    TMemo* memo = m_Form->Memo();
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->ReadOnly());
    EXPECT_EQ(memo->ScrollBars(), ssVertical);
    EXPECT_EQ(memo->Parent(), m_Form);
    EXPECT_EQ(memo->Font()->Height(), -13);
    EXPECT_EQ(memo->Lines()->Count(), 3);
    EXPECT_EQ(memo->Lines()->Strings(1), "   leading and trailing blanks   ");
    EXPECT_EQ(memo->Text(), "Welcome\r\n   leading and trailing blanks   \r\nthird line\r\n");

    auto* label = dynamic_cast<TLabel*>(m_Form->FindComponent("Label1"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->BoundsRect(), Bounds(7, 342, 50, 19)); // no auto-size
    EXPECT_EQ(label->Font()->Height(), -10);                // the form's font

    EXPECT_EQ(m_Form->Progress()->Max(), 200);
    EXPECT_EQ(m_Form->Progress()->Position(), 50);
    // Stored tab orders 0, 1, 4 and 5 among four windowed controls.
    EXPECT_EQ(m_Form->Progress()->TabOrder(), 0);
    EXPECT_EQ(memo->TabOrder(), 1);
    EXPECT_EQ(m_Form->Download()->TabOrder(), 2);
    EXPECT_EQ(m_Form->Exit()->TabOrder(), 3);
}

TEST_F(CreateFormTest, LoadedRunsOncePerComponentInStoredOrderAfterFixUps) {
    // The root first, then the components as stored; the button already sees the popup menu
    // that is stored after it.
    EXPECT_EQ(m_Form->LoadLog,
              (std::vector<std::string>{"ControlsForm", "Label4", "Button_Download+PopupMenu1",
                                        "Button_Exit_System", "Label1"}));
}

TEST_F(CreateFormTest, ShowsOnTheScreenAndCapturesToPng) {
    m_Form->Show();
    vt::RunUntilIdle();
    const win::HWND hwnd = automation::FindTopLevel("Controls Test Form");
    ASSERT_EQ(hwnd, m_Form->WindowHandle());

    // The form's face between the buttons and the memo's white client below its text.
    const TPoint face = m_Form->ClientToScreen(Point(195, 320));
    EXPECT_EQ(automation::ScreenPixel(face), ScreenRgb(clBtnFace));
    const TPoint memoInside = m_Form->Memo()->ClientToScreen(Point(300, 200));
    EXPECT_EQ(automation::ScreenPixel(memoInside), ScreenRgb(clWindow));

    const std::string png = ::testing::TempDir() + "controls_form.png";
    std::filesystem::remove(png);
    ASSERT_TRUE(automation::ScreenshotWindow(hwnd, png));
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

TEST_F(CreateFormTest, AnchoredProgressBarFollowsTheFormAndAutoSizeRestoresIt) {
    m_Form->Show();
    vt::RunUntilIdle();
    TProgressBar* bar = m_Form->Progress();
    m_Form->SetAutoSize(false);
    m_Form->SetClientWidth(500);
    m_Form->SetClientHeight(400);
    // Anchored on all four sides: it stretches both ways.
    EXPECT_EQ(bar->BoundsRect(), Bounds(0, 360, 499, 40));
    m_Form->SetAutoSize(true);
    EXPECT_EQ(m_Form->ClientWidth(), 392);
    EXPECT_EQ(m_Form->ClientHeight(), 378);
    EXPECT_EQ(bar->BoundsRect(), Bounds(0, 360, 391, 18));
}

TEST_F(CreateFormTest, TabMovesFocusInTabOrderAndSkipsControlsWithoutTabStop) {
    m_Form->Show();
    vt::RunUntilIdle();
    // The progress bar comes first in tab order but takes no focus.
    EXPECT_EQ(m_Form->ActiveControl(), m_Form->Memo());
    EXPECT_TRUE(m_Form->Memo()->Focused());
    vt::PressKey(win::VK_TAB);
    EXPECT_TRUE(m_Form->Download()->Focused());
    vt::PressKey(win::VK_TAB);
    EXPECT_TRUE(m_Form->Exit()->Focused());
    vt::PressKey(win::VK_TAB);
    EXPECT_TRUE(m_Form->Memo()->Focused());
    vt::PressKey(win::VK_TAB, backend::kModShift);
    EXPECT_TRUE(m_Form->Exit()->Focused());
}

TEST_F(CreateFormTest, EnterClicksTheDefaultButtonAndEscapeTheCancelButton) {
    m_Form->Show();
    vt::RunUntilIdle();
    m_Form->Exit()->SetFocus();
    vt::RunUntilIdle();
    // A focused push button takes Enter for itself.
    vt::PressKey(win::VK_RETURN);
    vt::PressKey(win::VK_ESCAPE);
    EXPECT_EQ(m_Form->Events, (std::vector<std::string>{"FormCreate", "Exit", "Exit"}));

    m_Form->Events.clear();
    m_Form->Memo()->SetFocus();
    vt::RunUntilIdle();
    // The memo wants every key, Escape included; from the next control Escape reaches the
    // cancel button.
    vt::PressKey(win::VK_ESCAPE);
    EXPECT_TRUE(m_Form->Events.empty());
    vt::PressKey(win::VK_TAB);
    vt::PressKey(win::VK_ESCAPE);
    EXPECT_EQ(m_Form->Events, std::vector<std::string>{"Exit"});
}

TEST_F(CreateFormTest, AcceleratorClicksTheButton) {
    m_Form->Show();
    vt::RunUntilIdle();
    m_Form->Exit()->SetFocus();
    vt::RunUntilIdle();
    vt::TypeText("u");
    EXPECT_EQ(m_Form->Events, (std::vector<std::string>{"FormCreate", "Download"}));
    EXPECT_TRUE(m_Form->Download()->Focused());
}

TEST_F(CreateFormTest, ClickingAButtonRunsItsBoundHandlerUnlessDisabled) {
    m_Form->Show();
    vt::RunUntilIdle();
    vt::Click(*m_Form->Download());
    m_Form->Download()->SetEnabled(false);
    vt::Click(*m_Form->Download());
    m_Form->Download()->SetEnabled(true);
    vt::Click(*m_Form->Download());
    EXPECT_EQ(m_Form->Events, (std::vector<std::string>{"FormCreate", "Download", "Download"}));
}

TEST_F(CreateFormTest, AMissingDescriptionRaisesAndLeavesNoForm) {
    const int before = Screen->FormCount();
    TUndescribedForm* form = nullptr;
    EXPECT_THROW(Application->CreateForm(TUndescribedForm::StaticClass(), &form), EResNotFound);
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(Screen->FormCount(), before);
}

} // namespace
} // namespace vcl_controls_test
