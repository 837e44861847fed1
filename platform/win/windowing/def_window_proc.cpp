// The default window procedure: the classic behaviour of plain windows and the fallback of
// every subclass.
#include "platform/win/error.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/user_draw.h"
#include "platform/win/system/sys_colors.h"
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
#include "platform/win/windowing/win_event.h"
#include "platform/win/windowing/window.h"

#include <algorithm>
#include <cstring>

namespace win {

using detail::Window;

namespace {

// Unpacks signed 16-bit x and y, so a point such as x = -5, packed as 0xFFFB, comes back negative.
POINT PointFrom(LPARAM lParam) {
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// A window has a frame when its client rect, in window coordinates, differs from the whole window.
// For example, a borderless 100x50 window has client rect {0,0,100,50}, which equals the whole
// window, so no frame is painted.
bool HasFrame(const Window* w) {
    return !(detail::ClientRectInWindow(w) == RECT{0, 0, w->Width(), w->Height()});
}

// Skipped for hidden or frameless windows, and skipped without error when no window DC can be had.
void RepaintFrame(Window* w) {
    if (!detail::IsVisible(w) || !HasFrame(w)) {
        return;
    }
    HDC dc = GetWindowDC(w->handle);
    if (dc != nullptr) {
        detail::PaintClassicFrame(w, dc);
        ReleaseDC(w->handle, dc);
    }
}

// Takes the initial title from CREATESTRUCTA unless lpszName is an integer resource id. Returning
// TRUE lets creation go on.
LRESULT OnNcCreate(Window* w, LPARAM lParam) {
    const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    if (cs != nullptr && cs->lpszName != nullptr && !IS_INTRESOURCE(cs->lpszName)) {
        w->text = cs->lpszName;
    }
    return TRUE;
}

// A null lParam gets 0 and nothing changes. With a nonzero wParam, lParam is NCCALCSIZE_PARAMS and
// only rgrc[0] is turned from a window rect into a client rect; otherwise lParam is a single RECT
// converted in place.
LRESULT OnNcCalcSize(Window* w, WPARAM wParam, LPARAM lParam) {
    if (lParam == 0) {
        return 0;
    }
    if (wParam != 0) {
        auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
        params->rgrc[0] = detail::ClassicClientRect(w->style, w->exStyle, params->rgrc[0]);
    } else {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        *rect = detail::ClassicClientRect(w->style, w->exStyle, *rect);
    }
    return 0;
}

// The parent gets the first say, and a nonzero answer means it has already set the cursor.
// Otherwise the hit code picks the shape: the class cursor in the client area, size arrows on
// edges and corners, and the arrow elsewhere.
LRESULT OnSetCursor(Window* w, WPARAM wParam, LPARAM lParam) {
    if (w->parent != nullptr && detail::Send(w->parent, WM_SETCURSOR, wParam, lParam) != 0) {
        return TRUE;
    }
    // Read as signed, so negative hit codes such as HTERROR match their cases.
    const auto hit = static_cast<SHORT>(LOWORD(lParam));
    LPCSTR shape = IDC_ARROW;
    switch (hit) {
    case HTCLIENT:
        if (w->windowClass != nullptr && w->windowClass->cursor != nullptr) {
            SetCursor(w->windowClass->cursor);
            return TRUE;
        }
        break;
    // HTERROR sets no cursor and returns FALSE.
    case HTERROR:
        return FALSE;
    case HTLEFT:
    case HTRIGHT:
        shape = IDC_SIZEWE;
        break;
    case HTTOP:
    case HTBOTTOM:
        shape = IDC_SIZENS;
        break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
    case HTSIZE:
        shape = IDC_SIZENWSE;
        break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        shape = IDC_SIZENESW;
        break;
    default:
        break;
    }
    SetCursor(LoadCursorA(nullptr, shape));
    return TRUE;
}

// Turns a left press in the non-client area into its action. The caption starts a move, edges
// start a size unless the window is maximized, and caption buttons are tracked until release. Each
// WM_SYSCOMMAND adds the hit code or edge to the command, and OnSysCommand masks it off again with
// 0xFFF0.
LRESULT OnNcLButtonDown(Window* w, WPARAM wParam, LPARAM lParam) {
    // wParam is sign-extended, so negative hit codes compare correctly against the case labels.
    const auto hit = static_cast<LRESULT>(static_cast<INT_PTR>(wParam));
    switch (hit) {
    case HTCAPTION:
        detail::Send(w, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, lParam);
        break;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
    case HTSIZE:
        if ((w->style & WS_MAXIMIZE) == 0) {
            // SizeCommandEdge gives the WMSZ_ edge. A press on HTRIGHT, for example, sends SC_SIZE
            // plus that edge, so the move-size loop knows which side follows the pointer.
            detail::Send(w, WM_SYSCOMMAND, SC_SIZE + detail::SizeCommandEdge(hit), lParam);
        }
        break;
    case HTCLOSE:
    case HTHELP:
        detail::TrackCaptionButton(w, hit);
        break;
    case HTMINBUTTON:
        if ((w->style & WS_MINIMIZEBOX) != 0) {
            detail::TrackCaptionButton(w, hit);
        }
        break;
    case HTMAXBUTTON:
        if ((w->style & WS_MAXIMIZEBOX) != 0) {
            detail::TrackCaptionButton(w, hit);
        }
        break;
    case HTVSCROLL:
        detail::Send(w, WM_SYSCOMMAND, SC_VSCROLL + HTVSCROLL, lParam);
        break;
    case HTHSCROLL:
        detail::Send(w, WM_SYSCOMMAND, SC_HSCROLL + HTHSCROLL, lParam);
        break;
    default:
        break;
    }
    return 0;
}

// A double click on the caption restores a minimized window; otherwise it toggles maximize when
// the window has a maximize box. On the system menu it closes the window unless the class has
// CS_NOCLOSE. On a scroll bar it acts as another press.
LRESULT OnNcLButtonDblClk(Window* w, WPARAM wParam, LPARAM lParam) {
    switch (static_cast<LRESULT>(static_cast<INT_PTR>(wParam))) {
    case HTCAPTION:
        if ((w->style & WS_MINIMIZE) != 0) {
            detail::Send(w, WM_SYSCOMMAND, SC_RESTORE, lParam);
        } else if ((w->style & WS_MAXIMIZEBOX) != 0) {
            detail::Send(w, WM_SYSCOMMAND, (w->style & WS_MAXIMIZE) != 0 ? SC_RESTORE : SC_MAXIMIZE,
                         lParam);
        }
        return 0;
    case HTSYSMENU:
        if (w->windowClass == nullptr || (w->windowClass->style & CS_NOCLOSE) == 0) {
            detail::Send(w, WM_SYSCOMMAND, SC_CLOSE, lParam);
        }
        return 0;
    case HTVSCROLL:
    case HTHSCROLL:
        return OnNcLButtonDown(w, wParam, lParam);
    default:
        return 0;
    }
}

LRESULT OnSysCommand(Window* w, WPARAM wParam, LPARAM lParam) {
    // A zero lParam carries no mouse position, so the loops start from the current cursor
    // position.
    POINT at = lParam != 0 ? PointFrom(lParam) : detail::CursorPos();
    // The low four bits hold the hit code or sizing edge added by the senders, so they are masked
    // off before the command is matched.
    switch (wParam & 0xFFF0) {
    case SC_MOVE:
    case SC_SIZE:
        detail::RunMoveSizeLoop(w, wParam, at);
        break;
    case SC_MINIMIZE:
        ShowWindow(w->handle, SW_MINIMIZE);
        break;
    case SC_MAXIMIZE:
        ShowWindow(w->handle, SW_MAXIMIZE);
        break;
    case SC_RESTORE:
        ShowWindow(w->handle, SW_RESTORE);
        break;
    case SC_CLOSE:
        if (w->windowClass == nullptr || (w->windowClass->style & CS_NOCLOSE) == 0) {
            detail::Send(w, WM_CLOSE, 0, 0);
        }
        break;
    case SC_CONTEXTHELP:
        detail::RunContextHelpMode(w);
        break;
    case SC_VSCROLL:
        detail::TrackScrollBar(w, SB_VERT, at);
        break;
    case SC_HSCROLL:
        detail::TrackScrollBar(w, SB_HORZ, at);
        break;
    default:
        break;
    }
    return 0;
}

// Fills the whole client area, in client coordinates, with the class background brush and returns
// 1. With no brush or no DC it returns 0.
LRESULT OnEraseBackground(Window* w, WPARAM wParam) {
    const HBRUSH brush = w->windowClass != nullptr ? w->windowClass->background : nullptr;
    const auto dc = reinterpret_cast<HDC>(wParam);
    if (brush == nullptr || dc == nullptr) {
        return 0;
    }
    RECT client{0, 0, w->clientRect.right - w->clientRect.left,
                w->clientRect.bottom - w->clientRect.top};
    FillRect(dc, &client, brush);
    return 1;
}

LRESULT OnSetText(Window* w, LPARAM lParam) {
    const auto* text = reinterpret_cast<const char*>(lParam);
    // A null text clears the title.
    w->text = text != nullptr ? text : "";
    // Only a top-level record with a nonzero id passes the title on to the backend.
    if (w->top && w->top->id != 0) {
        detail::Backend().SetTitle(w->top->id, w->text);
    }
    // Only windows with the full caption style have a title bar to repaint.
    if ((w->style & WS_CAPTION) == WS_CAPTION) {
        RepaintFrame(w);
    }
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, w->handle, OBJID_WINDOW, CHILDID_SELF);
    return TRUE;
}

// Copies at most wParam - 1 bytes and always terminates the string. For example, a 10-byte buffer
// given the title "Hello world" receives "Hello wor", and 9 is returned. A null buffer or a size
// of 0 returns 0 and writes nothing.
LRESULT OnGetText(const Window* w, WPARAM wParam, LPARAM lParam) {
    auto* buffer = reinterpret_cast<char*>(lParam);
    if (buffer == nullptr || wParam == 0) {
        return 0;
    }
    const std::size_t count = std::min<std::size_t>(w->text.size(), wParam - 1);
    std::memcpy(buffer, w->text.data(), count);
    buffer[count] = '\0';
    return static_cast<LRESULT>(count);
}

// Clamps a proposed size to the tracking limits from QueryMinMaxInfo, for resizable windows and
// for windows that are neither popup nor child. Pure moves and minimized or maximized windows pass
// through unchanged. The upper bound is never below the minimum, so std::clamp always gets a valid
// range; for example, min 120, max 100 and a proposed 80 yield 120.
LRESULT OnWindowPosChanging(Window* w, LPARAM lParam) {
    auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
    if (wp == nullptr || (wp->flags & SWP_NOSIZE) != 0 ||
        (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) != 0) {
        return 0;
    }
    if ((w->style & WS_THICKFRAME) != 0 || (w->style & (WS_POPUP | WS_CHILD)) == 0) {
        const MINMAXINFO info = detail::QueryMinMaxInfo(w);
        wp->cx = std::clamp<int>(wp->cx, info.ptMinTrackSize.x,
                                 std::max(info.ptMinTrackSize.x, info.ptMaxTrackSize.x));
        wp->cy = std::clamp<int>(wp->cy, info.ptMinTrackSize.y,
                                 std::max(info.ptMinTrackSize.y, info.ptMaxTrackSize.y));
    }
    return 0;
}

// Reports the client origin with WM_MOVE and the client size with WM_SIZE, skipping whichever the
// internal flags say did not change. A state change always sends WM_SIZE, so minimize, maximize
// and restore are reported.
LRESULT OnWindowPosChanged(Window* w, LPARAM lParam) {
    const auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
    if (wp == nullptr) {
        return 0;
    }
    if ((wp->flags & detail::SWP_NOCLIENTMOVE) == 0) {
        detail::Send(w, WM_MOVE, 0,
                     MAKELPARAM(static_cast<WORD>(w->clientRect.left),
                                static_cast<WORD>(w->clientRect.top)));
    }
    // The WM_MOVE handler may destroy the window, so it is checked before the window is touched
    // again.
    if (!detail::IsAlive(w)) {
        return 0;
    }
    if ((wp->flags & detail::SWP_NOCLIENTSIZE) == 0 || (wp->flags & SWP_STATECHANGED) != 0) {
        const WPARAM kind = (w->style & WS_MINIMIZE) != 0   ? SIZE_MINIMIZED
                            : (w->style & WS_MAXIMIZE) != 0 ? SIZE_MAXIMIZED
                                                            : SIZE_RESTORED;
        detail::Send(w, WM_SIZE, kind,
                     MAKELPARAM(static_cast<WORD>(w->clientRect.right - w->clientRect.left),
                                static_cast<WORD>(w->clientRect.bottom - w->clientRect.top)));
    }
    return 0;
}

// Edits and list boxes get the window colour, scroll bars the scroll-bar colour, and all other
// controls the 3D face colour. The returned brush matches the background colour set on the DC.
LRESULT OnControlColour(UINT msg, WPARAM wParam) {
    const auto dc = reinterpret_cast<HDC>(wParam);
    int background = COLOR_3DFACE;
    if (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX) {
        background = COLOR_WINDOW;
    } else if (msg == WM_CTLCOLORSCROLLBAR) {
        background = COLOR_SCROLLBAR;
    }
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(background));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

LRESULT PassToParent(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
    return w->parent != nullptr ? detail::Send(w->parent, msg, wParam, lParam) : 0;
}

LRESULT Dispatch(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCCREATE:
        return OnNcCreate(w, lParam);
    case WM_NCCALCSIZE:
        return OnNcCalcSize(w, wParam, lParam);
    case WM_NCHITTEST:
        return detail::ClassicHitTest(w, PointFrom(lParam));
    case WM_NCPAINT:
        RepaintFrame(w);
        return 0;
    case WM_NCACTIVATE:
        w->frameActive = wParam != 0;
        // An lParam of -1 changes the active state without repainting the frame.
        if (lParam != -1) {
            RepaintFrame(w);
        }
        return TRUE;
    case WM_ACTIVATE:
        // Focus moves only when the window becomes active and is not minimized, which the high
        // word reports.
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
            SetFocus(w->handle);
        }
        return 0;
    case WM_MOUSEACTIVATE:
        if (w->parent != nullptr) {
            // A parent's nonzero answer decides for the child; otherwise the window activates.
            if (const LRESULT answer = PassToParent(w, msg, wParam, lParam); answer != 0) {
                return answer;
            }
        }
        return MA_ACTIVATE;
    case WM_SETCURSOR:
        return OnSetCursor(w, wParam, lParam);
    case WM_NCLBUTTONDOWN:
        return OnNcLButtonDown(w, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
        return OnNcLButtonDblClk(w, wParam, lParam);
    case WM_RBUTTONUP: {
        // A client-area right click raises WM_CONTEXTMENU with screen coordinates, while a
        // non-client click already carries screen coordinates in lParam.
        POINT at = PointFrom(lParam);
        ClientToScreen(w->handle, &at);
        detail::Send(w, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(w->handle),
                     MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
        return 0;
    }
    case WM_NCRBUTTONUP:
        detail::Send(w, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(w->handle), lParam);
        return 0;
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_HELP:
        // These messages bubble up the parent chain when unhandled, each default procedure passing
        // them one level further.
        return PassToParent(w, msg, wParam, lParam);
    case WM_SYSCOMMAND:
        return OnSysCommand(w, wParam, lParam);
    case WM_SYSKEYDOWN:
        // Bit 29 of lParam is set while Alt is held, so only Alt+F4 closes, and it closes the
        // top-level even when the key reached a child.
        if (wParam == VK_F4 && (lParam & (1 << 29)) != 0) {
            Window* top = detail::TopLevelOf(w);
            detail::Send(top, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
    case WM_SYSCHAR:
        // Alt+Space opens the window menu of the top-level window the key was typed in.
        if (wParam == ' ' && (lParam & (1 << 29)) != 0) {
            Window* top = detail::TopLevelOf(w);
            if ((top->style & WS_SYSMENU) != 0) {
                detail::Send(top, WM_SYSCOMMAND, SC_KEYMENU, ' ');
            }
        }
        return 0;
    case WM_CLOSE:
        DestroyWindow(w->handle);
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBackground(w, wParam);
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint validate the update region, so an unhandled WM_PAINT is not
        // generated again and again.
        if (BeginPaint(w->handle, &ps) != nullptr) {
            EndPaint(w->handle, &ps);
        }
        return 0;
    }
    case WM_SETTEXT:
        return OnSetText(w, lParam);
    case WM_GETTEXT:
        return OnGetText(w, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_WINDOWPOSCHANGING:
        return OnWindowPosChanging(w, lParam);
    case WM_WINDOWPOSCHANGED:
        return OnWindowPosChanged(w, lParam);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return OnControlColour(msg, wParam);
    case WM_GETICON:
        // Any wParam other than ICON_BIG reads the small icon.
        return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? w->iconBig : w->iconSmall);
    case WM_SETICON: {
        HICON& slot = wParam == ICON_BIG ? w->iconBig : w->iconSmall;
        const HICON old = slot;
        slot = reinterpret_cast<HICON>(lParam);
        // The icon is pushed to the top-level's backend window and the frame is repainted. The
        // previous handle is returned.
        detail::SyncTopLevelIcon(w);
        RepaintFrame(w);
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_SETREDRAW:
        // Only toggles WS_VISIBLE, without showing, hiding or repainting, so drawing can be
        // suspended and later resumed.
        if (wParam != 0) {
            w->style |= WS_VISIBLE;
        } else {
            w->style &= ~WS_VISIBLE;
        }
        return 0;
    case WM_CANCELMODE:
        // Capture is released only when this window holds it.
        if (detail::CaptureWindow() == w) {
            ReleaseCapture();
        }
        return 0;
    case WM_QUERYOPEN:
    case WM_QUERYENDSESSION:
        // Agrees to being restored and to the session ending.
        return TRUE;
    default:
        return 0;
    }
}

} // namespace

// Unknown handles yield 0. The ProcedureCall object spans the whole Dispatch, including any
// messages that Dispatch sends.
LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = detail::FromHandle(hwnd);
    if (w == nullptr) {
        return 0;
    }
    const detail::ProcedureCall call;
    return Dispatch(w, msg, wParam, lParam);
}

} // namespace win
