/*
 * Keeps every live window in a map keyed by its handle, hands out new handles, and delays freeing
 * destroyed windows. RetireWindow moves a window's ownership into a retired list, and
 * FreeRetiredWindows empties that list only when procedureDepth is zero. ProcedureCall raises that
 * depth around each call into a window procedure, so a procedure still running on a destroyed
 * window keeps valid memory. The top-level stacking list also lives here, and SiblingsOf returns
 * it for windows without a parent.
 */
#include "platform/win/windowing/detail/window_table.h"

#include "platform/win/error.h"
#include "platform/win/windowing/detail/backend_host.h"

#include <unordered_map>

namespace win::detail {

namespace {

// The table belongs to the one user-interface thread.
struct WindowTable {
    std::unordered_map<HWND, std::unique_ptr<Window>> windows;
    std::vector<std::unique_ptr<Window>> retired; // freed when no procedure is running
    // Handles only ever increase, by 4 each time, so a stale handle fails its lookup instead of
    // finding a newer window.
    std::uintptr_t nextHandle = 0x10000;
    std::vector<Window*> topLevels; // stacking order, topmost first
    int procedureDepth = 0;
};

WindowTable& Table() {
    static WindowTable table;
    return table;
}

} // namespace

Window* FromHandleQuiet(HWND hwnd) {
    if (hwnd == nullptr) {
        return nullptr;
    }
    WindowTable& table = Table();
    const auto it = table.windows.find(hwnd);
    return it == table.windows.end() ? nullptr : it->second.get();
}

Window* FromHandle(HWND hwnd) {
    Window* window = FromHandleQuiet(hwnd);
    if (window == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    }
    return window;
}

bool IsAlive(const Window* window) {
    // Compares the pointer too, so a retired window is not taken for a later one that reuses its
    // address.
    return window != nullptr && FromHandleQuiet(window->handle) == window;
}

Window* AddWindow(std::unique_ptr<Window> window) {
    WindowTable& table = Table();
    Window* raw = window.get();
    raw->handle = reinterpret_cast<HWND>(table.nextHandle);
    table.nextHandle += 4;
    table.windows.emplace(raw->handle, std::move(window));
    return raw;
}

// The window must still be in the table, because the result of find is used without a check.
void RetireWindow(Window* window) {
    WindowTable& table = Table();
    const auto it = table.windows.find(window->handle);
    table.retired.push_back(std::move(it->second));
    table.windows.erase(it);
}

void FreeRetiredWindows() {
    WindowTable& table = Table();
    if (table.procedureDepth == 0) {
        table.retired.clear();
    }
}

Window* Desktop() {
    // Created and registered once, on the first call. Its rectangles are refreshed from the
    // backend's screen on every call.
    static Window* desktop = [] {
        auto window = std::make_unique<Window>();
        window->style = WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
        return AddWindow(std::move(window));
    }();
    const backend::Rect screen = Backend().ScreenRect();
    desktop->windowRect = {screen.left, screen.top, screen.right, screen.bottom};
    desktop->clientRect = desktop->windowRect;
    return desktop;
}

const std::vector<Window*>& TopLevels() {
    return Table().topLevels;
}

std::vector<Window*>& SiblingsOf(const Window* window) {
    return window->parent != nullptr ? window->parent->children : Table().topLevels;
}

ProcedureCall::ProcedureCall() {
    ++Table().procedureDepth;
}

ProcedureCall::~ProcedureCall() {
    --Table().procedureDepth;
}

LRESULT Send(Window* window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!IsAlive(window) || window->proc == nullptr) {
        return 0;
    }
    const ProcedureCall call;
    return window->proc(window->handle, msg, wParam, lParam);
}

} // namespace win::detail
