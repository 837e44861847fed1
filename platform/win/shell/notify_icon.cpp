// Notification-area icons. The backend shows one icon; the core keeps every entry the program
// added and shows the most recent one still present, so deleting it brings back the one before.
#include "platform/win/shell/shell.h"

#include "platform/win/error.h"
#include "platform/win/gdi/detail/gdi_table.h"
#include "platform/win/shell/detail/notify_icon.h"
#include "platform/win/windowing/detail/backend_host.h"
#include "platform/win/windowing/detail/queue.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/window.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace win {

namespace {

struct TrayEntry {
    HWND hwnd = nullptr;
    UINT id = 0;
    UINT callbackMessage = 0;        // 0: the window hears nothing
    std::vector<std::uint32_t> icon; // 0xAARRGGBB, iconWidth x iconHeight
    int iconWidth = 0;
    int iconHeight = 0;
    std::string tip;
};

struct LeftClick {
    DWORD time = 0;
    bool valid = false;
};

struct TrayState {
    std::vector<TrayEntry> entries; // the last one is shown
    LeftClick lastLeft;
};

TrayState& Tray() {
    static TrayState tray;
    return tray;
}

std::vector<TrayEntry>::iterator FindEntry(HWND hwnd, UINT id) {
    std::vector<TrayEntry>& entries = Tray().entries;
    return std::find_if(entries.begin(), entries.end(),
                        [&](const TrayEntry& e) { return e.hwnd == hwnd && e.id == id; });
}

// The icon's pixels with their transparency: the AND mask wins for icons without alpha.
void TakeIcon(TrayEntry& entry, HICON icon) {
    entry.icon.clear();
    entry.iconWidth = 0;
    entry.iconHeight = 0;
    const detail::IconObject* object = detail::FindIcon(icon);
    if (object == nullptr || object->width <= 0 || object->height <= 0) {
        return;
    }
    const std::size_t count = static_cast<std::size_t>(object->width) * object->height;
    if (object->color.size() < count) {
        return;
    }
    const bool hasAlpha = std::any_of(object->color.begin(), object->color.begin() + count,
                                      [](std::uint32_t p) { return (p >> 24) != 0; });
    entry.icon.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const bool masked = i < object->mask.size() && object->mask[i] != 0;
        const std::uint32_t p = object->color[i];
        entry.icon[i] = masked ? 0 : hasAlpha ? p : (p | 0xFF000000u);
    }
    entry.iconWidth = object->width;
    entry.iconHeight = object->height;
}

void TakeTip(TrayEntry& entry, const NOTIFYICONDATAA& data) {
    entry.tip.assign(data.szTip, strnlen(data.szTip, sizeof(data.szTip) - 1));
}

void ApplyFields(TrayEntry& entry, const NOTIFYICONDATAA& data) {
    if ((data.uFlags & NIF_MESSAGE) != 0) {
        entry.callbackMessage = data.uCallbackMessage;
    }
    if ((data.uFlags & NIF_ICON) != 0) {
        TakeIcon(entry, data.hIcon);
    }
    if ((data.uFlags & NIF_TIP) != 0) {
        TakeTip(entry, data);
    }
}

[[nodiscard]] bool Show(const TrayEntry& entry) {
    const backend::PixelView view{entry.icon.empty() ? nullptr : entry.icon.data(), entry.iconWidth,
                                  entry.iconHeight, entry.iconWidth};
    return detail::Backend().SetTrayIcon(view, entry.tip);
}

// Shows the entry now on top, or removes the backend's icon when none is left. An entry the
// screen refuses stays listed, so that a notification area that appears later can show it.
void ShowLast() {
    const std::vector<TrayEntry>& entries = Tray().entries;
    if (entries.empty()) {
        detail::Backend().RemoveTrayIcon();
        return;
    }
    (void)Show(entries.back());
}

BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

BOOL Add(const NOTIFYICONDATAA& data) {
    if (FindEntry(data.hWnd, data.uID) != Tray().entries.end()) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    TrayEntry entry;
    entry.hwnd = data.hWnd;
    entry.id = data.uID;
    ApplyFields(entry, data);
    if (!Show(entry)) {
        // No notification area: nothing is listed, so the caller knows the icon is not there.
        ShowLast();
        return Fail(ERROR_NOT_SUPPORTED);
    }
    Tray().entries.push_back(std::move(entry));
    return TRUE;
}

BOOL Modify(const NOTIFYICONDATAA& data) {
    const auto it = FindEntry(data.hWnd, data.uID);
    if (it == Tray().entries.end()) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    ApplyFields(*it, data);
    if (&*it == &Tray().entries.back() && !Show(*it)) {
        return Fail(ERROR_NOT_SUPPORTED);
    }
    return TRUE;
}

BOOL Delete(const NOTIFYICONDATAA& data) {
    const auto it = FindEntry(data.hWnd, data.uID);
    if (it == Tray().entries.end()) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    const bool wasShown = &*it == &Tray().entries.back();
    Tray().entries.erase(it);
    if (wasShown) {
        ShowLast();
    }
    return TRUE;
}

// Entries whose window went away are dropped when next looked at.
void ForgetDeadWindows() {
    std::vector<TrayEntry>& entries = Tray().entries;
    const std::size_t before = entries.size();
    std::erase_if(entries, [](const TrayEntry& e) { return IsWindow(e.hwnd) == FALSE; });
    if (entries.size() != before) {
        ShowLast();
    }
}

UINT MouseMessage(backend::PointerButton button) {
    switch (button) {
    case backend::PointerButton::Right:
        return WM_RBUTTONDOWN;
    case backend::PointerButton::Middle:
        return WM_MBUTTONDOWN;
    case backend::PointerButton::Left:
        break;
    }
    return WM_LBUTTONDOWN;
}

} // namespace

BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data) {
    if (data == nullptr || data->cbSize < NOTIFYICONDATAA_V1_SIZE) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    ForgetDeadWindows();
    if (IsWindow(data->hWnd) == FALSE) {
        return Fail(ERROR_INVALID_WINDOW_HANDLE);
    }
    switch (message) {
    case NIM_ADD:
        return Add(*data);
    case NIM_MODIFY:
        return Modify(*data);
    case NIM_DELETE:
        return Delete(*data);
    default:
        return Fail(ERROR_INVALID_PARAMETER);
    }
}

namespace detail {

void HandleTrayClick(const backend::Event& click) {
    ForgetDeadWindows();
    TrayState& tray = Tray();
    if (tray.entries.empty()) {
        return;
    }
    const TrayEntry& shown = tray.entries.back();
    if (shown.callbackMessage == 0) {
        return;
    }
    UINT down = MouseMessage(click.button);
    if (click.button == backend::PointerButton::Left) {
        const bool dbl =
            tray.lastLeft.valid && click.timeMs - tray.lastLeft.time <= GetDoubleClickTime();
        tray.lastLeft = {click.timeMs, !dbl};
        if (dbl) {
            down = WM_LBUTTONDBLCLK;
        }
    } else {
        tray.lastLeft.valid = false;
    }
    // The backend reports whole clicks; the button-up follows the press at once.
    const UINT up = down == WM_LBUTTONDBLCLK ? WM_LBUTTONUP : down + 1;
    PostInput(shown.hwnd, shown.callbackMessage, shown.id, static_cast<LPARAM>(down), click.timeMs);
    PostInput(shown.hwnd, shown.callbackMessage, shown.id, static_cast<LPARAM>(up), click.timeMs);
}

} // namespace detail

} // namespace win
