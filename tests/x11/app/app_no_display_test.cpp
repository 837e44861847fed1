// The real utility started where no display can be opened and VO_HEADLESS is not set: it says
// which display it could not open and how to choose the in-memory screen, and ends with status 1
// before it reads anything. Its image is a FIFO here, on which any attempt to read would wait.
#include <gtest/gtest.h>

#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"
#include "tests/x11/app/utility_launch.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace x11test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A bound for a process that should end at once, generous for loaded and sanitizer builds.
constexpr auto kEndLimit = 60s;

// A display name with no server behind it: neither its socket nor its lock file exists.
// Above the numbers the tests' own servers take (95 to 140) and the Windows check's (150 to 199):
// a server started meanwhile by a test running beside this one cannot take it.
std::string UnusedDisplay() {
    for (int number = 900; number < 1000; ++number) {
        const std::string n = std::to_string(number);
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + n) &&
            !std::filesystem::exists("/tmp/.X" + n + "-lock")) {
            return ":" + n;
        }
    }
    return ":999";
}

struct NoDisplayCase {
    const char* what;
    std::vector<std::string> environment; // added to the caller's, without DISPLAY and VO_HEADLESS
    std::string named;                    // how the message names the display
    std::string helps;                    // what the message offers instead
};

TEST(AppWithoutDisplay, SaysSoAndEndsWithStatusOneBeforeReadingTheImage) {
    const std::string unused = UnusedDisplay();
    const std::vector<NoDisplayCase> cases = {
        {"DISPLAY unset", {}, "(DISPLAY is not set)", "m640-flash"},
        {"DISPLAY naming no server",
         {"DISPLAY=" + unused},
         "\"" + unused + "\"",
         "set DISPLAY to a running X display"},
    };
    for (const NoDisplayCase& c : cases) {
        SCOPED_TRACE(c.what);
        const scratch::TScratchDir scratch("m640-nodisplay");
        ASSERT_TRUE(scratch.Made());
        const std::filesystem::path& dir = scratch.Path();
        ASSERT_EQ(mkfifo(FirmwareImagePath(dir).c_str(), 0600), 0);

        ChildOptions options;
        options.argv = {VO_M640_UPGRADE};
        options.workingDirectory = dir;
        options.environment = EnvironmentWith({"DISPLAY", "VO_HEADLESS"}, c.environment);
        options.output = UtilityLogPath(dir);
        std::optional<int> status;
        {
            ChildProcess app(options);
            ASSERT_TRUE(app.Started());
            status = app.Wait(Clock::now() + kEndLimit);
        }
        const std::string log = ReadUtilityLog(dir);

        ASSERT_TRUE(status.has_value()) << "still running, so it waited for something:\n" << log;
        ASSERT_TRUE(WIFEXITED(*status)) << log;
        EXPECT_EQ(WEXITSTATUS(*status), 1) << log;
        EXPECT_NE(log.find("cannot open display " + c.named), std::string::npos) << log;
        EXPECT_NE(log.find(c.helps), std::string::npos) << log;
        // The in-memory screen shows nothing and never ends: no help to a person.
        EXPECT_EQ(log.find("VO_HEADLESS"), std::string::npos) << log;
        EXPECT_EQ(log.find("Failed"), std::string::npos) << "it read the image:\n" << log;
    }
}

} // namespace
} // namespace x11test
