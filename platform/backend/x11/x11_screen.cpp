/*
 * Answers screen-wide questions through a Connection: the root's full size, the work area a window
 * manager leaves free, an inverted outline drawn straight on the root, and font cursors cached per
 * pointer shape. WorkAreaOf reads root properties only while a manager's check window exists. It
 * falls back from the published per-desktop area to the screen less struts, then to the whole
 * screen. CursorCache creates each cursor on the first Get for its shape and frees those it made
 * when destroyed.
 */
#include "platform/backend/x11/x11_screen.h"

#include "platform/backend/x11/x11_window_manager.h"

#include <X11/Xatom.h>
#include <X11/cursorfont.h>

#include <algorithm>
#include <vector>

namespace backend::x11 {

Rect ScreenBounds(const Connection& connection) {
    Display* display = connection.GetDisplay();
    return {0, 0, DisplayWidth(display, connection.ScreenNumber()),
            DisplayHeight(display, connection.ScreenNumber())};
}

Rect WorkAreaOf(const Connection& connection) {
    const Rect screen = ScreenBounds(connection);
    // A work area left on the root by a manager that has exited is stale.
    if (connection.WindowManagerCheck() == None) {
        return screen;
    }
    const Atoms& atoms = connection.GetAtoms();
    const std::vector<long> areas =
        connection.ReadLongs(connection.Root(), atoms.netWorkarea, XA_CARDINAL);
    const std::vector<long> current =
        connection.ReadLongs(connection.Root(), atoms.netCurrentDesktop, XA_CARDINAL);
    // _NET_WORKAREA holds four longs (x, y, width, height) per desktop. A current desktop whose
    // quadruple is missing falls back to the first: desktop 2 with only 8 values uses desktop 0.
    std::size_t desktop = current.empty() ? 0 : static_cast<std::size_t>(current[0]);
    if (areas.size() < 4 * (desktop + 1)) {
        desktop = 0;
    }
    if (areas.size() < 4) {
        // Managers without a work area (tiling ones) still leave their bars' struts free.
        return ScreenLessStruts(screen, ReadStruts(connection));
    }
    const long* area = areas.data() + 4 * desktop;
    // Width and height become right and bottom. An area of 0, 24, 1920, 1056 gives the rectangle
    // from 0,24 to 1920,1080.
    const Rect workArea{static_cast<int>(area[0]), static_cast<int>(area[1]),
                        static_cast<int>(area[0] + area[2]), static_cast<int>(area[1] + area[3])};
    const Rect clipped{std::max(workArea.left, screen.left), std::max(workArea.top, screen.top),
                       std::min(workArea.right, screen.right),
                       std::min(workArea.bottom, screen.bottom)};
    // An area lying wholly off the screen yields the whole screen rather than an empty rectangle.
    return clipped.IsEmpty() ? screen : clipped;
}

void InvertOutline(const Connection& connection, const Rect& rect, int thickness) {
    if (rect.IsEmpty() || thickness <= 0) {
        return;
    }
    // The four sides must not overlap, or their corners would be inverted twice.
    const int side = std::min({thickness, rect.Width(), rect.Height()});
    std::vector<XRectangle> sides;
    const auto add = [&sides](int left, int top, int right, int bottom) {
        // Bands of zero width or height are skipped, and coordinates are clamped to X's 16-bit
        // rectangle fields.
        if (right > left && bottom > top) {
            sides.push_back({static_cast<short>(std::clamp(left, -32768, 32767)),
                             static_cast<short>(std::clamp(top, -32768, 32767)),
                             static_cast<unsigned short>(std::min(right - left, 65535)),
                             static_cast<unsigned short>(std::min(bottom - top, 65535))});
        }
    };
    // Top and bottom bands span the full width, and the side bands fill only between them. For 100
    // x 50 at thickness 3: rows 0–3 and 47–50, then columns 0–3 and 97–100 over rows 3–47.
    add(rect.left, rect.top, rect.right, rect.top + side);
    // When the rect is no taller than the band, the top band already covers it all.
    if (rect.Height() > side) {
        add(rect.left, rect.bottom - side, rect.right, rect.bottom);
    }
    add(rect.left, rect.top + side, rect.left + side, rect.bottom - side);
    if (rect.Width() > side) {
        add(rect.right - side, rect.top + side, rect.right, rect.bottom - side);
    }
    Display* display = connection.GetDisplay();
    XGCValues values{};
    // Inversion through every child of the root means a second call with the same arguments turns
    // the same pixels back.
    values.function = GXinvert;
    values.subwindow_mode = IncludeInferiors;
    values.plane_mask = AllPlanes;
    GC gc =
        XCreateGC(display, connection.Root(), GCFunction | GCSubwindowMode | GCPlaneMask, &values);
    XFillRectangles(display, connection.Root(), gc, sides.data(), static_cast<int>(sides.size()));
    XFreeGC(display, gc);
}

// Only slots that Get filled hold a cursor; the others are still None.
CursorCache::~CursorCache() {
    for (Cursor cursor : m_Cursors) {
        if (cursor != None) {
            XFreeCursor(m_Connection->GetDisplay(), cursor);
        }
    }
}

Cursor CursorCache::Get(PointerShape shape) {
    // The cursor font has no diagonal double arrows; its corner arrows stand in for them.
    static constexpr std::array<unsigned, kShapes> kFontShapes{
        XC_left_ptr,            // Arrow
        XC_xterm,               // IBeam
        XC_watch,               // Wait
        XC_crosshair,           // Cross
        XC_center_ptr,          // UpArrow
        XC_bottom_right_corner, // SizeNWSE
        XC_bottom_left_corner,  // SizeNESW
        XC_sb_h_double_arrow,   // SizeWE
        XC_sb_v_double_arrow,   // SizeNS
        XC_fleur,               // SizeAll
        XC_X_cursor,            // No
        XC_hand2,               // Hand
        XC_watch,               // AppStarting
        XC_question_arrow,      // Help
    };
    // The index follows PointerShape's order, which kFontShapes must match entry for entry; values
    // past Help get None.
    const auto index = static_cast<std::size_t>(shape);
    if (index >= kShapes) {
        return None;
    }
    // None marks a shape not yet asked for, so each font cursor is created at most once per cache.
    if (m_Cursors[index] == None) {
        m_Cursors[index] = XCreateFontCursor(m_Connection->GetDisplay(), kFontShapes[index]);
    }
    return m_Cursors[index];
}

} // namespace backend::x11
