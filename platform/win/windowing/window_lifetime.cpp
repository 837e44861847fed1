#include "platform/win/windowing/window.h"

#include "platform/win/error.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/system/system.h"
#include "platform/win/windowing/detail/backend_host.h"
#include "platform/win/windowing/detail/caret_state.h"
#include "platform/win/windowing/detail/class_table.h"
#include "platform/win/windowing/detail/classic_frame.h"
#include "platform/win/windowing/detail/dc_table.h"
#include "platform/win/windowing/detail/focus_state.h"
#include "platform/win/windowing/detail/input_state.h"
#include "platform/win/windowing/detail/queue.h"
#include "platform/win/windowing/detail/region_bridge.h"
#include "platform/win/windowing/detail/update_region.h"
#include "platform/win/windowing/detail/window_geometry.h"
#include "platform/win/windowing/detail/window_pos.h"
#include "platform/win/windowing/detail/window_table.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/win_event.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace win {

using detail::FromHandle;
using detail::Window;

namespace {

// New top-levels without a given place cascade from the work area's corner.
RECT DefaultTopLevelRect(int x, int y, int cx, int cy) {
    static int cascade = 0;
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    if (x == CW_USEDEFAULT) {
        const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
        x = work.left + step * (cascade % 8);
        y = work.top + step * (cascade % 8);
        ++cascade;
    }
    if (cx == CW_USEDEFAULT) {
        cx = (work.right - work.left) * 3 / 4;
        cy = (work.bottom - work.top) * 3 / 4;
    }
    return {x, y, x + cx, y + cy};
}

void Unlink(Window* w) {
    std::erase(detail::SiblingsOf(w), w);
}

void SendDestroyTree(Window* w) {
    detail::Send(w, WM_DESTROY, 0, 0);
    const std::vector<Window*> children = w->children;
    for (Window* child : children) {
        if (detail::IsAlive(child)) {
            SendDestroyTree(child);
        }
    }
}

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
    for (Window* owned : detail::TopLevels()) {
        if (owned->owner == w) {
            owned->owner = nullptr;
        }
    }
    detail::DestroyCaretOf(w);
    detail::ForgetWindowInput(w->handle);
    detail::ForgetWindowMessages(w->handle);
    detail::ReleaseDcsOf(w);
    Unlink(w);
    if (w->top && w->top->id != 0) {
        detail::Backend().DestroyTopLevel(w->top->id);
    }
    if (w->windowClass != nullptr) {
        --w->windowClass->windows;
    }
    detail::RetireWindow(w);
}

LONG_PTR ExtraValue(const Window* w, int index, std::size_t size) {
    LONG_PTR value = 0;
    std::memcpy(&value, w->extra.data() + index, size);
    if (size == sizeof(LONG)) {
        value = static_cast<LONG>(value);
    }
    return value;
}

bool ExtraIndexFits(const Window* w, int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) + size <= w->extra.size();
}

LONG_PTR SetStyle(Window* w, int index, DWORD value) {
    DWORD& field = index == GWL_STYLE ? w->style : w->exStyle;
    STYLESTRUCT change{field, value};
    detail::Send(w, WM_STYLECHANGING, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&change));
    if (!detail::IsAlive(w)) {
        return 0;
    }
    const DWORD old = field;
    field = change.styleNew;
    if (index == GWL_STYLE && w->top == nullptr && w->parent == nullptr) {
        field |= WS_CLIPSIBLINGS;
    }
    detail::Send(w, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    return static_cast<LONG_PTR>(static_cast<LONG>(old));
}

LONG_PTR GetLong(HWND hwnd, int index, std::size_t size) {
    const Window* w = FromHandle(hwnd);
    if (w == nullptr) {
        return 0;
    }
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(w->parent != nullptr  ? w->parent->handle
                                          : w->owner != nullptr ? w->owner->handle
                                                                : nullptr);
    case GWLP_ID:
        return w->id;
    case GWL_STYLE:
        return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(w->exStyle);
    case GWLP_USERDATA:
        return w->userData;
    default:
        break;
    }
    if (!ExtraIndexFits(w, index, size)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return ExtraValue(w, index, size);
}

LONG_PTR SetLong(HWND hwnd, int index, LONG_PTR value, std::size_t size) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr) {
        return 0;
    }
    LONG_PTR old = 0;
    switch (index) {
    case GWLP_WNDPROC:
        old = reinterpret_cast<LONG_PTR>(w->proc);
        w->proc = reinterpret_cast<WNDPROC>(value);
        return old;
    case GWLP_HINSTANCE:
        old = reinterpret_cast<LONG_PTR>(w->instance);
        w->instance = reinterpret_cast<HINSTANCE>(value);
        return old;
    case GWLP_HWNDPARENT:
        old = GetLong(hwnd, index, size);
        if (w->parent == nullptr) {
            w->owner = detail::TopLevelOf(detail::FromHandleQuiet(reinterpret_cast<HWND>(value)));
        }
        return old;
    case GWLP_ID:
        old = w->id;
        w->id = value;
        return old;
    case GWLP_USERDATA:
        old = w->userData;
        w->userData = value;
        return old;
    case GWL_STYLE:
    case GWL_EXSTYLE:
        return SetStyle(w, index, static_cast<DWORD>(value));
    default:
        break;
    }
    if (!ExtraIndexFits(w, index, size)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    old = ExtraValue(w, index, size);
    std::memcpy(w->extra.data() + index, &value, size);
    return old;
}

bool Matches(const Window* w, LPCSTR className, LPCSTR windowName) {
    if (className != nullptr && detail::FindClass(className) != w->windowClass) {
        return false;
    }
    return windowName == nullptr || w->text == windowName;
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
    Window* parent = nullptr; // of a child
    Window* owner = nullptr;  // of a top-level
};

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

bool IsOverlapped(const Relations& relations, DWORD style) {
    return relations.parent == nullptr && (style & WS_POPUP) == 0;
}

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
    window->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    window->exStyle = exStyle;
    window->parent = relations.parent;
    window->owner = relations.owner;
    window->instance = instance;
    window->extra.assign(static_cast<std::size_t>(windowClass->wndExtra), 0);
    if (relations.parent != nullptr) {
        window->id = reinterpret_cast<LONG_PTR>(menu);
    } else {
        window->menu = menu;
    }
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
    if ((style & WS_THICKFRAME) == 0 && (style & (WS_POPUP | WS_CHILD)) != 0) {
        return true;
    }
    const MINMAXINFO info = detail::QueryMinMaxInfo(w);
    if (!detail::IsAlive(w)) {
        return false;
    }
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
    const HWND hwnd = w->handle;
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
    detail::Send(w, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    if (!detail::IsAlive(w)) {
        return false;
    }
    w->clientRect = client;
    if (detail::Send(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return false;
    }
    if (!detail::IsAlive(w)) {
        return false;
    }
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
        detail::Send(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, static_cast<WORD>(w->id)),
                     reinterpret_cast<LPARAM>(hwnd));
    }
    return detail::IsAlive(w);
}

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
    const bool overlapped = IsOverlapped(*relations, style);
    if (overlapped) {
        style |= WS_CAPTION | WS_CLIPSIBLINGS;
        exStyle |= WS_EX_WINDOWEDGE;
    }
    const RECT rect = InitialRect(overlapped, x, y, width, height);
    Window* w = AddNewWindow(windowClass, style, exStyle, *relations, rect, menu, instance);
    if (!ApplyTrackLimits(w, style)) {
        return nullptr;
    }

    CREATESTRUCTA cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = relations->parent != nullptr  ? relations->parent->handle
                    : relations->owner != nullptr ? relations->owner->handle
                                                  : nullptr;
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
    return detail::IsAlive(w) ? hwnd : nullptr;
}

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
    SendDestroyTree(w);
    if (detail::IsAlive(w)) {
        FreeTree(w);
    }
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    return detail::FromHandleQuiet(hwnd) != nullptr ? TRUE : FALSE;
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (proc == nullptr) {
        return 0;
    }
    const detail::ProcedureCall call;
    return proc(hwnd, msg, wParam, lParam);
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
    return GetLong(hwnd, index, sizeof(LONG_PTR));
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    return SetLong(hwnd, index, value, sizeof(LONG_PTR));
}

LONG GetWindowLongA(HWND hwnd, int index) {
    return static_cast<LONG>(GetLong(hwnd, index, sizeof(LONG)));
}

LONG SetWindowLongA(HWND hwnd, int index, LONG value) {
    return static_cast<LONG>(SetLong(hwnd, index, value, sizeof(LONG)));
}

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
        for (const Window* p = newParent; p != nullptr; p = p->parent) {
            if (p == child) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return nullptr;
            }
        }
    }
    Window* oldParent = child->parent;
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
    const bool visible = (child->style & WS_VISIBLE) != 0;
    if (visible && oldParent != nullptr) {
        detail::InvalidateUnder(oldParent, child->windowRect);
    }
    Unlink(child);
    child->parent = newParent;
    if (newParent != nullptr) {
        newParent->children.insert(newParent->children.begin(), child);
        child->style = (child->style & ~WS_POPUP) | WS_CHILD;
    } else {
        std::vector<Window*>& topLevels = detail::SiblingsOf(child);
        topLevels.insert(topLevels.begin(), child);
        child->top = std::make_unique<detail::TopLevelData>();
        child->style &= ~WS_CHILD;
        if (visible) {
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
        if (w == detail::Desktop()) {
            const std::vector<Window*>& topLevels = detail::TopLevels();
            return topLevels.empty() ? nullptr : topLevels.front()->handle;
        }
        return w->children.empty() ? nullptr : w->children.front()->handle;
    case GW_ENABLEDPOPUP:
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
    return GetWindow(hwnd == nullptr ? detail::Desktop()->handle : hwnd, GW_CHILD);
}

HWND GetDesktopWindow() {
    return detail::Desktop()->handle;
}

BOOL IsChild(HWND parentHandle, HWND hwnd) {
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
    for (const Window* child : w->children) {
        if (child->id == id) {
            return child->handle;
        }
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    const Window* w = FromHandle(hwnd);
    return w == nullptr || w->parent == nullptr ? 0 : static_cast<int>(w->id);
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM param) {
    if (proc == nullptr) {
        return FALSE;
    }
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

HWND FindWindowExA(HWND parentHandle, HWND childAfter, LPCSTR className, LPCSTR windowName) {
    const std::vector<Window*>* list = &detail::TopLevels();
    if (parentHandle != nullptr && parentHandle != HWND_MESSAGE &&
        parentHandle != detail::Desktop()->handle) {
        const Window* parent = FromHandle(parentHandle);
        if (parent == nullptr) {
            return nullptr;
        }
        list = &parent->children;
    }
    auto it = list->begin();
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
    LRESULT hit = HTNOWHERE;
    Window* w = detail::WindowAtPoint(point, &hit);
    return w == nullptr ? nullptr : w->handle;
}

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

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    return detail::Send(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
}

int GetWindowTextA(HWND hwnd, LPSTR text, int maxCount) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || text == nullptr || maxCount <= 0) {
        return 0;
    }
    text[0] = '\0';
    return static_cast<int>(
        detail::Send(w, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLengthA(HWND hwnd) {
    Window* w = FromHandle(hwnd);
    return w == nullptr ? 0 : static_cast<int>(detail::Send(w, WM_GETTEXTLENGTH, 0, 0));
}

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr) {
        return 0;
    }
    std::optional<detail::Region> shape;
    if (region != nullptr) {
        shape = detail::RegionFromHandle(region);
        if (!shape) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        DeleteObject(reinterpret_cast<HGDIOBJ>(region));
    }
    const bool visible = detail::IsVisible(w);
    if (visible && w->parent != nullptr) {
        detail::InvalidateUnder(w->parent, w->windowRect);
    }
    w->shape = std::move(shape);
    if (w->top && w->top->id != 0) {
        detail::SyncTopLevelShape(w);
    }
    if (w->top) {
        detail::RetargetDcs(w);
    }
    // A new shape is a change of frame: the window hears of it through the same messages as
    // from SetWindowPos (WM_NCCALCSIZE, WM_WINDOWPOSCHANGING/CHANGED), even while it is in the
    // middle of being moved or sized.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED |
                     (redraw ? 0 : SWP_NOREDRAW));
    if (visible && redraw && IsWindow(hwnd)) {
        detail::InvalidateWindow(w, nullptr,
                                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    return 1;
}

int GetWindowRgn(HWND hwnd, HRGN region) {
    const Window* w = FromHandle(hwnd);
    if (w == nullptr || !w->shape || region == nullptr) {
        return ERROR;
    }
    const HRGN copy = detail::HandleFromRegion(*w->shape);
    if (copy == nullptr) {
        return ERROR;
    }
    const int result = CombineRgn(region, copy, nullptr, RGN_COPY);
    DeleteObject(reinterpret_cast<HGDIOBJ>(copy));
    return result;
}

} // namespace win
