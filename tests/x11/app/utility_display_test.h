// What each test of the real utility on a private X server starts from: the server, a second
// connection that looks at it, xdotool as a person's hands, and a scratch folder that is the
// utility's working folder and a window manager's home. On a failure the whole screen is kept as
// a picture and the utility's output is shown; the utility and the window manager end before the
// server does.
#pragma once

#include <gtest/gtest.h>

// After GoogleTest: X's macros (None, Bool, Status) would hide names it uses.
#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/screen_capture.h"
#include "tests/support/xvfb_server.h"
#include "tests/x11/app/utility_launch.h"
#include "tests/x11/app/xdotool.h"
#include "tools/make-image/image_maker.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace x11test {

// `Base` is testing::Test, or testing::TestWithParam for a table of cases.
template <class Base = testing::Test> class UtilityDisplayTest : public Base {
protected:
    // A test that adds its own set-up returns when this skipped or failed (IsSkipped(),
    // HasFatalFailure()).
    void SetUp() override {
        if (!XvfbServer::Installed() || !Xdotool::Installed()) {
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        }
        m_Server = std::make_unique<XvfbServer>();
        ASSERT_TRUE(m_Server->Running()) << "Xvfb did not start";
        m_Probe = XOpenDisplay(m_Server->Name().c_str());
        ASSERT_NE(m_Probe, nullptr);
        m_Xdotool = std::make_unique<Xdotool>(m_Server->Name());
        ASSERT_TRUE(m_Scratch.Made());
        std::filesystem::create_directories(VO_ARTIFACT_DIR);
    }

    void TearDown() override {
        if (this->HasFailure() && m_Probe != nullptr) {
            (void)WritePng(ReadWholeScreen(m_Probe), Artifact("failure"));
            if (std::filesystem::exists(UtilityLogPath(m_Scratch.Path()))) {
                ADD_FAILURE() << "utility output:\n" << ReadUtilityLog(m_Scratch.Path());
            }
        }
        m_App.reset();
        m_WindowManager.reset();
        if (m_Probe != nullptr) {
            XCloseDisplay(m_Probe);
        }
        m_Server.reset();
    }

    // Where the picture of a moment of the test goes, under the build's artifacts folder.
    [[nodiscard]] virtual std::filesystem::path Artifact(const std::string& moment) const = 0;

    // Starts a window manager (`argv`) on the server with its home in the scratch folder; the
    // caller waits for it to take the display in the way that manager shows it.
    [[nodiscard]] bool StartWindowManager(const std::vector<std::string>& argv) {
        ChildOptions options;
        options.argv = argv;
        options.environment = EnvironmentWith(
            {"VO_HEADLESS"}, {"DISPLAY=" + m_Server->Name(), "HOME=" + m_Scratch.Path().string()});
        options.output = m_Scratch.Path() / "manager.log";
        m_WindowManager = std::make_unique<ChildProcess>(options);
        return m_WindowManager->Started();
    }

    // Starts the utility in the scratch folder, which holds its image if the test put one there.
    [[nodiscard]] bool StartUtilityHere() {
        m_App = StartUtility(m_Scratch.Path(), m_Server->Name());
        return m_App->Started();
    }

    // Starts the utility beside an image of the smallest size, its bytes spread by `seed`, and
    // waits for its main window; nothing when the window did not show within `limit`.
    [[nodiscard]] std::optional<Window>
    StartWithSmallestImage(std::uint64_t seed, std::chrono::steady_clock::duration limit) {
        const auto image = makeimage::MakeImage(makeimage::kMinimumSize, seed);
        if (!image || !WriteFirmwareImage(m_Scratch.Path(), *image) || !StartUtilityHere()) {
            return std::nullopt;
        }
        return FindTopLevel("--name", kMainWindowTitle, None, limit);
    }

    // The utility's visible top-level that xdotool finds by `what` and `pattern`, other than
    // `except`, once it shows.
    [[nodiscard]] std::optional<Window> FindTopLevel(const std::string& what,
                                                     const std::string& pattern, Window except,
                                                     std::chrono::steady_clock::duration limit) {
        return WaitForTopLevel(*m_Xdotool, *m_App, what, pattern, except, limit);
    }

    std::unique_ptr<XvfbServer> m_Server;
    Display* m_Probe = nullptr;
    std::unique_ptr<Xdotool> m_Xdotool;
    scratch::TScratchDir m_Scratch{"m640-x11"};
    std::unique_ptr<ChildProcess> m_WindowManager;
    std::unique_ptr<ChildProcess> m_App;
};

} // namespace x11test
