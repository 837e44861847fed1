// Clicking a shown skinned button as a person would, with the "Aqua" skin current and with no
// theme: by the mouse (also leaving and coming back while held), by Space, by Enter as the
// focused or the default button, by Escape as the cancel button and by its accelerator; and
// what a click does to the form (its modal result, or closing it).
#include "tests/controls/button_fixture.h"

#include "platform/win/automation/automation.h"
#include "platform/win/windowing/input.h"

namespace vo::controls_test {
namespace {

// Counts the button's clicks and releases the left mouse button after each test, so a failure
// mid-press does not leave it held for the next test.
class ButtonInputTest : public ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        m_Button->SetOnClick([this](vcl::TObject*) { ++m_Clicks; });
    }

    void TearDown() override {
        automation::Screen().ReleaseButton(backend::PointerButton::Left);
        ButtonTest::TearDown();
    }

    static void Run() { vcl::testing::RunUntilIdle(); }
    [[nodiscard]] win::POINT Inside() const { return vcl::testing::ControlCentre(*m_Button); }
    // Client point (-20, 60) lies left of the button and below its 41-pixel height.
    [[nodiscard]] win::POINT Outside() const { return m_Button->ClientToScreen({-20, 60}); }

    int m_Clicks = 0;
};

TEST_P(ButtonInputTest, TheMouseClicksWhenReleasedOverTheButton) {
    struct TCase {
        const char* name;
        std::vector<bool> movesWhileHeld; // true: onto the button, false: off it
        int clicks;
    };
    const TCase cases[] = {
        {"released where pressed", {}, 1},
        {"moved off and released outside", {false}, 0},
        {"moved off and back before release", {false, true}, 1},
    };
    // Each case presses over the button, then moves as listed while held. The button shows as
    // pressed only while the pointer is over it, and a click follows only when the release happens
    // over it.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All three cases share one button and one counter, so the counter is reset for each.
        m_Clicks = 0;
        backend::HeadlessBackend& screen = automation::Screen();
        automation::MoveTo(Inside());
        screen.PressButton(backend::PointerButton::Left);
        Run();
        EXPECT_TRUE(m_Button->Pressed());
        EXPECT_TRUE(m_Button->Focused());
        for (const bool onto : c.movesWhileHeld) {
            automation::MoveTo(onto ? Inside() : Outside());
            Run();
            EXPECT_EQ(m_Button->Pressed(), onto);
        }
        screen.ReleaseButton(backend::PointerButton::Left);
        Run();
        EXPECT_FALSE(m_Button->Pressed());
        EXPECT_EQ(m_Clicks, c.clicks);
    }
}

TEST_P(ButtonInputTest, ADisabledButtonIgnoresThePress) {
    Disable();
    // A click on a disabled button must neither press it nor fire OnClick.
    vcl::testing::Click(*m_Button);
    EXPECT_FALSE(m_Button->Pressed());
    EXPECT_EQ(m_Clicks, 0);
}

TEST_P(ButtonInputTest, SpaceClicksOnceWhenReleased) {
    FocusButton();
    backend::HeadlessBackend& screen = automation::Screen();
    // Space presses the button on key down and clicks only on key up.
    screen.KeyDown(win::VK_SPACE);
    Run();
    EXPECT_TRUE(m_Button->Pressed());
    EXPECT_EQ(m_Clicks, 0);
    screen.KeyUp(win::VK_SPACE);
    Run();
    EXPECT_FALSE(m_Button->Pressed());
    EXPECT_EQ(m_Clicks, 1);
}

// Sent straight to the button, so that the form's system menu stays shut.
TEST_P(ButtonInputTest, SpaceWithAltHeldNeitherPressesNorClicks) {
    FocusButton();
    // Bit 29 of a key message's lParam is the flag Windows sets while Alt is held.
    constexpr win::LPARAM kAltDown = 0x20000000;
    m_Button->Perform(win::WM_SYSKEYDOWN, win::VK_SPACE, kAltDown);
    EXPECT_FALSE(m_Button->Pressed());
    m_Button->Perform(win::WM_SYSKEYUP, win::VK_SPACE, kAltDown);
    EXPECT_EQ(m_Clicks, 0);
}

TEST_P(ButtonInputTest, EnterClicksTheFocusedButtonElseTheDefaultOne) {
    TVoButton* other = NewButton(210, 80, "Other");
    int otherClicks = 0;
    other->SetOnClick([&otherClicks](vcl::TObject*) { ++otherClicks; });
    m_Button->SetDefault(true);

    struct TCase {
        const char* name;
        vcl::TWinControl* focus;
        bool activeDefault;
        int clicks;
        int otherClicks;
    };
    // With the focus on a non-button, the default button becomes active and Enter clicks it. A
    // focused other button takes that role instead. A focused default button clicks itself.
    const TCase cases[] = {
        {"focus on a control that is no button", m_Other, true, 1, 0},
        {"focus on another button", other, false, 0, 1},
        {"focus on the default button itself", m_Button, false, 1, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_Clicks = 0;
        otherClicks = 0;
        c.focus->SetFocus();
        Run();
        EXPECT_EQ(m_Button->ActiveDefault(), c.activeDefault);
        vcl::testing::PressKey(win::VK_RETURN);
        EXPECT_EQ(m_Clicks, c.clicks);
        EXPECT_EQ(otherClicks, c.otherClicks);
    }
}

TEST_P(ButtonInputTest, EscapeClicksOnlyTheCancelButton) {
    vcl::testing::PressKey(win::VK_ESCAPE);
    EXPECT_EQ(m_Clicks, 0);
    m_Button->SetCancel(true);
    vcl::testing::PressKey(win::VK_ESCAPE);
    EXPECT_EQ(m_Clicks, 1);
    // Escape with Shift held is expected not to click.
    vcl::testing::PressKey(win::VK_ESCAPE, backend::kModShift);
    EXPECT_EQ(m_Clicks, 1);
}

TEST_P(ButtonInputTest, TheAcceleratorFocusesAndClicks) {
    // With no ampersand in the caption, typing u does nothing.
    vcl::testing::TypeText("u");
    EXPECT_EQ(m_Clicks, 0);
    m_Button->SetCaption("&Upgrade");
    Run();
    vcl::testing::TypeText("u");
    EXPECT_EQ(m_Clicks, 1);
    EXPECT_TRUE(m_Button->Focused());
}

TEST_P(ButtonInputTest, AClickCopiesTheModalResultOrClosesTheForm) {
    m_Button->SetKind(bkRetry);
    vcl::testing::Click(*m_Button);
    // A click copies bkRetry's modal result to the form.
    EXPECT_EQ(m_Form->ModalResult(), vcl::mrRetry);
    EXPECT_EQ(m_Clicks, 1);

    m_Button->SetKind(bkClose);
    vcl::testing::Click(*m_Button);
    EXPECT_EQ(m_Clicks, 2);
    // bkClose sets no modal result, and a click is expected to hide the form.
    EXPECT_FALSE(m_Form->Visible());
}

INSTANTIATE_TEST_SUITE_P(Themes, ButtonInputTest,
                         ::testing::Values(TThemeMode::Aqua, TThemeMode::None), ModeName);

} // namespace
} // namespace vo::controls_test
