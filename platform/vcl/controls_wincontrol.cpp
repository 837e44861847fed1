#include "platform/vcl/controls.h"

#include "platform/vcl/forms.h"
#include "platform/vcl/menus.h"
#include "platform/win/controls.h"
#include "platform/win/gdi.h"
#include "platform/win/input.h"
#include "platform/win/menu.h"
#include "platform/win/message_queue.h"
#include "platform/win/paint.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/system_classes.h"
#include "platform/win/user_draw.h"
#include "platform/win/window.h"

#include <algorithm>
#include <unordered_map>

namespace vcl {

namespace {

constexpr win::LPARAM kPrintClient = 0x0004; // PRF_CLIENT

// Windows bound to controls, like the window manager's own table of windows.
std::unordered_map<win::HWND, TWinControl*>& handleTable() {
    static std::unordered_map<win::HWND, TWinControl*> table;
    return table;
}

// The control whose window is being created: its first messages arrive before the window
// handle is known to it.
TWinControl*& creationControl() {
    static TWinControl* control = nullptr;
    return control;
}

bool isWindowless(const TControl* control) {
    return dynamic_cast<const TWinControl*>(control) == nullptr;
}

} // namespace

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
    m_Brush->SetColor(Color());
}

TWinControl::~TWinControl() {
    DestroyHandle();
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

void TWinControl::registerClass(TCreateParams& params) {
    m_DefWndProc = win::DefWindowProcA;
    win::WNDCLASSA base;
    if (!params.BaseClassName.empty()) {
        win::detail::RegisterSystemClasses();
        if (win::GetClassInfoA(nullptr, params.BaseClassName.c_str(), &base) == 0) {
            throw EOutOfResources("Window class " + params.BaseClassName + " does not exist");
        }
        m_DefWndProc = base.lpfnWndProc;
    }
    win::WNDCLASSA existing;
    if (win::GetClassInfoA(nullptr, params.WinClassName.c_str(), &existing) != 0) {
        if (existing.lpfnWndProc == InitWndProc) {
            return;
        }
        win::UnregisterClassA(params.WinClassName.c_str(), nullptr);
    }
    win::WNDCLASSA wc;
    wc.style = params.WindowClassStyle | base.style;
    wc.lpfnWndProc = InitWndProc;
    wc.cbWndExtra = base.cbWndExtra;
    wc.hCursor = base.hCursor != nullptr ? base.hCursor : win::LoadCursorA(nullptr, win::IDC_ARROW);
    wc.lpszClassName = params.WinClassName.c_str();
    if (win::RegisterClassA(&wc) == 0) {
        throw EOutOfResources("Cannot register window class " + params.WinClassName);
    }
}

void TWinControl::CreateWnd() {
    TCreateParams params;
    CreateParams(params);
    if ((params.Style & win::WS_CHILD) != 0) {
        if (m_Parent == nullptr) {
            throw EInvalidOperation("Control '" + Name() + "' has no parent window");
        }
        params.WndParent = m_Parent->Handle();
    }
    registerClass(params);
    CreateWindowHandle(params);
    if (m_Handle == nullptr) {
        throw EOutOfResources("Error creating window for " + ClassName());
    }
    win::SendMessageA(m_Handle, win::WM_SETFONT, reinterpret_cast<win::WPARAM>(Font()->Handle()),
                      0);
}

void TWinControl::CreateWindowHandle(const TCreateParams& params) {
    creationControl() = this;
    win::CreateWindowExA(params.ExStyle, params.WinClassName.c_str(), params.Caption.c_str(),
                         params.Style, params.X, params.Y, params.Width, params.Height,
                         params.WndParent, nullptr, nullptr, params.Param);
    creationControl() = nullptr;
}

void TWinControl::CreateHandle() {
    if (m_Handle != nullptr) {
        return;
    }
    m_ControlState.Include(csCreating);
    try {
        CreateWnd();
    } catch (...) {
        m_ControlState.Exclude(csCreating);
        throw;
    }
    m_ControlState.Exclude(csCreating);
    CreateHandleState();
    for (TControl* child : m_Controls) {
        if (auto* win = dynamic_cast<TWinControl*>(child)) {
            win->CreateHandle();
        }
    }
    Realign();
    UpdateShowing();
}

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

void TWinControl::DestroyWnd() {
    SaveHandleState();
    m_Text = GetText();
    DestroyWindowHandle();
}

void TWinControl::DestroyWindowHandle() {
    m_ControlState.Include(csDestroyingHandle);
    const win::HWND hwnd = m_Handle;
    win::DestroyWindow(hwnd);
    if (m_Handle == hwnd) {
        unbind();
    }
    m_Showing = false;
    m_ControlState.Exclude(csDestroyingHandle);
}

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

void TWinControl::bind(win::HWND hwnd) {
    m_Handle = hwnd;
    handleTable()[hwnd] = this;
    win::SetWindowLongPtrA(hwnd, win::GWLP_USERDATA, reinterpret_cast<win::LONG_PTR>(this));
    win::SetWindowLongPtrA(hwnd, win::GWLP_WNDPROC, reinterpret_cast<win::LONG_PTR>(ObjectWndProc));
}

void TWinControl::unbind() {
    if (m_Handle != nullptr) {
        handleTable().erase(m_Handle);
    }
    m_Handle = nullptr;
    m_TrackingLeave = false;
}

win::LRESULT TWinControl::InitWndProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                      win::LPARAM lParam) {
    TWinControl* control = creationControl();
    if (control == nullptr) {
        return win::DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    creationControl() = nullptr;
    control->bind(hwnd);
    return ObjectWndProc(hwnd, msg, wParam, lParam);
}

win::LRESULT TWinControl::ObjectWndProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                        win::LPARAM lParam) {
    TWinControl* control = FindControl(hwnd);
    if (control == nullptr) {
        return win::DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    TMessage message{msg, wParam, lParam, 0};
    control->mainWndProc(message);
    if (msg == win::WM_NCDESTROY && FindControl(hwnd) == control) {
        control->unbind();
    }
    return message.Result;
}

void TWinControl::mainWndProc(TMessage& message) {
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

bool TWinControl::ContainsControl(const TControl* control) const {
    for (const TControl* c = control; c != nullptr; c = c->Parent()) {
        if (c == this) {
            return true;
        }
    }
    return false;
}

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

void TWinControl::RemoveControl(TControl* control) {
    if (TCustomForm* form = GetParentForm()) {
        form->DefocusControl(control, true);
    }
    if (captureSlot() != nullptr && control == captureSlot()) {
        captureSlot() = nullptr;
    }
    if (mouseSlot() == control) {
        mouseSlot() = nullptr;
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

TControl* TWinControl::ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls) const {
    for (auto it = m_Controls.rbegin(); it != m_Controls.rend(); ++it) {
        TControl* c = *it;
        if (!allowWinControls && !isWindowless(c)) {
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

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
    for (TWinControl* c : m_TabList) {
        list.push_back(c);
        c->GetTabOrderList(list);
    }
}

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
        updateBoundsFields(left, top, width, height);
        win::SetWindowPos(m_Handle, nullptr, left, top, width, height,
                          win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    } else {
        updateBoundsFields(left, top, width, height);
        if (sized) {
            Realign();
        }
    }
    if (!InAlign()) {
        UpdateAnchorRules();
        RequestAlign();
    }
}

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

void TWinControl::EnableAlign() {
    if (--m_AlignLevel == 0) {
        Realign();
    }
}

void TWinControl::Realign() {
    if (m_AlignLevel > 0 || m_Realigning || ComponentState().Contains(csLoading) ||
        ComponentState().Contains(csDestroying)) {
        return;
    }
    m_Realigning = true;
    try {
        TRect r = GetClientRect();
        AlignControls(nullptr, r);
    } catch (...) {
        m_Realigning = false;
        throw;
    }
    m_Realigning = false;
}

void TWinControl::AlignControls(TControl*, TRect& rect) {
    auto place = [](TControl* c, int l, int t, int w, int h) {
        c->m_InAlign = true;
        c->SetBounds(l, t, std::max(0, w), std::max(0, h));
        c->m_InAlign = false;
    };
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

void TWinControl::Notification(TComponent* component, TOperation operation) {
    TControl::Notification(component, operation);
}

// ---- showing and painting ----

void TWinControl::UpdateShowing() {
    const bool showing = Visible() && (m_Parent == nullptr ? true : m_Parent->Showing());
    if (showing == m_Showing) {
        return;
    }
    m_Showing = showing;
    if (showing) {
        HandleNeeded();
    }
    for (TControl* child : m_Controls) {
        if (auto* win = dynamic_cast<TWinControl*>(child)) {
            win->UpdateShowing();
        }
    }
    Perform(CM_SHOWINGCHANGED, 0, 0);
}

void TWinControl::Invalidate() {
    if (m_Handle != nullptr) {
        win::InvalidateRect(m_Handle, nullptr, m_ControlStyle.Contains(csOpaque) ? 0 : 1);
    }
}

void TWinControl::Update() {
    if (m_Handle != nullptr) {
        win::UpdateWindow(m_Handle);
    }
}

void TWinControl::Repaint() {
    Invalidate();
    Update();
}

void TWinControl::PaintWindow(win::HDC dc) {
    if (m_DefWndProc == win::DefWindowProcA) {
        return;
    }
    TMessage message{win::WM_PAINT, reinterpret_cast<win::WPARAM>(dc), 0, 0};
    DefaultHandler(message);
}

void TWinControl::PaintHandler(TMessage& message) {
    auto dc = reinterpret_cast<win::HDC>(message.WParam);
    win::PAINTSTRUCT ps;
    const bool own = dc == nullptr;
    if (own) {
        dc = win::BeginPaint(m_Handle, &ps);
    }
    try {
        const int saved = win::SaveDC(dc);
        for (TControl* c : m_Controls) {
            if (isWindowless(c) && c->Visible() && c->ControlStyle().Contains(csOpaque)) {
                const TRect r = c->BoundsRect();
                win::ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
            }
        }
        PaintWindow(dc);
        win::RestoreDC(dc, saved);
        PaintControls(dc, nullptr);
    } catch (...) {
        if (own) {
            win::EndPaint(m_Handle, &ps);
        }
        throw;
    }
    if (own) {
        win::EndPaint(m_Handle, &ps);
    }
}

void TWinControl::PaintControls(win::HDC dc, TControl* first) {
    auto it = m_Controls.begin();
    if (first != nullptr) {
        it = std::find(m_Controls.begin(), m_Controls.end(), first);
    }
    for (; it != m_Controls.end(); ++it) {
        TControl* c = *it;
        if (!isWindowless(c) || !c->Visible()) {
            continue;
        }
        const TRect r = c->BoundsRect();
        if (win::RectVisible(dc, &r) == 0) {
            continue;
        }
        const int saved = win::SaveDC(dc);
        win::OffsetViewportOrgEx(dc, r.left, r.top, nullptr);
        win::IntersectClipRect(dc, 0, 0, r.right - r.left, r.bottom - r.top);
        c->Perform(win::WM_PAINT, reinterpret_cast<win::WPARAM>(dc), 0);
        win::RestoreDC(dc, saved);
    }
}

void TWinControl::PaintTo(win::HDC dc, int x, int y) {
    m_ControlState.Include(csPaintCopy);
    const int saved = win::SaveDC(dc);
    win::OffsetViewportOrgEx(dc, x, y, nullptr);
    win::IntersectClipRect(dc, 0, 0, Width(), Height());
    if (m_Handle != nullptr) {
        // The frame first (edges and scroll bars), then the client area at its origin.
        TRect window;
        win::GetWindowRect(m_Handle, &window);
        TPoint origin;
        win::ClientToScreen(m_Handle, &origin);
        const win::LONG_PTR exStyle = win::GetWindowLongPtrA(m_Handle, win::GWL_EXSTYLE);
        if ((exStyle & win::WS_EX_CLIENTEDGE) != 0) {
            TRect edge = Rect(0, 0, Width(), Height());
            win::DrawEdge(dc, &edge, win::EDGE_SUNKEN, win::BF_RECT);
        }
        win::OffsetViewportOrgEx(dc, origin.x - window.left, origin.y - window.top, nullptr);
        const TRect client = GetClientRect();
        win::IntersectClipRect(dc, 0, 0, client.right, client.bottom);
    }
    Perform(win::WM_ERASEBKGND, reinterpret_cast<win::WPARAM>(dc),
            reinterpret_cast<win::LPARAM>(dc));
    Perform(win::WM_PAINT, reinterpret_cast<win::WPARAM>(dc), 0);
    for (TControl* c : m_Controls) {
        auto* child = dynamic_cast<TWinControl*>(c);
        if (child != nullptr && child->Visible()) {
            child->PaintTo(dc, child->Left(), child->Top());
        }
    }
    win::RestoreDC(dc, saved);
    m_ControlState.Exclude(csPaintCopy);
}

// ---- messages ----

void TWinControl::WndProc(TMessage& message) {
    const win::UINT msg = message.Msg;
    if ((msg >= win::WM_MOUSEMOVE && msg <= win::WM_MBUTTONDBLCLK) &&
        routeMouseToControl(message)) {
        return;
    }
    if (msg == win::WM_MOUSEMOVE) {
        updateMouseControl(this);
    } else if (msg == win::WM_MOUSELEAVE) {
        m_TrackingLeave = false;
        TControl* over = mouseSlot();
        if (over == this || (over != nullptr && isWindowless(over) && over->Parent() == this)) {
            updateMouseControl(nullptr);
        }
    }
    TControl::WndProc(message);
}

bool TWinControl::routeMouseToControl(TMessage& message) {
    TControl* target = nullptr;
    TControl* capture = captureSlot();
    const TPoint pos = Point(win::GET_X_LPARAM(message.LParam), win::GET_Y_LPARAM(message.LParam));
    if (capture != nullptr) {
        if (capture->Parent() == this && isWindowless(capture)) {
            target = capture;
        }
    } else {
        target = ControlAtPos(pos, false);
    }
    if (target == nullptr) {
        return false;
    }
    if (message.Msg == win::WM_MOUSEMOVE) {
        updateMouseControl(target);
    }
    const win::LPARAM local = win::MAKELPARAM(static_cast<win::WORD>(pos.x - target->Left()),
                                              static_cast<win::WORD>(pos.y - target->Top()));
    message.Result = target->Perform(message.Msg, message.WParam, local);
    return true;
}

void TWinControl::updateMouseControl(TControl* over) {
    if (over != nullptr && !m_TrackingLeave && m_Handle != nullptr) {
        win::TRACKMOUSEEVENT track;
        track.dwFlags = win::TME_LEAVE;
        track.hwndTrack = m_Handle;
        m_TrackingLeave = win::TrackMouseEvent(&track) != 0;
    }
    TControl* old = mouseSlot();
    if (over == old) {
        return;
    }
    mouseSlot() = over;
    if (old != nullptr) {
        old->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<win::LPARAM>(old));
    }
    if (over != nullptr && mouseSlot() == over) {
        over->Perform(CM_MOUSEENTER, 0, reinterpret_cast<win::LPARAM>(over));
    }
}

void TWinControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case win::WM_PAINT:
        wmPaint(message);
        return;
    case win::WM_ERASEBKGND:
        wmEraseBkgnd(message);
        return;
    case win::WM_SIZE:
    case win::WM_MOVE:
    case win::WM_WINDOWPOSCHANGED:
        wmSize(message);
        return;
    case win::WM_SETFOCUS:
        wmSetFocus(message);
        return;
    case win::WM_KILLFOCUS:
        wmKillFocus(message);
        return;
    case win::WM_COMMAND:
    case win::WM_CTLCOLORMSGBOX:
    case win::WM_CTLCOLOREDIT:
    case win::WM_CTLCOLORLISTBOX:
    case win::WM_CTLCOLORBTN:
    case win::WM_CTLCOLORDLG:
    case win::WM_CTLCOLORSCROLLBAR:
    case win::WM_CTLCOLORSTATIC:
    case win::WM_HSCROLL:
    case win::WM_VSCROLL:
    case win::WM_DRAWITEM:
        if (!reflectNotification(message)) {
            DefaultHandler(message);
        }
        return;
    case win::WM_CONTEXTMENU:
        wmContextMenu(message);
        return;
    case win::WM_CAPTURECHANGED:
        if (TControl* capture = captureSlot();
            capture == this || (capture != nullptr && capture->Parent() == this)) {
            captureSlot() = nullptr;
        }
        DefaultHandler(message);
        return;
    case win::WM_KEYDOWN:
    case win::WM_SYSKEYDOWN:
        if (!DoKeyDown(message)) {
            DefaultHandler(message);
        }
        return;
    case win::WM_KEYUP:
    case win::WM_SYSKEYUP:
        if (!DoKeyUp(message)) {
            DefaultHandler(message);
        }
        return;
    case win::WM_CHAR:
        if (!DoKeyPress(message)) {
            DefaultHandler(message);
        }
        return;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
        cnKeyDown(message);
        return;
    case CN_CHAR:
        cnChar(message);
        return;
    case CN_SYSCHAR:
        if (TCustomForm* form = GetParentForm()) {
            message.Result = form->Perform(CM_DIALOGCHAR, message.WParam, message.LParam);
        }
        return;
    case CM_ENABLEDCHANGED:
        if (m_Handle != nullptr) {
            win::EnableWindow(m_Handle, Enabled() ? 1 : 0);
        }
        Invalidate();
        return;
    case CM_VISIBLECHANGED:
        UpdateShowing();
        return;
    case CM_SHOWINGCHANGED:
        if (m_Handle != nullptr) {
            win::SetWindowPos(m_Handle, nullptr, 0, 0, 0, 0,
                              win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOZORDER |
                                  win::SWP_NOACTIVATE |
                                  (m_Showing ? win::SWP_SHOWWINDOW : win::SWP_HIDEWINDOW));
        }
        return;
    case CM_FONTCHANGED: {
        if (m_Handle != nullptr) {
            TMessage setFont{win::WM_SETFONT, reinterpret_cast<win::WPARAM>(Font()->Handle()), 1,
                             0};
            DefaultHandler(setFont);
        }
        TMessage notify{CM_PARENTFONTCHANGED, 0, 0, 0};
        for (TControl* c : std::vector<TControl*>(m_Controls)) {
            c->WndProc(notify);
        }
        Invalidate();
        return;
    }
    case CM_COLORCHANGED: {
        m_Brush->SetColor(Color());
        TMessage notify{CM_PARENTCOLORCHANGED, 0, 0, 0};
        for (TControl* c : std::vector<TControl*>(m_Controls)) {
            c->WndProc(notify);
        }
        Invalidate();
        return;
    }
    case CM_ENTER:
        DoEnter();
        return;
    case CM_EXIT:
        DoExit();
        return;
    case CM_FOCUSCHANGED:
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
        Broadcast(message);
        return;
    default:
        TControl::Dispatch(message);
        return;
    }
}

void TWinControl::DefaultHandler(TMessage& message) {
    if (m_Handle == nullptr) {
        TControl::DefaultHandler(message);
        return;
    }
    switch (message.Msg) {
    case CN_CTLCOLORMSGBOX:
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORLISTBOX:
    case CN_CTLCOLORBTN:
    case CN_CTLCOLORDLG:
    case CN_CTLCOLORSCROLLBAR:
    case CN_CTLCOLORSTATIC: {
        const auto dc = reinterpret_cast<win::HDC>(message.WParam);
        win::SetTextColor(dc, ColorToRGB(Font()->Color()));
        win::SetBkColor(dc, ColorToRGB(m_Brush->Color()));
        message.Result = reinterpret_cast<win::LRESULT>(m_Brush->Handle());
        return;
    }
    case win::WM_PAINT:
        if (message.WParam != 0 && m_DefWndProc != win::DefWindowProcA) {
            message.Result = win::CallWindowProcA(m_DefWndProc, m_Handle, win::WM_PRINTCLIENT,
                                                  message.WParam, kPrintClient);
            return;
        }
        break;
    default:
        // Component messages and reflections are the toolkit's; the window classes never see them.
        if (message.Msg >= CM_BASE && message.Msg < CM_BASE + 0x1000) {
            return;
        }
        break;
    }
    message.Result =
        win::CallWindowProcA(m_DefWndProc, m_Handle, message.Msg, message.WParam, message.LParam);
}

bool TWinControl::reflectNotification(TMessage& message) {
    win::HWND child = reinterpret_cast<win::HWND>(message.LParam);
    if (message.Msg == win::WM_DRAWITEM) {
        const auto* draw = reinterpret_cast<const win::DRAWITEMSTRUCT*>(message.LParam);
        if (draw == nullptr || draw->CtlType == win::ODT_MENU) {
            return false;
        }
        child = draw->hwndItem;
    }
    TWinControl* control = FindControl(child);
    if (control == nullptr || control == this) {
        return false;
    }
    message.Result = control->Perform(CN_BASE + message.Msg, message.WParam, message.LParam);
    return true;
}

void TWinControl::wmPaint(TMessage& message) {
    bool windowless = false;
    for (TControl* c : m_Controls) {
        windowless = windowless || isWindowless(c);
    }
    if (!windowless && !m_ControlState.Contains(csCustomPaint)) {
        DefaultHandler(message);
        return;
    }
    PaintHandler(message);
}

void TWinControl::wmEraseBkgnd(TMessage& message) {
    const auto dc = reinterpret_cast<win::HDC>(message.WParam);
    if (dc != nullptr) {
        const TRect r = GetClientRect();
        win::FillRect(dc, &r, m_Brush->Handle());
    }
    message.Result = 1;
}

void TWinControl::wmSize(TMessage& message) {
    DefaultHandler(message);
    if (m_Handle == nullptr) {
        return;
    }
    TRect r;
    win::GetWindowRect(m_Handle, &r);
    const win::HWND parent = win::GetParent(m_Handle);
    if (parent != nullptr &&
        (win::GetWindowLongPtrA(m_Handle, win::GWL_STYLE) & win::WS_CHILD) != 0) {
        win::MapWindowPoints(nullptr, parent, reinterpret_cast<win::LPPOINT>(&r), 2);
    }
    const bool sized = r.right - r.left != Width() || r.bottom - r.top != Height();
    updateBoundsFields(r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (sized || message.Msg == win::WM_SIZE) {
        Realign();
    }
}

void TWinControl::wmSetFocus(TMessage& message) {
    DefaultHandler(message);
    if (TCustomForm* form = GetParentForm()) {
        form->SetFocusedControl(this);
    }
}

void TWinControl::wmKillFocus(TMessage& message) {
    DefaultHandler(message);
}

void TWinControl::cnKeyDown(TMessage& message) {
    message.Result = 1;
    win::LRESULT mask = 0;
    switch (message.WParam) {
    case win::VK_TAB:
        mask = win::DLGC_WANTTAB;
        break;
    case win::VK_LEFT:
    case win::VK_RIGHT:
    case win::VK_UP:
    case win::VK_DOWN:
        mask = win::DLGC_WANTARROWS;
        break;
    case win::VK_RETURN:
    case win::VK_ESCAPE:
    case win::VK_CANCEL:
        mask = win::DLGC_WANTALLKEYS;
        break;
    default:
        break;
    }
    TCustomForm* form = GetParentForm();
    if (mask != 0 && form != nullptr &&
        Perform(CM_WANTSPECIALKEY, message.WParam, message.LParam) == 0 &&
        (Perform(win::WM_GETDLGCODE, 0, 0) & mask) == 0 &&
        form->Perform(CM_DIALOGKEY, message.WParam, message.LParam) != 0) {
        return;
    }
    message.Result = 0;
}

void TWinControl::cnChar(TMessage& message) {
    TCustomForm* form = GetParentForm();
    if (form != nullptr && (Perform(win::WM_GETDLGCODE, 0, 0) & win::DLGC_WANTCHARS) == 0 &&
        form->Perform(CM_DIALOGCHAR, message.WParam, message.LParam) != 0) {
        message.Result = 1;
        return;
    }
    message.Result = 0;
}

void TWinControl::wmContextMenu(TMessage& message) {
    TPoint screen = Point(win::GET_X_LPARAM(message.LParam), win::GET_Y_LPARAM(message.LParam));
    TControl* target = this;
    if (screen.x != -1 || screen.y != -1) {
        if (TControl* child = ControlAtPos(ScreenToClient(screen), false)) {
            target = child;
        }
    } else {
        screen = ClientToScreen(Point(0, 0));
    }
    TPopupMenu* menu = target->PopupMenu();
    if (menu != nullptr && menu->AutoPopup()) {
        menu->SetPopupComponent(target);
        menu->Popup(screen.x, screen.y);
        message.Result = 1;
        return;
    }
    DefaultHandler(message);
}

bool TWinControl::DoKeyDown(TMessage& message) {
    auto key = static_cast<win::WORD>(message.WParam);
    KeyDown(key, KeyDataToShiftState(message.LParam));
    if (key == 0) {
        return true;
    }
    message.WParam = key;
    return false;
}

bool TWinControl::DoKeyUp(TMessage& message) {
    auto key = static_cast<win::WORD>(message.WParam);
    KeyUp(key, KeyDataToShiftState(message.LParam));
    if (key == 0) {
        return true;
    }
    message.WParam = key;
    return false;
}

bool TWinControl::DoKeyPress(TMessage& message) {
    if (message.WParam >= 128) {
        return false;
    }
    char key = static_cast<char>(message.WParam);
    KeyPress(key);
    if (key == 0) {
        return true;
    }
    message.WParam = static_cast<unsigned char>(key);
    return false;
}

void TWinControl::KeyDown(win::WORD& key, TShiftState shift) {
    if (m_OnKeyDown) {
        m_OnKeyDown(this, key, shift);
    }
}

void TWinControl::KeyUp(win::WORD& key, TShiftState shift) {
    if (m_OnKeyUp) {
        m_OnKeyUp(this, key, shift);
    }
}

void TWinControl::KeyPress(char& key) {
    if (m_OnKeyPress) {
        m_OnKeyPress(this, key);
    }
}

// ---- text ----

std::string TWinControl::GetText() const {
    if (m_Handle == nullptr) {
        return m_Text;
    }
    const int length = win::GetWindowTextLengthA(m_Handle);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = win::GetWindowTextA(m_Handle, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(0, copied)));
    return text;
}

void TWinControl::SetTextBuf(const std::string& value) {
    if (m_Handle == nullptr) {
        m_Text = value;
        return;
    }
    win::SetWindowTextA(m_Handle, value.c_str());
}

} // namespace vcl
