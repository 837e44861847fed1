// The window's view of the station: phones' reports reach the window through its message loop,
// and the window is shown the board at most once a display frame however fast they come.
#include "platform/vcl/testing/testing.h"
#include "station_window/window_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TPhoneEvent Sending(std::uint16_t port, std::int64_t bytes) {
    TPhoneEvent event;
    event.port = port;
    event.phase = TPhonePhase::Transfer;
    event.bytes = bytes;
    event.total = 100;
    return event;
}

class WindowViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        vcl::testing::UseHeadlessScreen();
        vcl::testing::RunUntilIdle();
    }

    // A loop that only peeks looks at its descriptors once a millisecond: the test lets one pass
    // before it runs the loop, as a window's loop between two looks would.
    static void RunLoop() {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        vcl::testing::RunUntilIdle();
    }

    TWindowView::Clock::time_point m_Now{};
    std::vector<TBoardSnapshot> m_Shown;
};

TEST_F(WindowViewTest, ReportsFromPhoneThreadsAreShownAtMostOnceAFrame) {
    TWindowView view(
        {7}, [this](const TBoardSnapshot& board) { m_Shown.push_back(board); },
        [this] { return m_Now; });
    RunLoop();
    ASSERT_EQ(m_Shown.size(), 1u) << "the given port's slot is shown at once";
    EXPECT_EQ(m_Shown.back().slots.at(0).words, "waiting");

    // Two phones, a thousand reports each, from their own threads, all within one frame.
    std::vector<std::thread> phones;
    for (const std::uint16_t port : {7, 8}) {
        phones.emplace_back([&view, port] {
            for (int i = 0; i <= 1000; ++i) {
                view.Event(Sending(port, i / 10));
            }
        });
    }
    for (std::thread& phone : phones) {
        phone.join();
    }
    RunLoop();
    EXPECT_EQ(m_Shown.size(), 1u) << "the frame is not over: nothing more is drawn";

    m_Now += TWindowView::kFrameInterval;
    RunLoop();
    ASSERT_EQ(m_Shown.size(), 2u) << "one show for all the reports of the frame";
    ASSERT_EQ(m_Shown.back().slots.size(), 2u);
    for (const TSlotState& slot : m_Shown.back().slots) {
        EXPECT_EQ(slot.words, "sending 100 %") << slot.port;
    }

    // Nothing new: the next frame draws nothing.
    m_Now += TWindowView::kFrameInterval;
    RunLoop();
    EXPECT_EQ(m_Shown.size(), 2u);

    view.Verdict({8, false, "unplugged during the transfer"});
    view.Summary({});
    RunLoop();
    ASSERT_EQ(m_Shown.size(), 3u) << "a frame has passed since the last show: drawn at once";
    EXPECT_EQ(m_Shown.back().failed, 1u);
    EXPECT_TRUE(m_Shown.back().ended);
    EXPECT_EQ(m_Shown.back().slots.at(1).words, "failed: unplugged during the transfer");
}

TEST_F(WindowViewTest, WaitingSaidAgainDrawsNothingAndANoticeOutlivesIt) {
    TWindowView view(
        {}, [this](const TBoardSnapshot& board) { m_Shown.push_back(board); },
        [this] { return m_Now; });
    EXPECT_EQ(view.StopGesture(), "Stop");
    const std::string waiting = "waiting for a phone's boot loader to answer on any port";
    view.Waiting(waiting);
    m_Now += TWindowView::kFrameInterval;
    RunLoop();
    const std::size_t shown = m_Shown.size();
    ASSERT_GE(shown, 1u);
    EXPECT_EQ(m_Shown.back().waiting, waiting);

    // The station says what it waits for at every look at the ports: the same text is no news.
    for (int look = 0; look < 10; ++look) {
        view.Waiting(waiting);
        m_Now += TWindowView::kFrameInterval;
        RunLoop();
    }
    EXPECT_EQ(m_Shown.size(), shown);

    view.Notice("COM44: trying again (2 of 3) after: no answer to the erase");
    view.Waiting(waiting);
    m_Now += TWindowView::kFrameInterval;
    RunLoop();
    ASSERT_EQ(m_Shown.size(), shown + 1);
    EXPECT_EQ(m_Shown.back().notice, "COM44: trying again (2 of 3) after: no answer to the erase");
    EXPECT_EQ(m_Shown.back().waiting, waiting);
}

} // namespace
