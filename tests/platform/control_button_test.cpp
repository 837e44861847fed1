/*
 * Drives push buttons, a check box and a static label with simulated pointer and key input and
 * with direct messages, then checks BN_CLICKED notifications, button state bits, style changes and
 * pixels read back from the headless screen. Each control is made through the ControlTest
 * fixture's MakeControl. The fixture records the parent's notifications in m_Notifications, and
 * Count tallies them by code. m_Answer lets a test supply the parent's reply to a message. Input
 * and state changes are followed by automation::RunUntilIdle before state or pixels are read, so
 * that queued input and painting have been handled.
 */
#include "control_test_support.h"

#include <functional>
#include <string>

namespace {

using namespace win;
using control_test::ControlTest;

using ButtonTest = ControlTest;

// Returns the middle of the client area as a screen point, because Click and the backend's pointer
// both work in screen coordinates.
POINT Centre(HWND hwnd) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return automation::ClientPoint(hwnd, rc.right / 2, rc.bottom / 2);
}

// Every case gets a fresh button with id 9, so a disabled state, focus or an abandoned press from
// one case cannot change the count of the next.
TEST_F(ButtonTest, ClicksAreCountedOnlyWhenReleasedInsideAnEnabledButton) {
    struct Case {
        const char* name;
        std::function<void(HWND)> act;
        int clicks;
    };
    const Case cases[] = {
        {"click", [](HWND b) { automation::Click(Centre(b)); }, 1},
        {"release outside",
         [](HWND b) {
             // The drag ends 200 pixels right and 100 down, well past the button's edge, so the
             // release happens outside and must not count.
             const POINT inside = Centre(b);
             automation::Drag(inside, POINT{inside.x + 200, inside.y + 100});
         },
         0},
        {"released outside, then clicked again",
         [](HWND b) {
             // The first drag is released outside and counts nothing; the press and release in
             // place afterwards must still give exactly one click, so the abandoned press leaves
             // nothing behind.
             const POINT inside = Centre(b);
             automation::Drag(inside, POINT{inside.x + 200, inside.y}, 2);
             automation::Drag(inside, inside, 1);
         },
         1},
        {"space",
         [](HWND b) {
             // Keys reach only the focused control, so focus is set first; Space clicks, while
             // Return on a plain push button gives nothing.
             SetFocus(b);
             automation::PressKey(VK_SPACE);
         },
         1},
        {"other key",
         [](HWND b) {
             SetFocus(b);
             automation::PressKey(VK_RETURN);
         },
         0},
        {"BM_CLICK", [](HWND b) { SendMessageA(b, BM_CLICK, 0, 0); }, 1},
        {"disabled",
         [](HWND b) {
             // With the window disabled, neither a real click nor BM_CLICK may notify.
             EnableWindow(b, FALSE);
             automation::Click(Centre(b));
             SendMessageA(b, BM_CLICK, 0, 0);
         },
         0},
    };
    for (const Case& c : cases) {
        // Count tallies every notification recorded since the last clear, so the record is emptied
        // before each case.
        m_Notifications.clear();
        HWND button =
            MakeControl(WC_BUTTONA, "OK", BS_PUSHBUTTON | WS_TABSTOP, {20, 20, 120, 50}, 9);
        ASSERT_NE(button, nullptr);
        c.act(button);
        EXPECT_EQ(Count(BN_CLICKED), c.clicks) << c.name;
        // Each notification must name this case's button as its sender and carry the id 9 given at
        // creation.
        for (const auto& n : m_Notifications) {
            EXPECT_EQ(n.from, button) << c.name;
            EXPECT_EQ(n.id, 9) << c.name;
        }
        DestroyWindow(button);
    }
}

// The backend pointer is driven by hand rather than through Click, so that the state can be read
// between press and release.
TEST_F(ButtonTest, LooksPressedOnlyWhileThePointerIsHeldInside) {
    HWND button = MakeControl(WC_BUTTONA, "Go", BS_DEFPUSHBUTTON, {20, 20, 120, 50});
    automation::RunUntilIdle();
    const POINT inside = Centre(button);
    const POINT face = automation::ClientPoint(button, 8, 8);
    // The up face is sampled before the press, so that after the release the face can be checked
    // as drawn up again.
    const std::uint32_t upFace = automation::ScreenPixel(face);
    backend::HeadlessBackend& screen = automation::Screen();
    screen.MovePointer({inside.x, inside.y});
    screen.PressButton(backend::PointerButton::Left);
    automation::RunUntilIdle();
    EXPECT_NE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    EXPECT_NE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_FOCUS, 0);
    // Moving 300 pixels away while still held clears BST_PUSHED; coming back sets it again, and
    // only the final release inside counts once.
    screen.MovePointer({inside.x + 300, inside.y});
    automation::RunUntilIdle();
    EXPECT_EQ(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    screen.MovePointer({inside.x, inside.y});
    automation::RunUntilIdle();
    EXPECT_NE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    screen.ReleaseButton(backend::PointerButton::Left);
    automation::RunUntilIdle();
    EXPECT_EQ(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    EXPECT_EQ(Count(BN_CLICKED), 1);
    EXPECT_EQ(automation::ScreenPixel(face), upFace);

    // BM_SETSTATE shows the pressed look without any input, which lets the face be checked on its
    // own.
    SendMessageA(button, BM_SETSTATE, TRUE, 0);
    automation::RunUntilIdle();
    // The pressed face of a default button is flat: its highlight edge is gone.
    EXPECT_NE(automation::ScreenPixel(automation::ClientPoint(button, 2, 2)),
              control_test::ScreenColour(GetSysColor(COLOR_BTNHIGHLIGHT)));
    // Turning the default button into a plain one through BM_SETSTYLE changes the type bits and
    // the dialog code it reports.
    SendMessageA(button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ(GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK, static_cast<LONG>(BS_PUSHBUTTON));
    EXPECT_EQ(SendMessageA(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
}

// Each click flips the auto check box, so two clicks end unchecked with two notifications.
TEST_F(ButtonTest, AutomaticCheckBoxTogglesOnClick) {
    HWND box = MakeControl(WC_BUTTONA, "Check", BS_AUTOCHECKBOX, {20, 60, 150, 80});
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    automation::Click(Centre(box));
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    automation::Click(Centre(box));
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(Count(BN_CLICKED), 2);
}

// The parent hands out a green brush for WM_CTLCOLORSTATIC, and the label must fill its background
// with it.
TEST_F(ButtonTest, StaticTextKeepsItsTextAndPaintsWithTheParentsBrush) {
    const COLORREF green = RGB(10, 180, 30);
    HBRUSH brush = CreateSolidBrush(green);
    m_Answer = [&](UINT msg, WPARAM, LPARAM, LRESULT* result) {
        if (msg == WM_CTLCOLORSTATIC) {
            *result = reinterpret_cast<LRESULT>(brush);
            return true;
        }
        return false;
    };
    HWND label =
        MakeControl(WC_STATICA, "Port && speed", SS_CENTER | SS_NOPREFIX, {20, 100, 220, 130});
    // The text set here replaces the creation text, and TextOf must read back exactly what was
    // set.
    SetWindowTextA(label, "Searching");
    automation::RunUntilIdle();
    EXPECT_EQ(TextOf(label), "Searching");
    EXPECT_EQ(automation::ScreenPixel(automation::ClientPoint(label, 1, 28)),
              control_test::ScreenColour(green));
    // Some of the centred text is drawn in the middle of the label.
    RECT frame{};
    // Pixels are read from the parent's surface, whose origin is its window rectangle, so each
    // screen point is shifted by the frame's top-left corner.
    GetWindowRect(m_Parent, &frame);
    bool inked = false;
    // Scans a band 80 pixels wide and 20 high in the label's middle; any pixel that is not green
    // counts as ink, and the loops stop at the first one.
    for (int x = 60; x < 140 && !inked; ++x) {
        for (int y = 0; y < 20 && !inked; ++y) {
            const POINT p = automation::ClientPoint(label, x, y);
            inked = automation::WindowPixel(m_Parent, p.x - frame.left, p.y - frame.top) !=
                    control_test::ScreenColour(green);
        }
    }
    EXPECT_TRUE(inked);
    // The label is destroyed before its brush is deleted, so no later WM_CTLCOLORSTATIC can hand
    // out a deleted brush.
    DestroyWindow(label);
    DeleteObject(reinterpret_cast<HGDIOBJ>(brush));
}

} // namespace
