/*
 * Implements TProgressBar on the platform progress window class, keeping the range, position and
 * step in fields and sending them to the window whenever a handle exists. Smooth and Orientation
 * are creation styles, so changing either one recreates the window, and CreateHandleState replays
 * the range, position and step into each new window. Positions are clamped into [Min, Max] except
 * while reading. A new position reaches the window only when it changes the drawn length, as
 * DrawnLength computes it, by at least one pixel.
 */
#include "platform/vcl/comctrls.h"

#include "platform/win/controls/controls.h"
#include "platform/win/windowing/message_queue.h"

#include <algorithm>

namespace vcl {

namespace {

const TEnumInfo& OrientationInfo() {
    // The names are in enum order, so Default(0) on Orientation means pbHorizontal.
    static const TEnumInfo info{"TProgressBarOrientation", {"pbHorizontal", "pbVertical"}};
    return info;
}

} // namespace

const TMetaClass& TProgressBar::StaticClass() {
    static const TClassOf<TProgressBar> meta(
        "TProgressBar", &TWinControl::StaticClass(), [](TPublisher<TProgressBar>& p) {
            p.Integer("Min", &TProgressBar::Min, &TProgressBar::SetMin).Default(0);
            p.Integer("Max", &TProgressBar::Max, &TProgressBar::SetMax).Default(100);
            p.Enum("Orientation", OrientationInfo(), &TProgressBar::Orientation,
                   &TProgressBar::SetOrientation)
                .Default(0);
            p.Integer("Position", &TProgressBar::Position, &TProgressBar::SetPosition).Default(0);
            p.Bool("Smooth", &TProgressBar::Smooth, &TProgressBar::SetSmooth).Default(0);
            p.Integer("Step", &TProgressBar::Step, &TProgressBar::SetStep).Default(10);
        });
    return meta;
}

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 150, 16);
    SetColor(clBtnFace);
}

TProgressBar::~TProgressBar() {
    DestroyHandle();
}

void TProgressBar::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.BaseClassName = win::PROGRESS_CLASSA;
    if (m_Smooth) {
        params.Style |= win::PBS_SMOOTH;
    }
    if (m_Orientation == pbVertical) {
        params.Style |= win::PBS_VERTICAL;
    }
}

void TProgressBar::CreateHandleState() {
    SendRange();
    win::SendMessageA(WindowHandle(), win::PBM_SETSTEP, static_cast<win::WPARAM>(m_Step), 0);
}

void TProgressBar::WndProc(TMessage& message) {
    TWinControl::WndProc(message);
    // A longer bar draws the position the window holds more exactly.
    if (message.Msg == win::WM_SIZE && m_ShownPosition != Position()) {
        SendPosition();
    }
}

// The window class clamps its position to a new range; it is given the exact one again.
void TProgressBar::SendRange() {
    if (HandleAllocated()) {
        win::SendMessageA(WindowHandle(), win::PBM_SETRANGE32, static_cast<win::WPARAM>(m_Min),
                          m_Max);
        SendPosition();
    }
}

void TProgressBar::SendPosition() {
    m_ShownPosition = Position();
    win::SendMessageA(WindowHandle(), win::PBM_SETPOS, static_cast<win::WPARAM>(m_ShownPosition),
                      0);
}

long long TProgressBar::DrawnLength(int position) const {
    // long long keeps the span and the product from overflowing int, as with Min -2^31 and Max
    // 2^31-1. With Min 0, Max 10000 and a 200-pixel bar, position 49 draws 0 pixels and position
    // 50 draws 1.
    const long long span = static_cast<long long>(m_Max) - m_Min;
    if (span <= 0) {
        return 0;
    }
    const long long length = m_Orientation == pbVertical ? ClientHeight() : ClientWidth();
    return (static_cast<long long>(position) - m_Min) * length / span;
}

void TProgressBar::SetMin(int value) {
    m_Min = value;
    // Raising Min past Max drags Max along: with a range of 0..100, SetMin(150) gives 150..150 and
    // position 150.
    if (m_Max < m_Min) {
        m_Max = m_Min;
    }
    m_Position = std::clamp(m_Position, m_Min, m_Max);
    SendRange();
}

void TProgressBar::SetMax(int value) {
    m_Max = value;
    if (m_Min > m_Max) {
        m_Min = m_Max;
    }
    m_Position = std::clamp(m_Position, m_Min, m_Max);
    SendRange();
}

int TProgressBar::Position() const {
    return std::clamp(m_Position, m_Min, m_Max);
}

void TProgressBar::SetPosition(int value) {
    SetPositionUnshown(value);
    ShowPosition();
}

void TProgressBar::SetPositionUnshown(int value) {
    // While reading, the range may still follow.
    m_Position = ComponentState().Contains(csReading) ? value : std::clamp(value, m_Min, m_Max);
}

bool TProgressBar::ShowPosition() {
    if (!HandleAllocated() || DrawnLength(Position()) == DrawnLength(m_ShownPosition)) {
        return false;
    }
    SendPosition();
    return true;
}

void TProgressBar::SetStep(int value) {
    m_Step = value;
    // Without a handle, the step is kept and later sent by CreateHandleState.
    if (HandleAllocated()) {
        win::SendMessageA(WindowHandle(), win::PBM_SETSTEP, static_cast<win::WPARAM>(value), 0);
    }
}

void TProgressBar::StepIt() {
    // With 0..100, step 10 and position 95, next is 105 and wraps to 5. With step 250 from
    // position 100, next is 350, wraps to 250 and is clamped to 100.
    int next = Position() + m_Step;
    // The window class wraps to the minimum when a step passes the maximum.
    if (next > m_Max) {
        next = m_Min + (next - m_Max);
        next = std::clamp(next, m_Min, m_Max);
    }
    SetPosition(next);
}

void TProgressBar::SetSmooth(bool value) {
    if (value == m_Smooth) {
        return;
    }
    m_Smooth = value;
    // PBS_SMOOTH is applied only at creation, in CreateParams, so the window is rebuilt.
    RecreateWnd();
}

void TProgressBar::SetOrientation(TProgressBarOrientation value) {
    if (value == m_Orientation) {
        return;
    }
    m_Orientation = value;
    RecreateWnd();
}

} // namespace vcl
