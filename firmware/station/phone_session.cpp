#include "firmware/station/phone_session.h"

#include "firmware/image.h"
#include "firmware/port_device.h"
#include "firmware/station/station_view.h"
#include "firmware/upgrade_engine.h"
#include "firmware/upgrade_texts.h"
#include "platform/win/error.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// One log per upgrade; a phone flashed twice in one second shares the file, appended.
std::string LogFileName(std::uint16_t port) {
    return ComPortName(port) + "-" + FileTimeText(std::time(nullptr)) + ".log";
}

bool IsLinkFailure(const TLinkFailure& failure) {
    return failure.fault == TLinkFault::NoAnswer || failure.fault == TLinkFault::WrongAnswer ||
           failure.fault == TLinkFault::PortGone || failure.fault == TLinkFault::Stalled;
}

// The pane's time texts end with a line feed before their "."; a log line keeps one line.
std::string OneLine(std::string text) {
    std::erase(text, '\n');
    std::erase(text, '\r');
    return text;
}

} // namespace

TPhoneSession::TPhoneSession(std::uint16_t port, TSessionContext context)
    : m_Port(port), m_Device(PortDevice(port)), m_Context(std::move(context)) {
    m_Link.Set_Observer(this);
    m_Link.Set_Abort(m_Context.abort);
}

TSessionResult TPhoneSession::Run() {
    if (!m_Link.Open_Port(ComDeviceName(m_Port))) {
        const bool refused = !m_Link.IsOpen() && win::GetLastError() == win::ERROR_ACCESS_DENIED;
        m_Link.Close_Port();
        return Ended(refused ? TSessionOutcome::Refused : TSessionOutcome::NoPhone);
    }
    if (!m_Link.Sync_Boot() || m_Context.closing->load()) {
        m_Link.Close_Port();
        return Ended(TSessionOutcome::NoPhone);
    }
    m_Found = std::chrono::steady_clock::now();
    m_Start = std::chrono::system_clock::now();
    m_Link.ClearFailure();
    if (m_Context.upgrading != nullptr) {
        *m_Context.upgrading = true;
    }
    if (!m_Context.logDir.empty()) {
        m_Log.open(m_Context.logDir / LogFileName(m_Port), std::ios::app);
        if (!m_Log) {
            m_Context.output->Notice(ComPortName(m_Port) + ": cannot write a log in " +
                                     m_Context.logDir.string());
        }
    }
    Report(TPhonePhase::Found);
    Print(upgradetext::kDetected + std::to_string(m_Port));
    return Upgrade();
}

TSessionResult TPhoneSession::Upgrade() {
    TUpgradeEngine engine(m_Link, *this, m_Code, m_SetCodePending);
    const TCodeVerdict verdict = engine.CheckCode();
    if (IsRefused(verdict)) {
        const TLinkFailure readFailure = m_Link.Failure();
        m_Link.Close_Port();
        return Fail(CodeRefusalReason(verdict, m_Code, engine.CodeReadFailed(), readFailure),
                    engine.CodeReadFailed() && IsLinkFailure(readFailure));
    }
    Report(TPhonePhase::Code, 0, 0, CodeVerdictText(verdict, m_Code));
    const auto& image = *m_Context.image;
    const auto size = static_cast<std::int32_t>(image.size() - 1);
    const TDownloadResult result = engine.Download(image.data(), size);
    if (!result.erased) {
        m_Link.Close_Port();
    }
    const std::string failure = DownloadFailureReason(result, m_Link.Failure(), m_SetCodePending);
    if (!failure.empty()) {
        return Fail(failure, IsLinkFailure(m_Link.Failure()));
    }
    Report(TPhonePhase::Done, size, size);
    Log("upgraded");
    return Ended(TSessionOutcome::Upgraded);
}

TSessionResult TPhoneSession::Fail(const std::string& why, bool linkFailure) {
    Report(TPhonePhase::Failed, m_Done, m_Total, why);
    Log("failed: " + why);
    return Ended(TSessionOutcome::Failed, why, linkFailure);
}

TSessionResult TPhoneSession::Ended(TSessionOutcome outcome, const std::string& why,
                                    bool linkFailure) const {
    return {outcome, why, linkFailure, m_Start, std::chrono::system_clock::now()};
}

void TPhoneSession::Report(TPhonePhase phase, std::int64_t bytes, std::int64_t total,
                           const std::string& message) {
    TPhoneEvent event;
    event.port = m_Port;
    event.device = m_Device;
    event.phase = phase;
    event.bytes = bytes;
    event.total = total;
    event.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Found).count();
    event.when = std::chrono::system_clock::now();
    event.message = message;
    m_Context.output->Event(event);
}

void TPhoneSession::Log(const std::string& line) {
    if (!m_Log) {
        return;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Found).count();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%9.3f s  ", seconds);
    m_Log << stamp << OneLine(line) << '\n';
    m_Log.flush();
}

void TPhoneSession::Print(const std::string& line) {
    Log(line);
}

void TPhoneSession::Clear() {
    Log("(the pane is emptied)");
}

void TPhoneSession::Message(const std::string& text) {
    Log("[message box] " + text);
}

void TPhoneSession::Stage(TUpgradeStage stage) {
    static constexpr TPhonePhase kPhases[] = {TPhonePhase::Code, TPhonePhase::Erase,
                                              TPhonePhase::Transfer, TPhonePhase::SetCode,
                                              TPhonePhase::Finish};
    m_Phase = kPhases[static_cast<std::size_t>(stage)];
    // The erase and the transfer are told by their progress; the stages after them have none.
    if (stage == TUpgradeStage::SetCode || stage == TUpgradeStage::Finish) {
        Report(m_Phase);
    }
}

void TPhoneSession::InitProgress(int maximum) {
    m_Done = 0;
    m_Total = maximum;
    Report(m_Phase, m_Done, m_Total);
}

bool TPhoneSession::StepProgress(int increment) {
    m_Done = std::min<std::int64_t>(m_Done + increment, m_Total);
    Report(m_Phase, m_Done, m_Total);
    return true;
}
