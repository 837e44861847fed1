/*
 * Answers metric, setting and monitor queries as if one monitor covered the backend's whole
 * screen. Lengths are scaled from 96 dots per inch to the backend's density, counts are fixed, and
 * screen sizes are measured from the backend's rectangles on every call. A work area set through
 * SystemParametersInfoA replaces the backend's until it is cleared. The monitor functions return
 * one fixed handle, or null when the point, rectangle or window misses the screen and
 * MONITOR_DEFAULTTONULL was asked for.
 */
#include "platform/win/system/system.h"

#include "platform/win/error.h"
#include "platform/win/windowing/detail/backend_host.h"
#include "platform/win/windowing/window.h"

#include <optional>

namespace win {

namespace {

// The parameters SystemParametersInfoA may change.
struct Settings {
    // Empty means the backend's work area is used. SPI_SETWORKAREA sets it from a RECT and clears
    // it when given null.
    std::optional<RECT> workAreaOverride;
    bool dragFullWindows = true;
};

Settings& TheSettings() {
    static Settings settings;
    return settings;
}

// The one monitor: the backend's whole screen.
HMONITOR ThePrimaryMonitor() {
    // The address of a static, so every call yields the same handle and it is never null.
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
    // Edges are exclusive, so rectangles that only touch do not intersect: a.right 100 and b.left
    // 100 gives false.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

HMONITOR MonitorFor(bool onScreen, DWORD flags) {
    // Any other flag yields the one monitor, even for a place that is off screen.
    if (!onScreen && flags == MONITOR_DEFAULTTONULL) {
        return nullptr;
    }
    return ThePrimaryMonitor();
}

// The caller's buffer must hold a T. A null target sets ERROR_INVALID_PARAMETER and returns false.
template <class T> bool WriteValue(LPVOID target, T value) {
    if (target == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    *static_cast<T*>(target) = value;
    return true;
}

// Lengths of the classic look at 96 dots per inch. A process aware of the screen's density gets
// them scaled to it, as the interface scales them for such a process.
struct Length {
    int index;
    int atStandardDensity;
};
// Searched front to back, so only the first entry for an index counts.
constexpr Length kLengths[] = {
    {SM_CXVSCROLL, 16},     {SM_CYHSCROLL, 16},    {SM_CYVSCROLL, 16},    {SM_CXHSCROLL, 16},
    {SM_CYVTHUMB, 16},      {SM_CXHTHUMB, 16},     {SM_CYCAPTION, 19},    {SM_CYSMCAPTION, 15},
    {SM_CXBORDER, 1},       {SM_CYBORDER, 1},      {SM_CXFOCUSBORDER, 1}, {SM_CYFOCUSBORDER, 1},
    {SM_CXDLGFRAME, 3},     {SM_CYDLGFRAME, 3},    {SM_CXFRAME, 4},       {SM_CYFRAME, 4},
    {SM_CXEDGE, 2},         {SM_CYEDGE, 2},        {SM_CXICON, 32},       {SM_CYICON, 32},
    {SM_CXCURSOR, 32},      {SM_CYCURSOR, 32},     {SM_CXSMICON, 16},     {SM_CYSMICON, 16},
    {SM_CYMENU, 19},        {SM_CXSIZE, 18},       {SM_CYSIZE, 18},       {SM_CXSMSIZE, 12},
    {SM_CYSMSIZE, 12},      {SM_CXMENUSIZE, 18},   {SM_CYMENUSIZE, 18},   {SM_CXMENUCHECK, 13},
    {SM_CYMENUCHECK, 13},   {SM_CXMIN, 112},       {SM_CYMIN, 27},        {SM_CXMINTRACK, 112},
    {SM_CYMINTRACK, 27},    {SM_CXMINIMIZED, 160}, {SM_CYMINIMIZED, 24},  {SM_CXDOUBLECLK, 4},
    {SM_CYDOUBLECLK, 4},    {SM_CXDRAG, 4},        {SM_CYDRAG, 4},        {SM_CXICONSPACING, 75},
    {SM_CYICONSPACING, 75},
};

// Counts and flags, the same at every density.
struct Count {
    int index;
    int value;
};
constexpr Count kCounts[] = {
    {SM_MOUSEPRESENT, 1},  {SM_MOUSEWHEELPRESENT, 1}, {SM_CMONITORS, 1}, {SM_SAMEDISPLAYFORMAT, 1},
    {SM_CMOUSEBUTTONS, 3}, {SM_SWAPBUTTON, 0},        {SM_DEBUG, 0},     {SM_MENUDROPALIGNMENT, 0},
    {SM_REMOTESESSION, 0},
};

int ScreenWidth() {
    // Each ScreenRect call asks the backend again.
    return ScreenRect().right - ScreenRect().left;
}

int ScreenHeight() {
    return ScreenRect().bottom - ScreenRect().top;
}

int WorkWidth() {
    return WorkArea().right - WorkArea().left;
}

int WorkHeight() {
    return WorkArea().bottom - WorkArea().top;
}

// Sizes measured from the screen and its work area when asked.
struct Measured {
    int index;
    int (*measure)();
};
// Computed on each call. The frame and caption terms come through GetSystemMetrics and are
// therefore scaled: a work width of 1920 at 96 dpi gives SM_CXMAXIMIZED 1920 + 2*4 = 1928.
constexpr Measured kMeasured[] = {
    {SM_CXSCREEN, ScreenWidth},
    {SM_CXVIRTUALSCREEN, ScreenWidth},
    {SM_CYSCREEN, ScreenHeight},
    {SM_CYVIRTUALSCREEN, ScreenHeight},
    {SM_XVIRTUALSCREEN, [] { return static_cast<int>(ScreenRect().left); }},
    {SM_YVIRTUALSCREEN, [] { return static_cast<int>(ScreenRect().top); }},
    {SM_CXFULLSCREEN, WorkWidth},
    {SM_CYFULLSCREEN, [] { return WorkHeight() - GetSystemMetrics(SM_CYCAPTION); }},
    {SM_CXMAXIMIZED, [] { return WorkWidth() + 2 * GetSystemMetrics(SM_CXFRAME); }},
    {SM_CYMAXIMIZED, [] { return WorkHeight() + 2 * GetSystemMetrics(SM_CYFRAME); }},
    {SM_CXMAXTRACK, [] { return ScreenWidth() + 3 * GetSystemMetrics(SM_CXFRAME); }},
    {SM_CYMAXTRACK, [] { return ScreenHeight() + 3 * GetSystemMetrics(SM_CYFRAME); }},
};

int AtScreenDensity(int length) {
    constexpr int kStandard = 96;
    const int density = detail::Backend().PixelsPerInch();
    // Rounds to nearest. Caption 19 at 120 dpi gives (2280 + 48) / 96 = 24, where the exact value
    // is 23.75.
    return (length * density + kStandard / 2) / kStandard;
}

} // namespace

int GetSystemMetrics(int index) {
    // The length table is searched first, then counts, then measured sizes.
    for (const Length& length : kLengths) {
        if (length.index == index) {
            return AtScreenDensity(length.atStandardDensity);
        }
    }
    for (const Count& count : kCounts) {
        if (count.index == index) {
            return count.value;
        }
    }
    for (const Measured& measured : kMeasured) {
        if (measured.index == index) {
            return measured.measure();
        }
    }
    // An index found in no table gives 0.
    return 0;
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
            // value must point at a RECT; it is copied, so the caller's rectangle may change
            // afterwards.
            settings.workAreaOverride = *static_cast<const RECT*>(value);
        }
        return TRUE;
    case SPI_GETDRAGFULLWINDOWS:
        return WriteValue<BOOL>(value, settings.dragFullWindows ? TRUE : FALSE) ? TRUE : FALSE;
    case SPI_SETDRAGFULLWINDOWS:
        // The new setting comes in param, not value.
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
        // These answers are fixed; no SET action changes them.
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
        // Any action not listed fails.
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
}

HMONITOR MonitorFromPoint(POINT point, DWORD flags) {
    const RECT screen = ScreenRect();
    // Right and bottom are exclusive, so a point at x == screen.right lies off screen.
    const bool on = point.x >= screen.left && point.x < screen.right && point.y >= screen.top &&
                    point.y < screen.bottom;
    return MonitorFor(on, flags);
}

HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags) {
    // A null rectangle counts as off screen.
    return MonitorFor(rect != nullptr && Intersects(*rect, ScreenRect()), flags);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
    RECT rect;
    // A handle that GetWindowRect rejects counts as off screen.
    if (!GetWindowRect(hwnd, &rect)) {
        return MonitorFor(false, flags);
    }
    return MonitorFromRect(&rect, flags);
}

BOOL GetMonitorInfoA(HMONITOR monitor, LPMONITORINFO info) {
    // Only the one monitor handle is accepted, and only with a record at least as large as
    // MONITORINFO.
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
