// Relations between windows: parent, owner, ancestors, siblings in z-order, children by
// identifier, and enumeration of top-levels and children.
#include "platform/win/windowing/window.h"

#include "platform/win/error.h"
#include "platform/win/windowing/detail/backend_host.h"
#include "platform/win/windowing/detail/dc_table.h"
#include "platform/win/windowing/detail/update_region.h"
#include "platform/win/windowing/detail/window_geometry.h"
#include "platform/win/windowing/detail/window_links.h"
#include "platform/win/windowing/detail/window_table.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace win {

using detail::FromHandle;
using detail::Window;

namespace detail {

// Removes w from whichever list holds it: its parent's children, or the top-level stacking list
// when w->parent is null. The list is chosen from w->parent at the time of the call, so callers
// must unlink before they change the parent. std::erase removes every copy of the pointer.
void Unlink(Window* w) {
    std::erase(detail::SiblingsOf(w), w);
}

} // namespace detail

// A child reports its parent. A window without a parent reports its owner only when it has
// WS_POPUP, so an owned window without that style returns null.
HWND GetParent(HWND hwnd) {
    const Window* w = FromHandle(hwnd);
    if (w == nullptr) {
        return nullptr;
    }
    if (w->parent != nullptr) {
        return w->parent->handle;
    }
    return (w->style & WS_POPUP) != 0 && w->owner != nullptr ? w->owner->handle : nullptr;
}

// Returns the previous parent, or the desktop handle when there was none; null or the desktop as
// the new parent makes the window a top-level.
HWND SetParent(HWND childHandle, HWND newParentHandle) {
    Window* child = FromHandle(childHandle);
    if (child == nullptr || child == detail::Desktop()) {
        return nullptr;
    }
    Window* newParent = nullptr;
    if (newParentHandle != nullptr && newParentHandle != detail::Desktop()->handle) {
        newParent = FromHandle(newParentHandle);
        if (newParent == nullptr) {
            return nullptr;
        }
        // Walks newParent's parent chain and refuses when the child is on it, because that would
        // make a loop that IsChild and other parent walks would never leave. Example: with A
        // holding B and B holding C, SetParent(A, C) visits C, then B, then A, and fails.
        for (const Window* p = newParent; p != nullptr; p = p->parent) {
            if (p == child) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return nullptr;
            }
        }
    }
    Window* oldParent = child->parent;
    // A top-level that is asked to become a top-level again returns the desktop handle and nothing
    // changes. Otherwise its DCs are released before the backend window is destroyed, and then its
    // top-level data is dropped.
    if (child->top) {
        if (newParent == nullptr) {
            return detail::Desktop()->handle;
        }
        // Becoming a child: the backend window and its surface go away.
        detail::ReleaseDcsOf(child);
        if (child->top->id != 0) {
            detail::Backend().DestroyTopLevel(child->top->id);
        }
        child->top.reset();
    }
    // Visibility is read before the style is rewritten below. The old area is invalidated while
    // child->parent still names the old parent.
    const bool visible = (child->style & WS_VISIBLE) != 0;
    if (visible && oldParent != nullptr) {
        detail::InvalidateUnder(oldParent, child->windowRect);
    }
    // Must come before child->parent is reassigned, since SiblingsOf picks the list from the
    // current parent.
    detail::Unlink(child);
    child->parent = newParent;
    if (newParent != nullptr) {
        // A new child goes to the front of its new siblings, the top of their z-order, and its
        // style switches from WS_POPUP to WS_CHILD.
        newParent->children.insert(newParent->children.begin(), child);
        child->style = (child->style & ~WS_POPUP) | WS_CHILD;
    } else {
        // Once the parent is null, SiblingsOf returns the top-level list, and the window is put at
        // the front of it as the topmost.
        std::vector<Window*>& topLevels = detail::SiblingsOf(child);
        topLevels.insert(topLevels.begin(), child);
        child->top = std::make_unique<detail::TopLevelData>();
        child->style &= ~WS_CHILD;
        if (visible) {
            // WS_VISIBLE is cleared so that ShowWindow starts from a hidden window and shows it as
            // a top-level without activating it.
            child->style &= ~WS_VISIBLE;
            ShowWindow(childHandle, SW_SHOWNA);
        }
    }
    if (visible && newParent != nullptr) {
        detail::InvalidateWindow(child, nullptr,
                                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    return oldParent != nullptr ? oldParent->handle : detail::Desktop()->handle;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || w == detail::Desktop()) {
        return nullptr;
    }
    switch (flags) {
    case GA_PARENT:
        return w->parent != nullptr ? w->parent->handle : detail::Desktop()->handle;
    case GA_ROOT:
        // GA_ROOT and GA_ROOTOWNER both start from the top-level that contains w. GA_ROOTOWNER
        // then follows owners until it reaches a window with none.
        return detail::TopLevelOf(w)->handle;
    case GA_ROOTOWNER: {
        Window* root = detail::TopLevelOf(w);
        while (root->owner != nullptr) {
            root = root->owner;
        }
        return root->handle;
    }
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HWND GetWindow(HWND hwnd, UINT cmd) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr) {
        return nullptr;
    }
    // Sibling lists are topmost first, so GW_HWNDNEXT moves down the z-order. When w is not found
    // in its list, NEXT and PREV both return null.
    const std::vector<Window*>& siblings = detail::SiblingsOf(w);
    const auto self = std::find(siblings.begin(), siblings.end(), w);
    switch (cmd) {
    case GW_HWNDFIRST:
        return siblings.empty() ? nullptr : siblings.front()->handle;
    case GW_HWNDLAST:
        return siblings.empty() ? nullptr : siblings.back()->handle;
    case GW_HWNDNEXT:
        return self == siblings.end() || self + 1 == siblings.end() ? nullptr
                                                                    : (*(self + 1))->handle;
    case GW_HWNDPREV:
        return self == siblings.end() || self == siblings.begin() ? nullptr : (*(self - 1))->handle;
    case GW_OWNER:
        return w->owner != nullptr ? w->owner->handle : nullptr;
    case GW_CHILD:
        // The desktop's children are the top-levels, so it answers with the topmost one.
        if (w == detail::Desktop()) {
            const std::vector<Window*>& topLevels = detail::TopLevels();
            return topLevels.empty() ? nullptr : topLevels.front()->handle;
        }
        return w->children.empty() ? nullptr : w->children.front()->handle;
    case GW_ENABLEDPOPUP:
        // Scans the top-levels in stacking order and returns the topmost one that w owns and that
        // is both visible and enabled.
        for (Window* t : detail::TopLevels()) {
            if (t->owner == w && (t->style & WS_VISIBLE) != 0 && (t->style & WS_DISABLED) == 0) {
                return t->handle;
            }
        }
        return nullptr;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd) {
    // A null handle stands for the desktop, so GetTopWindow(nullptr) gives the topmost top-level.
    return GetWindow(hwnd == nullptr ? detail::Desktop()->handle : hwnd, GW_CHILD);
}

HWND GetDesktopWindow() {
    return detail::Desktop()->handle;
}

BOOL IsChild(HWND parentHandle, HWND hwnd) {
    // Quiet lookups make a bad handle return FALSE without setting the last error. The walk starts
    // at w's parent, so a window is not its own child, and it follows parents only, never owners.
    const Window* parent = detail::FromHandleQuiet(parentHandle);
    const Window* w = detail::FromHandleQuiet(hwnd);
    if (parent == nullptr || w == nullptr) {
        return FALSE;
    }
    for (const Window* p = w->parent; p != nullptr; p = p->parent) {
        if (p == parent) {
            return TRUE;
        }
    }
    return FALSE;
}

HWND GetDlgItem(HWND dialog, int id) {
    const Window* w = FromHandle(dialog);
    if (w == nullptr) {
        return nullptr;
    }
    // Only direct children are searched. If two children share an id, the one higher in z-order
    // wins.
    for (const Window* child : w->children) {
        if (child->id == id) {
            return child->handle;
        }
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    const Window* w = FromHandle(hwnd);
    // Top-levels report 0 whatever their id field holds.
    return w == nullptr || w->parent == nullptr ? 0 : static_cast<int>(w->id);
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM param) {
    if (proc == nullptr) {
        return FALSE;
    }
    // Handles are copied first, so the callback can create or destroy windows without breaking the
    // loop. IsWindow skips any window destroyed during the walk, and windows created during it are
    // not visited.
    std::vector<HWND> handles;
    for (const Window* t : detail::TopLevels()) {
        handles.push_back(t->handle);
    }
    for (HWND h : handles) {
        if (IsWindow(h) && !proc(h, param)) {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL EnumChildWindows(HWND parentHandle, WNDENUMPROC proc, LPARAM param) {
    const Window* parent = FromHandle(parentHandle);
    if (parent == nullptr || proc == nullptr) {
        return FALSE;
    }
    std::vector<HWND> handles;
    // Depth-first and pre-order: each child is listed, then all its descendants, before its next
    // sibling. The generic lambda recurses by passing itself as self.
    auto collect = [&handles](auto& self, const Window* w) -> void {
        for (const Window* c : w->children) {
            handles.push_back(c->handle);
            self(self, c);
        }
    };
    collect(collect, parent);
    for (HWND h : handles) {
        if (IsWindow(h) && !proc(h, param)) {
            return FALSE;
        }
    }
    return TRUE;
}

} // namespace win
