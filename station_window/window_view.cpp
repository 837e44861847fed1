#include "station_window/window_view.h"

#include "firmware/comport.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <unistd.h>

TWindowView::TWindowView(const std::vector<std::uint16_t>& ports, TShow show,
                         std::function<Clock::time_point()> now)
    : m_Board(ports), m_Show(std::move(show)), m_Now(std::move(now)),
      m_Wakeup(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (m_Wakeup < 0) {
        throw std::runtime_error("the station window cannot make its wake-up descriptor");
    }
    message_loop::AddWatch(*this);
    // The slots given from the start are drawn with the first frame.
    Wake();
}

TWindowView::~TWindowView() {
    message_loop::RemoveWatch(*this);
    ::close(m_Wakeup);
}

void TWindowView::Event(const TPhoneEvent& event) {
    m_Board.Event(event);
    Wake();
}

void TWindowView::Verdict(const TPhoneVerdict& verdict) {
    m_Board.Verdict(verdict);
    Wake();
}

void TWindowView::Notice(const std::string& text) {
    m_Board.Notice(text);
    Wake();
}

void TWindowView::Waiting(const std::string& text) {
    if (m_Board.Waiting(text)) {
        Wake();
    }
}

void TWindowView::Refusal(std::uint16_t port, const std::string& line) {
    m_Board.Notice(ComPortName(port) + ": " + line);
    Wake();
}

void TWindowView::Summary(const std::vector<TPhoneVerdict>& /*verdicts*/) {
    // Each verdict was shown as it came; the counters hold the totals.
    m_Board.Ended();
    Wake();
}

void TWindowView::Wake() {
    if (m_Woken.exchange(true)) {
        return;
    }
    const std::uint64_t one = 1;
    // Never blocks: the counter only overflows after 2^64 - 2 wakes nobody read.
    while (::write(m_Wakeup, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

short TWindowView::Events() const {
    return POLLIN;
}

int TWindowView::TimeoutMs() const {
    if (!m_Pending) {
        return -1;
    }
    const auto left = *m_LastShown + kFrameInterval - m_Now();
    return left <= Clock::duration::zero()
               ? 0
               : static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

void TWindowView::Service() {
    std::uint64_t count = 0;
    if (::read(m_Wakeup, &count, sizeof count) == sizeof count) {
        // Cleared before the copy: a change after it wakes the loop again.
        m_Woken = false;
        m_Pending = true;
    }
    if (!m_Pending) {
        return;
    }
    const Clock::time_point now = m_Now();
    if (m_LastShown && now - *m_LastShown < kFrameInterval) {
        return; // TimeoutMs brings the loop back when the frame is over
    }
    m_Pending = false;
    m_LastShown = now;
    m_Show(m_Board.Snapshot());
}
