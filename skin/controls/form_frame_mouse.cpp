// The pointer over the frame: the hot part follows the pointer, a press on a caption button
// captures the mouse and the release over the same button runs its action. Presses on the
// caption and the borders go to the platform, which moves and sizes the window.
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"
#include "skin/controls/default_form.h"

namespace vo {

namespace {

bool IsCaptionButton(TvoWindowHitTest part) {
    return part >= qwhtCloseButton && part <= qwhtSysMenu;
}

} // namespace

void TVoDefaultForm::WMNCMouse(vcl::TMessage& message) {
    const TPoint p =
        NormalizePoint({win::GET_X_LPARAM(message.LParam), win::GET_Y_LPARAM(message.LParam)});
    switch (message.Msg) {
    case win::WM_NCMOUSEMOVE:
        NCMouseMove(p.x, p.y);
        break;
    case win::WM_NCLBUTTONDOWN:
        if (!IsCaptionButton(GetHitTest(p.x, p.y))) {
            return; // the platform moves or sizes the window
        }
        if (!m_FrameActive) {
            win::SetActiveWindow(GetHandle());
        }
        m_Mouse = TFrameMouse::Left;
        NCMouseDown(vcl::mbLeft, p.x, p.y);
        break;
    case win::WM_NCLBUTTONUP:
        m_Mouse = TFrameMouse::None;
        NCMouseUp(vcl::mbLeft, p.x, p.y);
        break;
    case win::WM_NCLBUTTONDBLCLK:
        if (GetHitTest(p.x, p.y) == qwhtCaption && m_BorderIcons.Contains(qbiMaximize)) {
            Maximize();
        }
        m_Mouse = TFrameMouse::None;
        message.Result = 1;
        MessageHandled();
        return;
    default:
        return;
    }
    message.Result = 0;
    MessageHandled();
}

// Only while the frame holds the capture after a press on it.
void TVoDefaultForm::WMClientMouse(vcl::TMessage& message) {
    const TRect cb = GetClientBounds();
    const int x = win::GET_X_LPARAM(message.LParam) + cb.left;
    const int y = win::GET_Y_LPARAM(message.LParam) + cb.top;
    if (message.Msg == win::WM_MOUSEMOVE) {
        if (m_HotPart != qwhtNonClient && m_Mouse != TFrameMouse::Left) {
            m_HotPart = qwhtNonClient;
            UpdateNonClientArea();
        }
        if (m_Mouse != TFrameMouse::None) {
            NCMouseMove(x, y);
        }
        return;
    }
    if (m_Mouse != TFrameMouse::None) {
        m_Mouse = TFrameMouse::None;
        NCMouseUp(vcl::mbLeft, x, y);
    }
}

void TVoDefaultForm::NCMouseDown(vcl::TMouseButton button, int x, int y) {
    if (button != vcl::mbLeft) {
        return;
    }
    m_PressedPart = GetHitTest(x, y);
    m_HotPart = m_PressedPart;
    UpdateNonClientArea();
    win::SetCapture(GetHandle());
}

void TVoDefaultForm::NCMouseMove(int x, int y) {
    const TvoWindowHitTest part = GetHitTest(x, y);
    if (part != m_HotPart) {
        m_HotPart = part;
        UpdateNonClientArea();
    }
}

void TVoDefaultForm::NCMouseUp(vcl::TMouseButton button, int x, int y) {
    if (button != vcl::mbLeft) {
        return;
    }
    const TvoWindowHitTest part = GetHitTest(x, y);
    const TvoWindowHitTest pressed = m_PressedPart;
    if (win::GetCapture() == GetHandle()) {
        win::ReleaseCapture();
    }
    m_PressedPart = qwhtNonClient;
    UpdateNonClientArea();
    if (part == pressed) {
        CaptionButtonAction(part);
    }
}

// Close, maximize and restore act here; minimize and help ask the platform through its system
// commands. Roll-up, the tray and the system menu belong to the window-state machine, which is
// not built yet: their buttons highlight and press but do nothing.
void TVoDefaultForm::CaptionButtonAction(TvoWindowHitTest part) {
    m_HotPart = qwhtNonClient;
    switch (part) {
    case qwhtCloseButton: {
        bool callDefault = true;
        if (m_OnClose) {
            m_OnClose(this, callDefault);
        }
        if (callDefault) {
            if (vcl::TCustomForm* form = GetForm()) {
                form->Close();
            }
        }
        return;
    }
    case qwhtMaxButton:
        Maximize();
        return;
    case qwhtMinButton:
        win::PostMessageA(GetHandle(), win::WM_SYSCOMMAND, win::SC_MINIMIZE, 0);
        return;
    case qwhtHelpButton:
        win::PostMessageA(GetHandle(), win::WM_SYSCOMMAND, win::SC_CONTEXTHELP, 0);
        return;
    default:
        UpdateNonClientArea();
        return;
    }
}

// Maximized covers the monitor's work area; a second call gives the normal bounds back.
void TVoDefaultForm::Maximize() {
    m_HotPart = qwhtNonClient;
    bool callDefault = true;
    if (m_OnMaximize) {
        m_OnMaximize(this, callDefault);
    }
    vcl::TCustomForm* form = GetForm();
    if (!callDefault || form == nullptr) {
        return;
    }
    if (m_WindowState == qwsMaximized) {
        Restore();
        return;
    }
    m_NormalBounds = form->BoundsRect();
    m_WindowState = qwsMaximized;
    form->SetBoundsRect(GetMaximizedRect());
    form->Invalidate();
    UpdateNonClientArea();
}

void TVoDefaultForm::Restore() {
    m_HotPart = qwhtNonClient;
    vcl::TCustomForm* form = GetForm();
    if (form == nullptr || m_WindowState != qwsMaximized) {
        return;
    }
    m_WindowState = qwsNormal;
    form->SetBoundsRect(m_NormalBounds);
    form->Invalidate();
    UpdateNonClientArea();
}

} // namespace vo
