// The "msctls_progress32" class: a range, a position and a step, drawn as chunks in the
// highlight colour on a sunken frame (one bar with PBS_SMOOTH).
#include "platform/win/controls/controls.h"
#include "platform/win/controls/detail/system_classes.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/user_draw.h"
#include "platform/win/system/sys_colors.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/win_event.h"

#include <algorithm>

namespace win::detail {

namespace {

// CLR_DEFAULT in either colour means the system colour is used.
struct Progress {
    int low = 0;
    int high = 100;
    int pos = 0;
    int step = 10;
    COLORREF bar = CLR_DEFAULT;
    COLORREF background = CLR_DEFAULT;
};

// Each bound is cut to 16 bits: a high of 70000 reads back as 4464.
LRESULT PackRange(const Progress& p) {
    return MAKELRESULT(static_cast<WORD>(p.low), static_cast<WORD>(p.high));
}

// Returns the previous position.
LRESULT SetPos(HWND hwnd, Progress& p, long long pos) {
    const int previous = p.pos;
    const int next = static_cast<int>(
        std::clamp<long long>(pos, std::min(p.low, p.high), std::max(p.low, p.high)));
    if (next != previous) {
        p.pos = next;
        InvalidateRect(hwnd, nullptr, FALSE);
        NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
    }
    return previous;
}

// The old position is clamped into the new range; the repaint is unconditional because the filled
// share changes even when the position does not.
LRESULT SetRange(HWND hwnd, Progress& p, int low, int high) {
    const LRESULT previous = PackRange(p);
    p.low = low;
    p.high = high;
    SetPos(hwnd, p, p.pos);
    InvalidateRect(hwnd, nullptr, FALSE);
    return previous;
}

// Stepping past the maximum starts over from the minimum.
LRESULT StepIt(HWND hwnd, Progress& p) {
    const long long span = static_cast<long long>(p.high) - p.low;
    long long next = static_cast<long long>(p.pos) + p.step;
    if (span > 0 && next > p.high) {
        next = p.low + (next - p.low) % span;
    } else if (span > 0 && next < p.low) {
        next = p.high - (p.high - next) % span;
    }
    return SetPos(hwnd, p, next);
}

void Paint(HWND hwnd, const Progress& p, HDC dc) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    // BF_ADJUST shrinks rc to the inside of the edge, so the background fill leaves the frame
    // alone.
    DrawEdge(dc, &rc, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    if (p.background == CLR_DEFAULT) {
        FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    } else {
        HBRUSH brush = CreateSolidBrush(p.background);
        FillRect(dc, &rc, brush);
        DeleteObject(reinterpret_cast<HGDIOBJ>(brush));
    }
    const auto style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
    const bool vertical = (style & PBS_VERTICAL) != 0;
    const RECT inner{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1};
    const int length = vertical ? inner.bottom - inner.top : inner.right - inner.left;
    const long long span = static_cast<long long>(p.high) - p.low;
    // With high at or below low, or no room, only the background is drawn.
    if (span <= 0 || length <= 0) {
        return;
    }
    // Range 0..100, position 50 and a length of 200 fill 100 pixels.
    const int filled = static_cast<int>((static_cast<long long>(p.pos) - p.low) * length / span);
    // A custom colour gets a brush made for this paint and deleted at the end; the system brush is
    // not deleted.
    HBRUSH owned = p.bar == CLR_DEFAULT ? nullptr : CreateSolidBrush(p.bar);
    const HBRUSH brush = owned != nullptr ? owned : GetSysColorBrush(COLOR_HIGHLIGHT);
    auto fill = [&](int from, int to) {
        // Vertical bars grow up from the bottom.
        const RECT part =
            vertical ? RECT{inner.left, inner.bottom - to, inner.right, inner.bottom - from}
                     : RECT{inner.left + from, inner.top, inner.left + to, inner.bottom};
        FillRect(dc, &part, brush);
    };
    if ((style & PBS_SMOOTH) != 0) {
        fill(0, filled);
    } else {
        // Chunks two-thirds as wide as the bar is high, with a gap of two pixels; a chunk is
        // drawn whole once the position reaches into it.
        const int thickness = vertical ? inner.right - inner.left : inner.bottom - inner.top;
        // A bar 18 high gives chunks of 12 every 14 pixels; with 30 filled, chunks start at 0, 14
        // and 28, the last drawn to 40. The min keeps the last chunk inside the bar.
        const int chunk = std::max(2, thickness * 2 / 3);
        const int gap = 2;
        for (int at = 0; at < filled; at += chunk + gap) {
            fill(at, std::min(at + chunk, length));
        }
    }
    if (owned != nullptr) {
        DeleteObject(reinterpret_cast<HGDIOBJ>(owned));
    }
}

} // namespace

LRESULT ProgressWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        // The state is created on WM_NCCREATE and freed on WM_NCDESTROY; messages arriving with no
        // state go to DefWindowProcA.
        CreateControlState<Progress>(hwnd);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    Progress* p = ControlState<Progress>(hwnd);
    if (p == nullptr) {
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    switch (msg) {
    case WM_NCDESTROY:
        DestroyControlState<Progress>(hwnd);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case PBM_SETRANGE:
        // The 16-bit halves are unsigned, so this form cannot set a negative bound.
        return SetRange(hwnd, *p, LOWORD(lParam), HIWORD(lParam));
    case PBM_SETRANGE32:
        return SetRange(hwnd, *p, static_cast<int>(wParam), static_cast<int>(lParam));
    case PBM_GETRANGE:
        // lParam optionally receives both bounds; wParam picks which one is returned, nonzero for
        // low.
        if (lParam != 0) {
            auto* range = reinterpret_cast<PBRANGE*>(lParam);
            range->iLow = p->low;
            range->iHigh = p->high;
        }
        return wParam != 0 ? p->low : p->high;
    case PBM_SETPOS:
        return SetPos(hwnd, *p, static_cast<int>(wParam));
    case PBM_GETPOS:
        return p->pos;
    case PBM_DELTAPOS:
        return SetPos(hwnd, *p, static_cast<long long>(p->pos) + static_cast<int>(wParam));
    case PBM_SETSTEP: {
        const int previous = p->step;
        // Any value is taken, zero and negative steps included.
        p->step = static_cast<int>(wParam);
        return previous;
    }
    case PBM_STEPIT:
        return StepIt(hwnd, *p);
    case PBM_SETBARCOLOR:
    case PBM_SETBKCOLOR: {
        // Both messages share the code; the reference picks which colour changes.
        COLORREF& colour = msg == PBM_SETBARCOLOR ? p->bar : p->background;
        const COLORREF previous = colour;
        colour = static_cast<COLORREF>(lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return static_cast<LRESULT>(previous);
    }
    case WM_ERASEBKGND:
        // Paint covers the whole client area, so no separate erase is done.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        if (HDC dc = BeginPaint(hwnd, &ps)) {
            Paint(hwnd, *p, dc);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(hwnd, *p, reinterpret_cast<HDC>(wParam));
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace win::detail
