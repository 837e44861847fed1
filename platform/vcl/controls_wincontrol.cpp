/*
 * Gives controls real windows: creating, binding and destroying handles, holding children, tab
 * order and focus, and laying children out. A window is created through a class whose first
 * procedure, InitWndProc, binds the new handle to the control recorded in a static slot, then
 * switches the window to ObjectWndProc, which finds the control in a handle table and runs its
 * message chain. Handles are created parent first and destroyed children first, and recreating one
 * keeps the caption and focus. Alignment places children in passes by alignment, then moves
 * anchored children by how far the client area has changed since their anchors were recorded.
 */
#include "platform/vcl/controls.h"

#include "platform/vcl/forms.h"
#include "platform/vcl/menus.h"
#include "platform/win/controls/controls.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/user_draw.h"
#include "platform/win/menus/menu.h"
#include "platform/win/scope_exit.h"
#include "platform/win/system/module.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/scroll_bar.h"
#include "platform/win/windowing/window.h"

#include <algorithm>
#include <unordered_map>

namespace vcl {

namespace {

// Windows bound to controls, like the window manager's own table of windows.
std::unordered_map<win::HWND, TWinControl*>& handleTable() {
    // Filled by Bind and emptied by Unbind; a handle absent from it belongs to no control.
    static std::unordered_map<win::HWND, TWinControl*> table;
    return table;
}

// The control whose window is being created: its first messages arrive before the window
// handle is known to it.
TWinControl*& CreationControl() {
    // Set only around CreateWindowExA, so InitWndProc can tell which control the new window
    // belongs to.
    static TWinControl* control = nullptr;
    return control;
}

} // namespace

bool IsWindowless(const TControl* control) {
    return dynamic_cast<const TWinControl*>(control) == nullptr;
}

const TMetaClass& TWinControl::StaticClass() {
    static const TClassOf<TWinControl> meta(
        "TWinControl", &TControl::StaticClass(), [](TPublisher<TWinControl>& p) {
            p.Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(-1);
            p.Bool("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(0);
            p.Event("OnEnter", &TWinControl::OnEnter, &TWinControl::SetOnEnter);
            p.Event("OnExit", &TWinControl::OnExit, &TWinControl::SetOnExit);
            p.Event("OnKeyDown", &TWinControl::OnKeyDown, &TWinControl::SetOnKeyDown);
            p.Event("OnKeyPress", &TWinControl::OnKeyPress, &TWinControl::SetOnKeyPress);
            p.Event("OnKeyUp", &TWinControl::OnKeyUp, &TWinControl::SetOnKeyUp);
        });
    return meta;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner), m_Brush(std::make_unique<TBrush>()) {
    // The brush starts with the control's color.
    m_Brush->SetColor(Color());
}

TWinControl::~TWinControl() {
    // Leave the parent while still a windowed control, so it forgets this one in its tab order.
    if (Parent() != nullptr) {
        Parent()->RemoveControl(this);
    }
    DestroyHandle();
    // Children lose their parent pointer so their own destructors do not try to leave this object.
    for (TControl* child : m_Controls) {
        child->m_Parent = nullptr;
    }
    m_Controls.clear();
    m_TabList.clear();
}

TWinControl* TWinControl::FindControl(win::HWND hwnd) {
    if (hwnd == nullptr) {
        return nullptr;
    }
    const auto it = handleTable().find(hwnd);
    return it == handleTable().end() ? nullptr : it->second;
}

// ---- window life cycle ----

win::HWND TWinControl::Handle() {
    HandleNeeded();
    return m_Handle;
}

// A child window needs its parent's window first. Creating the parent also creates its windowed
// children, this one included, so the handle is checked again before creating it here.
void TWinControl::HandleNeeded() {
    if (m_Handle != nullptr) {
        return;
    }
    if (m_Parent != nullptr) {
        m_Parent->HandleNeeded();
    }
    if (m_Handle == nullptr) {
        CreateHandle();
    }
}

// The caption comes from the saved text, so a recreated window keeps what the previous one showed.
// Containers clip their children so they do not paint over child windows.
void TWinControl::CreateParams(TCreateParams& params) {
    params.Caption = m_Text;
    params.Style = win::WS_CHILD | win::WS_CLIPSIBLINGS;
    if (m_ControlStyle.Contains(csAcceptsControls)) {
        params.Style |= win::WS_CLIPCHILDREN;
    }
    if (!Enabled()) {
        params.Style |= win::WS_DISABLED;
    }
    params.X = Left();
    params.Y = Top();
    params.Width = Width();
    params.Height = Height();
    params.WindowClassStyle = win::CS_VREDRAW | win::CS_HREDRAW | win::CS_DBLCLKS;
    params.WinClassName = ClassName();
}

// With a base class name the class is a superclass: the base's window procedure becomes the
// default procedure and its style, extra bytes and cursor carry over. A class already registered
// with InitWndProc is reused; one registered under the same name with another procedure is
// replaced.
void TWinControl::RegisterWindowClass(TCreateParams& params) {
    m_DefWndProc = win::DefWindowProcA;
    win::WNDCLASSA base;
    if (!params.BaseClassName.empty()) {
        if (win::GetClassInfoA(nullptr, params.BaseClassName.c_str(), &base) == 0) {
            throw EOutOfResources("Window class " + params.BaseClassName + " does not exist");
        }
        m_DefWndProc = base.lpfnWndProc;
    }
    // Our classes belong to the process's module; a lookup without one sees only the system's.
    const win::HINSTANCE instance = win::GetModuleHandleA(nullptr);
    win::WNDCLASSA existing;
    if (win::GetClassInfoA(instance, params.WinClassName.c_str(), &existing) != 0) {
        if (existing.lpfnWndProc == InitWndProc) {
            return;
        }
        win::UnregisterClassA(params.WinClassName.c_str(), instance);
    }
    win::WNDCLASSA wc;
    wc.hInstance = instance;
    wc.style = params.WindowClassStyle | base.style;
    wc.lpfnWndProc = InitWndProc;
    wc.cbWndExtra = base.cbWndExtra;
    wc.hCursor = base.hCursor != nullptr ? base.hCursor : win::LoadCursorA(nullptr, win::IDC_ARROW);
    wc.lpszClassName = params.WinClassName.c_str();
    if (win::RegisterClassA(&wc) == 0) {
        throw EOutOfResources("Cannot register window class " + params.WinClassName);
    }
}

// Child windows need the parent's handle, which Handle creates on demand; after creation the
// control's font is handed to the window.
void TWinControl::CreateWnd() {
    TCreateParams params;
    CreateParams(params);
    if ((params.Style & win::WS_CHILD) != 0) {
        if (m_Parent == nullptr) {
            throw EInvalidOperation("Control '" + Name() + "' has no parent window");
        }
        params.WndParent = m_Parent->Handle();
    }
    RegisterWindowClass(params);
    CreateWindowHandle(params);
    if (m_Handle == nullptr) {
        throw EOutOfResources("Error creating window for " + ClassName());
    }
    win::SendMessageA(m_Handle, win::WM_SETFONT, reinterpret_cast<win::WPARAM>(Font()->Handle()),
                      0);
}

// The handle is not taken from the return value: InitWndProc binds it on the first message the new
// window receives.
void TWinControl::CreateWindowHandle(const TCreateParams& params) {
    CreationControl() = this;
    win::CreateWindowExA(params.ExStyle, params.WinClassName.c_str(), params.Caption.c_str(),
                         params.Style, params.X, params.Y, params.Width, params.Height,
                         params.WndParent, nullptr, win::GetModuleHandleA(nullptr), params.Param);
    CreationControl() = nullptr;
}

// csCreating is cleared even if creation throws. Children get their windows only after this one
// exists, then the control lays them out and updates its showing state.
void TWinControl::CreateHandle() {
    if (m_Handle != nullptr) {
        return;
    }
    {
        m_ControlState.Include(csCreating);
        const scope::OnExit created([this] { m_ControlState.Exclude(csCreating); });
        CreateWnd();
    }
    CreateHandleState();
    for (TControl* child : m_Controls) {
        if (auto* win = dynamic_cast<TWinControl*>(child)) {
            win->CreateHandle();
        }
    }
    Realign();
    UpdateShowing();
}

// Children are destroyed first so each saves its own state before its parent's window goes.
void TWinControl::DestroyHandle() {
    if (m_Handle == nullptr) {
        return;
    }
    for (TControl* child : m_Controls) {
        if (auto* win = dynamic_cast<TWinControl*>(child)) {
            win->DestroyHandle();
        }
    }
    DestroyWnd();
}

// Copies the window's current text back into m_Text before the window disappears, for CreateParams
// to reuse.
void TWinControl::DestroyWnd() {
    SaveHandleState();
    m_Text = GetText();
    DestroyWindowHandle();
}

// Destroying the window normally unbinds it through WM_NCDESTROY; the explicit Unbind covers a
// window whose messages never reached ObjectWndProc.
void TWinControl::DestroyWindowHandle() {
    m_ControlState.Include(csDestroyingHandle);
    const win::HWND hwnd = m_Handle;
    win::DestroyWindow(hwnd);
    if (m_Handle == hwnd) {
        Unbind();
    }
    m_Showing = false;
    m_ControlState.Exclude(csDestroyingHandle);
}

// Focus is read before the old window is destroyed and given back to the new window if the control
// can still take it.
void TWinControl::RecreateWnd() {
    if (m_Handle == nullptr) {
        return;
    }
    const bool focused = Focused();
    DestroyHandle();
    m_Showing = false;
    HandleNeeded();
    if (focused && CanFocus()) {
        win::SetFocus(m_Handle);
    }
}

// Replacing the window procedure routes every later message through ObjectWndProc.
void TWinControl::Bind(win::HWND hwnd) {
    m_Handle = hwnd;
    handleTable()[hwnd] = this;
    win::SetWindowLongPtrA(hwnd, win::GWLP_USERDATA, reinterpret_cast<win::LONG_PTR>(this));
    win::SetWindowLongPtrA(hwnd, win::GWLP_WNDPROC, reinterpret_cast<win::LONG_PTR>(ObjectWndProc));
}

void TWinControl::Unbind() {
    if (m_Handle != nullptr) {
        handleTable().erase(m_Handle);
    }
    m_Handle = nullptr;
    m_TrackingLeave = false;
}

// Receives only the first message of a window created through CreateWindowHandle; later messages
// arrive at ObjectWndProc after Bind. With no control waiting, the message gets default handling.
win::LRESULT TWinControl::InitWndProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                      win::LPARAM lParam) {
    TWinControl* control = CreationControl();
    if (control == nullptr) {
        return win::DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    CreationControl() = nullptr;
    control->Bind(hwnd);
    return ObjectWndProc(hwnd, msg, wParam, lParam);
}

win::LRESULT TWinControl::ObjectWndProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                        win::LPARAM lParam) {
    TWinControl* control = FindControl(hwnd);
    if (control == nullptr) {
        return win::DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    TMessage message{msg, wParam, lParam, 0};
    control->MainWndProc(message);
    // WM_NCDESTROY is a window's last message; the control unbinds only if the handle still
    // belongs to it.
    if (msg == win::WM_NCDESTROY && FindControl(hwnd) == control) {
        control->Unbind();
    }
    return message.Result;
}

// Exceptions are reported through the application instead of leaving the window procedure.
void TWinControl::MainWndProc(TMessage& message) {
    try {
        WndProc(message);
    } catch (...) {
        Application->HandleException(this);
    }
}

// ---- children ----

TControl* TWinControl::Controls(int index) const {
    if (index < 0 || index >= ControlCount()) {
        throw EListError("Control index out of bounds (" + std::to_string(index) + ")");
    }
    return m_Controls[static_cast<std::size_t>(index)];
}

// Walks the parent chain from the given control, so a control counts as containing itself.
bool TWinControl::ContainsControl(const TControl* control) const {
    for (const TControl* c = control; c != nullptr; c = c->Parent()) {
        if (c == this) {
            return true;
        }
    }
    return false;
}

// Windowed children join the end of the tab order. The child takes the parent's color and font and
// records its anchor origin. If this control already has a window and the child is not loading,
// the child's window is moved under it or created.
void TWinControl::InsertControl(TControl* control) {
    control->m_Parent = this;
    m_Controls.push_back(control);
    auto* win = dynamic_cast<TWinControl*>(control);
    if (win != nullptr) {
        m_TabList.push_back(win);
    }
    control->Perform(CM_PARENTCOLORCHANGED, 0, 0);
    control->Perform(CM_PARENTFONTCHANGED, 0, 0);
    control->UpdateAnchorRules();
    if (win != nullptr && m_Handle != nullptr && !control->ComponentState().Contains(csLoading)) {
        if (win->m_Handle != nullptr) {
            win::SetParent(win->m_Handle, m_Handle);
        } else {
            win->CreateHandle();
        }
        win->UpdateShowing();
    }
    control->Invalidate();
    Realign();
}

// Focus, capture and hover are cleared first so nothing refers to the leaving control; its window
// is destroyed because a child window cannot exist without its parent.
void TWinControl::RemoveControl(TControl* control) {
    if (TCustomForm* form = GetParentForm()) {
        form->DefocusControl(control, true);
    }
    if (CaptureSlot() != nullptr && control == CaptureSlot()) {
        CaptureSlot() = nullptr;
    }
    if (MouseSlot() == control) {
        MouseSlot() = nullptr;
    }
    control->Invalidate();
    if (auto* win = dynamic_cast<TWinControl*>(control)) {
        win->DestroyHandle();
        std::erase(m_TabList, win);
    }
    std::erase(m_Controls, control);
    control->m_Parent = nullptr;
    Realign();
}

// Walks the list backwards so the topmost control wins. The hit test gets the point relative to
// the control packed into lParam: a control at left 10 hit at x 15 receives 5.
TControl* TWinControl::ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls) const {
    for (auto it = m_Controls.rbegin(); it != m_Controls.rend(); ++it) {
        TControl* c = *it;
        if (!allowWinControls && !IsWindowless(c)) {
            continue;
        }
        if (!c->Visible() || (!allowDisabled && !c->Enabled())) {
            continue;
        }
        const TRect r = c->BoundsRect();
        if (pos.x >= r.left && pos.x < r.right && pos.y >= r.top && pos.y < r.bottom &&
            c->Perform(CM_HITTEST, 0,
                       win::MAKELPARAM(static_cast<win::WORD>(pos.x - r.left),
                                       static_cast<win::WORD>(pos.y - r.top))) != 0) {
            return c;
        }
    }
    return nullptr;
}

// Stops at the first control that sets a nonzero Result.
void TWinControl::Broadcast(TMessage& message) {
    // A copy: a handler may add or remove controls.
    const std::vector<TControl*> controls = m_Controls;
    for (TControl* c : controls) {
        c->WndProc(message);
        if (message.Result != 0) {
            return;
        }
    }
}

// ---- tab order and focus ----

int TWinControl::TabOrder() const {
    if (m_Parent == nullptr) {
        return m_LoadedTabOrder;
    }
    const auto& list = m_Parent->m_TabList;
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// While reading or unparented, the value is kept for Loaded. Otherwise it is clamped into range:
// with three controls, moving one to 10 clamps to 2 after it is removed, placing it last.
void TWinControl::SetTabOrder(int value) {
    if (ComponentState().Contains(csReading) || m_Parent == nullptr) {
        m_LoadedTabOrder = value;
        return;
    }
    auto& list = m_Parent->m_TabList;
    std::erase(list, this);
    value = std::clamp(value, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + value, this);
}

void TWinControl::SetTabStop(bool value) {
    if (value == m_TabStop) {
        return;
    }
    m_TabStop = value;
    Perform(CM_TABSTOPCHANGED, 0, 0);
}

// Depth first: each control is followed by its own tab list before the next sibling.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
    for (TWinControl* c : m_TabList) {
        list.push_back(c);
        c->GetTabOrderList(list);
    }
}

// Wraps around the flattened tab list. With no match the start index is set so the first step
// lands at an end: with 4 entries, forward starts at 3 and steps to 0, backward starts at 0 and
// steps to 3. Stepping back adds count - 1 so the index never goes negative, and meeting current
// again means no other control qualifies.
TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    const int count = static_cast<int>(list.size());
    if (count == 0) {
        return nullptr;
    }
    const auto found = std::find(list.begin(), list.end(), current);
    int index =
        found == list.end() ? (goForward ? count - 1 : 0) : static_cast<int>(found - list.begin());
    for (int i = 0; i < count; ++i) {
        index = (index + (goForward ? 1 : count - 1)) % count;
        TWinControl* c = list[static_cast<std::size_t>(index)];
        if (c == current) {
            return nullptr;
        }
        if (c->CanFocus() && (!checkTabStop || c->TabStop()) &&
            (!checkParent || c->Parent() == this)) {
            return c;
        }
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
    if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, false)) {
        next->SetFocus();
    }
}

// Focusable only while this control and every ancestor are visible and enabled.
bool TWinControl::CanFocus() const {
    for (const TControl* c = this; c != nullptr; c = c->Parent()) {
        if (!c->Visible() || !c->Enabled()) {
            return false;
        }
    }
    return true;
}

bool TWinControl::Focused() const {
    return m_Handle != nullptr && win::GetFocus() == m_Handle;
}

// Inside a form, focus goes through the form so it can track its active control.
void TWinControl::SetFocus() {
    TCustomForm* form = GetParentForm();
    if (form != nullptr && form != this) {
        form->FocusControl(this);
        return;
    }
    if (CanFocus()) {
        win::SetFocus(Handle());
    }
}

void TWinControl::DoEnter() {
    if (m_OnEnter) {
        m_OnEnter(this);
    }
}

void TWinControl::DoExit() {
    if (m_OnExit) {
        m_OnExit(this);
    }
}

// ---- geometry and alignment ----

void TWinControl::SetBounds(int left, int top, int width, int height) {
    const bool sized = width != Width() || height != Height();
    if (m_Handle != nullptr && !(left == Left() && top == Top() && !sized)) {
        UpdateBoundsFields(left, top, width, height);
        win::SetWindowPos(m_Handle, nullptr, left, top, width, height,
                          win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    } else {
        UpdateBoundsFields(left, top, width, height);
        if (sized) {
            Realign();
        }
    }
    if (!InAlign()) {
        UpdateAnchorRules();
        RequestAlign();
    }
}

// Without a window, the client area is estimated by taking off the frame the window would have for
// its style: Width 100 with a frame 4 wide gives 96, and never less than 0.
TRect TWinControl::GetClientRect() const {
    if (m_Handle != nullptr) {
        TRect r;
        win::GetClientRect(m_Handle, &r);
        return r;
    }
    TCreateParams params;
    const_cast<TWinControl*>(this)->CreateParams(params);
    TRect frame;
    win::AdjustWindowRectEx(&frame, params.Style, 0, params.ExStyle);
    return Rect(0, 0, std::max(0, Width() - (frame.right - frame.left)),
                std::max(0, Height() - (frame.bottom - frame.top)));
}

TPoint TWinControl::GetClientOrigin() const {
    if (m_Handle == nullptr) {
        return TControl::GetClientOrigin();
    }
    TPoint p;
    win::ClientToScreen(m_Handle, &p);
    return p;
}

// Pairs with a matching increment of m_AlignLevel; the layout deferred meanwhile runs when the
// count reaches zero.
void TWinControl::EnableAlign() {
    if (--m_AlignLevel == 0) {
        Realign();
    }
}

// Skipped while disabled, already realigning, loading or being destroyed; the flag clears even if
// layout throws.
void TWinControl::Realign() {
    if (m_AlignLevel > 0 || m_Realigning || ComponentState().Contains(csLoading) ||
        ComponentState().Contains(csDestroying)) {
        return;
    }
    m_Realigning = true;
    const scope::OnExit realigned([this] { m_Realigning = false; });
    TRect r = GetClientRect();
    AlignControls(nullptr, r);
}

void TWinControl::AlignControls(TControl*, TRect& rect) {
    // m_InAlign keeps SetBounds from recording the placed bounds as explicit ones and from asking
    // for another realign.
    auto place = [](TControl* c, int l, int t, int w, int h) {
        c->m_InAlign = true;
        c->SetBounds(l, t, std::max(0, w), std::max(0, h));
        c->m_InAlign = false;
    };
    // Each pass takes space from the remaining rectangle. Example: client 200 by 100, an alTop
    // child of height 20 gets (0, 0, 200, 20) and leaves top at 20; an alLeft child of width 50
    // then gets (0, 20, 50, 80), and alClient fills what remains.
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : m_Controls) {
            if (c->Align() != align || !c->Visible()) {
                continue;
            }
            const int w = rect.right - rect.left;
            const int h = rect.bottom - rect.top;
            switch (align) {
            case TAlign::alTop:
                place(c, rect.left, rect.top, w, c->Height());
                rect.top += c->Height();
                break;
            case TAlign::alBottom:
                place(c, rect.left, rect.bottom - c->Height(), w, c->Height());
                rect.bottom -= c->Height();
                break;
            case TAlign::alLeft:
                place(c, rect.left, rect.top, c->Width(), h);
                rect.left += c->Width();
                break;
            case TAlign::alRight:
                place(c, rect.right - c->Width(), rect.top, c->Width(), h);
                rect.right -= c->Width();
                break;
            default:
                place(c, rect.left, rect.top, w, h);
                break;
            }
        }
    }
    // Anchored children move by the client size change since their anchors were recorded. Example:
    // origin width 300, now 400, so dw is 100: left and right anchors widen by 100, right alone
    // moves 100, and neither moves 50. Default top-left anchors, aligned, loading and unrecorded
    // controls are left alone.
    const TRect client = GetClientRect();
    for (TControl* c : m_Controls) {
        const TAnchors anchors = c->Anchors();
        if (c->Align() != alNone || anchors == TAnchors{akLeft, akTop} ||
            c->ComponentState().Contains(csLoading) || c->AnchorOrigin() == TSize{}) {
            continue;
        }
        const TRect eb = c->ExplicitBounds();
        const int dw = (client.right - client.left) - c->AnchorOrigin().cx;
        const int dh = (client.bottom - client.top) - c->AnchorOrigin().cy;
        int l = eb.left;
        int t = eb.top;
        int w = eb.right - eb.left;
        int h = eb.bottom - eb.top;
        if (anchors.Contains(akRight)) {
            anchors.Contains(akLeft) ? w += dw : l += dw;
        } else if (!anchors.Contains(akLeft)) {
            l += dw / 2;
        }
        if (anchors.Contains(akBottom)) {
            anchors.Contains(akTop) ? h += dh : t += dh;
        } else if (!anchors.Contains(akTop)) {
            t += dh / 2;
        }
        place(c, l, t, w, h);
    }
}

// The tab order saved while reading is applied now that the parent's list exists. InsertControl
// creates no window for a loading control, so one is created here if the parent already has its
// own.
void TWinControl::Loaded() {
    TControl::Loaded();
    if (m_LoadedTabOrder >= 0 && m_Parent != nullptr) {
        const int order = m_LoadedTabOrder;
        m_LoadedTabOrder = -1;
        SetTabOrder(order);
    }
    if (m_Parent != nullptr && m_Parent->HandleAllocated() && m_Handle == nullptr) {
        CreateHandle();
    }
    Realign();
}

} // namespace vcl
