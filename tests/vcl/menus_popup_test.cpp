// Popup menus: the tracking loop picks the item clicked or chosen with the keyboard, reports
// nothing when dismissed, and skips separators and disabled items.
#include "tests/vcl/controls_test_support.h"

#include "platform/vcl/imglist.h"
#include "platform/win/automation/automation.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"

namespace vcl_controls_test {
namespace {

using namespace vcl;

// Each test gets a fresh, shown form and the popup menu it holds, which is looked up by component
// name.
class PopupMenuTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Application->CreateForm(TControlsTestForm::StaticClass(), &m_Form);
        m_Form->Show();
        // Lets the shown form work through its pending messages before any menu is popped up over
        // it.
        vt::RunUntilIdle();
        m_Menu = dynamic_cast<TPopupMenu*>(m_Form->FindComponent("PopupMenu1"));
        // dynamic_cast gives null if PopupMenu1 is missing or is not a TPopupMenu. A failed
        // assertion here ends SetUp, so no test body runs with a null menu.
        ASSERT_NE(m_Menu, nullptr);
    }

    // Pops the menu up at the form's corner while `steps` run from a timer.
    TMenuItem* PopupWith(const std::function<void(vt::TScript&)>& steps) {
        vt::TScript script;
        // This step is queued first, so the caller's steps only come after the check that the menu
        // window is visible.
        script.Then([] { return MenuWindow() != nullptr; });
        steps(script);
        // The script is started before Popup because Popup stays in its tracking loop until an
        // item is chosen or the menu is dismissed. Only the timer-driven script can act meanwhile.
        script.Start();
        const TPoint at = m_Form->ClientToScreen(Point(20, 20));
        // Popup returns the chosen item, or null when the menu is dismissed.
        TMenuItem* chosen = m_Menu->Popup(at.x, at.y);
        // This is checked even though Popup returned, because a null result alone would not tell a
        // dismissal apart from a script that gave up.
        EXPECT_FALSE(script.GaveUp());
        return chosen;
    }

    static win::HWND MenuWindow() {
        // "#32768" is the system window class of menus. A hidden one counts as no menu, which lets
        // tests confirm that the popup has closed.
        const win::HWND menu = win::FindWindowA("#32768", nullptr);
        return menu != nullptr && win::IsWindowVisible(menu) != 0 ? menu : nullptr;
    }

    TControlsTestForm* m_Form = nullptr;
    TPopupMenu* m_Menu = nullptr;
};

TEST_F(PopupMenuTest, ReadsItemsFromTheDescription) {
    TMenuItem* items = m_Menu->Items();
    // The description gives four items: index 0 is Open with Ctrl+O, index 1 a separator, index 2
    // a disabled item, and the last one belongs to this menu.
    ASSERT_EQ(items->Count(), 4);
    EXPECT_EQ(items->Items(0)->Caption(), "&Open");
    EXPECT_EQ(ShortCutToText(items->Items(0)->ShortCut()), "Ctrl+O");
    EXPECT_TRUE(items->Items(1)->IsLine());
    EXPECT_FALSE(items->Items(2)->Enabled());
    EXPECT_EQ(items->Items(3)->GetParentMenu(), m_Menu);
    // The same menu is also attached to the form's Download control.
    EXPECT_EQ(m_Form->Download()->PopupMenu(), m_Menu);
}

TEST_F(PopupMenuTest, PicksTheItemClicked) {
    TMenuItem* chosen = PopupWith([](vt::TScript& s) {
        s.Then([] {
            win::RECT r;
            win::GetWindowRect(MenuWindow(), &r);
            // Six pixels above the bottom edge of the menu window lands inside the last item,
            // Exit1.
            vt::InjectClick({(r.left + r.right) / 2, r.bottom - 6}); // the last item
            return true;
        });
    });
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Name(), "Exit1");
    // Choosing the item also runs its handler, which the form records as "Menu:" followed by the
    // item name.
    EXPECT_EQ(m_Form->Events.back(), "Menu:Exit1");
}

TEST_F(PopupMenuTest, KeyboardSkipsSeparatorsAndDisabledItemsAndAcceleratorsChoose) {
    struct Case {
        std::vector<unsigned> keys;
        const char* expected; // null: dismissed
    };
    // Traced over the four items: one Down highlights Open1. A second Down passes over the
    // separator and the disabled item to reach Exit1. X chooses Exit1 directly. Escape dismisses
    // the menu with no choice and no event.
    const Case cases[] = {
        {{win::VK_DOWN, win::VK_RETURN}, "Open1"},
        {{win::VK_DOWN, win::VK_DOWN, win::VK_RETURN}, "Exit1"},
        {{'X'}, "Exit1"},
        {{win::VK_ESCAPE}, nullptr},
    };
    for (const Case& c : cases) {
        // The log is cleared for each case, so the event comparison sees only this popup's click.
        m_Form->Events.clear();
        TMenuItem* chosen = PopupWith([&c](vt::TScript& s) {
            for (const unsigned key : c.keys) {
                s.Then([key] {
                    vt::InjectKey(key);
                    return true;
                });
            }
        });
        if (c.expected == nullptr) {
            EXPECT_EQ(chosen, nullptr);
            EXPECT_TRUE(m_Form->Events.empty());
        } else {
            ASSERT_NE(chosen, nullptr) << c.expected;
            EXPECT_EQ(chosen->Name(), c.expected);
            EXPECT_EQ(m_Form->Events, std::vector<std::string>{std::string("Menu:") + c.expected});
        }
        // The menu window must be gone after each case, before the next popup opens.
        EXPECT_EQ(MenuWindow(), nullptr);
    }
}

TEST_F(PopupMenuTest, DrawsItemImagesFromTheImageList) {
    // The image list is owned by the form, so the test does not free it.
    auto* images = new TImageList(m_Form);
    TBitmap strip;
    // One 16 by 16 red bitmap adds a single image, index 0, which the first item then shows.
    strip.SetSize(16, 16);
    strip.Canvas()->Brush()->SetColor(clRed);
    strip.Canvas()->FillRect(Rect(0, 0, 16, 16));
    images->Add(&strip, nullptr);
    m_Menu->SetImages(images);
    m_Menu->Items()->Items(0)->SetImageIndex(0);
    std::uint32_t pixel = 0;
    PopupWith([&pixel](vt::TScript& s) {
        s.Then([&pixel] {
            win::RECT r;
            win::GetWindowRect(MenuWindow(), &r);
            // The pixel is sampled 12 pixels in from the menu window's top-left corner, inside the
            // first item's image, before Escape closes the menu and lets Popup return.
            pixel = automation::ScreenPixel({r.left + 12, r.top + 12});
            vt::InjectKey(win::VK_ESCAPE);
            return true;
        });
    });
    EXPECT_EQ(pixel, 0xFF0000u);
}

TEST(ShortCutText, NamesModifiersAndKeys) {
    struct Case {
        TShortCut shortCut;
        const char* text;
    };
    // Modifiers are named in the order Shift, Ctrl, Alt, as the last case shows, and scNone gives
    // empty text.
    for (const Case& c :
         {Case{ShortCut('S', {ssCtrl}), "Ctrl+S"},
          Case{ShortCut(win::VK_F5, {ssShift}), "Shift+F5"},
          Case{ShortCut(win::VK_DELETE, {}), "Del"},
          Case{ShortCut('A', {ssShift, ssCtrl, ssAlt}), "Shift+Ctrl+Alt+A"}, Case{scNone, ""}}) {
        EXPECT_EQ(ShortCutToText(c.shortCut), c.text);
    }
}

} // namespace
} // namespace vcl_controls_test
