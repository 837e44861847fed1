/*
 * Turns a phone's progress events and final verdict into what its slot shows: the words, the bar's
 * percent, the verdict and whether a phone is in hand. TakeEvent moves the slot through the
 * upgrade's phases and TakeVerdict closes it. VerdictMark and VerdictWord give the same verdict as
 * a drawn mark and as a word.
 */
#include "station_window/slot_state.h"

#include <algorithm>
#include <cstdio>

namespace {

int PercentOf(const TPhoneEvent& event) {
    // A zero or negative total gives 0 rather than a division by zero.
    if (event.total <= 0) {
        return 0;
    }
    // The percent is rounded down and clamped to 0..100, so a byte count past the total cannot
    // overfill the bar: 370 of 1000 bytes gives 37.
    return static_cast<int>(std::clamp<std::int64_t>(event.bytes * 100 / event.total, 0, 100));
}

std::string Seconds(double seconds) {
    char text[32];
    // One decimal: 6.83 seconds reads "6.8 s".
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

} // namespace

void TakeEvent(TSlotState& slot, const TPhoneEvent& event) {
    switch (event.phase) {
    case TPhonePhase::Found:
        // A new phone, or the next try of the one in hand: the last verdict is history.
        slot.words = "synchronising";
        slot.percent = 0;
        slot.verdict = TSlotVerdict::None;
        slot.inHand = true;
        return;
    case TPhonePhase::Code:
        // The regional code phase changes only the words; the bar keeps its percent.
        slot.words = "regional code " + event.message;
        return;
    case TPhonePhase::Erase:
        slot.words = "erasing";
        slot.percent = 0;
        return;
    case TPhonePhase::Transfer:
        slot.percent = PercentOf(event);
        // The words quote the same clamped percent that the bar shows.
        slot.words = "sending " + std::to_string(slot.percent) + " %";
        return;
    case TPhonePhase::SetCode:
        slot.words = "writing regional code";
        slot.percent = 100;
        return;
    case TPhonePhase::Finish:
        slot.words = "finishing";
        slot.percent = 100;
        return;
    case TPhonePhase::Done:
        slot.words = "upgraded in " + Seconds(event.seconds);
        slot.percent = 100;
        return;
    case TPhonePhase::Failed:
        slot.words = "failed: " + event.message;
        // The bar shows how far the phone came; the finish that follows a broken transfer
        // must not leave it full.
        if (event.total > 0) {
            // A failure event without a total keeps whatever percent the slot already had.
            slot.percent = PercentOf(event);
        }
        return;
    }
}

void TakeVerdict(TSlotState& slot, const TPhoneVerdict& verdict) {
    slot.verdict = verdict.upgraded ? TSlotVerdict::Upgraded : TSlotVerdict::Failed;
    slot.inHand = false;
    // rfind at position 0 is a starts-with test. A reason already given by a Failed event stays,
    // and only other words are replaced by the verdict's message.
    if (!verdict.upgraded && slot.words.rfind("failed", 0) != 0) {
        slot.words = "failed: " + verdict.message;
    }
}

const char* VerdictMark(TSlotVerdict verdict) {
    switch (verdict) {
    case TSlotVerdict::Upgraded:
        return "\u2714"; // heavy check mark
    case TSlotVerdict::Failed:
        return "\u2718"; // heavy ballot x
    case TSlotVerdict::None:
        break;
    }
    // Before a verdict the mark and the word are empty strings, so nothing is drawn or read.
    return "";
}

const char* VerdictWord(TSlotVerdict verdict) {
    switch (verdict) {
    case TSlotVerdict::Upgraded:
        return "upgraded";
    case TSlotVerdict::Failed:
        return "failed";
    case TSlotVerdict::None:
        break;
    }
    return "";
}
