/*
 * Queues callables and runs them later from a message posted to a hidden message-only window.
 * Defer posts only when the queue turns from empty to one item, so a burst of requests costs one
 * message. WindowProc finds the object through the window's user data and runs the whole batch at
 * once.
 */
#include "accessibility/windows/deferred_work.h"

#include <utility>

namespace accessibility {

namespace {

constexpr char kWindowClass[] = "VoAccessibleWork";
constexpr UINT kRunPending = WM_APP + 0x1A;

} // namespace

DeferredWork::DeferredWork() {
    WNDCLASSA work{};
    work.lpfnWndProc = WindowProc;
    work.hInstance = ::GetModuleHandleA(nullptr);
    work.lpszClassName = kWindowClass;
    ::RegisterClassA(&work); // a second start finds the class registered, which is fine
    m_Window = ::CreateWindowExA(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 work.hInstance, nullptr);
    ::SetWindowLongPtrA(m_Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

DeferredWork::~DeferredWork() {
    if (m_Window != nullptr) {
        ::DestroyWindow(m_Window);
    }
}

void DeferredWork::Defer(std::function<void()> work) {
    m_Pending.push_back(std::move(work));
    // Later items ride on the message already posted; two Defer calls before it arrives still run
    // together in one batch.
    if (m_Pending.size() == 1) {
        ::PostMessageA(m_Window, kRunPending, 0, 0);
    }
}

void DeferredWork::RunPending() {
    // Work may defer more work (a click that opens a box creates windows), which waits its turn.
    const std::vector<std::function<void()>> pending = std::exchange(m_Pending, {});
    for (const std::function<void()>& work : pending) {
        work();
    }
}

LRESULT CALLBACK DeferredWork::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kRunPending) {
        if (auto* work =
                reinterpret_cast<DeferredWork*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA))) {
            work->RunPending();
        }
        return 0;
    }
    return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

} // namespace accessibility
