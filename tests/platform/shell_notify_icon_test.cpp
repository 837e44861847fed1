/*
 * Tests the notification-area icon calls against the headless screen's tray. SetUp makes the tray
 * available and creates a top-level window whose recorder logs each kCallback message as an
 * identifier and a mouse message. Record builds a request for that window. The tests add, modify
 * and delete entries and read back what the screen shows, check refusals for a missing tray,
 * malformed records and dead windows, and turn tray clicks into callbacks. TearDown deletes ids 1
 * and 2 and makes the tray available again, so each test starts from the same state.
 */
#include "platform/win/error.h"
#include "platform/win/gdi/user_draw.h"
#include "platform/win/shell/shell.h"
#include "window_test_support.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace win;
using window_test::Recorder;
using window_test::WindowTest;

constexpr UINT kCallback = WM_USER + 7;

class NotifyIconTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        automation::Screen().SetTrayAvailable(true);
        // The recorder only logs; returning false leaves every message to its usual handling.
        m_Recorder.answer = [this](HWND, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT*) {
            if (msg == kCallback) {
                m_Callbacks.emplace_back(static_cast<UINT>(wParam), static_cast<UINT>(lParam));
            }
            return false;
        };
        m_Window = MakeTopLevel(&m_Recorder, WS_OVERLAPPEDWINDOW, {10, 10, 200, 100});
        ASSERT_NE(m_Window, nullptr);
    }

    void TearDown() override {
        // Deletes both ids the tests use and ignores failures, since a test may not have added
        // them or may have deleted them already.
        NOTIFYICONDATAA data = Record(1, 0, "");
        Shell_NotifyIconA(NIM_DELETE, &data);
        data.uID = 2;
        Shell_NotifyIconA(NIM_DELETE, &data);
        // One test turns the tray off, so it is turned back on here.
        automation::Screen().SetTrayAvailable(true);
        WindowTest::TearDown();
    }

    // The tip is copied into szTip, at most its size less one.
    NOTIFYICONDATAA Record(UINT id, UINT flags, const char* tip) const {
        NOTIFYICONDATAA data;
        data.hWnd = m_Window;
        data.uID = id;
        data.uFlags = flags;
        data.uCallbackMessage = kCallback;
        data.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
        std::strncpy(data.szTip, tip, sizeof(data.szTip) - 1);
        return data;
    }

    // Runs until idle after the click, so the callbacks are delivered before the test reads
    // m_Callbacks.
    void Click(backend::PointerButton button) {
        automation::Screen().ClickTrayIcon(button);
        automation::RunUntilIdle();
    }

    Recorder m_Recorder;
    HWND m_Window = nullptr;
    std::vector<std::pair<UINT, UINT>> m_Callbacks; // identifier, mouse message
};

TEST_F(NotifyIconTest, AddModifyAndDeleteShowTheIconAndItsTip) {
    backend::HeadlessBackend& screen = automation::Screen();
    NOTIFYICONDATAA data = Record(1, NIF_MESSAGE | NIF_ICON | NIF_TIP, "Upgrade utility");
    ASSERT_EQ(Shell_NotifyIconA(NIM_ADD, &data), TRUE);
    EXPECT_TRUE(screen.TrayIconShown());
    EXPECT_EQ(screen.TrayTip(), "Upgrade utility");
    EXPECT_EQ(screen.TrayIconWidth(), 32);
    // The application icon is opaque somewhere.
    EXPECT_NE(std::count_if(screen.TrayIconPixels().begin(), screen.TrayIconPixels().end(),
                            [](std::uint32_t p) { return (p >> 24) == 0xFF; }),
              0);
    // The same window and id cannot be added twice.
    EXPECT_EQ(Shell_NotifyIconA(NIM_ADD, &data), FALSE) << "the same entry twice";

    NOTIFYICONDATAA tip = Record(1, NIF_TIP, "Other title");
    EXPECT_EQ(Shell_NotifyIconA(NIM_MODIFY, &tip), TRUE);
    EXPECT_EQ(screen.TrayTip(), "Other title");
    NOTIFYICONDATAA missing = Record(2, NIF_TIP, "None");
    // Modifying or deleting an id that was never added fails.
    EXPECT_EQ(Shell_NotifyIconA(NIM_MODIFY, &missing), FALSE);
    EXPECT_EQ(Shell_NotifyIconA(NIM_DELETE, &missing), FALSE);

    EXPECT_EQ(Shell_NotifyIconA(NIM_DELETE, &data), TRUE);
    EXPECT_FALSE(screen.TrayIconShown());
    EXPECT_EQ(Shell_NotifyIconA(NIM_DELETE, &data), FALSE);
}

// The latest entry added is the one shown, and deleting it brings back the previous one.
TEST_F(NotifyIconTest, DeletingTheShownEntryBringsBackTheOneBefore) {
    backend::HeadlessBackend& screen = automation::Screen();
    NOTIFYICONDATAA first = Record(1, NIF_TIP, "first");
    NOTIFYICONDATAA second = Record(2, NIF_TIP, "second");
    ASSERT_EQ(Shell_NotifyIconA(NIM_ADD, &first), TRUE);
    ASSERT_EQ(Shell_NotifyIconA(NIM_ADD, &second), TRUE);
    EXPECT_EQ(screen.TrayTip(), "second");
    ASSERT_EQ(Shell_NotifyIconA(NIM_DELETE, &second), TRUE);
    EXPECT_TRUE(screen.TrayIconShown());
    EXPECT_EQ(screen.TrayTip(), "first");
}

TEST_F(NotifyIconTest, WithoutANotificationAreaTheIconIsRefused) {
    backend::HeadlessBackend& screen = automation::Screen();
    screen.SetTrayAvailable(false);
    NOTIFYICONDATAA data = Record(1, NIF_MESSAGE | NIF_ICON | NIF_TIP, "Upgrade utility");
    // Cleared first, so the check below sees the error set by this call.
    SetLastError(0);
    EXPECT_EQ(Shell_NotifyIconA(NIM_ADD, &data), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    EXPECT_FALSE(screen.TrayIconShown());
    // Nothing was listed: a later area does not show it, and deleting it fails.
    screen.SetTrayAvailable(true);
    EXPECT_EQ(Shell_NotifyIconA(NIM_DELETE, &data), FALSE);
}

TEST_F(NotifyIconTest, MalformedRecordsAndDeadWindowsFail) {
    EXPECT_EQ(Shell_NotifyIconA(NIM_ADD, nullptr), FALSE);
    NOTIFYICONDATAA small = Record(1, NIF_TIP, "x");
    // A size of 8 is too small for the record, so the request is refused.
    small.cbSize = 8;
    EXPECT_EQ(Shell_NotifyIconA(NIM_ADD, &small), FALSE);
    NOTIFYICONDATAA unknown = Record(1, NIF_TIP, "x");
    EXPECT_EQ(Shell_NotifyIconA(77, &unknown), FALSE);
    NOTIFYICONDATAA noWindow = Record(1, NIF_TIP, "x");
    // A handle value that names no window.
    noWindow.hWnd = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x1234));
    EXPECT_EQ(Shell_NotifyIconA(NIM_ADD, &noWindow), FALSE);
    // A tip without a terminator is cut at 63 characters.
    NOTIFYICONDATAA full = Record(1, NIF_TIP, "");
    // Fills the whole tip with no terminator; the shown tip is cut at 63 characters.
    std::memset(full.szTip, 'a', sizeof(full.szTip));
    ASSERT_EQ(Shell_NotifyIconA(NIM_ADD, &full), TRUE);
    EXPECT_EQ(automation::Screen().TrayTip(), std::string(63, 'a'));
}

TEST_F(NotifyIconTest, ClicksComeBackAsTheCallbackWithTheMouseMessage) {
    NOTIFYICONDATAA data = Record(1, NIF_MESSAGE | NIF_TIP, "Upgrade utility");
    ASSERT_EQ(Shell_NotifyIconA(NIM_ADD, &data), TRUE);
    Click(backend::PointerButton::Right);
    EXPECT_EQ(m_Callbacks,
              (std::vector<std::pair<UINT, UINT>>{{1, WM_RBUTTONDOWN}, {1, WM_RBUTTONUP}}));

    m_Callbacks.clear();
    Click(backend::PointerButton::Left);
    // A second click inside the double-click time is reported as WM_LBUTTONDBLCLK instead of a
    // second button-down.
    Click(backend::PointerButton::Left);
    EXPECT_EQ(
        m_Callbacks,
        (std::vector<std::pair<UINT, UINT>>{
            {1, WM_LBUTTONDOWN}, {1, WM_LBUTTONUP}, {1, WM_LBUTTONDBLCLK}, {1, WM_LBUTTONUP}}));

    // Clicks further apart than the double-click time are two single clicks.
    m_Callbacks.clear();
    // The clock is moved past the double-click time before each click, so neither click pairs with
    // an earlier one.
    automation::Screen().AdvanceClock(GetDoubleClickTime() + 1);
    Click(backend::PointerButton::Left);
    automation::Screen().AdvanceClock(GetDoubleClickTime() + 1);
    Click(backend::PointerButton::Left);
    EXPECT_EQ(m_Callbacks,
              (std::vector<std::pair<UINT, UINT>>{
                  {1, WM_LBUTTONDOWN}, {1, WM_LBUTTONUP}, {1, WM_LBUTTONDOWN}, {1, WM_LBUTTONUP}}));
}

TEST_F(NotifyIconTest, TheIconOfADestroyedWindowGoesAway) {
    NOTIFYICONDATAA data = Record(1, NIF_MESSAGE | NIF_TIP, "Upgrade utility");
    ASSERT_EQ(Shell_NotifyIconA(NIM_ADD, &data), TRUE);
    // Once its window is destroyed, the entry no longer shows and a click produces no callback.
    DestroyWindow(m_Window);
    Click(backend::PointerButton::Left);
    EXPECT_TRUE(m_Callbacks.empty());
    EXPECT_FALSE(automation::Screen().TrayIconShown());
}

} // namespace
