// MessageBoxA: lays out the text, icon and buttons, then runs a nested modal loop.
#include "platform/win/controls/controls.h"
#include "platform/win/controls/detail/system_classes.h"
#include "platform/win/controls/dialog.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/user_draw.h"
#include "platform/win/system/system.h"
#include "platform/win/text/text.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/win_event.h"

#include <algorithm>
#include <string>
#include <vector>

namespace win::detail {

namespace {

// Control ids of the text and icon statics; the buttons are found through GetDlgItem and
// WM_COMMAND by their own ids.
constexpr int kTextId = 0xFFFF;
constexpr int kIconId = 0x14;
// The density the lengths in MetricsAt are given at, and the fallback when the screen reports
// none.
constexpr int kStandardDensity = 96;

// The box's lengths at the screen's density; at 96 dots per inch a margin of 12, buttons of
// 75 x 23 six apart, and the message font 11 pixels high.
struct BoxMetrics {
    int margin;
    // Taken from the system icon size and not scaled.
    int iconSize;
    int buttonWidth;
    int buttonHeight;
    int buttonGap;
    int fontHeight;
};

BoxMetrics MetricsAt(int density) {
    // Rounds to nearest: 75 at 120 dots per inch is 9048 / 96, or 94.
    auto scaled = [density](int length) {
        return (length * density + kStandardDensity / 2) / kStandardDensity;
    };
    return BoxMetrics{scaled(12), GetSystemMetrics(SM_CXICON), scaled(75), scaled(23), scaled(6),
                      scaled(11)};
}

int ScreenDensity() {
    const HDC screen = GetDC(nullptr);
    const int density = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // GetDeviceCaps gives vertical dots per inch; a zero or negative answer falls back to 96.
    return density > 0 ? density : kStandardDensity;
}

// The message font, owned by the box's caller: the stock one at the standard density, the same
// face made larger on a denser screen.
class MessageFont {
public:
    explicit MessageFont(const BoxMetrics& metrics) {
        // A separate font is made only when the scaled height differs from the one at 96; at 100
        // dots per inch the height is still 11, so the stock font is used. The negative height
        // asks for the character height rather than the cell height.
        if (metrics.fontHeight != MetricsAt(kStandardDensity).fontHeight) {
            m_Own = CreateFontA(-metrics.fontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                DEFAULT_QUALITY, DEFAULT_PITCH, "MS Shell Dlg");
        }
    }
    ~MessageFont() {
        if (m_Own != nullptr) {
            // Only a font this object created is deleted, never the stock one; copying is deleted
            // so the handle cannot be freed twice.
            DeleteObject(reinterpret_cast<HGDIOBJ>(m_Own));
        }
    }
    MessageFont(const MessageFont&) = delete;
    MessageFont& operator=(const MessageFont&) = delete;

    [[nodiscard]] HFONT Handle() const {
        return m_Own != nullptr ? m_Own : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }

private:
    HFONT m_Own = nullptr;
};

struct ButtonSpec {
    int id;
    const char* label;
};

// Shared by MessageBoxA's loop and MessageBoxWndProc through the box's extra bytes at offset 0; it
// lives on MessageBoxA's stack, so the pointer is cleared before that returns.
struct BoxState {
    std::vector<ButtonSpec> buttons;
    int escapeId = 0; // 0: Escape and closing do nothing
    int result = 0;
    bool done = false;
};

// The order sets the buttons from left to right and the index the default-button bits select;
// unknown types get a single OK.
std::vector<ButtonSpec> ButtonsFor(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL:
        return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO:
        return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL:
        return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default:
        return {{IDOK, "OK"}};
    }
}

// Escape cancels when there is a Cancel button, and answers OK in a box with only OK.
int EscapeIdFor(const std::vector<ButtonSpec>& buttons) {
    for (const ButtonSpec& b : buttons) {
        if (b.id == IDCANCEL) {
            return IDCANCEL;
        }
    }
    // Yes/No and Abort/Retry/Ignore boxes get 0 and can only be ended by a button.
    return buttons.size() == 1 && buttons[0].id == IDOK ? IDOK : 0;
}

LPCSTR IconFor(UINT type) {
    // Icon bits that match none of these give no icon.
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return IDI_ERROR;
    case MB_ICONQUESTION:
        return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
        return IDI_WARNING;
    case MB_ICONASTERISK:
        return IDI_INFORMATION;
    default:
        return nullptr;
    }
}

// The modal loop checks done before each message; result keeps the last id given.
void End(BoxState& state, int id) {
    state.result = id;
    state.done = true;
}

// The text's size when wrapped like the system wraps message text: at most about three fifths of
// the work area wide.
SIZE MeasureText(HFONT font, const std::string& text) {
    RECT work{0, 0, 1024, 768};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // Measured on a memory DC with the same font the text static is given, so the static's
    // wrapping fits the size found here.
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, reinterpret_cast<HGDIOBJ>(font));
    // DT_CALCRECT takes this width as the wrap limit and writes back the wrapped text's extent; on
    // a 1280-wide work area the limit is 768, never below 200.
    RECT rc{0, 0, std::max<LONG>(200, (work.right - work.left) * 3 / 5), 0};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rc,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    DeleteDC(dc);
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

// Centred over the owner's top-level window, or the work area without an owner, then clamped into
// the work area, the top-left corner winning when the box is larger. Work area 0 to 1280, owner
// 1100 to 1400 and width 400 give x 1050, clamped to 880.
RECT PlaceBox(HWND owner, int width, int height) {
    RECT work{0, 0, 1024, 768};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    RECT around = work;
    if (owner != nullptr) {
        GetWindowRect(GetAncestor(owner, GA_ROOT) != nullptr ? GetAncestor(owner, GA_ROOT) : owner,
                      &around);
    }
    int x = (around.left + around.right - width) / 2;
    int y = (around.top + around.bottom - height) / 2;
    x = std::clamp<int>(x, work.left, std::max<int>(work.left, work.right - width));
    y = std::clamp<int>(y, work.top, std::max<int>(work.top, work.bottom - height));
    return RECT{x, y, x + width, y + height};
}

// Returns hwnd only when it is a direct child of the box and of the button class, otherwise
// nullptr.
HWND ButtonOf(HWND box, HWND hwnd) {
    char name[16] = {};
    if (hwnd != nullptr && GetParent(hwnd) == box && GetClassNameA(hwnd, name, sizeof name) > 0 &&
        std::string(name) == WC_BUTTONA) {
        return hwnd;
    }
    return nullptr;
}

// Enter, Escape and focus movement between the buttons; true when the message was used.
bool DialogKey(HWND box, BoxState& state, const MSG& msg) {
    // Only key presses aimed at the box or one of its descendants are taken.
    if (msg.message != WM_KEYDOWN || (msg.hwnd != box && !IsChild(box, msg.hwnd))) {
        return false;
    }
    switch (msg.wParam) {
    case VK_RETURN: {
        const HWND focused = ButtonOf(box, GetFocus());
        // Enter answers with the focused button; without one, with the button whose style marks it
        // the default.
        if (focused != nullptr) {
            End(state, GetDlgCtrlID(focused));
        } else {
            for (const ButtonSpec& b : state.buttons) {
                const HWND button = GetDlgItem(box, b.id);
                if ((GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
                    End(state, b.id);
                }
            }
        }
        // Keys handled here return true even when nothing ended the box, so they are never
        // dispatched to a button.
        return true;
    }
    case VK_ESCAPE:
        if (state.escapeId != 0) {
            End(state, state.escapeId);
        }
        return true;
    case VK_TAB:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        const bool back = msg.wParam == VK_LEFT || msg.wParam == VK_UP ||
                          (msg.wParam == VK_TAB && (GetKeyState(VK_SHIFT) & 0x8000) != 0);
        const int count = static_cast<int>(state.buttons.size());
        // With focus on no button index stays 0, so Tab goes to the second button and a backward
        // move to the last.
        int index = 0;
        for (int i = 0; i < count; ++i) {
            if (GetDlgItem(box, state.buttons[static_cast<std::size_t>(i)].id) == GetFocus()) {
                index = i;
            }
        }
        // Adding count - 1 steps back without going negative: with three buttons, back from 0
        // gives 2 and forward from 2 wraps to 0. ButtonsFor never returns an empty list, so count
        // is never zero.
        index = (index + (back ? count - 1 : 1)) % count;
        SetFocus(GetDlgItem(box, state.buttons[static_cast<std::size_t>(index)].id));
        return true;
    }
    default:
        return false;
    }
}

// Layout from the top: margin, a body row of icon and text, margin, button row, margin. At 96 dots
// per inch with two buttons, a 300 x 30 text and a 32-pixel icon, buttonsWidth is 156, the body 32
// high and the client area 368 x 91.
HWND CreateBox(HWND owner, const std::string& text, LPCSTR caption, UINT type, BoxState& state,
               const BoxMetrics& m, HFONT font) {
    const LPCSTR iconName = IconFor(type);
    const SIZE textSize = MeasureText(font, text);
    const int iconSpace = iconName != nullptr ? m.iconSize + m.margin : 0;
    const int buttonsWidth =
        static_cast<int>(state.buttons.size()) * (m.buttonWidth + m.buttonGap) - m.buttonGap;
    const int bodyHeight = std::max<int>(textSize.cy, iconName != nullptr ? m.iconSize : 0);
    const int clientWidth = std::max<int>(iconSpace + textSize.cx, buttonsWidth) + 2 * m.margin;
    const int clientHeight = m.margin + bodyHeight + m.margin + m.buttonHeight + m.margin;

    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS;
    const DWORD exStyle = WS_EX_DLGMODALFRAME | ((type & MB_TOPMOST) != 0 ? WS_EX_TOPMOST : 0);
    RECT frame{0, 0, clientWidth, clientHeight};
    // Grows the client size to the whole window size, caption and frame included.
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const RECT at = PlaceBox(owner, frame.right - frame.left, frame.bottom - frame.top);
    // state travels as the creation parameter and is stored by MessageBoxWndProc on WM_NCCREATE; a
    // null caption shows "Error".
    HWND box = CreateWindowExA(exStyle, kDialogClass, caption != nullptr ? caption : "Error", style,
                               at.left, at.top, at.right - at.left, at.bottom - at.top, owner,
                               nullptr, nullptr, &state);
    if (box == nullptr) {
        return nullptr;
    }
    auto child = [&](LPCSTR cls, LPCSTR title, DWORD childStyle, int x, int y, int w, int h,
                     int id) {
        HWND hwnd =
            CreateWindowExA(0, cls, title, WS_CHILD | WS_VISIBLE | childStyle, x, y, w, h, box,
                            reinterpret_cast<HMENU>(static_cast<LONG_PTR>(id)), nullptr, nullptr);
        // Children only borrow the font; the MessageFont in MessageBoxA outlives the box.
        SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return hwnd;
    };
    if (iconName != nullptr) {
        HWND icon =
            child(WC_STATICA, "", SS_ICON, m.margin, m.margin, m.iconSize, m.iconSize, kIconId);
        SendMessageA(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconA(nullptr, iconName)), 0);
    }
    // Centres the text vertically in the body when the icon is taller.
    const int textTop = m.margin + (bodyHeight - textSize.cy) / 2;
    // SS_NOPREFIX matches the DT_NOPREFIX used in MeasureText, so ampersands show as typed and the
    // measured size still fits.
    child(WC_STATICA, text.c_str(), SS_LEFT | SS_NOPREFIX | WS_GROUP, m.margin + iconSpace, textTop,
          textSize.cx, textSize.cy, kTextId);
    const std::size_t defaultIndex =
        std::min<std::size_t>((type & MB_DEFMASK) >> 8, state.buttons.size() - 1);
    // Centres the button row.
    int x = (clientWidth - buttonsWidth) / 2;
    const int y = clientHeight - m.margin - m.buttonHeight;
    for (std::size_t i = 0; i < state.buttons.size(); ++i) {
        const DWORD kind = i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        child(WC_BUTTONA, state.buttons[i].label, kind | WS_TABSTOP, x, y, m.buttonWidth,
              m.buttonHeight, state.buttons[i].id);
        x += m.buttonWidth + m.buttonGap;
    }
    return box;
}

} // namespace

LRESULT MessageBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Stores the BoxState pointer passed to CreateWindowExA; messages before this, or after the
    // pointer is cleared, go to DefWindowProcA.
    if (msg == WM_NCCREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    auto* state = reinterpret_cast<BoxState*>(GetWindowLongPtrA(hwnd, 0));
    if (state == nullptr) {
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    switch (msg) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
            // The low word is the clicked button's id, which becomes MessageBoxA's answer.
            End(*state, LOWORD(wParam));
        }
        return 0;
    case WM_CLOSE:
        // A box with no escape id stays open on WM_CLOSE.
        if (state->escapeId != 0) {
            End(*state, state->escapeId);
        }
        return 0;
    case WM_NCDESTROY:
        // Clears the pointer so nothing reaches the stack-held state once the window is gone.
        SetWindowLongPtrA(hwnd, 0, 0);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace win::detail

namespace win {

// Returns the id of the chosen button, or 0 for a dead owner, a failed creation or WM_QUIT.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    if (owner != nullptr && !IsWindow(owner)) {
        return 0;
    }
    detail::BoxState state;
    state.buttons = detail::ButtonsFor(type);
    state.escapeId = detail::EscapeIdFor(state.buttons);
    const detail::BoxMetrics metrics = detail::MetricsAt(detail::ScreenDensity());
    const detail::MessageFont font(metrics);
    const HWND box = detail::CreateBox(owner, text != nullptr ? text : "", caption, type, state,
                                       metrics, font.Handle());
    if (box == nullptr) {
        return 0;
    }
    // True only when this call disables the owner, so an owner that was already disabled stays
    // disabled afterwards.
    const bool disabledOwner = owner != nullptr && IsWindowEnabled(owner);
    if (disabledOwner) {
        EnableWindow(owner, FALSE);
    }
    ShowWindow(box, SW_SHOW);
    NotifyWinEvent(EVENT_SYSTEM_DIALOGSTART, box, OBJID_WINDOW, CHILDID_SELF);
    SetActiveWindow(box);
    const std::size_t defaultIndex =
        std::min<std::size_t>((type & MB_DEFMASK) >> 8, state.buttons.size() - 1);
    // Focus starts on the default button, so Enter picks it through ButtonOf.
    SetFocus(GetDlgItem(box, state.buttons[defaultIndex].id));

    MSG msg;
    // Dispatches every message of the thread, not only the box's, and stops when a button ended
    // the box or the box was destroyed elsewhere.
    while (!state.done && IsWindow(box)) {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) {
            // WM_QUIT is posted again so the outer loop also ends, and the box answers 0.
            PostQuitMessage(static_cast<int>(msg.wParam));
            state.result = 0;
            break;
        }
        if (got < 0) {
            break;
        }
        // DialogKey runs before dispatch so the box's keys are handled before a button gets them.
        if (!detail::DialogKey(box, state, msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    // The owner comes back before the box goes, so that activation returns to it.
    if (disabledOwner && IsWindow(owner)) {
        EnableWindow(owner, TRUE);
    }
    if (IsWindow(box)) {
        NotifyWinEvent(EVENT_SYSTEM_DIALOGEND, box, OBJID_WINDOW, CHILDID_SELF);
        // Detached first so messages sent during destruction go to DefWindowProcA.
        SetWindowLongPtrA(box, 0, 0);
        DestroyWindow(box);
    }
    if (owner != nullptr && IsWindow(owner)) {
        // Hands activation back to the owner.
        SetActiveWindow(owner);
    }
    return state.result;
}

} // namespace win
