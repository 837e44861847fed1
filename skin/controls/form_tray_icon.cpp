/*
 * Wraps one notification-area icon. Add creates the record on first use and adds the icon, or
 * modifies it when it is already up. Update changes the icon and tip only while it is up, and
 * Remove deletes it and clears the flag, keeping the record for a later Add.
 */
#include "skin/controls/form_tray_icon.h"

#include "platform/win/gdi/user_draw.h"

#include <algorithm>
#include <cstring>

namespace vo {

namespace {

// Always leaves a terminating zero: at most the tip's size minus one bytes are copied, and the
// rest stays zero.
void CopyTip(win::NOTIFYICONDATAA& data, const std::string& tip) {
    std::memset(data.szTip, 0, sizeof data.szTip);
    std::memcpy(data.szTip, tip.data(), std::min(tip.size(), sizeof data.szTip - 1));
}

} // namespace

win::HICON TrayIconOf(const vcl::TCustomForm* form) {
    if (form != nullptr && form->Icon() != nullptr && !form->Icon()->Empty()) {
        return form->Icon()->Handle();
    }
    if (vcl::Application != nullptr && vcl::Application->Icon() != nullptr &&
        !vcl::Application->Icon()->Empty()) {
        return vcl::Application->Icon()->Handle();
    }
    return win::LoadIconA(nullptr, win::IDI_APPLICATION);
}

bool TVoFrameTrayIcon::Add(win::HWND window, win::UINT id, win::UINT callbackMessage,
                           win::HICON icon, const std::string& tip) {
    if (!m_Data) {
        m_Data = std::make_unique<win::NOTIFYICONDATAA>();
    }
    win::NOTIFYICONDATAA& data = *m_Data;
    data.hWnd = window;
    data.uID = id;
    data.uFlags = win::NIF_MESSAGE | win::NIF_ICON | win::NIF_TIP;
    data.uCallbackMessage = callbackMessage;
    data.hIcon = icon;
    CopyTip(data, tip);
    // The added flag is set only by a successful add; a later failed modify leaves it set.
    if (m_Added) {
        return win::Shell_NotifyIconA(win::NIM_MODIFY, &data) != 0;
    }
    m_Added = win::Shell_NotifyIconA(win::NIM_ADD, &data) != 0;
    return m_Added;
}

void TVoFrameTrayIcon::Update(win::HICON icon, const std::string& tip) {
    if (!m_Added || !m_Data) {
        return;
    }
    m_Data->hIcon = icon;
    CopyTip(*m_Data, tip);
    win::Shell_NotifyIconA(win::NIM_MODIFY, m_Data.get());
}

void TVoFrameTrayIcon::Remove() {
    if (m_Added && m_Data) {
        win::Shell_NotifyIconA(win::NIM_DELETE, m_Data.get());
    }
    m_Added = false;
}

} // namespace vo
