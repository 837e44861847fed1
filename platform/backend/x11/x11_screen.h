// What the backend answers about the screen as a whole: its size, the work area the window
// manager leaves free, standard cursors and the inverted drag outline.
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend/x11/x11_connection.h"

#include <X11/Xlib.h>

#include <array>

namespace backend::x11 {

[[nodiscard]] Rect ScreenBounds(const Connection& connection);
// The current desktop's _NET_WORKAREA; where the manager publishes none, the screen less the
// docks' struts; the whole screen without a manager.
[[nodiscard]] Rect WorkAreaOf(const Connection& connection);

// Draws the frame of `rect`, `thickness` wide, inverted over everything on the screen.
void InvertOutline(const Connection& connection, const Rect& rect, int thickness);

// Font cursors, made on first use and freed with the display.
class CursorCache {
public:
    explicit CursorCache(const Connection& connection) : m_Connection(&connection) {}
    ~CursorCache();
    CursorCache(const CursorCache&) = delete;
    CursorCache& operator=(const CursorCache&) = delete;

    [[nodiscard]] Cursor Get(PointerShape shape);

private:
    static constexpr std::size_t kShapes = static_cast<std::size_t>(PointerShape::Help) + 1;
    const Connection* m_Connection;
    std::array<Cursor, kShapes> m_Cursors{};
};

} // namespace backend::x11
