/*
 * Publishes the streamed properties of size constraints and forms, and implements a top-level
 * form. It builds window styles from the border style and icons, sizes the form to its visible
 * children, tracks the active and focused controls, and handles showing, closing and a modal
 * message loop. Client sizes read while loading are held in pending fields until Loaded applies
 * them, and AdjustSize then runs. m_ActiveControl and m_FocusedControl are cleared by Notification
 * when their control is removed, and by DefocusControl. Dispatch routes toolkit and window
 * messages to these methods.
 */
#include "platform/vcl/forms.h"

#include "platform/vcl/filer.h"
#include "platform/win/scope_exit.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"

#include <algorithm>

namespace vcl {

namespace {

// Each name table is a function-local static, built on the first call and shared by every later
// one; the publishers below pass it to Enum or Set.
const TEnumInfo& BorderStyleInfo() {
    static const TEnumInfo info{
        "TFormBorderStyle",
        {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"}};
    return info;
}

const TEnumInfo& BorderIconInfo() {
    static const TEnumInfo info{"TBorderIcon",
                                {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"}};
    return info;
}

const TEnumInfo& PositionInfo() {
    static const TEnumInfo info{"TPosition",
                                {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                                 "poScreenCenter", "poDesktopCenter", "poMainFormCenter",
                                 "poOwnerFormCenter"}};
    return info;
}

const TEnumInfo& WindowStateInfo() {
    static const TEnumInfo info{"TWindowState", {"wsNormal", "wsMinimized", "wsMaximized"}};
    return info;
}

} // namespace

// ---- TSizeConstraints ----

const TMetaClass& TSizeConstraints::StaticClass() {
    // A stored 0 is the default for each limit, and Apply treats a maximum of 0 as no limit at
    // all.
    static const TClassOf<TSizeConstraints> meta(
        "TSizeConstraints", &TPersistent::StaticClass(), [](TPublisher<TSizeConstraints>& p) {
            p.Integer("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight)
                .Default(0);
            p.Integer("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth)
                .Default(0);
            p.Integer("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight)
                .Default(0);
            p.Integer("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth)
                .Default(0);
        });
    return meta;
}

// Minimums are applied after maximums, so a minimum wins when the two conflict. With MaxWidth 500
// and MinWidth 600, a width of 800 becomes 500 and then 600.
void TSizeConstraints::Apply(int& width, int& height) const {
    if (m_MaxWidth > 0) {
        width = std::min(width, m_MaxWidth);
    }
    if (m_MaxHeight > 0) {
        height = std::min(height, m_MaxHeight);
    }
    // A zero minimum leaves any non-negative size as it is, so no positivity check is needed here
    // as it is for the maximums.
    width = std::max(width, m_MinWidth);
    height = std::max(height, m_MinHeight);
}

// ---- TCustomForm ----

const TMetaClass& TCustomForm::StaticClass() {
    static const TClassOf<TCustomForm> meta(
        "TCustomForm", &TScrollingWinControl::StaticClass(), [](TPublisher<TCustomForm>& p) {
            p.Component("ActiveControl", &TWinControl::StaticClass, &TCustomForm::ActiveControl,
                        &TCustomForm::SetActiveControl);
            p.Bool("AutoSize", &TCustomForm::AutoSize, &TCustomForm::SetAutoSize).Default(0);
            // By default the system menu, minimize and maximize icons are on, and biHelp is off.
            p.Set("BorderIcons", BorderIconInfo(), &TCustomForm::BorderIcons,
                  &TCustomForm::SetBorderIcons)
                .Default(TBorderIcons{biSystemMenu, biMinimize, biMaximize}.Bits());
            p.Enum("BorderStyle", BorderStyleInfo(), &TCustomForm::BorderStyle,
                   &TCustomForm::SetBorderStyle)
                .Default(static_cast<int>(bsSizeable));
            p.String("Caption", &TCustomForm::Caption, &TCustomForm::SetCaption);
            // The client sizes are read through the Stored getters and written through setters
            // that defer the value while the form is loading.
            p.Integer("ClientHeight", &TCustomForm::StoredClientHeight,
                      &TCustomForm::SetClientHeight);
            p.Integer("ClientWidth", &TCustomForm::StoredClientWidth, &TCustomForm::SetClientWidth);
            p.Object("Constraints", TSizeConstraints::StaticClass(),
                     [](const TCustomForm& f) { return f.Constraints(); });
            // The icon is written only when it holds an image, so a form without one streams no
            // Icon entry.
            p.Object("Icon", TIcon::StaticClass(), [](const TCustomForm& f) {
                 return f.Icon();
             }).Stored([](const TObject& o) {
                return !static_cast<const TCustomForm&>(o).Icon()->Empty();
            });
            p.Bool("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview).Default(0);
            p.Bool("OldCreateOrder", &TCustomForm::OldCreateOrder, &TCustomForm::SetOldCreateOrder);
            p.Integer("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch);
            p.Enum("Position", PositionInfo(), &TCustomForm::Position, &TCustomForm::SetPosition)
                .Default(0);
            p.Bool("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled).Default(1);
            p.Integer("TextHeight", &TCustomForm::TextHeight, &TCustomForm::SetTextHeight);
            p.Enum("WindowState", WindowStateInfo(), &TCustomForm::WindowState,
                   &TCustomForm::SetWindowState)
                .Default(0);
            p.Event("OnActivate", &TCustomForm::OnActivate, &TCustomForm::SetOnActivate);
            p.Event("OnClose", &TCustomForm::OnClose, &TCustomForm::SetOnClose);
            p.Event("OnCloseQuery", &TCustomForm::OnCloseQuery, &TCustomForm::SetOnCloseQuery);
            p.Event("OnCreate", &TCustomForm::OnCreate, &TCustomForm::SetOnCreate);
            p.Event("OnDeactivate", &TCustomForm::OnDeactivate, &TCustomForm::SetOnDeactivate);
            p.Event("OnDestroy", &TCustomForm::OnDestroy, &TCustomForm::SetOnDestroy);
            p.Event("OnHide", &TCustomForm::OnHide, &TCustomForm::SetOnHide);
            p.Event("OnShow", &TCustomForm::OnShow, &TCustomForm::SetOnShow);
        });
    return meta;
}

const TMetaClass& TForm::StaticClass() {
    static const TClassOf<TForm> meta("TForm", &TCustomForm::StaticClass());
    return meta;
}

// A new form starts hidden at 320 x 240 with the button-face colour, and registers itself with
// Screen.
TCustomForm::TCustomForm(TComponent* owner)
    : TScrollingWinControl(owner), m_Icon(std::make_unique<TIcon>()),
      m_Constraints(std::make_unique<TSizeConstraints>()) {
    m_ControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                                   csDoubleClicks};
    SetVisible(false);
    SetParentFont(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
    Screen->AddForm(this);
}

// OnDestroy runs first, while the form is still whole. An exception from it goes to
// Application->HandleException so that unregistering and freeing still happen.
TCustomForm::~TCustomForm() {
    if (m_OnDestroy) {
        try {
            m_OnDestroy(this);
        } catch (...) {
            Application->HandleException(this);
        }
    }
    Screen->RemoveForm(this);
    if (Application->m_MainForm == this) {
        Application->m_MainForm = nullptr;
    }
    // Owned components are destroyed before the window handle.
    DestroyComponents();
    DestroyHandle();
}

// The two base classes have no resource of their own, so only derived form classes read one. The
// resource is the one named after the class.
void TCustomForm::ReadFromResource() {
    const TMetaClass& cls = ClassType();
    if (&cls == &TForm::StaticClass() || &cls == &TCustomForm::StaticClass()) {
        return;
    }
    // The class is registered before reading if it is not already known by name, so the reader can
    // look it up.
    if (GetClass(cls.ClassName()) == nullptr) {
        RegisterClass(cls);
    }
    TResourceStream stream(cls.ClassName());
    ReadComponentRes(stream, *this);
}

void TCustomForm::DoCreate() {
    if (m_OnCreate) {
        m_OnCreate(this);
    }
}

// The base's style and extended style are replaced rather than extended, and the window gets no
// parent.
void TCustomForm::CreateParams(TCreateParams& params) {
    TScrollingWinControl::CreateParams(params);
    params.Style = win::WS_CLIPCHILDREN;
    params.ExStyle = 0;
    params.WndParent = nullptr;
    switch (m_BorderStyle) {
    case TFormBorderStyle::bsNone:
        params.Style |= win::WS_POPUP;
        break;
    case TFormBorderStyle::bsSingle:
        params.Style |= win::WS_CAPTION | win::WS_BORDER;
        break;
    case TFormBorderStyle::bsToolWindow:
        params.Style |= win::WS_CAPTION | win::WS_BORDER;
        params.ExStyle |= win::WS_EX_TOOLWINDOW;
        break;
    case TFormBorderStyle::bsSizeToolWin:
        params.Style |= win::WS_CAPTION | win::WS_THICKFRAME;
        params.ExStyle |= win::WS_EX_TOOLWINDOW;
        break;
    case TFormBorderStyle::bsDialog:
        params.Style |= win::WS_POPUP | win::WS_CAPTION;
        params.ExStyle |= win::WS_EX_DLGMODALFRAME;
        break;
    default:
        params.Style |= win::WS_CAPTION | win::WS_THICKFRAME;
        break;
    }
    // WS_CAPTION is several bits, so all of them must be set. bsNone yields no caption and
    // therefore no system menu or boxes.
    const bool caption = (params.Style & win::WS_CAPTION) == win::WS_CAPTION;
    if (caption && m_BorderIcons.Contains(biSystemMenu)) {
        params.Style |= win::WS_SYSMENU;
    }
    // Minimize and maximize boxes are only given to bsSizeable and bsSingle. A bsDialog with every
    // icon gets popup, caption and system menu, but no boxes.
    const bool fullFrame = m_BorderStyle == bsSizeable || m_BorderStyle == bsSingle;
    if (caption && fullFrame && m_BorderIcons.Contains(biMinimize)) {
        params.Style |= win::WS_MINIMIZEBOX;
    }
    if (caption && fullFrame && m_BorderIcons.Contains(biMaximize)) {
        params.Style |= win::WS_MAXIMIZEBOX;
    }
    if (!Enabled()) {
        params.Style |= win::WS_DISABLED;
    }
}

void TCustomForm::CreateWnd() {
    TScrollingWinControl::CreateWnd();
    // The form's own icon is used when it has one, otherwise the application's. Nothing is sent
    // when both are empty.
    const TIcon* icon = !m_Icon->Empty() ? m_Icon.get() : Application->Icon();
    if (!icon->Empty()) {
        win::SendMessageA(WindowHandle(), win::WM_SETICON, win::ICON_BIG,
                          reinterpret_cast<win::LPARAM>(icon->Handle()));
    }
}

// RecreateWnd makes the new style take effect through CreateParams. An unchanged value skips the
// costly recreation.
void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
    if (value == m_BorderStyle) {
        return;
    }
    m_BorderStyle = value;
    RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons value) {
    if (value == m_BorderIcons) {
        return;
    }
    m_BorderIcons = value;
    RecreateWnd();
}

// The state is always stored. Without a shown window it is applied later, when ShowingChanged
// chooses the show command.
void TCustomForm::SetWindowState(TWindowState value) {
    m_WindowState = value;
    if (!HandleAllocated() || !Showing()) {
        return;
    }
    const int show = value == wsMinimized   ? win::SW_MINIMIZE
                     : value == wsMaximized ? win::SW_MAXIMIZE
                                            : win::SW_RESTORE;
    win::ShowWindow(WindowHandle(), show);
}

// Turning AutoSize on fits the form at once. Turning it off keeps the current size.
void TCustomForm::SetAutoSize(bool value) {
    m_AutoSize = value;
    if (value) {
        AdjustSize();
    }
}

// The frame width, Width() minus ClientWidth(), is kept. With Width 328, ClientWidth 320 and a
// value of 400, the width becomes 408.
void TCustomForm::SetClientWidth(int value) {
    if (ComponentState().Contains(csLoading)) {
        m_PendingClientWidth = value;
        return;
    }
    SetWidth(Width() - ClientWidth() + value);
}

void TCustomForm::SetClientHeight(int value) {
    if (ComponentState().Contains(csLoading)) {
        m_PendingClientHeight = value;
        return;
    }
    SetHeight(Height() - ClientHeight() + value);
}

// A value of -1 means nothing is pending. std::exchange clears the field before the setter runs,
// so each stored value is applied once.
void TCustomForm::Loaded() {
    TScrollingWinControl::Loaded();
    if (m_PendingClientWidth >= 0) {
        SetClientWidth(std::exchange(m_PendingClientWidth, -1));
    }
    if (m_PendingClientHeight >= 0) {
        SetClientHeight(std::exchange(m_PendingClientHeight, -1));
    }
    // Auto-size runs last, after the deferred client sizes, and can override them.
    AdjustSize();
}

// Children are aligned, then auto-size may resize the form. If the client rectangle changed, a
// second pass aligns the children in the new area.
void TCustomForm::AlignControls(TControl* control, TRect& rect) {
    TScrollingWinControl::AlignControls(control, rect);
    const TRect before = GetClientRect();
    AdjustSize();
    const TRect after = GetClientRect();
    if (!(before == after)) {
        TRect r = after;
        TScrollingWinControl::AlignControls(control, r);
    }
}

void TCustomForm::AdjustSize() {
    // m_AutoSizing stops re-entry from SetBounds, which can realign and call back here. Loading or
    // destroying forms are not sized.
    if (!m_AutoSize || m_AutoSizing || ComponentState().Contains(csLoading) ||
        ComponentState().Contains(csDestroying)) {
        return;
    }
    int right = 0;
    int bottom = 0;
    bool any = false;
    // The form is fitted to the largest right and bottom edges among the visible children. Hidden
    // children are ignored.
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        // Half-read children would shrink the form and skew the anchors of the others.
        if (c->ComponentState().Contains(csLoading)) {
            return;
        }
        if (!c->Visible()) {
            continue;
        }
        any = true;
        TRect b = c->BoundsRect();
        // Anchored edges follow the form; where they were put is what the form must fit.
        if (c->Align() == alNone && c->Anchors().Contains(akRight)) {
            b.right = c->ExplicitBounds().right;
        }
        if (c->Align() == alNone && c->Anchors().Contains(akBottom)) {
            b.bottom = c->ExplicitBounds().bottom;
        }
        right = std::max<int>(right, b.right);
        bottom = std::max<int>(bottom, b.bottom);
    }
    // The size is left alone when no child is visible or the client area already fits exactly.
    if (!any || (right == ClientWidth() && bottom == ClientHeight())) {
        return;
    }
    m_AutoSizing = true;
    // The guard flag is cleared on every exit from this scope, including an exception from
    // SetBounds.
    const scope::OnExit sized([this] { m_AutoSizing = false; });
    // The frame is kept around the new client size. With a frame of 8 x 27, children reaching 250,
    // 180 give bounds of 258 x 207.
    SetBounds(Left(), Top(), Width() - ClientWidth() + right, Height() - ClientHeight() + bottom);
}

// Non-visual components (those without a parent) are reported first. Then come direct child
// controls owned by `root`; controls with another owner are skipped.
void TCustomForm::GetChildren(const TGetChildProc& proc, TComponent* root) {
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* c = Components(i);
        if (!c->HasParent()) {
            proc(c);
        }
    }
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (c->Owner() == root) {
            proc(c);
        }
    }
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
    // Stale pointers are dropped before the base class handles the removal.
    if (operation == opRemove) {
        if (component == m_ActiveControl) {
            m_ActiveControl = nullptr;
        }
        if (component == m_FocusedControl) {
            m_FocusedControl = nullptr;
        }
    }
    TScrollingWinControl::Notification(component, operation);
}

// ---- focus ----

void TCustomForm::SetActiveControl(TWinControl* control) {
    if (control == m_ActiveControl) {
        return;
    }
    // Null, the form itself, or any contained control is accepted. While csReading, the
    // containment check is skipped entirely.
    if (control != nullptr && control != this && !ContainsControl(control) &&
        !ComponentState().Contains(csReading)) {
        throw EInvalidOperation("Invalid active control");
    }
    m_ActiveControl = control;
    if (control != nullptr) {
        // Free notification makes Notification clear m_ActiveControl if this control is freed.
        control->FreeNotification(this);
        // Focus moves only when the form is active. Otherwise the control takes focus on the next
        // WM_ACTIVATE.
        if (m_Active && control->CanFocus()) {
            win::SetFocus(control->Handle());
        }
    }
}

// Unlike SetActiveControl, focus is set whenever the form is showing, active or not. Null or
// unfocusable controls are ignored.
void TCustomForm::FocusControl(TWinControl* control) {
    if (control == nullptr || !control->CanFocus()) {
        return;
    }
    SetActiveControl(control);
    if (HandleAllocated() && Showing()) {
        win::SetFocus(control->Handle());
    }
}

void TCustomForm::SetFocusedControl(TWinControl* control) {
    if (control == m_FocusedControl) {
        return;
    }
    TWinControl* old = m_FocusedControl;
    m_FocusedControl = control;
    // Focusing the form itself, or nothing, leaves m_ActiveControl as it was.
    if (control != this && control != nullptr) {
        m_ActiveControl = control;
        control->FreeNotification(this);
    }
    if (old != nullptr) {
        // CM_EXIT goes to the old control before CM_ENTER goes to the new one.
        old->Perform(CM_EXIT, 0, 0);
    }
    // m_FocusedControl is checked again because the CM_EXIT handler may have moved focus
    // elsewhere.
    if (control != nullptr && m_FocusedControl == control) {
        control->Perform(CM_ENTER, 0, 0);
    }
    // The form is told of the change with the new control, possibly null, as LParam.
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<win::LPARAM>(control));
}

void TCustomForm::DefocusControl(TControl* control, bool) {
    // A control counts as inside when it is `control` itself or any control on its parent chain up
    // to the top. The second parameter is not used.
    auto inside = [control](TWinControl* c) {
        for (TControl* p = c; p != nullptr; p = p->Parent()) {
            if (p == control) {
                return true;
            }
        }
        return false;
    };
    if (m_ActiveControl != nullptr && inside(m_ActiveControl)) {
        m_ActiveControl = nullptr;
    }
    if (m_FocusedControl != nullptr && inside(m_FocusedControl)) {
        m_FocusedControl = nullptr;
    }
}

// ---- showing, closing, modal loops ----

void TCustomForm::ApplyPosition() {
    // m_Positioned is set even for positions that do not move the form, so each form is placed at
    // most once here.
    if (m_Positioned) {
        return;
    }
    m_Positioned = true;
    TRect area;
    switch (m_Position) {
    case TPosition::poScreenCenter:
    case TPosition::poDesktopCenter:
        // Screen and desktop centring both centre on the full screen size.
        area = Rect(0, 0, Screen->Width(), Screen->Height());
        break;
    case TPosition::poMainFormCenter:
    case TPosition::poOwnerFormCenter: {
        // Main-form and owner-form centring both use the main form's bounds. They fall back to the
        // screen when there is no main form or this is it.
        TCustomForm* over = Application->MainForm();
        if (over == nullptr || over == this) {
            area = Rect(0, 0, Screen->Width(), Screen->Height());
        } else {
            area = over->BoundsRect();
        }
        break;
    }
    default:
        return;
    }
    // Centred in `area`. On a 1024 x 768 screen, a 320 x 240 form goes to (352, 264).
    SetBounds(area.left + (area.right - area.left - Width()) / 2,
              area.top + (area.bottom - area.top - Height()) / 2, Width(), Height());
}

void TCustomForm::ShowingChanged() {
    // Without a handle there is no window to show or hide.
    if (!HandleAllocated()) {
        return;
    }
    if (Showing()) {
        // The form is positioned and OnShow fires before the window appears, so it appears in
        // place.
        ApplyPosition();
        DoShow();
        if (m_ActiveControl == nullptr) {
            // With no active control, one is chosen through FindNextControl before showing.
            m_ActiveControl = FindNextControl(nullptr, true, true, false);
        }
        const int show = m_WindowState == wsMinimized   ? win::SW_SHOWMINIMIZED
                         : m_WindowState == wsMaximized ? win::SW_SHOWMAXIMIZED
                                                        : win::SW_SHOWNORMAL;
        win::ShowWindow(WindowHandle(), show);
        win::SetActiveWindow(WindowHandle());
    } else {
        DoHide();
        win::ShowWindow(WindowHandle(), win::SW_HIDE);
    }
}

void TCustomForm::DoShow() {
    if (m_OnShow) {
        m_OnShow(this);
    }
}

void TCustomForm::DoHide() {
    if (m_OnHide) {
        m_OnHide(this);
    }
}

void TCustomForm::DoClose(TCloseAction& action) {
    if (m_OnClose) {
        m_OnClose(this, action);
    }
}

bool TCustomForm::CloseQuery() {
    // Closing is allowed unless an OnCloseQuery handler sets the flag to false.
    bool canClose = true;
    if (m_OnCloseQuery) {
        m_OnCloseQuery(this, canClose);
    }
    return canClose;
}

void TCustomForm::Close() {
    // Inside ShowModal, closing only sets mrCancel. The modal loop then runs CloseModal, which
    // asks the queries.
    if (m_Modal) {
        m_ModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) {
        return;
    }
    // The default action is to hide, and an OnClose handler can change it. caNone cancels the
    // close.
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) {
        return;
    }
    // Closing the main form terminates the application, whatever the non-caNone action is.
    if (Application->MainForm() == this) {
        Application->Terminate();
    } else if (action == caHide) {
        Hide();
    } else if (action == caMinimize) {
        SetWindowState(wsMinimized);
    } else {
        Release();
    }
}

void TCustomForm::Release() {
    // Freeing is posted as CM_RELEASE, so the form is destroyed from Dispatch after the current
    // handler returns. A form without a handle is not freed here.
    if (HandleAllocated()) {
        win::PostMessageA(WindowHandle(), CM_RELEASE, 0, 0);
    }
}

void TCustomForm::BringToFrontWindow() {
    if (HandleAllocated()) {
        win::SetForegroundWindow(WindowHandle());
    }
}

void TCustomForm::CloseModal() {
    TCloseAction action = caNone;
    // A refused query, or OnClose setting caNone, resets the result to mrNone, which keeps the
    // modal loop running.
    if (CloseQuery()) {
        action = caHide;
        DoClose(action);
    }
    if (action == caNone) {
        m_ModalResult = mrNone;
    }
}

TModalResult TCustomForm::ShowModal() {
    // A form that is visible, disabled or already modal cannot be shown modally.
    if (Visible() || !Enabled() || m_Modal) {
        throw EInvalidOperation("Cannot make a visible window modal");
    }
    // Only windows that this call disabled are recorded, so windows that were already disabled
    // stay disabled afterwards.
    std::vector<win::HWND> disabled;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* form = Screen->Forms(i);
        if (form != this && form->HandleAllocated() &&
            win::IsWindowEnabled(form->WindowHandle()) != 0) {
            win::EnableWindow(form->WindowHandle(), 0);
            disabled.push_back(form->WindowHandle());
        }
    }
    m_Modal = true;
    ++Application->m_ModalLevel;
    m_ModalResult = mrNone;
    // Ending the modal state, re-enabling the recorded windows and hiding run on both the normal
    // and the exception path.
    auto finish = [&] {
        m_Modal = false;
        --Application->m_ModalLevel;
        for (win::HWND hwnd : disabled) {
            win::EnableWindow(hwnd, 1);
        }
        Hide();
    };
    try {
        Show();
        while (m_ModalResult == mrNone) {
            Application->HandleMessage();
            // Termination ends the loop with mrCancel and skips the close queries.
            if (Application->Terminated()) {
                m_ModalResult = mrCancel;
            } else if (m_ModalResult != mrNone) {
                CloseModal();
            }
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return m_ModalResult;
}

// ---- messages ----

void TCustomForm::CMDialogKey(TMessage& message) {
    // GetKeyState is negative while a key is down, so navigation keys are only handled when Alt is
    // not held.
    if (win::GetKeyState(win::VK_MENU) >= 0) {
        switch (message.WParam) {
        case win::VK_TAB:
            if (win::GetKeyState(win::VK_CONTROL) >= 0) {
                // Tab moves to the next tab stop, or the previous one with Shift. Ctrl+Tab falls
                // through to the base class.
                SelectNext(m_ActiveControl, win::GetKeyState(win::VK_SHIFT) >= 0, true);
                message.Result = 1;
                return;
            }
            break;
        case win::VK_LEFT:
        case win::VK_RIGHT:
        case win::VK_UP:
        case win::VK_DOWN:
            // Arrow keys move among the siblings of the active control: forward for right and
            // down, backward for left and up. The key is not passed on even when there is nothing
            // to move.
            if (m_ActiveControl != nullptr && m_ActiveControl->Parent() != nullptr) {
                m_ActiveControl->Parent()->SelectNext(
                    m_ActiveControl,
                    message.WParam == win::VK_RIGHT || message.WParam == win::VK_DOWN, false);
                message.Result = 1;
            }
            return;
        default:
            break;
        }
    }
    TScrollingWinControl::Dispatch(message);
}

void TCustomForm::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CM_SHOWINGCHANGED:
        ShowingChanged();
        return;
    case CM_DIALOGKEY:
        CMDialogKey(message);
        return;
    case CM_RELEASE:
        // The form is destroyed here, so the handler returns at once without touching members.
        Free();
        return;
    case win::WM_CLOSE:
        Close();
        return;
    case win::WM_ACTIVATE:
        // The base class runs first. Then m_Active follows the low word of WParam, focus returns
        // to the remembered control, and OnActivate fires.
        TScrollingWinControl::Dispatch(message);
        m_Active = win::LOWORD(message.WParam) != win::WA_INACTIVE;
        if (m_Active) {
            Screen->SetActiveForm(this);
            if (m_ActiveControl != nullptr && m_ActiveControl->CanFocus()) {
                win::SetFocus(m_ActiveControl->Handle());
            }
            if (m_OnActivate) {
                m_OnActivate(this);
            }
        } else if (m_OnDeactivate) {
            m_OnDeactivate(this);
        }
        return;
    case win::WM_SETFOCUS:
        // Focus given to the form is passed on to its active control when that control can take
        // it.
        if (m_ActiveControl != nullptr && m_ActiveControl != this && m_ActiveControl->CanFocus()) {
            win::SetFocus(m_ActiveControl->Handle());
            return;
        }
        break;
    case win::WM_SYSCOMMAND:
        if (Application->MainForm() == this) {
            // The low four bits of WParam are used internally by the system, so they are masked
            // off before comparing commands.
            const win::WPARAM command = message.WParam & 0xFFF0;
            // For the main form, minimize and restore go through Application instead of the
            // window.
            if (command == win::SC_MINIMIZE) {
                Application->Minimize();
                return;
            }
            if (command == win::SC_RESTORE && Application->Minimized()) {
                Application->Restore();
                return;
            }
        }
        break;
    case win::WM_SIZE:
        TScrollingWinControl::Dispatch(message);
        if (Application->MainForm() == this) {
            // The application's minimized flag follows the main form, and OnMinimize or OnRestore
            // fires only on a change of state.
            if (message.WParam == win::SIZE_MINIMIZED && !Application->Minimized()) {
                Application->m_Minimized = true;
                if (Application->OnMinimize()) {
                    Application->OnMinimize()(Application);
                }
            } else if (message.WParam != win::SIZE_MINIMIZED && Application->Minimized()) {
                Application->m_Minimized = false;
                if (Application->OnRestore()) {
                    Application->OnRestore()(Application);
                }
            }
        }
        return;
    case win::WM_GETMINMAXINFO: {
        TScrollingWinControl::Dispatch(message);
        auto* info = reinterpret_cast<win::MINMAXINFO*>(message.LParam);
        if (info != nullptr) {
            const TSizeConstraints& c = *m_Constraints;
            // Only positive constraints override the tracking limits; a 0 keeps the limits the
            // base class left in `info`.
            if (c.MinWidth() > 0) {
                info->ptMinTrackSize.x = c.MinWidth();
            }
            if (c.MinHeight() > 0) {
                info->ptMinTrackSize.y = c.MinHeight();
            }
            if (c.MaxWidth() > 0) {
                info->ptMaxTrackSize.x = c.MaxWidth();
            }
            if (c.MaxHeight() > 0) {
                info->ptMaxTrackSize.y = c.MaxHeight();
            }
        }
        return;
    }
    default:
        break;
    }
    TScrollingWinControl::Dispatch(message);
}

} // namespace vcl
