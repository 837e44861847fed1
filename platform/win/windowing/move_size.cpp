// Modal loops of the non-client area: moving and sizing by dragging, caption-button clicks and
// context-help mode. Each runs a nested message loop with the mouse captured.
#include "platform/win/system/system.h"
#include "platform/win/windowing/detail/backend_host.h"
#include "platform/win/windowing/detail/classic_frame.h"
#include "platform/win/windowing/detail/focus_state.h"
#include "platform/win/windowing/detail/input_state.h"
#include "platform/win/windowing/detail/window_geometry.h"
#include "platform/win/windowing/detail/window_pos.h"
#include "platform/win/windowing/detail/window_table.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/window.h"

#include <algorithm>

namespace win::detail {

namespace {

// Adds the parent's client origin on screen to every edge, turning a rectangle kept relative to
// the parent into a screen rectangle. A window without a parent is returned unchanged, so its
// rectangle is taken as already being in screen coordinates.
RECT ToScreen(const Window* w, RECT r) {
    if (w->parent != nullptr) {
        const POINT o = ClientOriginOnScreen(w->parent);
        r.left += o.x;
        r.right += o.x;
        r.top += o.y;
        r.bottom += o.y;
    }
    return r;
}

// Undoes ToScreen. WM_MOVING and WM_SIZING handlers edit a screen rectangle, and this maps their
// answer back into the parent's coordinates.
RECT FromScreen(const Window* w, RECT r) {
    if (w->parent != nullptr) {
        const POINT o = ClientOriginOnScreen(w->parent);
        r.left -= o.x;
        r.right -= o.x;
        r.top -= o.y;
        r.bottom -= o.y;
    }
    return r;
}

// Moves the dragged edges by (dx, dy), keeping the size within the tracking limits by holding
// the opposite edges still.
RECT SizedRect(RECT r, UINT edge, int dx, int dy, const MINMAXINFO& limits) {
    // A corner edge sets two of these flags. Worked example: for WMSZ_LEFT with left 100, right
    // 400, minimum width 150, maximum width 500 and dx -300, left is clamped into [-100, 250], so
    // -200 becomes -100 and the width is 500.
    const bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
    const bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
    const bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
    const bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
    const int minWidth = limits.ptMinTrackSize.x;
    // The maximum is raised to the minimum so that std::clamp never gets a low bound above its
    // high bound, which it requires.
    const int maxWidth = std::max(limits.ptMaxTrackSize.x, minWidth);
    const int minHeight = limits.ptMinTrackSize.y;
    const int maxHeight = std::max(limits.ptMaxTrackSize.y, minHeight);
    if (left) {
        r.left = std::clamp<LONG>(r.left + dx, r.right - maxWidth, r.right - minWidth);
    }
    if (right) {
        r.right = std::clamp<LONG>(r.right + dx, r.left + minWidth, r.left + maxWidth);
    }
    if (top) {
        r.top = std::clamp<LONG>(r.top + dy, r.bottom - maxHeight, r.bottom - minHeight);
    }
    if (bottom) {
        r.bottom = std::clamp<LONG>(r.bottom + dy, r.top + minHeight, r.top + maxHeight);
    }
    return r;
}

// Maps a WM_NCHITTEST code to the WMSZ edge code that WM_SIZING carries. HTSIZE, the grip between
// the scroll bars, sizes like the bottom-right corner, and any other code gives 0.
UINT EdgeFromHit(UINT hit) {
    switch (hit) {
    case HTLEFT:
        return WMSZ_LEFT;
    case HTRIGHT:
        return WMSZ_RIGHT;
    case HTTOP:
        return WMSZ_TOP;
    case HTTOPLEFT:
        return WMSZ_TOPLEFT;
    case HTTOPRIGHT:
        return WMSZ_TOPRIGHT;
    case HTBOTTOM:
        return WMSZ_BOTTOM;
    case HTBOTTOMLEFT:
        return WMSZ_BOTTOMLEFT;
    case HTBOTTOMRIGHT:
    case HTSIZE:
        return WMSZ_BOTTOMRIGHT;
    default:
        return 0;
    }
}

// Draws with XOR at the frame width, so drawing the same rectangle a second time erases it. The
// sizing loop relies on this by drawing the old rectangle again before drawing the new one.
void Outline(const RECT& screen) {
    Backend().XorOutline({screen.left, screen.top, screen.right, screen.bottom},
                         GetSystemMetrics(SM_CXFRAME));
}

bool DragsFullWindows() {
    // Starts from TRUE, so full-window dragging is the answer unless the query writes FALSE.
    BOOL full = TRUE;
    SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &full, 0);
    return full != FALSE;
}

// One step of every modal loop here. On WM_QUIT it posts the quit again with the same exit code,
// so the outer loop ends too. The loop also ends once the window is destroyed or no longer holds
// the mouse capture.
bool LoopEnded(MSG& m, Window* w) {
    if (!GetMessageA(&m, nullptr, 0, 0)) {
        PostQuitMessage(static_cast<int>(m.wParam));
        return true;
    }
    return !IsAlive(w) || CaptureWindow() != w;
}

} // namespace

// Each pointer position is measured from start and applied to the original rectangle, not added to
// the last one, so changes made by WM_SIZING handlers do not pile up. Maximized and minimized
// windows are left alone, and sizing needs WS_THICKFRAME.
void RunMoveSizeLoop(Window* w, WPARAM command, POINT start) {
    const bool moving = (command & 0xFFF0) == SC_MOVE;
    // The low four bits of the command are the edge. For example, SC_SIZE plus WMSZ_LEFT gives
    // moving false and edge WMSZ_LEFT.
    UINT edge = static_cast<UINT>(command & 0x000F);
    if ((w->style & (WS_MAXIMIZE | WS_MINIMIZE)) != 0 ||
        (!moving && (w->style & WS_THICKFRAME) == 0)) {
        return;
    }
    // A size command that names no edge sizes from the bottom-right corner.
    if (!moving && edge == 0) {
        edge = WMSZ_BOTTOMRIGHT;
    }
    // A handler may destroy the window, so every Send here is followed by an IsAlive check before
    // w is used again.
    Send(w, WM_ENTERSIZEMOVE, 0, 0);
    if (!IsAlive(w)) {
        return;
    }
    SetCapture(w->handle);
    const bool fullDrag = DragsFullWindows();
    const RECT original = w->windowRect;
    // The limits are asked for once, so WM_GETMINMAXINFO is not sent on every mouse move.
    const MINMAXINFO limits = QueryMinMaxInfo(w);
    RECT current = original;
    // In outline mode the starting rectangle is drawn first, so the first change can XOR it away.
    if (!fullDrag) {
        Outline(ToScreen(w, current));
    }
    MSG m;
    POINT last = start;
    while (!LoopEnded(m, w)) {
        // A release at the last position seen ends the drag at once, because the rectangle already
        // matches that point.
        if (m.message == WM_LBUTTONUP && m.pt == last) {
            break;
        }
        const bool escape = m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE;
        const bool enter = m.message == WM_KEYDOWN && m.wParam == VK_RETURN;
        const bool mouse = m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP;
        // Every other message, including paint and timer messages, is dispatched as usual, so the
        // application keeps running during the drag.
        if (!escape && !enter && !mouse) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
            continue;
        }
        RECT next = current;
        if (escape) {
            // Escape restores the original rectangle. Enter keeps the current one, and the check
            // below then ends the loop.
            next = original;
        } else if (mouse) {
            last = m.pt;
            const int dx = m.pt.x - start.x;
            const int dy = m.pt.y - start.y;
            // Moving shifts all four edges by the pointer offset. Example: start (200,50) and
            // pointer (230,40) move the window 30 right and 10 up. Sizing moves only the dragged
            // edges, within the limits.
            next = moving ? RECT{original.left + dx, original.top + dy, original.right + dx,
                                 original.bottom + dy}
                          : SizedRect(original, edge, dx, dy, limits);
            RECT screen = ToScreen(w, next);
            // WM_SIZING carries the edge in wParam and WM_MOVING carries 0. The handler may
            // rewrite the screen rectangle, and the changed rectangle is used.
            Send(w, moving ? WM_MOVING : WM_SIZING, moving ? 0 : edge,
                 reinterpret_cast<LPARAM>(&screen));
            if (!IsAlive(w)) {
                return;
            }
            next = FromScreen(w, screen);
        }
        if (!(next == current)) {
            // Full drag moves the real window at every step. Outline mode erases the old outline
            // and draws the new one, and moves the window only after the loop.
            if (fullDrag) {
                SetWindowPosInternal(w, nullptr, next.left, next.top, next.right - next.left,
                                     next.bottom - next.top, SWP_NOZORDER | SWP_NOACTIVATE, false);
                if (!IsAlive(w)) {
                    return;
                }
            } else {
                Outline(ToScreen(w, current));
                Outline(ToScreen(w, next));
            }
            current = next;
        }
        // Escape, Enter and the button release end the drag only after their rectangle has been
        // applied above.
        if (escape || enter || m.message == WM_LBUTTONUP) {
            break;
        }
    }
    if (!IsAlive(w)) {
        return;
    }
    // The outline left on screen is erased before the single real move.
    if (!fullDrag) {
        Outline(ToScreen(w, current));
        SetWindowPosInternal(w, nullptr, current.left, current.top, current.right - current.left,
                             current.bottom - current.top, SWP_NOZORDER | SWP_NOACTIVATE, false);
    }
    // Capture is released only if this window still holds it, since losing it is one way the loop
    // ends.
    if (IsAlive(w) && CaptureWindow() == w) {
        ReleaseCapture();
    }
    if (IsAlive(w)) {
        Send(w, WM_EXITSIZEMOVE, 0, 0);
    }
}

// Gives the WMSZ edge code for a hit-test result, or 0 when the result is not a sizing border.
UINT SizeCommandEdge(LRESULT hit) {
    return EdgeFromHit(static_cast<UINT>(hit));
}

// Treats a caption button like a push button. It looks pressed while the pointer is over it and
// released when the pointer leaves, and it sends a command only if the button is released over it.
// PaintCaption reads pressedCaptionButton, so every change to it is followed by WM_NCPAINT.
void TrackCaptionButton(Window* w, LRESULT hit) {
    auto repaintFrame = [w] {
        if (IsAlive(w)) {
            Send(w, WM_NCPAINT, 1, 0);
        }
    };
    w->pressedCaptionButton = static_cast<int>(hit);
    repaintFrame();
    SetCapture(w->handle);
    bool inside = true;
    MSG m;
    POINT releasedAt = CursorPos();
    while (!LoopEnded(m, w)) {
        if (m.message != WM_MOUSEMOVE && m.message != WM_LBUTTONUP) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
            continue;
        }
        // The window is asked for the hit code itself, so a WM_NCHITTEST override is respected.
        // The screen point is packed as two 16-bit values.
        const LRESULT now = Send(w, WM_NCHITTEST, 0,
                                 MAKELPARAM(static_cast<WORD>(m.pt.x), static_cast<WORD>(m.pt.y)));
        if (!IsAlive(w)) {
            return;
        }
        const bool over = now == hit;
        // The frame is repainted only when the pointer crosses the button's boundary, not on every
        // move.
        if (over != inside) {
            inside = over;
            w->pressedCaptionButton = inside ? static_cast<int>(hit) : 0;
            repaintFrame();
        }
        if (m.message == WM_LBUTTONUP) {
            releasedAt = m.pt;
            break;
        }
    }
    if (!IsAlive(w)) {
        return;
    }
    // If capture was lost, the click is cancelled even when the pointer is over the button.
    if (CaptureWindow() == w) {
        ReleaseCapture();
    } else {
        inside = false;
    }
    w->pressedCaptionButton = 0;
    repaintFrame();
    if (!inside || !IsAlive(w)) {
        return;
    }
    WPARAM command = 0;
    switch (hit) {
    case HTCLOSE:
        command = SC_CLOSE;
        break;
    case HTMAXBUTTON:
        // The maximize button toggles: a maximized window gets SC_RESTORE. Any other hit code
        // sends no command. The release point travels in lParam.
        command = (w->style & WS_MAXIMIZE) != 0 ? SC_RESTORE : SC_MAXIMIZE;
        break;
    case HTMINBUTTON:
        command = SC_MINIMIZE;
        break;
    case HTHELP:
        command = SC_CONTEXTHELP;
        break;
    default:
        return;
    }
    Send(w, WM_SYSCOMMAND, command,
         MAKELPARAM(static_cast<WORD>(releasedAt.x), static_cast<WORD>(releasedAt.y)));
}

} // namespace win::detail

namespace win::detail {

// Shows the help cursor while holding capture. The next click sends WM_HELP to the window under
// the pointer. Escape, loss of capture or WM_QUIT end the mode without WM_HELP, and the earlier
// cursor is put back in every case.
void RunContextHelpMode(Window* w) {
    SetCapture(w->handle);
    const HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_HELP));
    MSG m;
    while (!LoopEnded(m, w)) {
        if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) {
            break;
        }
        // These are dropped so that no window's handler replaces the help cursor during the mode.
        if (m.message == WM_SETCURSOR || m.message == WM_MOUSEMOVE) {
            continue;
        }
        if (m.message != WM_LBUTTONDOWN && m.message != WM_NCLBUTTONDOWN) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
            continue;
        }
        // Capture is given up before WM_HELP, so the target's handler runs without this window
        // holding the mouse.
        ReleaseCapture();
        LRESULT hit = HTNOWHERE;
        Window* target = WindowAtPoint(m.pt, &hit);
        // A click on no window, or on one already destroyed, just ends the mode. HELPINFO lives on
        // the stack and is valid only during the Send.
        if (target != nullptr && IsAlive(target)) {
            HELPINFO info;
            info.iContextType = HELPINFO_WINDOW;
            info.iCtrlId = static_cast<int>(target->id);
            info.hItemHandle = target->handle;
            info.MousePos = m.pt;
            Send(target, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        }
        break;
    }
    if (IsAlive(w) && CaptureWindow() == w) {
        ReleaseCapture();
    }
    SetCursor(previous);
}

} // namespace win::detail
