/*
 * Keeps one process-wide caret that belongs to at most one window and is drawn by inverting a
 * rectangle of that window's pixels. CreateCaret starts it hidden with hideCount 1. Each ShowCaret
 * lowers the count, and at zero the caret is drawn and its blink clock restarts; each HideCaret
 * raises the count and undraws the caret on the first hide. The message loop calls BlinkCaret with
 * the current time and takes NextCaretBlink as a wait deadline. Painting and window destruction go
 * through the detail hooks, so no inverted pixels are left behind.
 */
#include "platform/win/error.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/windowing/detail/caret_state.h"
#include "platform/win/windowing/detail/clock.h"
#include "platform/win/windowing/detail/window_table.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/win_event.h"

#include <climits>

namespace win {

using detail::FromHandle;

namespace {

// The caret belongs to one window at a time; `hideCount` counts HideCaret calls not yet undone.
struct Caret {
    HWND hwnd = nullptr;
    int width = 0;
    int height = 0;
    POINT pos;
    // Starts at 1 so a fresh caret stays invisible until the first ShowCaret brings the count to
    // 0.
    int hideCount = 1;
    bool drawn = false;
    UINT blinkTime = 530;
    std::uint64_t nextBlink = 0;
};

Caret& TheCaret() {
    static Caret caret;
    return caret;
}

// Inverting twice restores the pixels, so the caret is drawn and removed the same way.
void InvertCaret() {
    Caret& caret = TheCaret();
    HDC dc = GetDC(caret.hwnd);
    if (dc == nullptr) {
        return;
    }
    PatBlt(dc, caret.pos.x, caret.pos.y, caret.width, caret.height, DSTINVERT);
    ReleaseDC(caret.hwnd, dc);
    // `drawn` tracks the parity of inversions. It flips only when a DC was obtained, so a failed
    // GetDC leaves the state unchanged.
    caret.drawn = !caret.drawn;
}

void Undraw() {
    if (TheCaret().drawn) {
        InvertCaret();
    }
}

void RestartBlink() {
    Caret& caret = TheCaret();
    // Draws the caret at once instead of waiting a whole blink period, so it is visible right
    // after a move or a show.
    if (caret.hwnd != nullptr && caret.hideCount == 0 && !caret.drawn) {
        InvertCaret();
    }
    caret.nextBlink = detail::NowMs() + caret.blinkTime;
}

bool OwnsCaret(HWND hwnd) {
    const Caret& caret = TheCaret();
    return caret.hwnd != nullptr && (hwnd == nullptr || hwnd == caret.hwnd);
}

} // namespace

namespace detail {

void HideCaretForPaint(Window* w) {
    if (TheCaret().hwnd == w->handle) {
        Undraw();
    }
}

void ShowCaretAfterPaint(Window* w) {
    if (TheCaret().hwnd == w->handle) {
        RestartBlink();
    }
}

void DestroyCaretOf(Window* w) {
    Caret& caret = TheCaret();
    if (caret.hwnd == w->handle) {
        caret.drawn = false; // the window's pixels go with it
        caret.hwnd = nullptr;
    }
}

void BlinkCaret(std::uint64_t now) {
    Caret& caret = TheCaret();
    if (caret.hwnd == nullptr || caret.hideCount > 0 || now < caret.nextBlink) {
        return;
    }
    InvertCaret();
    caret.nextBlink = now + caret.blinkTime;
}

std::uint64_t NextCaretBlink() {
    const Caret& caret = TheCaret();
    return caret.hwnd == nullptr || caret.hideCount > 0 ? UINT64_MAX : caret.nextBlink;
}

} // namespace detail

BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height) {
    if (FromHandle(hwnd) == nullptr) {
        return FALSE;
    }
    // Only one caret exists, so any earlier caret, whatever window owns it, is undrawn and
    // released first.
    DestroyCaret();
    Caret& caret = TheCaret();
    caret.hwnd = hwnd;
    // A bitmap caret is drawn as a block of the bitmap's size would be; width 0 means a thin one.
    (void)bitmap;
    caret.width = width > 0 ? width : 1;
    caret.height = height > 0 ? height : 1;
    caret.pos = {0, 0};
    caret.hideCount = 1;
    caret.drawn = false;
    return TRUE;
}

BOOL DestroyCaret() {
    Caret& caret = TheCaret();
    if (caret.hwnd == nullptr) {
        return FALSE;
    }
    Undraw();
    caret.hwnd = nullptr;
    return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
    Caret& caret = TheCaret();
    // Refusing at zero keeps the count from going negative. For example, after CreateCaret one
    // ShowCaret succeeds and a second returns FALSE.
    if (!OwnsCaret(hwnd) || caret.hideCount == 0) {
        return FALSE;
    }
    if (--caret.hideCount == 0) {
        RestartBlink();
    }
    return TRUE;
}

BOOL HideCaret(HWND hwnd) {
    Caret& caret = TheCaret();
    if (!OwnsCaret(hwnd)) {
        return FALSE;
    }
    // The post-increment means only the step from 0 (visible) to 1 undraws; nested hides just
    // count up.
    if (caret.hideCount++ == 0) {
        Undraw();
    }
    return TRUE;
}

BOOL SetCaretPos(int x, int y) {
    Caret& caret = TheCaret();
    if (caret.hwnd == nullptr) {
        return FALSE;
    }
    // An unchanged position skips the redraw and the location event.
    if (caret.pos.x == x && caret.pos.y == y) {
        return TRUE;
    }
    Undraw();
    caret.pos = {x, y};
    RestartBlink();
    // A magnifier follows the caret by this.
    NotifyWinEvent(EVENT_OBJECT_LOCATIONCHANGE, caret.hwnd, OBJID_CARET, CHILDID_SELF);
    return TRUE;
}

BOOL GetCaretPos(LPPOINT point) {
    const Caret& caret = TheCaret();
    if (caret.hwnd == nullptr || point == nullptr) {
        return FALSE;
    }
    *point = caret.pos;
    return TRUE;
}

UINT GetCaretBlinkTime() {
    return TheCaret().blinkTime;
}

BOOL SetCaretBlinkTime(UINT milliseconds) {
    // 0 is stored as 1 so that each blink moves the deadline forward.
    TheCaret().blinkTime = milliseconds == 0 ? 1 : milliseconds;
    return TRUE;
}

} // namespace win
