// The "BUTTON" class: push buttons with the classic 3-D look, and check boxes and radio buttons.
#include "platform/win/controls/controls.h"
#include "platform/win/controls/detail/system_classes.h"
#include "platform/win/gdi/dc_savers.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/user_draw.h"
#include "platform/win/system/sys_colors.h"
#include "platform/win/text/text.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/paint.h"

namespace win::detail {

namespace {

// The width and height in pixels of the check or radio glyph. The label of a check box begins 4
// pixels past it.
constexpr int kCheckSize = 13;

// The state of one button window. It is created at WM_NCCREATE and destroyed at WM_NCDESTROY.
// check holds BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
struct Button {
    HFONT font = nullptr;
    LRESULT check = BST_UNCHECKED;
    bool pushed = false; // drawn pressed
    bool focus = false;
    bool tracking = false; // the left button went down on us and is still held
    // Set while the space key is held on the button, so key auto-repeat does not push it again and
    // the key-up knows it should click.
    bool spaceDown = false;
};

DWORD StyleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
}
DWORD TypeOf(HWND hwnd) {
    return StyleOf(hwnd) & BS_TYPEMASK;
}
bool IsPush(DWORD type) {
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}
bool IsRadio(DWORD type) {
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

bool Inside(HWND hwnd, int x, int y) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
}

void SetPushed(HWND hwnd, Button& b, bool pushed) {
    // The button is invalidated only when the look actually changes, so repeated mouse moves cause
    // no repaints.
    if (b.pushed != pushed) {
        b.pushed = pushed;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

// The user's click: automatic check boxes and radio buttons change state, then the parent hears.
void Click(HWND hwnd, Button& b) {
    switch (TypeOf(hwnd)) {
    case BS_AUTOCHECKBOX:
        b.check = b.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        break;
    case BS_AUTO3STATE:
        // A three-state box cycles unchecked, then checked, then indeterminate, then unchecked
        // again.
        b.check = (b.check + 1) % 3;
        break;
    case BS_AUTORADIOBUTTON:
        b.check = BST_CHECKED;
        break;
    default:
        break;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    NotifyParent(hwnd, BN_CLICKED);
}

std::string TextOf(HWND hwnd) {
    // The buffer has one extra byte for the terminator. It is then cut down to the number of
    // characters actually copied.
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

void DrawLabel(HDC dc, HWND hwnd, RECT rc, UINT format) {
    const std::string text = TextOf(hwnd);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rc, format);
}

void PaintPush(HDC dc, HWND hwnd, const Button& b, RECT rc) {
    const bool isDefault = TypeOf(hwnd) == BS_DEFPUSHBUTTON;
    if (isDefault) {
        // A default push button gets a one-pixel black outline, and the face is drawn inside it.
        FrameRect(dc, &rc, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        rc = RECT{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1};
    }
    if (b.pushed && isDefault) {
        // A pressed default button is drawn flat with a shadow frame.
        FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
        FrameRect(dc, &rc, GetSysColorBrush(COLOR_BTNSHADOW));
    } else {
        RECT face = rc;
        DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (b.pushed ? DFCS_PUSHED : 0));
    }
    RECT label = rc;
    if (b.pushed) {
        // The label moves one pixel right and down while pressed, which makes the button look
        // sunk.
        label = RECT{label.left + 1, label.top + 1, label.right + 1, label.bottom + 1};
    }
    DrawLabel(dc, hwnd, label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (b.focus) {
        const RECT focus{rc.left + 3, rc.top + 3, rc.right - 3, rc.bottom - 3};
        DrawFocusRect(dc, &focus);
    }
}

void PaintCheck(HDC dc, HWND hwnd, const Button& b, const RECT& rc, HBRUSH background) {
    FillRect(dc, &rc, background);
    // The glyph is centred vertically. Example: a client area 23 pixels high gives top = (0 + 23 −
    // 13) / 2 = 5, so the box spans 5..18.
    const int top = (rc.top + rc.bottom - kCheckSize) / 2;
    RECT box{rc.left, top, rc.left + kCheckSize, top + kCheckSize};
    const DWORD type = TypeOf(hwnd);
    UINT state = IsRadio(type) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    if (b.check != BST_UNCHECKED) {
        state |= DFCS_CHECKED;
    }
    if (b.pushed) {
        state |= DFCS_PUSHED;
    }
    if (!IsWindowEnabled(hwnd)) {
        state |= DFCS_INACTIVE;
    }
    DrawFrameControl(dc, &box, DFC_BUTTON, state);
    RECT label{rc.left + kCheckSize + 4, rc.top, rc.right, rc.bottom};
    DrawLabel(dc, hwnd, label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (b.focus) {
        const std::string text = TextOf(hwnd);
        // The text is measured with DT_CALCRECT so that the focus rectangle fits the label text,
        // not the whole client area.
        RECT measure = label;
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &measure,
                  DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
        const int height = measure.bottom - measure.top;
        const RECT focus{label.left - 1, (rc.top + rc.bottom - height) / 2 - 1, measure.right + 1,
                         (rc.top + rc.bottom + height) / 2 + 1};
        DrawFocusRect(dc, &focus);
    }
}

void Paint(HWND hwnd, Button& b, HDC dc) {
    // The saved DC state is restored on return, which undoes the font selection and the text
    // settings made while drawing.
    const gdi_scope::SavedDc saved(dc);
    SelectObject(dc, b.font != nullptr ? reinterpret_cast<HGDIOBJ>(b.font)
                                       : GetStockObject(SYSTEM_FONT));
    RECT rc{};
    GetClientRect(hwnd, &rc);
    const DWORD type = TypeOf(hwnd);
    HBRUSH background = nullptr;
    if (const HWND parent = GetParent(hwnd)) {
        // The parent can supply the background brush: push buttons ask with WM_CTLCOLORBTN and the
        // other kinds with WM_CTLCOLORSTATIC. A null answer falls back to the button face colour.
        // Only check and radio buttons paint with this brush.
        background = reinterpret_cast<HBRUSH>(
            SendMessageA(parent, IsPush(type) ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC,
                         reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
    }
    if (background == nullptr) {
        background = GetSysColorBrush(COLOR_BTNFACE);
    }
    if (IsPush(type)) {
        PaintPush(dc, hwnd, b, rc);
    } else {
        PaintCheck(dc, hwnd, b, rc, background);
    }
}

LRESULT OnButtonMessage(HWND hwnd, Button& b, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case BM_GETCHECK:
        return b.check;
    case BM_SETCHECK:
        // Only the low two bits are kept, which limits the state to the three BST check values.
        b.check = static_cast<LRESULT>(wParam) & 3;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case BM_GETSTATE:
        return b.check | (b.pushed ? BST_PUSHED : 0) | (b.focus ? BST_FOCUS : 0);
    case BM_SETSTATE:
        SetPushed(hwnd, b, wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        const DWORD style = StyleOf(hwnd);
        // Only the low 16 bits of the style, which hold the button kind and options, are replaced.
        // The window style bits above them are kept. The low word of lParam says whether to
        // redraw.
        SetWindowLongA(
            hwnd, GWL_STYLE,
            static_cast<LONG>((style & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFF)));
        if (LOWORD(lParam) != 0) {
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    }
    case BM_CLICK:
        if (IsWindowEnabled(hwnd)) {
            Click(hwnd, b);
        }
        return 0;
    default:
        return 0;
    }
}

LRESULT OnInput(HWND hwnd, Button& b, UINT msg, WPARAM wParam, LPARAM lParam) {
    // A disabled button ignores mouse and key input entirely.
    if (!IsWindowEnabled(hwnd)) {
        return 0;
    }
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetFocus(hwnd);
        // Capturing the mouse ensures the button-up arrives even when it happens outside the
        // button. While the button is held, moving in and out toggles the pressed look.
        SetCapture(hwnd);
        b.tracking = true;
        SetPushed(hwnd, b, true);
        return 0;
    case WM_MOUSEMOVE:
        if (b.tracking) {
            SetPushed(hwnd, b, Inside(hwnd, x, y));
        }
        return 0;
    case WM_LBUTTONUP: {
        if (!b.tracking) {
            return 0;
        }
        b.tracking = false;
        SetPushed(hwnd, b, false);
        ReleaseCapture();
        // Releasing outside the client area cancels the press without a click.
        if (Inside(hwnd, x, y)) {
            Click(hwnd, b);
        }
        return 0;
    }
    case WM_KEYDOWN:
        // A space press is ignored while the mouse is already tracking, and its auto-repeat is
        // ignored through spaceDown.
        if (wParam == VK_SPACE && !b.spaceDown && !b.tracking) {
            b.spaceDown = true;
            SetPushed(hwnd, b, true);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && b.spaceDown) {
            b.spaceDown = false;
            SetPushed(hwnd, b, false);
            Click(hwnd, b);
        }
        return 0;
    default:
        return 0;
    }
}

} // namespace

LRESULT ButtonWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The state is created before the default handling, so every later message finds it. Messages
    // that arrive while no state exists fall through to the default procedure.
    if (msg == WM_NCCREATE) {
        CreateControlState<Button>(hwnd);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    Button* b = ControlState<Button>(hwnd);
    if (b == nullptr) {
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    // The BM_ messages form one contiguous range and are all handled by OnButtonMessage.
    if (msg >= BM_GETCHECK && msg <= BM_CLICK) {
        return OnButtonMessage(hwnd, *b, msg, wParam, lParam);
    }
    switch (msg) {
    case WM_NCDESTROY:
        DestroyControlState<Button>(hwnd);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_ERASEBKGND:
        // Nonzero means the background counts as erased, so nothing is erased separately before
        // Paint draws.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        if (HDC dc = BeginPaint(hwnd, &ps)) {
            Paint(hwnd, *b, dc);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        // wParam carries the DC to draw into, and it is used without BeginPaint.
        Paint(hwnd, *b, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_SETFONT:
        b->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam) != 0) {
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(b->font);
    case WM_SETTEXT: {
        // The default procedure stores the new text first. The invalidation then redraws the label
        // with it.
        const LRESULT result = DefWindowProcA(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return result;
    }
    case WM_ENABLE:
        // Enabling or disabling cancels any press in progress, so the button never stays drawn
        // pressed.
        b->tracking = b->spaceDown = false;
        b->pushed = false;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_SETFOCUS:
        b->focus = true;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_KILLFOCUS:
        b->focus = false;
        // Losing focus cancels a space press. The pressed look survives only while the mouse is
        // still tracking.
        b->spaceDown = false;
        if (!b->tracking) {
            b->pushed = false;
        }
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_CAPTURECHANGED:
        // Losing capture ends mouse tracking without a click.
        if (b->tracking) {
            b->tracking = false;
            SetPushed(hwnd, *b, false);
        }
        return 0;
    // Tells the dialog code which kind of button this is: radio, default push, or ordinary push.
    case WM_GETDLGCODE: {
        const DWORD type = TypeOf(hwnd);
        if (IsRadio(type)) {
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        }
        if (type == BS_DEFPUSHBUTTON) {
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        }
        return DLGC_BUTTON | (type == BS_PUSHBUTTON ? DLGC_UNDEFPUSHBUTTON : 0);
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_KEYDOWN:
    case WM_KEYUP:
        // Keys other than space go to the default procedure, so only space can press the button.
        // Key-ups still reach OnInput, which ignores them unless space is held.
        if (msg == WM_KEYDOWN && wParam != VK_SPACE) {
            return DefWindowProcA(hwnd, msg, wParam, lParam);
        }
        return OnInput(hwnd, *b, msg, wParam, lParam);
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace win::detail
