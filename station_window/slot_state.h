// What one port's slot of the station window says: the port, what it is doing in words, how far
// its bar is, and the verdict of its last phone, which a mark and words show, never colour alone.
#pragma once

#include "firmware/station/phone_event.h"
#include "firmware/station/station_view.h"

#include <cstdint>
#include <string>

enum class TSlotVerdict : std::uint8_t { None, Upgraded, Failed };

struct TSlotState {
    std::uint16_t port = 0;
    std::string words = "waiting";
    int percent = 0; // of the bar, 0 to 100
    TSlotVerdict verdict = TSlotVerdict::None;
    bool inHand = false; // a phone answered and has no verdict yet
};

// The slot after an event of its port: "synchronising", "regional code 7", "erasing",
// "sending 37 %", "upgraded in 6.8 s", "failed: no answer after block 212".
void TakeEvent(TSlotState& slot, const TPhoneEvent& event);
// The slot after its phone's verdict: the mark, and the words when the events did not say it.
void TakeVerdict(TSlotState& slot, const TPhoneVerdict& verdict);

// The mark beside the words: a check for upgraded, a cross for failed, nothing before a verdict.
[[nodiscard]] const char* VerdictMark(TSlotVerdict verdict);
// The verdict in one word, for a reader and for a person who cannot tell the marks apart.
[[nodiscard]] const char* VerdictWord(TSlotVerdict verdict);
