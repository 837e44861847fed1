// The pointer over the frame: presses on the caption and the borders move and size the window
// (live, or as an outline on the screen until the release), and presses on the caption buttons
// run their action when released over the same button. The platform moves nothing itself: the
// frame answers the non-client mouse messages. Snapping: form_snapping.cpp.
#include "platform/vcl/forms.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/draw.h"
#include "platform/win/gdi/objects.h"
#include "platform/win/system/system.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/window.h"
#include "skin/controls/default_form.h"

#include <algorithm>

namespace vo {

namespace {

bool IsMoveOrSizePart(TvoWindowHitTest part) {
    return part >= qwhtCaption && part <= qwhtBottomRight;
}

bool IsEmptyRect(const TRect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// Dispatches the paint messages already waiting, so that a live drag repaints at once.
void PaintWaitingNow() {
    win::MSG msg{};
    while (win::PeekMessageA(&msg, nullptr, win::WM_PAINT, win::WM_PAINT, win::PM_NOREMOVE)) {
        if (!win::PeekMessageA(&msg, nullptr, win::WM_PAINT, win::WM_PAINT, win::PM_REMOVE)) {
            return;
        }
        if (msg.message == win::WM_QUIT) {
            win::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        win::DispatchMessageA(&msg);
    }
}

} // namespace

namespace {

TRect WindowRectOf(win::HWND hwnd) {
    win::RECT r{};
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

void TVoDefaultForm::WMNCMouse(vcl::TMessage& message) {
    const TPoint p =
        NormalizePoint({win::GET_X_LPARAM(message.LParam), win::GET_Y_LPARAM(message.LParam)});
    const auto pressed = [this] {
        if (!m_FrameActive) {
            win::SetActiveWindow(GetHandle());
        }
    };
    switch (message.Msg) {
    case win::WM_NCLBUTTONDOWN:
        m_Mouse = TFrameMouse::Left;
        pressed();
        NCMouseDown(vcl::mbLeft, {vcl::ssLeft}, p.x, p.y);
        break;
    case win::WM_NCLBUTTONUP:
        m_Mouse = TFrameMouse::None;
        NCMouseUp(vcl::mbLeft, {}, p.x, p.y);
        break;
    case win::WM_NCRBUTTONDOWN:
        m_Mouse = TFrameMouse::Right;
        pressed();
        NCMouseDown(vcl::mbRight, {vcl::ssRight}, p.x, p.y);
        break;
    case win::WM_NCRBUTTONUP:
        m_Mouse = TFrameMouse::None;
        NCMouseUp(vcl::mbRight, {}, p.x, p.y);
        break;
    case win::WM_NCMOUSEMOVE:
        NCMouseMove(m_Mouse == TFrameMouse::Left    ? vcl::TShiftState{vcl::ssLeft}
                    : m_Mouse == TFrameMouse::Right ? vcl::TShiftState{vcl::ssRight}
                                                    : vcl::TShiftState{},
                    p.x, p.y);
        MessageHandled();
        return;
    case win::WM_NCLBUTTONDBLCLK:
        NCMouseDown(vcl::mbLeft, {vcl::ssLeft, vcl::ssDouble}, p.x, p.y);
        NCMouseUp(vcl::mbLeft, {vcl::ssLeft, vcl::ssDouble}, p.x, p.y);
        m_Mouse = TFrameMouse::None;
        message.Result = 1;
        MessageHandled();
        return;
    default:
        return;
    }
    message.Msg = 0;
    message.Result = 0;
    MessageHandled();
}

// While the frame holds the capture after a press on it, the pointer's messages arrive as
// client messages; they are seen here and still reach the form.
void TVoDefaultForm::WMClientMouse(vcl::TMessage& message) {
    if (win::GetCapture() != GetHandle()) {
        return;
    }
    const TRect cb = GetClientBounds();
    const int x = win::GET_X_LPARAM(message.LParam) + cb.left;
    const int y = win::GET_Y_LPARAM(message.LParam) + cb.top;
    if (message.Msg == win::WM_MOUSEMOVE) {
        if (m_HotPart != qwhtNonClient && m_Mouse != TFrameMouse::Left) {
            m_HotPart = qwhtNonClient;
            UpdateNonClientArea();
        }
        if (m_Mouse != TFrameMouse::None) {
            NCMouseMove(m_Mouse == TFrameMouse::Left ? vcl::TShiftState{vcl::ssLeft}
                                                     : vcl::TShiftState{vcl::ssRight},
                        x, y);
        }
        return;
    }
    if (m_Mouse != TFrameMouse::None) {
        m_Mouse = TFrameMouse::None;
        NCMouseUp(vcl::mbLeft, {}, x, y);
    }
}

// --- Press, move, release ---

void TVoDefaultForm::NCMouseDown(vcl::TMouseButton button, vcl::TShiftState, int x, int y) {
    if (button != vcl::mbLeft) {
        return;
    }
    m_PressedPart = GetHitTest(x, y);
    m_HotPart = m_PressedPart;
    m_DownPoint = {x, y};
    m_LastPoint = {x, y};
    m_DownBounds = FormBounds();
    const TRect window = WindowBoundsOnScreen();
    m_DownScreen = {window.left + x, window.top + y};
    UpdateNonClientArea();
    if (IsMoveOrSizePart(m_PressedPart)) {
        m_MoveSizing = true;
        m_LastOutline = {};
        win::PostMessageA(GetHandle(), win::WM_ENTERSIZEMOVE, 0, 0);
        if (m_Dragging->DragMode() == qfdmBorder) {
            DisableDrawing();
            m_OutlineMode = true;
        }
        m_CarryDocked = m_PressedPart == qwhtCaption && !m_OutlineMode;
    }
    win::SetCapture(GetHandle());
}

void TVoDefaultForm::NCMouseMove(vcl::TShiftState shift, int x, int y) {
    if (!shift.Contains(vcl::ssLeft) || !m_MoveSizing) {
        const TvoWindowHitTest part = GetHitTest(x, y);
        if (part != m_HotPart) {
            m_HotPart = part;
            UpdateNonClientArea();
        }
        return;
    }
    // Offsets count from the press on the screen and the bounds then; the outline and the
    // live window then follow the same rules.
    win::POINT cursor{};
    win::GetCursorPos(&cursor);
    const int dx = cursor.x - m_DownScreen.x;
    const int dy = cursor.y - m_DownScreen.y;
    TRect r = m_DownBounds;
    const bool sizing = m_Dragging->Sizeable() && m_WindowState != qwsMaximized &&
                        m_WindowState != qwsMinimized && m_WindowState != qwsRollup;
    const TPoint mn = GetMinTrackSize();
    const auto left = [&] {
        r.left += dx;
        r.left = std::min(r.left, r.right - mn.x);
    };
    const auto top = [&] {
        r.top += dy;
        r.top = std::min(r.top, r.bottom - mn.y);
    };
    const auto right = [&] { r.right += dx; };
    const auto bottom = [&] { r.bottom += dy; };
    switch (m_PressedPart) {
    case qwhtCaption:
        if (m_Dragging->Moveable() && m_WindowState != qwsMaximized) {
            r = ApplyGravitation({r.left + dx, r.top + dy, r.right + dx, r.bottom + dy});
        }
        break;
    case qwhtLeft:
        if (sizing) {
            left();
        }
        break;
    case qwhtTop:
        if (sizing) {
            top();
        }
        break;
    case qwhtRight:
        if (sizing) {
            right();
        }
        break;
    case qwhtBottom:
        if (sizing) {
            bottom();
        }
        break;
    case qwhtTopLeft:
        if (sizing) {
            top();
            left();
        }
        break;
    case qwhtTopRight:
        if (sizing) {
            top();
            right();
        }
        break;
    case qwhtBottomLeft:
        if (sizing) {
            bottom();
            left();
        }
        break;
    case qwhtBottomRight:
        if (sizing) {
            bottom();
            right();
        }
        break;
    default:
        break;
    }
    if (m_OutlineMode) {
        DrawDragFrame(r);
    } else {
        MoveWithDocked(r);
        const TPoint now = NormalizePoint({cursor.x, cursor.y});
        m_HotPart = GetHitTest(now.x, now.y);
        UpdateNonClientArea();
    }
    m_LastPoint = {x, y};
}

void TVoDefaultForm::NCMouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
    win::PostMessageA(GetHandle(), win::WM_EXITSIZEMOVE, 0, 0);
    const TvoWindowHitTest h = GetHitTest(x, y);
    if (button == vcl::mbLeft) {
        if (win::GetCapture() == GetHandle()) {
            win::ReleaseCapture();
        }
        if (shift.Contains(vcl::ssDouble) &&
            (m_PressedPart == qwhtCaption || m_PressedPart == qwhtSysMenu)) {
            const TvoWindowHitTest pressed = m_PressedPart;
            m_PressedPart = qwhtNonClient;
            m_MoveSizing = false;
            m_CarryDocked = false;
            if (m_OutlineMode) {
                m_OutlineMode = false;
                EnableDrawing();
            }
            if (m_BorderIcons.Contains(qbiMaximize) && pressed == qwhtCaption) {
                if (m_WindowState == qwsMinimized) {
                    Restore();
                } else {
                    Maximize();
                }
            } else if (pressed == qwhtSysMenu) {
                Close();
            }
            return;
        }
        if (h == m_PressedPart) {
            switch (h) {
            case qwhtCloseButton:
                m_PressedPart = qwhtNonClient;
                Close();
                return;
            case qwhtHelpButton:
                Help();
                break;
            case qwhtMinButton:
                Minimize();
                break;
            case qwhtMaxButton:
                Maximize();
                break;
            case qwhtRollButton:
                Rollup();
                break;
            case qwhtTrayButton:
                MinToTray();
                break;
            case qwhtSysMenu: {
                const TRect button = GetCaptionButtonRect(qbiSystemMenu);
                if (IsEmptyRect(button)) {
                    m_SystemMenuPos = {};
                } else {
                    const TRect cb = GetClientBounds();
                    const vcl::TCustomForm* form = GetForm();
                    const TPoint origin = form != nullptr ? form->GetClientOrigin() : TPoint{};
                    m_SystemMenuPos = {origin.x + button.left - cb.left,
                                       origin.y + button.bottom - cb.top};
                }
                m_PressedPart = qwhtNonClient;
                SysMenu();
                break;
            }
            default:
                break;
            }
        }
        if (m_OutlineMode) {
            DrawDragFrame({});
            const TVoFormDragMode mode = m_Dragging->DragMode();
            m_Dragging->SetDragMode(qfdmFullDrag);
            m_OutlineMode = false;
            NCMouseMove({vcl::ssLeft}, x, y);
            m_Dragging->SetDragMode(mode);
            EnableDrawing();
            UpdateNonClientArea();
            if (vcl::TCustomForm* form = GetForm()) {
                form->Invalidate();
            }
        } else {
            UpdateNonClientArea();
        }
        m_PressedPart = qwhtNonClient;
        m_MoveSizing = false;
        m_CarryDocked = false;
    }
    if (button == vcl::mbRight && h == qwhtCaption) {
        const TRect cb = GetClientBounds();
        const vcl::TCustomForm* form = GetForm();
        const TPoint origin = form != nullptr ? form->GetClientOrigin() : TPoint{};
        m_SystemMenuPos = {origin.x + x - cb.left, origin.y + y - cb.top};
        SysMenu();
        m_SystemMenuPos = {};
    }
    m_PressedPart = qwhtNonClient;
}

// --- Moving ---

void TVoDefaultForm::MoveWindow(int dx, int dy) {
    const TRect r = FormBounds();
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
    if (m_WindowState == qwsMaximized) {
        return;
    }
    const win::HDC dc = win::GetDC(nullptr);
    if (dc == nullptr) {
        return;
    }
    const int saved = win::SaveDC(dc);
    const win::HPEN pen = win::CreatePen(win::PS_INSIDEFRAME, 2, 0xFFFFFF);
    win::SelectObject(dc, reinterpret_cast<win::HGDIOBJ>(pen));
    win::SelectObject(dc, win::GetStockObject(win::NULL_BRUSH));
    win::SetROP2(dc, win::R2_XORPEN);
    if (!IsEmptyRect(m_LastOutline)) {
        win::Rectangle(dc, m_LastOutline.left, m_LastOutline.top, m_LastOutline.right,
                       m_LastOutline.bottom);
    }
    if (!IsEmptyRect(rect)) {
        win::Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    }
    m_LastOutline = rect;
    win::RestoreDC(dc, saved);
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(pen));
    win::ReleaseDC(nullptr, dc);
}

} // namespace vo
