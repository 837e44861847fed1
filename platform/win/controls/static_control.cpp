// The "STATIC" class: a line or paragraph of text in the parent's colours, and icons.
#include "platform/win/controls/controls.h"
#include "platform/win/controls/detail/system_classes.h"
#include "platform/win/gdi/dc_savers.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/user_draw.h"
#include "platform/win/system/sys_colors.h"
#include "platform/win/text/text.h"
#include "platform/win/windowing/paint.h"

#include <string>

namespace win::detail {

namespace {

// Neither handle is owned: both come from messages and are never destroyed here.
struct Static {
    HFONT font = nullptr;
    HICON icon = nullptr;
};

// Every style expands tabs; plain, centred and right-aligned text wraps at words, while simple and
// left-no-wrap text stays on one line.
UINT TextFormat(DWORD style) {
    UINT format = DT_EXPANDTABS;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER:
        format |= DT_CENTER | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        format |= DT_RIGHT | DT_WORDBREAK;
        break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
        format |= DT_LEFT | DT_SINGLELINE;
        break;
    default:
        format |= DT_LEFT | DT_WORDBREAK;
        break;
    }
    if ((style & SS_NOPREFIX) != 0) {
        format |= DT_NOPREFIX;
    }
    if ((style & SS_CENTERIMAGE) != 0) {
        // SS_CENTERIMAGE overrides the wrapping chosen above with one vertically centred line.
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    }
    if ((style & SS_ENDELLIPSIS) != 0) {
        format |= DT_END_ELLIPSIS;
    }
    return format;
}

void Paint(HWND hwnd, const Static& s, HDC dc) {
    const gdi_scope::SavedDc saved(dc);
    const DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
    // Defaults come first, so a parent that answers WM_CTLCOLORSTATIC without changing the colours
    // leaves window text on button face.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    HBRUSH brush = nullptr;
    if (const HWND parent = GetParent(hwnd)) {
        // The parent may set colours on dc and return a brush; a null answer falls back to the
        // button-face brush.
        brush = reinterpret_cast<HBRUSH>(SendMessageA(parent, WM_CTLCOLORSTATIC,
                                                      reinterpret_cast<WPARAM>(dc),
                                                      reinterpret_cast<LPARAM>(hwnd)));
    }
    RECT rc{};
    GetClientRect(hwnd, &rc);
    FillRect(dc, &rc, brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE));
    if ((style & SS_TYPEMASK) == SS_ICON) {
        if (s.icon != nullptr) {
            // Drawn at the top-left corner at the icon's default size.
            DrawIconEx(dc, 0, 0, s.icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
        }
    } else {
        SelectObject(dc, s.font != nullptr ? reinterpret_cast<HGDIOBJ>(s.font)
                                           : GetStockObject(SYSTEM_FONT));
        // Set after the parent's answer, so a disabled control is grey whatever colour the parent
        // chose.
        if (!IsWindowEnabled(hwnd)) {
            SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        }
        // Transparent so the fill above stays behind the text.
        SetBkMode(dc, TRANSPARENT);
        // One extra byte for the terminator, then cut to the count actually copied.
        std::string text(static_cast<std::size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()))));
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rc, TextFormat(style));
    }
}

} // namespace

LRESULT StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        CreateControlState<Static>(hwnd);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    Static* s = ControlState<Static>(hwnd);
    if (s == nullptr) {
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    switch (msg) {
    case WM_NCDESTROY:
        DestroyControlState<Static>(hwnd);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_NCHITTEST: {
        // Without SS_NOTIFY a static lets the mouse through to its parent.
        const auto style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
        return (style & SS_NOTIFY) != 0 ? HTCLIENT : HTTRANSPARENT;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        if (HDC dc = BeginPaint(hwnd, &ps)) {
            Paint(hwnd, *s, dc);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(hwnd, *s, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        // The low word of lParam asks for a redraw.
        if (LOWORD(lParam) != 0) {
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case STM_SETICON: {
        // The old icon is handed back to the caller, not destroyed.
        const HICON previous = s->icon;
        s->icon = reinterpret_cast<HICON>(wParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETICON:
        return reinterpret_cast<LRESULT>(s->icon);
    case WM_SETTEXT:
    case WM_ENABLE: {
        // DefWindowProcA stores the text or the enabled state, then the control repaints to show
        // it; WM_ENABLE answers 0.
        const LRESULT result = DefWindowProcA(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return msg == WM_SETTEXT ? result : 0;
    }
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace win::detail
