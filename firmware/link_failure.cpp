/*
 * Turns a link failure into one line of text, naming the stage or the offending byte as 0x and two
 * hex digits.
 */
#include "firmware/link_failure.h"

#include <cstdio>

namespace {

std::string ByteText(std::uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02x", byte);
    return text;
}

} // namespace

std::string LinkFailureText(const TLinkFailure& failure, const std::string& stage) {
    switch (failure.fault) {
    case TLinkFault::WrongAnswer:
        return "wrong answer " + ByteText(failure.byte) + " to the " + stage;
    case TLinkFault::ChecksumRefused:
        return "checksum refused (answer " + ByteText(failure.byte) + ")";
    case TLinkFault::PortGone:
        return "unplugged during the " + stage;
    case TLinkFault::Stalled:
        return "the phone stopped taking data during the " + stage;
    case TLinkFault::Interrupted:
        return "interrupted during the " + stage;
    case TLinkFault::NoAnswer:
    // None takes the no-answer wording, like NoAnswer and any value the switch does not list.
    case TLinkFault::None:
        break;
    }
    return "no answer to the " + stage;
}
