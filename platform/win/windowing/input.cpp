/*
 * Turns the backend's raw events into window messages and keeps the state the input queries read.
 * ReadBackendEvents queues events, and ConvertNextInput takes one per call. Pointer, wheel, key
 * and text events go to handlers that choose a target window and post input messages.
 * Window-system events turn into activation, positioning and show calls. Unless a window holds the
 * capture, the pointer's target is found by hit-testing with WM_NCHITTEST. Key states, cursor
 * position, last click and mouse tracking live in one InputState shared with TrackMouseEvent,
 * GetKeyState and the cursor calls, and RunInternalTimers fires hover deadlines and caret blinks.
 */
#include "platform/win/windowing/input.h"

#include "platform/unicode/utf8.h"
#include "platform/win/error.h"
#include "platform/win/shell/detail/notify_icon.h"
#include "platform/win/system/system.h"
#include "platform/win/windowing/detail/backend_host.h"
#include "platform/win/windowing/detail/caret_state.h"
#include "platform/win/windowing/detail/clock.h"
#include "platform/win/windowing/detail/focus_state.h"
#include "platform/win/windowing/detail/input_state.h"
#include "platform/win/windowing/detail/queue.h"
#include "platform/win/windowing/detail/window_geometry.h"
#include "platform/win/windowing/detail/window_pos.h"
#include "platform/win/windowing/detail/window_table.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>

namespace win {

using detail::FromHandle;
using detail::Window;

namespace {

constexpr UINT kDoubleClickTime = 500;
constexpr DWORD kDefaultHoverTime = 400;
// Subtracted from a client button message it gives the non-client twin, so one computed message
// serves both areas.
constexpr UINT kNonClientOffset = WM_LBUTTONDOWN - WM_NCLBUTTONDOWN;

struct CursorObject {
    WORD id;
    backend::PointerShape shape;
};

// Cursor resource ids and the backend shape each shows; a cursor handle is the address of its
// entry, so LoadCursorA and CursorFromHandle convert by pointer without allocating.
constexpr std::array<CursorObject, 15> kCursors{{
    {32512, backend::PointerShape::Arrow},
    {32513, backend::PointerShape::IBeam},
    {32514, backend::PointerShape::Wait},
    {32515, backend::PointerShape::Cross},
    {32516, backend::PointerShape::UpArrow},
    {32640, backend::PointerShape::SizeAll},
    {32641, backend::PointerShape::Arrow},
    {32642, backend::PointerShape::SizeNWSE},
    {32643, backend::PointerShape::SizeNESW},
    {32644, backend::PointerShape::SizeWE},
    {32645, backend::PointerShape::SizeNS},
    {32646, backend::PointerShape::SizeAll},
    {32648, backend::PointerShape::No},
    {32649, backend::PointerShape::Hand},
    {32650, backend::PointerShape::AppStarting},
}};
constexpr CursorObject kHelpCursor{32651, backend::PointerShape::Help};

// Finds the entry whose address is the handle; any other handle, null included, gives null.
const CursorObject* CursorFromHandle(HCURSOR cursor) {
    for (const CursorObject& c : kCursors) {
        if (reinterpret_cast<HCURSOR>(const_cast<CursorObject*>(&c)) == cursor) {
            return &c;
        }
    }
    if (reinterpret_cast<HCURSOR>(const_cast<CursorObject*>(&kHelpCursor)) == cursor) {
        return &kHelpCursor;
    }
    return nullptr;
}

struct MouseTracking {
    HWND hwnd = nullptr;
    bool leave = false;
    bool nonClient = false;
    bool hover = false;
    DWORD hoverTime = 0;
    std::uint64_t hoverDue = 0;
    POINT hoverStart;
};

struct ClickMemory {
    UINT message = 0; // the button-down message of the last press
    HWND hwnd = nullptr;
    DWORD time = 0;
    POINT pt;
    bool valid = false;
};

// What input remembers between events: the backend's events not yet turned into messages, the
// keyboard, the pointer and the cursor.
struct InputState {
    std::deque<backend::Event> rawInput;
    std::array<BYTE, 256> keyState{};
    POINT cursorPos;
    HCURSOR cursor = nullptr;
    int cursorShowCount = 0;
    MouseTracking tracking;
    HWND lastMouseWindow = nullptr;
    bool lastMouseNonClient = false;
    ClickMemory lastClick;
};

InputState& Input() {
    static InputState input;
    return input;
}

// Zero names no backend window; otherwise the top-level whose backend twin has that id, or null.
Window* TopLevelFromId(backend::TopLevelId id) {
    if (id == 0) {
        return nullptr;
    }
    for (Window* t : detail::TopLevels()) {
        if (t->top && t->top->id == id) {
            return t;
        }
    }
    return nullptr;
}

// Half-open screen rectangle, then the window region in window coordinates; a window at (10,10)
// sized 100 by 50 contains (109,59) but not (110,59).
bool ContainsPoint(const Window* w, POINT screen) {
    const RECT r = detail::ScreenRectOf(w);
    if (screen.x < r.left || screen.x >= r.right || screen.y < r.top || screen.y >= r.bottom) {
        return false;
    }
    return !w->shape || w->shape->Contains(screen.x - r.left, screen.y - r.top);
}

bool ClientContains(const Window* w, POINT screen) {
    const POINT o = detail::ClientOriginOnScreen(w);
    return screen.x >= o.x && screen.y >= o.y &&
           screen.x < o.x + (w->clientRect.right - w->clientRect.left) &&
           screen.y < o.y + (w->clientRect.bottom - w->clientRect.top);
}

// Children are searched only when the point is in the client area, topmost first and depth first,
// skipping hidden, disabled or missed ones. The list is copied because WM_NCHITTEST handlers may
// restack or destroy windows. An HTTRANSPARENT answer, or a window destroyed by its handler,
// yields null so the caller tries the next sibling beneath.
Window* HitTestIn(Window* w, POINT screen, LRESULT* hit) {
    if (ClientContains(w, screen)) {
        const std::vector<Window*> children = w->children;
        for (Window* child : children) {
            if (!detail::IsAlive(child) || (child->style & WS_VISIBLE) == 0 ||
                (child->style & WS_DISABLED) != 0 || !ContainsPoint(child, screen)) {
                continue;
            }
            if (Window* found = HitTestIn(child, screen, hit)) {
                return found;
            }
        }
    }
    const LRESULT code = detail::Send(
        w, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    if (!detail::IsAlive(w) || code == HTTRANSPARENT) {
        return nullptr;
    }
    *hit = code;
    return w;
}

// MK_ flags from the down bit (0x80) of the recorded key states.
WPARAM MouseKeys() {
    const auto& keys = Input().keyState;
    WPARAM mk = 0;
    mk |= (keys[VK_LBUTTON] & 0x80) != 0 ? MK_LBUTTON : 0;
    mk |= (keys[VK_RBUTTON] & 0x80) != 0 ? MK_RBUTTON : 0;
    mk |= (keys[VK_MBUTTON] & 0x80) != 0 ? MK_MBUTTON : 0;
    mk |= (keys[VK_SHIFT] & 0x80) != 0 ? MK_SHIFT : 0;
    mk |= (keys[VK_CONTROL] & 0x80) != 0 ? MK_CONTROL : 0;
    return mk;
}

// Bit 0x80 is down and bit 0x01 the toggle, which flips only on a press from up, not on
// auto-repeat: 0x00 pressed becomes 0x81, released 0x01, pressed again 0x80.
void SetKey(UINT vk, bool down) {
    BYTE& state = Input().keyState[vk & 0xFF];
    if (down && (state & 0x80) == 0) {
        state ^= 0x01;
    }
    state = static_cast<BYTE>(down ? (state | 0x80) : (state & ~0x80));
}

// Every backend event carries the modifiers, which overwrite Shift, Ctrl and Alt even if their own
// key events were missed.
void ApplyModifiers(unsigned modifiers) {
    SetKey(VK_SHIFT, (modifiers & backend::kModShift) != 0);
    SetKey(VK_CONTROL, (modifiers & backend::kModControl) != 0);
    SetKey(VK_MENU, (modifiers & backend::kModAlt) != 0);
}

// Each coordinate is cut to 16 bits, so a negative one survives as its two's complement low word.
LPARAM PackPoint(POINT p) {
    return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

void PostLeave(const MouseTracking& t) {
    detail::Post(t.hwnd, t.nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
}

// Called for each pointer event with the window under the pointer. A pending leave is posted once
// the pointer changes window or moves between client and non-client parts. A pending hover is
// cancelled on a change of window and restarted, with a fresh deadline, when the pointer strays
// more than 2 pixels from where it began.
void NotePointerOver(Window* target, bool nonClient) {
    InputState& input = Input();
    MouseTracking& t = input.tracking;
    const HWND hwnd = target != nullptr ? target->handle : nullptr;
    if (t.leave && (t.hwnd != hwnd || t.nonClient != nonClient)) {
        PostLeave(t);
        t.leave = false;
    }
    if (t.hover) {
        const int width = 4;
        if (t.hwnd != hwnd) {
            t.hover = false;
        } else if (std::abs(input.cursorPos.x - t.hoverStart.x) > width / 2 ||
                   std::abs(input.cursorPos.y - t.hoverStart.y) > width / 2) {
            t.hoverStart = input.cursorPos;
            t.hoverDue = detail::NowMs() + t.hoverTime;
        }
    }
    if (!t.leave && !t.hover) {
        t.hwnd = nullptr;
    }
    input.lastMouseWindow = hwnd;
    input.lastMouseNonClient = nonClient;
}

UINT ButtonDownMessage(backend::PointerButton button) {
    switch (button) {
    case backend::PointerButton::Right:
        return WM_RBUTTONDOWN;
    case backend::PointerButton::Middle:
        return WM_MBUTTONDOWN;
    default:
        return WM_LBUTTONDOWN;
    }
}

UINT ButtonKey(backend::PointerButton button) {
    switch (button) {
    case backend::PointerButton::Right:
        return VK_RBUTTON;
    case backend::PointerButton::Middle:
        return VK_MBUTTON;
    default:
        return VK_LBUTTON;
    }
}

// Only a press of the same button in the same window and area, within the double-click time and
// rectangle, pairs. Client presses need CS_DBLCLKS on the class, non-client presses always may. A
// pairing clears the memory, so a third quick press starts a new pair. Non-client presses are
// stored in their non-client form, so they never pair with client ones.
bool IsDoubleClick(Window* target, UINT downMessage, bool nonClient, const backend::Event& e) {
    InputState& input = Input();
    ClickMemory& last = input.lastClick;
    const UINT kind = nonClient ? downMessage - kNonClientOffset : downMessage;
    const bool allowed = nonClient || (target->windowClass != nullptr &&
                                       (target->windowClass->style & CS_DBLCLKS) != 0);
    const bool dbl =
        allowed && last.valid && last.message == kind && last.hwnd == target->handle &&
        e.timeMs - last.time <= GetDoubleClickTime() &&
        std::abs(input.cursorPos.x - last.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
        std::abs(input.cursorPos.y - last.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    if (dbl) {
        last.valid = false;
    } else {
        last = {kind, target->handle, e.timeMs, input.cursorPos, true};
    }
    return dbl;
}

// Targets the capture window, taken as a client hit, or else the window under the pointer. Without
// a capture the target first gets WM_SETCURSOR, and HTERROR, given for a disabled top-level, then
// ends the event. A press outside the active top-level asks WM_MOUSEACTIVATE, where 0 counts as
// MA_ACTIVATE and the EAT answers swallow the press.
void HandlePointer(const backend::Event& e) {
    InputState& input = Input();
    input.cursorPos = {e.position.x, e.position.y};
    ApplyModifiers(e.modifiers);
    UINT message = WM_MOUSEMOVE;
    if (e.kind == backend::EventKind::ButtonDown || e.kind == backend::EventKind::ButtonUp) {
        const bool down = e.kind == backend::EventKind::ButtonDown;
        SetKey(ButtonKey(e.button), down);
        // A button's up message follows its down message: WM_LBUTTONDOWN + 1 is WM_LBUTTONUP.
        message = ButtonDownMessage(e.button) + (down ? 0 : 1);
    }
    Window* target = nullptr;
    LRESULT hit = HTNOWHERE;
    if (detail::CaptureWindow() != nullptr) {
        target = detail::CaptureWindow();
        hit = HTCLIENT;
    } else {
        target = detail::WindowAtPoint(input.cursorPos, &hit);
    }
    if (target == nullptr) {
        NotePointerOver(nullptr, false);
        return;
    }
    const bool nonClient = hit != HTCLIENT;
    NotePointerOver(target, nonClient);
    const bool isDown = e.kind == backend::EventKind::ButtonDown;
    if (detail::CaptureWindow() == nullptr) {
        detail::Send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target->handle),
                     MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
        if (!detail::IsAlive(target)) {
            return;
        }
    }
    if (hit == HTERROR) {
        return;
    }
    if (isDown) {
        Window* top = detail::TopLevelOf(target);
        if (top != detail::ActiveWindow() && (top->exStyle & WS_EX_NOACTIVATE) == 0) {
            const LRESULT answer =
                detail::Send(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->handle),
                             MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
            if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT || answer == 0) {
                detail::ActivateTopLevel(top, WA_CLICKACTIVE);
            }
            if (!detail::IsAlive(target) || answer == MA_ACTIVATEANDEAT ||
                answer == MA_NOACTIVATEANDEAT) {
                return;
            }
        }
        if (IsDoubleClick(target, message, nonClient, e)) {
            // Two past the down message: WM_LBUTTONDOWN becomes WM_LBUTTONDBLCLK.
            message += 2;
        }
    }
    // Non-client messages carry the hit-test code and screen coordinates; client ones carry the
    // MK_ flags and client coordinates.
    if (nonClient) {
        detail::PostInput(target->handle, message - kNonClientOffset, static_cast<WPARAM>(hit),
                          PackPoint(input.cursorPos), e.timeMs);
        return;
    }
    POINT client = input.cursorPos;
    const POINT origin = detail::ClientOriginOnScreen(target);
    client.x -= origin.x;
    client.y -= origin.y;
    detail::PostInput(target->handle, message, MouseKeys(), PackPoint(client), e.timeMs);
}

// The wheel goes to the focus window, else the active one, not to the window under the pointer;
// the point stays in screen coordinates and the delta rides in wParam's high word.
void HandleWheel(const backend::Event& e) {
    InputState& input = Input();
    input.cursorPos = {e.position.x, e.position.y};
    ApplyModifiers(e.modifiers);
    Window* target =
        detail::FocusWindow() != nullptr ? detail::FocusWindow() : detail::ActiveWindow();
    if (target == nullptr) {
        return;
    }
    detail::PostInput(target->handle, WM_MOUSEWHEEL,
                      MAKEWPARAM(static_cast<WORD>(MouseKeys()), static_cast<WORD>(e.wheelDelta)),
                      PackPoint(input.cursorPos), e.timeMs);
}

void HandleKey(const backend::Event& e) {
    InputState& input = Input();
    ApplyModifiers(e.modifiers);
    const bool down = e.kind == backend::EventKind::KeyDown;
    const UINT vk = e.virtualKey & 0xFF;
    const bool wasDown = (input.keyState[vk] & 0x80) != 0;
    SetKey(vk, down);
    const bool alt = (input.keyState[VK_MENU] & 0x80) != 0;
    Window* target =
        detail::FocusWindow() != nullptr ? detail::FocusWindow() : detail::ActiveWindow();
    if (target == nullptr) {
        return;
    }
    // System keys are those with Alt held, Alt and F10 themselves, and every key while no window
    // has focus. WM_SYSKEYDOWN and WM_SYSKEYUP sit at the same distance from WM_KEYDOWN and
    // WM_KEYUP, so one addition converts either.
    const bool system = detail::FocusWindow() == nullptr || alt || vk == VK_MENU || vk == VK_F10;
    UINT message = down ? WM_KEYDOWN : WM_KEYUP;
    if (system) {
        message += WM_SYSKEYDOWN - WM_KEYDOWN;
    }
    // Repeat count 1; bit 29 marks Alt held, bit 30 a key already down (always set on release),
    // bit 31 a release. Releasing A without Alt gives 0xC0000001.
    LPARAM lParam = 1;
    if (alt) {
        lParam |= 1 << 29;
    }
    if (down ? (wasDown || e.repeat) : true) {
        lParam |= 1 << 30;
    }
    if (!down) {
        lParam |= static_cast<LPARAM>(static_cast<LONG>(0x80000000u));
    }
    detail::PostInput(target->handle, message, vk, lParam, e.timeMs);
}

void HandleText(const backend::Event& e) {
    Window* target = detail::FocusWindow();
    if (target == nullptr) {
        return;
    }
    // With Alt (and without Ctrl, which with Alt types characters) a key is a command: its
    // character comes as WM_SYSCHAR from TranslateMessage, never as typed text.
    const InputState& input = Input();
    if ((input.keyState[VK_MENU] & 0x80) != 0 && (input.keyState[VK_CONTROL] & 0x80) == 0) {
        return;
    }
    // A window of the A functions receives text in the process code page, UTF-8: one WM_CHAR
    // per byte. Control characters come from key presses.
    for (std::size_t i = 0; i < e.text.size();) {
        const char32_t cp = unicode::NextCodePoint(e.text, i);
        if (cp < 0x20 || cp == 0x7F) {
            continue;
        }
        // U+00E9 encodes as the bytes 0xC3 0xA9 and so is posted as two WM_CHAR messages, each
        // with lParam 1.
        for (const char byte : unicode::EncodeUtf8(cp)) {
            detail::PostInput(target->handle, WM_CHAR, static_cast<BYTE>(byte), 1, e.timeMs);
        }
    }
}

} // namespace

namespace detail {

// Walks a copy of the top-levels, topmost first, since hit-test handlers may change the list, and
// skips hidden and minimised ones. A disabled top-level under the point is returned with HTERROR
// and no hit-test messages; HandlePointer then drops the event after WM_SETCURSOR.
Window* WindowAtPoint(POINT screen, LRESULT* hit) {
    const std::vector<Window*> tops = TopLevels();
    for (Window* top : tops) {
        if (!IsAlive(top) || (top->style & WS_VISIBLE) == 0 || (top->style & WS_MINIMIZE) != 0 ||
            !ContainsPoint(top, screen)) {
            continue;
        }
        if ((top->style & WS_DISABLED) != 0) {
            *hit = HTERROR;
            return top;
        }
        if (Window* found = HitTestIn(top, screen, hit)) {
            return found;
        }
    }
    return nullptr;
}

POINT CursorPos() {
    return Input().cursorPos;
}

// Drains all the backend has ready; conversion into messages happens later, one event per
// ConvertNextInput call.
void ReadBackendEvents() {
    InputState& input = Input();
    backend::Event event;
    while (Backend().NextEvent(event)) {
        input.rawInput.push_back(std::move(event));
    }
}

void DropRawInput() {
    Input().rawInput.clear();
}

namespace {

// The window system gave `top` the keyboard. A disabled window (the owner of a modal box) cannot
// be active: its box is, and comes to the front again, so that a click on the owner never hides
// the box behind it.
void TakeFocusFromWindowSystem(Window* top) {
    Window* target = top;
    // GW_ENABLEDPOPUP asks for the enabled popup of a disabled top-level; with none, the disabled
    // window itself is activated.
    if ((top->style & WS_DISABLED) != 0) {
        if (Window* box = FromHandleQuiet(GetWindow(top->handle, GW_ENABLEDPOPUP))) {
            target = box;
        }
    }
    if (detail::ActiveWindow() != target) {
        ActivateTopLevel(target, WA_ACTIVE);
    } else if (target != top && target->top && target->top->id != 0) {
        Backend().PlaceAbove(target->top->id, 0);
        Backend().Activate(target->top->id);
    }
}

} // namespace

// Converts one raw event per call in arrival order, returning true even when the event posts
// nothing; `top` is the top-level the event names, or null.
bool ConvertNextInput() {
    InputState& input = Input();
    if (input.rawInput.empty()) {
        return false;
    }
    const backend::Event e = std::move(input.rawInput.front());
    input.rawInput.pop_front();
    Window* top = TopLevelFromId(e.window);
    switch (e.kind) {
    case backend::EventKind::PointerMove:
    case backend::EventKind::ButtonDown:
    case backend::EventKind::ButtonUp:
        HandlePointer(e);
        break;
    case backend::EventKind::Wheel:
        HandleWheel(e);
        break;
    case backend::EventKind::KeyDown:
    case backend::EventKind::KeyUp:
        HandleKey(e);
        break;
    case backend::EventKind::Text:
        HandleText(e);
        break;
    case backend::EventKind::FocusGained:
        if (top != nullptr) {
            TakeFocusFromWindowSystem(top);
        }
        break;
    case backend::EventKind::FocusLost:
        if (top != nullptr && detail::ActiveWindow() == top) {
            ActivateTopLevel(nullptr, WA_INACTIVE);
        }
        break;
    case backend::EventKind::CloseRequest:
        if (top != nullptr) {
            detail::PostInput(top->handle, WM_SYSCOMMAND, SC_CLOSE, PackPoint(input.cursorPos),
                              e.timeMs);
        }
        break;
    case backend::EventKind::Configured:
        // Backend moves and resizes are ignored while minimised; `fromBackend` keeps
        // SetWindowPosInternal from passing the change back to the backend.
        if (top != nullptr && (top->style & WS_MINIMIZE) == 0) {
            SetWindowPosInternal(top, nullptr, e.bounds.left, e.bounds.top, e.bounds.Width(),
                                 e.bounds.Height(), SWP_NOZORDER | SWP_NOACTIVATE, true);
        }
        break;
    case backend::EventKind::Iconified:
        if (top != nullptr && (top->style & WS_MINIMIZE) == 0) {
            // Records that the backend already shows the window minimised before ShowWindow brings
            // the window's own style in line; the restore case below mirrors it.
            top->top->iconicOnBackend = true;
            ShowWindow(top->handle, SW_MINIMIZE);
        }
        break;
    case backend::EventKind::Deiconified:
        if (top != nullptr && (top->style & WS_MINIMIZE) != 0) {
            top->top->iconicOnBackend = false;
            ShowWindow(top->handle, SW_RESTORE);
        }
        break;
    case backend::EventKind::Maximized:
        // The window manager maximized the window or gave it back; the window's own procedure
        // decides what that means, as for the same command from its system menu.
        if (top != nullptr && (top->style & WS_MINIMIZE) == 0 &&
            e.maximized != ((top->style & WS_MAXIMIZE) != 0)) {
            detail::PostInput(top->handle, WM_SYSCOMMAND, e.maximized ? SC_MAXIMIZE : SC_RESTORE,
                              PackPoint(input.cursorPos), e.timeMs);
        }
        break;
    case backend::EventKind::PointerLeave:
        // The pointer is now over no window of ours, but the cursor position stays true.
        input.cursorPos = {e.position.x, e.position.y};
        // With a capture the pointer still belongs to the capture window; otherwise tracking only
        // ends when the last window under the pointer lies in the top-level the pointer left.
        if (top != nullptr && detail::CaptureWindow() == nullptr) {
            Window* last = FromHandleQuiet(input.lastMouseWindow);
            if (last != nullptr && TopLevelOf(last) == top) {
                NotePointerOver(nullptr, false);
            }
        }
        break;
    case backend::EventKind::DisplayChanged:
        for (Window* t : std::vector<Window*>(TopLevels())) {
            const backend::Rect screen = Backend().ScreenRect();
            // wParam is the bit depth, fixed at 32; the loop runs over a copy because handlers may
            // create or destroy top-levels.
            Send(t, WM_DISPLAYCHANGE, 32,
                 MAKELPARAM(static_cast<WORD>(screen.Width()), static_cast<WORD>(screen.Height())));
        }
        break;
    case backend::EventKind::TrayIcon:
        detail::HandleTrayClick(e);
        break;
    case backend::EventKind::Exposed:
        break;
    }
    return true;
}

// Clears every input record naming the window, so later pointer events and TrackMouseEvent do not
// refer to it.
void ForgetWindowInput(HWND hwnd) {
    InputState& input = Input();
    if (input.tracking.hwnd == hwnd) {
        input.tracking = MouseTracking{};
    }
    if (input.lastMouseWindow == hwnd) {
        input.lastMouseWindow = nullptr;
    }
    if (input.lastClick.hwnd == hwnd) {
        input.lastClick.valid = false;
    }
}

// The hover fires once. It is switched off, then WM_NCMOUSEHOVER with screen coordinates or
// WM_MOUSEHOVER with client coordinates is posted if the window still exists. The tracked window
// is kept while a leave is pending.
void RunInternalTimers(std::uint64_t now) {
    InputState& input = Input();
    MouseTracking& t = input.tracking;
    if (t.hover && now >= t.hoverDue) {
        t.hover = false;
        Window* w = FromHandleQuiet(t.hwnd);
        if (w != nullptr) {
            if (t.nonClient) {
                Post(t.hwnd, WM_NCMOUSEHOVER, HTNOWHERE, PackPoint(input.cursorPos));
            } else {
                POINT client = input.cursorPos;
                const POINT origin = ClientOriginOnScreen(w);
                client.x -= origin.x;
                client.y -= origin.y;
                Post(t.hwnd, WM_MOUSEHOVER, MouseKeys(), PackPoint(client));
            }
        }
        if (!t.leave) {
            t.hwnd = nullptr;
        }
    }
    BlinkCaret(now);
}

// The earlier of the hover deadline and the next caret blink; UINT64_MAX when neither is due.
std::uint64_t NextInternalDeadline() {
    const MouseTracking& t = Input().tracking;
    const std::uint64_t hover = t.hover ? t.hoverDue : UINT64_MAX;
    return std::min(hover, NextCaretBlink());
}

} // namespace detail

// TME_QUERY reports the current tracking; TME_CANCEL switches off the named kinds only when window
// and area match. Tracking a different window first posts the old window's pending leave and
// resets the record.
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
    if (track == nullptr || track->cbSize != sizeof(TRACKMOUSEEVENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    InputState& input = Input();
    MouseTracking& t = input.tracking;
    if ((track->dwFlags & TME_QUERY) != 0) {
        track->dwFlags = (t.leave ? TME_LEAVE : 0) | (t.hover ? TME_HOVER : 0) |
                         (t.nonClient && (t.leave || t.hover) ? TME_NONCLIENT : 0);
        track->hwndTrack = t.hwnd;
        track->dwHoverTime = t.hoverTime;
        return TRUE;
    }
    Window* w = FromHandle(track->hwndTrack);
    if (w == nullptr) {
        return FALSE;
    }
    const bool nonClient = (track->dwFlags & TME_NONCLIENT) != 0;
    if ((track->dwFlags & TME_CANCEL) != 0) {
        if (t.hwnd == w->handle && t.nonClient == nonClient) {
            t.leave = t.leave && (track->dwFlags & TME_LEAVE) == 0;
            t.hover = t.hover && (track->dwFlags & TME_HOVER) == 0;
            if (!t.leave && !t.hover) {
                t.hwnd = nullptr;
            }
        }
        return TRUE;
    }
    const bool over = input.lastMouseWindow == w->handle && input.lastMouseNonClient == nonClient;
    if (t.hwnd != nullptr && t.hwnd != w->handle) {
        if (t.leave) {
            PostLeave(t);
        }
        t = MouseTracking{};
    }
    // If the pointer is not over the window and area, the leave is posted at once instead of
    // tracked.
    if ((track->dwFlags & TME_LEAVE) != 0) {
        if (!over) {
            MouseTracking gone;
            gone.hwnd = w->handle;
            gone.nonClient = nonClient;
            PostLeave(gone);
        } else {
            t.hwnd = w->handle;
            t.nonClient = nonClient;
            t.leave = true;
        }
    }
    // Hover is armed only while the pointer is over the window and area; HOVER_DEFAULT and 0 both
    // mean 400 ms.
    if ((track->dwFlags & TME_HOVER) != 0 && over) {
        t.hwnd = w->handle;
        t.nonClient = nonClient;
        t.hover = true;
        t.hoverTime = track->dwHoverTime == HOVER_DEFAULT || track->dwHoverTime == 0
                          ? kDefaultHoverTime
                          : track->dwHoverTime;
        t.hoverStart = input.cursorPos;
        t.hoverDue = detail::NowMs() + t.hoverTime;
    }
    return TRUE;
}

UINT GetDoubleClickTime() {
    return kDoubleClickTime;
}

SHORT GetKeyState(int virtualKey) {
    const BYTE state = Input().keyState[static_cast<std::size_t>(virtualKey) & 0xFF];
    // High bit down, low bit toggle: a held, toggled key gives 0x8001, which reads as negative.
    return static_cast<SHORT>(((state & 0x80) != 0 ? 0x8000 : 0) | (state & 0x01));
}

SHORT GetAsyncKeyState(int virtualKey) {
    const BYTE state = Input().keyState[static_cast<std::size_t>(virtualKey) & 0xFF];
    // Reads the same recorded state as GetKeyState, without the toggle bit.
    return static_cast<SHORT>((state & 0x80) != 0 ? 0x8000 : 0);
}

BOOL GetCursorPos(LPPOINT point) {
    if (point == nullptr) {
        return FALSE;
    }
    *point = Input().cursorPos;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    // Moving the real pointer is the user's business; the core only records where it is.
    Input().cursorPos = {x, y};
    return TRUE;
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR name) {
    // Only integer ids from the table resolve, whatever the instance; names and unknown ids fail
    // with ERROR_RESOURCE_NAME_NOT_FOUND.
    if (name != nullptr && IS_INTRESOURCE(name)) {
        const auto id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
        for (const CursorObject& c : kCursors) {
            if (c.id == id) {
                return reinterpret_cast<HCURSOR>(const_cast<CursorObject*>(&c));
            }
        }
        if (id == kHelpCursor.id) {
            return reinterpret_cast<HCURSOR>(const_cast<CursorObject*>(&kHelpCursor));
        }
    }
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    InputState& input = Input();
    const HCURSOR previous = input.cursor;
    const CursorObject* object = CursorFromHandle(cursor);
    // An unknown handle changes nothing; null is stored but leaves the backend shape as it was,
    // and a known shape reaches the backend only while the show count is not negative.
    if (cursor != nullptr && object == nullptr) {
        return previous;
    }
    input.cursor = cursor;
    if (object != nullptr && input.cursorShowCount >= 0) {
        detail::Backend().SetCursor(object->shape);
    }
    return previous;
}

HCURSOR GetCursor() {
    return Input().cursor;
}

int ShowCursor(BOOL show) {
    InputState& input = Input();
    // Only the count changes here; SetCursor reads it and stops passing shapes on while it is
    // negative.
    input.cursorShowCount += show ? 1 : -1;
    return input.cursorShowCount;
}

} // namespace win
