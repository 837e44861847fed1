// Descriptors the message loop serves besides the backend's: served when ready or due, never
// re-entered, woken on while GetMessage sleeps, and forgotten once removed.
#include "platform/win/windowing/descriptor_watch.h"
#include "window_test_support.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <thread>

namespace {

using namespace win;
using namespace std::chrono_literals;

class PipeWatch final : public message_loop::DescriptorWatch {
public:
    PipeWatch() {
        int ends[2] = {-1, -1};
        if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0) {
            m_Read = ends[0];
            m_Write = ends[1];
        }
    }
    ~PipeWatch() override {
        message_loop::RemoveWatch(*this);
        close(m_Read);
        close(m_Write);
    }
    [[nodiscard]] int Fd() const override { return m_Read; }
    [[nodiscard]] short Events() const override { return POLLIN; }
    [[nodiscard]] int TimeoutMs() const override { return timeout; }
    void Service() override {
        ++served;
        char bytes[16];
        while (read(m_Read, bytes, sizeof bytes) > 0) {
        }
        if (onService) {
            onService();
        }
    }
    void Poke() const { ASSERT_EQ(write(m_Write, "x", 1), 1); }

    int served = 0;
    int timeout = -1;
    std::function<void()> onService;

private:
    int m_Read = -1;
    int m_Write = -1;
};

class DescriptorWatchTest : public window_test::WindowTest {};

// A loop that only peeks looks at the watches once a millisecond: each peek here comes in a
// millisecond of its own.
bool PeekAny() {
    std::this_thread::sleep_for(2ms);
    MSG msg;
    return PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) != FALSE;
}

TEST_F(DescriptorWatchTest, ServedWhenReadyOrDueAndNeverWhenIdle) {
    PipeWatch watch;
    message_loop::AddWatch(watch);
    message_loop::AddWatch(watch); // kept once
    static_cast<void>(PeekAny());
    EXPECT_EQ(watch.served, 0) << "served with nothing to read";
    watch.Poke();
    static_cast<void>(PeekAny());
    EXPECT_EQ(watch.served, 1);
    static_cast<void>(PeekAny());
    EXPECT_EQ(watch.served, 1) << "served again after its bytes were read";
    watch.timeout = 0;
    static_cast<void>(PeekAny());
    EXPECT_EQ(watch.served, 2) << "work already waiting was not served";
    watch.timeout = -1;
    message_loop::RemoveWatch(watch);
    watch.Poke();
    static_cast<void>(PeekAny());
    EXPECT_EQ(watch.served, 2) << "served after removal";
}

TEST_F(DescriptorWatchTest, AWatchThatPumpsMessagesIsNotReentered) {
    PipeWatch watch;
    int depth = 0;
    int deepest = 0;
    watch.onService = [&] {
        ++depth;
        deepest = std::max(deepest, depth);
        watch.Poke();
        static_cast<void>(PeekAny());
        --depth;
    };
    message_loop::AddWatch(watch);
    watch.Poke();
    static_cast<void>(PeekAny());
    EXPECT_EQ(deepest, 1);
}

TEST_F(DescriptorWatchTest, GetMessageWakesWhenTheDescriptorBecomesReady) {
    PipeWatch watch;
    constexpr UINT kFromWatch = WM_APP + 5;
    watch.onService = [] { PostMessageA(nullptr, kFromWatch, 0, 0); };
    message_loop::AddWatch(watch);
    // If the loop slept on the backend and timers alone, the timer would come first.
    const UINT_PTR fallback = SetTimer(nullptr, 0, 5000, nullptr);
    std::thread poker([&] {
        std::this_thread::sleep_for(50ms);
        watch.Poke();
    });
    MSG msg;
    ASSERT_GT(GetMessageA(&msg, nullptr, 0, 0), 0);
    poker.join();
    KillTimer(nullptr, fallback);
    EXPECT_EQ(msg.message, kFromWatch);
    EXPECT_EQ(watch.served, 1);
}

} // namespace
