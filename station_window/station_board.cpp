/*
 * Holds the station window's shared state behind one mutex: slots keyed by port, counts of
 * upgraded and failed phones, the waiting text, the latest notice and the end flag. Phone threads
 * call Event and Verdict, which change one slot each. The window calls Snapshot to copy everything
 * under the same lock.
 */
#include "station_window/station_board.h"

#include <algorithm>

TStationBoard::TStationBoard(const std::vector<std::uint16_t>& ports) {
    for (const std::uint16_t port : ports) {
        // operator[] creates each slot in its default waiting state, and a port listed twice gets
        // a single slot.
        m_Slots[port].port = port;
    }
}

void TStationBoard::Event(const TPhoneEvent& event) {
    const std::scoped_lock lock(m_Mutex);
    // An unlisted port gets a slot on its first event. std::map keeps ports sorted, so snapshots
    // list slots in ascending port order.
    TSlotState& slot = m_Slots[event.port];
    slot.port = event.port;
    TakeEvent(slot, event);
}

void TStationBoard::Verdict(const TPhoneVerdict& verdict) {
    const std::scoped_lock lock(m_Mutex);
    TSlotState& slot = m_Slots[verdict.port];
    slot.port = verdict.port;
    TakeVerdict(slot, verdict);
    // The counters only grow. Restart leaves them, so they total every run of the window.
    ++(verdict.upgraded ? m_Upgraded : m_Failed);
}

bool TStationBoard::Waiting(const std::string& text) {
    const std::scoped_lock lock(m_Mutex);
    // Repeating the same text answers false, so the caller can skip saying it again.
    if (m_Waiting == text) {
        return false;
    }
    m_Waiting = text;
    return true;
}

void TStationBoard::Notice(const std::string& text) {
    const std::scoped_lock lock(m_Mutex);
    m_Notice = text;
}

void TStationBoard::Ended() {
    const std::scoped_lock lock(m_Mutex);
    m_Ended = true;
}

void TStationBoard::Restart() {
    const std::scoped_lock lock(m_Mutex);
    m_Ended = false;
    m_Notice.clear();
}

TBoardSnapshot TStationBoard::Snapshot() const {
    const std::scoped_lock lock(m_Mutex);
    TBoardSnapshot snapshot;
    snapshot.slots.reserve(m_Slots.size());
    for (const auto& [port, slot] : m_Slots) {
        snapshot.slots.push_back(slot);
    }
    // Running is not stored; it is counted from the slots that have a phone in hand.
    snapshot.running =
        static_cast<std::size_t>(std::count_if(snapshot.slots.begin(), snapshot.slots.end(),
                                               [](const TSlotState& s) { return s.inHand; }));
    snapshot.upgraded = m_Upgraded;
    snapshot.failed = m_Failed;
    snapshot.waiting = m_Waiting;
    snapshot.notice = m_Notice;
    snapshot.ended = m_Ended;
    return snapshot;
}
