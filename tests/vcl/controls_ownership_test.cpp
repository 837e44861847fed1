// Ownership: a form frees the components it owns; references into another owner are cleared by
// free-notification, so nothing dangles (the address sanitizer build checks the reads).
#include "tests/vcl/controls_test_support.h"

#include "platform/win/windowing/input.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"

namespace vcl_controls_test {
namespace {

using namespace vcl;

// Counts its own destruction in an int held by the caller, so a test can see how many of these
// labels their owner freed.
class TCountedLabel : public TLabel {
public:
    TCountedLabel(TComponent* owner, int& freed) : TLabel(owner), m_Freed(freed) {}
    ~TCountedLabel() override { ++m_Freed; }

private:
    // Holds a reference, so the counter must outlive the label; in the test it is a local that
    // outlives form->Free.
    int& m_Freed;
};

class OwnershipTest : public HeadlessTest {};

// The menu belongs to one form, while the button and the three labels that point at it belong to
// another.
TEST_F(OwnershipTest, FreeingAFormFreesItsComponentsAndClearsReferencesFromOtherOwners) {
    TForm* menuOwner = NewForm();
    TForm* form = NewForm();
    auto* menu = new TPopupMenu(menuOwner);
    auto* button = new TButton(form);
    button->SetParent(form);
    button->SetPopupMenu(menu);
    int freed = 0;
    for (int i = 0; i < 3; ++i) {
        auto* label = new TCountedLabel(form, freed);
        label->SetParent(form);
        label->SetPopupMenu(menu);
    }
    form->Show();
    vt::RunUntilIdle();

    // Freeing menuOwner frees the menu as well. The loop below checks every control on the form,
    // labels included, and not only the button.
    menuOwner->Free();
    EXPECT_EQ(button->PopupMenu(), nullptr);
    for (int i = 0; i < form->ControlCount(); ++i) {
        EXPECT_EQ(form->Controls(i)->PopupMenu(), nullptr);
    }

    // The handle is read before Free because the button is destroyed with its form and may not be
    // touched after that.
    const win::HWND buttonWindow = button->WindowHandle();
    form->Free();
    EXPECT_EQ(freed, 3);
    // The old handle must not name a live window, and it must not map back to the freed button
    // object either.
    EXPECT_EQ(win::IsWindow(buttonWindow), 0);
    EXPECT_EQ(TWinControl::FindControl(buttonWindow), nullptr);
}

TEST_F(OwnershipTest, FreeingTheFocusedControlClearsTheActiveControl) {
    TForm* form = NewForm();
    auto* first = new TButton(form);
    first->SetParent(form);
    auto* second = new TButton(form);
    second->SetParent(form);
    second->SetTop(40);
    form->Show();
    vt::RunUntilIdle();
    second->SetFocus();
    vt::RunUntilIdle();
    ASSERT_EQ(form->ActiveControl(), second);
    // The control that holds the focus is freed while it is still the form's ActiveControl.
    second->Free();
    EXPECT_EQ(form->ActiveControl(), nullptr);
    // Tab must still move focus, and the only control left to receive it is the first button.
    vt::PressKey(win::VK_TAB);
    EXPECT_TRUE(first->Focused());
}

TEST_F(OwnershipTest, AParentGoingAwayLeavesChildrenOfOtherOwnersUnparented) {
    TForm* form = NewForm();
    TForm* panelOwner = NewForm();
    // The panel belongs to panelOwner but sits on the form; the label belongs to the form but sits
    // on the panel.
    auto* panel = new TCustomControl(panelOwner);
    panel->SetParent(form);
    auto* label = new TLabel(form);
    label->SetParent(panel);
    // This destroys the panel, while the label lives on because the form owns it.
    panelOwner->Free();
    EXPECT_EQ(label->Parent(), nullptr);
    label->SetCaption("still usable");
    EXPECT_EQ(label->Caption(), "still usable");
}

} // namespace
} // namespace vcl_controls_test
