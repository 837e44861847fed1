// Shared pieces of the built-in control tests: a parent window that records the notifications
// its controls send and can answer the control-colour messages, on the headless screen.
#pragma once

#include "platform/win/controls/controls.h"
#include "platform/win/gdi/gdi.h"
#include "window_test_support.h"

#include <string>
#include <vector>

namespace control_test {

// One WM_COMMAND as the parent received it: code comes from HIWORD(wParam), id from
// LOWORD(wParam), and from is the sending control carried in lParam.
struct Notification {
    win::WORD code = 0;
    win::WORD id = 0;
    win::HWND from = nullptr;
};

class ControlTest : public window_test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The recorder calls this for every message the parent gets. Each WM_COMMAND is logged
        // before m_Answer sees it, so a test can count notifications and still supply results such
        // as brushes for the colour messages. Returning false lets the message take its default
        // path.
        m_ParentRecorder.answer = [this](win::HWND, win::UINT msg, win::WPARAM wParam,
                                         win::LPARAM lParam, win::LRESULT* result) {
            if (msg == win::WM_COMMAND) {
                m_Notifications.push_back({win::HIWORD(wParam), win::LOWORD(wParam),
                                           reinterpret_cast<win::HWND>(lParam)});
            }
            if (m_Answer) {
                return m_Answer(msg, wParam, lParam, result);
            }
            return false;
        };
        m_Parent = MakeTopLevel(&m_ParentRecorder, win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE,
                                {100, 100, 600, 500}, "Controls");
        ASSERT_NE(m_Parent, nullptr);
        // Drains pending messages so the traffic from creating and showing the parent is over
        // before a test starts acting.
        automation::RunUntilIdle();
    }

    // The control id travels in the HMENU argument, which is where a child window takes its id.
    // Each control is then given DEFAULT_GUI_FONT with TRUE as lParam, asking for a redraw.
    win::HWND MakeControl(const char* className, const char* text, win::DWORD style, win::RECT r,
                          int id = 7, win::DWORD exStyle = 0) {
        const win::HWND hwnd = win::CreateWindowExA(
            exStyle, className, text, win::WS_CHILD | win::WS_VISIBLE | style, r.left, r.top,
            r.right - r.left, r.bottom - r.top, m_Parent,
            reinterpret_cast<win::HMENU>(static_cast<win::ULONG_PTR>(id)), nullptr, nullptr);
        win::SendMessageA(hwnd, win::WM_SETFONT,
                          reinterpret_cast<win::WPARAM>(win::GetStockObject(win::DEFAULT_GUI_FONT)),
                          win::TRUE);
        return hwnd;
    }

    [[nodiscard]] int Count(win::WORD code) const {
        int n = 0;
        for (const Notification& n2 : m_Notifications) {
            n += n2.code == code ? 1 : 0;
        }
        return n;
    }

    static std::string TextOf(win::HWND hwnd) {
        // The buffer holds the text length plus one for the terminator and is then cut to the
        // count GetWindowTextA reports, so "OK" gives a 3-byte buffer trimmed to 2.
        std::string text(static_cast<std::size_t>(win::GetWindowTextLengthA(hwnd)) + 1, '\0');
        text.resize(static_cast<std::size_t>(
            win::GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()))));
        return text;
    }

    window_test::Recorder m_ParentRecorder;
    std::function<bool(win::UINT, win::WPARAM, win::LPARAM, win::LRESULT*)> m_Answer;
    std::vector<Notification> m_Notifications;
    win::HWND m_Parent = nullptr;
};

// 0x00RRGGBB of a COLORREF, as the screen reports pixels.
inline std::uint32_t ScreenColour(win::COLORREF c) {
    // A COLORREF keeps red in its low byte, while the screen wants it high, so the bytes are
    // swapped: RGB(0x11, 0x22, 0x33) becomes 0x00112233.
    return (static_cast<std::uint32_t>(win::GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(win::GetGValue(c)) << 8) | win::GetBValue(c);
}

} // namespace control_test
