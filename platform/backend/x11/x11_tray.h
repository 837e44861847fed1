// The notification-area icon through the system tray protocol: a small window of ours that the
// tray manager embeds (XEmbed).
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend/x11/x11_connection.h"
#include "platform/backend/x11/x11_presenter.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace backend::x11 {

class TrayIcon {
public:
    explicit TrayIcon(const Connection& connection);
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // False when no tray manager owns the screen's tray selection.
    [[nodiscard]] bool Set(const PixelView& icon, std::string_view tip);
    void Remove();

    [[nodiscard]] bool Owns(Window window) const { return window != None && window == m_Window; }
    void HandleEvent(const XEvent& event, std::deque<Event>& out);
    void ManagerAppeared(const XClientMessageEvent& announcement);

private:
    [[nodiscard]] Atom Selection() const;
    void Embed(Window manager);
    void CreateWindow();
    void DestroyWindow();
    void Dock(Window manager);
    void SetTip();
    void Draw();

    const Connection* m_Connection;
    Window m_Window = None;
    std::unique_ptr<Presenter> m_Presenter;
    bool m_Wanted = false; // shown by the program, so re-embedded when a new tray starts
    std::string m_Tip;
    std::vector<std::uint32_t> m_Icon;
    int m_IconWidth = 0;
    int m_IconHeight = 0;
    int m_Width = 0;
    int m_Height = 0;
};

} // namespace backend::x11
