// The standard scroll bars: state, geometry, painting in the non-client area and tracking.
#include "platform/win/windowing/scroll_bar.h"

#include "platform/win/error.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/user_draw.h"
#include "platform/win/system/sys_colors.h"
#include "platform/win/system/system.h"
#include "platform/win/windowing/detail/classic_frame.h"
#include "platform/win/windowing/detail/focus_state.h"
#include "platform/win/windowing/detail/window_geometry.h"
#include "platform/win/windowing/detail/window_pos.h"
#include "platform/win/windowing/detail/window_table.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/window.h"

#include <algorithm>

namespace win {

using detail::FromHandle;
using detail::ScrollBarState;
using detail::Window;

namespace {

// Milliseconds: the first repeat of a held arrow or page click comes after kFirstRepeatDelay,
// later ones every kRepeatInterval.
constexpr UINT kFirstRepeatDelay = 400;
constexpr UINT kRepeatInterval = 50;
constexpr int kMinThumb = 8;

// Parts in order from the start of the bar; None covers points outside it and the track of a bar
// that shows no thumb.
enum class Part { None, LineUp, PageUp, Thumb, PageDown, LineDown };

// Any value other than SB_VERT, SB_BOTH included, selects the horizontal state, so public entry
// points check the bar first.
ScrollBarState& StateOf(Window* w, int bar) {
    return bar == SB_VERT ? w->vertical : w->horizontal;
}

// A page of 0 counts as 1. Example: min 0, max 99 scrolls with page 10 (99 >= 10) but not with
// page 100 (99 < 100), and min equal to max never scrolls.
bool CanScroll(const ScrollBarState& s) {
    return s.max - s.min >= static_cast<int>(std::max<UINT>(s.page, 1));
}

// Last position at which a whole page still fits, never below min. Example: min 0, max 99, page 10
// gives 90; page 0 gives 99.
int MaxPos(const ScrollBarState& s) {
    return std::max(s.min, s.max - std::max(static_cast<int>(s.page) - 1, 0));
}

// Positions along the bar, relative to its start.
struct Geometry {
    RECT rect{}; // window coordinates
    int length = 0;
    int arrow = 0;
    int thumbStart = 0;
    int thumbEnd = 0; // equal to thumbStart when there is no thumb
};

// The thumb is track * page / range long, at least kMinThumb, or the system size when page is 0;
// its offset is the free travel scaled by pos. Example: length 200, arrow 17 give track 166; min
// 0, max 99, page 10 give thumb 16 and MaxPos 90; pos 45 gives offset 150 * 45 / 90 = 75, so the
// thumb spans 92 to 108.
Geometry Measure(const Window* w, int bar) {
    Geometry g;
    g.rect = detail::ScrollBarRect(w, bar);
    const bool vertical = bar == SB_VERT;
    g.length = vertical ? g.rect.bottom - g.rect.top : g.rect.right - g.rect.left;
    if (g.length <= 0) {
        return g;
    }
    // Capping at half the length keeps the two arrows from overlapping on a short bar, so track is
    // never negative.
    g.arrow = std::min(GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL), g.length / 2);
    const ScrollBarState& s = vertical ? w->vertical : w->horizontal;
    const int track = g.length - 2 * g.arrow;
    const int range = s.max - s.min + 1;
    int thumb = GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
    if (s.page > 0 && range > 0) {
        thumb =
            std::max(static_cast<int>(static_cast<long long>(track) * s.page / range), kMinThumb);
    }
    // No thumb when the bar cannot scroll, when the thumb does not fit the track or when both
    // arrows are disabled; thumbStart equal to thumbEnd marks this for PartAt, PaintBar and
    // GetScrollBarInfo.
    if (!CanScroll(s) || thumb > track || s.disabledArrows == ESB_DISABLE_BOTH) {
        g.thumbStart = g.thumbEnd = g.arrow;
        return g;
    }
    const int span = MaxPos(s) - s.min;
    const int offset =
        span > 0 ? static_cast<int>(static_cast<long long>(track - thumb) * (s.pos - s.min) / span)
                 : 0;
    g.thumbStart = g.arrow + offset;
    g.thumbEnd = g.thumbStart + thumb;
    return g;
}

RECT Slice(const Geometry& g, bool vertical, int from, int to) {
    if (vertical) {
        return {g.rect.left, g.rect.top + from, g.rect.right, g.rect.top + to};
    }
    return {g.rect.left + from, g.rect.top, g.rect.left + to, g.rect.bottom};
}

// Arrows are tested first, and a bar without a thumb answers None for its track, so clicks there
// do nothing. With the geometry traced in Measure, 50 is PageUp and 100 is Thumb.
Part PartAt(const Geometry& g, int along) {
    if (along < 0 || along >= g.length) {
        return Part::None;
    }
    if (along < g.arrow) {
        return Part::LineUp;
    }
    if (along >= g.length - g.arrow) {
        return Part::LineDown;
    }
    if (g.thumbEnd == g.thumbStart) {
        return Part::None;
    }
    if (along < g.thumbStart) {
        return Part::PageUp;
    }
    return along < g.thumbEnd ? Part::Thumb : Part::PageDown;
}

// Draws both arrows, fills the track and then draws the thumb over it. An arrow is greyed when the
// bar cannot scroll or its own ESB flag is set.
void PaintBar(Window* w, HDC dc, int bar) {
    const Geometry g = Measure(w, bar);
    if (g.length <= 0) {
        return;
    }
    const bool vertical = bar == SB_VERT;
    const ScrollBarState& s = StateOf(w, bar);
    const bool disabled = !CanScroll(s);
    RECT first = Slice(g, vertical, 0, g.arrow);
    RECT last = Slice(g, vertical, g.length - g.arrow, g.length);
    DrawFrameControl(dc, &first, DFC_SCROLL,
                     (vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) |
                         (disabled || (s.disabledArrows & ESB_DISABLE_LTUP) ? DFCS_INACTIVE : 0));
    DrawFrameControl(dc, &last, DFC_SCROLL,
                     (vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) |
                         (disabled || (s.disabledArrows & ESB_DISABLE_RTDN) ? DFCS_INACTIVE : 0));
    const RECT track = Slice(g, vertical, g.arrow, g.length - g.arrow);
    FillRect(dc, &track, GetSysColorBrush(COLOR_SCROLLBAR));
    if (g.thumbEnd > g.thumbStart) {
        RECT thumb = Slice(g, vertical, g.thumbStart, g.thumbEnd);
        DrawFrameControl(dc, &thumb, DFC_BUTTON, DFCS_BUTTONPUSH);
    }
}

// Draws outside WM_PAINT through the whole-window DC, since ScrollBarRect gives window
// coordinates, and hands the DC back with ReleaseDC.
void RepaintBars(Window* w) {
    if (!detail::IsVisible(w)) {
        return;
    }
    HDC dc = GetWindowDC(w->handle);
    if (dc != nullptr) {
        detail::PaintScrollBars(w, dc);
        ReleaseDC(w->handle, dc);
    }
}

DWORD BarStyle(int bar) {
    return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
}

// SB_BOTH flips both style bits. An unchanged style returns early; otherwise SWP_FRAMECHANGED asks
// for the frame to be recomputed without moving, resizing, reordering or activating the window.
void SetBarShown(Window* w, int bar, bool show) {
    const DWORD bits = bar == SB_BOTH ? (WS_VSCROLL | WS_HSCROLL) : BarStyle(bar);
    const DWORD next = show ? (w->style | bits) : (w->style & ~bits);
    if (next == w->style) {
        return;
    }
    w->style = next;
    detail::SetWindowPosInternal(
        w, nullptr, 0, 0, 0, 0,
        SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE, false);
}

bool ValidBar(int bar) {
    return bar == SB_VERT || bar == SB_HORZ;
}

// MAKEWPARAM keeps only the low 16 bits of pos; TrackThumb stores the full value in trackPos
// first, where GetScrollInfo with SIF_TRACKPOS reads it.
void SendScroll(Window* w, int bar, WORD code, int pos) {
    detail::Send(w, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL,
                 MAKEWPARAM(code, static_cast<WORD>(pos)), 0);
}

int AlongBar(const Window* w, const Geometry& g, int bar, POINT screen) {
    const POINT origin = detail::WindowOriginOnScreen(w);
    return bar == SB_VERT ? screen.y - origin.y - g.rect.top : screen.x - origin.x - g.rect.left;
}

bool AcrossBar(const Window* w, const Geometry& g, int bar, POINT screen) {
    const POINT origin = detail::WindowOriginOnScreen(w);
    // Dragging the thumb tolerates a wide band around the bar before it snaps back.
    const int slack = 2 * GetSystemMetrics(SM_CXVSCROLL);
    if (bar == SB_VERT) {
        const int x = screen.x - origin.x;
        return x >= g.rect.left - slack && x < g.rect.right + slack;
    }
    const int y = screen.y - origin.y;
    return y >= g.rect.top - slack && y < g.rect.bottom + slack;
}

// Modal loop for a thumb drag that pumps other messages itself. The position is startPos plus the
// pointer's movement scaled from free travel to the position span: travel 150, span 90, pos 45 and
// a 30-pixel move give 45 + 30 * 90 / 150 = 63. Outside the AcrossBar band it snaps back to
// startPos. Only trackPos changes; pos moves only if the window sets it.
void TrackThumb(Window* w, int bar, const Geometry& start, int grabAlong) {
    ScrollBarState& s = StateOf(w, bar);
    const int startPos = s.pos;
    // Free travel, taken from the geometry at the drag's start, so movement is measured against
    // where the thumb was grabbed.
    const int track = start.length - 2 * start.arrow - (start.thumbEnd - start.thumbStart);
    MSG m;
    for (;;) {
        if (!GetMessageA(&m, nullptr, 0, 0)) {
            // Posting the quit again lets the outer message loop see it and end too.
            PostQuitMessage(static_cast<int>(m.wParam));
            return;
        }
        // Checked after every message, because dispatching may destroy the window or move the
        // capture.
        if (!detail::IsAlive(w) || detail::CaptureWindow() != w) {
            return;
        }
        if (m.message != WM_MOUSEMOVE && m.message != WM_LBUTTONUP) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
            continue;
        }
        int pos = startPos;
        if (AcrossBar(w, start, bar, m.pt) && track > 0) {
            const int moved = AlongBar(w, start, bar, m.pt) - grabAlong;
            pos = startPos +
                  static_cast<int>(static_cast<long long>(moved) * (MaxPos(s) - s.min) / track);
            pos = std::clamp(pos, s.min, MaxPos(s));
        }
        s.trackPos = pos;
        SendScroll(w, bar, m.message == WM_LBUTTONUP ? SB_THUMBPOSITION : SB_THUMBTRACK, pos);
        // The scroll message's handler may have destroyed the window, so it is checked again
        // before the next GetMessageA.
        if (!detail::IsAlive(w) || m.message == WM_LBUTTONUP) {
            return;
        }
    }
}

// Sends one step at once, then repeats on the timer while the pointer stays over the same part.
// Each tick re-measures because the thumb moves as the window scrolls: paging down stops once the
// thumb reaches the pointer, though the loop runs until the button is released.
void TrackRepeating(Window* w, int bar, Part part, POINT at) {
    const WORD code = part == Part::LineUp     ? SB_LINEUP
                      : part == Part::LineDown ? SB_LINEDOWN
                      : part == Part::PageUp   ? SB_PAGEUP
                                               : SB_PAGEDOWN;
    SendScroll(w, bar, code, 0);
    // A thread timer with no window; its messages are recognised by a null hwnd and this id, and
    // every exit breaks out so KillTimer runs.
    UINT_PTR timer = SetTimer(nullptr, 0, kFirstRepeatDelay, nullptr);
    MSG m;
    for (;;) {
        if (!GetMessageA(&m, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        if (!detail::IsAlive(w) || detail::CaptureWindow() != w || m.message == WM_LBUTTONUP) {
            break;
        }
        if (m.message == WM_MOUSEMOVE) {
            at = m.pt;
            continue;
        }
        if (m.message == WM_TIMER && m.hwnd == nullptr && m.wParam == timer) {
            timer = SetTimer(nullptr, timer, kRepeatInterval, nullptr);
            const Geometry g = Measure(w, bar);
            if (PartAt(g, AlongBar(w, g, bar, at)) == part) {
                SendScroll(w, bar, code, 0);
            }
            continue;
        }
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    KillTimer(nullptr, timer);
}

} // namespace

namespace detail {

// Empty when the window lacks the bar's style bit, is minimized, or has no room for the bar beyond
// its client area. The vertical bar lies just right of the client area and the horizontal just
// below, each as long as that side, so the corner between them belongs to neither.
RECT ScrollBarRect(const Window* w, int bar) {
    if ((w->style & BarStyle(bar)) == 0 || (w->style & WS_MINIMIZE) != 0) {
        return {};
    }
    const RECT c = ClientRectInWindow(w);
    if (bar == SB_VERT) {
        const int width = GetSystemMetrics(SM_CXVSCROLL);
        return c.right + width > w->Width() ? RECT{}
                                            : RECT{c.right, c.top, c.right + width, c.bottom};
    }
    const int height = GetSystemMetrics(SM_CYHSCROLL);
    return c.bottom + height > w->Height() ? RECT{}
                                           : RECT{c.left, c.bottom, c.right, c.bottom + height};
}

// The corner square where both bars meet is filled only when both are shown.
void PaintScrollBars(Window* w, HDC dc) {
    PaintBar(w, dc, SB_VERT);
    PaintBar(w, dc, SB_HORZ);
    const RECT v = ScrollBarRect(w, SB_VERT);
    const RECT h = ScrollBarRect(w, SB_HORZ);
    if (v.right > v.left && h.right > h.left) {
        const RECT corner{v.left, h.top, v.right, h.bottom};
        FillRect(dc, &corner, GetSysColorBrush(COLOR_3DFACE));
    }
}

// Clicks outside any part, on a thumbless track or on a bar that cannot scroll do nothing. Capture
// routes the mouse to the window during the loop; afterwards it is released only if still held,
// and SB_ENDSCROLL is sent once unless the window was destroyed.
void TrackScrollBar(Window* w, int bar, POINT screen) {
    const Geometry g = Measure(w, bar);
    const int along = AlongBar(w, g, bar, screen);
    const Part part = PartAt(g, along);
    const ScrollBarState& s = StateOf(w, bar);
    if (part == Part::None || !CanScroll(s)) {
        return;
    }
    SetCapture(w->handle);
    if (part == Part::Thumb) {
        TrackThumb(w, bar, g, along);
    } else {
        TrackRepeating(w, bar, part, screen);
    }
    if (!IsAlive(w)) {
        return;
    }
    if (CaptureWindow() == w) {
        ReleaseCapture();
    }
    SendScroll(w, bar, SB_ENDSCROLL, 0);
}

} // namespace detail

// Applies the masked fields in order range, page, position: max is raised to min, page capped at
// the range size, and pos clamped even without SIF_POS. Example: min 0, max 99, page 10, pos 95
// leaves pos 90. Only a range or page change shows or hides the bar; SIF_DISABLENOSCROLL keeps a
// bar that cannot scroll shown, greyed by PaintBar.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || info == nullptr || !ValidBar(bar)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    ScrollBarState& s = StateOf(w, bar);
    if ((info->fMask & SIF_RANGE) != 0) {
        s.min = info->nMin;
        s.max = std::max(info->nMax, info->nMin);
    }
    if ((info->fMask & SIF_PAGE) != 0) {
        s.page = std::min<UINT>(info->nPage, static_cast<UINT>(s.max - s.min + 1));
    }
    if ((info->fMask & SIF_POS) != 0) {
        s.pos = info->nPos;
    }
    s.pos = std::clamp(s.pos, s.min, MaxPos(s));
    if ((info->fMask & (SIF_RANGE | SIF_PAGE)) != 0) {
        if (CanScroll(s)) {
            SetBarShown(w, bar, true);
        } else if ((info->fMask & SIF_DISABLENOSCROLL) == 0) {
            SetBarShown(w, bar, false);
        }
    }
    if (detail::IsAlive(w) && redraw) {
        RepaintBars(w);
    }
    return s.pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || info == nullptr || !ValidBar(bar)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const ScrollBarState& s = StateOf(w, bar);
    if ((info->fMask & SIF_RANGE) != 0) {
        info->nMin = s.min;
        info->nMax = s.max;
    }
    if ((info->fMask & SIF_PAGE) != 0) {
        info->nPage = s.page;
    }
    if ((info->fMask & SIF_POS) != 0) {
        info->nPos = s.pos;
    }
    if ((info->fMask & SIF_TRACKPOS) != 0) {
        info->nTrackPos = s.trackPos;
    }
    return TRUE;
}

// Returns the previous pos; the new one goes through SetScrollInfo and may be clamped to differ
// from pos.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || !ValidBar(bar)) {
        return 0;
    }
    const int old = StateOf(w, bar).pos;
    SCROLLINFO info;
    info.fMask = SIF_POS;
    info.nPos = pos;
    SetScrollInfo(hwnd, bar, &info, redraw);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    Window* w = FromHandle(hwnd);
    return w == nullptr || !ValidBar(bar) ? 0 : StateOf(w, bar).pos;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    info.nMin = minPos;
    info.nMax = maxPos;
    SetScrollInfo(hwnd, bar, &info, redraw);
    return IsWindow(hwnd) && ValidBar(bar) ? TRUE : FALSE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || !ValidBar(bar) || minPos == nullptr || maxPos == nullptr) {
        return FALSE;
    }
    *minPos = StateOf(w, bar).min;
    *maxPos = StateOf(w, bar).max;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || (bar != SB_VERT && bar != SB_HORZ && bar != SB_BOTH)) {
        return FALSE;
    }
    SetBarShown(w, bar, show != 0);
    return TRUE;
}

// Stores arrows as given, replacing the previous flags rather than adding to them, and repaints at
// once. ESB_DISABLE_BOTH also hides the thumb in Measure.
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || (bar != SB_VERT && bar != SB_HORZ && bar != SB_BOTH)) {
        return FALSE;
    }
    if (bar == SB_VERT || bar == SB_BOTH) {
        w->vertical.disabledArrows = arrows;
    }
    if (bar == SB_HORZ || bar == SB_BOTH) {
        w->horizontal.disabledArrows = arrows;
    }
    RepaintBars(w);
    return TRUE;
}

// Only the outer rectangle is moved to screen coordinates; dxyLineButton and the thumb offsets
// stay relative to the bar's start.
BOOL GetScrollBarInfo(HWND hwnd, LONG object, SCROLLBARINFO* info) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || info == nullptr || info->cbSize != sizeof(SCROLLBARINFO) ||
        (object != OBJID_VSCROLL && object != OBJID_HSCROLL)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const int bar = object == OBJID_VSCROLL ? SB_VERT : SB_HORZ;
    const Geometry g = Measure(w, bar);
    const POINT origin = detail::WindowOriginOnScreen(w);
    info->rcScrollBar = {g.rect.left + origin.x, g.rect.top + origin.y, g.rect.right + origin.x,
                         g.rect.bottom + origin.y};
    info->dxyLineButton = g.arrow;
    info->xyThumbTop = g.thumbStart;
    info->xyThumbBottom = g.thumbEnd;
    info->reserved = 0;
    std::fill(std::begin(info->rgstate), std::end(info->rgstate), 0);
    const ScrollBarState& s = StateOf(w, bar);
    if (g.length <= 0) {
        info->rgstate[0] = STATE_SYSTEM_INVISIBLE;
    } else if (!CanScroll(s) || s.disabledArrows == ESB_DISABLE_BOTH) {
        info->rgstate[0] = STATE_SYSTEM_UNAVAILABLE;
    }
    // Elements 2, 3 and 4 match the Part values PageUp, Thumb and PageDown; without a thumb all
    // three are marked invisible.
    if (g.thumbEnd == g.thumbStart) {
        info->rgstate[3] = STATE_SYSTEM_INVISIBLE;
        info->rgstate[2] = info->rgstate[4] = STATE_SYSTEM_INVISIBLE;
    }
    return TRUE;
}

} // namespace win
