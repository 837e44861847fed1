// The hooked window's messages: the non-client area's size, hit test and activation, the
// background and paint, size changes with the region, caption and icon changes, the frame's
// private messages and its hover timer.
#include "platform/win/gdi/dc.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/window.h"
#include "skin/controls/control_base.h"
#include "skin/controls/default_form.h"
#include "skin/controls/form_frame_metrics.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vo {

namespace {

bool IsCaptionButton(TvoWindowHitTest part) {
    return CaptionButtonOfPart(part) != nullptr;
}

// What the platform hears for each part of the frame that is no caption button (those answer
// their row's hit code), where the part's condition holds; the client area otherwise, and for a
// part missing here.
enum class THitNeeds : std::uint8_t { Always, Moveable, Sizeable };

struct THitAnswer {
    TvoWindowHitTest part;
    win::LRESULT answer;
    THitNeeds needs;
};

constexpr std::array<THitAnswer, 13> kHitAnswers{{
    {qwhtClient, win::HTCLIENT, THitNeeds::Always},
    {qwhtMenu, win::HTCLIENT, THitNeeds::Always},
    {qwhtCaption, win::HTCAPTION, THitNeeds::Moveable},
    {qwhtLeft, win::HTLEFT, THitNeeds::Sizeable},
    {qwhtTop, win::HTTOP, THitNeeds::Sizeable},
    {qwhtRight, win::HTRIGHT, THitNeeds::Sizeable},
    {qwhtBottom, win::HTBOTTOM, THitNeeds::Sizeable},
    {qwhtTopLeft, win::HTTOPLEFT, THitNeeds::Sizeable},
    {qwhtTopRight, win::HTTOPRIGHT, THitNeeds::Sizeable},
    {qwhtBottomLeft, win::HTBOTTOMLEFT, THitNeeds::Sizeable},
    {qwhtBottomRight, win::HTBOTTOMRIGHT, THitNeeds::Sizeable},
    {qwhtBorder, win::HTBORDER, THitNeeds::Always},
    {qwhtNonClient, win::HTBORDER, THitNeeds::Always},
}};

constexpr THitAnswer kClientAnswer{qwhtClient, win::HTCLIENT, THitNeeds::Always};

THitAnswer HitAnswerOf(TvoWindowHitTest part) {
    if (const TVoCaptionButton* button = CaptionButtonOfPart(part)) {
        return {part, button->hitCode, THitNeeds::Always};
    }
    const auto* found = std::find_if(kHitAnswers.begin(), kHitAnswers.end(),
                                     [part](const THitAnswer& a) { return a.part == part; });
    return found != kHitAnswers.end() ? *found : kClientAnswer;
}

// The bits whose presence makes the platform's default handling paint a frame of its own.
constexpr win::DWORD kPlatformFrameStyle = win::WS_CAPTION | win::WS_THICKFRAME;
constexpr win::DWORD kPlatformFrameExStyle = win::WS_EX_DLGMODALFRAME;

} // namespace

// --- Non-client area ---

void TVoDefaultForm::WMNCPaint(vcl::TMessage& message) {
    UpdateNonClientArea();
    message.Result = 0;
    MessageHandled();
}

void TVoDefaultForm::WMEnterMenuLoop(vcl::TMessage&) {
    UpdateNonClientArea();
    MessageHandled();
}

void TVoDefaultForm::WMNCCalcSize(vcl::TMessage& message) {
    MessageHandled();
    message.Result = 0;
    if (message.LParam == 0) {
        return;
    }
    TRect inset{};
    if (!m_DisabledNCArea) {
        const TRect cb = GetClientBounds();
        inset = {cb.left, cb.top, m_WindowWidth - cb.right, m_WindowHeight - cb.bottom};
    }
    auto clientOf = [&inset](const win::RECT& window) {
        return win::RECT{window.left + inset.left, window.top + inset.top,
                         std::max(window.left + inset.left, window.right - inset.right),
                         std::max(window.top + inset.top, window.bottom - inset.bottom)};
    };
    if (message.WParam != 0) {
        auto* params = reinterpret_cast<win::NCCALCSIZE_PARAMS*>(message.LParam);
        params->rgrc[0] = clientOf(params->rgrc[0]);
        params->rgrc[1] = params->rgrc[0];
    } else {
        auto* rect = reinterpret_cast<win::RECT*>(message.LParam);
        *rect = clientOf(*rect);
    }
}

void TVoDefaultForm::WMNCHitTest(vcl::TMessage& message) {
    const TPoint p =
        NormalizePoint({win::GET_X_LPARAM(message.LParam), win::GET_Y_LPARAM(message.LParam)});
    message.Result = MapHitTest(GetHitTest(p.x, p.y), p);
    MessageHandled();
}

win::LRESULT TVoDefaultForm::MapHitTest(TvoWindowHitTest part, TPoint windowPoint) {
    const THitAnswer hit = HitAnswerOf(part);
    const bool holds = hit.needs == THitNeeds::Always ||
                       (hit.needs == THitNeeds::Moveable && m_Dragging->Moveable()) ||
                       (hit.needs == THitNeeds::Sizeable && m_Dragging->Sizeable() &&
                        m_States.Current() != qwsMaximized);
    const win::LRESULT answer = holds ? hit.answer : win::HTCLIENT;
    if (answer == win::HTCLIENT && m_DisabledNCArea) {
        // The frame lies inside the client area: only windowless controls keep their clicks.
        return OnWindowlessControl(windowPoint) ? win::HTCLIENT : win::HTCAPTION;
    }
    return answer;
}

bool TVoDefaultForm::OnWindowlessControl(TPoint windowPoint) {
    const vcl::TCustomForm* form = GetForm();
    const TRect cb = GetClientBounds();
    const TPoint client{windowPoint.x - cb.left, windowPoint.y - cb.top};
    bool onControl = false;
    for (int i = 0; form != nullptr && i < form->ControlCount(); ++i) {
        const vcl::TControl* control = form->Controls(i);
        if (dynamic_cast<const vcl::TWinControl*>(control) == nullptr && control->Visible()) {
            const TRect r = control->BoundsRect();
            onControl = onControl || (client.x >= r.left && client.x < r.right &&
                                      client.y >= r.top && client.y < r.bottom);
        }
    }
    return onControl;
}

void TVoDefaultForm::WMNCActivate(vcl::TMessage& message) {
    m_FrameActive = message.WParam != 0;
    UpdateNonClientArea();
    message.Result = (!m_FrameActive || !HasOwnerWindow()) ? 1 : 0;
    MessageHandled();
}

// The application's minimize and restore are followed from the first activation on.
void TVoDefaultForm::WMNCActivateAfter(vcl::TMessage&) {
    if (!m_States.ApplicationEventsTaken() && m_MinimizeApplication) {
        TakeApplicationEvents();
    }
    if (!HasOwnerWindow()) {
        UpdateNonClientArea();
    }
}

void TVoDefaultForm::WMActivate(vcl::TMessage&) {
    UpdateNonClientArea();
}

// --- Background and paint ---

void TVoDefaultForm::WMEraseBkgnd(vcl::TMessage& message) {
    MessageHandled();
    message.Result = 1;
    if (!m_DrawingEnabled) {
        return;
    }
    auto dc = reinterpret_cast<win::HDC>(message.WParam);
    if (dc == nullptr) {
        dc = m_ClientDc;
    }
    if (dc == nullptr) {
        return;
    }
    PaintBackground(dc, m_BackgroundRequest ? &m_BackgroundRect : nullptr);
}

void TVoDefaultForm::PaintBackgroundFor(win::HDC dc, const TRect& rect) {
    m_BackgroundRequest = true;
    m_BackgroundRect = rect;
    vcl::TMessage erase{win::WM_ERASEBKGND, reinterpret_cast<win::WPARAM>(dc), 0, 0};
    WMEraseBkgnd(erase);
    m_BackgroundRequest = false;
}

// The form's own paint handling runs as usual (begin-paint, its windowless children,
// end-paint); the frame only marks the first paint.
void TVoDefaultForm::WMPaint(vcl::TMessage&) {
    if (!m_Shown) {
        m_Shown = true;
        if (m_OnFormShown) {
            m_OnFormShown(this);
        }
    }
}

// --- Size and region ---

// After the form's procedure, so that the size is the one the platform's limits left.
void TVoDefaultForm::WMWindowPosChangingAfter(vcl::TMessage& message) {
    const auto* pos = reinterpret_cast<const win::WINDOWPOS*>(message.LParam);
    if (pos == nullptr) {
        return;
    }
    if ((pos->flags & win::SWP_FRAMECHANGED) != 0) {
        UpdateNonClientArea();
    }
    // The platform's maximize and restore change the frame and the size at once; the size still
    // counts. A minimized window's size is the platform's placeholder, never drawn.
    const win::HWND hwnd = GetHandle();
    if ((pos->flags & win::SWP_NOSIZE) != 0 ||
        (pos->cx == m_FrameWidth && pos->cy == m_FrameHeight) ||
        (hwnd != nullptr && win::IsIconic(hwnd))) {
        return;
    }
    m_WindowWidth = pos->cx;
    m_WindowHeight = pos->cy;
    m_FrameWidth = pos->cx;
    m_FrameHeight = pos->cy;
    ChangeSize();
}

void TVoDefaultForm::ChangeSize() {
    if (m_Performance == qmfpPersistentBuffer) {
        if (!m_PersistentBuffer) {
            m_PersistentBuffer = std::make_unique<TvoBitmap>();
        }
        m_PersistentBuffer->SetSize(m_WindowWidth, m_WindowHeight);
    }
    if (const win::HWND hwnd = GetHandle(); hwnd != nullptr) {
        DisableDrawing();
        win::SetWindowRgn(hwnd, GetRegion(), 1);
        EnableDrawing();
    }
    if (m_OnResize) {
        m_OnResize(this);
    }
}

// A frame-changed position change asks for the client area again without moving or sizing; the
// region is rebuilt here because such a change is not a size change.
void TVoDefaultForm::Update() {
    vcl::TCustomForm* form = GetForm();
    const win::HWND hwnd = GetHandle();
    if (form == nullptr || hwnd == nullptr || !m_Hooked) {
        return;
    }
    const int clientWidth = form->ClientWidth();
    const int clientHeight = form->ClientHeight();
    TakeFormSize();
    win::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                      win::SWP_FRAMECHANGED | win::SWP_NOMOVE | win::SWP_NOSIZE |
                          win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    ChangeSize();
    const int dw = clientWidth - form->ClientWidth();
    const int dh = clientHeight - form->ClientHeight();
    if (dw != 0 || dh != 0) {
        form->SetBounds(form->Left(), form->Top(), form->Width() + dw, form->Height() + dh);
    }
    win::RedrawWindow(hwnd, nullptr, nullptr,
                      win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_FRAME | win::RDW_ALLCHILDREN);
}

void TVoDefaultForm::InvalidateRect(const TRect& rect) {
    if (const win::HWND hwnd = GetHandle(); hwnd != nullptr) {
        win::InvalidateRect(hwnd, &rect, 0);
    }
}

void TVoDefaultForm::InvalidateNow() {
    const win::HWND hwnd = GetHandle();
    if (hwnd == nullptr) {
        return;
    }
    win::InvalidateRect(hwnd, nullptr, 1);
    DispatchPendingPaints();
}

// --- Caption and icon ---

// The platform's default handling of a new caption or icon paints its own frame at once; with
// the frame's style bits off it paints nothing, so no platform caption is ever shown.
void TVoDefaultForm::StripPlatformFrame() {
    const win::HWND hwnd = GetHandle();
    if (hwnd == nullptr || m_StrippedStyle != 0 || m_StrippedExStyle != 0) {
        return;
    }
    const auto style = static_cast<win::DWORD>(win::GetWindowLongPtrA(hwnd, win::GWL_STYLE));
    const auto exStyle = static_cast<win::DWORD>(win::GetWindowLongPtrA(hwnd, win::GWL_EXSTYLE));
    m_StrippedStyle = style & kPlatformFrameStyle;
    m_StrippedExStyle = exStyle & kPlatformFrameExStyle;
    if (m_StrippedStyle != 0) {
        win::SetWindowLongPtrA(hwnd, win::GWL_STYLE,
                               static_cast<win::LONG_PTR>(style & ~kPlatformFrameStyle));
    }
    if (m_StrippedExStyle != 0) {
        win::SetWindowLongPtrA(hwnd, win::GWL_EXSTYLE,
                               static_cast<win::LONG_PTR>(exStyle & ~kPlatformFrameExStyle));
    }
}

void TVoDefaultForm::RestorePlatformFrame() {
    const win::HWND hwnd = GetHandle();
    if (hwnd != nullptr && m_StrippedStyle != 0) {
        const auto style = static_cast<win::DWORD>(win::GetWindowLongPtrA(hwnd, win::GWL_STYLE));
        win::SetWindowLongPtrA(hwnd, win::GWL_STYLE,
                               static_cast<win::LONG_PTR>(style | m_StrippedStyle));
    }
    if (hwnd != nullptr && m_StrippedExStyle != 0) {
        const auto exStyle =
            static_cast<win::DWORD>(win::GetWindowLongPtrA(hwnd, win::GWL_EXSTYLE));
        win::SetWindowLongPtrA(hwnd, win::GWL_EXSTYLE,
                               static_cast<win::LONG_PTR>(exStyle | m_StrippedExStyle));
    }
    m_StrippedStyle = 0;
    m_StrippedExStyle = 0;
}

void TVoDefaultForm::WMSetTextBefore(vcl::TMessage& message) {
    const auto* text = reinterpret_cast<const char*>(message.LParam);
    if (text != nullptr && text != m_LastCaption) {
        StripPlatformFrame();
    }
}

void TVoDefaultForm::WMSetTextAfter(vcl::TMessage& message) {
    const auto* text = reinterpret_cast<const char*>(message.LParam);
    if (text == nullptr || text == m_LastCaption) {
        return;
    }
    const win::HWND hwnd = GetHandle();
    win::PostMessageA(hwnd, kRepaintFrameMessage, kCaptionStyleBack, 0);
    m_LastCaption = text;
    // Children the platform's caption would have overlapped are painted again, and the strip
    // under it.
    const auto& m = form_frame::FrameMetrics();
    const int height = m.caption + m.frame - GetClientBounds().top;
    if (const vcl::TCustomForm* form = GetForm(); form != nullptr && height > 0) {
        for (int i = 0; i < form->ControlCount(); ++i) {
            if (vcl::TControl* child = form->Controls(i); child->Top() < height) {
                child->Invalidate();
            }
        }
        const TRect strip{0, 0, m_FrameWidth, height};
        win::InvalidateRect(hwnd, &strip, 1);
    }
    message.Result = 0;
}

void TVoDefaultForm::WMSetIconBefore(vcl::TMessage&) {
    StripPlatformFrame();
}

// A new icon: the platform's frame bits come back and the kept small icon is fetched again.
void TVoDefaultForm::WMSetIconAfter(vcl::TMessage&) {
    RestorePlatformFrame();
    if (m_WindowIcon != nullptr) {
        win::DestroyIcon(m_WindowIcon);
        m_WindowIcon = nullptr;
    }
    UpdateNonClientArea();
}

// Context help changes the pointer over the frame's help button.
void TVoDefaultForm::WMSysCommandAfter(vcl::TMessage& message) {
    if ((message.WParam & 0xFFF0) == win::SC_CONTEXTHELP) {
        UpdateNonClientArea();
    }
}

void TVoDefaultForm::WMRepaintFrame(vcl::TMessage& message) {
    MessageHandled();
    if (message.WParam == kCaptionStyleBack) {
        RestorePlatformFrame();
    }
    UpdateNonClientArea();
    message.Result = 0;
}

void TVoDefaultForm::WMThemeChanged(vcl::TMessage& message) {
    MessageHandled();
    form_frame::ReadFrameMetrics();
    message.Result = 0;
}

// --- Paint-to-bitmap request ---

void TVoDefaultForm::WMPaintToBitmap(vcl::TMessage& message) {
    MessageHandled();
    message.Result = 1;
    const auto dc = reinterpret_cast<win::HDC>(message.LParam);
    if (dc == nullptr) {
        return;
    }
    const int dx = static_cast<short>(win::LOWORD(message.WParam));
    const int dy = static_cast<short>(win::HIWORD(message.WParam));
    const bool wasActive = m_FrameActive;
    m_FrameActive = true;
    const win::HDC canvasDc = m_Canvas->HandleAllocated() ? m_Canvas->Handle() : nullptr;
    {
        const int saved = win::SaveDC(dc);
        win::POINT old{};
        win::OffsetViewportOrgEx(dc, dx, dy, &old);
        m_Canvas->SetHandle(dc);
        PaintNonClientArea(*m_Canvas);
        win::RestoreDC(dc, saved);
    }
    {
        const TRect cb = GetClientBounds();
        const int saved = win::SaveDC(dc);
        win::POINT old{};
        win::OffsetViewportOrgEx(dc, dx + cb.left, dy + cb.top, &old);
        m_Canvas->SetHandle(dc);
        PaintClientArea(*m_Canvas);
        win::RestoreDC(dc, saved);
    }
    m_Canvas->SetHandle(canvasDc);
    m_FrameActive = wasActive;
}

// --- The frame's own window ---

bool TVoDefaultForm::WMTimer(vcl::TMessage& message) {
    if (message.WParam != kHoverTimerId) {
        return false;
    }
    HoverTimerTick();
    return true;
}

// Leaving the window across a caption button brings no message that clears its highlight; the
// timer looks again.
void TVoDefaultForm::HoverTimerTick() {
    if (!IsCaptionButton(m_Tracker.HotPart()) || Quiet() || !m_Hooked) {
        return;
    }
    win::POINT cursor{};
    win::GetCursorPos(&cursor);
    const TPoint p = NormalizePoint({cursor.x, cursor.y});
    if (m_Tracker.SetHotPart(GetHitTest(p.x, p.y))) {
        UpdateNonClientArea();
    }
}

} // namespace vo
