/*
 * Implements TVoDefaultForm, a component that hooks its owner form once loaded and draws the
 * form's frame itself, and TVoForm, which adds a theme link. Setters store their value and, unless
 * the component is loading, designing or destroying (Quiet), call Update or redraw the non-client
 * area. Loaded completes setup: it hooks the form, takes a client DC for m_Canvas and applies the
 * wanted Active state, so SetActive before Loaded only records that state. A registered painter
 * lets a form's transparent children ask its frame for their background. The window-info helpers
 * turn border style, state and border icons into the theme's subclass, draw states and caption
 * buttons.
 */
#include "skin/controls/default_form.h"
#include "skin/controls/form_state_host.h"

#include "platform/vcl/menus.h"
#include "platform/win/gdi/user_draw.h"
#include "platform/win/system/system.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/window.h"
#include "skin/controls/scroll_bar.h"

namespace vo {

namespace {

// Transparent children of a form ask the form's frame for their background; a form without one
// is filled with its colour.
bool PaintFormBackground(TCanvas& canvas, const TvoBackground& request) {
    // This returns false only when the parent is not a form; every form case is handled.
    auto* form = dynamic_cast<vcl::TCustomForm*>(request.Parent);
    if (form == nullptr) {
        return false;
    }
    TVoDefaultForm* frame = GetParentQmForm(form);
    const bool designing = form->ComponentState().Contains(vcl::csDesigning);
    // With no active frame, or in the designer, the result is a plain fill in the form's colour.
    if (frame == nullptr || designing) {
        canvas.Brush()->SetColor(form->Color());
        canvas.FillRect(request.Rect);
        return true;
    }
    // With the non-client area disabled, an OnPaintBackground handler takes the place of the
    // frame's own background painting.
    if (frame->DisabledNCArea() && frame->OnPaintBackground()) {
        frame->OnPaintBackground()(frame, canvas.Handle(), request.Rect);
        return true;
    }
    frame->PaintBackgroundFor(canvas.Handle(), request.Rect);
    return true;
}

void RegisterFormBackgroundPainter() {
    // The static initializer registers the painter once, however many forms are constructed.
    static const bool registered = [] {
        RegisterDrawControlBackground(vcl::TCustomForm::StaticClass(), PaintFormBackground);
        return true;
    }();
    (void)registered;
}

} // namespace

namespace {

using F = TVoDefaultForm;

void PublishProperties(vcl::TPublisher<F>& p) {
    p.Bool("Active", &F::Active, &F::SetActive).Default(1);
    p.Object("Animation", TVoAnimation::StaticClass(), &F::Animation);
    p.Object("Blending", TVoBlending::StaticClass(), &F::Blending);
    p.Set("BorderIcons", BorderIconEnumInfo(), &F::BorderIcons, &F::SetBorderIcons)
        .Default(static_cast<std::int64_t>(kDefaultBorderIcons.Bits()));
    p.Enum("BorderStyle", BorderStyleEnumInfo(), &F::BorderStyle, &F::SetBorderStyle)
        .Default(static_cast<int>(qbsStandard));
    p.Object("Dragging", TVoDragging::StaticClass(), &F::Dragging);
    p.Object("Gravitation", TVoGravitation::StaticClass(), &F::Gravitation);
    p.Object("Constraints", vcl::TSizeConstraints::StaticClass(), &F::Constraints);
    p.Component("MenuBar", vcl::TWinControl::StaticClass(), &F::MenuBar, &F::SetMenuBar);
    p.Component("WindowMenu", vcl::TMenuItem::StaticClass(), &F::WindowMenu, &F::SetWindowMenu);
    p.Object("SystemMenuOptions", TVoPopupMenuOptions::StaticClass(), &F::SystemMenuOptions);
    p.Object("TrayMenuOptions", TVoPopupMenuOptions::StaticClass(), &F::TrayMenuOptions);
    p.Component("SystemMenuLink", vcl::TPopupMenu::StaticClass(), &F::SystemMenuLink,
                &F::SetSystemMenuLink);
    p.Component("TrayMenuLink", vcl::TPopupMenu::StaticClass(), &F::TrayMenuLink,
                &F::SetTrayMenuLink);
    p.Bool("SystemMenuLinkMerge", &F::SystemMenuLinkMerge, &F::SetSystemMenuLinkMerge).Default(0);
    p.Bool("SystemMenuLinkMergeAtFirst", &F::SystemMenuLinkMergeAtFirst,
           &F::SetSystemMenuLinkMergeAtFirst)
        .Default(0);
    p.Bool("MinimizeApplication", &F::MinimizeApplication, &F::SetMinimizeApplication).Default(1);
    p.Enum("Performance", FormPerformanceEnumInfo(), &F::Performance, &F::SetPerformance)
        .Default(static_cast<int>(qmfpNoBuffer));
    p.Object("Shadow", TVoShadow::StaticClass(), &F::Shadow);
    p.Bool("StayOnTop", &F::StayOnTop, &F::SetStayOnTop).Default(0);
    p.Bool("StretchBackground", &F::StretchBackground, &F::SetStretchBackground).Default(0);
    p.Enum("WindowState", WindowStateEnumInfo(), &F::WindowState, &F::SetWindowState)
        .Default(static_cast<int>(qwsNormal));
    p.Bool("DisabledNCArea", &F::DisabledNCArea, &F::SetDisabledNCArea).Default(0);
}

void PublishEvents(vcl::TPublisher<F>& p) {
    p.Event("OnFormShown", &F::OnFormShown, &F::SetOnFormShown);
    p.Event("OnCreate", &F::OnCreate, &F::SetOnCreate);
    p.Event("OnPaint", &F::OnPaint, &F::SetOnPaint);
    p.Event("OnResize", &F::OnResize, &F::SetOnResize);
    p.Event("OnPaintBackground", &F::OnPaintBackground, &F::SetOnPaintBackground);
    p.Event("OnClose", &F::OnClose, &F::SetOnClose);
    p.Event("OnMinimize", &F::OnMinimize, &F::SetOnMinimize);
    p.Event("OnMaximize", &F::OnMaximize, &F::SetOnMaximize);
    p.Event("OnRollup", &F::OnRollup, &F::SetOnRollup);
    p.Event("OnMinToTray", &F::OnMinToTray, &F::SetOnMinToTray);
}

} // namespace

const vcl::TMetaClass& TVoDefaultForm::StaticClass() {
    // Registered with TVoHook as its parent class, publishing properties first and then events.
    static const vcl::TClassOf<F> meta("TVoDefaultForm", &TVoHook::StaticClass(),
                                       [](vcl::TPublisher<F>& p) {
                                           PublishProperties(p);
                                           PublishEvents(p);
                                       });
    return meta;
}

TVoDefaultForm::TVoDefaultForm(vcl::TComponent* owner)
    : TVoHook(owner), m_Animation(std::make_unique<TVoAnimation>()),
      m_Blending(std::make_unique<TVoBlending>([this] { OptionChanged(); })),
      m_Shadow(std::make_unique<TVoShadow>([this] { OptionChanged(); })),
      m_Gravitation(std::make_unique<TVoGravitation>()),
      m_Dragging(std::make_unique<TVoDragging>()),
      m_Constraints(std::make_unique<vcl::TSizeConstraints>()),
      m_SystemMenuOptions(std::make_unique<TVoPopupMenuOptions>()),
      m_TrayMenuOptions(std::make_unique<TVoPopupMenuOptions>()),
      m_Canvas(std::make_unique<vcl::TCanvas>()),
      m_States(std::make_unique<TVoFormStateHost>(*this)) {
    RegisterFormBackgroundPainter();
    // The frame attaches when it is loaded (SetActive), not when its control is set.
    TVoHook::SetActive(false);
    // When the owner is a form, its caption is saved for GetCaption, its border is set to minimize
    // and maximize icons with a sizeable style, and its size constraints are copied into
    // m_Constraints.
    if (auto* form = dynamic_cast<vcl::TCustomForm*>(owner)) {
        m_LastCaption = form->Caption();
        form->SetBorderIcons({vcl::biMinimize, vcl::biMaximize});
        form->SetBorderStyle(vcl::bsSizeable);
        const vcl::TSizeConstraints& c = *form->Constraints();
        m_Constraints->SetMinWidth(c.MinWidth());
        m_Constraints->SetMinHeight(c.MinHeight());
        m_Constraints->SetMaxWidth(c.MaxWidth());
        m_Constraints->SetMaxHeight(c.MaxHeight());
    }
    // This utility window receives the component's own messages, including the hover timer set in
    // Loaded.
    m_Window = std::make_unique<vcl::TUtilityWindow>(
        [this](vcl::TMessage& message) { return HandleOwnWindow(message); });
}

TVoDefaultForm::~TVoDefaultForm() {
    // The hover timer is stopped before unhooking. SetActive(false) gives the form its platform
    // frame back if the form itself is not being destroyed.
    DestroyStates();
    if (m_Window) {
        win::KillTimer(m_Window->Handle(), kHoverTimerId);
    }
    SetActive(false);
    SetWinControl(nullptr);
    if (m_WindowIcon != nullptr) {
        win::DestroyIcon(m_WindowIcon);
    }
}

win::HWND TVoDefaultForm::MessageHandle() const {
    return m_Window ? m_Window->Handle() : nullptr;
}

bool TVoDefaultForm::Loading() const {
    return ComponentState().Contains(vcl::csLoading);
}

bool TVoDefaultForm::Quiet() const {
    // True while loading, designing or destroying. Setters then only store their value, and Loaded
    // or a later Update applies it.
    const vcl::TComponentState state = ComponentState();
    return state.Contains(vcl::csLoading) || state.Contains(vcl::csDesigning) ||
           state.Contains(vcl::csDestroying);
}

// --- Properties ---

void TVoDefaultForm::SetActive(bool value) {
    // The requested state is kept in m_ActiveWanted; until Loaded sets m_Loaded nothing else
    // happens, and Loaded then calls this again with it.
    m_ActiveWanted = value;
    if (!m_Loaded) {
        return;
    }
    const bool was = m_Hooked;
    TVoHook::SetActive(value);
    // The form counts as hooked only when there is a control to hook.
    m_Hooked = value && GetWinControl() != nullptr;
    const vcl::TCustomForm* form = GetForm();
    const bool formStays = form != nullptr && !form->ComponentState().Contains(vcl::csDestroying);
    if (was && !m_Hooked && formStays) {
        // The platform's own frame comes back: its client area, shape and painting.
        if (const win::HWND hwnd = GetHandle(); hwnd != nullptr) {
            win::SetWindowRgn(hwnd, nullptr, 1);
            win::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                              win::SWP_FRAMECHANGED | win::SWP_NOMOVE | win::SWP_NOSIZE |
                                  win::SWP_NOZORDER | win::SWP_NOACTIVATE);
        }
    }
    // When newly hooked, the frame size is taken from the form before Update draws with it.
    if (!was && m_Hooked) {
        TakeFormSize();
        Update();
    }
}

void TVoDefaultForm::SetBorderIcons(TVoBorderIcons value) {
    if (value == m_BorderIcons) {
        return;
    }
    m_BorderIcons = value;
    if (!Quiet()) {
        Update();
    }
}

void TVoDefaultForm::SetBorderStyle(TVoBorderStyle value) {
    if (value == m_BorderStyle) {
        return;
    }
    m_BorderStyle = value;
    // A dialog turns off resizing by dragging; choosing another style later does not turn it back
    // on.
    if (value == qbsDialog) {
        m_Dragging->SetSizeable(false);
    }
    if (!Quiet()) {
        Update();
    }
}

std::string TVoDefaultForm::GetCaption() const {
    const vcl::TCustomForm* form = GetForm();
    // m_LastCaption, saved in the constructor, is returned while no form is hooked.
    return form != nullptr ? form->Caption() : m_LastCaption;
}

void TVoDefaultForm::SetCaption(const std::string& value) {
    // With no hooked form, the owner's caption is set if the owner is a form; otherwise the value
    // is dropped.
    if (vcl::TCustomForm* form = GetForm()) {
        form->SetCaption(value);
    } else if (auto* owner = dynamic_cast<vcl::TCustomForm*>(Owner())) {
        owner->SetCaption(value);
    }
}

void TVoDefaultForm::SetSystemMenuLink(vcl::TPopupMenu* value) {
    ReplaceReference(m_SystemMenuLink, value);
}

void TVoDefaultForm::SetTrayMenuLink(vcl::TPopupMenu* value) {
    ReplaceReference(m_TrayMenuLink, value);
}

void TVoDefaultForm::SetMenuBar(vcl::TWinControl* value) {
    ReplaceReference(m_MenuBar, value);
}

void TVoDefaultForm::SetWindowMenu(vcl::TMenuItem* value) {
    ReplaceReference(m_WindowMenu, value);
}

void TVoDefaultForm::SetPerformance(TVoFormPerformance value) {
    if (value == m_Performance) {
        return;
    }
    m_Performance = value;
    // The persistent buffer is freed as soon as another mode is chosen, and the non-client area is
    // redrawn at once.
    if (value != qmfpPersistentBuffer) {
        m_PersistentBuffer.reset();
    }
    if (!Quiet()) {
        UpdateNonClientArea();
        InvalidateNow();
    }
}

void TVoDefaultForm::SetStayOnTop(bool value) {
    // There is no equality check, so setting the same value again applies the z-order again.
    m_StayOnTop = value;
    if (!Quiet()) {
        ApplyStayOnTop();
    }
}

void TVoDefaultForm::ApplyStayOnTop() {
    if (const win::HWND hwnd = GetHandle(); hwnd != nullptr) {
        win::SetWindowPos(hwnd, m_StayOnTop ? win::HWND_TOPMOST : win::HWND_NOTOPMOST, 0, 0, 0, 0,
                          win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
    }
}

void TVoDefaultForm::SetDisabledNCArea(bool value) {
    if (value == m_DisabledNCArea) {
        return;
    }
    m_DisabledNCArea = value;
    if (!Quiet()) {
        Update();
    }
}

void TVoDefaultForm::OptionChanged() {
    // This is the callback that Blending and Shadow call on change; only a hooked form that is not
    // loading is updated.
    if (!Loading() && m_Hooked) {
        Update();
    }
}

// --- Loading ---

void TVoDefaultForm::Loaded() {
    TVoHook::Loaded();
    // Design time and owners that are not forms stop here, so such a component never hooks
    // anything.
    if (ComponentState().Contains(vcl::csDesigning)) {
        return;
    }
    auto* form = dynamic_cast<vcl::TCustomForm*>(Owner());
    if (form == nullptr) {
        return;
    }
    // qfdmSystemSettings is resolved once, at load, to full-window or border dragging from the
    // platform's SPI_GETDRAGFULLWINDOWS setting.
    if (m_Dragging->DragMode() == qfdmSystemSettings) {
        win::BOOL fullDrag = 0;
        win::SystemParametersInfoA(win::SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
        m_Dragging->SetDragMode(fullDrag != 0 ? qfdmFullDrag : qfdmBorder);
    }
    SetWinControl(form);
    // Whether the window has an owner is known only once it exists; the icon change re-creates
    // it, so this comes before the client DC is taken.
    form->HandleNeeded();
    // A window with no owner window gets the system-menu icon added to its border icons.
    if (!HasOwnerWindow()) {
        form->SetBorderIcons(form->BorderIcons() + vcl::TBorderIcons{vcl::biSystemMenu});
    }
    // The client DC is held from here until DoBeforeDestruction releases it.
    m_ClientDc = win::GetDC(form->Handle());
    m_Canvas->SetHandle(m_ClientDc);
    // m_Loaded is set before SetActive so that the stored request is applied now.
    m_Loaded = true;
    SetActive(m_ActiveWanted);
    LoadedStates();
    if (m_OnCreate) {
        m_OnCreate(this);
    }
    ApplyStayOnTop();
    win::SetTimer(m_Window->Handle(), kHoverTimerId, kHoverInterval, nullptr);
    (void)WindowIcon();
}

void TVoDefaultForm::DoBeforeDestruction() {
    // The hook calls this just before the window's procedure is restored. The canvas drops the DC
    // before the DC is released, so nothing draws with a released handle.
    if (m_ClientDc != nullptr) {
        m_Canvas->SetHandle(nullptr);
        win::ReleaseDC(GetHandle(), m_ClientDc);
        m_ClientDc = nullptr;
    }
}

void TVoDefaultForm::Notification(vcl::TComponent* component, vcl::TOperation operation) {
    // Each link that points at the removed component is cleared, including a component held in
    // more than one slot.
    if (operation == vcl::opRemove) {
        if (component == m_SystemMenuLink) {
            m_SystemMenuLink = nullptr;
        }
        if (component == m_TrayMenuLink) {
            m_TrayMenuLink = nullptr;
        }
        if (component == m_MenuBar) {
            m_MenuBar = nullptr;
        }
        if (component == m_WindowMenu) {
            m_WindowMenu = nullptr;
        }
    }
    TVoHook::Notification(component, operation);
}

TVoScrollBar* TVoDefaultForm::CreateScrollBar(vcl::TComponent* owner) {
    return new TVoScrollBar(owner); // owned by `owner`
}

void TVoDefaultForm::TakeFormSize() {
    if (const vcl::TCustomForm* form = GetForm()) {
        m_WindowWidth = form->Width();
        m_WindowHeight = form->Height();
        // The frame size starts out equal to the window size.
        m_FrameWidth = m_WindowWidth;
        m_FrameHeight = m_WindowHeight;
    }
}

bool TVoDefaultForm::HasOwnerWindow() const {
    const win::HWND hwnd = GetHandle();
    return hwnd != nullptr && win::GetWindow(hwnd, win::GW_OWNER) != nullptr;
}

// Turns a screen point into coordinates relative to the window. Without a window the bounds stay
// zero and the point comes back unchanged. Example: screen (110,50) with the window at (100,40)
// gives (10,10).
TPoint TVoDefaultForm::NormalizePoint(TPoint screen) const {
    win::RECT bounds{};
    if (const win::HWND hwnd = GetHandle(); hwnd != nullptr) {
        win::GetWindowRect(hwnd, &bounds);
    }
    return {screen.x - bounds.left, screen.y - bounds.top};
}

// --- Theme vocabulary ---

TvoWindowSubclass TVoDefaultForm::WindowSubclass() const {
    switch (m_BorderStyle) {
    case qbsNone:
        return qwscNoBorder;
    case qbsBorder:
        return qwscBorder;
    case qbsDialog:
        return qwscDialog;
    case qbsToolWindow:
        return qwscToolWindow;
    case qbsStandard:
        break;
    }
    // qbsStandard and any value not listed map to qwscStandard.
    return qwscStandard;
}

TvoWindowDrawStates TVoDefaultForm::WindowStates() const {
    return m_FrameActive ? TvoWindowDrawStates{qwdsActive} : TvoWindowDrawStates{};
}

namespace {

// A button with two classes shows the one its state asks for, except in the tray, where the
// window shows nothing, and rolled up, where the maximize button keeps both: the window may lie
// maximized under the roll-up.
bool ShowsOneClass(const TVoCaptionButton& row, TVoWindowState state) {
    return state != qwsTray && !(state == qwsRollup && StateEnteredBy(row.command) == qwsMaximized);
}

} // namespace

TvoWindowButtons TVoDefaultForm::WindowButtons() const {
    // Borderless and plain-border forms have no caption buttons.
    if (m_BorderStyle == qbsNone || m_BorderStyle == qbsBorder) {
        return {};
    }
    TvoWindowButtons buttons;
    // Every class up to qwbCustom starts in the set. Each kCaptionButtons row then removes both of
    // its classes if its icon is off. For a two-class button it removes the class not in use: the
    // plain class while the state is the one its command enters, and the restore class otherwise.
    for (int c = 0; c <= static_cast<int>(qwbCustom); ++c) {
        buttons.Include(static_cast<TvoWindowButtonClass>(c));
    }
    const TVoWindowState state = m_States.Current();
    for (const TVoCaptionButton& row : kCaptionButtons) {
        if (!m_BorderIcons.Contains(row.icon)) {
            buttons = buttons - TvoWindowButtons{row.button, row.restoreButton};
        } else if (row.restoreButton != row.button && ShowsOneClass(row, state)) {
            const bool on = StateEnteredBy(row.command) == state;
            buttons.Exclude(on ? row.button : row.restoreButton);
        }
    }
    return buttons;
}

bool TVoDefaultForm::ButtonClassOf(TVoBorderIcon icon, TvoWindowButtonClass& buttonClass) const {
    // Returns false for an icon with no caption button; otherwise it gives the restore class while
    // the window is in the state that the button's command enters.
    const TVoCaptionButton* button = CaptionButtonOfIcon(icon);
    if (button == nullptr) {
        return false;
    }
    const bool stateOn = StateEnteredBy(button->command) == m_States.Current();
    buttonClass = stateOn ? button->restoreButton : button->button;
    return true;
}

TvoWindowInfo TVoDefaultForm::WindowInfo() {
    // The frame rect is built at the origin from the frame size, not from the window's screen
    // position.
    return vo::WindowInfo({0, 0, m_FrameWidth, m_FrameHeight}, WindowStates(), WindowButtons(),
                          NullRect, GetCaption(), m_DisabledNCArea);
}

TVoDefaultForm* GetParentQmForm(vcl::TControl* control) {
    if (control == nullptr) {
        return nullptr;
    }
    // Climbs to the topmost parent. Only if that is a form are its components searched, returning
    // the first active TVoDefaultForm; inactive ones are skipped, so PaintFormBackground falls
    // back to a colour fill.
    vcl::TControl* top = control;
    while (top->Parent() != nullptr) {
        top = top->Parent();
    }
    auto* form = dynamic_cast<vcl::TCustomForm*>(top);
    if (form == nullptr) {
        return nullptr;
    }
    for (int i = 0; i < form->ComponentCount(); ++i) {
        auto* frame = dynamic_cast<TVoDefaultForm*>(form->Components(i));
        if (frame != nullptr && frame->Active()) {
            return frame;
        }
    }
    return nullptr;
}

// --- TVoForm ---

const vcl::TMetaClass& TVoForm::StaticClass() {
    static const vcl::TClassOf<TVoForm> meta(
        "TVoForm", &TVoDefaultForm::StaticClass(), [](vcl::TPublisher<TVoForm>& p) {
            PublishThemeLink(p);
            p.String("ThemeObject", &TVoForm::ThemeObject, &TVoForm::SetThemeObject)
                .Stored([](const vcl::TObject& o) {
                    return static_cast<const TVoForm&>(o).ThemeObject() != kDefaultThemeObject;
                });
        });
    return meta;
}

TVoForm::TVoForm(vcl::TComponent* owner) : TVoDefaultForm(owner), m_Theme(this) {
    // Registers for theme notifications; the destructor removes the registration.
    AddThemeNotification(this);
}

TVoForm::~TVoForm() {
    RemoveThemeNotification(this);
}

bool TVoForm::Defined() const {
    return m_Theme.IsDefined(WindowSubclass());
}

void TVoForm::SetThemeLink(TvoCustomThemeLink* value) {
    // Stops when SetLink reports no change or in the designer. While loading it only repaints;
    // afterwards it runs a full Update.
    if (!m_Theme.SetLink(value) || ComponentState().Contains(vcl::csDesigning)) {
        return;
    }
    if (Loading()) {
        InvalidateNow();
    } else {
        Update();
    }
}

TVoScrollBar* TVoForm::CreateScrollBar(vcl::TComponent* owner) {
    TVoScrollBar* bar = TVoDefaultForm::CreateScrollBar(owner);
    // Bars made for this form share its theme link.
    bar->SetThemeLink(ThemeLink());
    return bar;
}

void TVoForm::SetThemeObject(const std::string& value) {
    if (m_Theme.SetObjectName(value) && !ComponentState().Contains(vcl::csDesigning)) {
        InvalidateNow();
    }
}

void TVoForm::Notification(vcl::TComponent* component, vcl::TOperation operation) {
    // On removal, m_Theme.Forget runs first, and the form is updated only when Forget reports that
    // it dropped something.
    if (operation == vcl::opRemove && m_Theme.Forget(component) && !Quiet()) {
        Update();
    }
    TVoDefaultForm::Notification(component, operation);
}

void TVoForm::Dispatch(vcl::TMessage& message) {
    switch (message.Msg) {
    case SNM_THEMEMESSAGE:
        if (message.WParam == smThemeChanged || message.WParam == smThemeSet ||
            message.WParam == smThemeReleased) {
            if (!Quiet()) {
                Update();
                // A maximized form is given GetMaximizedRect again, computed after Update has
                // rebuilt the frame for the new theme.
                if (WindowState() == qwsMaximized) {
                    const TRect r = GetMaximizedRect();
                    if (vcl::TCustomForm* form = GetForm()) {
                        form->SetBoundsRect(r);
                    }
                }
            }
        } else if (message.WParam == smRepaint && !Quiet()) {
            // smRepaint redraws without a full Update.
            UpdateNonClientArea();
            InvalidateNow();
        }
        return;
    case SNM_LINKCHANGED:
        // Only a link change that belongs to this form's own link triggers an Update.
        if (m_Theme.IsOwnLink(message) && !Quiet()) {
            Update();
        }
        return;
    default:
        TVoDefaultForm::Dispatch(message);
        return;
    }
}

} // namespace vo
