// The loader's side of the boot-loader protocol (firmware/boot_loader_protocol.h), played over a
// Line. A checksum that does not match is answered with kChecksumBad instead of the end byte.
#pragma once

#include "firmware/boot_loader_protocol.h"
#include "tools/loader-double/line.h"
#include "tools/loader-double/loader_double.h"

#include <array>
#include <optional>
#include <span>

namespace loaderdouble {

class Session {
public:
    Session(Line& line, const Options& options, Outcome& outcome)
        : m_Line(line), m_Options(options), m_Outcome(outcome) {}

    // Answers commands until the host finishes or the line ends.
    void Run();

private:
    std::optional<std::uint8_t> NextCommand();
    bool Expect(std::uint8_t wanted);
    // Sends `byte`, and `trailing` in the same write, unless a fault takes their place.
    bool Answer(Step step, std::uint8_t byte, std::span<const std::uint8_t> trailing = {});
    bool Confirm(std::uint8_t command);
    bool KeepAlive();
    std::optional<std::uint32_t> ReadLength();
    void Sync();
    void ReadCode();
    void SetCode();
    void EraseAndTransfer();
    void Transfer();

    Line& m_Line;
    const Options& m_Options;
    Outcome& m_Outcome;
    std::array<unsigned, kStepCount> m_Reached{};
    // A byte that arrived where an answer was expected and may start the host's next command.
    std::optional<std::uint8_t> m_PushedBack;
};

} // namespace loaderdouble
