// The station window's view of the engine. Phones report into the board from their own threads
// and wake the window's message loop through a descriptor; the loop shows the board at most once
// a display frame, so a fast transfer costs the window sixty redraws a second at most, and a
// phone never waits for a paint.
#pragma once

#include "firmware/station/station_view.h"
#include "platform/win/windowing/descriptor_watch.h"
#include "station_window/station_board.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>

class TWindowView final : public TStationView, private message_loop::DescriptorWatch {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kFrameInterval = std::chrono::milliseconds(16);
    using TShow = std::function<void(const TBoardSnapshot&)>;

    // `show` runs on the message loop's thread with the board as it is.
    TWindowView(const std::vector<std::uint16_t>& ports, TShow show,
                std::function<Clock::time_point()> now = Clock::now);
    ~TWindowView() override;

    void Event(const TPhoneEvent& event) override;
    void Verdict(const TPhoneVerdict& verdict) override;
    void Notice(const std::string& text) override;
    void Waiting(const std::string& text) override;
    void Refusal(std::uint16_t port, const std::string& line) override;
    void Summary(const std::vector<TPhoneVerdict>& verdicts) override;
    // The window stops the station through its stop requests before it goes, so the view itself
    // is never lost (a lost view would end the run as one whose output failed).
    [[nodiscard]] bool Lost() const override { return false; }
    [[nodiscard]] std::string StopGesture() const override { return "Stop"; }

    // A new run: the board's end is forgotten.
    void Restart() { m_Board.Restart(); }
    [[nodiscard]] TBoardSnapshot Snapshot() const { return m_Board.Snapshot(); }

private:
    // Wakes the message loop once for any number of changes until it has looked.
    void Wake();

    [[nodiscard]] int Fd() const override { return m_Wakeup; }
    [[nodiscard]] short Events() const override;
    [[nodiscard]] int TimeoutMs() const override;
    void Service() override;

    TStationBoard m_Board;
    TShow m_Show;
    std::function<Clock::time_point()> m_Now;
    int m_Wakeup = -1; // an eventfd the phones write to
    std::atomic<bool> m_Woken{false};
    bool m_Pending = false; // woken, not shown yet: the last frame was too recent
    std::optional<Clock::time_point> m_LastShown;
};
