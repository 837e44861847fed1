/*
 * Drives popup menus against the headless screen. MenuTest builds a popup with items at positions
 * 0..4: Open, a separator, grayed Save, a Recent submenu holding First file, and checked Exit.
 * Because TrackPopupMenuEx blocks, Track first posts kDrive to the parent. The m_Answer hook then
 * receives it inside the menu loop and hands the popup window to a drive function that presses
 * keys or clicks. The hook also logs every owner message and each WM_MENUSELECT item id.
 */
#include "control_test_support.h"

#include "platform/win/menus/menu.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace win;
using control_test::ControlTest;

// An application-range message id that the tests post to themselves; the ids below are command
// ids.
constexpr UINT kDrive = WM_APP + 2;
constexpr UINT kOpen = 10;
constexpr UINT kSave = 11;
constexpr UINT kExit = 12;
constexpr UINT kRecent = 13;

class MenuTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        m_Menu = CreatePopupMenu();
        HMENU recent = CreatePopupMenu();
        AppendMenuA(recent, MF_STRING, kRecent, "&First file");
        AppendMenuA(m_Menu, MF_STRING, kOpen, "&Open\tCtrl+O");
        AppendMenuA(m_Menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(m_Menu, MF_STRING | MF_GRAYED, kSave, "&Save");
        AppendMenuA(m_Menu, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), "&Recent");
        AppendMenuA(m_Menu, MF_STRING | MF_CHECKED, kExit, "E&xit");
    }

    void TearDown() override {
        DestroyMenu(m_Menu);
        ControlTest::TearDown();
    }

    // Tracks the menu with `drive` called inside the menu's loop, where input would arrive.
    BOOL Track(UINT flags, std::function<void(HWND popup)> drive) {
        // Answers only kDrive. All other messages are just recorded and passed on.
        m_Answer = [this, drive](UINT msg, WPARAM wParam, LPARAM, LRESULT* result) {
            m_OwnerMessages.push_back(msg);
            if (msg == WM_MENUSELECT) {
                m_Selected.push_back(LOWORD(wParam));
            }
            if (msg != kDrive) {
                return false;
            }
            // Finds the popup by its window class.
            drive(FindWindowA("#32768", nullptr));
            *result = 0;
            return true;
        };
        // Posted before tracking, so the message is already queued when the menu loop starts
        // pumping.
        PostMessageA(m_Parent, kDrive, 0, 0);
        const BOOL result = TrackPopupMenuEx(m_Menu, flags, 200, 150, m_Parent, nullptr);
        // Cleared so later messages do not reach a lambda that captured this call's drive
        // function.
        m_Answer = nullptr;
        return result;
    }

    static void Press(unsigned key) {
        automation::Screen().KeyDown(key);
        automation::Screen().KeyUp(key);
    }

    static void ClickAt(POINT p) {
        backend::HeadlessBackend& s = automation::Screen();
        s.MovePointer({p.x, p.y});
        s.PressButton(backend::PointerButton::Left);
        s.ReleaseButton(backend::PointerButton::Left);
    }

    HMENU m_Menu = nullptr;
    std::vector<UINT> m_OwnerMessages;
    std::vector<WORD> m_Selected;
};

TEST_F(MenuTest, AClickOnAnItemChoosesIt) {
    RECT popup{};
    const BOOL result = Track(TPM_RETURNCMD, [&](HWND hwnd) {
        ASSERT_NE(hwnd, nullptr);
        GetWindowRect(hwnd, &popup);
        // 30 and 8 pixels in from the popup's top left lands on the first item, Open.
        ClickAt(POINT{popup.left + 30, popup.top + 8}); // inside the first item
    });
    EXPECT_EQ(result, static_cast<BOOL>(kOpen));
    // The popup's top-left corner is placed at the requested (200, 150).
    EXPECT_EQ(popup.left, 200);
    EXPECT_EQ(popup.top, 150);
    EXPECT_EQ(FindWindowA("#32768", nullptr), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    MSG msg;
    // With TPM_RETURNCMD the choice comes back as the return value only, with no WM_COMMAND
    // posted.
    EXPECT_FALSE(PeekMessageA(&msg, m_Parent, WM_COMMAND, WM_COMMAND, PM_REMOVE));
}

TEST_F(MenuTest, WithoutReturnCmdTheOwnerGetsTheCommand) {
    const BOOL result = Track(0, [](HWND) {
        Press(VK_DOWN);
        Press(VK_RETURN);
    });
    EXPECT_NE(result, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, m_Parent, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    // The command id is in the low word and 0 in the high word.
    EXPECT_EQ(LOWORD(msg.wParam), kOpen);
    EXPECT_EQ(HIWORD(msg.wParam), 0);
    // Keeps only the loop notifications so that other owner messages do not disturb the order
    // check.
    const std::vector<UINT> order = [&] {
        std::vector<UINT> o;
        for (UINT m : m_OwnerMessages) {
            if (m == WM_ENTERMENULOOP || m == WM_INITMENUPOPUP || m == WM_EXITMENULOOP) {
                o.push_back(m);
            }
        }
        return o;
    }();
    EXPECT_EQ(order, (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_EXITMENULOOP}));
    ASSERT_FALSE(m_Selected.empty());
    // The first highlight reported is Open, reached by the first Down.
    EXPECT_EQ(m_Selected.front(), kOpen);
}

TEST_F(MenuTest, DismissingReturnsZero) {
    // Escape, a click well outside the popup, and the Alt key each close the menu without
    // choosing.
    const std::function<void(HWND)> dismissals[] = {
        [](HWND) { Press(VK_ESCAPE); },
        [](HWND hwnd) {
            RECT r{};
            GetWindowRect(hwnd, &r);
            ClickAt(POINT{r.right + 40, r.bottom + 40});
        },
        [](HWND) { Press(VK_MENU); },
    };
    for (const auto& dismiss : dismissals) {
        EXPECT_EQ(Track(TPM_RETURNCMD, dismiss), 0);
        EXPECT_EQ(FindWindowA("#32768", nullptr), nullptr);
    }
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, m_Parent, WM_COMMAND, WM_COMMAND, PM_REMOVE));
}

TEST_F(MenuTest, KeyboardSkipsSeparatorsAndDisabledItems) {
    struct Case {
        std::vector<unsigned> keys;
        BOOL result;
    };
    // Navigation skips the separator and grayed Save. Down from nothing visits Open, Recent, Exit
    // and then Open again. Right opens Recent and Left closes it, so the next Down lands on Exit.
    // Pressing 'S' selects nothing, so Escape dismisses and the result is 0.
    const Case cases[] = {
        {{VK_DOWN, VK_RETURN}, kOpen},
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, kExit}, // Open, Recent, Exit
        {{VK_UP, VK_RETURN}, kExit},                     // from nothing to the last
        {{VK_UP, VK_UP, VK_UP, VK_RETURN}, kOpen},
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, kOpen}, // wraps around
        {{'X'}, kExit},                                           // accelerator letter
        {{'S', VK_ESCAPE}, 0},                                    // a disabled item's letter
        {{'R', VK_RETURN}, kRecent}, // opens the submenu and its first item
        {{VK_DOWN, VK_DOWN, VK_RIGHT, VK_LEFT, VK_DOWN, VK_RETURN}, kExit},
        {{'R', VK_ESCAPE, VK_ESCAPE}, 0}, // Escape closes one level at a time
    };
    for (const Case& c : cases) {
        const BOOL result = Track(TPM_RETURNCMD, [&](HWND) {
            for (unsigned key : c.keys) {
                Press(key);
            }
        });
        // The first key is enough to tell the failing case apart.
        EXPECT_EQ(result, c.result) << "first key " << c.keys.front();
    }
}

TEST_F(MenuTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheOwner) {
    HMENU menu = CreatePopupMenu();
    MENUITEMINFOA info;
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_DATA;
    info.fType = MFT_OWNERDRAW;
    info.wID = 42;
    info.dwItemData = 0x1234;
    // An owner-drawn item with no text; item data 0x1234 must reach both WM_MEASUREITEM and
    // WM_DRAWITEM.
    ASSERT_TRUE(InsertMenuItemA(menu, 0, TRUE, &info));
    const COLORREF blue = RGB(20, 40, 220);
    HBRUSH brush = CreateSolidBrush(blue);
    ULONG_PTR measuredData = 0;
    ULONG_PTR drawnData = 0;
    std::uint32_t drawnPixel = 0;
    m_Answer = [&](UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
        if (msg == WM_MEASUREITEM) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            measuredData = mis->itemData;
            mis->itemWidth = 120;
            mis->itemHeight = 30;
            *result = TRUE;
            return true;
        }
        if (msg == WM_DRAWITEM) {
            auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            drawnData = dis->itemData;
            FillRect(dis->hDC, &dis->rcItem, brush);
            *result = TRUE;
            return true;
        }
        if (msg == kDrive) {
            // Lets the popup paint before its pixel is sampled.
            automation::RunUntilIdle();
            HWND popup = FindWindowA("#32768", nullptr);
            RECT r{};
            GetWindowRect(popup, &r);
            EXPECT_GE(r.right - r.left, 120);
            EXPECT_GE(r.bottom - r.top, 30);
            // (10, 15) lies inside the 120 x 30 item the owner filled.
            drawnPixel = automation::ScreenPixel(POINT{r.left + 10, r.top + 15});
            Press(VK_ESCAPE);
            return true;
        }
        return false;
    };
    PostMessageA(m_Parent, kDrive, 0, 0);
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 50, 50, m_Parent, nullptr), 0);
    EXPECT_EQ(measuredData, 0x1234u);
    EXPECT_EQ(drawnData, 0x1234u);
    // The expected value goes through control_test::ScreenColour before comparison with the screen
    // pixel.
    EXPECT_EQ(drawnPixel, control_test::ScreenColour(blue));
    m_Answer = nullptr;
    DestroyMenu(menu);
    DeleteObject(reinterpret_cast<HGDIOBJ>(brush));
}

TEST_F(MenuTest, ItemsAnswerQueriesAndChanges) {
    EXPECT_EQ(GetMenuItemCount(m_Menu), 5);
    EXPECT_EQ(GetMenuItemID(m_Menu, 0), kOpen);
    // An item holding a submenu has no command id.
    EXPECT_EQ(GetMenuItemID(m_Menu, 3), 0xFFFFFFFFu); // a submenu
    HMENU recent = GetSubMenu(m_Menu, 3);
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(GetMenuItemID(recent, 0), kRecent);

    // EnableMenuItem and CheckMenuItem return the state the item had before the change.
    EXPECT_EQ(EnableMenuItem(m_Menu, kSave, MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
    EXPECT_EQ(GetMenuState(m_Menu, kSave, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(CheckMenuItem(m_Menu, kExit, MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(recent, kRecent, MF_CHECKED), MF_UNCHECKED);
    // By command the search reaches into submenus.
    EXPECT_EQ(GetMenuState(m_Menu, kRecent, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    // An unknown command id gives -1.
    EXPECT_EQ(EnableMenuItem(m_Menu, 99, MF_GRAYED), -1);

    char text[8] = {};
    MENUITEMINFOA info;
    info.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE;
    info.dwTypeData = text;
    info.cch = sizeof text;
    ASSERT_TRUE(GetMenuItemInfoA(m_Menu, 0, TRUE, &info));
    // An 8-byte buffer holds 7 characters plus the terminator. cch still reports the full length
    // of 12.
    EXPECT_STREQ(text, "&Open\tC"); // truncated to the buffer
    EXPECT_EQ(info.cch, 12u);
    EXPECT_EQ(info.wID, kOpen);

    MENUITEMINFOA change;
    change.fMask = MIIM_STRING | MIIM_STATE;
    change.dwTypeData = const_cast<char*>("&Close");
    change.fState = MFS_GRAYED;
    // FALSE means kOpen is found by command id.
    ASSERT_TRUE(SetMenuItemInfoA(m_Menu, kOpen, FALSE, &change));
    char name[16] = {};
    EXPECT_EQ(GetMenuStringA(m_Menu, kOpen, name, sizeof name, MF_BYCOMMAND), 6);
    EXPECT_STREQ(name, "&Close");

    // Position 3 is Recent.
    EXPECT_TRUE(RemoveMenu(m_Menu, 3, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(recent)); // removed, not destroyed
    EXPECT_TRUE(InsertMenuA(m_Menu, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(recent),
                            "&Recent"));
    // Position 0 now holds Recent again. Deleting it destroys the submenu too.
    EXPECT_TRUE(DeleteMenu(m_Menu, 0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(recent)); // deleted with its item
    // Started with 5 items: 1 removed, 1 inserted, 1 deleted.
    EXPECT_EQ(GetMenuItemCount(m_Menu), 4);
    EXPECT_FALSE(DeleteMenu(m_Menu, 9, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(nullptr), -1);
    // Tracking a destroyed menu fails with 0.
    EXPECT_EQ(TrackPopupMenuEx(recent, TPM_RETURNCMD, 0, 0, m_Parent, nullptr), 0);
}

} // namespace
