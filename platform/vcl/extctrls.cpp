/*
 * Implements a timer component that arms a system timer on a hidden utility window and calls
 * OnTimer from that window's WM_TIMER handler. Every setter and Loaded call UpdateTimer.
 * UpdateTimer stops any running timer and arms it again only when the timer is enabled, the
 * interval is nonzero, a handler is set and loading has finished.
 */
#include "platform/vcl/extctrls.h"

#include "platform/win/windowing/message_queue.h"

namespace vcl {

namespace {

// The only timer id used on the component's own window, so every kill and set address the same
// timer.
constexpr win::UINT_PTR kTimerId = 1;

} // namespace

const TMetaClass& TTimer::StaticClass() {
    static const TClassOf<TTimer> meta(
        "TTimer", &TComponent::StaticClass(), [](TPublisher<TTimer>& p) {
            p.Bool("Enabled", &TTimer::Enabled, &TTimer::SetEnabled).Default(1);
            p.Integer("Interval", &TTimer::Interval, &TTimer::SetInterval).Default(1000);
            p.Event("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer);
        });
    return meta;
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

TTimer::~TTimer() {
    if (m_Window) {
        win::KillTimer(m_Window->Handle(), kTimerId);
    }
}

void TTimer::SetEnabled(bool value) {
    m_Enabled = value;
    UpdateTimer();
}

void TTimer::SetInterval(int value) {
    // Negative intervals become 0, which UpdateTimer treats as stopped.
    m_Interval = value < 0 ? 0 : value;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent value) {
    m_OnTimer = std::move(value);
    UpdateTimer();
}

void TTimer::Loaded() {
    TComponent::Loaded();
    UpdateTimer();
}

void TTimer::UpdateTimer() {
    if (m_Window) {
        win::KillTimer(m_Window->Handle(), kTimerId);
    }
    // While a description is being read the timer stays off; Loaded calls here again once every
    // property is set.
    if (!m_Enabled || m_Interval == 0 || !m_OnTimer || ComponentState().Contains(csLoading)) {
        return;
    }
    // The window is made only when a timer is first armed, and then kept until destruction.
    if (!m_Window) {
        m_Window = std::make_unique<TUtilityWindow>([this](TMessage& message) {
            if (message.Msg != win::WM_TIMER) {
                return false;
            }
            Timer();
            return true;
        });
    }
    // A zero result means the system refused to create the timer.
    if (win::SetTimer(m_Window->Handle(), kTimerId, static_cast<win::UINT>(m_Interval), nullptr) ==
        0) {
        throw EOutOfResources("Not enough timers available");
    }
}

void TTimer::Timer() {
    // Derived classes may override Timer; this version fires OnTimer only while enabled and with a
    // handler.
    if (m_Enabled && m_OnTimer) {
        m_OnTimer(this);
    }
}

} // namespace vcl
