/*
 * Tests the message sequences and error results of the window manager's core calls. These cover
 * creation and its failure paths, parent notification, built-in classes, moving and sizing,
 * showing, destruction order, invalid handles, subclassing, queue priority and filtering, quit,
 * timers, keys and window regions. Each test hands a Recorder to MakeTopLevel or CreateWindowExA,
 * clears its message list just before the call under test, and compares the recorded message
 * order, or a filtered part of it through Only, with the expected sequence.
 */
#include "platform/win/controls/controls.h"
#include "platform/win/error.h"
#include "platform/win/gdi/region_api.h"
#include "platform/win/system/module.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/paint.h"
#include "window_test_support.h"

#include <functional>
#include <tuple>
#include <utility>

namespace {

using namespace win;
using window_test::Recorder;
using window_test::WindowTest;

using MessageWindowTest = WindowTest;

// A top-level window hears WM_GETMINMAXINFO before WM_NCCREATE, and its first WM_SIZE and WM_MOVE
// arrive before creation returns.
TEST_F(MessageWindowTest, CreationSendsTheInterfaceSequence) {
    Recorder r;
    HWND hwnd = MakeTopLevel(&r, WS_OVERLAPPEDWINDOW, {50, 60, 350, 260});
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(r.messages, (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE,
                                             WM_CREATE, WM_SIZE, WM_MOVE}));
    RECT client{};
    GetClientRect(hwnd, &client);
    // Sizing frame 4 on every side and a 19-pixel caption.
    EXPECT_EQ(client, (RECT{0, 0, 300 - 8, 200 - 8 - 19}));
    char text[16] = {};
    // The return value counts the four characters without the terminator.
    EXPECT_EQ(GetWindowTextA(hwnd, text, sizeof text), 4);
    EXPECT_STREQ(text, "Test");
}

TEST_F(MessageWindowTest, CreateFailsWhenWmCreateAnswersMinusOne) {
    Recorder r;
    // Answering -1 to WM_CREATE makes creation fail after the window exists, so it is destroyed
    // with both destroy messages.
    r.answer = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        *result = -1;
        return msg == WM_CREATE;
    };
    EXPECT_EQ(MakeTopLevel(&r, WS_OVERLAPPEDWINDOW, {0, 0, 200, 100}), nullptr);
    EXPECT_EQ(r.Only({WM_DESTROY, WM_NCDESTROY}), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(MessageWindowTest, CreateFailsQuietlyWhenWmNcCreateRefuses) {
    Recorder r;
    r.answer = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        *result = FALSE;
        return msg == WM_NCCREATE;
    };
    EXPECT_EQ(MakeTopLevel(&r, WS_OVERLAPPEDWINDOW, {0, 0, 200, 100}), nullptr);
    // Freed without WM_CREATE or WM_DESTROY: the window never came to be.
    EXPECT_EQ(r.messages, (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCDESTROY}));
}

TEST_F(MessageWindowTest, ChildCreationNotifiesTheParentUnlessAskedNotTo) {
    Recorder parentRecorder;
    HWND parent = MakeTopLevel(&parentRecorder, WS_OVERLAPPEDWINDOW, {0, 0, 300, 200});
    // Each pair is the extended style to use and the number of WM_PARENTNOTIFY messages the parent
    // should get.
    const std::vector<std::pair<DWORD, int>> cases = {{0, 1}, {WS_EX_NOPARENTNOTIFY, 0}};
    for (const auto& [exStyle, notifications] : cases) {
        parentRecorder.messages.clear();
        Recorder childRecorder;
        // The recorder pointer goes in as the creation parameter, and the menu argument carries
        // the child id 7.
        HWND child = CreateWindowExA(exStyle, window_test::kClassName, "", WS_CHILD, 1, 2, 30, 40,
                                     parent, reinterpret_cast<HMENU>(7), nullptr, &childRecorder);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(parentRecorder.Count(WM_PARENTNOTIFY), notifications) << exStyle;
        // Unlike a top-level window, a child gets no WM_GETMINMAXINFO.
        EXPECT_EQ(childRecorder.messages,
                  (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
        DestroyWindow(child);
    }
}

TEST_F(MessageWindowTest, BuiltInClassesExistWithoutRegistration) {
    for (const char* name : {WC_EDITA, WC_BUTTONA, WC_STATICA, PROGRESS_CLASSA}) {
        WNDCLASSA wc;
        // A null instance looks up the system classes, which are present without any
        // RegisterClassA call.
        ASSERT_TRUE(GetClassInfoA(nullptr, name, &wc)) << name;
        EXPECT_NE(wc.lpfnWndProc, nullptr) << name;
        wc.lpszClassName = name;
        // Clearing the error first means the check below only passes if RegisterClassA itself set
        // it.
        SetLastError(0);
        EXPECT_EQ(RegisterClassA(&wc), 0) << name;
        EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS) << name;
    }
}

// The failures answer with the interface's error numbers, as its documentation gives them.
TEST_F(MessageWindowTest, FailuresSetTheInterfaceErrorNumbers) {
    Recorder r;
    HWND hwnd = MakeTopLevel(&r, WS_OVERLAPPEDWINDOW, {0, 0, 200, 100});
    // Each row holds a label, a call that returns true when it failed, and the error number that
    // failure must leave.
    const std::vector<std::tuple<const char*, std::function<bool()>, DWORD>> cases = {
        {"child without a parent",
         [] {
             return CreateWindowExA(0, window_test::kClassName, "", WS_CHILD, 0, 0, 10, 10, nullptr,
                                    nullptr, nullptr, nullptr) == nullptr;
         },
         1406},
        {"window data past the extra bytes", [hwnd] { return GetWindowLongPtrA(hwnd, 64) == 0; },
         1413},
        {"window data set past the extra bytes",
         [hwnd] { return SetWindowLongPtrA(hwnd, 64, 1) == 0; }, 1413},
        {"unknown cursor", [] { return LoadCursorA(nullptr, MAKEINTRESOURCEA(12345)) == nullptr; },
         1814},
        {"unregistering a class that still has a window",
         [] { return !UnregisterClassA(window_test::kClassName, GetModuleHandleA(nullptr)); },
         1412},
    };
    for (const auto& [what, fails, error] : cases) {
        // Resetting before each call keeps an earlier row's error from satisfying this row.
        SetLastError(0);
        EXPECT_TRUE(fails()) << what;
        EXPECT_EQ(GetLastError(), error) << what;
    }
}

TEST_F(MessageWindowTest, SizeChangeSendsChangingCalcSizeChangedAndSize) {
    Recorder r;
    HWND hwnd = MakeTopLevel(&r, WS_OVERLAPPEDWINDOW, {50, 60, 350, 260});
    r.messages.clear();
    ASSERT_TRUE(
        SetWindowPos(hwnd, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
    // A size change asks for the limits and recomputes the client area between changing and
    // changed; WM_MOVE is absent because SWP_NOMOVE was given.
    EXPECT_EQ(r.messages, (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_NCCALCSIZE,
                                             WM_WINDOWPOSCHANGED, WM_SIZE}));
    r.messages.clear();
    ASSERT_TRUE(
        SetWindowPos(hwnd, nullptr, 70, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
    // A pure move skips WM_GETMINMAXINFO and WM_NCCALCSIZE and ends with WM_MOVE.
    EXPECT_EQ(r.messages, (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}));
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    // The window keeps its 400-by-300 size from the earlier call, so moving to (70,80) gives right
    // 470 and bottom 380.
    EXPECT_EQ(rect, (RECT{70, 80, 470, 380}));
}

TEST_F(MessageWindowTest, ShowSendsShowPositionActivationAndFocusThenPaints) {
    Recorder r;
    HWND hwnd = MakeTopLevel(&r, WS_OVERLAPPEDWINDOW, {50, 60, 350, 260});
    r.messages.clear();
    // ShowWindow returns the previous visibility, which is hidden.
    EXPECT_FALSE(ShowWindow(hwnd, SW_SHOW));
    EXPECT_EQ(r.messages,
              (std::vector<UINT>{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_ACTIVATEAPP, WM_NCACTIVATE,
                                 WM_ACTIVATE, WM_SETFOCUS, WM_WINDOWPOSCHANGED}));
    EXPECT_EQ(GetActiveWindow(), hwnd);
    EXPECT_EQ(GetFocus(), hwnd);
    r.messages.clear();
    automation::RunUntilIdle();
    // WM_NCPAINT and WM_ERASEBKGND follow WM_PAINT, that is, they are produced while the paint is
    // handled.
    EXPECT_EQ(r.Only({WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}),
              (std::vector<UINT>{WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}));
    // This time the previous state was visible, and hiding the active window leaves no window
    // active.
    EXPECT_TRUE(ShowWindow(hwnd, SW_HIDE));
    EXPECT_EQ(GetActiveWindow(), nullptr);
}

TEST_F(MessageWindowTest, DestroySendsDestroyDownwardsAndNcDestroyChildrenFirst) {
    std::vector<std::pair<HWND, UINT>> log;
    Recorder parentRecorder;
    Recorder childRecorder;
    for (Recorder* r : {&parentRecorder, &childRecorder}) {
        // Both recorders write into one log, so the order across parent and child can be checked.
        r->answer = [&log](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT*) {
            if (msg == WM_DESTROY || msg == WM_NCDESTROY) {
                log.emplace_back(hwnd, msg);
            }
            return false;
        };
    }
    HWND parent = MakeTopLevel(&parentRecorder, WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 200});
    HWND child = MakeChild(&childRecorder, parent, WS_VISIBLE, {10, 10, 50, 50});
    ASSERT_TRUE(DestroyWindow(parent));
    // WM_DESTROY goes parent first, then child, while WM_NCDESTROY goes child first, then parent.
    EXPECT_EQ(log, (std::vector<std::pair<HWND, UINT>>{{parent, WM_DESTROY},
                                                       {child, WM_DESTROY},
                                                       {child, WM_NCDESTROY},
                                                       {parent, WM_NCDESTROY}}));
    EXPECT_FALSE(IsWindow(parent));
    EXPECT_FALSE(IsWindow(child));
}

TEST_F(MessageWindowTest, StaleAndNullHandlesFailWithInvalidWindowHandle) {
    Recorder r;
    HWND stale = MakeTopLevel(&r, WS_OVERLAPPEDWINDOW, {0, 0, 200, 100});
    DestroyWindow(stale);
    RECT rect{};
    PAINTSTRUCT ps;
    // Each call returns its result widened to LONG_PTR, so every failure reads as 0 in one
    // comparison.
    const std::vector<std::pair<const char*, std::function<LONG_PTR(HWND)>>> calls = {
        {"GetWindowRect", [&](HWND h) { return GetWindowRect(h, &rect); }},
        {"SetWindowPos", [](HWND h) { return SetWindowPos(h, nullptr, 1, 2, 3, 4, 0); }},
        {"ShowWindow", [](HWND h) { return ShowWindow(h, SW_SHOW); }},
        {"SendMessage", [](HWND h) { return SendMessageA(h, WM_USER, 1, 2); }},
        {"PostMessage", [](HWND h) { return PostMessageA(h, WM_USER, 1, 2); }},
        {"GetWindowLongPtr", [](HWND h) { return GetWindowLongPtrA(h, GWLP_WNDPROC); }},
        {"SetWindowLongPtr", [](HWND h) { return SetWindowLongPtrA(h, GWLP_USERDATA, 5); }},
        {"SetWindowText", [](HWND h) { return SetWindowTextA(h, "x"); }},
        {"InvalidateRect", [](HWND h) { return InvalidateRect(h, nullptr, TRUE); }},
        {"GetWindowDC", [](HWND h) { return reinterpret_cast<LONG_PTR>(GetWindowDC(h)); }},
        {"BeginPaint", [&](HWND h) { return reinterpret_cast<LONG_PTR>(BeginPaint(h, &ps)); }},
        {"DestroyWindow", [](HWND h) { return DestroyWindow(h); }},
        {"SetTimer", [](HWND h) { return static_cast<LONG_PTR>(SetTimer(h, 1, 10, nullptr)); }},
    };
    // The destroyed handle and a value the test never received are both checked against every call
    // in the table.
    for (HWND handle : {stale, reinterpret_cast<HWND>(0x1234)}) {
        for (const auto& [name, call] : calls) {
            SetLastError(0);
            EXPECT_EQ(call(handle), 0) << name;
            EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE) << name;
        }
    }
    EXPECT_FALSE(IsWindow(stale));
}

// Holds the procedure SubclassProc replaced, so it can forward everything it does not answer
// itself.
WNDPROC g_originalProc = nullptr;

// Answers only the text-length query, with 42, and forwards every other message to the saved
// procedure.
LRESULT SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_GETTEXTLENGTH) {
        return 42;
    }
    return CallWindowProcA(g_originalProc, hwnd, msg, wParam, lParam);
}

TEST_F(MessageWindowTest, SubclassingThroughWndProcReplacesAndForwards) {
    Recorder r;
    HWND hwnd = MakeTopLevel(&r, WS_OVERLAPPEDWINDOW, {0, 0, 200, 100}, "Caption");
    // SetWindowLongPtrA returns the previous procedure, which must be the recording procedure the
    // test class uses.
    g_originalProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc)));
    EXPECT_EQ(g_originalProc, &window_test::RecordingProc);
    EXPECT_EQ(GetWindowLongPtrA(hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(SubclassProc));
    r.messages.clear();
    // The length query is answered by the subclass and never reaches the recorder, while the text
    // request is forwarded and returns the seven characters of "Caption".
    EXPECT_EQ(GetWindowTextLengthA(hwnd), 42);
    char text[16] = {};
    EXPECT_EQ(GetWindowTextA(hwnd, text, sizeof text), 7);
    EXPECT_EQ(r.messages, (std::vector<UINT>{WM_GETTEXT})); // forwarded, not the length
    // With the original procedure back, the real length of 7 is reported again.
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_originalProc));
    EXPECT_EQ(GetWindowTextLengthA(hwnd), 7);
}

TEST_F(MessageWindowTest, PostedMessagesComeBeforePaintAndPaintBeforeTimers) {
    Recorder r;
    HWND hwnd = MakeTopLevel(&r, WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 100});
    automation::RunUntilIdle();
    SetTimer(hwnd, 9, 10, nullptr);
    InvalidateRect(hwnd, nullptr, FALSE);
    PostMessageA(hwnd, WM_USER + 1, 0, 0);
    // Sleeping past the 10 ms interval makes the timer due, so all three kinds of message are
    // waiting at once.
    Sleep(20);
    std::vector<UINT> order;
    MSG msg;
    // The loop takes at most three messages and stops early if GetMessageA returns zero.
    for (int i = 0; i < 3 && GetMessageA(&msg, nullptr, 0, 0); ++i) {
        order.push_back(msg.message);
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_PAINT, WM_TIMER}));
    EXPECT_TRUE(KillTimer(hwnd, 9));
    // The timer is already gone after the first kill, so the second fails.
    EXPECT_FALSE(KillTimer(hwnd, 9));
}

TEST_F(MessageWindowTest, PeekMessageFiltersByWindowAndRangeAndNoRemoveKeeps) {
    Recorder a;
    Recorder b;
    HWND first = MakeTopLevel(&a, WS_OVERLAPPEDWINDOW, {0, 0, 200, 100});
    HWND second = MakeTopLevel(&b, WS_OVERLAPPEDWINDOW, {0, 0, 200, 100});
    PostMessageA(first, WM_USER + 1, 1, 0);
    PostMessageA(second, WM_USER + 2, 2, 0);
    // A null window posts a thread message, which has no hwnd.
    PostMessageA(nullptr, WM_APP, 3, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, second, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_USER + 2);
    // Filtering on the single WM_APP value picks out the thread message even though two earlier
    // messages are queued ahead of it.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_APP, WM_APP, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_EQ(msg.hwnd, nullptr);
    // Without filters, the remaining messages come out in posting order.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 1);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 2);
    // The queue is now empty, so nothing matches the range.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_USER, WM_APP, PM_REMOVE));
}

TEST_F(MessageWindowTest, QuitEndsGetMessageWithTheExitCode) {
    PostQuitMessage(7);
    MSG msg;
    // WM_QUIT makes GetMessageA return FALSE and carries the exit code in wParam.
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
    // A window filter that is not a valid window makes GetMessageA return -1 rather than wait.
    EXPECT_EQ(GetMessageA(&msg, reinterpret_cast<HWND>(0x1234), 0, 0), -1);
}

// Counts the calls to CountingTimerProc; the test resets it to zero before use.
int g_timerCalls = 0;
void CountingTimerProc(HWND, UINT, UINT_PTR, DWORD) {
    ++g_timerCalls;
}

TEST_F(MessageWindowTest, ThreadTimerCallsItsProcedureThroughDispatch) {
    g_timerCalls = 0;
    // With no window, the id argument is ignored and SetTimer returns a new nonzero id, which the
    // WM_TIMER message then carries in wParam.
    const UINT_PTR id = SetTimer(nullptr, 0, 10, CountingTimerProc);
    ASSERT_NE(id, 0u);
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(msg.wParam, id);
    // The timer procedure is called from DispatchMessageA, not from GetMessageA.
    DispatchMessageA(&msg);
    EXPECT_EQ(g_timerCalls, 1);
    EXPECT_TRUE(KillTimer(nullptr, id));
}

TEST_F(MessageWindowTest, KeysBecomeKeyMessagesAndTextBecomesCharacters) {
    Recorder r;
    HWND hwnd = MakeTopLevel(&r, WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 100});
    automation::RunUntilIdle();
    std::vector<std::pair<UINT, WPARAM>> keys;
    // Assigning answer here replaces the plain recording, and keeps only key and character
    // messages with their wParam.
    r.answer = [&keys](HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT*) {
        if (msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_CHAR || msg == WM_SYSKEYDOWN) {
            keys.emplace_back(msg, wParam);
        }
        return false;
    };
    // The key press alone yields down and up with no WM_CHAR.
    automation::PressKey('A');
    // Each byte of the typed text arrives as its own WM_CHAR, with no key messages.
    automation::TypeText("a\xC3\xA9");
    // Return yields a '\r' character between its down and up messages.
    automation::PressKey(VK_RETURN);
    EXPECT_EQ(keys, (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYDOWN, 'A'},
                                                          {WM_KEYUP, 'A'},
                                                          {WM_CHAR, 'a'},
                                                          {WM_CHAR, 0xC3},
                                                          {WM_CHAR, 0xA9},
                                                          {WM_KEYDOWN, VK_RETURN},
                                                          {WM_CHAR, '\r'},
                                                          {WM_KEYUP, VK_RETURN}}));
    // Alt+F4 closes and destroys the window.
    automation::PressKey(VK_F4, backend::kModAlt);
    EXPECT_FALSE(IsWindow(hwnd));
}

} // namespace

namespace {

// A new region is a change of frame: the window hears it as from SetWindowPos, and a region set
// while the window is being sized (as skinned frames do) does not undo the size.
TEST_F(MessageWindowTest, ARegionIsAFrameChangeThatDoesNotUndoASizeInProgress) {
    Recorder r;
    HWND hwnd = MakeTopLevel(&r, WS_POPUP | WS_VISIBLE, {10, 10, 110, 60});
    std::vector<UINT> changedFlags;
    // Logs the size, move and frame flags of each WM_WINDOWPOSCHANGED; on any WM_WINDOWPOSCHANGING
    // that changes size, it sets a region matching the new size from inside the change.
    r.answer = [&changedFlags](HWND h, UINT msg, WPARAM, LPARAM lParam, LRESULT*) {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (msg == WM_WINDOWPOSCHANGED) {
            changedFlags.push_back(pos->flags & (SWP_NOSIZE | SWP_NOMOVE | SWP_FRAMECHANGED));
        }
        if (msg == WM_WINDOWPOSCHANGING && (pos->flags & SWP_NOSIZE) == 0) {
            SetWindowRgn(h, CreateRectRgn(0, 0, pos->cx, pos->cy), TRUE);
        }
        return false;
    };
    r.messages.clear();
    // A nonzero return means the region was accepted; its own change carries SWP_NOSIZE, so the
    // answer above does not set another region.
    ASSERT_NE(SetWindowRgn(hwnd, CreateRectRgn(0, 0, 50, 20), TRUE), 0);
    EXPECT_EQ(r.Only({WM_NCCALCSIZE, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}),
              (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED}));
    ASSERT_EQ(changedFlags.size(), 1u);
    // The region change moves and sizes nothing and is marked as a frame change.
    EXPECT_EQ(changedFlags[0], SWP_NOSIZE | SWP_NOMOVE | SWP_FRAMECHANGED);

    // During this resize the answer sets a region sized 160 by 90 from inside
    // WM_WINDOWPOSCHANGING.
    ASSERT_NE(SetWindowPos(hwnd, nullptr, 20, 30, 160, 90, SWP_NOZORDER | SWP_NOACTIVATE), 0);
    RECT now{};
    GetWindowRect(hwnd, &now);
    // The nested region call leaves the requested size in place: (20,30) plus 160 by 90 gives
    // (180,120).
    EXPECT_EQ(now, (RECT{20, 30, 180, 120}));
    DestroyWindow(hwnd);
}

} // namespace
