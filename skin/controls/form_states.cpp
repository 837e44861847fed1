// The frame's own window states and the bounds each returns to:
//
//   action       from normal          from maximized        from minimized      from rolled up
//   Maximize     keep bounds, max     Restore               max (bounds kept)   max (bounds kept)
//   Minimize     keep bounds, min     min (bounds kept)     Restore             min (bounds kept)
//   Rollup       keep bounds, roll    roll (bounds kept)    roll (bounds kept)  Restore
//   MinToTray    keep bounds, tray    tray (bounds kept)    tray (bounds kept)  tray (bounds kept)
//
// Restore goes back to the state before (a maximized window that was minimized is maximized
// again) or to the normal bounds. The platform's own minimized state is entered through its
// system command for a window without an owner, and left before any other state is taken.
#include "platform/vcl/forms.h"
#include "platform/vcl/menus.h"
#include "platform/win/system/system.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"
#include "skin/controls/default_form.h"

#include <cstdint>

namespace vo {

bool TVoDefaultForm::Designing() const {
    return ComponentState().Contains(vcl::csDesigning);
}

bool TVoDefaultForm::IsModalForm() const {
    const vcl::TCustomForm* form = GetForm();
    return form != nullptr && form->Modal();
}

bool TVoDefaultForm::FireAction(const TVoFormActionEvent& event) {
    bool callDefault = true;
    if (event) {
        event(this, callDefault);
    }
    return callDefault;
}

void TVoDefaultForm::LeaveIconic() {
    const win::HWND hwnd = GetHandle();
    if (hwnd != nullptr && win::IsIconic(hwnd)) {
        win::ShowWindow(hwnd, win::SW_RESTORE);
    }
}

void TVoDefaultForm::EnterState(TVoWindowState next, bool despitePending) {
    if (m_States.Enter(next, despitePending)) {
        m_States.KeepNormalBounds(RestingBounds());
    }
}

TRect TVoDefaultForm::RestingBounds() const {
    const win::HWND hwnd = GetHandle();
    if (hwnd == nullptr || (!win::IsIconic(hwnd) && !win::IsZoomed(hwnd))) {
        return FormBounds();
    }
    win::WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (!win::GetWindowPlacement(hwnd, &placement)) {
        return FormBounds();
    }
    return placement.rcNormalPosition;
}

void TVoDefaultForm::EnterZoomed() {
    const win::HWND hwnd = GetHandle();
    if (hwnd != nullptr && win::IsWindowVisible(hwnd) && !win::IsZoomed(hwnd)) {
        win::ShowWindow(hwnd, win::SW_SHOWMAXIMIZED);
    }
}

void TVoDefaultForm::LeaveZoomed(const TRect& to) {
    const win::HWND hwnd = GetHandle();
    if (hwnd == nullptr || !win::IsZoomed(hwnd)) {
        return;
    }
    win::WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (!win::GetWindowPlacement(hwnd, &placement)) {
        return;
    }
    placement.rcNormalPosition = to;
    placement.showCmd = win::IsWindowVisible(hwnd) ? win::SW_SHOWNOACTIVATE : win::SW_HIDE;
    win::SetWindowPlacement(hwnd, &placement);
}

TRect TVoDefaultForm::GetRollupRect() {
    const TRect bounds = FormBounds();
    const TRect cb = GetClientBounds();
    const int height = cb.top + (FrameHeight() - cb.bottom);
    return {bounds.left, bounds.top, bounds.right, bounds.top + height};
}

TRect TVoDefaultForm::GetMinimizedRect() {
    const TRect area = GetParentRect();
    const TRect cb = GetClientBounds();
    const int height = cb.top + (FrameHeight() - cb.bottom);
    const int width = win::GetSystemMetrics(win::SM_CXMINIMIZED);
    return {area.left, area.bottom - height, area.left + width, area.bottom};
}

// --- Actions ---

void TVoDefaultForm::Maximize() {
    m_Tracker.ClearHotPart();
    if (!FireAction(m_OnMaximize) || GetForm() == nullptr) {
        return;
    }
    if (m_States.Current() == qwsMaximized) {
        Restore();
        return;
    }
    EnterState(qwsMaximized);
    LeaveIconic();
    EnterZoomed();
    MoveWindow(GetMaximizedRect());
    GetForm()->Invalidate();
    UpdateNonClientArea();
}

void TVoDefaultForm::Minimize() {
    m_Tracker.ClearHotPart();
    vcl::TCustomForm* form = GetForm();
    if (form == nullptr || Designing() || (IsModalForm() && !m_MinimizeApplication)) {
        return;
    }
    if (!FireAction(m_OnMinimize)) {
        return;
    }
    if (m_States.Current() == qwsMinimized) {
        Restore();
        return;
    }
    EnterState(qwsMinimized);
    if (!HasOwnerWindow()) {
        // Comes back as a system command, which the platform then carries out (see
        // WMSysCommand: an already minimized frame does not toggle back).
        win::PostMessageA(GetHandle(), win::WM_SYSCOMMAND, win::SC_MINIMIZE, 0);
    } else if (m_MinimizeApplication && vcl::Application != nullptr) {
        vcl::Application->Minimize();
    } else {
        MoveWindow(GetMinimizedRect());
    }
    UpdateNonClientArea();
}

void TVoDefaultForm::Rollup() {
    m_Tracker.ClearHotPart();
    if (Designing() || GetForm() == nullptr || !FireAction(m_OnRollup)) {
        return;
    }
    if (m_States.Current() == qwsRollup) {
        Restore();
        return;
    }
    EnterState(qwsRollup, true);
    LeaveIconic();
    // Rolled up where it is, at its width, maximized or not; the window system no longer
    // holds it maximized.
    const TRect rolled = GetRollupRect();
    LeaveZoomed(rolled);
    MoveWindow(rolled);
    UpdateNonClientArea();
}

void TVoDefaultForm::MinToTray() {
    m_Tracker.ClearHotPart();
    vcl::TCustomForm* form = GetForm();
    const win::HWND hwnd = GetHandle();
    if (Designing() || form == nullptr || hwnd == nullptr || IsModalForm()) {
        return;
    }
    if (win::SendMessageA(hwnd, kMinToTrayQueryMessage, reinterpret_cast<win::WPARAM>(hwnd), 0) ==
        1) {
        return;
    }
    if (!FireAction(m_OnMinToTray)) {
        return;
    }
    if (m_States.Current() == qwsTray) {
        Restore();
        return;
    }
    const bool application = m_MinimizeApplication && vcl::Application != nullptr;
    // The icon goes up first: a window hidden with no icon to bring it back would be lost, so
    // where the screen has no notification area this is a plain minimize.
    if (!AddTrayIcon(application ? vcl::Application->Title() : form->Caption())) {
        if (m_States.Current() != qwsMinimized) {
            Minimize();
        }
        return;
    }
    EnterState(qwsTray);
    HideToTray(application);
}

void TVoDefaultForm::HideToTray(bool application) {
    if (application) {
        vcl::Application->Minimize();
        if (vcl::TCustomForm* main = vcl::Application->MainForm();
            main != nullptr && main->HandleAllocated()) {
            win::ShowWindow(main->WindowHandle(), win::SW_HIDE);
        }
    }
    win::ShowWindow(GetHandle(), win::SW_HIDE);
}

void TVoDefaultForm::Restore() {
    m_Tracker.ClearHotPart();
    if (GetForm() == nullptr) {
        return;
    }
    switch (m_States.Current()) {
    case qwsNormal:
        // A normal window is at its normal bounds already; those kept from an earlier state,
        // or never set at all, would move it.
        m_States.KeepNormalBounds(FormBounds());
        break;
    case qwsMaximized:
        RestoreFromMaximized();
        break;
    case qwsMinimized:
        RestoreFromMinimized();
        break;
    case qwsRollup:
        RestoreFromRollup();
        break;
    case qwsTray:
        RestoreFromTray();
        break;
    }
    if (vcl::TCustomForm* form = GetForm()) {
        form->Invalidate();
    }
    UpdateNonClientArea();
}

// Back to the normal bounds; a form that was minimized (and not with the application, whose
// restore brings it back) or rolled up before it was maximized takes that state again.
void TVoDefaultForm::RestoreFromMaximized() {
    const TVoWindowState before = m_States.Previous();
    if (before == qwsMinimized && m_MinimizeApplication) {
        return;
    }
    if (before != qwsMinimized && before != qwsRollup) {
        m_States.SetPrevious(qwsMaximized);
    }
    m_States.Set(qwsNormal);
    LeaveZoomed(m_States.NormalBounds());
    MoveWindow(m_States.NormalBounds());
    if (before == qwsMinimized) {
        Maximize();
    } else if (before == qwsRollup) {
        Rollup();
    }
}

void TVoDefaultForm::RestoreFromMinimized() {
    const TVoWindowState before = m_States.Previous();
    if (before == qwsMaximized) {
        Maximize();
    } else if (before == qwsRollup) {
        Rollup();
    } else {
        m_States.Set(qwsNormal);
        LeaveIconic();
        MoveWindow(m_States.NormalBounds());
    }
    m_States.SetPrevious(qwsNormal);
}

// A rolled-up form as wide as the maximized one, or rolled up from maximized, is maximized
// again; otherwise it unrolls where it is, at its normal size.
void TVoDefaultForm::RestoreFromRollup() {
    const TRect max = GetMaximizedRect();
    if (max.right - max.left == FrameWidth() || m_States.Previous() == qwsMaximized) {
        Maximize();
        m_States.SetPrevious(qwsNormal);
        return;
    }
    m_States.Set(qwsNormal);
    const TRect now = FormBounds();
    const TRect& normal = m_States.NormalBounds();
    MoveWindow(now.left, now.top, normal.right - normal.left, normal.bottom - normal.top);
}

void TVoDefaultForm::RestoreFromTray() {
    const win::HWND hwnd = GetHandle();
    if (m_MinimizeApplication && vcl::Application != nullptr) {
        vcl::Application->Restore();
        if (vcl::TCustomForm* main = vcl::Application->MainForm();
            main != nullptr && main->HandleAllocated()) {
            win::ShowWindow(main->WindowHandle(), win::SW_RESTORE);
            win::SetForegroundWindow(main->WindowHandle());
        }
    }
    if (hwnd != nullptr) {
        win::ShowWindow(hwnd, win::SW_RESTORE);
        win::SetForegroundWindow(hwnd);
    }
    m_TrayIcon.Remove();
    const TVoWindowState before = m_States.Previous();
    m_States.SetPrevious(qwsNormal);
    m_States.Set(qwsNormal);
    MoveWindow(m_States.NormalBounds());
    if (before == qwsMaximized) {
        Maximize();
    } else if (before == qwsRollup) {
        Rollup();
    }
    m_States.SetPrevious(qwsNormal);
}

// Every close (this button, the system menu, Alt+F4, the window manager) arrives as WM_CLOSE at
// the form, whose own close decides (modal result, close query, its close action); the frame
// only adds its veto, in WMClose. A form told to minimize is minimized by the platform, which
// the frame follows (WMSize).
void TVoDefaultForm::Close() {
    m_Tracker.ClearHotPart();
    vcl::TCustomForm* form = GetForm();
    if (form == nullptr) {
        return;
    }
    if (Designing() || !m_Hooked || !form->HandleAllocated()) {
        if (FireAction(m_OnClose)) {
            form->Close();
        }
        return;
    }
    win::SendMessageA(form->WindowHandle(), win::WM_CLOSE, 0, 0);
}

void TVoDefaultForm::WMClose(vcl::TMessage& message) {
    m_Tracker.ClearHotPart();
    if (!FireAction(m_OnClose)) {
        message.Result = 0;
        MessageHandled();
    }
}

void TVoDefaultForm::Help() {
    if (Designing()) {
        return;
    }
    if (const win::HWND hwnd = GetHandle(); hwnd != nullptr) {
        win::SendMessageA(hwnd, win::WM_SYSCOMMAND, win::SC_CONTEXTHELP, 0);
    }
}

void TVoDefaultForm::SetWindowState(TVoWindowState value) {
    if (Designing()) {
        m_States.Set(value);
        return;
    }
    if (Loading() || !m_Hooked) {
        m_States.Set(value);
        m_States.SetInitialStatePending(value != qwsNormal);
        return;
    }
    if (value == qwsNormal) {
        Restore();
        return;
    }
    if (value != m_States.Current()) {
        TakeState(value);
    }
}

void TVoDefaultForm::TakeState(TVoWindowState value) {
    switch (value) {
    case qwsMaximized:
        return Maximize();
    case qwsMinimized:
        return Minimize();
    case qwsRollup:
        return Rollup();
    case qwsTray:
        return MinToTray();
    case qwsNormal:
        return;
    }
}

// --- The tray icon ---

bool TVoDefaultForm::AddTrayIcon(const std::string& tip) {
    return m_TrayIcon.Add(MessageHandle(),
                          static_cast<win::UINT>(reinterpret_cast<std::uintptr_t>(this)),
                          kTrayCallbackMessage, TrayIconOf(GetForm()), tip);
}

void TVoDefaultForm::UpdateTrayIcon() {
    m_TrayIcon.Update(TrayIconOf(GetForm()),
                      vcl::Application != nullptr ? vcl::Application->Title() : "");
}

void TVoDefaultForm::EndSession() {
    m_TrayIcon.Remove();
}

// --- The system menu ---

vcl::TMenuItem* TVoDefaultForm::CreateMenuItem(vcl::TComponent* owner) {
    return new vcl::TMenuItem(owner); // owned by `owner`
}

vcl::TPopupMenu* TVoDefaultForm::CreateSysMenu() {
    const TVoWindowState state = m_States.Current();
    const bool merge = state != qwsTray && m_SystemMenuLinkMerge && m_SystemMenuLink != nullptr;
    const TVoSystemMenuContents contents{
        state, m_BorderIcons,
        state == qwsTray ? m_TrayMenuOptions.get() : m_SystemMenuOptions.get(),
        merge ? m_SystemMenuLink : nullptr, m_SystemMenuLinkMergeAtFirst};
    return m_SystemMenu.Build(
        contents, [this](vcl::TComponent* owner) { return CreateMenuItem(owner); },
        [this](win::WPARAM command) { RunCommand(command); });
}

// A caption button's command, or the system menu's.
void TVoDefaultForm::RunCommand(win::WPARAM command) {
    switch (command) {
    case win::SC_CLOSE:
        return Close();
    case win::SC_MAXIMIZE:
        return Maximize();
    case win::SC_MINIMIZE:
        return Minimize();
    case kScRollup:
        return Rollup();
    case kScTray:
        return MinToTray();
    case win::SC_RESTORE:
        return Restore();
    case win::SC_CONTEXTHELP:
        return Help();
    case win::SC_MOUSEMENU:
        return SysMenu();
    default:
        return;
    }
}

void TVoDefaultForm::SysMenu() {
    // One menu at a time: a click on the tray icon while the menu is tracked opens no second.
    if (Designing() || !m_SystemMenu.BeginTracking()) {
        return;
    }
    const TPoint at = SystemMenuPoint();
    const TVoWindowState state = m_States.Current();
    if (state == qwsTray && m_TrayMenuLink != nullptr) {
        m_TrayMenuLink->Popup(at.x, at.y);
    } else if (state != qwsTray && m_SystemMenuLink != nullptr && !m_SystemMenuLinkMerge) {
        m_SystemMenuLink->Popup(at.x, at.y);
    } else {
        CreateSysMenu()->Popup(at.x, at.y);
    }
    m_SystemMenu.EndTracking();
}

// At the pointer in the tray; else where the last click on the button or caption left it; else at
// the client origin.
TPoint TVoDefaultForm::SystemMenuPoint() const {
    TPoint at{};
    if (m_States.Current() == qwsTray) {
        win::GetCursorPos(&at);
    } else if (m_SystemMenu.Anchor()) {
        at = *m_SystemMenu.Anchor();
    } else if (const vcl::TCustomForm* form = GetForm()) {
        at = form->GetClientOrigin();
    }
    return at;
}

TPoint TVoDefaultForm::WindowToScreen(TPoint windowPoint) {
    const TRect cb = GetClientBounds();
    const vcl::TCustomForm* form = GetForm();
    const TPoint origin = form != nullptr ? form->GetClientOrigin() : TPoint{};
    return {origin.x + windowPoint.x - cb.left, origin.y + windowPoint.y - cb.top};
}

std::optional<TPoint> TVoDefaultForm::SystemMenuButtonPoint() {
    const TRect button = GetCaptionButtonRect(qbiSystemMenu);
    if (button.right <= button.left || button.bottom <= button.top) {
        return std::nullopt;
    }
    return WindowToScreen({button.left, button.bottom});
}

} // namespace vo
