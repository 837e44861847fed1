// The notification-area icon: one entry per (window, identifier), shown by the backend's
// notification area when the screen has one. Clicks on it come back to the window as its
// callback message, with the identifier in WParam and the mouse message in LParam.
#pragma once

#include "platform/win/types.h"

#include <cstddef>

namespace win {

inline constexpr DWORD NIM_ADD = 0;
inline constexpr DWORD NIM_MODIFY = 1;
inline constexpr DWORD NIM_DELETE = 2;

inline constexpr UINT NIF_MESSAGE = 0x1;
inline constexpr UINT NIF_ICON = 0x2;
inline constexpr UINT NIF_TIP = 0x4;

struct NOTIFYICONDATAA {
    DWORD cbSize = sizeof(NOTIFYICONDATAA);
    HWND hWnd = nullptr;
    UINT uID = 0;
    UINT uFlags = 0;
    UINT uCallbackMessage = 0;
    HICON hIcon = nullptr;
    CHAR szTip[64] = {};
};
using NOTIFYICONDATA = NOTIFYICONDATAA;

// The smallest record the call accepts: everything up to a 64-character tip.
inline constexpr DWORD NOTIFYICONDATAA_V1_SIZE =
    static_cast<DWORD>(offsetof(NOTIFYICONDATAA, szTip) + 64);

// FALSE when the record is malformed, the window is not one, an added entry exists already or a
// modified or deleted one does not, or the screen has no notification area to show the icon in.
BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data);
inline BOOL Shell_NotifyIcon(DWORD m, NOTIFYICONDATAA* d) {
    return Shell_NotifyIconA(m, d);
}

} // namespace win
