// Shared pieces of the windowing tests: a recording window procedure bound to an object through
// GWLP_USERDATA, and a fixture that runs on the headless screen and cleans up its windows.
#pragma once

#include "platform/win/automation/automation.h"
#include "platform/win/messages.h"
#include "platform/win/system/sys_colors.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace window_test {

// Records every message a window receives and lets a test answer some of them itself.
struct Recorder {
    // Every message in arrival order, including the ones the answer handles.
    std::vector<win::UINT> messages;
    // Returns true when it handled the message and set *result. False lets RecordingProc pass the
    // message to DefWindowProcA.
    std::function<bool(win::HWND, win::UINT, win::WPARAM, win::LPARAM, win::LRESULT*)> answer;

    // The messages in `wanted`, in the order they arrived; others are dropped.
    [[nodiscard]] std::vector<win::UINT> Only(std::initializer_list<win::UINT> wanted) const {
        std::vector<win::UINT> result;
        for (const win::UINT m : messages) {
            if (std::find(wanted.begin(), wanted.end(), m) != wanted.end()) {
                result.push_back(m);
            }
        }
        return result;
    }
    [[nodiscard]] int Count(win::UINT msg) const {
        return static_cast<int>(std::count(messages.begin(), messages.end(), msg));
    }
};

// The recorder of the window being created, for the messages that come before WM_NCCREATE.
inline Recorder*& CreatingRecorder() {
    // The function-local static inside an inline function gives one pointer for every file that
    // includes this header. It is non-null only while MakeTopLevel or MakeChild is inside
    // CreateWindowExA.
    static Recorder* creating = nullptr;
    return creating;
}

inline win::LRESULT RecordingProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                  win::LPARAM lParam) {
    // WM_NCCREATE carries the recorder passed as lpCreateParams. It is bound to GWLP_USERDATA
    // here, so later messages find it on the window itself.
    if (msg == win::WM_NCCREATE) {
        const auto* cs = reinterpret_cast<const win::CREATESTRUCTA*>(lParam);
        win::SetWindowLongPtrA(hwnd, win::GWLP_USERDATA,
                               reinterpret_cast<win::LONG_PTR>(cs->lpCreateParams));
    }
    auto* recorder = reinterpret_cast<Recorder*>(win::GetWindowLongPtrA(hwnd, win::GWLP_USERDATA));
    // Messages that come before WM_NCCREATE have no binding yet and fall back to the recorder
    // being created. An unbound WM_NCDESTROY is never routed there.
    if (recorder == nullptr && msg != win::WM_NCDESTROY) {
        recorder = CreatingRecorder();
    }
    if (recorder != nullptr) {
        recorder->messages.push_back(msg);
        win::LRESULT result = 0;
        if (recorder->answer && recorder->answer(hwnd, msg, wParam, lParam, &result)) {
            return result;
        }
    }
    return win::DefWindowProcA(hwnd, msg, wParam, lParam);
}

inline constexpr const char* kClassName = "WindowTestClass";

inline void RegisterTestClass() {
    // The static lambda runs once per process. Later calls only assert the stored result.
    static const bool registered = [] {
        win::WNDCLASSA wc;
        wc.style = win::CS_DBLCLKS;
        wc.lpfnWndProc = RecordingProc;
        // A system colour index plus one stands for that colour's brush. It is the class brush
        // used when DefWindowProcA erases.
        wc.hbrBackground =
            reinterpret_cast<win::HBRUSH>(static_cast<win::ULONG_PTR>(win::COLOR_WINDOW + 1));
        wc.hCursor = win::LoadCursorA(nullptr, win::IDC_ARROW);
        wc.lpszClassName = kClassName;
        return win::RegisterClassA(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The headless screen is reached before the class is registered.
        automation::Screen();
        RegisterTestClass();
    }

    void TearDown() override {
        std::vector<win::HWND> tops;
        win::EnumWindows(
            [](win::HWND h, win::LPARAM p) {
                reinterpret_cast<std::vector<win::HWND>*>(p)->push_back(h);
                return win::TRUE;
            },
            reinterpret_cast<win::LPARAM>(&tops));
        // The tests' recorders are gone by now: unbind them before destruction messages.
        const auto unbind = [](win::HWND h, win::LPARAM) {
            win::SetWindowLongPtrA(h, win::GWLP_USERDATA, 0);
            return win::TRUE;
        };
        // Children are unbound as well as top-levels, since each one receives its own destruction
        // messages.
        for (win::HWND h : tops) {
            unbind(h, 0);
            win::EnumChildWindows(h, unbind, 0);
        }
        for (win::HWND h : tops) {
            win::DestroyWindow(h);
        }
        // After destruction, whatever is left in the queue is drained so no message carries into
        // the next test.
        automation::RunUntilIdle();
        win::MSG msg;
        while (win::PeekMessageA(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
        }
    }

    win::HWND MakeTopLevel(Recorder* recorder, win::DWORD style, win::RECT r,
                           const char* caption = "Test", win::DWORD exStyle = 0) {
        CreatingRecorder() = recorder;
        const win::HWND hwnd = win::CreateWindowExA(exStyle, kClassName, caption, style, r.left,
                                                    r.top, r.right - r.left, r.bottom - r.top,
                                                    nullptr, nullptr, nullptr, recorder);
        // Reset right after creation, so messages before WM_NCCREATE for any later window cannot
        // land in this recorder.
        CreatingRecorder() = nullptr;
        return hwnd;
    }

    win::HWND MakeChild(Recorder* recorder, win::HWND parent, win::DWORD style, win::RECT r,
                        int id = 1) {
        CreatingRecorder() = recorder;
        const win::HWND hwnd = win::CreateWindowExA(
            0, kClassName, "", win::WS_CHILD | style, r.left, r.top, r.right - r.left,
            r.bottom - r.top, parent, reinterpret_cast<win::HMENU>(static_cast<win::ULONG_PTR>(id)),
            nullptr, recorder);
        CreatingRecorder() = nullptr;
        return hwnd;
    }
};

} // namespace window_test
