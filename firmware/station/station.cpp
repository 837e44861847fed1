/*
 * Runs the station's main loop on the calling thread. Every 100 ms it lists the serial ports,
 * collects sessions whose threads have ended, turns stop requests into closing, and starts a probe
 * thread for each wanted idle port that is due. A busy port owns a TWorker whose thread runs one
 * TPhoneSession and hands back its result through the worker. An ended try either queues another
 * try or becomes a verdict that is shown and given to every record keeper. Summary picks the exit
 * status once nothing is busy.
 */
#include "firmware/station/station.h"

#include "firmware/phone_records.h"
#include "firmware/port_device.h"

#include <algorithm>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kListingInterval = std::chrono::milliseconds(100);
// A port that answered as no phone is asked again after this; a loader that is still starting
// gets another chance, and a silent port is not hammered.
constexpr auto kProbeAgainAfter = std::chrono::milliseconds(500);

} // namespace

struct TStation::TWorker {
    std::thread thread;
    std::atomic<bool> upgrading{false}; // a loader answered: the port is no longer a probe
    // Set as the thread's last act and read only afterwards, so the result it guards is complete
    // and joining waits only for the lambda to return.
    std::atomic<bool> ended{false};
    TSessionResult result;
};

// The refusal reporter reads m_RefusedPort when it fires, so that field must name the port before
// m_Refusals is asked about it. The wanted ports are copied and sorted once for binary_search.
TStation::TStation(const TStationOptions& options, const std::vector<std::uint8_t>& image,
                   TStationView& view, TRecordOrigin origin, std::vector<TRecordKeeper*> keepers)
    : m_Options(options), m_Image(image), m_View(view), m_Origin(std::move(origin)),
      m_Keepers(std::move(keepers)),
      m_Refusals([this](const std::string& line) { m_View.Refusal(m_RefusedPort, line); }),
      m_SortedPorts(options.ports) {
    std::sort(m_SortedPorts.begin(), m_SortedPorts.end());
}

TStation::~TStation() {
    // Set first because it is the sessions' closing flag: probes under way leave a loader that
    // answers now alone.
    m_Stopping = true;
    for (auto& [port, state] : m_Ports) {
        if (state.worker && state.worker->thread.joinable()) {
            state.worker->thread.join();
        }
    }
}

int TStation::Run(const std::atomic<int>& stopRequests) {
    // The double seconds become a steady-clock deadline: --wait 2.5 ends the search 2.5 s after
    // Run began, unless every wanted port finishes sooner.
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(m_Options.waitSeconds));
    for (;;) {
        const auto now = Clock::now();
        const std::vector<std::uint16_t> listed = WantedListedPorts();
        Reap(now, listed);
        // The first look at the ports always happens: --wait 0 is that one look.
        const bool waitOver =
            !m_Options.watch && m_Looked && (now >= deadline || AllWantedFinished());
        TakeStopRequests(stopRequests.load());
        if (m_View.Lost()) {
            m_Stopping = true;
        }
        // m_Closing is never cleared. Once it is set, no port is started again and the loop only
        // waits for busy ports to end.
        if (waitOver || m_Stopping.load()) {
            m_Closing = true;
        }
        if (m_Closing) {
            if (!AnyBusy()) {
                return Summary();
            }
        } else {
            m_View.Waiting(WaitingText(deadline - now));
            for (const std::uint16_t port : listed) {
                TPortState& state = m_Ports[port];
                // Only idle ports are started. Busy ones have a thread, and finished ones wait to
                // be unplugged in station mode or for the run's end.
                if (state.kind == TPortState::TKind::Idle && now >= state.nextProbe) {
                    Start(port);
                }
            }
            m_Looked = true;
        }
        std::this_thread::sleep_for(kListingInterval);
    }
}

std::string TStation::WaitingText(Clock::duration left) const {
    constexpr std::size_t kPortsNamed = 4; // more are counted, not named
    const std::vector<std::uint16_t>& wanted = m_Options.ports;
    std::string ports = "any port";
    // More than four wanted ports are shown as a count with the first and last in the order given;
    // up to four are named one by one.
    if (wanted.size() > kPortsNamed) {
        ports = std::to_string(wanted.size()) + " ports (" + ComPortName(wanted.front()) + " ... " +
                ComPortName(wanted.back()) + ")";
    } else if (!wanted.empty()) {
        ports = wanted.size() == 1 ? "port " : "ports ";
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            ports += (i == 0 ? "" : ", ") + ComPortName(wanted[i]);
        }
    }
    std::string text = "waiting for a phone's boot loader to answer on " + ports;
    if (m_Options.watch) {
        return text + " (station mode: " + m_View.StopGesture() + " ends)";
    }
    // Rounds up, so 0.2 s left reads as 1 s; a deadline already passed reads as 0.
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(left).count();
    return text + " (" + std::to_string(std::max<long long>(seconds, 0)) + " s left)";
}

std::vector<std::uint16_t> TStation::WantedListedPorts() {
    std::vector<std::uint16_t> listed;
    // A nonzero answer is taken as a failed listing. That look then sees no port, so nothing new
    // starts until the listing answers again.
    if (Enum_Serial_Registry(listed) != 0) {
        // Told once, not on every look: the station keeps looking.
        if (!m_ListingFailureTold) {
            m_ListingFailureTold = true;
            m_View.Notice("the system's serial-port listing cannot be read; no port is watched "
                          "until it can");
        }
        return {};
    }
    m_ListingFailureTold = false;
    if (m_Options.ports.empty()) {
        return listed;
    }
    std::vector<std::uint16_t> wanted;
    for (const std::uint16_t port : listed) {
        if (std::binary_search(m_SortedPorts.begin(), m_SortedPorts.end(), port)) {
            wanted.push_back(port);
        }
    }
    return wanted;
}

void TStation::TakeStopRequests(int requests) {
    // requests is a running count, seen again on every pass, so the notice below is given once
    // only.
    if (requests >= 1) {
        m_Stopping = true;
        if (!m_StopAcknowledged) {
            m_StopAcknowledged = true;
            // Counts only sessions whose loader answered; bare probes end by themselves and are
            // not called upgrades.
            const std::size_t running = UpgradesRunning();
            if (running > 0) {
                m_View.Notice("waiting for " + std::to_string(running) +
                              (running == 1 ? " upgrade" : " upgrades") + " to end; press " +
                              m_View.StopGesture() + " again to stop them now");
            }
        }
    }
    if (requests >= 2) {
        m_Abort = true;
    }
}

void TStation::Reap(Clock::time_point now, const std::vector<std::uint16_t>& listed) {
    for (auto& [port, state] : m_Ports) {
        if (state.kind == TPortState::TKind::Busy && state.worker->ended.load()) {
            state.worker->thread.join();
            // The result is copied out before the worker that owns it is destroyed.
            const TSessionResult result = state.worker->result;
            state.worker.reset();
            TakeTry(port, state, result, now);
        }
        // A finished phone left on the hub is not flashed twice; once it is gone, the next
        // phone on its port is a new one.
        if (m_Options.watch && state.kind == TPortState::TKind::Finished &&
            std::find(listed.begin(), listed.end(), port) == listed.end()) {
            state.kind = TPortState::TKind::Idle;
            state.nextProbe = now;
        }
    }
}

void TStation::TakeTry(std::uint16_t port, TPortState& state, const TSessionResult& result,
                       Clock::time_point now) {
    state.kind = TPortState::TKind::Idle;
    state.nextProbe = now + kProbeAgainAfter;
    if (result.outcome == TSessionOutcome::NoPhone) {
        return;
    }
    if (result.outcome == TSessionOutcome::Refused) {
        // A refusal keeps no try and no verdict. The port is probed again later, and m_Refusals
        // decides whether this port and cause are told.
        m_RefusedPort = port;
        m_Refusals.Refused(port);
        return;
    }
    state.tries.push_back(
        {result.start, result.end, result.outcome == TSessionOutcome::Upgraded, result.message});
    // With --retries 2: after the first failed try the size is 1, so tries 2 of 3 and 3 of 3
    // follow. After the third, the size 3 exceeds 2 and the phone is judged. A try that was not a
    // link failure, or one that ended while closing, is judged at once.
    const bool again = result.linkFailure && !m_Closing &&
                       state.tries.size() <= static_cast<std::size_t>(m_Options.retries);
    if (again) {
        // A phone that went away is tried when it is back; one that stayed, at once.
        state.nextProbe = now;
        m_View.Notice(ComPortName(port) + ": trying again (" +
                      std::to_string(state.tries.size() + 1) + " of " +
                      std::to_string(m_Options.retries + 1) + ") after: " + result.message);
        return;
    }
    Judge(port, state);
}

void TStation::Judge(std::uint16_t port, TPortState& state) {
    const TPhoneTry& last = state.tries.back();
    m_Verdicts.push_back({port, last.upgraded, last.reason});
    m_View.Verdict(m_Verdicts.back());
    Keep(port, state.tries);
    state.tries.clear();
    state.kind = TPortState::TKind::Finished;
}

void TStation::Keep(std::uint16_t port, const std::vector<TPhoneTry>& tries) {
    if (m_Keepers.empty()) {
        return;
    }
    // One record is built for all keepers. A keeper that fails is told, and the others still get
    // the record.
    const TPhoneRecord record = MakePhoneRecord(port, m_Origin, tries);
    for (TRecordKeeper* keeper : m_Keepers) {
        if (const std::string lost = keeper->Keep(record); !lost.empty()) {
            m_RecordLost = true;
            m_View.Notice(lost);
        }
    }
}

bool TStation::CloseKeepers() {
    bool waiting = false;
    for (TRecordKeeper* keeper : m_Keepers) {
        if (const std::string left = keeper->Close(); !left.empty()) {
            waiting = true;
            m_View.Notice(left);
        }
    }
    return waiting;
}

void TStation::Start(std::uint16_t port) {
    TPortState& state = m_Ports[port];
    state.kind = TPortState::TKind::Busy;
    state.worker = std::make_unique<TWorker>();
    TWorker* worker = state.worker.get();
    // The session's closing flag is m_Stopping, not m_Closing: the end of the wait stops new
    // probes but lets a probe under way upgrade a loader it finds.
    const TSessionContext context{&m_Image,    &m_View,  m_Options.logDir,
                                  &m_Stopping, &m_Abort, &worker->upgrading};
    worker->thread = std::thread([worker, port, context] {
        TPhoneSession session(port, context);
        worker->result = session.Run();
        worker->ended = true;
    });
}

bool TStation::AnyBusy() const {
    return std::any_of(m_Ports.begin(), m_Ports.end(), [](const auto& entry) {
        return entry.second.kind == TPortState::TKind::Busy;
    });
}

std::size_t TStation::UpgradesRunning() const {
    return static_cast<std::size_t>(
        std::count_if(m_Ports.begin(), m_Ports.end(), [](const auto& entry) {
            const TPortState& state = entry.second;
            return state.kind == TPortState::TKind::Busy && state.worker->upgrading.load();
        }));
}

bool TStation::AllWantedFinished() const {
    if (m_Options.ports.empty()) {
        return false; // every listed port: only the wait ends the search
    }
    return std::all_of(m_Options.ports.begin(), m_Options.ports.end(), [this](std::uint16_t port) {
        const auto it = m_Ports.find(port);
        // A wanted port never seen in the listing has no entry, so it keeps the run waiting until
        // the deadline.
        return it != m_Ports.end() && it->second.kind == TPortState::TKind::Finished;
    });
}

int TStation::Summary() {
    // A phone waiting for another try when the run ends keeps the verdict of its last one.
    for (auto& [port, state] : m_Ports) {
        // Judging the phone here also hands its tries to the record keepers.
        if (state.kind == TPortState::TKind::Idle && !state.tries.empty()) {
            Judge(port, state);
        }
    }
    const bool recordsWaiting = CloseKeepers();
    m_View.Summary(m_Verdicts);
    const bool allUpgraded =
        std::all_of(m_Verdicts.begin(), m_Verdicts.end(),
                    [](const TPhoneVerdict& verdict) { return verdict.upgraded; });
    // The checks run in order of precedence. An abort outranks a lost record, which outranks lost
    // output, which outranks phones not upgraded; records waiting matter only when everything else
    // went well.
    if (m_Abort.load()) {
        return kExitStopped;
    }
    if (m_RecordLost) {
        return kExitRecordLost;
    }
    if (m_View.Lost()) {
        return kExitOutputLost;
    }
    if (m_Verdicts.empty() || !allUpgraded) {
        return kExitNotAllUpgraded;
    }
    return recordsWaiting ? kExitRecordsWaiting : kExitAllUpgraded;
}
