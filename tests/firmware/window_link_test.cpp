// The window's side of its link: its queue is processed before every port access, however close
// together they come; its bar is drawn at most once a frame however fast the transfer steps it.
#include "firmware/comport.h"
#include "firmware/window_link.h"
#include "tests/support/headless_test.h"

#include "platform/vcl/comctrls.h"
#include "platform/vcl/testing/testing.h"
#include "platform/win/controls/controls.h"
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
};

void PrintTo(const TurnCase& turn, std::ostream* out) {
    *out << turn.name;
}

class WindowTurnTest : public testing::TestWithParam<TurnCase> {};

TEST_P(WindowTurnTest, QueueIsProcessedBeforeEveryAccess) {
    Clock::time_point now{1h};
    CComport link;
    TWindowLink window(link, [&now] { return now; });
    win::PostMessageA(nullptr, kWaiting, 0, 0);
    window.BeforePortAccess();
    ASSERT_FALSE(StillQueued()) << "the first access always gives the window its turn";

    now += GetParam().sinceLastTurn;
    win::PostMessageA(nullptr, kWaiting, 0, 0);
    window.BeforePortAccess();
    EXPECT_FALSE(StillQueued()) << "a turn was skipped";
}

INSTANTIATE_TEST_SUITE_P(
    SinceTheLastTurn, WindowTurnTest,
    testing::Values(TurnCase{"SameMoment", 0ms},
                    TurnCase{"WithinAFrame", TWindowLink::kFrameInterval - 1us},
                    TurnCase{"ABlockAtTheLineRate", 350ms}),
    [](const testing::TestParamInfo<TurnCase>& info) { return info.param.name; });

class WindowProgressTest : public headless::HeadlessTest {};

// A fast transfer steps the bar every block, far faster than a person sees: the position is exact
// at once, the window draws it at most once a frame, and the empty bar after the wrap at once.
TEST_F(WindowProgressTest, BarIsDrawnOncePerFrameAndTheWrapAtOnce) {
    constexpr int kImageSize = 4'409'453;
    constexpr int kBlock = 4000;
    vcl::TForm* form = MakeForm("progress", 400, 40);
    auto* bar = new vcl::TProgressBar(form);
    bar->SetParent(form);
    bar->SetBounds(0, 0, 391, 18);
    form->Show();
    vcl::testing::RunUntilIdle();
    const auto drawnPosition = [bar] {
        return static_cast<int>(win::SendMessageA(bar->WindowHandle(), win::PBM_GETPOS, 0, 0));
    };
    Clock::time_point now{1h};
    CComport link;
    ASSERT_TRUE(link.Set_Progress_Bar(bar));
    TWindowLink window(link, [&now] { return now; });

    window.InitProgress(kImageSize);
    for (int block = 1; block <= 10; ++block) {
        ASSERT_TRUE(window.StepProgress(kBlock));
    }
    EXPECT_EQ(bar->Position(), 10 * kBlock);
    const int first = drawnPosition();
    EXPECT_GT(first, 0) << "the first move of the bar is drawn";
    EXPECT_LT(first, bar->Position()) << "steps within the same frame wait";

    now += TWindowLink::kFrameInterval;
    window.StepProgress(kBlock);
    EXPECT_EQ(drawnPosition(), bar->Position()) << "a step a frame later draws";
    window.StepProgress(10 * kBlock);
    EXPECT_LT(drawnPosition(), bar->Position());
    now += TWindowLink::kFrameInterval;
    window.BeforePortAccess();
    EXPECT_EQ(drawnPosition(), bar->Position()) << "a turn a frame later draws what steps held";

    EXPECT_FALSE(window.StepProgress(kImageSize));
    EXPECT_EQ(drawnPosition(), 0) << "the wrap to empty is drawn at once";
}

} // namespace
