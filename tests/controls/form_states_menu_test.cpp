// The frame's system menu (its items by state, the linked menu merged in, opening at the
// pointer on a right click and at the system menu button's corner on a click on it, an item chosen
// by its accelerator) and its notification-area icon (to the tray and back by a double click on the
// icon; a plain minimize where the screen has no notification area; the veto a window may give by
// message 17684).
#include "platform/vcl/menus.h"
#include "platform/win/windowing/input.h"
#include "tests/controls/form_states_fixture.h"

namespace vo::controls_test {
namespace {

// Collects the captions of the item's direct children in order, so a whole menu level can be
// compared with one vector; a separator shows as "-".
std::vector<std::string> Captions(const vcl::TMenuItem* root) {
    std::vector<std::string> captions;
    for (int i = 0; i < root->Count(); ++i) {
        captions.push_back(root->Items(i)->Caption());
    }
    return captions;
}

using SystemMenuTest = FormStatesTest;

TEST_F(SystemMenuTest, BuiltInItemsFollowTheState) {
    ASSERT_NE(ReadForm(), nullptr);
    // In the normal state Minimize and Maximize lead the list, Close comes last with the Alt+F4
    // shortcut and image 0, and Minimize carries image 1.
    const vcl::TMenuItem* normal = m_Frame->CreateSysMenu()->Items();
    EXPECT_EQ(Captions(normal), (std::vector<std::string>{"Mi&nimize", "Ma&ximize", "Ro&llup",
                                                          "Minimize to &Tray", "-", "&Close"}));
    // Close is taken by its position from the end, so the checks hit the last item whatever comes
    // before it.
    const vcl::TMenuItem* close = normal->Items(normal->Count() - 1);
    EXPECT_EQ(vcl::ShortCutToText(close->ShortCut()), "Alt+F4");
    EXPECT_EQ(close->ImageIndex(), 0);
    EXPECT_EQ(normal->Items(0)->ImageIndex(), 1);

    // Maximizing swaps the first item for Restore with image 3 and moves Minimize to second place,
    // while the rest of the list stays the same.
    m_Frame->Maximize();
    vcl::testing::RunUntilIdle();
    // The menu is asked for again after the state change, so this list reflects the maximized
    // state.
    const vcl::TMenuItem* maximized = m_Frame->CreateSysMenu()->Items();
    EXPECT_EQ(Captions(maximized), (std::vector<std::string>{"&Restore", "Mi&nimize", "Ro&llup",
                                                             "Minimize to &Tray", "-", "&Close"}));
    EXPECT_EQ(maximized->Items(0)->ImageIndex(), 3);
}

// With merging on, the linked popup's items follow the six built-in ones; with merge-at-first also
// set they come before them.
TEST_F(SystemMenuTest, TheLinkedMenuIsMergedAfterOrBefore) {
    ASSERT_NE(ReadForm(), nullptr);
    // The popup and its items get owners through their constructors, so the test frees none of
    // them.
    auto* linked = new vcl::TPopupMenu(m_Form); // owned by the form
    int clicks = 0;
    for (const char* caption : {"&First", "&Second"}) {
        auto* item = new vcl::TMenuItem(linked); // owned by the menu
        item->SetCaption(caption);
        // Each linked item counts its clicks through the captured counter, which shows whether a
        // merged item reaches the linked item's handler.
        item->SetOnClick([&clicks](vcl::TObject*) { ++clicks; });
        linked->Items()->Add(item);
    }
    m_Frame->SetSystemMenuLink(linked);
    m_Frame->SetSystemMenuLinkMerge(true);
    const std::vector<std::string> builtIn{"Mi&nimize",         "Ma&ximize", "Ro&llup",
                                           "Minimize to &Tray", "-",         "&Close"};
    std::vector<std::string> after = builtIn;
    after.insert(after.end(), {"&First", "&Second"});
    vcl::TMenuItem* items = m_Frame->CreateSysMenu()->Items();
    EXPECT_EQ(Captions(items), after);
    // Clicks the last merged item, "&Second"; a count of exactly 1 means the handler ran once for
    // one click.
    items->Items(items->Count() - 1)->Click();
    EXPECT_EQ(clicks, 1) << "a merged copy runs the linked item";

    // Merge-at-first only changes the order: the same two linked items now lead the built-in six.
    m_Frame->SetSystemMenuLinkMergeAtFirst(true);
    std::vector<std::string> first{"&First", "&Second"};
    first.insert(first.end(), builtIn.begin(), builtIn.end());
    EXPECT_EQ(Captions(m_Frame->CreateSysMenu()->Items()), first);
}

TEST_F(SystemMenuTest, ARightClickOnTheCaptionOpensTheMenuAtThePointer) {
    ASSERT_NE(ReadForm(), nullptr);
    const win::POINT at = CaptionPoint();
    // The script step waits until a popup menu window is visible, records its rectangle and closes
    // it with EndMenu, so the run can come back to the test's checks.
    TRect menu{};
    vcl::testing::TScript script;
    script.Then(RecordAndEndMenu(menu));
    script.Start();
    automation::Click(at, backend::PointerButton::Right);
    vcl::testing::RunUntilIdle();
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(script.GaveUp());
    // The menu's top-left corner must be exactly the clicked screen point, and the right click
    // must leave the window state normal.
    EXPECT_EQ(menu.left, at.x);
    EXPECT_EQ(menu.top, at.y);
    EXPECT_EQ(m_Frame->WindowState(), qwsNormal);
}

TEST_F(SystemMenuTest, AClickOnTheSystemMenuButtonOpensTheMenuAtItsLowerLeftCorner) {
    ASSERT_NE(ReadForm(), nullptr);
    const TRect button = m_Frame->GetCaptionButtonRect(qbiSystemMenu);
    ASSERT_LT(button.left, button.right) << "the skin draws the system menu button";
    TRect menu{};
    vcl::testing::TScript script;
    script.Then(RecordAndEndMenu(menu));
    script.Start();
    automation::Click(ButtonPoint(qbiSystemMenu));
    vcl::testing::RunUntilIdle();
    EXPECT_TRUE(script.Done());
    // The button's lower-left corner, taken in frame coordinates and moved to the screen by
    // ScreenOf, is where the menu must open.
    const win::POINT corner = ScreenOf({button.left, button.bottom});
    EXPECT_EQ(menu.left, corner.x);
    EXPECT_EQ(menu.top, corner.y);
    // Once the menu is closed the frame reports the non-client part as pressed.
    EXPECT_EQ(m_Frame->PressedPart(), qwhtNonClient);

    // The keyboard opens it where the form is now, not where that click left it.
    m_Form->SetBounds(m_Form->Left() + 60, m_Form->Top() + 40, m_Form->Width(), m_Form->Height());
    vcl::testing::RunUntilIdle();
    TRect byKey{};
    vcl::testing::TScript keyScript;
    keyScript.Then(RecordAndEndMenu(byKey));
    keyScript.Start();
    // SC_KEYMENU with a space is the keyboard route to the system menu; sent after the move, the
    // menu's place must come from the current bounds.
    win::SendMessageA(m_Form->Handle(), win::WM_SYSCOMMAND, win::SC_KEYMENU, ' ');
    vcl::testing::RunUntilIdle();
    EXPECT_TRUE(keyScript.Done());
    // The keyboard-opened menu is expected at the client area's origin in screen coordinates, not
    // at the button's corner.
    const TPoint origin = m_Form->GetClientOrigin();
    EXPECT_EQ(byKey.left, origin.x);
    EXPECT_EQ(byKey.top, origin.y);
}

TEST_F(SystemMenuTest, AnItemChosenByItsAcceleratorRunsItsAction) {
    ASSERT_NE(ReadForm(), nullptr);
    vcl::testing::TScript script;
    // Waits for the menu window, then types X, the accelerator of "Ma&ximize"; returning false
    // lets the script try again on a later turn.
    script.Then([] {
        if (MenuWindow() == nullptr) {
            return false;
        }
        vcl::testing::InjectKey('X'); // Ma&ximize
        return true;
    });
    script.Start();
    // Posted rather than sent, so the command is handled inside RunUntilIdle, the same loop in
    // which the script step gets to type its key.
    win::PostMessageA(Hwnd(), win::WM_SYSCOMMAND, win::SC_KEYMENU, win::VK_SPACE);
    vcl::testing::RunUntilIdle();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(m_Frame->WindowState(), qwsMaximized);
    // The chosen item must give the same bounds as any other maximize: the frame's maximized
    // rectangle.
    EXPECT_EQ(WindowRect(), m_Frame->GetMaximizedRect());
}

// Sets the application title for each test and puts the old one back afterwards, since the tray
// icon's tip is expected to show that title.
class TrayTest : public FormStatesTest {
protected:
    void SetUp() override {
        FormStatesTest::SetUp();
        m_Title = vcl::Application->Title();
        vcl::Application->SetTitle("Upgrade utility");
    }
    void TearDown() override {
        vcl::Application->SetTitle(m_Title);
        FormStatesTest::TearDown();
    }
    // "Aqua" draws no tray button: the system menu's item does what it would.
    void ToTray() {
        // Same route as the accelerator test: open the system menu by keyboard, then press T for
        // "Minimize to &Tray".
        vcl::testing::TScript script;
        script.Then([] {
            if (MenuWindow() == nullptr) {
                return false;
            }
            vcl::testing::InjectKey('T'); // Minimize to &Tray
            return true;
        });
        script.Start();
        win::PostMessageA(Hwnd(), win::WM_SYSCOMMAND, win::SC_KEYMENU, win::VK_SPACE);
        vcl::testing::RunUntilIdle();
        EXPECT_TRUE(script.Done());
    }
    std::string m_Title;
};

TEST_F(TrayTest, ToTheTrayAndBackByADoubleClickOnTheIcon) {
    backend::HeadlessBackend& screen = automation::Screen();
    ASSERT_NE(ReadForm(), nullptr);
    const TRect start = WindowRect();
    ToTray();
    // In the tray the frame reports qwsTray, the window is hidden, an icon is shown and its tip is
    // the title set in SetUp.
    EXPECT_EQ(m_Frame->WindowState(), qwsTray);
    EXPECT_EQ(win::IsWindowVisible(Hwnd()), 0);
    ASSERT_TRUE(screen.TrayIconShown());
    EXPECT_EQ(screen.TrayTip(), "Upgrade utility");

    // Two left clicks in a row on the icon make the double click; afterwards the icon is gone and
    // the window is back, not iconic, at its start bounds.
    screen.ClickTrayIcon(backend::PointerButton::Left);
    screen.ClickTrayIcon(backend::PointerButton::Left);
    vcl::testing::RunUntilIdle();
    EXPECT_EQ(m_Frame->WindowState(), qwsNormal);
    EXPECT_NE(win::IsWindowVisible(Hwnd()), 0);
    EXPECT_EQ(win::IsIconic(Hwnd()), 0);
    EXPECT_FALSE(screen.TrayIconShown());
    EXPECT_EQ(WindowRect(), start);
}

// Hiding the window with no icon to bring it back would lose it: without a notification area
// the tray button minimizes.
TEST_F(TrayTest, WithoutANotificationAreaTheTrayButtonMinimizes) {
    backend::HeadlessBackend& screen = automation::Screen();
    // The notification area is turned off before the form is read; FormStatesTest::TearDown turns
    // it on again for the next test.
    screen.SetTrayAvailable(false);
    ASSERT_NE(ReadForm(), nullptr);
    const TRect start = WindowRect();
    ToTray();
    EXPECT_EQ(m_Frame->WindowState(), qwsMinimized);
    EXPECT_NE(win::IsIconic(Hwnd()), 0);
    EXPECT_NE(win::IsWindowVisible(Hwnd()), 0);
    EXPECT_FALSE(screen.TrayIconShown());
    // The task bar's restore must bring the minimized window back to its start bounds.
    win::PostMessageA(Hwnd(), win::WM_SYSCOMMAND, win::SC_RESTORE, 0);
    vcl::testing::RunUntilIdle();
    EXPECT_EQ(m_Frame->WindowState(), qwsNormal);
    EXPECT_EQ(WindowRect(), start);
}

// Holds the form's previous window procedure, so VetoingProc can pass every other message on and
// the test can put it back after ToTray.
win::WNDPROC g_FormProc = nullptr;

win::LRESULT VetoingProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    // Answers 1 to the minimize-to-tray query only when wParam names this very window; any other
    // message, or a query about another window, goes to the form's own procedure.
    if (msg == kMinToTrayQueryMessage && reinterpret_cast<win::HWND>(wParam) == hwnd) {
        return 1;
    }
    return win::CallWindowProcA(g_FormProc, hwnd, msg, wParam, lParam);
}

TEST_F(TrayTest, AWindowAnsweringOneToTheQueryStaysWhereItIs) {
    ASSERT_NE(ReadForm(), nullptr);
    const TRect start = WindowRect();
    // SetWindowLongPtrA returns the procedure it replaced, which is kept in g_FormProc for
    // chaining and for putting back.
    g_FormProc = reinterpret_cast<win::WNDPROC>(win::SetWindowLongPtrA(
        Hwnd(), win::GWLP_WNDPROC, reinterpret_cast<win::LONG_PTR>(&VetoingProc)));
    ToTray();
    // The old procedure is restored before the checks, so later messages reach the form as before.
    win::SetWindowLongPtrA(Hwnd(), win::GWLP_WNDPROC, reinterpret_cast<win::LONG_PTR>(g_FormProc));
    // After the veto the state stays normal, the window stays visible at its start bounds, and no
    // tray icon appears.
    EXPECT_EQ(m_Frame->WindowState(), qwsNormal);
    EXPECT_NE(win::IsWindowVisible(Hwnd()), 0);
    EXPECT_FALSE(automation::Screen().TrayIconShown());
    EXPECT_EQ(WindowRect(), start);
}

} // namespace
} // namespace vo::controls_test
