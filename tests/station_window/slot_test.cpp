// What a slot says for each event and verdict, and where slots go in windows of several sizes.
#include "station_window/slot_layout.h"
#include "station_window/slot_state.h"

#include <gtest/gtest.h>

namespace {

TPhoneEvent EventOf(TPhonePhase phase, std::int64_t bytes = 0, std::int64_t total = 0,
                    std::string message = {}, double seconds = 0) {
    TPhoneEvent event;
    event.port = 65;
    event.phase = phase;
    event.bytes = bytes;
    event.total = total;
    event.message = std::move(message);
    event.seconds = seconds;
    return event;
}

TEST(SlotStateTest, EachEventIsSaidInWords) {
    struct TCase {
        TPhoneEvent event;
        std::string words;
        int percent;
    };
    const TCase cases[] = {
        {EventOf(TPhonePhase::Found), "synchronising", 0},
        {EventOf(TPhonePhase::Code, 0, 0, "7"), "regional code 7", 0},
        {EventOf(TPhonePhase::Erase, 40, 100), "erasing", 0},
        {EventOf(TPhonePhase::Transfer, 37, 100), "sending 37 %", 37},
        {EventOf(TPhonePhase::Transfer, 5, 0), "sending 0 %", 0}, // no total: no division
        {EventOf(TPhonePhase::Transfer, 120, 100), "sending 100 %", 100},
        {EventOf(TPhonePhase::Done, 10, 10, {}, 6.84), "upgraded in 6.8 s", 100},
        {EventOf(TPhonePhase::Failed, 3, 10, "no answer to the transfer"),
         "failed: no answer to the transfer", 30},
    };
    for (const TCase& c : cases) {
        TSlotState slot;
        TakeEvent(slot, c.event);
        EXPECT_EQ(slot.words, c.words) << PhaseName(c.event.phase);
        EXPECT_EQ(slot.percent, c.percent) << PhaseName(c.event.phase);
    }
}

TEST(SlotStateTest, ABrokenTransferShowsHowFarItCameNotTheFinishAfterIt) {
    // The engine sends the finish byte even after a broken transfer, and says so first.
    TSlotState slot;
    TakeEvent(slot, EventOf(TPhonePhase::Transfer, 0, 4'409'453));
    TakeEvent(slot, EventOf(TPhonePhase::Finish));
    TakeEvent(slot, EventOf(TPhonePhase::Failed, 8000, 4'409'453, "no answer to the transfer"));
    EXPECT_EQ(slot.percent, 0);
    EXPECT_EQ(slot.words, "failed: no answer to the transfer");
    // A failure without a measure (a refused code) leaves the bar where it was.
    TakeEvent(slot, EventOf(TPhonePhase::Transfer, 50, 100));
    TakeEvent(slot, EventOf(TPhonePhase::Failed, 0, 0, "regional code 3 refused"));
    EXPECT_EQ(slot.percent, 50);
}

TEST(SlotStateTest, AVerdictMarksTheSlotUntilTheNextPhoneAnswers) {
    TSlotState slot;
    TakeEvent(slot, EventOf(TPhonePhase::Found));
    EXPECT_TRUE(slot.inHand);
    TakeVerdict(slot, {65, false, "unplugged during the transfer"});
    EXPECT_EQ(slot.words, "failed: unplugged during the transfer");
    EXPECT_EQ(slot.verdict, TSlotVerdict::Failed);
    EXPECT_STREQ(VerdictMark(slot.verdict), "\u2718");
    EXPECT_FALSE(slot.inHand);
    // The same port's next phone starts afresh.
    TakeEvent(slot, EventOf(TPhonePhase::Found));
    EXPECT_EQ(slot.verdict, TSlotVerdict::None);
    EXPECT_STREQ(VerdictMark(slot.verdict), "");
    TakeEvent(slot, EventOf(TPhonePhase::Done, 1, 1, {}, 1.0));
    TakeVerdict(slot, {65, true, ""});
    EXPECT_EQ(slot.words, "upgraded in 1.0 s");
    EXPECT_STREQ(VerdictWord(slot.verdict), "upgraded");
}

bool Overlap(const vcl::TRect& a, const vcl::TRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(SlotLayoutTest, SlotsFillTheAreaWithoutOverlapAtEverySize) {
    const TSlotMetrics metrics{{200, 52}, 64, 4};
    struct TCase {
        vcl::TRect area;
        std::size_t count;
        bool designedSizeFits;
    };
    const TCase cases[] = {
        {{8, 60, 892, 530}, 32, true},   // the window as it opens
        {{8, 60, 1912, 1040}, 32, true}, // maximised on a large screen
        {{8, 60, 472, 290}, 32, false},  // the smallest window: slots shrink, none hides
        {{8, 60, 892, 530}, 1, true},    {{8, 60, 892, 530}, 64, false},
        {{8, 60, 8, 60}, 3, false}, // no room at all: empty slots, no crash
    };
    for (const TCase& c : cases) {
        const std::vector<vcl::TRect> rects = SlotRects(c.area, c.count, metrics);
        ASSERT_EQ(rects.size(), c.count);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const vcl::TRect& r = rects[i];
            EXPECT_GE(r.left, c.area.left);
            EXPECT_GE(r.top, c.area.top);
            EXPECT_LE(r.right, c.area.right);
            EXPECT_LE(r.bottom, c.area.bottom);
            EXPECT_LE(r.bottom - r.top, metrics.tallest);
            if (c.designedSizeFits) {
                EXPECT_GE(r.right - r.left, metrics.least.cx) << c.count << " slot " << i;
                EXPECT_GE(r.bottom - r.top, metrics.least.cy) << c.count << " slot " << i;
            }
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                EXPECT_FALSE(Overlap(r, rects[j])) << c.count << ": " << i << " and " << j;
            }
        }
        if (c.count > 1 && c.area.right > c.area.left) {
            // The grid fills the width: the rightmost slot ends within a column's rounding.
            int right = 0;
            for (const vcl::TRect& r : rects) {
                right = std::max(right, static_cast<int>(r.right));
            }
            EXPECT_GT(right, c.area.right - static_cast<int>(c.count));
        }
    }
}

} // namespace
