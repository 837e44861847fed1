// The notification-area icon of a form sent to the tray: its record, kept while the icon is up
// so that a change of icon or tip modifies it in place.
#pragma once

#include "platform/vcl/forms.h"
#include "platform/win/shell/shell.h"

#include <memory>
#include <string>

namespace vo {

// The form's icon, else the application's, else the platform's.
[[nodiscard]] win::HICON TrayIconOf(const vcl::TCustomForm* form);

class TVoFrameTrayIcon {
public:
    // Puts the icon up (or changes it when it is up already); its clicks come to `window` as
    // `callbackMessage`. False when the screen has no notification area.
    [[nodiscard]] bool Add(win::HWND window, win::UINT id, win::UINT callbackMessage,
                           win::HICON icon, const std::string& tip);
    // Changes the icon and the tip of an icon that is up; nothing otherwise.
    void Update(win::HICON icon, const std::string& tip);
    void Remove();
    [[nodiscard]] bool Added() const { return m_Added; }

private:
    std::unique_ptr<win::NOTIFYICONDATAA> m_Data;
    bool m_Added = false;
};

} // namespace vo
