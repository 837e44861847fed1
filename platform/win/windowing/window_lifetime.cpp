// Creating and destroying windows: creation in phases that each survive a procedure destroying the
// window, and destruction of a window with its children and owned windows.
#include "platform/win/windowing/window.h"

#include "platform/win/error.h"
#include "platform/win/system/system.h"
#include "platform/win/windowing/detail/backend_host.h"
#include "platform/win/windowing/detail/caret_state.h"
#include "platform/win/windowing/detail/class_table.h"
#include "platform/win/windowing/detail/classic_frame.h"
#include "platform/win/windowing/detail/dc_table.h"
#include "platform/win/windowing/detail/focus_state.h"
#include "platform/win/windowing/detail/input_state.h"
#include "platform/win/windowing/detail/queue.h"
#include "platform/win/windowing/detail/window_geometry.h"
#include "platform/win/windowing/detail/window_links.h"
#include "platform/win/windowing/detail/window_pos.h"
#include "platform/win/windowing/detail/window_table.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/win_event.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace win {

using detail::FromHandle;
using detail::Window;

namespace {

// New top-levels without a given place cascade from the work area's corner.
RECT DefaultTopLevelRect(int x, int y, int cx, int cy) {
    // The counter is shared by every defaulted top-level and never resets, so offsets cycle
    // through eight steps. With a step of 23, the fourth such window (cascade 3) starts at
    // work.left + 69, work.top + 69, and the ninth returns to the corner.
    static int cascade = 0;
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // Only x and cx are tested. When x is CW_USEDEFAULT the given y is overwritten too, and when
    // cx is CW_USEDEFAULT so is cy.
    if (x == CW_USEDEFAULT) {
        const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
        x = work.left + step * (cascade % 8);
        y = work.top + step * (cascade % 8);
        ++cascade;
    }
    if (cx == CW_USEDEFAULT) {
        // The default size is three quarters of the work area on each axis, so a 1600 by 900 work
        // area gives a 1200 by 675 window.
        cx = (work.right - work.left) * 3 / 4;
        cy = (work.bottom - work.top) * 3 / 4;
    }
    return {x, y, x + cx, y + cy};
}

// WM_DESTROY reaches a window before its descendants. The child list is copied first because a
// procedure may destroy or unlink children during the send, and each child is checked alive before
// it is visited.
void SendDestroyTree(Window* w) {
    detail::Send(w, WM_DESTROY, 0, 0);
    const std::vector<Window*> children = w->children;
    for (Window* child : children) {
        if (detail::IsAlive(child)) {
            SendDestroyTree(child);
        }
    }
}

// Frees bottom-up: every live descendant is freed before WM_NCDESTROY reaches this window. The
// tables are cleared only after that message, since its procedure may still use the window or
// destroy it itself, and in that case the rest is skipped.
void FreeTree(Window* w) {
    const std::vector<Window*> children = w->children;
    for (Window* child : children) {
        if (detail::IsAlive(child)) {
            FreeTree(child);
        }
    }
    detail::Send(w, WM_NCDESTROY, 0, 0);
    if (!detail::IsAlive(w)) {
        return;
    }
    detail::ForgetWindowFocus(w);
    // Owned top-levels are cut loose so that none keeps a pointer to this window once it is
    // retired. FreeTree is also reached from a refused WM_NCCREATE, where DestroyWindow never ran.
    for (Window* owned : detail::TopLevels()) {
        if (owned->owner == w) {
            owned->owner = nullptr;
        }
    }
    detail::DestroyCaretOf(w);
    detail::ForgetWindowInput(w->handle);
    detail::ForgetWindowMessages(w->handle);
    detail::ReleaseDcsOf(w);
    detail::Unlink(w);
    // Only a top-level whose backend window was made has one to destroy; such a window has a
    // nonzero id, set on first show by EnsureBackendWindow.
    if (w->top && w->top->id != 0) {
        detail::Backend().DestroyTopLevel(w->top->id);
    }
    // Balances the increment in AddNewWindow, keeping the class's count of live windows.
    if (w->windowClass != nullptr) {
        --w->windowClass->windows;
    }
    // Retiring comes last, after the focus, input, message, DC and link tables have all dropped
    // the window.
    detail::RetireWindow(w);
}

} // namespace

namespace {

// CreateWindowExA in phases. Every procedure it calls may destroy the window; each phase checks
// and creation answers null from then on.
//
//   phase                  message                       what ends creation
//   ResolveRelations       -                             bad parent, or WS_CHILD without one
//   AddNewWindow           -                             -
//   ApplyTrackLimits       WM_GETMINMAXINFO              (sizeable or overlapped windows only)
//   SendCreationMessages   WM_NCCREATE                   FALSE: the window is freed quietly
//                          WM_NCCALCSIZE (FALSE)         -
//                          WM_CREATE                     -1: DestroyWindow
//                          WM_SIZE, WM_MOVE              -
//                          WM_PARENTNOTIFY to the parent unless WS_EX_NOPARENTNOTIFY
//   ShowInitially          ShowWindow's sequence for WS_MINIMIZE, WS_MAXIMIZE or WS_VISIBLE

struct Relations {
    // The parent is set only for WS_CHILD styles and the owner only otherwise, so at most one of
    // them is non-null.
    Window* parent = nullptr; // of a child
    Window* owner = nullptr;  // of a top-level
};

// No parent, the desktop or HWND_MESSAGE give neither relation; WS_CHILD then fails with
// ERROR_TLW_WITH_WSCHILD unless the window is message-only. A handle that maps to no window fails
// creation. A non-child given a window is owned by that window's top-level, so naming a child
// makes its top-level the owner.
std::optional<Relations> ResolveRelations(HWND parentHandle, DWORD style) {
    Relations relations;
    const bool messageOnly = parentHandle == HWND_MESSAGE;
    if (!messageOnly && parentHandle != nullptr && parentHandle != detail::Desktop()->handle) {
        Window* given = FromHandle(parentHandle);
        if (given == nullptr) {
            return std::nullopt;
        }
        if ((style & WS_CHILD) != 0) {
            relations.parent = given;
        } else {
            relations.owner = detail::TopLevelOf(given);
        }
    } else if ((style & WS_CHILD) != 0 && !messageOnly) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return std::nullopt;
    }
    return relations;
}

// Overlapped means neither a parent nor WS_POPUP, so a message-only window without WS_POPUP also
// counts.
bool IsOverlapped(const Relations& relations, DWORD style) {
    return relations.parent == nullptr && (style & WS_POPUP) == 0;
}

// Only overlapped windows cascade. For the others, CW_USEDEFAULT in x zeroes x and y, and in width
// zeroes width and height. A negative size clamps to zero: x 10 with width -5 gives left 10 and
// right 10.
RECT InitialRect(bool overlapped, int x, int y, int width, int height) {
    if (overlapped) {
        return DefaultTopLevelRect(x, y, width, height);
    }
    if (x == CW_USEDEFAULT) {
        x = y = 0;
    }
    if (width == CW_USEDEFAULT) {
        width = height = 0;
    }
    return {x, y, x + std::max(width, 0), y + std::max(height, 0)};
}

// A new child goes to the bottom of its siblings, a new top-level to the top of its band.
void StackNewWindow(Window* w) {
    // Sibling lists run front to back. Children are appended, so they start at the bottom. A
    // topmost top-level goes to the very front, and any other goes just ahead of the first
    // non-topmost one. Only top-levels receive TopLevelData.
    if (w->parent != nullptr) {
        w->parent->children.push_back(w);
        return;
    }
    std::vector<Window*>& topLevels = detail::SiblingsOf(w);
    const auto firstNonTopmost =
        (w->exStyle & WS_EX_TOPMOST) != 0
            ? topLevels.begin()
            : std::find_if(topLevels.begin(), topLevels.end(),
                           [](const Window* t) { return (t->exStyle & WS_EX_TOPMOST) == 0; });
    topLevels.insert(firstNonTopmost, w);
    w->top = std::make_unique<detail::TopLevelData>();
}

Window* AddNewWindow(detail::WindowClass* windowClass, DWORD style, DWORD exStyle,
                     const Relations& relations, const RECT& rect, HMENU menu, HINSTANCE instance) {
    auto window = std::make_unique<Window>();
    window->windowClass = windowClass;
    window->proc = windowClass->proc;
    // Visibility and the minimized and maximized bits are stripped here so that ShowInitially can
    // apply them through ShowWindow with all its messages.
    window->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    window->exStyle = exStyle;
    window->parent = relations.parent;
    window->owner = relations.owner;
    window->instance = instance;
    // The window's extra bytes are zeroed and sized by the class's wndExtra.
    window->extra.assign(static_cast<std::size_t>(windowClass->wndExtra), 0);
    // For a child the menu argument is its control id; only a top-level keeps a menu.
    if (relations.parent != nullptr) {
        window->id = reinterpret_cast<LONG_PTR>(menu);
    } else {
        window->menu = menu;
    }
    // All three rectangles start equal; WM_NCCALCSIZE narrows the client rectangle later.
    window->windowRect = rect;
    window->clientRect = rect;
    window->normalRect = rect;
    ++windowClass->windows;
    Window* w = detail::AddWindow(std::move(window));
    StackNewWindow(w);
    return w;
}

// Sizeable and overlapped windows start within the tracking limits they answer.
bool ApplyTrackLimits(Window* w, DWORD style) {
    // Popups and children without WS_THICKFRAME keep their size unasked. Overlapped windows and
    // any thick-framed window send WM_GETMINMAXINFO, which may destroy the window and so end
    // creation.
    if ((style & WS_THICKFRAME) == 0 && (style & (WS_POPUP | WS_CHILD)) != 0) {
        return true;
    }
    const MINMAXINFO info = detail::QueryMinMaxInfo(w);
    if (!detail::IsAlive(w)) {
        return false;
    }
    // The upper bound is raised to at least the minimum so std::clamp never gets an inverted
    // range: a minimum of 100, a maximum of 80 and a width of 50 give 100.
    const int cx = std::clamp<int>(w->Width(), info.ptMinTrackSize.x,
                                   std::max(info.ptMinTrackSize.x, info.ptMaxTrackSize.x));
    const int cy = std::clamp<int>(w->Height(), info.ptMinTrackSize.y,
                                   std::max(info.ptMinTrackSize.y, info.ptMaxTrackSize.y));
    w->windowRect.right = w->windowRect.left + cx;
    w->windowRect.bottom = w->windowRect.top + cy;
    w->clientRect = w->windowRect;
    w->normalRect = w->windowRect;
    return true;
}

bool SendCreationMessages(Window* w, CREATESTRUCTA& cs, Window* parent) {
    // The handle is read now because w cannot be touched once a procedure has destroyed it, and
    // DestroyWindow needs it below.
    const HWND hwnd = w->handle;
    // A zero answer to WM_NCCREATE frees the window through FreeTree directly, so no WM_DESTROY is
    // sent. If the procedure already destroyed it, nothing is left to free.
    if (detail::Send(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) == 0) {
        if (detail::IsAlive(w)) {
            FreeTree(w);
        }
        return false;
    }
    if (!detail::IsAlive(w)) {
        return false;
    }
    RECT client = w->windowRect;
    // With FALSE the rectangle goes in as the window rectangle and comes back as the client
    // rectangle.
    detail::Send(w, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    if (!detail::IsAlive(w)) {
        return false;
    }
    w->clientRect = client;
    // A -1 answer runs the full DestroyWindow, so the procedure still gets WM_DESTROY and
    // WM_NCDESTROY.
    if (detail::Send(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return false;
    }
    if (!detail::IsAlive(w)) {
        return false;
    }
    // The WORD casts cut each side of the client size to 16 bits before packing.
    detail::Send(w, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(static_cast<WORD>(w->clientRect.right - w->clientRect.left),
                            static_cast<WORD>(w->clientRect.bottom - w->clientRect.top)));
    detail::Send(
        w, WM_MOVE, 0,
        MAKELPARAM(static_cast<WORD>(w->clientRect.left), static_cast<WORD>(w->clientRect.top)));
    if (!detail::IsAlive(w)) {
        return false;
    }
    if (parent != nullptr && (cs.dwExStyle & WS_EX_NOPARENTNOTIFY) == 0) {
        // Only the low 16 bits of the child id go into the notification.
        detail::Send(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, static_cast<WORD>(w->id)),
                     reinterpret_cast<LPARAM>(hwnd));
    }
    // The parent's procedure may have destroyed the new child, so liveness is checked once more.
    return detail::IsAlive(w);
}

// WS_MINIMIZE takes precedence over WS_MAXIMIZE, and WS_MAXIMIZE is ignored for children. Without
// WS_VISIBLE, a minimized window uses SW_MINIMIZE, which ShowWindow still shows, only without
// activating or restacking it. With no state bits and no WS_VISIBLE, nothing is shown.
void ShowInitially(Window* w, DWORD style, const Window* parent) {
    if ((style & WS_MINIMIZE) != 0) {
        ShowWindow(w->handle, (style & WS_VISIBLE) != 0 ? SW_SHOWMINIMIZED : SW_MINIMIZE);
    } else if ((style & WS_MAXIMIZE) != 0 && parent == nullptr) {
        ShowWindow(w->handle, SW_SHOWMAXIMIZED);
    } else if ((style & WS_VISIBLE) != 0) {
        ShowWindow(w->handle, SW_SHOW);
    }
}

} // namespace

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parentHandle, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
    detail::WindowClass* windowClass = detail::FindClass(className);
    if (windowClass == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return nullptr;
    }
    const std::optional<Relations> relations = ResolveRelations(parentHandle, style);
    if (!relations) {
        return nullptr;
    }
    // Overlapped windows always get a caption, sibling clipping and a window edge, whatever the
    // caller passed. The forced bits reach both the new window and the CREATESTRUCT.
    const bool overlapped = IsOverlapped(*relations, style);
    if (overlapped) {
        style |= WS_CAPTION | WS_CLIPSIBLINGS;
        exStyle |= WS_EX_WINDOWEDGE;
    }
    const RECT rect = InitialRect(overlapped, x, y, width, height);
    Window* w = AddNewWindow(windowClass, style, exStyle, *relations, rect, menu, instance);
    // A false answer means WM_GETMINMAXINFO destroyed the window.
    if (!ApplyTrackLimits(w, style)) {
        return nullptr;
    }

    CREATESTRUCTA cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    // hwndParent carries the parent of a child, the owner of a top-level, or null.
    cs.hwndParent = relations->parent != nullptr  ? relations->parent->handle
                    : relations->owner != nullptr ? relations->owner->handle
                                                  : nullptr;
    // Position and size come from the window after the track limits, not from the arguments.
    cs.x = w->windowRect.left;
    cs.y = w->windowRect.top;
    cs.cx = w->Width();
    cs.cy = w->Height();
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    const HWND hwnd = w->handle;
    if (!SendCreationMessages(w, cs, relations->parent)) {
        return nullptr;
    }
    ShowInitially(w, style, relations->parent);
    // ShowWindow sends messages and can destroy the window, so the handle is returned only if the
    // window survived.
    return detail::IsAlive(w) ? hwnd : nullptr;
}

// Destruction goes in order: the parent is notified, owned top-levels are destroyed, the window is
// hidden, focus, capture and activation are handed away, WM_DESTROY goes down the tree, and then
// the tree is freed. Every step that can run a procedure is followed by a liveness check. A nested
// call for a window already being destroyed answers TRUE without repeating any step. The desktop
// cannot be destroyed.
BOOL DestroyWindow(HWND hwnd) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || w == detail::Desktop()) {
        return FALSE;
    }
    if (w->destroying) {
        return TRUE;
    }
    w->destroying = true;
    if (w->parent != nullptr && (w->exStyle & WS_EX_NOPARENTNOTIFY) == 0) {
        detail::Send(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, static_cast<WORD>(w->id)),
                     reinterpret_cast<LPARAM>(hwnd));
    }
    // The list is copied because each nested DestroyWindow removes windows from it.
    const std::vector<Window*> topLevels = detail::TopLevels();
    for (Window* owned : topLevels) {
        if (detail::IsAlive(owned) && owned->owner == w) {
            DestroyWindow(owned->handle);
        }
    }
    if (!detail::IsAlive(w)) {
        return TRUE;
    }
    if ((w->style & WS_VISIBLE) != 0) {
        detail::SetWindowPosInternal(
            w, nullptr, 0, 0, 0, 0,
            SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER, false);
    }
    if (!detail::IsAlive(w)) {
        return TRUE;
    }
    NotifyWinEvent(EVENT_OBJECT_DESTROY, hwnd, OBJID_WINDOW, CHILDID_SELF);
    // Focus inside a child moves to its parent; focus inside a top-level is dropped.
    if (detail::FocusIsWithin(w)) {
        if (w->parent != nullptr) {
            SetFocus(w->parent->handle);
        } else {
            detail::DropFocus();
        }
    }
    detail::ReleaseCaptureIfWithin(w);
    if (detail::ActiveWindow() == w) {
        detail::DeactivateFor(w);
    }
    if (!detail::IsAlive(w)) {
        return TRUE;
    }
    // WM_DESTROY reaches the whole tree before anything is freed, so procedures can still reach
    // their children while handling it.
    SendDestroyTree(w);
    if (detail::IsAlive(w)) {
        FreeTree(w);
    }
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    return detail::FromHandleQuiet(hwnd) != nullptr ? TRUE : FALSE;
}

} // namespace win
