// The serial link against the loader double: progress stepping, the erase's progress reports,
// transfers whose length is not a multiple of the block, and the confirmation of commands.
#include "firmware/boot_loader_protocol.h"
#include "firmware/comport.h"
#include "firmware/window_link.h"
#include "tools/loader-double/loader_double.h"

#include "platform/vcl/comctrls.h"
#include "platform/vcl/testing/testing.h"
#include "tests/support/port_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <numeric>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using loaderdouble::Fault;
using loaderdouble::FaultKind;
using loaderdouble::Step;

constexpr unsigned kPort = 41;

TEST(ProgressTest, StepsAndWrapsAtTheMaximum) {
    vcl::TProgressBar bar(nullptr);
    vcl::TProgressBar other(nullptr);
    CComport link;
    TWindowLink window(link);
    link.Set_Observer(&window);
    EXPECT_TRUE(link.Step_Progress(5)) << "no bar bound yet";
    EXPECT_TRUE(link.Set_Progress_Bar(&bar));
    EXPECT_FALSE(link.Set_Progress_Bar(&other));

    EXPECT_TRUE(link.Init_Progress(10));
    EXPECT_EQ(bar.Max(), 10);
    EXPECT_TRUE(link.Step_Progress(4));
    EXPECT_EQ(bar.Position(), 4);
    EXPECT_FALSE(link.Step_Progress(6)) << "landing on the maximum wraps";
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_TRUE(link.Step_Progress(9));
    EXPECT_FALSE(link.Step_Progress(7)) << "passing the maximum wraps";
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_EQ(other.Position(), 0);

    link.Step_Progress(3);
    EXPECT_TRUE(link.Init_Progress(100));
    EXPECT_EQ(bar.Position(), 0);
}

class LinkTest : public ::testing::Test {
protected:
    LinkTest() {
        vcl::testing::UseHeadlessScreen();
        m_Link.Set_Observer(&m_Window);
        m_Link.Set_Progress_Bar(&m_Bar);
    }
    ~LinkTest() override {
        m_Link.Close_Port();
        if (m_Loader) {
            m_Loader->Stop();
            m_Loader->Wait();
        }
    }

    // Starts a double and opens the link on it, as the port search leaves it.
    void Connect(loaderdouble::Options options, bool open = true) {
        options.portDir = m_Dir.Path();
        options.port = kPort;
        options.hostTimeout = std::chrono::seconds(5);
        m_Loader = std::make_unique<loaderdouble::LoaderDouble>(std::move(options));
        std::string error;
        ASSERT_TRUE(m_Loader->Open(&error)) << error;
        m_Loader->RunInBackground();
        for (int i = 0; i < 500 && !fs::exists(m_Dir.Link(kPort)); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (open) {
            ASSERT_TRUE(m_Link.Open_Port(ComDeviceName(kPort)));
        }
    }

    loaderdouble::Outcome Finish() {
        (void)m_Link.Finish_Download();
        m_Link.Close_Port();
        // Lets the double take in the last bytes before it is told to stop.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        m_Loader->Stop();
        auto outcome = m_Loader->Wait();
        m_Loader.reset();
        return outcome;
    }

    serialtest::TempPortDir m_Dir;
    vcl::TProgressBar m_Bar{nullptr};
    CComport m_Link;
    TWindowLink m_Window{m_Link};
    std::unique_ptr<loaderdouble::LoaderDouble> m_Loader;
};

TEST_F(LinkTest, ClosingThePortGivesItsSettingsBack) {
    Connect({}, false);
    // Another program's view of the port, with settings the link is bound to change.
    const int fd = ::open(m_Dir.Link(kPort).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    termios found{};
    ASSERT_EQ(::tcgetattr(fd, &found), 0);
    found.c_lflag |= ICANON | ECHO;
    found.c_oflag |= OPOST;
    ASSERT_EQ(::cfsetspeed(&found, B9600), 0);
    ASSERT_EQ(::tcsetattr(fd, TCSANOW, &found), 0);
    ASSERT_EQ(::tcgetattr(fd, &found), 0);

    ASSERT_TRUE(m_Link.Open_Port(ComDeviceName(kPort)));
    termios during{};
    ASSERT_EQ(::tcgetattr(fd, &during), 0);
    EXPECT_EQ(during.c_lflag & ICANON, 0u) << "the link works raw";
    EXPECT_EQ(::cfgetospeed(&during), static_cast<speed_t>(B115200));
    m_Link.Close_Port();

    termios after{};
    ASSERT_EQ(::tcgetattr(fd, &after), 0);
    ::close(fd);
    EXPECT_EQ(after.c_iflag, found.c_iflag);
    EXPECT_EQ(after.c_oflag, found.c_oflag);
    EXPECT_EQ(after.c_lflag, found.c_lflag);
    EXPECT_EQ(after.c_cflag, found.c_cflag);
    EXPECT_EQ(::cfgetospeed(&after), ::cfgetospeed(&found));
}

TEST_F(LinkTest, EraseFollowsRisingProgressAndRefusesValuesAbove100) {
    struct Case {
        std::vector<std::uint8_t> progress;
        bool ok;
        int position;
    };
    const Case cases[] = {
        {{0, 50, 40}, true, 50},     // a lower value is ignored
        {{0, 50, 40, 100}, true, 0}, // reaching 100 wraps the bar
        {{0, 85, 90}, true, 90},     // 'U' is an ordinary percentage here
        {{0, 30, 60}, false, 30},    // the double spoils the third report with 150
    };
    for (const Case& c : cases) {
        loaderdouble::Options options;
        options.progress = c.progress;
        if (!c.ok) {
            options.fault = Fault{Step::Progress, FaultKind::WrongByte, 3};
        }
        Connect(options);
        EXPECT_EQ(m_Link.Erase_Flash(10'000), c.ok) << testing::PrintToString(c.progress);
        EXPECT_EQ(m_Bar.Position(), c.position) << testing::PrintToString(c.progress);
        const auto outcome = Finish();
        EXPECT_EQ(outcome.eraseLength, std::optional<std::uint32_t>(10'000));
    }
}

TEST_F(LinkTest, ALoaderFallingSilentDuringTheEraseFailsItAfterTheEraseTimeOut) {
    struct Case {
        const char* what;
        Fault silence;
        int position;
    };
    const Case cases[] = {
        {"right after the erase command", Fault{Step::Progress, FaultKind::Silence, 1}, 0},
        {"after two progress reports", Fault{Step::Progress, FaultKind::Silence, 3}, 25},
        {"instead of the end byte", Fault{Step::EraseEnd, FaultKind::Silence, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loaderdouble::Options options;
        options.fault = c.silence;
        Connect(options);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(m_Link.Erase_Flash(10'000));
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_GE(waited, std::chrono::milliseconds(bootloader::kEraseTimeoutMs))
            << "gave up before the loader's time was out";
        EXPECT_EQ(m_Bar.Position(), c.position);
        const auto outcome = Finish();
        EXPECT_EQ(outcome.eraseLength, std::optional<std::uint32_t>(10'000));
        EXPECT_TRUE(outcome.faultInjected);
    }
}

TEST_F(LinkTest, TransfersEveryBlockAndAPartialLastOneWithTheChecksum) {
    // The buffer holds one more byte than the image, zero, as loading leaves it.
    for (const std::uint32_t length : {3999u, 8000u, 8001u}) {
        std::vector<std::uint8_t> buffer(length + 1);
        std::iota(buffer.begin(), buffer.end() - 1, std::uint8_t{1});
        loaderdouble::Options options;
        options.progress = {100};
        options.keepAlives = 2;
        Connect(options);
        ASSERT_TRUE(m_Link.Erase_Flash(length));
        EXPECT_TRUE(m_Link.Send_Data(length, buffer.data(), 4000, 1)) << length;
        EXPECT_EQ(m_Bar.Max(), static_cast<int>(length));
        EXPECT_EQ(m_Bar.Position(), 0) << "the last step lands on the maximum";
        const auto outcome = Finish();
        EXPECT_TRUE(outcome.checksumGood) << length;
        EXPECT_TRUE(outcome.accepted) << length;
        EXPECT_TRUE(std::equal(outcome.image.begin(), outcome.image.end(), buffer.begin()) &&
                    outcome.image.size() == length)
            << length;
    }
}

// A loader may repeat itself after the erase's end byte. Left in the driver, the stale bytes
// would be read as the first block's acknowledgement and fail the transfer.
TEST_F(LinkTest, BytesLeftOverAfterTheEraseEndAreDiscardedBeforeTheTransfer) {
    for (const std::uint32_t length : {3999u, 8000u}) {
        std::vector<std::uint8_t> buffer(length + 1);
        loaderdouble::Options options;
        options.progress = {100};
        options.afterEraseEnd = {100, 0xA5};
        Connect(options);
        ASSERT_TRUE(m_Link.Erase_Flash(length));
        EXPECT_TRUE(m_Link.Send_Data(length, buffer.data(), 4000, 1)) << length;
        EXPECT_TRUE(Finish().accepted) << length;
    }
}

// The loader is not ready for data until 20 ms after the length. The double can only see the
// length late, never early, so what it measures falls short of the host's pause and never
// exceeds it by more than its own lateness with the data; the longest of a few transfers stands
// for the pause. Without one the data follows the length within a millisecond.
TEST_F(LinkTest, TheTransferPausesAfterTheLength) {
    std::chrono::duration<double, std::milli> longest{0};
    std::vector<std::uint8_t> buffer(11);
    for (int i = 0; i < 3; ++i) {
        loaderdouble::Options options;
        options.progress = {100};
        Connect(options);
        ASSERT_TRUE(m_Link.Erase_Flash(10));
        EXPECT_TRUE(m_Link.Send_Data(10, buffer.data(), 4000, 1));
        const auto outcome = Finish();
        ASSERT_TRUE(outcome.lengthPause.has_value());
        longest = std::max(longest, *outcome.lengthPause);
    }
    EXPECT_GE(longest.count(), 15.0);
}

TEST_F(LinkTest, AnyAcknowledgementOtherThanKeepAliveFailsTheTransfer) {
    std::vector<std::uint8_t> buffer(8001);
    loaderdouble::Options options;
    options.progress = {100};
    options.keepAlives = 1;
    options.fault = Fault{Step::BlockAck, FaultKind::WrongByte, 2};
    Connect(options);
    ASSERT_TRUE(m_Link.Erase_Flash(8000));
    EXPECT_FALSE(m_Link.Send_Data(8000, buffer.data(), 4000, 1));
    EXPECT_FALSE(m_Link.Send_Data(8000, buffer.data(), 0, 1)) << "a block of 0 is refused";
    EXPECT_TRUE(Finish().faultInjected);
}

TEST_F(LinkTest, CommandFailsWhenTheConfirmationIsWrong) {
    loaderdouble::Options options;
    options.regionalCode = 254;
    options.fault = Fault{Step::Confirm, FaultKind::WrongByte, 2};
    Connect(options);
    std::uint8_t code = 9;
    EXPECT_TRUE(m_Link.Get_National_Code(code));
    EXPECT_EQ(code, 254);
    EXPECT_FALSE(m_Link.Set_National_Code(7));
    EXPECT_FALSE(Finish().codeSet.has_value());
}

} // namespace
