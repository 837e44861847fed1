// The window's turn before a port access: its queue is processed unless it was processed a moment
// ago, so that a block's quick succession of reads and writes looks at the queue about once.
#include "firmware/comport.h"
#include "firmware/window_link.h"

#include "platform/win/windowing/message_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

namespace {

using namespace std::chrono_literals;
using Clock = TWindowLink::Clock;

constexpr win::UINT kWaiting = win::WM_USER + 38;

// Whether the message posted before the access was still in the queue after it; removes it.
bool StillQueued() {
    win::MSG msg{};
    return win::PeekMessageA(&msg, nullptr, kWaiting, kWaiting, win::PM_REMOVE) != 0;
}

struct TurnCase {
    const char* name;
    Clock::duration sinceLastTurn;
    bool processed;
};

void PrintTo(const TurnCase& turn, std::ostream* out) {
    *out << turn.name;
}

class WindowTurnTest : public testing::TestWithParam<TurnCase> {};

TEST_P(WindowTurnTest, QueueIsProcessedUnlessItWasAMomentAgo) {
    Clock::time_point now{1h};
    CComport link;
    TWindowLink window(link, [&now] { return now; });
    win::PostMessageA(nullptr, kWaiting, 0, 0);
    window.BeforePortAccess();
    ASSERT_FALSE(StillQueued()) << "the first access always gives the window its turn";

    now += GetParam().sinceLastTurn;
    win::PostMessageA(nullptr, kWaiting, 0, 0);
    window.BeforePortAccess();
    EXPECT_EQ(!StillQueued(), GetParam().processed);
}

INSTANTIATE_TEST_SUITE_P(
    SinceTheLastTurn, WindowTurnTest,
    testing::Values(TurnCase{"SameMoment", 0ms, false},
                    TurnCase{"JustInside", TWindowLink::kTurnInterval - 1us, false},
                    TurnCase{"AtTheInterval", TWindowLink::kTurnInterval, true},
                    TurnCase{"ABlockAtTheLineRate", 350ms, true}),
    [](const testing::TestParamInfo<TurnCase>& info) { return info.param.name; });

} // namespace
