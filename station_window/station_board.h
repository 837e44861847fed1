// Everything the station window shows, kept apart from the window: phones report into it from
// their own threads, and the window takes a copy of it when it draws. One lock, held only to
// change or copy a few values, so a phone never waits on the window.
#pragma once

#include "firmware/station/station_view.h"
#include "station_window/slot_state.h"

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct TBoardSnapshot {
    std::vector<TSlotState> slots; // by port
    std::size_t upgraded = 0;
    std::size_t failed = 0;
    std::size_t running = 0;
    std::string waiting; // what the station waits for
    std::string notice;  // the latest notice of this run, or a refused port
    bool ended = false;  // the run has ended: its summary came
};

class TStationBoard {
public:
    // Slots for these ports from the start, waiting; others join as their phones answer.
    explicit TStationBoard(const std::vector<std::uint16_t>& ports);

    void Event(const TPhoneEvent& event);
    void Verdict(const TPhoneVerdict& verdict);
    // Answers whether the text changed: the station says it again every look at the ports.
    bool Waiting(const std::string& text);
    void Notice(const std::string& text);
    void Ended();
    // A new run starts: the counters and slots stay; the end and the last run's notice go.
    void Restart();

    [[nodiscard]] TBoardSnapshot Snapshot() const;

private:
    mutable std::mutex m_Mutex;
    std::map<std::uint16_t, TSlotState> m_Slots;
    std::size_t m_Upgraded = 0;
    std::size_t m_Failed = 0;
    std::string m_Waiting;
    std::string m_Notice;
    bool m_Ended = false;
};
