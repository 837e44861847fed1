/*
 * Tests the non-client frame: a subclass that takes over frame sizing, hit testing and painting,
 * and the classic frame's caption dragging, border sizing, maximise on caption double-click,
 * caption buttons and the standard vertical scroll bar. Tests drive the pointer with the
 * automation helpers and check window rectangles, recorded messages and screen pixels. Pixel turns
 * system colours into the 0xRRGGBB form the pixel reads are compared in.
 */
#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/user_draw.h"
#include "platform/win/system/sys_colors.h"
#include "platform/win/system/system.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/scroll_bar.h"
#include "window_test_support.h"

namespace {

using namespace win;
using window_test::Recorder;
using window_test::WindowTest;

using NonClientWindowTest = WindowTest;

// Packs a COLORREF as 0xRRGGBB with red highest; for example RGB(255,0,255) becomes 0xFF00FF, the
// magenta the skin paints.
std::uint32_t Pixel(COLORREF c) {
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

// Returns the window rectangle in screen coordinates, or a zeroed rectangle if the call fails.
RECT WindowRectOf(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

// A skin-like frame: a 10-pixel magenta border all round, the top band dragging the window.
WNDPROC g_frameBase = nullptr;
// Width of the skin frame on every side; the client area and hit testing both depend on it.
constexpr int kSkinBorder = 10;

// Handles frame sizing, hit testing and frame painting for the skin, and passes every other
// message to the procedure it replaced.
LRESULT SkinFrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCCALCSIZE: {
        // With a nonzero wParam the first rectangle of NCCALCSIZE_PARAMS is the one to shrink;
        // otherwise lParam is a plain RECT.
        RECT* r = wParam != 0 ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                              : reinterpret_cast<RECT*>(lParam);
        r->left += kSkinBorder;
        r->top += kSkinBorder;
        r->right -= kSkinBorder;
        r->bottom -= kSkinBorder;
        return 0;
    }
    case WM_NCHITTEST: {
        RECT w{};
        GetWindowRect(hwnd, &w);
        // Converts the screen point in lParam to window-relative coordinates before comparing it
        // with the border.
        const int y = GET_Y_LPARAM(lParam) - w.top;
        const int x = GET_X_LPARAM(lParam) - w.left;
        // The whole top band, corners included, reports as caption, so it drags the window.
        if (y < kSkinBorder) {
            return HTCAPTION;
        }
        const bool inside = x >= kSkinBorder && y >= kSkinBorder &&
                            x < w.right - w.left - kSkinBorder &&
                            y < w.bottom - w.top - kSkinBorder;
        return inside ? HTCLIENT : HTBORDER;
    }
    case WM_NCPAINT:
    case WM_NCACTIVATE: {
        HDC dc = GetWindowDC(hwnd);
        RECT w{};
        GetWindowRect(hwnd, &w);
        RECT all{0, 0, w.right - w.left, w.bottom - w.top};
        // Excluding the client rectangle from the clip confines the fill to the 10-pixel frame.
        ExcludeClipRect(dc, kSkinBorder, kSkinBorder, all.right - kSkinBorder,
                        all.bottom - kSkinBorder);
        HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
        FillRect(dc, &all, magenta);
        DeleteObject(reinterpret_cast<HGDIOBJ>(magenta));
        ReleaseDC(hwnd, dc);
        // Answering TRUE to WM_NCACTIVATE lets the activation change go ahead.
        return msg == WM_NCACTIVATE ? TRUE : 0;
    }
    default:
        return CallWindowProcA(g_frameBase, hwnd, msg, wParam, lParam);
    }
}

TEST_F(NonClientWindowTest, SubclassAnsweringNonClientMessagesReplacesTheClassicFrame) {
    Recorder r;
    HWND hwnd = MakeTopLevel(&r, WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300}, "Skinned");
    g_frameBase = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SkinFrameProc)));
    // SWP_FRAMECHANGED makes the new procedure's WM_NCCALCSIZE recompute the client area at once.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    automation::RunUntilIdle();

    RECT client{};
    GetClientRect(hwnd, &client);
    // 300 by 200 minus 10 on each side gives a 280-by-180 client area, whose origin lands at
    // (110,110).
    EXPECT_EQ(client, (RECT{0, 0, 300 - 2 * kSkinBorder, 200 - 2 * kSkinBorder}));
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    EXPECT_EQ(origin, (POINT{110, 110}));
    // Where the classic close button was, the subclass's answer rules.
    EXPECT_EQ(SendMessageA(hwnd, WM_NCHITTEST, 0, MAKELPARAM(100 + 290, 100 + 9)), HTCAPTION);
    EXPECT_EQ(SendMessageA(hwnd, WM_NCHITTEST, 0, MAKELPARAM(100 + 20, 100 + 20)), HTCLIENT);
    // The points cover the top-left corner, the top band, the right edge and the bottom-right
    // corner, all inside the 10-pixel frame.
    for (const POINT p : {POINT{100, 100}, POINT{105, 109}, POINT{390, 105}, POINT{395, 295}}) {
        EXPECT_EQ(automation::ScreenPixel(p), 0xFF00FFu) << p.x << "," << p.y;
    }
    EXPECT_EQ(automation::ScreenPixel({115, 115}), Pixel(GetSysColor(COLOR_WINDOW)));
    // The subclass's caption band drags the window through DefWindowProc.
    automation::Drag({200, 104}, {230, 144});
    EXPECT_EQ(WindowRectOf(hwnd), (RECT{130, 140, 430, 340}));
    EXPECT_EQ(automation::ScreenPixel({131, 141}), 0xFF00FFu);
}

TEST_F(NonClientWindowTest, DraggingTheCaptionMovesTheWindow) {
    Recorder r;
    HWND hwnd = MakeTopLevel(&r, WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300}, "Move me");
    automation::RunUntilIdle();
    r.messages.clear();
    // The drag moves by 50 and 30 in five steps, giving one WM_MOVING per step.
    automation::Drag({200, 110}, {250, 140}, 5);
    EXPECT_EQ(WindowRectOf(hwnd), (RECT{150, 130, 450, 330}));
    EXPECT_EQ(r.Only({WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}),
              (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
    EXPECT_EQ(r.Count(WM_MOVING), 5);
    EXPECT_EQ(GetCapture(), nullptr);
    // (154,135) is 4 and 5 pixels into the moved window, inside its caption.
    EXPECT_EQ(automation::ScreenPixel({154, 135}), Pixel(GetSysColor(COLOR_ACTIVECAPTION)));
    // (120,120) was covered by the old position and now shows the desktop.
    EXPECT_EQ(automation::ScreenPixel({120, 120}), backend::HeadlessBackend::kDesktopColour);
}

TEST_F(NonClientWindowTest, DraggingBordersResizesWithinTheMinMaxLimits) {
    Recorder r;
    // Limits tracking to between 200 by 150 and 400 by 300.
    r.answer = [](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
        if (msg != WM_GETMINMAXINFO) {
            return false;
        }
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize = {200, 150};
        info->ptMaxTrackSize = {400, 300};
        *result = 0;
        return true;
    };
    HWND hwnd = MakeTopLevel(&r, WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300}, "Size me");
    automation::RunUntilIdle();
    struct Case {
        POINT from;
        POINT to;
        RECT expected;
    };
    // Worked: the corner drag grows the window by 21 and 11; the next drag asks 800 by 800 and
    // stops at 400 by 300; the left edge can move only until the width is 200, leaving left 300;
    // the bottom edge can rise only until the height is 150, leaving bottom 250.
    const Case cases[] = {
        {{399, 299}, {420, 310}, {100, 100, 400 + 21, 300 + 11}},   // bottom-right corner
        {{420, 310}, {900, 900}, {100, 100, 100 + 400, 100 + 300}}, // clamped to the maximum
        {{101, 200}, {700, 200}, {300, 100, 500, 400}},             // left edge, minimum width
        {{400, 399}, {400, 50}, {300, 100, 500, 250}},              // bottom edge, minimum height
    };
    for (const Case& c : cases) {
        automation::Drag(c.from, c.to);
        EXPECT_EQ(WindowRectOf(hwnd), c.expected) << c.from.x << "," << c.from.y;
    }
    RECT client{};
    GetClientRect(hwnd, &client);
    // The final 200-by-150 window leaves 192 by 123 after the frame and caption.
    EXPECT_EQ(client, (RECT{0, 0, 200 - 8, 150 - 8 - 19}));
}

TEST_F(NonClientWindowTest, DoubleClickOnTheCaptionMaximisesToTheWorkAreaAndRestores) {
    Recorder r;
    HWND hwnd = MakeTopLevel(&r, WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300}, "Zoom");
    automation::RunUntilIdle();
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    automation::DoubleClick({200, 110});
    EXPECT_TRUE(IsZoomed(hwnd));
    // The sizing frame hangs just outside the work area.
    EXPECT_EQ(WindowRectOf(hwnd),
              (RECT{work.left - 4, work.top - 4, work.right + 4, work.bottom + 4}));
    EXPECT_EQ(r.Count(WM_SIZE) > 0, true);
    // work.top plus 8 is inside the caption of the maximised window, whose top sits 4 pixels above
    // the work area.
    automation::DoubleClick({work.left + 200, work.top + 8});
    EXPECT_FALSE(IsZoomed(hwnd));
    EXPECT_EQ(WindowRectOf(hwnd), (RECT{100, 100, 400, 300}));
    // A click a while after the first is not a double click.
    automation::Click({200, 110});
    automation::Screen().AdvanceClock(GetDoubleClickTime() + 1);
    automation::Click({200, 110});
    EXPECT_FALSE(IsZoomed(hwnd));
}

TEST_F(NonClientWindowTest, CaptionButtonsMinimiseAndClose) {
    Recorder r;
    HWND hwnd = MakeTopLevel(&r, WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300}, "Buttons");
    automation::RunUntilIdle();
    // Buttons 16 wide from the right: close at 278..294, maximise 260..276, minimise 244..260.
    automation::Click({100 + 250, 100 + 10});
    EXPECT_TRUE(IsIconic(hwnd));
    EXPECT_NE(GetActiveWindow(), hwnd);
    ShowWindow(hwnd, SW_RESTORE);
    EXPECT_EQ(WindowRectOf(hwnd), (RECT{100, 100, 400, 300}));
    automation::RunUntilIdle();
    // Pressing close and leaving the button before release does nothing.
    automation::Drag({100 + 285, 100 + 10}, {100 + 200, 100 + 100});
    EXPECT_TRUE(IsWindow(hwnd));
    // Moving the clock past the double-click time keeps this click from pairing with the drag's
    // press.
    automation::Screen().AdvanceClock(GetDoubleClickTime() + 1);
    automation::Click({100 + 285, 100 + 10});
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(NonClientWindowTest, StandardScrollBarReportsAndScrolls) {
    Recorder r;
    std::vector<std::pair<WORD, int>> scrolls;
    r.answer = [&scrolls](HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT* result) {
        if (msg != WM_VSCROLL) {
            return false;
        }
        scrolls.emplace_back(LOWORD(wParam), static_cast<SHORT>(HIWORD(wParam)));
        *result = 0;
        return true;
    };
    // The bar spans the full 216-pixel height, so the track is 216 minus two 16-pixel arrows, that
    // is 184.
    HWND hwnd = MakeTopLevel(&r, WS_POPUP | WS_VISIBLE | WS_VSCROLL, {0, 0, 200, 216}, "Scroll");
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    si.nMin = 0;
    si.nMax = 99;
    si.nPage = 20;
    si.nPos = 0;
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
    automation::RunUntilIdle();
    SCROLLBARINFO info;
    ASSERT_TRUE(GetScrollBarInfo(hwnd, OBJID_VSCROLL, &info));
    EXPECT_EQ(info.rcScrollBar, (RECT{184, 0, 200, 216}));
    EXPECT_EQ(info.dxyLineButton, 16);
    // Track 184 pixels; the thumb is a fifth of it.
    EXPECT_EQ(info.xyThumbTop, 16);
    EXPECT_EQ(info.xyThumbBottom, 16 + 36);
    EXPECT_EQ(info.rgstate[0], 0u);

    // (190,210) hits the bottom arrow and (190,150) the track below the thumb; the answer logs
    // without moving the position, so the thumb stays at 16..52.
    automation::Click({190, 210});
    automation::Click({190, 150});
    // 148 pixels of travel cover the 80 positions.
    automation::Drag({190, 20}, {190, 20 + 148});
    EXPECT_EQ(scrolls, (std::vector<std::pair<WORD, int>>{{SB_LINEDOWN, 0},
                                                          {SB_ENDSCROLL, 0},
                                                          {SB_PAGEDOWN, 0},
                                                          {SB_ENDSCROLL, 0},
                                                          {SB_THUMBTRACK, 20},
                                                          {SB_THUMBTRACK, 40},
                                                          {SB_THUMBTRACK, 60},
                                                          {SB_THUMBTRACK, 80},
                                                          {SB_THUMBPOSITION, 80},
                                                          {SB_ENDSCROLL, 0}}));
    // SetScrollPos returns the previous position, still 0 because the answer never moved it.
    EXPECT_EQ(SetScrollPos(hwnd, SB_VERT, 500, TRUE), 0);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 80) << "clamped to max - page + 1";

    // A range that fits the page hides the bar and gives its room to the client.
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMax = 10;
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
    // Hiding the bar clears WS_VSCROLL, and the client area widens to the full 200 pixels.
    EXPECT_EQ(GetWindowLongA(hwnd, GWL_STYLE) & WS_VSCROLL, 0);
    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 200);
    ASSERT_TRUE(GetScrollBarInfo(hwnd, OBJID_VSCROLL, &info));
    EXPECT_EQ(info.rgstate[0], STATE_SYSTEM_INVISIBLE);
}

} // namespace
