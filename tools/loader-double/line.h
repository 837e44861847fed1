// The loader double's end of the pseudo-terminal: the master side, the link that makes the
// terminal side visible as a port, pacing at the line rate, the transcript and the stop signal.
#pragma once

#include "tools/loader-double/loader_double.h"

#include <chrono>
#include <cstdint>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace loaderdouble {

class Line {
public:
    using Clock = std::chrono::steady_clock;

    [[nodiscard]] static std::unique_ptr<Line> Create(const Options& options, std::string* error);
    ~Line();
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    // Makes the port visible; false when the link cannot be made.
    [[nodiscard]] bool Appear(std::string* error);
    // Closes the pseudo-terminal and removes the link; the line is gone for good.
    void HangUp();

    // The next byte from the host, or nothing after `timeout`, a stop, or the line's end.
    [[nodiscard]] std::optional<std::uint8_t> ReadByte(Milliseconds timeout);
    // Fills `bytes`, allowing `timeout` of silence between arrivals.
    [[nodiscard]] bool ReadExact(std::span<std::uint8_t> bytes, Milliseconds timeout);
    // When the first and the last byte that the latest read took had been read from the master.
    [[nodiscard]] Clock::time_point FirstArrival() const { return m_FirstArrival; }
    [[nodiscard]] Clock::time_point LastArrival() const { return m_LastArrival; }
    // When the line was made: the origin of the transcript's and the stamps' times.
    [[nodiscard]] Clock::time_point Start() const { return m_Start; }
    [[nodiscard]] bool Send(std::span<const std::uint8_t> bytes);
    [[nodiscard]] bool Send(std::uint8_t byte) { return Send(std::span(&byte, 1)); }
    // The host's writes find no room from now on, as at a device that no longer reads its input;
    // the port stays open and listed.
    void StopTaking();
    // Waits, unless stopped or gone; false then.
    bool Pause(Milliseconds duration);

    void RequestStop();
    [[nodiscard]] bool Ended() const { return m_Ending.has_value(); }
    [[nodiscard]] const std::string& Ending() const { return *m_Ending; }
    [[nodiscard]] const std::filesystem::path& LinkPath() const { return m_LinkPath; }

private:
    Line(const Options& options, int master, int slave, int stop);
    // Waits for the master to be readable or writable; false when the wait ended otherwise.
    bool WaitFor(short events, std::optional<Clock::time_point> until);
    void End(const std::string& why);
    void Record(const char* direction, std::span<const std::uint8_t> bytes);
    struct Pacing {
        Clock::time_point free;
        Clock::time_point lastUse;
    };
    static Clock::time_point LineFree(Pacing& pacing);
    void PaceReceived(std::size_t count);
    // Waits for the line and returns how many of `wanted` bytes it may take now.
    std::size_t PaceSend(std::size_t wanted);

    [[nodiscard]] bool Paced() const { return m_Options.baud != 0; }

    const Options& m_Options;
    int m_Master;
    int m_Slave; // kept open so the master never sees a hang-up between host sessions
    int m_Stop;  // an eventfd
    Clock::duration m_ByteTime; // one byte's time on the paced line
    std::filesystem::path m_LinkPath;
    std::string m_PtyName;
    bool m_Linked = false;
    std::optional<Clock::time_point> m_VanishAt;
    std::optional<std::string> m_Ending;
    std::vector<std::uint8_t> m_Pending; // received, not yet taken
    std::size_t m_PendingStart = 0;
    Clock::time_point m_PendingArrival; // when m_Pending was read
    Clock::time_point m_FirstArrival;
    Clock::time_point m_LastArrival;
    Clock::time_point m_Start;
    Pacing m_Receive;
    Pacing m_Send;
    std::ofstream m_Transcript;
};

} // namespace loaderdouble
