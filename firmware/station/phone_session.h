// One phone on one port, on a thread of its own: whether a boot loader answers there and, when
// one does, its whole upgrade through the engine the window uses. It reports to the station's
// output and, when asked, to the phone's log.
#pragma once

#include "firmware/comport.h"
#include "firmware/link_observer.h"
#include "firmware/station/phone_event.h"
#include "firmware/upgrade_face.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class TStationView;

enum class TSessionOutcome : std::uint8_t {
    NoPhone,
    Refused, // the port would not open for us: no permission, or another program holds it
    Upgraded,
    Failed,
};

struct TSessionResult {
    TSessionOutcome outcome = TSessionOutcome::NoPhone;
    std::string message; // why it failed
    // The link failed (no answer, a wrong answer, unplugged): another try may succeed. Never
    // after a refused code, a refused checksum or an interruption.
    bool linkFailure = false;
    std::chrono::system_clock::time_point start; // the loader answered
    std::chrono::system_clock::time_point end;
};

struct TSessionContext {
    const std::vector<std::uint8_t>* image = nullptr; // the image and one zero behind it
    TStationView* output = nullptr;
    std::filesystem::path logDir; // empty: no log
    // Set when the station stops taking phones: a loader that answers after it is left alone.
    const std::atomic<bool>* closing = nullptr;
    // Set when the person asked twice: the running exchange stops at its next port access.
    const std::atomic<bool>* abort = nullptr;
    // Set by the session once a loader answered on its port.
    std::atomic<bool>* upgrading = nullptr;
};

class TPhoneSession final : private TUpgradeFace, private TLinkObserver {
public:
    TPhoneSession(std::uint16_t port, TSessionContext context);

    TSessionResult Run();

private:
    TSessionResult Upgrade();
    TSessionResult Fail(const std::string& why, bool linkFailure);
    [[nodiscard]] TSessionResult Ended(TSessionOutcome outcome, const std::string& why = {},
                                       bool linkFailure = false) const;
    void Report(TPhonePhase phase, std::int64_t bytes = 0, std::int64_t total = 0,
                const std::string& message = {});
    void Log(const std::string& line);

    // The engine's face: the pane's lines and boxes go to the log.
    void Print(const std::string& line) override;
    void Clear() override;
    void Message(const std::string& text) override;
    void Stage(TUpgradeStage stage) override;

    // The link's observer: progress of the erase and the transfer.
    void InitProgress(int maximum) override;
    bool StepProgress(int increment) override;

    std::uint16_t m_Port;
    std::string m_Device;
    TSessionContext m_Context;
    CComport m_Link;
    std::ofstream m_Log;
    std::chrono::steady_clock::time_point m_Found;
    std::chrono::system_clock::time_point m_Start;
    TPhonePhase m_Phase = TPhonePhase::Found;
    std::int64_t m_Done = 0;
    std::int64_t m_Total = 0;
    std::uint8_t m_Code = 0;
    bool m_SetCodePending = false;
};
