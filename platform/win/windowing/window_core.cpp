/*
 * Holds the single WindowManager, which maps handles to Window objects, owns the drawing backend
 * and queues posted messages. It also provides the tree walks that the rest of windowing relies
 * on. Handle lookup goes through FromHandleQuiet; FromHandle adds the last-error report. IsAlive
 * rechecks that a pointer is still the object registered for its handle, and Send relies on that
 * before calling a procedure. A window's windowRect and clientRect are both in its parent's client
 * coordinates (screen coordinates for a top-level window), so the geometry helpers add up offsets
 * along the parent chain. The backend is created lazily and can be replaced only while no
 * top-level window exists.
 */
#include "platform/win/windowing/detail/window_core.h"
#include "platform/win/error.h"
#include "platform/win/windowing/detail/backend_host.h"

#include <chrono>

namespace win::detail {

WindowManager& Manager() {
    static WindowManager manager;
    return manager;
}

// Created on first use, so a backend installed earlier through UseBackend takes the place of the
// default one.
backend::Backend& Backend() {
    WindowManager& wm = Manager();
    if (!wm.backend) {
        wm.backend = backend::CreateBackend();
    }
    return *wm.backend;
}

Window* FromHandleQuiet(HWND hwnd) {
    if (hwnd == nullptr) {
        return nullptr;
    }
    WindowManager& wm = Manager();
    const auto it = wm.windows.find(hwnd);
    return it == wm.windows.end() ? nullptr : it->second.get();
}

Window* FromHandle(HWND hwnd) {
    Window* window = FromHandleQuiet(hwnd);
    if (window == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    }
    return window;
}

// A pointer alone cannot show whether its window was destroyed. The handle must still map to this
// exact object, so a reused handle held by a different window fails the test.
bool IsAlive(const Window* window) {
    return window != nullptr && FromHandleQuiet(window->handle) == window;
}

// Uses the monotonic steady clock, so differences between two readings are never negative.
std::uint64_t NowMs() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

Window* TopLevelOf(Window* window) {
    while (window != nullptr && window->parent != nullptr) {
        window = window->parent;
    }
    return window;
}

// A window counts as visible only if it and every ancestor have WS_VISIBLE set.
bool IsVisible(const Window* window) {
    for (; window != nullptr; window = window->parent) {
        if ((window->style & WS_VISIBLE) == 0) {
            return false;
        }
    }
    return true;
}

POINT ClientOriginOnScreen(const Window* window) {
    POINT origin{window->clientRect.left, window->clientRect.top};
    for (const Window* p = window->parent; p != nullptr; p = p->parent) {
        origin.x += p->clientRect.left;
        origin.y += p->clientRect.top;
    }
    return origin;
}

// Example: a top-level client area at screen x 108 and a child with windowRect.left 10 put the
// child's corner at screen x 118.
POINT WindowOriginOnScreen(const Window* window) {
    POINT origin{window->windowRect.left, window->windowRect.top};
    for (const Window* p = window->parent; p != nullptr; p = p->parent) {
        origin.x += p->clientRect.left;
        origin.y += p->clientRect.top;
    }
    return origin;
}

POINT WindowOriginOnSurface(const Window* window) {
    POINT origin{0, 0};
    for (; window->parent != nullptr; window = window->parent) {
        const Window* p = window->parent;
        origin.x += window->windowRect.left + p->clientRect.left - p->windowRect.left;
        origin.y += window->windowRect.top + p->clientRect.top - p->windowRect.top;
    }
    return origin;
}

// Example: windowRect (100,50,…) and clientRect (108,80,308,280) give (8,30,208,230).
RECT ClientRectInWindow(const Window* window) {
    const LONG dx = window->clientRect.left - window->windowRect.left;
    const LONG dy = window->clientRect.top - window->windowRect.top;
    return {dx, dy, dx + window->clientRect.right - window->clientRect.left,
            dy + window->clientRect.bottom - window->clientRect.top};
}

RECT ScreenRectOf(const Window* window) {
    const POINT origin = WindowOriginOnScreen(window);
    return {origin.x, origin.y, origin.x + window->Width(), origin.y + window->Height()};
}

namespace {

bool ShapeContains(const Window* window, POINT inWindow) {
    return !window->shape || window->shape->Contains(inWindow.x, inWindow.y);
}

} // namespace

// Descends one level at a time and stops at the deepest window that contains the point. Children
// are tested in list order and the first match wins. Hidden or disabled children, points outside a
// child's shape, and points outside the parent's client area are passed over.
Window* DescendantAt(Window* window, POINT screen) {
    for (;;) {
        Window* found = nullptr;
        for (Window* child : window->children) {
            if ((child->style & WS_VISIBLE) == 0 || (child->style & WS_DISABLED) != 0) {
                continue;
            }
            const RECT r = ScreenRectOf(child);
            if (screen.x < r.left || screen.x >= r.right || screen.y < r.top ||
                screen.y >= r.bottom) {
                continue;
            }
            // Shapes are kept relative to the window's top-left corner, hence the subtraction.
            if (!ShapeContains(child, {screen.x - r.left, screen.y - r.top})) {
                continue;
            }
            const POINT client = ClientOriginOnScreen(window);
            const RECT pc{client.x, client.y,
                          client.x + window->clientRect.right - window->clientRect.left,
                          client.y + window->clientRect.bottom - window->clientRect.top};
            if (screen.x < pc.left || screen.x >= pc.right || screen.y < pc.top ||
                screen.y >= pc.bottom) {
                continue;
            }
            found = child;
            break;
        }
        if (found == nullptr) {
            return window;
        }
        window = found;
    }
}

// A destroyed window or one without a procedure yields 0 without a call. sendDepth counts nested
// sends while the procedure runs.
LRESULT Send(Window* window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!IsAlive(window) || window->proc == nullptr) {
        return 0;
    }
    WindowManager& wm = Manager();
    ++wm.sendDepth;
    const LRESULT result = window->proc(window->handle, msg, wParam, lParam);
    --wm.sendDepth;
    return result;
}

// Only queues the message for later retrieval. The stamped time and cursor position are the values
// current at the moment it is posted.
void Post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowManager& wm = Manager();
    MSG m;
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = MessageTime();
    m.pt = wm.cursorPos;
    wm.posted.push_back(m);
}

DWORD MessageTime() {
    return GetTickCount();
}

} // namespace win::detail

namespace backend_host {

backend::Backend& CurrentBackend() {
    return win::detail::Backend();
}

// Refuses a null backend, or any backend while top-level windows exist, since those windows were
// set up on the current one. Input queued from the old backend is discarded.
bool UseBackend(std::unique_ptr<backend::Backend> next) {
    win::detail::WindowManager& wm = win::detail::Manager();
    if (!next || !wm.topLevels.empty()) {
        return false;
    }
    wm.backend = std::move(next);
    wm.rawInput.clear();
    wm.input.clear();
    return true;
}

} // namespace backend_host
