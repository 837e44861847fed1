// The pointer over the frame: presses on the caption and the borders move and size the window
// (live, or as an outline on the screen until the release), and presses on the caption buttons
// run their action when released over the same button. The platform moves nothing itself: the
// frame answers the non-client mouse messages. What a press started is kept by the tracker
// (form_frame_tracker.h); snapping: form_snapping.cpp.
#include "platform/vcl/forms.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"
#include "skin/controls/default_form.h"

#include <algorithm>

namespace vo {

namespace {

// Dispatches the paint messages already waiting, so that a live drag repaints at once.
void PaintWaitingNow() {
    win::MSG msg{};
    while (win::PeekMessageA(&msg, nullptr, win::WM_PAINT, win::WM_PAINT, win::PM_NOREMOVE)) {
        // Stop if the message was already removed between the two peeks.
        if (!win::PeekMessageA(&msg, nullptr, win::WM_PAINT, win::WM_PAINT, win::PM_REMOVE)) {
            return;
        }
        if (msg.message == win::WM_QUIT) {
            // Posting the quit again lets the application's own loop still see it and end.
            win::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        // Running the paint handlers now, rather than after the drag, keeps the window drawn while
        // it moves.
        win::DispatchMessageA(&msg);
    }
}

TRect WindowRectOf(win::HWND hwnd) {
    win::RECT r{};
    // With no handle the result is an empty rectangle.
    if (hwnd != nullptr) {
        win::GetWindowRect(hwnd, &r);
    }
    return r;
}

} // namespace

TRect TVoDefaultForm::WindowBoundsOnScreen() const {
    return WindowRectOf(GetHandle());
}

TRect TVoDefaultForm::FormBounds() const {
    const vcl::TCustomForm* form = GetForm();
    return form != nullptr ? form->BoundsRect() : TRect{};
}

// --- Messages ---

TPoint TVoDefaultForm::MessagePoint(const vcl::TMessage& message) const {
    return NormalizePoint({win::GET_X_LPARAM(message.LParam), win::GET_Y_LPARAM(message.LParam)});
}

void TVoDefaultForm::ActivateOnPress() {
    if (!m_FrameActive) {
        win::SetActiveWindow(GetHandle());
    }
}

void TVoDefaultForm::EndNCMouseMessage(vcl::TMessage& message) {
    // Used by both the press and the release handlers. The move handler only marks its message
    // handled and leaves Msg and Result as they are.
    message.Msg = 0;
    message.Result = 0;
    MessageHandled();
}

void TVoDefaultForm::WMNCLButtonDown(vcl::TMessage& message) {
    const TPoint p = MessagePoint(message);
    // Set before NCMouseDown, so that HeldButtons reports the left button for the moves that
    // follow.
    m_Tracker.SetMouse(TVoFrameMouse::Left);
    ActivateOnPress();
    NCMouseDown(vcl::mbLeft, {vcl::ssLeft}, p.x, p.y);
    EndNCMouseMessage(message);
}

void TVoDefaultForm::WMNCLButtonUp(vcl::TMessage& message) {
    const TPoint p = MessagePoint(message);
    m_Tracker.SetMouse(TVoFrameMouse::None);
    NCMouseUp(vcl::mbLeft, {}, p.x, p.y);
    EndNCMouseMessage(message);
}

void TVoDefaultForm::WMNCRButtonDown(vcl::TMessage& message) {
    const TPoint p = MessagePoint(message);
    m_Tracker.SetMouse(TVoFrameMouse::Right);
    ActivateOnPress();
    NCMouseDown(vcl::mbRight, {vcl::ssRight}, p.x, p.y);
    EndNCMouseMessage(message);
}

void TVoDefaultForm::WMNCRButtonUp(vcl::TMessage& message) {
    const TPoint p = MessagePoint(message);
    m_Tracker.SetMouse(TVoFrameMouse::None);
    NCMouseUp(vcl::mbRight, {}, p.x, p.y);
    EndNCMouseMessage(message);
}

void TVoDefaultForm::WMNCMouseMove(vcl::TMessage& message) {
    const TPoint p = MessagePoint(message);
    NCMouseMove(m_Tracker.HeldButtons(), p.x, p.y);
    MessageHandled();
}

void TVoDefaultForm::WMNCLButtonDblClk(vcl::TMessage& message) {
    const TPoint p = MessagePoint(message);
    // A double click runs as a press and a release carrying ssDouble. LeftButtonUp then turns
    // these into DoubleClick for the caption or the system menu button.
    NCMouseDown(vcl::mbLeft, {vcl::ssLeft, vcl::ssDouble}, p.x, p.y);
    NCMouseUp(vcl::mbLeft, {vcl::ssLeft, vcl::ssDouble}, p.x, p.y);
    m_Tracker.SetMouse(TVoFrameMouse::None);
    message.Result = 1;
    MessageHandled();
}

// While the frame holds the capture after a press on it, the pointer's messages arrive as
// client messages; they are seen here and still reach the form.
void TVoDefaultForm::WMClientMouse(vcl::TMessage& message) {
    // Only while the frame holds the capture that NCMouseDown set.
    if (win::GetCapture() != GetHandle()) {
        return;
    }
    const TRect cb = GetClientBounds();
    // Client coordinates become window coordinates for GetHitTest. For example, with the client
    // area at (4, 30), the point (10, 5) becomes (14, 35).
    const int x = win::GET_X_LPARAM(message.LParam) + cb.left;
    const int y = win::GET_Y_LPARAM(message.LParam) + cb.top;
    const TVoFrameMouse mouse = m_Tracker.Mouse();
    if (message.Msg == win::WM_MOUSEMOVE) {
        // Once the pointer is over the client area the highlight goes, unless a left drag is in
        // progress.
        if (m_Tracker.HotPart() != qwhtNonClient && mouse != TVoFrameMouse::Left) {
            m_Tracker.ClearHotPart();
            UpdateNonClientArea();
        }
        if (mouse != TVoFrameMouse::None) {
            NCMouseMove(m_Tracker.HeldButtons(), x, y);
        }
        return;
    }
    // Any other mouse message during the capture ends the press, and it is reported as a left
    // release.
    if (mouse != TVoFrameMouse::None) {
        m_Tracker.SetMouse(TVoFrameMouse::None);
        NCMouseUp(vcl::mbLeft, {}, x, y);
    }
}

// --- Press, move, release ---

void TVoDefaultForm::NCMouseDown(vcl::TMouseButton button, vcl::TShiftState, int x, int y) {
    // A right press records nothing and takes no capture. Its release in NCMouseUp may open the
    // system menu.
    if (button != vcl::mbLeft) {
        return;
    }
    const TRect window = WindowBoundsOnScreen();
    // Window coordinates become screen coordinates. For example, with the window at (200, 100), a
    // press at (50, 10) is recorded as (250, 110).
    m_Tracker.Press(GetHitTest(x, y), {window.left + x, window.top + y}, FormBounds());
    UpdateNonClientArea();
    if (IsMoveOrSizePart(m_Tracker.PressedPart())) {
        const bool outline = m_Dragging->DragMode() == qfdmBorder;
        m_Tracker.BeginMoveSize(outline);
        // Posted, so the notification runs after this press has been handled.
        win::PostMessageA(GetHandle(), win::WM_ENTERSIZEMOVE, 0, 0);
        if (outline) {
            DisableDrawing();
        }
    }
    // The capture keeps moves outside the window arriving, as client messages seen by
    // WMClientMouse.
    win::SetCapture(GetHandle());
}

void TVoDefaultForm::NCMouseMove(vcl::TShiftState shift, int x, int y) {
    // A move with no left button held, or after a press that neither moves nor sizes, such as one
    // on a caption button, only updates the highlight.
    if (!shift.Contains(vcl::ssLeft) || !m_Tracker.MoveSizing()) {
        HoverAt(x, y);
        return;
    }
    win::POINT cursor{};
    // The cursor position is read now rather than taken from the message, so moves queued earlier
    // all land on the latest position.
    win::GetCursorPos(&cursor);
    DragTo({cursor.x, cursor.y});
}

void TVoDefaultForm::HoverAt(int x, int y) {
    if (m_Tracker.SetHotPart(GetHitTest(x, y))) {
        UpdateNonClientArea();
    }
}

// Offsets count from the press on the screen and the bounds then; the outline and the live
// window follow the same rules.
void TVoDefaultForm::DragTo(TPoint cursor) {
    const TVoWindowState state = m_States.Current();
    TRect r = m_Tracker.DownBounds();
    // When the window may not move or size in its state, r stays at the bounds of the press, so
    // the window does not move.
    if (m_Tracker.PressedPart() == qwhtCaption) {
        if (m_Dragging->Moveable() && state != qwsMaximized) {
            r = ApplyGravitation(m_Tracker.MovedBounds(cursor));
        }
    } else if (m_Dragging->Sizeable() && state != qwsMaximized && state != qwsMinimized &&
               state != qwsRollup) {
        r = m_Tracker.DraggedBounds(cursor, GetMinTrackSize());
    }
    // In outline mode the window stays where it is until the release.
    if (m_Tracker.OutlineMode()) {
        DrawDragFrame(r);
        return;
    }
    MoveWithDocked(r);
    const TPoint now = NormalizePoint(cursor);
    // The window has moved under the pointer, so the hot part is worked out again.
    m_Tracker.SetHotPart(GetHitTest(now.x, now.y));
    UpdateNonClientArea();
}

void TVoDefaultForm::NCMouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
    // Posted for every release, including right releases.
    win::PostMessageA(GetHandle(), win::WM_EXITSIZEMOVE, 0, 0);
    if (button == vcl::mbLeft) {
        LeftButtonUp(shift, x, y);
        return;
    }
    // The anchor opens the menu at the pointer. It is cleared afterwards so that a later menu
    // starts afresh.
    if (button == vcl::mbRight && GetHitTest(x, y) == qwhtCaption) {
        m_SystemMenu.SetAnchor(WindowToScreen({x, y}));
        SysMenu();
        m_SystemMenu.SetAnchor(std::nullopt);
    }
    m_Tracker.ClearPressedPart();
}

void TVoDefaultForm::LeftButtonUp(vcl::TShiftState shift, int x, int y) {
    const TvoWindowHitTest released = GetHitTest(x, y);
    const TvoWindowHitTest pressed = m_Tracker.PressedPart();
    if (win::GetCapture() == GetHandle()) {
        win::ReleaseCapture();
    }
    if (shift.Contains(vcl::ssDouble) && (pressed == qwhtCaption || pressed == qwhtSysMenu)) {
        DoubleClick(pressed);
        return;
    }
    // Only the close button returns true. Every other release ends in EndMoveSize, which repaints
    // the frame and ends the press.
    if (released == pressed && ClickCaptionButton(released)) {
        return;
    }
    EndMoveSize(x, y);
}

// A double click on the caption maximizes (or restores a minimized form); on the system menu
// button it closes.
void TVoDefaultForm::DoubleClick(TvoWindowHitTest pressed) {
    // EndPress leaves the outline mode on, so it is ended here, with EnableDrawing matching the
    // DisableDrawing of the press.
    m_Tracker.EndPress();
    if (m_Tracker.OutlineMode()) {
        m_Tracker.EndOutlineMode();
        EnableDrawing();
    }
    // A double click on the caption needs the maximize icon; one on the system menu button closes
    // either way.
    if (m_BorderIcons.Contains(qbiMaximize) && pressed == qwhtCaption) {
        if (m_States.Current() == qwsMinimized) {
            Restore();
        } else {
            Maximize();
        }
    } else if (pressed == qwhtSysMenu) {
        Close();
    }
}

bool TVoDefaultForm::ClickCaptionButton(TvoWindowHitTest part) {
    const TVoCaptionButton* button = CaptionButtonOfPart(part);
    if (button == nullptr) {
        return false;
    }
    if (button->command == win::SC_CLOSE) {
        m_Tracker.ClearPressedPart();
        Close();
        return true;
    }
    if (button->command == win::SC_MOUSEMENU) {
        // The menu opens at the system menu button rather than at the pointer.
        m_SystemMenu.SetAnchor(SystemMenuButtonPoint());
        m_Tracker.ClearPressedPart();
        SysMenu();
        // The point belongs to this click; a menu opened later by the keyboard starts afresh.
        m_SystemMenu.SetAnchor(std::nullopt);
        return false;
    }
    // Returns false, so LeftButtonUp still calls EndMoveSize, which ends the press.
    RunCommand(button->command);
    return false;
}

void TVoDefaultForm::EndMoveSize(int x, int y) {
    if (m_Tracker.OutlineMode()) {
        EndOutline(x, y);
    } else {
        UpdateNonClientArea();
    }
    m_Tracker.EndPress();
}

// The outline goes and the window takes its place, moved once as a live drag would move it.
void TVoDefaultForm::EndOutline(int x, int y) {
    // An empty rectangle only erases the outline.
    DrawDragFrame({});
    const TVoFormDragMode mode = m_Dragging->DragMode();
    // With the outline mode off, the move below goes through DragTo's live path and lands at the
    // cursor's current position. Full drag also makes MoveWindow paint at once. The mode is put
    // back afterwards.
    m_Dragging->SetDragMode(qfdmFullDrag);
    m_Tracker.EndOutlineMode();
    // MoveSizing is still true here, because EndMoveSize calls EndPress only after this returns.
    NCMouseMove({vcl::ssLeft}, x, y);
    m_Dragging->SetDragMode(mode);
    EnableDrawing();
    UpdateNonClientArea();
    if (vcl::TCustomForm* form = GetForm()) {
        form->Invalidate();
    }
}

// --- Moving ---

void TVoDefaultForm::MoveWindow(int dx, int dy) {
    const TRect r = FormBounds();
    // Moves the window and keeps its size.
    MoveWindow(r.left + dx, r.top + dy, r.right - r.left, r.bottom - r.top);
}

void TVoDefaultForm::MoveWindow(const TRect& rect) {
    MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void TVoDefaultForm::MoveWindow(int left, int top, int width, int height) {
    vcl::TCustomForm* form = GetForm();
    if (form == nullptr) {
        return;
    }
    if (const win::HWND hwnd = GetHandle(); hwnd != nullptr) {
        win::MINMAXINFO info{};
        // The window's own limits are read through WM_GETMINMAXINFO, and a zero field sets no
        // limit. For example, a width of 100 with a minimum track width of 160 becomes 160.
        win::SendMessageA(hwnd, win::WM_GETMINMAXINFO, 0, reinterpret_cast<win::LPARAM>(&info));
        if (info.ptMinTrackSize.x > 0) {
            width = std::max<int>(width, info.ptMinTrackSize.x);
        }
        if (info.ptMinTrackSize.y > 0) {
            height = std::max<int>(height, info.ptMinTrackSize.y);
        }
        if (info.ptMaxTrackSize.x > 0) {
            width = std::min<int>(width, info.ptMaxTrackSize.x);
        }
        if (info.ptMaxTrackSize.y > 0) {
            height = std::min<int>(height, info.ptMaxTrackSize.y);
        }
    }
    form->SetBounds(left, top, width, height);
    if (m_Dragging->DragMode() == qfdmFullDrag) {
        PaintWaitingNow();
    }
}

void TVoDefaultForm::DrawDragFrame(const TRect& rect) {
    // A maximized window gets no outline.
    if (m_States.Current() != qwsMaximized) {
        m_Tracker.DrawOutline(rect);
    }
}

} // namespace vo
