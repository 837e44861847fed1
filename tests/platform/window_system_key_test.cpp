// Alt+Space asks the focused window's top-level for its window menu, as the keyboard path to the
// system menu needs; the space typed with Alt is a command, never text for the focused control.
#include "platform/backend/headless/headless_backend.h"
#include "window_test_support.h"

namespace {

using namespace win;

class SystemKeyTest : public window_test::WindowTest {
protected:
    // Alt+key as the X server delivers it: the key, then the text it would type.
    static void PressWithAlt(unsigned virtualKey, const char* text) {
        backend::HeadlessBackend& screen = automation::Screen();
        // The Alt modifier is set before the key downs and cleared after the key ups, so the typed
        // text is seen with Alt held. The idle run at the end lets callers read their recorders
        // straight away.
        screen.SetModifiers(backend::kModAlt);
        screen.KeyDown(VK_MENU);
        screen.KeyDown(virtualKey);
        screen.TypeText(text);
        screen.KeyUp(virtualKey);
        screen.KeyUp(VK_MENU);
        screen.SetModifiers(0);
        automation::RunUntilIdle();
    }
};

TEST_F(SystemKeyTest, AltSpaceAsksTheTopLevelForItsWindowMenu) {
    struct Case {
        DWORD style;
        bool asks;
    };
    // WS_OVERLAPPEDWINDOW includes WS_SYSMENU and the popup style lacks it. For the popup no
    // WM_SYSCOMMAND is expected, yet the child still gets its one WM_SYSCHAR.
    const Case cases[] = {{WS_OVERLAPPEDWINDOW | WS_VISIBLE, true},
                          {WS_POPUP | WS_CAPTION | WS_VISIBLE, false}};
    for (const Case& c : cases) {
        std::vector<std::pair<WPARAM, LPARAM>> commands;
        window_test::Recorder top;
        top.answer = [&](HWND, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
            if (msg == WM_SYSCOMMAND) {
                // Masking with 0xFFF0 clears the low four bits of wParam, so the command compares
                // equal to SC_KEYMENU. lParam carries the character, here ' '.
                commands.emplace_back(wParam & 0xFFF0, lParam);
                *result = 0;
                return true;
            }
            return false;
        };
        window_test::Recorder child;
        const HWND window = MakeTopLevel(&top, c.style, {40, 40, 340, 240});
        const HWND focused = MakeChild(&child, window, WS_VISIBLE, {10, 10, 100, 40});
        SetFocus(focused);
        automation::RunUntilIdle();
        PressWithAlt(VK_SPACE, " ");
        const std::vector<std::pair<WPARAM, LPARAM>> expected =
            c.asks ? std::vector<std::pair<WPARAM, LPARAM>>{{SC_KEYMENU, ' '}}
                   : std::vector<std::pair<WPARAM, LPARAM>>{};
        EXPECT_EQ(commands, expected) << "style " << std::hex << c.style;
        EXPECT_EQ(child.Count(WM_CHAR), 0) << "the space reached the control as text";
        EXPECT_EQ(child.Count(WM_SYSCHAR), 1);
        DestroyWindow(window);
    }
}

TEST_F(SystemKeyTest, TextTypedWithoutAltStillArrives) {
    window_test::Recorder top;
    window_test::Recorder child;
    const HWND window = MakeTopLevel(&top, WS_OVERLAPPEDWINDOW | WS_VISIBLE, {40, 40, 340, 240});
    const HWND focused = MakeChild(&child, window, WS_VISIBLE, {10, 10, 100, 40});
    SetFocus(focused);
    // Without Alt, both characters must arrive as WM_CHAR and none as a system command.
    automation::TypeText(" a");
    EXPECT_EQ(child.Count(WM_CHAR), 2);
    EXPECT_EQ(top.Count(WM_SYSCOMMAND), 0);
}

} // namespace
