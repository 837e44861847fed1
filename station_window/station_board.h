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
    std::string status; // the latest notice, or what the station waits for
    bool ended = false; // the run has ended: its summary came
};

class TStationBoard {
public:
    // Slots for these ports from the start, waiting; others join as their phones answer.
    explicit TStationBoard(const std::vector<std::uint16_t>& ports);

    void Event(const TPhoneEvent& event);
    void Verdict(const TPhoneVerdict& verdict);
    void Status(const std::string& text);
    void Ended();
    // A new run starts: the counters and slots stay, the end is forgotten.
    void Restart();

    [[nodiscard]] TBoardSnapshot Snapshot() const;

private:
    mutable std::mutex m_Mutex;
    std::map<std::uint16_t, TSlotState> m_Slots;
    std::size_t m_Upgraded = 0;
    std::size_t m_Failed = 0;
    std::string m_Status;
    bool m_Ended = false;
};
