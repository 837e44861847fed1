/*
 * Drives the windowing code as a user would, through the headless backend. Screen installs that
 * backend on first use or reuses the one already installed. Every input helper feeds pointer or
 * key events into it and then calls RunUntilIdle, so the windows have reacted before the helper
 * returns. The lookup and pixel helpers turn window handles into the backend's top-level
 * identifiers.
 */
#include "platform/win/automation/automation.h"

#include "platform/win/windowing/backend_host.h"
#include "platform/win/windowing/detail/window_table.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"

#include <memory>
#include <stdexcept>

namespace automation {

backend::HeadlessBackend& Screen() {
    // Asking for the default backend first would open the display only to drop it again, or end
    // the process when there is none.
    auto* headless = dynamic_cast<backend::HeadlessBackend*>(backend_host::InstalledBackend());
    // An already installed headless backend is reused, so every call shares one screen and its
    // pointer and key state.
    if (headless != nullptr) {
        return *headless;
    }
    auto fresh = std::make_unique<backend::HeadlessBackend>();
    headless = fresh.get();
    // UseBackend refuses when a different backend is installed. Throwing keeps the caller from
    // driving a screen that nobody presents.
    if (!backend_host::UseBackend(std::move(fresh))) {
        throw std::logic_error("another backend already presents windows");
    }
    return *headless;
}

void RunUntilIdle() {
    win::MSG msg;
    // Each message is looked at before it is removed, so a WM_QUIT stops the loop while staying in
    // the queue for the real message loop.
    while (win::PeekMessageA(&msg, nullptr, 0, 0, win::PM_NOREMOVE)) {
        if (msg.message == win::WM_QUIT) {
            break;
        }
        win::PeekMessageA(&msg, nullptr, 0, 0, win::PM_REMOVE);
        win::TranslateMessage(&msg);
        win::DispatchMessageA(&msg);
    }
}

win::HWND FindTopLevel(std::string_view caption) {
    // Windows are checked in TopLevels order. Hidden windows are skipped, and captions must match
    // exactly, including letter case.
    for (win::detail::Window* top : win::detail::TopLevels()) {
        if ((top->style & win::WS_VISIBLE) != 0 && top->text == caption) {
            return top->handle;
        }
    }
    return nullptr;
}

void MoveTo(win::POINT screen) {
    Screen().MovePointer({screen.x, screen.y});
    RunUntilIdle();
}

void Click(win::POINT screen, backend::PointerButton button) {
    backend::HeadlessBackend& s = Screen();
    s.MovePointer({screen.x, screen.y});
    s.PressButton(button);
    s.ReleaseButton(button);
    RunUntilIdle();
}

void DoubleClick(win::POINT screen) {
    backend::HeadlessBackend& s = Screen();
    s.MovePointer({screen.x, screen.y});
    // Both press and release pairs are queued before any messages are dispatched.
    for (int i = 0; i < 2; ++i) {
        s.PressButton(backend::PointerButton::Left);
        s.ReleaseButton(backend::PointerButton::Left);
    }
    RunUntilIdle();
}

void Drag(win::POINT from, win::POINT to, int steps) {
    backend::HeadlessBackend& s = Screen();
    s.MovePointer({from.x, from.y});
    s.PressButton(backend::PointerButton::Left);
    // Steps below 1 are raised to 1, so the pointer always reaches `to` and the division never
    // uses zero.
    steps = steps < 1 ? 1 : steps;
    for (int i = 1; i <= steps; ++i) {
        // Integer interpolation: the last step always lands exactly on `to`. Example: 0 to 10 in 4
        // steps visits x = 2, 5, 7, 10.
        s.MovePointer({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    }
    s.ReleaseButton(backend::PointerButton::Left);
    RunUntilIdle();
}

void TypeText(std::string_view utf8) {
    Screen().TypeText(utf8);
    RunUntilIdle();
}

void PressKey(unsigned virtualKey, unsigned modifiers) {
    backend::HeadlessBackend& s = Screen();
    // The modifiers apply only to this one key press. Afterwards they are reset to none, whatever
    // they were before.
    s.SetModifiers(modifiers);
    s.KeyDown(virtualKey);
    s.KeyUp(virtualKey);
    s.SetModifiers(0);
    RunUntilIdle();
}

std::uint32_t ScreenPixel(win::POINT screen) {
    return Screen().ScreenPixel(screen.x, screen.y);
}

backend::TopLevelId TopLevelIdOf(win::HWND topLevel) {
    win::detail::Window* w = win::detail::FromHandleQuiet(topLevel);
    // Unknown handles and windows with no top-level record both map to 0.
    if (w == nullptr || !w->top) {
        return 0;
    }
    return w->top->id;
}

std::uint32_t WindowPixel(win::HWND topLevel, int x, int y) {
    return Screen().WindowPixel(TopLevelIdOf(topLevel), x, y);
}

bool ScreenshotWindow(win::HWND topLevel, const std::string& pngPath) {
    return Screen().WriteWindowPng(TopLevelIdOf(topLevel), pngPath);
}

bool ScreenshotScreen(const std::string& pngPath) {
    return Screen().WriteScreenPng(pngPath);
}

win::POINT ClientPoint(win::HWND hwnd, int x, int y) {
    win::POINT p{x, y};
    // The client point is converted in place into screen coordinates, which is what the pointer
    // helpers expect.
    win::ClientToScreen(hwnd, &p);
    return p;
}

} // namespace automation
