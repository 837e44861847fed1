// Why a link's exchange stopped: the first fault since the port was opened, kept while the
// engine goes on to its finish byte and closing, so that what is told is what happened first.
#pragma once

#include <cstdint>
#include <string>

enum class TLinkFault : std::uint8_t {
    None,
    NoAnswer,        // the port stayed open and nothing came in time
    WrongAnswer,     // a byte the protocol does not allow there; `byte` holds it
    ChecksumRefused, // the transfer's verdict was not the accepting byte; `byte` holds it
    PortGone,        // the device reported an error: it went away under the link
    Stalled,         // the port stayed open but took fewer bytes than written in the write's time
    Interrupted,     // the person at the station stopped the exchange
};

struct TLinkFailure {
    TLinkFault fault = TLinkFault::None;
    std::uint8_t byte = 0;
};

// "no answer to the erase", "wrong answer 0x3f to the transfer", "checksum refused (answer
// 0xee)", "unplugged during the transfer", "the phone stopped taking data during the transfer";
// `stage` names what the link was doing.
[[nodiscard]] std::string LinkFailureText(const TLinkFailure& failure, const std::string& stage);
