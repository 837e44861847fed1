// The loader's side of the boot-loader protocol, played over a Line.
//
//   host            loader
//   'X'             'X'      } every command is echoed and confirmed;
//   0xA3            0x5C     } 'X' is then probed with 'U' -> 0xAA
//   0xA5
//   'R' (confirmed)          regional code
//   'V' (confirmed), length  progress 0..100 ..., 0xA5
//   length, blocks of 4000   0xAA after each full block ('U' keep-alives before it)
//   rest, c0, c1             0xA5 if the checksum matches, kChecksumBad if not
//   'T' (confirmed), code
//   0x60                     (none; the session ends)
#pragma once

#include "tools/loader-double/line.h"
#include "tools/loader-double/loader_double.h"

#include <array>
#include <optional>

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
    bool Answer(Step step, std::uint8_t byte);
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
