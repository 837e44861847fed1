// The notification-area icon of a form sent to the tray: its record, its callback on the
// frame's hidden window (a double click restores, a right click opens the system menu) and its
// removal when the session ends.
#include "platform/vcl/forms.h"
#include "platform/win/gdi/user_draw.h"
#include "platform/win/windowing/window.h"
#include "skin/controls/default_form.h"

#include <algorithm>
#include <cstring>

namespace vo {

namespace {

// Zeroes the whole tip, then copies at most its size minus one bytes, so the tip always ends in a
// zero byte and a longer string is cut short.
void CopyTip(win::NOTIFYICONDATAA& data, const std::string& tip) {
    std::memset(data.szTip, 0, sizeof data.szTip);
    std::memcpy(data.szTip, tip.data(), std::min(tip.size(), sizeof data.szTip - 1));
}

// The form's icon, else the application's, else the platform's.
win::HICON TrayIconOf(const vcl::TCustomForm* form) {
    // An empty icon counts as missing and passes to the next fallback.
    if (form != nullptr && form->Icon() != nullptr && !form->Icon()->Empty()) {
        return form->Icon()->Handle();
    }
    if (vcl::Application != nullptr && vcl::Application->Icon() != nullptr &&
        !vcl::Application->Icon()->Empty()) {
        return vcl::Application->Icon()->Handle();
    }
    return win::LoadIconA(nullptr, win::IDI_APPLICATION);
}

} // namespace

bool TVoDefaultForm::AddTrayIcon(const std::string& tip) {
    // The record is made once and kept, so a repeat call reuses it and the icon stays identified
    // by the same window and id.
    if (!m_TrayIconData) {
        m_TrayIconData = std::make_unique<win::NOTIFYICONDATAA>();
    }
    win::NOTIFYICONDATAA& data = *m_TrayIconData;
    data.hWnd = MessageHandle();
    // The id is taken from this object's address, truncated to a UINT.
    data.uID = static_cast<win::UINT>(reinterpret_cast<std::uintptr_t>(this));
    data.uFlags = win::NIF_MESSAGE | win::NIF_ICON | win::NIF_TIP;
    data.uCallbackMessage = kTrayCallbackMessage;
    data.hIcon = TrayIconOf(GetForm());
    CopyTip(data, tip);
    // When the icon is already up it is modified in place; a failed modify still leaves the icon
    // counted as added.
    if (m_TrayIconAdded) {
        return win::Shell_NotifyIconA(win::NIM_MODIFY, &data) != 0;
    }
    m_TrayIconAdded = win::Shell_NotifyIconA(win::NIM_ADD, &data) != 0;
    return m_TrayIconAdded;
}

void TVoDefaultForm::RemoveTrayIcon() {
    if (m_TrayIconAdded && m_TrayIconData) {
        win::Shell_NotifyIconA(win::NIM_DELETE, m_TrayIconData.get());
    }
    // Cleared even when nothing was deleted; the record is kept for a later AddTrayIcon.
    m_TrayIconAdded = false;
}

void TVoDefaultForm::UpdateTrayIcon() {
    if (!m_TrayIconAdded || !m_TrayIconData) {
        return;
    }
    m_TrayIconData->hIcon = TrayIconOf(GetForm());
    // The tip is refreshed from the application title, or left empty without an application, and
    // not from the tip given to AddTrayIcon.
    CopyTip(*m_TrayIconData, vcl::Application != nullptr ? vcl::Application->Title() : "");
    win::Shell_NotifyIconA(win::NIM_MODIFY, m_TrayIconData.get());
}

void TVoDefaultForm::EndSession() {
    RemoveTrayIcon();
}

bool TVoDefaultForm::HandleTrayWindow(vcl::TMessage& message) {
    switch (message.Msg) {
    case kTrayCallbackMessage:
        // The callback's LParam carries the mouse message that happened on the icon; other mouse
        // messages are consumed without action.
        if (message.LParam == win::WM_LBUTTONDBLCLK) {
            Restore();
        } else if (message.LParam == win::WM_RBUTTONUP) {
            SysMenu();
        }
        message.Result = 0;
        return true;
    case win::WM_QUERYENDSESSION:
        // Answering 1 lets the session end.
        message.Result = 1;
        return true;
    case win::WM_ENDSESSION:
        EndSession();
        message.Result = 0;
        return true;
    default:
        return false;
    }
}

} // namespace vo
