// What makes a shown control repaint: the pointer entering and leaving, the focus arriving and
// going, the current theme changing, its link's theme changing, and its link going away.
#include "tests/controls/controls_fixture.h"

#include "platform/win/automation/automation.h"

namespace vo::controls_test {
namespace {

// Checks which events make a shown control repaint in a different colour, on a headless form
// holding two yellow controls side by side. SetUp builds the form and both controls. Each test
// then installs a theme, either through ChangeTheme or through a private link, acts on the
// controls, drains the queue with RunUntilIdle and reads the pixel at the middle of the first
// control. The second control gives the pointer and the focus somewhere to go, and stands for a
// control without a link. kHot and kFocused differ, so the pixel tells which state drew the face.
constexpr vcl::TColor kHot = 0x000000FF;
constexpr vcl::TColor kFocused = 0x0000FF00;

class StateTest : public HeadlessTest {
protected:
    // The queue is drained here, so every control has painted before a test reads a pixel;
    // CurrentThemeChangesRepaintAShownControl relies on this for its first check.
    void SetUp() override {
        HeadlessTest::SetUp();
        m_Form = NewForm();
        m_Control = NewControl(10, 10);
        m_Other = NewControl(100, 10);
        vcl::testing::RunUntilIdle();
    }

    // Each control is 60 by 30, so the first spans x 10 to 70 and the second starts at 100; the
    // two never overlap.
    TFaceControl* NewControl(int left, int top) {
        auto* control = new TFaceControl(m_Form); // owned by the form
        control->SetParent(m_Form);
        control->SetBounds(left, top, 60, 30);
        control->SetColor(vcl::clYellow);
        return control;
    }

    // Only the hot and focused states get colours, so the normal state draws
    // TStateTheme::kNormalColor, as the tests expect.
    static std::unique_ptr<TStateTheme> StateColours() {
        auto theme = std::make_unique<TStateTheme>();
        theme->StateColors = {{qbdsHot, kHot}, {qbdsFocused, kFocused}};
        return theme;
    }

    // The point (30, 15) is the centre of a 60 by 30 control.
    [[nodiscard]] std::uint32_t Face() const { return PixelAt(*m_Control, 30, 15); }

    vcl::TForm* m_Form = nullptr;
    TFaceControl* m_Control = nullptr;
    TFaceControl* m_Other = nullptr;
};

// The counts of exactly one show that each crossing fires its event once.
TEST_F(StateTest, HoverRepaintsOnEnterAndLeave) {
    ChangeTheme(StateColours());
    vcl::testing::RunUntilIdle();
    ASSERT_EQ(Face(), ScreenRgb(TStateTheme::kNormalColor));
    int entered = 0;
    int left = 0;
    m_Control->SetOnMouseEnter([&entered](vcl::TObject*) { ++entered; });
    m_Control->SetOnMouseLeave([&left](vcl::TObject*) { ++left; });

    automation::MoveTo(m_Control->ClientToScreen({30, 15}));
    vcl::testing::RunUntilIdle();
    EXPECT_TRUE(m_Control->Hovered());
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(Face(), ScreenRgb(kHot));

    // The pointer moves onto the other control rather than off the form, so leaving is the only
    // state change.
    automation::MoveTo(m_Other->ClientToScreen({30, 15}));
    vcl::testing::RunUntilIdle();
    EXPECT_FALSE(m_Control->Hovered());
    EXPECT_EQ(left, 1);
    EXPECT_EQ(Face(), ScreenRgb(TStateTheme::kNormalColor));
}

TEST_F(StateTest, FocusRepaintsOnEnterAndExit) {
    ChangeTheme(StateColours());
    m_Control->SetFocus();
    vcl::testing::RunUntilIdle();
    EXPECT_TRUE(m_Control->HasFocusFlag());
    EXPECT_EQ(Face(), ScreenRgb(kFocused));

    m_Other->SetFocus();
    vcl::testing::RunUntilIdle();
    EXPECT_FALSE(m_Control->HasFocusFlag());
    EXPECT_EQ(Face(), ScreenRgb(TStateTheme::kNormalColor));
}

// No queue is drained after Hide, so the flag must be cleared during Hide itself.
TEST_F(StateTest, HidingClearsTheFocusFlag) {
    m_Control->SetFocus();
    vcl::testing::RunUntilIdle();
    m_Control->Hide();
    EXPECT_FALSE(m_Control->HasFocusFlag());
}

// With no theme the control draws its own yellow; a theme without colours gives kNormalColor.
TEST_F(StateTest, CurrentThemeChangesRepaintAShownControl) {
    EXPECT_EQ(Face(), ScreenRgb(vcl::clYellow));

    ChangeTheme(std::make_unique<TStateTheme>());
    vcl::testing::RunUntilIdle();
    EXPECT_EQ(Face(), ScreenRgb(TStateTheme::kNormalColor));

    auto recoloured = std::make_unique<TStateTheme>();
    recoloured->StateColors = {{qbdsNormal, vcl::clNavy}};
    ChangeTheme(std::move(recoloured));
    vcl::testing::RunUntilIdle();
    EXPECT_EQ(Face(), ScreenRgb(vcl::clNavy));

    // The normal colour is changed in place on the installed theme, and RepaintThemedControls
    // follows before the maroon face is expected.
    static_cast<TStateTheme*>(CurrentTheme())->StateColors[qbdsNormal] = vcl::clMaroon;
    RepaintThemedControls();
    vcl::testing::RunUntilIdle();
    EXPECT_EQ(Face(), ScreenRgb(vcl::clMaroon));

    // Once the theme is released, the control again draws its own colour.
    ReleaseTheme();
    vcl::testing::RunUntilIdle();
    EXPECT_EQ(Face(), ScreenRgb(vcl::clYellow));
}

// The link's teal applies only to the linked control; the unlinked one keeps drawing with the
// current theme.
TEST_F(StateTest, LinkedThemeWinsAndItsChangesRepaint) {
    ChangeTheme(std::make_unique<TStateTheme>());
    auto* link = new TPrivateLink(m_Form); // owned by the form
    auto linked = std::make_unique<TStateTheme>();
    linked->StateColors = {{qbdsNormal, vcl::clTeal}};
    link->Theme = std::move(linked);
    m_Control->SetThemeLink(link);
    vcl::testing::RunUntilIdle();
    EXPECT_EQ(Face(), ScreenRgb(vcl::clTeal));
    EXPECT_EQ(PixelAt(*m_Other, 30, 15), ScreenRgb(TStateTheme::kNormalColor));

    static_cast<TStateTheme*>(link->Theme.get())->StateColors[qbdsNormal] = vcl::clPurple;
    UpdateLinkedControls(link);
    vcl::testing::RunUntilIdle();
    EXPECT_EQ(Face(), ScreenRgb(vcl::clPurple));

    // Free clears the control's link at once; after Invalidate the control falls back to the
    // current theme.
    link->Free();
    EXPECT_EQ(m_Control->ThemeLink(), nullptr);
    m_Control->Invalidate();
    vcl::testing::RunUntilIdle();
    EXPECT_EQ(Face(), ScreenRgb(TStateTheme::kNormalColor));
}

// With the current theme an unknown object name still draws kNormalColor, but under a linked theme
// the control draws its own yellow.
TEST_F(StateTest, UnknownObjectFallsBackOnlyForTheCurrentTheme) {
    ChangeTheme(std::make_unique<TStateTheme>());
    m_Control->SetThemeObject("missing");
    vcl::testing::RunUntilIdle();
    EXPECT_EQ(Face(), ScreenRgb(TStateTheme::kNormalColor));

    auto* link = new TPrivateLink(m_Form); // owned by the form
    link->Theme = std::make_unique<TStateTheme>();
    m_Control->SetThemeLink(link);
    vcl::testing::RunUntilIdle();
    EXPECT_EQ(Face(), ScreenRgb(vcl::clYellow));
}

} // namespace
} // namespace vo::controls_test
