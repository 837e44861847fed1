// The frame's menu references and menu options: the menu bar and the window menu are forgotten
// when freed; the keyboard's menu command with a letter goes to the menu bar; the options decide
// how the built-in menu pops up outside the notification area and in it; the built-in menu is
// made of the frame's own items, and its scroll bars draw with its link.
#include "platform/vcl/menus.h"
#include "platform/win/windowing/input.h"
#include "skin/controls/scroll_bar.h"
#include "tests/controls/form_states_fixture.h"

#include <memory>

namespace vo::controls_test {
namespace {

// Enough ticks of a script for a menu to open; an unfinished script then ends the menu.
constexpr unsigned kGiveUpTicks = 100;

// Stands for a menu bar: it records the characters it is given.
class TMenuBarDouble : public vcl::TCustomControl {
public:
    using vcl::TCustomControl::TCustomControl;
    std::vector<win::WPARAM> Chars;
    void Dispatch(vcl::TMessage& message) override {
        if (message.Msg == win::WM_CHAR) {
            Chars.push_back(message.WParam);
            message.Result = 0;
            return;
        }
        vcl::TCustomControl::Dispatch(message);
    }
};

class TTaggedItem : public vcl::TMenuItem {
public:
    using vcl::TMenuItem::TMenuItem;
};

class TTaggedItemsFrame : public TVoForm {
public:
    using TVoForm::TVoForm;
    vcl::TMenuItem* CreateMenuItem(vcl::TComponent* owner) override {
        return new TTaggedItem(owner); // owned by `owner`
    }
};

using FormMenuLinksTest = FormStatesTest;

TEST_F(FormMenuLinksTest, TheMenuBarAndTheWindowMenuAreForgottenWhenFreed) {
    ASSERT_NE(ReadForm(), nullptr);
    auto* bar = new TMenuBarDouble(m_Form); // owned by the form
    // The window menu belongs to a menu of another owner.
    auto* menus = new vcl::TPopupMenu(vcl::Application); // owned by the application
    auto* windows = new vcl::TMenuItem(menus);           // owned by the menu
    m_Frame->SetMenuBar(bar);
    m_Frame->SetWindowMenu(windows);
    EXPECT_EQ(m_Frame->MenuBar(), bar);
    EXPECT_EQ(m_Frame->WindowMenu(), windows);
    bar->Free();
    EXPECT_EQ(m_Frame->MenuBar(), nullptr);
    EXPECT_EQ(m_Frame->WindowMenu(), windows);
    menus->Free();
    EXPECT_EQ(m_Frame->WindowMenu(), nullptr);
}

TEST_F(FormMenuLinksTest, TheKeyboardMenuCommandWithALetterGoesToTheMenuBar) {
    ASSERT_NE(ReadForm(), nullptr);
    auto* bar = new TMenuBarDouble(m_Form); // owned by the form
    bar->SetParent(m_Form);
    struct Case {
        const char* what;
        win::LPARAM key;
        bool menuBar;
        bool captured;
        bool systemMenu; // else the key goes to the menu bar
    };
    const Case cases[] = {
        {"a letter", 'F', true, false, false},
        {"Alt alone", 0, true, false, false},
        {"space", ' ', true, false, true},
        {"minus", '-', true, false, true},
        {"a letter without a menu bar", 'F', false, false, true},
        {"a letter while the mouse is captured", 'F', true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar->Chars.clear();
        m_Frame->SetMenuBar(c.menuBar ? bar : nullptr);
        TRect menu{};
        vcl::testing::TScript script;
        script.Then(RecordAndEndMenu(menu));
        // Started in every case, so that a menu that should not open is seen and closed.
        script.SetGiveUpTicks(kGiveUpTicks);
        script.Start();
        if (c.captured) {
            win::SetCapture(Hwnd());
        }
        const win::LRESULT result =
            win::SendMessageA(Hwnd(), win::WM_SYSCOMMAND, win::SC_KEYMENU, c.key);
        if (c.captured) {
            win::ReleaseCapture();
        }
        vcl::testing::RunUntilIdle();
        EXPECT_EQ(script.Done(), c.systemMenu) << "the system menu opened";
        if (c.systemMenu) {
            EXPECT_TRUE(bar->Chars.empty());
        } else {
            EXPECT_EQ(bar->Chars, (std::vector<win::WPARAM>{static_cast<win::WPARAM>(c.key)}));
            EXPECT_EQ(result, 1);
        }
    }
}

TEST_F(FormMenuLinksTest, TheOptionsOfTheStateDecideHowTheBuiltInMenuPopsUp) {
    struct Case {
        const char* what;
        bool tray;
        vcl::TPopupAlignment systemAlignment;
        bool systemImages;
        vcl::TPopupAlignment trayAlignment;
        bool trayImages;
    };
    const Case cases[] = {
        {"normal, system menu to the left of its point", false, vcl::paRight, true, vcl::paLeft,
         false},
        {"normal, system menu centred without images", false, vcl::paCenter, false, vcl::paRight,
         true},
        {"in the tray, tray menu to the left of the pointer", true, vcl::paLeft, true, vcl::paRight,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(ReadForm("", TRect{500, 200, 900, 500}), nullptr);
        m_Frame->SystemMenuOptions()->SetAlignment(c.systemAlignment);
        m_Frame->SystemMenuOptions()->SetShowImages(c.systemImages);
        m_Frame->TrayMenuOptions()->SetAlignment(c.trayAlignment);
        m_Frame->TrayMenuOptions()->SetShowImages(c.trayImages);
        TPoint at = m_Form->GetClientOrigin();
        if (c.tray) {
            m_Frame->MinToTray();
            vcl::testing::RunUntilIdle();
            ASSERT_EQ(m_Frame->WindowState(), qwsTray);
            at = {640, 480};
            win::SetCursorPos(at.x, at.y);
        }
        TRect menu{};
        vcl::testing::TScript script;
        script.Then(RecordAndEndMenu(menu));
        script.SetGiveUpTicks(kGiveUpTicks);
        script.Start();
        win::PostMessageA(Hwnd(), win::WM_SYSCOMMAND, win::SC_KEYMENU, win::VK_SPACE);
        vcl::testing::RunUntilIdle();
        ASSERT_TRUE(script.Done());
        const vcl::TPopupAlignment alignment = c.tray ? c.trayAlignment : c.systemAlignment;
        const int width = menu.right - menu.left;
        const int expectedLeft = alignment == vcl::paRight    ? at.x - width
                                 : alignment == vcl::paCenter ? at.x - width / 2
                                                              : at.x;
        EXPECT_EQ(menu.left, expectedLeft);
        EXPECT_EQ(menu.top, at.y);
        EXPECT_EQ(m_Frame->CreateSysMenu()->Images() != nullptr,
                  c.tray ? c.trayImages : c.systemImages);
        if (c.tray) {
            m_Frame->Restore();
        }
        m_Form->Free();
        m_Form = nullptr;
        vcl::testing::RunUntilIdle();
    }
}

TEST_F(FormMenuLinksTest, TheBuiltInMenuIsMadeOfTheFramesItemsAndItsScrollBarsUseItsLink) {
    TTaggedItemsFrame frame(nullptr);
    vcl::TPopupMenu linked(nullptr);
    auto* extra = new vcl::TMenuItem(&linked); // owned by the linked menu
    extra->SetCaption("&Extra");
    linked.Items()->Add(extra);
    frame.SetSystemMenuLink(&linked);
    frame.SetSystemMenuLinkMerge(true);
    const vcl::TMenuItem* items = frame.CreateSysMenu()->Items();
    ASSERT_EQ(items->Count(), 7) << "six built-in items and the merged one";
    for (int i = 0; i < items->Count(); ++i) {
        EXPECT_NE(dynamic_cast<const TTaggedItem*>(items->Items(i)), nullptr)
            << items->Items(i)->Caption();
    }
    frame.SetSystemMenuLink(nullptr);

    ASSERT_NE(ReadForm(), nullptr);
    ASSERT_NE(m_Frame->ThemeLink(), nullptr);
    TVoScrollBar* bar = m_Frame->CreateScrollBar(m_Form);
    EXPECT_EQ(bar->Owner(), m_Form);
    EXPECT_EQ(bar->ThemeLink(), m_Frame->ThemeLink());
}

} // namespace
} // namespace vo::controls_test
