#include "platform/win/system/system.h"

#include "platform/win/error.h"
#include "platform/win/windowing/detail/backend_host.h"
#include "platform/win/windowing/window.h"

#include <optional>

namespace win {

namespace {

// The parameters SystemParametersInfoA may change.
struct Settings {
    std::optional<RECT> workAreaOverride;
    bool dragFullWindows = true;
};

Settings& TheSettings() {
    static Settings settings;
    return settings;
}

// The one monitor: the backend's whole screen.
HMONITOR ThePrimaryMonitor() {
    static int tag = 0;
    return reinterpret_cast<HMONITOR>(&tag);
}

RECT ScreenRect() {
    const backend::Rect r = detail::Backend().ScreenRect();
    return {r.left, r.top, r.right, r.bottom};
}

RECT WorkArea() {
    const auto& override = TheSettings().workAreaOverride;
    if (override) {
        return *override;
    }
    const backend::Rect r = detail::Backend().WorkArea();
    return {r.left, r.top, r.right, r.bottom};
}

bool Intersects(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

HMONITOR MonitorFor(bool onScreen, DWORD flags) {
    if (!onScreen && flags == MONITOR_DEFAULTTONULL) {
        return nullptr;
    }
    return ThePrimaryMonitor();
}

template <class T> bool WriteValue(LPVOID target, T value) {
    if (target == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    *static_cast<T*>(target) = value;
    return true;
}

} // namespace

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXVIRTUALSCREEN:
        return ScreenRect().right - ScreenRect().left;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
        return ScreenRect().bottom - ScreenRect().top;
    case SM_XVIRTUALSCREEN:
        return ScreenRect().left;
    case SM_YVIRTUALSCREEN:
        return ScreenRect().top;
    case SM_CXFULLSCREEN:
        return WorkArea().right - WorkArea().left;
    case SM_CYFULLSCREEN:
        return WorkArea().bottom - WorkArea().top - GetSystemMetrics(SM_CYCAPTION);
    case SM_CXMAXIMIZED:
        return WorkArea().right - WorkArea().left + 2 * GetSystemMetrics(SM_CXFRAME);
    case SM_CYMAXIMIZED:
        return WorkArea().bottom - WorkArea().top + 2 * GetSystemMetrics(SM_CYFRAME);
    case SM_CXMAXTRACK:
        return ScreenRect().right - ScreenRect().left + 12;
    case SM_CYMAXTRACK:
        return ScreenRect().bottom - ScreenRect().top + 12;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return 16;
    case SM_CYCAPTION:
        return 19;
    case SM_CYSMCAPTION:
        return 15;
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_CXFOCUSBORDER:
    case SM_CYFOCUSBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYMENU:
        return 19;
    case SM_CXSIZE:
    case SM_CYSIZE:
        return 18;
    case SM_CXSMSIZE:
    case SM_CYSMSIZE:
        return 12;
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE:
        return 18;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
        return 13;
    case SM_CXMIN:
        return 112;
    case SM_CYMIN:
        return 27;
    case SM_CXMINTRACK:
        return 112;
    case SM_CYMINTRACK:
        return 27;
    case SM_CXMINIMIZED:
        return 160;
    case SM_CYMINIMIZED:
        return 24;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
        return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING:
        return 75;
    case SM_MOUSEPRESENT:
    case SM_MOUSEWHEELPRESENT:
    case SM_CMONITORS:
    case SM_SAMEDISPLAYFORMAT:
        return 1;
    case SM_CMOUSEBUTTONS:
        return 3;
    case SM_SWAPBUTTON:
    case SM_DEBUG:
    case SM_MENUDROPALIGNMENT:
    case SM_REMOTESESSION:
        return 0;
    default:
        return 0;
    }
}

BOOL SystemParametersInfoA(UINT action, UINT param, LPVOID value, UINT) {
    Settings& settings = TheSettings();
    switch (action) {
    case SPI_GETWORKAREA:
        return WriteValue(value, WorkArea()) ? TRUE : FALSE;
    case SPI_SETWORKAREA:
        if (value == nullptr) {
            settings.workAreaOverride.reset();
        } else {
            settings.workAreaOverride = *static_cast<const RECT*>(value);
        }
        return TRUE;
    case SPI_GETDRAGFULLWINDOWS:
        return WriteValue<BOOL>(value, settings.dragFullWindows ? TRUE : FALSE) ? TRUE : FALSE;
    case SPI_SETDRAGFULLWINDOWS:
        settings.dragFullWindows = param != 0;
        return TRUE;
    case SPI_GETKEYBOARDDELAY:
        return WriteValue<int>(value, 1) ? TRUE : FALSE; // 500 ms
    case SPI_GETKEYBOARDSPEED:
        return WriteValue<DWORD>(value, 31) ? TRUE : FALSE; // ~30 a second
    case SPI_GETBORDER:
        return WriteValue<int>(value, 1) ? TRUE : FALSE;
    case SPI_GETWHEELSCROLLLINES:
        return WriteValue<UINT>(value, 3) ? TRUE : FALSE;
    case SPI_GETMOUSEHOVERTIME:
        return WriteValue<UINT>(value, 400) ? TRUE : FALSE;
    case SPI_GETMOUSEHOVERWIDTH:
    case SPI_GETMOUSEHOVERHEIGHT:
        return WriteValue<UINT>(value, 4) ? TRUE : FALSE;
    case SPI_GETMENUSHOWDELAY:
        return WriteValue<DWORD>(value, 400) ? TRUE : FALSE;
    case SPI_GETCARETWIDTH:
        return WriteValue<DWORD>(value, 1) ? TRUE : FALSE;
    case SPI_GETGRADIENTCAPTIONS:
    case SPI_GETKEYBOARDCUES:
    case SPI_GETFONTSMOOTHING:
        return WriteValue<BOOL>(value, TRUE) ? TRUE : FALSE;
    case SPI_GETMENUDROPALIGNMENT:
    case SPI_GETMENUANIMATION:
    case SPI_GETCOMBOBOXANIMATION:
    case SPI_GETLISTBOXSMOOTHSCROLLING:
    case SPI_GETHOTTRACKING:
    case SPI_GETMENUFADE:
    case SPI_GETSELECTIONFADE:
    case SPI_GETTOOLTIPANIMATION:
    case SPI_GETTOOLTIPFADE:
    case SPI_GETCURSORSHADOW:
    case SPI_GETFLATMENU:
    case SPI_GETDROPSHADOW:
    case SPI_GETUIEFFECTS:
        return WriteValue<BOOL>(value, FALSE) ? TRUE : FALSE;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
}

HMONITOR MonitorFromPoint(POINT point, DWORD flags) {
    const RECT screen = ScreenRect();
    const bool on = point.x >= screen.left && point.x < screen.right && point.y >= screen.top &&
                    point.y < screen.bottom;
    return MonitorFor(on, flags);
}

HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags) {
    return MonitorFor(rect != nullptr && Intersects(*rect, ScreenRect()), flags);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
    RECT rect;
    if (!GetWindowRect(hwnd, &rect)) {
        return MonitorFor(false, flags);
    }
    return MonitorFromRect(&rect, flags);
}

BOOL GetMonitorInfoA(HMONITOR monitor, LPMONITORINFO info) {
    if (monitor != ThePrimaryMonitor() || info == nullptr || info->cbSize < sizeof(MONITORINFO)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    info->rcMonitor = ScreenRect();
    info->rcWork = WorkArea();
    info->dwFlags = MONITORINFOF_PRIMARY;
    return TRUE;
}

} // namespace win
