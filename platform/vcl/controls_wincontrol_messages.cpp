/*
 * Handles window messages for windowed controls. WndProc first offers mouse messages to a
 * windowless child, either the one holding capture or the one under the cursor, and keeps a shared
 * slot for the control under the mouse up to date, sending enter and leave notifications as it
 * changes; anything not routed goes on to TControl::WndProc. Dispatch sends each message to its
 * handler. Notifications from child windows are reflected back to the owning child as
 * CN_BASE-offset messages. Whatever no handler consumes reaches DefaultHandler, which calls the
 * saved window procedure m_DefWndProc, or TControl's handler when no handle exists. Key messages
 * pass through KeyDown, KeyUp and KeyPress, which can swallow a key by zeroing it.
 */
#include "platform/vcl/controls.h"

#include "platform/vcl/forms.h"
#include "platform/vcl/menus.h"
#include "platform/win/controls/controls.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/menus/menu.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"

#include <algorithm>

namespace vcl {

namespace {

constexpr win::LPARAM kPrintClient = 0x0004; // PRF_CLIENT

} // namespace

// ---- messages ----

void TWinControl::WndProc(TMessage& message) {
    const win::UINT msg = message.Msg;
    // Mouse moves and left, right and middle button messages are offered to a windowless child
    // first; when one takes the message, this window never handles it.
    if ((msg >= win::WM_MOUSEMOVE && msg <= win::WM_MBUTTONDBLCLK) &&
        RouteMouseToControl(message)) {
        return;
    }
    // No windowless child took the move, so this window itself is now the control under the mouse.
    if (msg == win::WM_MOUSEMOVE) {
        UpdateMouseControl(this);
    } else if (msg == win::WM_MOUSELEAVE) {
        // Windows ends leave tracking once it posts WM_MOUSELEAVE, so the flag is cleared to let
        // the next move request tracking again.
        m_TrackingLeave = false;
        TControl* over = MouseSlot();
        // The slot is cleared only when it names this window or one of its own windowless
        // children; a slot naming any other control is left alone.
        if (over == this || (over != nullptr && IsWindowless(over) && over->Parent() == this)) {
            UpdateMouseControl(nullptr);
        }
    }
    TControl::WndProc(message);
}

// While any control holds capture, only a windowless child of this window can receive the message,
// and no hit test is done; without capture, the child under the cursor is the target. Returns
// false when there is no target, so the window handles the message itself.
bool TWinControl::RouteMouseToControl(TMessage& message) {
    TControl* target = nullptr;
    TControl* capture = CaptureSlot();
    const TPoint pos = Point(win::GET_X_LPARAM(message.LParam), win::GET_Y_LPARAM(message.LParam));
    if (capture != nullptr) {
        if (capture->Parent() == this && IsWindowless(capture)) {
            target = capture;
        }
    } else {
        target = ControlAtPos(pos, false);
    }
    if (target == nullptr) {
        return false;
    }
    if (message.Msg == win::WM_MOUSEMOVE) {
        UpdateMouseControl(target);
    }
    // Coordinates are rebased to the child's origin: a click at (50, 30) on a child at Left 40,
    // Top 20 arrives as (10, 10). The WORD cast keeps a negative offset, which is possible under
    // capture, as 16-bit two's complement, and GET_X_LPARAM reads it back as negative.
    const win::LPARAM local = win::MAKELPARAM(static_cast<win::WORD>(pos.x - target->Left()),
                                              static_cast<win::WORD>(pos.y - target->Top()));
    // The child's result becomes the result of the window's message.
    message.Result = target->Perform(message.Msg, message.WParam, local);
    return true;
}

void TWinControl::UpdateMouseControl(TControl* over) {
    // Leave tracking is requested once per entry. m_TrackingLeave stays false if TrackMouseEvent
    // fails, so the next call tries again.
    if (over != nullptr && !m_TrackingLeave && m_Handle != nullptr) {
        win::TRACKMOUSEEVENT track;
        track.dwFlags = win::TME_LEAVE;
        track.hwndTrack = m_Handle;
        m_TrackingLeave = win::TrackMouseEvent(&track) != 0;
    }
    TControl* old = MouseSlot();
    if (over == old) {
        return;
    }
    // The slot is updated before either notification is sent, so the leave and enter handlers
    // already see the new control.
    MouseSlot() = over;
    if (old != nullptr) {
        old->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<win::LPARAM>(old));
    }
    // This is checked again because the leave handler may have changed the slot; in that case the
    // enter notification is skipped.
    if (over != nullptr && MouseSlot() == over) {
        over->Perform(CM_MOUSEENTER, 0, reinterpret_cast<win::LPARAM>(over));
    }
}

// Sends each message to its handler. Cases that return without calling DefaultHandler keep the
// message away from the window class's procedure.
void TWinControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case win::WM_PAINT:
        WMPaint(message);
        return;
    case win::WM_ERASEBKGND:
        WMEraseBkgnd(message);
        return;
    case win::WM_SIZE:
    case win::WM_MOVE:
        WMSize(message);
        return;
    case win::WM_WINDOWPOSCHANGED:
        WMWindowPosChanged(message);
        return;
    case win::WM_SETFOCUS:
        WMSetFocus(message);
        return;
    case win::WM_KILLFOCUS:
        WMKillFocus(message);
        return;
    case win::WM_COMMAND:
    case win::WM_CTLCOLORMSGBOX:
    case win::WM_CTLCOLOREDIT:
    case win::WM_CTLCOLORLISTBOX:
    case win::WM_CTLCOLORBTN:
    case win::WM_CTLCOLORDLG:
    case win::WM_CTLCOLORSCROLLBAR:
    case win::WM_CTLCOLORSTATIC:
    case win::WM_HSCROLL:
    case win::WM_VSCROLL:
    case win::WM_DRAWITEM:
        // For these messages the child window is sent the notification as a CN_ message. The
        // window's own procedure sees the message only when no other control owns that child.
        if (!ReflectNotification(message)) {
            DefaultHandler(message);
        }
        return;
    case win::WM_CONTEXTMENU:
        WMContextMenu(message);
        return;
    case win::WM_CAPTURECHANGED:
        // Capture is being lost, so the slot is cleared when it names this window or a child of
        // it. This keeps RouteMouseToControl from sending later mouse messages to a stale capture.
        if (TControl* capture = CaptureSlot();
            capture == this || (capture != nullptr && capture->Parent() == this)) {
            CaptureSlot() = nullptr;
        }
        DefaultHandler(message);
        return;
    case win::WM_KEYDOWN:
    case win::WM_SYSKEYDOWN:
        // DoKeyDown returns true when KeyDown zeroed the key, and the message is then swallowed;
        // otherwise it passes on with the possibly changed key.
        if (!DoKeyDown(message)) {
            DefaultHandler(message);
        }
        return;
    case win::WM_KEYUP:
    case win::WM_SYSKEYUP:
        if (!DoKeyUp(message)) {
            DefaultHandler(message);
        }
        return;
    case win::WM_CHAR:
        if (!DoKeyPress(message)) {
            DefaultHandler(message);
        }
        return;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
        CNKeyDown(message);
        return;
    case CN_CHAR:
        CNChar(message);
        return;
    case CN_SYSCHAR:
        // System characters (Alt plus a key) go to the form as dialog characters so accelerators
        // can match. Without a form, Result is left untouched.
        if (TCustomForm* form = GetParentForm()) {
            message.Result = form->Perform(CM_DIALOGCHAR, message.WParam, message.LParam);
        }
        return;
    case CM_ENABLEDCHANGED:
        if (m_Handle != nullptr) {
            win::EnableWindow(m_Handle, Enabled() ? 1 : 0);
        }
        Invalidate();
        return;
    case CM_VISIBLECHANGED:
        UpdateShowing();
        return;
    case CM_SHOWINGCHANGED:
        if (m_Handle != nullptr) {
            // Only the show state changes; the flags keep position, size, z-order and activation
            // as they are.
            win::SetWindowPos(m_Handle, nullptr, 0, 0, 0, 0,
                              win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOZORDER |
                                  win::SWP_NOACTIVATE |
                                  (m_Showing ? win::SWP_SHOWWINDOW : win::SWP_HIDEWINDOW));
        }
        return;
    case CM_FONTCHANGED: {
        if (m_Handle != nullptr) {
            // Sent straight to DefaultHandler so the window class applies the font. The LParam of
            // 1 asks the window to redraw.
            TMessage setFont{win::WM_SETFONT, reinterpret_cast<win::WPARAM>(Font()->Handle()), 1,
                             0};
            DefaultHandler(setFont);
        }
        TMessage notify{CM_PARENTFONTCHANGED, 0, 0, 0};
        // The loop walks a copy of m_Controls, so a child that adds or removes controls from its
        // handler does not disturb the iteration.
        for (TControl* c : std::vector<TControl*>(m_Controls)) {
            c->WndProc(notify);
        }
        Invalidate();
        return;
    }
    case CM_COLORCHANGED: {
        // The brush also supplies the color replies in DefaultHandler and the fill in
        // WMEraseBkgnd.
        m_Brush->SetColor(Color());
        TMessage notify{CM_PARENTCOLORCHANGED, 0, 0, 0};
        for (TControl* c : std::vector<TControl*>(m_Controls)) {
            c->WndProc(notify);
        }
        Invalidate();
        return;
    }
    case CM_ENTER:
        DoEnter();
        return;
    case CM_EXIT:
        DoExit();
        return;
    case CM_FOCUSCHANGED:
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
        Broadcast(message);
        return;
    default:
        TControl::Dispatch(message);
        return;
    }
}

void TWinControl::DefaultHandler(TMessage& message) {
    // Without a handle there is no window procedure to call, so TControl's handler takes the
    // message.
    if (m_Handle == nullptr) {
        TControl::DefaultHandler(message);
        return;
    }
    switch (message.Msg) {
    case CN_CTLCOLORMSGBOX:
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORLISTBOX:
    case CN_CTLCOLORBTN:
    case CN_CTLCOLORDLG:
    case CN_CTLCOLORSCROLLBAR:
    case CN_CTLCOLORSTATIC: {
        // WParam is the child's DC. The text and background colors are set on it, and the brush
        // handle is returned for the child's background.
        const auto dc = reinterpret_cast<win::HDC>(message.WParam);
        win::SetTextColor(dc, ColorToRGB(Font()->Color()));
        win::SetBkColor(dc, ColorToRGB(m_Brush->Color()));
        message.Result = reinterpret_cast<win::LRESULT>(m_Brush->Handle());
        return;
    }
    case win::WM_PAINT:
        // A WM_PAINT carrying a DC comes from PaintWindow or PaintTo. A subclassed window class is
        // asked through WM_PRINTCLIENT to draw its client area into that DC; otherwise the message
        // falls through unchanged.
        if (message.WParam != 0 && m_DefWndProc != win::DefWindowProcA) {
            message.Result = win::CallWindowProcA(m_DefWndProc, m_Handle, win::WM_PRINTCLIENT,
                                                  message.WParam, kPrintClient);
            return;
        }
        break;
    default:
        // Component messages and reflections are the toolkit's; the window classes never see them.
        if (message.Msg >= CM_BASE && message.Msg < CM_BASE + 0x1000) {
            return;
        }
        break;
    }
    message.Result =
        win::CallWindowProcA(m_DefWndProc, m_Handle, message.Msg, message.WParam, message.LParam);
}

bool TWinControl::ReflectNotification(TMessage& message) {
    // For most reflected messages LParam is the child window's handle. For WM_DRAWITEM it points
    // to a DRAWITEMSTRUCT naming the child, and menu items have no owning control, so they stay
    // here.
    win::HWND child = reinterpret_cast<win::HWND>(message.LParam);
    if (message.Msg == win::WM_DRAWITEM) {
        const auto* draw = reinterpret_cast<const win::DRAWITEMSTRUCT*>(message.LParam);
        if (draw == nullptr || draw->CtlType == win::ODT_MENU) {
            return false;
        }
        child = draw->hwndItem;
    }
    TWinControl* control = FindControl(child);
    // Returns false when no control wraps the window, or when the window is this one, so a
    // notification is never reflected onto itself.
    if (control == nullptr || control == this) {
        return false;
    }
    // The child receives CN_BASE plus the original code, together with the unchanged parameters.
    message.Result = control->Perform(CN_BASE + message.Msg, message.WParam, message.LParam);
    return true;
}

void TWinControl::WMPaint(TMessage& message) {
    bool windowless = false;
    for (TControl* c : m_Controls) {
        windowless = windowless || IsWindowless(c);
    }
    // The window class paints alone unless there are windowless children to draw over it or
    // csCustomPaint asks for PaintHandler.
    if (!windowless && !m_ControlState.Contains(csCustomPaint)) {
        DefaultHandler(message);
        return;
    }
    PaintHandler(message);
}

void TWinControl::WMEraseBkgnd(TMessage& message) {
    const auto dc = reinterpret_cast<win::HDC>(message.WParam);
    // The client area is filled with the control's brush. Result 1 reports the background as
    // erased even without a DC, so the default erase never runs.
    if (dc != nullptr) {
        const TRect r = GetClientRect();
        win::FillRect(dc, &r, m_Brush->Handle());
    }
    message.Result = 1;
}

// A change of frame alone (a new window region sends one, even while the window is being moved or
// sized) leaves the bounds alone: the window rectangle may still be the one being left.
void TWinControl::WMWindowPosChanged(TMessage& message) {
    const auto* pos = reinterpret_cast<const win::WINDOWPOS*>(message.LParam);
    constexpr win::UINT kFrameOnly = win::SWP_NOSIZE | win::SWP_NOMOVE;
    // Both flags together mean neither size nor position moved.
    if (pos != nullptr && (pos->flags & kFrameOnly) == kFrameOnly) {
        DefaultHandler(message);
        return;
    }
    WMSize(message);
}

void TWinControl::WMSize(TMessage& message) {
    // The window class handles the message first, then the real window rectangle is read back into
    // the bounds fields.
    DefaultHandler(message);
    if (m_Handle == nullptr) {
        return;
    }
    TRect r;
    win::GetWindowRect(m_Handle, &r);
    const win::HWND parent = win::GetParent(m_Handle);
    // For a child window, the screen rectangle is mapped into the parent's client coordinates, so
    // Left and Top are in the parent's space; a top-level window keeps screen coordinates.
    if (parent != nullptr &&
        (win::GetWindowLongPtrA(m_Handle, win::GWL_STYLE) & win::WS_CHILD) != 0) {
        win::MapWindowPoints(nullptr, parent, reinterpret_cast<win::LPPOINT>(&r), 2);
    }
    // Compared before UpdateBoundsFields overwrites Width and Height. A plain move changes no size
    // and skips Realign unless the message is WM_SIZE.
    const bool sized = r.right - r.left != Width() || r.bottom - r.top != Height();
    UpdateBoundsFields(r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (sized || message.Msg == win::WM_SIZE) {
        Realign();
    }
}

void TWinControl::WMSetFocus(TMessage& message) {
    DefaultHandler(message);
    if (TCustomForm* form = GetParentForm()) {
        // Keeps the form's focused control in step with the actual keyboard focus.
        form->SetFocusedControl(this);
    }
}

void TWinControl::WMKillFocus(TMessage& message) {
    DefaultHandler(message);
}

void TWinControl::CNKeyDown(TMessage& message) {
    // Result stays 1 only when the form takes the key as a dialog key; every other path ends with
    // 0.
    message.Result = 1;
    win::LRESULT mask = 0;
    switch (message.WParam) {
    case win::VK_TAB:
        mask = win::DLGC_WANTTAB;
        break;
    case win::VK_LEFT:
    case win::VK_RIGHT:
    case win::VK_UP:
    case win::VK_DOWN:
        mask = win::DLGC_WANTARROWS;
        break;
    case win::VK_RETURN:
    case win::VK_ESCAPE:
    case win::VK_CANCEL:
        mask = win::DLGC_WANTALLKEYS;
        break;
    default:
        break;
    }
    TCustomForm* form = GetParentForm();
    // The form gets the key only when the control neither claims it through CM_WANTSPECIALKEY nor
    // asks for it in its WM_GETDLGCODE bits. For example, a control answering DLGC_WANTARROWS
    // keeps Left for itself, while Tab, outside that mask, goes to the form.
    if (mask != 0 && form != nullptr &&
        Perform(CM_WANTSPECIALKEY, message.WParam, message.LParam) == 0 &&
        (Perform(win::WM_GETDLGCODE, 0, 0) & mask) == 0 &&
        form->Perform(CM_DIALOGKEY, message.WParam, message.LParam) != 0) {
        return;
    }
    message.Result = 0;
}

void TWinControl::CNChar(TMessage& message) {
    TCustomForm* form = GetParentForm();
    // Characters reach the form as dialog characters only when the control's dialog code lacks
    // DLGC_WANTCHARS and the form reports handling them.
    if (form != nullptr && (Perform(win::WM_GETDLGCODE, 0, 0) & win::DLGC_WANTCHARS) == 0 &&
        form->Perform(CM_DIALOGCHAR, message.WParam, message.LParam) != 0) {
        message.Result = 1;
        return;
    }
    message.Result = 0;
}

void TWinControl::WMContextMenu(TMessage& message) {
    TPoint screen = Point(win::GET_X_LPARAM(message.LParam), win::GET_Y_LPARAM(message.LParam));
    TControl* target = this;
    // (-1, -1) is what Windows sends for a keyboard-invoked menu. The menu then opens at the
    // client origin instead of at a hit-tested point.
    if (screen.x != -1 || screen.y != -1) {
        if (TControl* child = ControlAtPos(ScreenToClient(screen), false)) {
            target = child;
        }
    } else {
        screen = ClientToScreen(Point(0, 0));
    }
    TPopupMenu* menu = target->PopupMenu();
    // A target without an auto-popup menu leaves the message to the window's own procedure.
    if (menu != nullptr && menu->AutoPopup()) {
        menu->SetPopupComponent(target);
        menu->Popup(screen.x, screen.y);
        message.Result = 1;
        return;
    }
    DefaultHandler(message);
}

bool TWinControl::DoKeyDown(TMessage& message) {
    // Only the low 16 bits of WParam are used as the key. A handler that sets key to 0 swallows
    // the message; any other value, changed or not, is written back for the default procedure.
    auto key = static_cast<win::WORD>(message.WParam);
    KeyDown(key, KeyDataToShiftState(message.LParam));
    if (key == 0) {
        return true;
    }
    message.WParam = key;
    return false;
}

bool TWinControl::DoKeyUp(TMessage& message) {
    auto key = static_cast<win::WORD>(message.WParam);
    KeyUp(key, KeyDataToShiftState(message.LParam));
    if (key == 0) {
        return true;
    }
    message.WParam = key;
    return false;
}

bool TWinControl::DoKeyPress(TMessage& message) {
    // Character codes 128 and up bypass KeyPress and go straight to the default handler.
    if (message.WParam >= 128) {
        return false;
    }
    char key = static_cast<char>(message.WParam);
    KeyPress(key);
    if (key == 0) {
        return true;
    }
    // The cast through unsigned char writes a replaced key back as 0 to 127 rather than a
    // sign-extended negative value.
    message.WParam = static_cast<unsigned char>(key);
    return false;
}

void TWinControl::KeyDown(win::WORD& key, TShiftState shift) {
    if (m_OnKeyDown) {
        m_OnKeyDown(this, key, shift);
    }
}

void TWinControl::KeyUp(win::WORD& key, TShiftState shift) {
    if (m_OnKeyUp) {
        m_OnKeyUp(this, key, shift);
    }
}

void TWinControl::KeyPress(char& key) {
    if (m_OnKeyPress) {
        m_OnKeyPress(this, key);
    }
}

// ---- text ----

std::string TWinControl::GetText() const {
    // Before a handle exists the text lives in m_Text; after that, the window holds it.
    if (m_Handle == nullptr) {
        return m_Text;
    }
    const int length = win::GetWindowTextLengthA(m_Handle);
    // One extra byte is reserved for the terminator GetWindowTextA writes. The string is then cut
    // to the count actually copied, which is 0 on failure; for example, a length of 5 gives a
    // 6-byte buffer resized to 5.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = win::GetWindowTextA(m_Handle, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(0, copied)));
    return text;
}

void TWinControl::SetTextBuf(const std::string& value) {
    if (m_Handle == nullptr) {
        m_Text = value;
        return;
    }
    win::SetWindowTextA(m_Handle, value.c_str());
}

} // namespace vcl
