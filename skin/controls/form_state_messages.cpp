// The messages through which the window's states change from outside the frame: the system
// commands, the platform's size and limits, the state asked for at loading, the application's
// minimize and restore, and the notification-area icon's clicks.
#include "platform/vcl/forms.h"
#include "platform/win/system/system.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"
#include "skin/controls/default_form.h"

#include <algorithm>

namespace vo {

void TVoDefaultForm::WMSysCommand(vcl::TMessage& message) {
    switch (message.WParam & 0xFFF0) {
    case win::SC_KEYMENU:
        return WMKeyMenu(message);
    case win::SC_RESTORE:
        if (m_States.Current() != qwsNormal) {
            Restore();
            message.Result = 0;
            MessageHandled();
        }
        return;
    case win::SC_MINIMIZE:
        // The frame's own minimize posts this command and lets the platform carry it out; a
        // frame already minimized must not take it for a second press, which would restore.
        if (m_States.Current() != qwsMinimized) {
            Minimize();
        }
        return;
    case win::SC_CLOSE:
    case win::SC_CONTEXTHELP:
        // The platform carries these out: WM_CLOSE reaches the frame, help mode needs no frame.
        return;
    default:
        return WMButtonCommand(message);
    }
}

// The other caption buttons' commands run here; one for the state the frame is in already does
// nothing, where a click on the button would toggle back.
void TVoDefaultForm::WMButtonCommand(vcl::TMessage& message) {
    const win::WPARAM command = message.WParam & 0xFFF0;
    if (CaptionButtonOfCommand(command) == nullptr) {
        return;
    }
    if (const std::optional<TVoWindowState> state = StateEnteredBy(command);
        state != m_States.Current()) {
        RunCommand(command);
    }
    message.Result = 0;
    MessageHandled();
}

// Alt with a letter opens the form's menu bar; Alt with space or minus, the system menu.
void TVoDefaultForm::WMKeyMenu(vcl::TMessage& message) {
    if (message.LParam != ' ' && message.LParam != '-' && win::GetCapture() == nullptr &&
        m_MenuBar != nullptr) {
        m_MenuBar->Perform(win::WM_CHAR, static_cast<win::WPARAM>(message.LParam), 0);
        message.Result = 1;
        MessageHandled();
        return;
    }
    SysMenu();
    message.Result = 0;
    MessageHandled();
}

void TVoDefaultForm::WMWindowPosChangingBefore(vcl::TMessage& message) {
    if (auto* pos = reinterpret_cast<win::WINDOWPOS*>(message.LParam)) {
        ApplyPositionLimits(*pos);
    }
}

// The platform minimized the window or gave it back (the task bar, the window manager, a
// close action): the frame's state follows. A window given back maximized was maximized before.
void TVoDefaultForm::WMSize(vcl::TMessage& message) {
    if (m_States.InApplicationEvent()) {
        return;
    }
    const bool minimized = m_States.Current() == qwsMinimized;
    if (message.WParam == win::SIZE_MINIMIZED && !minimized && m_States.Current() != qwsTray) {
        m_States.FollowPlatformMinimize();
    } else if ((message.WParam == win::SIZE_RESTORED || message.WParam == win::SIZE_MAXIMIZED) &&
               minimized) {
        Restore();
    }
}

void TVoDefaultForm::WMMaximizeRequest(vcl::TMessage& message) {
    Maximize();
    message.Result = 0;
    MessageHandled();
}

void TVoDefaultForm::WMGetMinMaxInfo(vcl::TMessage& message) {
    if (auto* info = reinterpret_cast<win::MINMAXINFO*>(message.LParam)) {
        FillMinMaxInfo(*info);
    }
}

// The platform's own limits would hold a rolled-up or minimized frame taller than it is.
void TVoDefaultForm::FillMinMaxInfo(win::MINMAXINFO& info) {
    const TPoint mx = GetMaxTrackSize();
    if (mx.x > 0 && mx.y > 0) {
        info.ptMaxTrackSize = {mx.x, mx.y};
    }
    // The platform's maximize (the window manager's, or ours told to the platform) lands where the
    // frame's own would.
    if (const TRect max = GetMaximizedRect(); max.right > max.left && max.bottom > max.top) {
        info.ptMaxPosition = {max.left, max.top};
        info.ptMaxSize = {max.right - max.left, max.bottom - max.top};
    }
    const TVoWindowState state = m_States.Current();
    if (state == qwsMinimized || state == qwsRollup || state == qwsTray) {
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
    if (m_States.Current() != qwsMinimized && m_States.Current() != qwsRollup) {
        const TPoint mn = GetMinTrackSize();
        pos.cx = std::max(pos.cx, mn.x);
        pos.cy = std::max(pos.cy, mn.y);
    }
}

// The state the form file asked for, run once the window is up.
void TVoDefaultForm::WMStartAction(vcl::TMessage& message) {
    message.Result = 0;
    MessageHandled();
    m_States.StartAction(static_cast<TVoWindowState>(message.WParam));
}

// --- The application's minimize and restore ---

void TVoDefaultForm::TakeApplicationEvents() {
    m_States.TakeApplicationEvents(
        [this](vcl::TObject*) {
            if (m_States.Current() != qwsMinimized && m_States.Current() != qwsTray) {
                Minimize();
            }
        },
        [this](vcl::TObject*) {
            if (m_States.Current() == qwsMinimized) {
                Restore();
                UpdateNonClientArea();
            }
        });
}

// --- The notification-area icon: a double click restores, a right click opens the menu ---

bool TVoDefaultForm::WMTrayCallback(vcl::TMessage& message) {
    if (message.LParam == win::WM_LBUTTONDBLCLK) {
        Restore();
    } else if (message.LParam == win::WM_RBUTTONUP) {
        SysMenu();
    }
    message.Result = 0;
    return true;
}

bool TVoDefaultForm::WMQueryEndSession(vcl::TMessage& message) {
    message.Result = 1;
    return true;
}

bool TVoDefaultForm::WMEndSession(vcl::TMessage& message) {
    EndSession();
    message.Result = 0;
    return true;
}

// --- Loading and destruction ---

void TVoDefaultForm::LoadedStates() {
    UpdateTrayIcon();
    vcl::TCustomForm* form = GetForm();
    const win::HWND hwnd = GetHandle();
    const std::optional<TVoWindowState> asked =
        m_States.TakeInitialState(form != nullptr && hwnd != nullptr);
    if (!asked) {
        return;
    }
    if (*asked != qwsRollup) {
        // Kept off the screen until the state is taken.
        const TRect r = FormBounds();
        form->SetBounds(0, win::GetSystemMetrics(win::SM_CYSCREEN), r.right - r.left,
                        r.bottom - r.top);
    }
    win::PostMessageA(hwnd, kStartActionMessage, static_cast<win::WPARAM>(*asked), 0);
    m_States.Show(qwsNormal);
}

void TVoDefaultForm::DestroyStates() {
    m_States.GiveBackApplicationEvents();
    m_TrayIcon.Remove();
    m_SystemMenu.Release();
}

} // namespace vo
