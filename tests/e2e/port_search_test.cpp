// Finding the phone's port: late plugging, silent and busy ports, the order of trying, too many
// ports, and a window that stays alive while nothing is plugged in.
#include "tests/e2e/scene.h"

#include "platform/win/handle.h"
#include "platform/win/serial/serial.h"
#include "tests/support/wait_until.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <pwd.h>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

namespace e2e {
namespace {

using loaderdouble::Fault;
using loaderdouble::FaultKind;
using loaderdouble::Step;

constexpr std::size_t kImageSize = 4'409'453;

loaderdouble::Options Phone(const Scene& scene, unsigned port) {
    auto options = scene.LoaderOptions(port);
    options.regionalCode = 7;
    return options;
}

double FirstHostByteMs(const std::vector<TranscriptLine>& transcript) {
    for (const TranscriptLine& line : transcript) {
        if (line.fromHost) {
            return line.ms;
        }
    }
    return -1;
}

void UpgradeAndQuit(Driver& d) {
    d.PressUpgrade().AnswerBox().PressQuit();
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A pseudo-terminal nobody but its owner may open, as a phone's port looks to a user outside
// the device's group.
class ForbiddenDevice {
public:
    ForbiddenDevice() {
        m_Master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m_Master >= 0 && ::grantpt(m_Master) == 0 && ::unlockpt(m_Master) == 0) {
            m_Path = ::ptsname(m_Master);
            ::chmod(m_Path.c_str(), 0600);
        }
    }
    ~ForbiddenDevice() {
        if (m_Master >= 0) {
            ::close(m_Master);
        }
    }
    ForbiddenDevice(const ForbiddenDevice&) = delete;
    ForbiddenDevice& operator=(const ForbiddenDevice&) = delete;

    [[nodiscard]] const std::string& Path() const { return m_Path; }
    [[nodiscard]] std::string Owner() const {
        struct stat info {};
        const passwd* owner =
            ::stat(m_Path.c_str(), &info) == 0 ? ::getpwuid(info.st_uid) : nullptr;
        return owner != nullptr ? owner->pw_name : "";
    }

private:
    int m_Master = -1;
    std::string m_Path;
};

constexpr const char* kSearchLines = "Open files is finished\r\n"
                                     "Begin to detect the COM port,Please wait the moment!\r\n"
                                     "Detect the COM processes about 15~30 seconds!!\r\n";

TEST(PortSearchTest, PhonePluggedInAfterSeveralSecondsIsFound) {
    Scene scene;
    scene.WriteImage(kImageSize);
    auto options = Phone(scene, 9);
    options.appearAfter = std::chrono::seconds(4);
    scene.AddLoader(options);

    const ChildResult child = scene.Run(&UpgradeAndQuit);

    EXPECT_EQ(child.exitCode, 0);
    EXPECT_EQ(child.All("box"), std::vector<std::string>{"Upgrade Complete.          "});
    EXPECT_TRUE(scene.Outcome().Complete());
    // One step per 100 ms cycle while searching, seen by a window that kept handling messages.
    const auto searching = child.Positions(100);
    EXPECT_GE(std::count_if(searching.begin(), searching.end(), [](int p) { return p > 0; }), 10);
}

TEST(PortSearchTest, PortsAreTriedInAscendingOrderAndASilentPortCostsItsEchoTimeOut) {
    Scene scene;
    scene.WriteImage(kImageSize);
    auto silent = Phone(scene, 3);
    silent.fault = Fault{Step::Echo, FaultKind::Silence, 1};
    auto wrong = Phone(scene, 7);
    wrong.fault = Fault{Step::Echo, FaultKind::WrongByte, 1};
    // The listing order is the directory's; the phone's port is made first.
    scene.AddLoader(Phone(scene, 12));
    scene.AddLoader(silent);
    scene.AddLoader(wrong);

    const ChildResult child = scene.Run(&UpgradeAndQuit);

    EXPECT_EQ(child.exitCode, 0);
    EXPECT_NE(child.Last("pane").find("Detect the COM port12\r\n"), std::string::npos);
    EXPECT_TRUE(scene.Outcome(0).Complete());
    EXPECT_TRUE(scene.Outcome(1).faultInjected);
    EXPECT_TRUE(scene.Outcome(2).faultInjected);
    const double at3 = FirstHostByteMs(scene.Transcript(3));
    const double at7 = FirstHostByteMs(scene.Transcript(7));
    const double at12 = FirstHostByteMs(scene.Transcript(12));
    ASSERT_GE(at3, 0);
    EXPECT_GE(at7 - at3, 2900.0);
    EXPECT_GT(at12, at7);
}

TEST(PortSearchTest, PortHeldByAnotherProcessIsSkipped) {
    Scene scene;
    scene.WriteImage(kImageSize);
    scene.AddLoader(Phone(scene, 4));
    scene.AddLoader(Phone(scene, 8));
    win::HANDLE held = win::INVALID_HANDLE_VALUE;
    scene.SetAfterStart([&] {
        const auto link = scene.PortDir() / "com4";
        (void)polling::WaitUntil([&] { return std::filesystem::exists(link); },
                                 std::chrono::seconds(5), std::chrono::milliseconds(10));
        held = win::CreateFileA("\\\\.\\COM4", win::GENERIC_READ | win::GENERIC_WRITE, 0, nullptr,
                                win::OPEN_EXISTING, 0, nullptr);
    });

    const ChildResult child = scene.Run(&UpgradeAndQuit);
    ASSERT_NE(held, win::INVALID_HANDLE_VALUE);
    win::CloseHandle(held);

    EXPECT_EQ(child.exitCode, 0);
    EXPECT_NE(child.Last("pane").find("Detect the COM port8\r\n"), std::string::npos);
    EXPECT_EQ(scene.Outcome(0).syncCycles, 0u);
    EXPECT_TRUE(scene.Outcome(1).Complete());
    // The holder is this test's process, named as the process table names it.
    std::string program;
    std::getline(std::ifstream("/proc/self/comm"), program);
    const std::regex told("COM4: /dev/pts/[0-9]+ is busy, held by " + program + " \\(pid " +
                          std::to_string(::getpid()) +
                          "\\); close that program and the search "
                          "goes on\\.\r\n");
    const std::string pane = child.Last("pane");
    EXPECT_EQ(
        std::distance(std::sregex_iterator(pane.begin(), pane.end(), told), std::sregex_iterator()),
        1)
        << pane;
    EXPECT_EQ(pane.find(kSearchLines), 0u) << "the search's own lines come first, unchanged";
}

TEST(PortSearchTest, AForbiddenDeviceIsExplainedOncePerPressOnPaneAndStderr) {
    Scene scene;
    scene.WriteImage(kImageSize);
    const ForbiddenDevice device;
    ASSERT_FALSE(device.Path().empty());
    std::filesystem::create_symlink(device.Path(), scene.PortDir() / "com5");
    scene.RunChildUnprivileged();
    const auto stderrFile = scene.CaptureChildStderr();

    // Some twenty search cycles pass over the refusing port before "Quit".
    const ChildResult child = scene.Run([](Driver& d) {
        d.PressUpgrade().WaitPane("no permission").WaitMs(2000).ReportState().PressQuit();
    });

    EXPECT_EQ(child.exitCode, 0);
    // Mode 0600: joining the device's group would not help, so no group is offered.
    const std::string owner = device.Owner();
    const std::string line = "COM5: no permission to open " + device.Path() + ": only " + owner +
                             (owner == "root" ? "" : " (and root)") +
                             " may open it; a udev rule can give it to you (see \"No phone "
                             "found?\" in man m640-upgrade).";
    const std::string pane = child.Last("pane");
    EXPECT_EQ(pane, kSearchLines + line + "\r\n");
    EXPECT_EQ(Occurrences(ReadText(stderrFile), line + "\n"), 1u) << ReadText(stderrFile);
    const auto searching = child.Positions(100);
    EXPECT_GE(std::count_if(searching.begin(), searching.end(), [](int p) { return p > 0; }), 10)
        << "the search went on past the refusing port";
}

TEST(PortSearchTest, MoreThan255PortsStopsTheSearchWithUpgradeDisabled) {
    Scene scene;
    scene.WriteImage(kImageSize);
    for (unsigned port = 10; port < 10 + 256; ++port) {
        const auto link = scene.PortDir() / ("com" + std::to_string(port));
        std::filesystem::remove(link); // a machine port's mask
        std::filesystem::create_symlink("/dev/null", link);
    }

    const ChildResult child = scene.Run([](Driver& d) {
        d.PressUpgrade()
            .AnswerBox()
            .WaitPane("Detect the COM port failed!")
            .ReportState()
            .PressQuit();
    });

    EXPECT_EQ(child.exitCode, 0);
    EXPECT_EQ(child.All("box"), std::vector<std::string>{" Enumerate COM port fail! "});
    EXPECT_TRUE(child.Last("pane").ends_with("Detect the COM processes about 15~30 seconds!!\r\n"
                                             "Detect the COM port failed!\r\n"));
    EXPECT_EQ(child.Last("upgrade-enabled"), "0");
}

TEST(PortSearchTest, WindowStaysAliveAndQuitWorksWhileNoPortIsPresent) {
    Scene scene;
    scene.WriteImage(kImageSize);

    const ChildResult child = scene.Run([](Driver& d) {
        d.PressUpgrade().WaitPane("Detect the COM processes").WaitMs(1500).PressQuit();
    });

    EXPECT_TRUE(child.exited);
    EXPECT_EQ(child.exitCode, 0);
    const auto searching = child.Positions(100);
    EXPECT_GE(std::count_if(searching.begin(), searching.end(), [](int p) { return p > 0; }), 5);
    const std::int64_t quitAt = child.TimeOf("pressed Button_Exit_System");
    ASSERT_GT(quitAt, 0);
    EXPECT_LT(child.endedAtMs - quitAt, 3000);
}

} // namespace
} // namespace e2e
