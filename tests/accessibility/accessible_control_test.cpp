// The tree the reader gets, read in-process on the headless screen: plain and skinned controls
// answer through the same interfaces, states follow the controls, an action clicks, a box is an
// alert with its message, and a control that is gone is no longer found.
#include "accessibility/accessible_control.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/stdctrls.h"
#include "platform/vcl/testing/testing.h"
#include "platform/win/windowing/window.h"
#include "skin/controls/button.h"
#include "skin/controls/memo.h"

#include <gtest/gtest.h>

namespace {

using accessibility::ActingControl;
using accessibility::ControlFor;
using accessibility::NodeKey;
using accessibility::RangeControl;
using accessibility::Role;
using accessibility::State;
using accessibility::TextControl;

// One child as the tests compare it: its role and its name. The defaulted equality lets EXPECT_EQ
// compare whole vectors of rows at once.
struct Row {
    Role role;
    std::string name;
    bool operator==(const Row&) const = default;
};

// gtest finds this printer by argument lookup and uses it when a row comparison fails. The role
// shows as its enum's number, followed by the name in quotes.
void PrintTo(const Row& row, std::ostream* os) {
    *os << static_cast<int>(row.role) << " \"" << row.name << "\"";
}

// Lists the children in the order Children returns them. Both the key and every child key must
// resolve to a control, because the results are dereferenced without a check.
std::vector<Row> ChildRows(const NodeKey& key) {
    std::vector<Row> rows;
    const auto control = ControlFor(key);
    for (const NodeKey& child : control->Children()) {
        const auto c = ControlFor(child);
        rows.push_back(Row{c->GetRole(), c->Name()});
    }
    return rows;
}

// A control's key is its pointer under Kind::Control. Keys built this way for the same control
// compare equal, and the find in the first test relies on that.
NodeKey KeyOf(const vcl::TControl* control) {
    return NodeKey{NodeKey::Kind::Control, control};
}

class AccessibleControlTest : public ::testing::Test {
protected:
    // The headless screen is chosen before any window is made. Each control is owned by the form
    // and parented to it. After Show, RunUntilIdle lets the showing finish before a test reads the
    // tree.
    void SetUp() override {
        vcl::testing::UseHeadlessScreen();
        m_Form = std::make_unique<vcl::TForm>(nullptr);
        m_Form->SetBounds(100, 100, 420, 320);
        m_Form->SetCaption("Both kinds");
        m_Label = Place(new vcl::TLabel(m_Form.get()), 8, 4, 200, 14); // owned by the form
        m_Label->SetCaption("Messages");
        m_Memo = Place(new vcl::TMemo(m_Form.get()), 8, 20, 190, 120);
        // Gives the plain memo a vertical bar, which the first test expects as the memo's only
        // child, a ScrollBar. The skinned memo is expected to have the same child without this
        // call.
        m_Memo->SetScrollBars(vcl::ssVertical);
        m_Memo->SetText("first\r\nsecond");
        m_SkinnedMemo = Place(new vo::TVoMemo(m_Form.get()), 210, 20, 190, 120);
        m_Plain = Place(new vcl::TButton(m_Form.get()), 8, 150, 90, 28);
        m_Plain->SetCaption("&Plain");
        m_Skinned = Place(new vo::TVoButton(m_Form.get()), 110, 150, 90, 28);
        m_Skinned->SetCaption("Skinned");
        m_Bar = Place(new vcl::TProgressBar(m_Form.get()), 8, 190, 300, 16);
        // Read back as Current() == 30. Maximum() is expected to be 100 without ever being set.
        m_Bar->SetPosition(30);
        m_Form->Show();
        vcl::testing::RunUntilIdle();
    }
    // Destroying the form takes every owned control with it. The loop then runs until idle, so
    // nothing is left over for the next test.
    void TearDown() override {
        m_Form.reset();
        vcl::testing::RunUntilIdle();
    }
    // Sets the bounds before the parent and hands back the same pointer, so each field keeps the
    // control's own type.
    template <class T> T* Place(T* control, int left, int top, int width, int height) {
        control->SetBounds(left, top, width, height);
        control->SetParent(m_Form.get());
        return control;
    }

    std::unique_ptr<vcl::TForm> m_Form;
    vcl::TLabel* m_Label = nullptr;
    vcl::TMemo* m_Memo = nullptr;
    vo::TVoMemo* m_SkinnedMemo = nullptr;
    vcl::TButton* m_Plain = nullptr;
    vo::TVoButton* m_Skinned = nullptr;
    vcl::TProgressBar* m_Bar = nullptr;
};

TEST_F(AccessibleControlTest, PlainAndSkinnedControlsAnswerAlike) {
    // The empty key is the root, and its children are the top-level windows. The form must be one
    // of them before its own children are checked.
    const std::vector<NodeKey> windows = ControlFor(NodeKey{})->Children();
    ASSERT_NE(std::find(windows.begin(), windows.end(), KeyOf(m_Form.get())), windows.end());
    // The plain memo is expected to be named "Messages", like the label above it, while the
    // skinned memo's name is empty. The caption "&Plain" is read as "Plain", without the
    // ampersand.
    const std::vector<Row> expected = {
        {Role::Label, "Messages"},   {Role::Text, "Messages"},      {Role::Text, ""},
        {Role::PushButton, "Plain"}, {Role::PushButton, "Skinned"}, {Role::ProgressBar, ""},
    };
    EXPECT_EQ(ChildRows(KeyOf(m_Form.get())), expected);
    // The pane's bar is its child, wherever the skin draws it.
    for (const vcl::TMemo* memo :
         {static_cast<vcl::TMemo*>(m_Memo), static_cast<vcl::TMemo*>(m_SkinnedMemo)}) {
        EXPECT_EQ(ChildRows(KeyOf(memo)), (std::vector<Row>{{Role::ScrollBar, ""}}));
    }
    const auto memo = ControlFor(KeyOf(m_Memo));
    EXPECT_EQ(dynamic_cast<const TextControl&>(*memo).Text(), "first\r\nsecond");
    const auto bar = ControlFor(KeyOf(m_Bar));
    EXPECT_EQ(dynamic_cast<const RangeControl&>(*bar).Current(), 30);
    EXPECT_EQ(dynamic_cast<const RangeControl&>(*bar).Maximum(), 100);
}

// For each button: a click counter is attached, focus is taken, and action 0 ("click") must click
// it exactly once. Once the button is disabled, its states are read through a new lookup, while
// the same acting object must no longer click.
TEST_F(AccessibleControlTest, StatesFollowTheControlsAndActionsClick) {
    for (vcl::TControl* button :
         {static_cast<vcl::TControl*>(m_Plain), static_cast<vcl::TControl*>(m_Skinned)}) {
        int clicks = 0;
        button->SetOnClick([&](vcl::TObject*) { ++clicks; });
        auto control = ControlFor(KeyOf(button));
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->States().Contains(State::Enabled));
        EXPECT_TRUE(control->States().Contains(State::Focusable));
        EXPECT_TRUE(control->GrabFocus());
        EXPECT_TRUE(control->States().Contains(State::Focused)) << button->Caption();
        auto& acting = dynamic_cast<ActingControl&>(*control);
        EXPECT_EQ(acting.Actions(), std::vector<std::string>{"click"});
        acting.Perform(0);
        EXPECT_EQ(clicks, 1) << button->Caption();
        button->SetEnabled(false);
        EXPECT_FALSE(ControlFor(KeyOf(button))->States().Contains(State::Enabled));
        acting.Perform(0);
        EXPECT_EQ(clicks, 1) << "a disabled button was clicked: " << button->Caption();
    }
}

// After the form is reset, its memo is gone too. m_Memo then serves only as the pointer inside a
// key and is never dereferenced.
TEST_F(AccessibleControlTest, AControlThatIsGoneIsNotFound) {
    const NodeKey plain = KeyOf(m_Plain);
    ASSERT_NE(ControlFor(plain), nullptr);
    delete m_Plain; // the form lets go of it
    m_Plain = nullptr;
    EXPECT_EQ(ControlFor(plain), nullptr);
    const NodeKey formKey = KeyOf(m_Form.get());
    m_Form.reset();
    EXPECT_EQ(ControlFor(formKey), nullptr);
    EXPECT_EQ(ControlFor(NodeKey{NodeKey::Kind::VerticalScrollBar, m_Memo}), nullptr);
}

// The script's step runs while ShowMessage's modal loop runs. It returns false while no box is
// found and true once it has read the box. CloseMessageBox then lets ShowMessage return.
TEST_F(AccessibleControlTest, ABoxIsAnAlertWithItsMessage) {
    std::vector<Row> parts;
    std::string description;
    // Starts as Frame, so a step that never ran fails the Alert check below.
    Role role = Role::Frame;
    bool modal = false;
    vcl::testing::TScript script;
    script
        .Then([&] {
            const win::HWND box = vcl::testing::FindMessageBox();
            if (box == nullptr) {
                return false;
            }
            const auto control = ControlFor(NodeKey{NodeKey::Kind::Window, box});
            role = control->GetRole();
            description = control->Description();
            modal = control->States().Contains(State::Modal);
            parts = ChildRows(control->Key());
            return true;
        })
        .CloseMessageBox();
    script.Start();
    vcl::ShowMessage("Upgrade Complete.          ");
    // The message was shown with trailing spaces. Both the description and the label are expected
    // without them.
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(role, Role::Alert);
    EXPECT_EQ(description, "Upgrade Complete.");
    EXPECT_TRUE(modal);
    EXPECT_EQ(parts,
              (std::vector<Row>{{Role::Label, "Upgrade Complete."}, {Role::PushButton, "OK"}}));
}

} // namespace
