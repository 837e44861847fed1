#include "firmware/station/station.h"

#include "firmware/station/station_output.h"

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
    std::atomic<bool> ended{false};
    TSessionResult result;
};

TStation::TStation(const TStationOptions& options, const std::vector<std::uint8_t>& image,
                   TStationOutput& output)
    : m_Options(options), m_Image(image), m_Output(output) {}

TStation::~TStation() {
    m_Closing = true;
    for (auto& [port, state] : m_Ports) {
        if (state.worker && state.worker->thread.joinable()) {
            state.worker->thread.join();
        }
    }
}

int TStation::Run(const std::atomic<int>& stopRequests) {
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(m_Options.waitSeconds));
    for (;;) {
        const auto now = Clock::now();
        const std::vector<std::uint16_t> listed = WantedListedPorts();
        Reap(now, listed);
        const bool waitOver = !m_Options.watch && (now >= deadline || AllWantedFinished());
        TakeStopRequests(stopRequests.load());
        if (waitOver || m_Output.Lost()) {
            m_Closing = true;
        }
        if (m_Closing.load()) {
            if (!AnyBusy()) {
                return Summary();
            }
        } else {
            for (const std::uint16_t port : listed) {
                TPortState& state = m_Ports[port];
                if (state.kind == TPortState::TKind::Idle && now >= state.nextProbe) {
                    Start(port);
                }
            }
        }
        std::this_thread::sleep_for(kListingInterval);
    }
}

std::vector<std::uint16_t> TStation::WantedListedPorts() const {
    std::vector<std::uint16_t> listed;
    if (Enum_Serial_Registry(listed) != 0) {
        return {};
    }
    if (m_Options.ports.empty()) {
        return listed;
    }
    std::vector<std::uint16_t> wanted;
    for (const std::uint16_t port : listed) {
        if (std::find(m_Options.ports.begin(), m_Options.ports.end(), port) !=
            m_Options.ports.end()) {
            wanted.push_back(port);
        }
    }
    return wanted;
}

void TStation::TakeStopRequests(int requests) {
    if (requests >= 1) {
        m_Closing = true;
        if (!m_StopAcknowledged) {
            m_StopAcknowledged = true;
            const std::size_t running = UpgradesRunning();
            if (running > 0) {
                m_Output.Notice("waiting for " + std::to_string(running) +
                                (running == 1 ? " upgrade" : " upgrades") +
                                " to end; press Ctrl-C again to stop them now");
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
            const TSessionResult result = state.worker->result;
            state.worker.reset();
            if (result.outcome == TSessionOutcome::NoPhone) {
                state.kind = TPortState::TKind::Idle;
                state.nextProbe = now + kProbeAgainAfter;
            } else {
                state.kind = TPortState::TKind::Finished;
                m_Verdicts.push_back(
                    {port, result.outcome == TSessionOutcome::Upgraded, result.message});
            }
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

void TStation::Start(std::uint16_t port) {
    TPortState& state = m_Ports[port];
    state.kind = TPortState::TKind::Busy;
    state.worker = std::make_unique<TWorker>();
    TWorker* worker = state.worker.get();
    const TSessionContext context{&m_Image,   &m_Output,         m_Options.logDir,
                                  &m_Closing, &m_Abort, &worker->upgrading};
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
        return it != m_Ports.end() && it->second.kind == TPortState::TKind::Finished;
    });
}

int TStation::Summary() {
    const auto upgraded = static_cast<std::size_t>(std::count_if(
        m_Verdicts.begin(), m_Verdicts.end(), [](const TPhoneVerdict& v) { return v.upgraded; }));
    const std::size_t failed = m_Verdicts.size() - upgraded;
    m_Output.Summary(upgraded, failed);
    if (m_Abort.load()) {
        return kExitStopped;
    }
    if (m_Output.Lost()) {
        return kExitOutputLost;
    }
    return !m_Verdicts.empty() && failed == 0 ? kExitAllUpgraded : kExitNotAllUpgraded;
}
