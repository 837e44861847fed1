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
    m_HotPart = qwhtNonClient;
    if (!FireAction(m_OnMaximize) || GetForm() == nullptr) {
        return;
    }
    if (m_WindowState == qwsMaximized) {
        Restore();
        return;
    }
    m_PreviousState = m_WindowState;
    if (!m_InitialStatePending && m_WindowState != qwsRollup && m_WindowState != qwsMinimized) {
        KeepNormalBounds();
    }
    m_InitialStatePending = false;
    m_WindowState = qwsMaximized;
    LeaveIconic();
    MoveWindow(GetMaximizedRect());
    GetForm()->Invalidate();
    UpdateNonClientArea();
}

void TVoDefaultForm::Minimize() {
    m_HotPart = qwhtNonClient;
    vcl::TCustomForm* form = GetForm();
    if (form == nullptr || Designing() || (IsModalForm() && !m_MinimizeApplication)) {
        return;
    }
    if (!FireAction(m_OnMinimize)) {
        return;
    }
    if (m_WindowState == qwsMinimized) {
        Restore();
        return;
    }
    const TVoWindowState old = m_WindowState;
    m_PreviousState = old;
    m_WindowState = qwsMinimized;
    if (!m_InitialStatePending && old != qwsRollup && old != qwsMaximized) {
        KeepNormalBounds();
    }
    m_InitialStatePending = false;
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
    m_HotPart = qwhtNonClient;
    if (Designing() || GetForm() == nullptr || !FireAction(m_OnRollup)) {
        return;
    }
    if (m_WindowState == qwsRollup) {
        Restore();
        return;
    }
    const TVoWindowState old = m_WindowState;
    m_PreviousState = old;
    m_WindowState = qwsRollup;
    if (old != qwsMinimized && old != qwsMaximized) {
        KeepNormalBounds();
    }
    m_InitialStatePending = false;
    LeaveIconic();
    // Rolled up where it is, at its width, maximized or not.
    MoveWindow(GetRollupRect());
    UpdateNonClientArea();
}

void TVoDefaultForm::MinToTray() {
    m_HotPart = qwhtNonClient;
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
    if (m_WindowState == qwsTray) {
        Restore();
        return;
    }
    const bool application = m_MinimizeApplication && vcl::Application != nullptr;
    const std::string tip = application ? vcl::Application->Title() : form->Caption();
    // The icon goes up first: a window hidden with no icon to bring it back would be lost, so
    // where the screen has no notification area this is a plain minimize.
    if (!AddTrayIcon(tip)) {
        if (m_WindowState != qwsMinimized) {
            Minimize();
        }
        return;
    }
    const TVoWindowState old = m_WindowState;
    m_PreviousState = old;
    m_WindowState = qwsTray;
    if (!m_InitialStatePending && old != qwsMaximized && old != qwsMinimized && old != qwsRollup) {
        KeepNormalBounds();
    }
    m_InitialStatePending = false;
    if (application) {
        vcl::Application->Minimize();
        if (vcl::TCustomForm* main = vcl::Application->MainForm();
            main != nullptr && main->HandleAllocated()) {
            win::ShowWindow(main->WindowHandle(), win::SW_HIDE);
        }
    }
    win::ShowWindow(hwnd, win::SW_HIDE);
}

void TVoDefaultForm::Restore() {
    m_HotPart = qwhtNonClient;
    if (GetForm() == nullptr) {
        return;
    }
    switch (m_WindowState) {
    case qwsNormal:
        // A normal window is at its normal bounds already; those kept from an earlier state,
        // or never set at all, would move it.
        KeepNormalBounds();
        break;
    case qwsMaximized:
        if (m_PreviousState == qwsMinimized) {
            if (!m_MinimizeApplication) {
                m_WindowState = qwsNormal;
                MoveWindow(m_NormalBounds);
                Maximize();
            }
        } else if (m_PreviousState == qwsRollup) {
            m_WindowState = qwsNormal;
            MoveWindow(m_NormalBounds);
            Rollup();
        } else {
            m_PreviousState = qwsMaximized;
            m_WindowState = qwsNormal;
            MoveWindow(m_NormalBounds);
        }
        break;
    case qwsMinimized: {
        const TVoWindowState before = m_PreviousState;
        if (before == qwsMaximized) {
            Maximize();
        } else if (before == qwsRollup) {
            Rollup();
        } else {
            m_WindowState = qwsNormal;
            LeaveIconic();
            MoveWindow(m_NormalBounds);
        }
        m_PreviousState = qwsNormal;
        break;
    }
    case qwsRollup: {
        const TRect max = GetMaximizedRect();
        if (max.right - max.left == FrameWidth() || m_PreviousState == qwsMaximized) {
            Maximize();
            m_PreviousState = qwsNormal;
        } else {
            m_WindowState = qwsNormal;
            const TRect now = FormBounds();
            MoveWindow(now.left, now.top, m_NormalBounds.right - m_NormalBounds.left,
                       m_NormalBounds.bottom - m_NormalBounds.top);
        }
        break;
    }
    case qwsTray:
        RestoreFromTray();
        break;
    }
    if (vcl::TCustomForm* form = GetForm()) {
        form->Invalidate();
    }
    UpdateNonClientArea();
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
    RemoveTrayIcon();
    const TVoWindowState before = m_PreviousState;
    m_PreviousState = qwsNormal;
    m_WindowState = qwsNormal;
    MoveWindow(m_NormalBounds);
    if (before == qwsMaximized) {
        Maximize();
    } else if (before == qwsRollup) {
        Rollup();
    }
    m_PreviousState = qwsNormal;
}

void TVoDefaultForm::Close() {
    m_HotPart = qwhtNonClient;
    if (!FireAction(m_OnClose)) {
        return;
    }
    vcl::TCustomForm* form = GetForm();
    if (form == nullptr) {
        return;
    }
    if (Designing()) {
        form->Close();
        return;
    }
    if (form->Modal()) {
        form->SetModalResult(vcl::mrCancel);
        return;
    }
    if (!form->CloseQuery()) {
        return;
    }
    vcl::TCloseAction action = vcl::caHide;
    if (form->OnClose()) {
        form->OnClose()(form, action);
    }
    if (action == vcl::TCloseAction::caNone) {
        return;
    }
    if (vcl::Application != nullptr && vcl::Application->MainForm() == form) {
        vcl::Application->Terminate();
    } else if (action == vcl::caHide) {
        form->Hide();
    } else if (action == vcl::TCloseAction::caMinimize) {
        Minimize();
    } else {
        form->Release();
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
        m_WindowState = value;
        return;
    }
    if (Loading() || !m_Hooked) {
        m_WindowState = value;
        m_InitialStatePending = value != qwsNormal;
        return;
    }
    switch (value) {
    case qwsNormal:
        Restore();
        break;
    case qwsMaximized:
        if (m_WindowState != qwsMaximized) {
            Maximize();
        }
        break;
    case qwsMinimized:
        if (m_WindowState != qwsMinimized) {
            Minimize();
        }
        break;
    case qwsRollup:
        if (m_WindowState != qwsRollup) {
            Rollup();
        }
        break;
    case qwsTray:
        if (m_WindowState != qwsTray) {
            MinToTray();
        }
        break;
    }
}

// --- Messages ---

bool TVoDefaultForm::DispatchStates(vcl::TMessage& message) {
    switch (message.Msg) {
    case win::WM_NCLBUTTONDOWN:
    case win::WM_NCLBUTTONUP:
    case win::WM_NCRBUTTONDOWN:
    case win::WM_NCRBUTTONUP:
    case win::WM_NCLBUTTONDBLCLK:
    case win::WM_NCMOUSEMOVE:
        WMNCMouse(message);
        return true;
    case win::WM_MOUSEMOVE:
    case win::WM_LBUTTONUP:
        WMClientMouse(message);
        return false;
    case win::WM_SYSCOMMAND:
        return WMSysCommand(message);
    case win::WM_WINDOWPOSCHANGING:
        if (auto* pos = reinterpret_cast<win::WINDOWPOS*>(message.LParam)) {
            ApplyPositionLimits(*pos);
        }
        return false;
    case win::WM_SIZE:
        // The platform gave the window back (the task bar, the window manager): the frame's
        // state follows.
        if (message.WParam == win::SIZE_RESTORED && m_WindowState == qwsMinimized &&
            !m_InApplicationEvent) {
            Restore();
        }
        return false;
    case kMaximizeMessage:
        Maximize();
        message.Result = 0;
        MessageHandled();
        return true;
    case kStartActionMessage:
        WMStartAction(message);
        MessageHandled();
        return true;
    default:
        return false;
    }
}

void TVoDefaultForm::AfterMessageStates(vcl::TMessage& message) {
    if (message.Msg == win::WM_GETMINMAXINFO) {
        if (auto* info = reinterpret_cast<win::MINMAXINFO*>(message.LParam)) {
            FillMinMaxInfo(*info);
        }
    } else if (message.Msg == win::WM_NCACTIVATE && !m_ApplicationEventsTaken &&
               m_MinimizeApplication) {
        TakeApplicationEvents();
    }
}

// The platform's own limits would hold a rolled-up or minimized frame taller than it is.
void TVoDefaultForm::FillMinMaxInfo(win::MINMAXINFO& info) {
    const TPoint mx = GetMaxTrackSize();
    if (mx.x > 0 && mx.y > 0) {
        info.ptMaxTrackSize = {mx.x, mx.y};
    }
    if (m_WindowState == qwsMinimized || m_WindowState == qwsRollup || m_WindowState == qwsTray) {
        info.ptMinTrackSize = {1, 1};
    } else {
        const TPoint mn = GetMinTrackSize();
        info.ptMinTrackSize = {mn.x, mn.y};
    }
}

void TVoDefaultForm::ApplyPositionLimits(win::WINDOWPOS& pos) {
    if ((pos.flags & win::SWP_NOSIZE) != 0 || GetHandle() == nullptr ||
        win::IsIconic(GetHandle())) {
        return;
    }
    const TPoint mx = GetMaxTrackSize();
    if (mx.x > 0) {
        pos.cx = std::min(pos.cx, mx.x);
    }
    if (mx.y > 0) {
        pos.cy = std::min(pos.cy, mx.y);
    }
    if (m_WindowState != qwsMinimized && m_WindowState != qwsRollup) {
        const TPoint mn = GetMinTrackSize();
        pos.cx = std::max(pos.cx, mn.x);
        pos.cy = std::max(pos.cy, mn.y);
    }
}

bool TVoDefaultForm::WMSysCommand(vcl::TMessage& message) {
    switch (message.WParam & 0xFFF0) {
    case win::SC_KEYMENU:
        // Alt with a letter opens the form's menu bar; Alt with space or minus, the system menu.
        if (message.LParam != ' ' && message.LParam != '-' && win::GetCapture() == nullptr &&
            m_MenuBar != nullptr) {
            m_MenuBar->Perform(win::WM_CHAR, static_cast<win::WPARAM>(message.LParam), 0);
            message.Result = 1;
            MessageHandled();
            return true;
        }
        SysMenu();
        message.Result = 0;
        MessageHandled();
        return true;
    case win::SC_MOUSEMENU:
        SysMenu();
        message.Result = 0;
        MessageHandled();
        return true;
    case win::SC_RESTORE:
        if (m_WindowState != qwsNormal) {
            Restore();
            message.Result = 0;
            MessageHandled();
            return true;
        }
        return false;
    case win::SC_MINIMIZE:
        // The frame's own minimize posts this command and lets the platform carry it out; a
        // frame already minimized must not take it for a second press, which would restore.
        if (m_WindowState != qwsMinimized) {
            Minimize();
        }
        return false;
    case win::SC_MAXIMIZE:
        if (m_WindowState != qwsMaximized) {
            Maximize();
        }
        message.Result = 0;
        MessageHandled();
        return true;
    default:
        return false;
    }
}

// The state the form file asked for, run once the window is up.
void TVoDefaultForm::WMStartAction(vcl::TMessage& message) {
    message.Result = 0;
    if (m_StartingAction) {
        return;
    }
    m_StartingAction = true;
    switch (static_cast<TVoWindowState>(message.WParam)) {
    case qwsMaximized:
        m_WindowState = qwsNormal;
        Maximize();
        break;
    case qwsMinimized:
        m_WindowState = qwsNormal;
        Minimize();
        break;
    case qwsRollup:
        m_WindowState = qwsNormal;
        Rollup();
        break;
    case qwsTray:
        m_WindowState = qwsNormal;
        MinToTray();
        break;
    case qwsNormal:
        break;
    }
    m_InitialStatePending = false;
    m_StartingAction = false;
}

// --- The application's minimize and restore ---

void TVoDefaultForm::TakeApplicationEvents() {
    if (vcl::Application == nullptr) {
        return;
    }
    m_ApplicationEventsTaken = true;
    m_SavedApplicationMinimize = vcl::Application->OnMinimize();
    m_SavedApplicationRestore = vcl::Application->OnRestore();
    vcl::Application->SetOnMinimize([this](vcl::TObject* s) { ApplicationMinimized(s); });
    vcl::Application->SetOnRestore([this](vcl::TObject* s) { ApplicationRestored(s); });
}

void TVoDefaultForm::GiveBackApplicationEvents() {
    if (!m_ApplicationEventsTaken || vcl::Application == nullptr) {
        return;
    }
    vcl::Application->SetOnMinimize(m_SavedApplicationMinimize);
    vcl::Application->SetOnRestore(m_SavedApplicationRestore);
    m_ApplicationEventsTaken = false;
}

void TVoDefaultForm::ApplicationMinimized(vcl::TObject* sender) {
    if (m_InApplicationEvent) {
        return;
    }
    m_InApplicationEvent = true;
    if (m_WindowState != qwsMinimized && m_WindowState != qwsTray) {
        Minimize();
    }
    if (m_SavedApplicationMinimize) {
        m_SavedApplicationMinimize(sender);
    }
    m_InApplicationEvent = false;
}

void TVoDefaultForm::ApplicationRestored(vcl::TObject* sender) {
    if (m_InApplicationEvent) {
        return;
    }
    m_InApplicationEvent = true;
    if (m_WindowState == qwsMinimized) {
        Restore();
        UpdateNonClientArea();
    }
    if (m_SavedApplicationRestore) {
        m_SavedApplicationRestore(sender);
    }
    m_InApplicationEvent = false;
}

// --- Loading and destruction ---

void TVoDefaultForm::LoadedStates() {
    UpdateTrayIcon();
    if (!m_InitialStatePending) {
        return;
    }
    vcl::TCustomForm* form = GetForm();
    const win::HWND hwnd = GetHandle();
    if (form == nullptr || hwnd == nullptr) {
        m_InitialStatePending = false;
        return;
    }
    if (m_WindowState != qwsRollup) {
        KeepNormalBounds();
        const TRect r = FormBounds();
        form->SetBounds(0, win::GetSystemMetrics(win::SM_CYSCREEN), r.right - r.left,
                        r.bottom - r.top);
    }
    win::PostMessageA(hwnd, kStartActionMessage, static_cast<win::WPARAM>(m_WindowState), 0);
    m_WindowState = qwsNormal;
}

void TVoDefaultForm::DestroyStates() {
    GiveBackApplicationEvents();
    RemoveTrayIcon();
    m_SystemMenu.reset();
}

} // namespace vo
