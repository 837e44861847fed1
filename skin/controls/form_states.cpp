// The frame's window-state actions as the form offers them (each runs its transition in
// TVoFrameStates), closing and help, the rectangles of the rolled-up and minimized states, the
// notification-area icon and the system menu.
#include "platform/vcl/forms.h"
#include "platform/vcl/menus.h"
#include "platform/win/system/system.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"
#include "skin/controls/default_form.h"

namespace vo {

bool TVoDefaultForm::Designing() const {
    return ComponentState().Contains(vcl::csDesigning);
}

bool TVoDefaultForm::FireAction(const TVoFormActionEvent& event) {
    bool callDefault = true;
    if (event) {
        event(this, callDefault);
    }
    return callDefault;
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
        m_States.Show(value);
        return;
    }
    if (Loading() || !m_Hooked) {
        m_States.AskAtLoading(value);
        return;
    }
    if (value == qwsNormal) {
        m_States.Restore();
        return;
    }
    if (value != m_States.Current()) {
        m_States.Take(value);
    }
}

// --- The tray icon ---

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
