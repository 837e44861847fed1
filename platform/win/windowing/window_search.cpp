// Finding windows: by class and name among the top-levels or a parent's children, and by a
// point on the screen or in a parent.
#include "platform/win/windowing/window.h"

#include "platform/win/windowing/detail/class_table.h"
#include "platform/win/windowing/detail/input_state.h"
#include "platform/win/windowing/detail/window_table.h"

#include <algorithm>

namespace win {

using detail::FromHandle;
using detail::Window;

namespace {

// A null class or name matches anything. The class is compared by looking the name up and matching
// the resulting class record, and the name must equal w->text.
bool Matches(const Window* w, LPCSTR className, LPCSTR windowName) {
    if (className != nullptr && detail::FindClass(className) != w->windowClass) {
        return false;
    }
    return windowName == nullptr || w->text == windowName;
}

} // namespace

HWND FindWindowExA(HWND parentHandle, HWND childAfter, LPCSTR className, LPCSTR windowName) {
    const std::vector<Window*>* list = &detail::TopLevels();
    // Null, HWND_MESSAGE and the desktop all search the top-levels. Any other handle searches that
    // window's direct children.
    if (parentHandle != nullptr && parentHandle != HWND_MESSAGE &&
        parentHandle != detail::Desktop()->handle) {
        const Window* parent = FromHandle(parentHandle);
        if (parent == nullptr) {
            return nullptr;
        }
        list = &parent->children;
    }
    auto it = list->begin();
    // The search resumes just after childAfter. If childAfter is not in the list, the result is
    // null and no search is done.
    if (childAfter != nullptr) {
        it = std::find_if(list->begin(), list->end(),
                          [childAfter](const Window* w) { return w->handle == childAfter; });
        if (it == list->end()) {
            return nullptr;
        }
        ++it;
    }
    for (; it != list->end(); ++it) {
        if (Matches(*it, className, windowName)) {
            return (*it)->handle;
        }
    }
    return nullptr;
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
    return FindWindowExA(nullptr, nullptr, className, windowName);
}

HWND WindowFromPoint(POINT point) {
    // The hit-test result is ignored; only the window is returned.
    LRESULT hit = HTNOWHERE;
    Window* w = detail::WindowAtPoint(point, &hit);
    return w == nullptr ? nullptr : w->handle;
}

// The point is in the parent's client coordinates. Outside the client area the result is null.
// Children are tested against windowRect in the same coordinates, and the first match in z-order
// wins, hidden or disabled or not. If no child matches, the parent itself is returned.
HWND ChildWindowFromPoint(HWND parentHandle, POINT point) {
    Window* parent = FromHandle(parentHandle);
    if (parent == nullptr) {
        return nullptr;
    }
    const RECT client{0, 0, parent->clientRect.right - parent->clientRect.left,
                      parent->clientRect.bottom - parent->clientRect.top};
    if (point.x < client.left || point.y < client.top || point.x >= client.right ||
        point.y >= client.bottom) {
        return nullptr;
    }
    for (const Window* child : parent->children) {
        const RECT& r = child->windowRect;
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) {
            return child->handle;
        }
    }
    return parentHandle;
}

} // namespace win
