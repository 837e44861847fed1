// System facts: metrics of the classic look, parameters, and the monitor with its work area.
#pragma once

#include "platform/win/messages.h"
#include "platform/win/types.h"

namespace win {

struct MONITORINFO {
    DWORD cbSize = sizeof(MONITORINFO);
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags = 0;
};
using LPMONITORINFO = MONITORINFO*;

int GetSystemMetrics(int index);
BOOL SystemParametersInfoA(UINT action, UINT param, LPVOID value, UINT winIni);
inline BOOL SystemParametersInfo(UINT a, UINT p, LPVOID v, UINT w) {
    return SystemParametersInfoA(a, p, v, w);
}

HMONITOR MonitorFromPoint(POINT point, DWORD flags);
HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags);
HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags);
BOOL GetMonitorInfoA(HMONITOR monitor, LPMONITORINFO info);
inline BOOL GetMonitorInfo(HMONITOR m, LPMONITORINFO i) {
    return GetMonitorInfoA(m, i);
}

} // namespace win
