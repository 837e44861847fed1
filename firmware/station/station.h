// The flashing station: watches the serial-device listing, runs one phone session per port that
// shows up, each on its own thread, and says how every phone ended.
//
//   port state   entered when                              left when
//   idle         start; a probe found no phone; unplugged  listed and due: a probe starts
//   busy         a probe or an upgrade runs                its thread ends
//   finished     the phone was upgraded or failed          unplugged (station mode only)
#pragma once

#include "firmware/port_refusals.h"
#include "firmware/station/phone_session.h"
#include "firmware/station/station_options.h"
#include "firmware/station/station_view.h"
#include "records/record_keeper.h"

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <thread>
#include <vector>

// Exit statuses of a run; 2 is the command line's.
inline constexpr int kExitAllUpgraded = 0;
inline constexpr int kExitNotAllUpgraded = 1; // a phone failed, or none was found
inline constexpr int kExitOutputLost = 3; // every phone ended, but the output could not be written
inline constexpr int kExitRecordsWaiting = 4; // every phone upgraded; records wait in the spool
inline constexpr int kExitRecordLost = 5; // a record could not be written where it was to be kept
inline constexpr int kExitStopped = 130;  // asked twice: running upgrades were interrupted

class TStation {
public:
    // Each keeper gets every phone's record as the phone ends, on the station's thread.
    TStation(const TStationOptions& options, const std::vector<std::uint8_t>& image,
             TStationView& view, TRecordOrigin origin = {},
             std::vector<TRecordKeeper*> keepers = {});
    ~TStation();
    TStation(const TStation&) = delete;
    TStation& operator=(const TStation&) = delete;

    // Runs until every phone is done: in one pass when the listed ports are all finished or the
    // wait is over, in station mode until the first stop request. After the first request no new
    // phone is taken and running upgrades end; the second stops them now. A lost view is
    // a stop request that never becomes the second. Answers the exit status (kExit...).
    int Run(const std::atomic<int>& stopRequests);

    [[nodiscard]] const std::vector<TPhoneVerdict>& Verdicts() const { return m_Verdicts; }

private:
    struct TWorker;
    struct TPortState {
        enum class TKind : std::uint8_t { Idle, Busy, Finished } kind = TKind::Idle;
        std::chrono::steady_clock::time_point nextProbe;
        std::unique_ptr<TWorker> worker;
        std::vector<TPhoneTry> tries; // of the phone in hand, while it may be tried again
    };

    [[nodiscard]] std::vector<std::uint16_t> WantedListedPorts();
    [[nodiscard]] std::string WaitingText(std::chrono::steady_clock::duration left) const;
    // Collects ended sessions; `listed` tells which finished phones have been unplugged.
    void Reap(std::chrono::steady_clock::time_point now, const std::vector<std::uint16_t>& listed);
    void Start(std::uint16_t port);
    // Takes an ended try of the phone on `port`: another try, or its verdict.
    void TakeTry(std::uint16_t port, TPortState& state, const TSessionResult& result,
                 std::chrono::steady_clock::time_point now);
    void Judge(std::uint16_t port, TPortState& state);
    void Keep(std::uint16_t port, const std::vector<TPhoneTry>& tries);
    // Ends the keepers; answers whether any still holds records it could not deliver.
    bool CloseKeepers();
    [[nodiscard]] bool AnyBusy() const;
    [[nodiscard]] std::size_t UpgradesRunning() const;
    void TakeStopRequests(int requests);
    [[nodiscard]] bool AllWantedFinished() const;
    int Summary();

    const TStationOptions& m_Options;
    const std::vector<std::uint8_t>& m_Image;
    TStationView& m_View;
    TRecordOrigin m_Origin;
    std::vector<TRecordKeeper*> m_Keepers;
    bool m_RecordLost = false;
    PortRefusalNotes m_Refusals;     // once per port and cause in the whole run
    std::uint16_t m_RefusedPort = 0; // the port m_Refusals is asked about, for its reporter
    std::vector<std::uint16_t> m_SortedPorts; // the wanted ports, for a quick look-up
    bool m_Looked = false;                    // the listed ports have been looked at once
    bool m_Closing = false; // no new look at a port; probes under way end as they would
    // Asked to stop, or the output is gone: a loader found by a probe under way is left alone.
    std::atomic<bool> m_Stopping{false};
    std::atomic<bool> m_Abort{false};
    bool m_StopAcknowledged = false;
    // The listing's failure is told; cleared when it answers again.
    bool m_ListingFailureTold = false;
    std::map<std::uint16_t, TPortState> m_Ports;
    std::vector<TPhoneVerdict> m_Verdicts;
};
