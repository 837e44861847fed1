// The real utility under a real window manager (openbox on a private Xvfb), sized as a person
// sizes it with the pointer: the maximize button fills the work area and, pressed again,
// restores; a double click on the caption does the same; the roll-up button leaves the caption
// bar and gives the height back; the right border drags the width. Every bound is read back from
// the X server; a picture of the maximized window is kept in the build's artifacts folder.
#include <gtest/gtest.h>

// After GoogleTest: X's macros (None, Bool, Status) would hide names it uses.
#include "tests/support/wait_until.h"
#include "tests/x11/app/skin_spots.h"
#include "tests/x11/app/utility_display_test.h"
#include "tests/x11/app/window_icon.h"
#include "tests/x11/app/window_properties.h"

#include <unistd.h>

#include <chrono>
#include <iostream>
#include <thread>

namespace x11test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using polling::WaitUntil;

constexpr const char* kOpenbox = "/usr/bin/openbox";
// Generous bounds, not timings: the machine may be loaded and sanitizer builds are slow.
constexpr auto kStepLimit = 120s;
// "Aqua" fits the window to 400 x 406; rolled up, 28 pixels of caption and bottom edge remain.
constexpr int kDesignedWidth = 400;
constexpr int kDesignedHeight = 406;
constexpr int kRolledHeight = 28;

class AppWindowManagerTest : public UtilityDisplayTest<> {
protected:
    void SetUp() override {
        if (access(kOpenbox, X_OK) != 0) {
            GTEST_SKIP() << "openbox is not installed";
        }
        UtilityDisplayTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(StartWindowManager({kOpenbox, "--sm-disable"}));
        ASSERT_TRUE(WaitUntil([&] { return WindowManagerRunning(m_Probe); }, kStepLimit))
            << "openbox did not take the display";
    }

    [[nodiscard]] std::filesystem::path Artifact(const std::string& moment) const override {
        return std::filesystem::path(VO_ARTIFACT_DIR) / ("app_window_manager_" + moment + ".png");
    }

    // Waits until the window's bounds, as the X server has them, are `expected`.
    bool WaitForGeometry(Window window, const WindowGeometry& expected) {
        return WaitUntil(
            [&] {
                m_Last = m_Xdotool->Geometry(window).value_or(WindowGeometry{});
                return m_Last == expected;
            },
            kStepLimit);
    }

    // The spot (x, y) of the frame of the window as it now is, in screen coordinates.
    std::pair<int, int> Spot(Window window, int SkinSpots::*x, int SkinSpots::*y) {
        const WindowGeometry at = m_Xdotool->Geometry(window).value_or(WindowGeometry{});
        const std::optional<SkinSpots> spots = AquaSpots(at.width, at.height);
        if (!spots) {
            ADD_FAILURE() << "the built skin gives no frame spots";
            return {0, 0};
        }
        return {at.x + (*spots).*x, at.y + (*spots).*y};
    }

    bool Click(Window window, int SkinSpots::*x, int SkinSpots::*y) {
        const auto [sx, sy] = Spot(window, x, y);
        return m_Xdotool->ClickAt(sx, sy);
    }

    bool DoubleClick(Window window, int SkinSpots::*x, int SkinSpots::*y) {
        const auto [sx, sy] = Spot(window, x, y);
        return m_Xdotool
            ->Run({"mousemove", "--sync", std::to_string(sx), std::to_string(sy), "click",
                   "--repeat", "2", "--delay", "80", "1"},
                  kStepLimit)
            .has_value();
    }

    // Presses at (x, y), moves by (dx, dy) in steps, releases.
    bool Drag(int x, int y, int dx, int dy) {
        std::vector<std::string> arguments{"mousemove",       "--sync",    std::to_string(x),
                                           std::to_string(y), "mousedown", "1"};
        constexpr int kSteps = 5;
        for (int i = 1; i <= kSteps; ++i) {
            for (const std::string& a :
                 {std::string("sleep"), std::string("0.05"), std::string("mousemove"),
                  std::string("--sync"), std::to_string(x + dx * i / kSteps),
                  std::to_string(y + dy * i / kSteps)}) {
                arguments.push_back(a);
            }
        }
        arguments.insert(arguments.end(), {"sleep", "0.1", "mouseup", "1"});
        return m_Xdotool->Run(arguments, kStepLimit).has_value();
    }

    WindowGeometry m_Last;
};

TEST_F(AppWindowManagerTest, MaximizeRestoreRollUpAndBorderDragAsAPersonDoesThem) {
    // No picture from an earlier run may stand in for this one's.
    std::filesystem::remove(Artifact("maximized"));
    const std::optional<Window> main = StartWithSmallestImage(11, kStepLimit);
    ASSERT_TRUE(main.has_value()) << "the main window did not appear";
    ASSERT_TRUE(WaitUntil(
        [&] {
            m_Last = m_Xdotool->Geometry(*main).value_or(WindowGeometry{});
            return m_Last.width == kDesignedWidth && m_Last.height == kDesignedHeight;
        },
        kStepLimit))
        << "the window showed at " << m_Last;
    const WindowGeometry designed = m_Last;
    const std::optional<Area> published = PublishedWorkArea(m_Probe);
    ASSERT_TRUE(published.has_value()) << "openbox published no work area";
    const WindowGeometry work{published->x, published->y, published->width, published->height};

    ASSERT_TRUE(Click(*main, &SkinSpots::maximizeX, &SkinSpots::maximizeY));
    ASSERT_TRUE(WaitForGeometry(*main, work)) << "maximized to " << m_Last;
    std::this_thread::sleep_for(500ms); // the repaint after the last configure
    EXPECT_TRUE(WritePng(ReadWholeScreen(m_Probe), Artifact("maximized")));

    ASSERT_TRUE(Click(*main, &SkinSpots::maximizeX, &SkinSpots::maximizeY));
    ASSERT_TRUE(WaitForGeometry(*main, designed)) << "restored to " << m_Last;

    ASSERT_TRUE(DoubleClick(*main, &SkinSpots::captionX, &SkinSpots::captionY));
    ASSERT_TRUE(WaitForGeometry(*main, work)) << "the caption maximized to " << m_Last;
    ASSERT_TRUE(DoubleClick(*main, &SkinSpots::captionX, &SkinSpots::captionY));
    ASSERT_TRUE(WaitForGeometry(*main, designed)) << "the caption restored to " << m_Last;

    ASSERT_TRUE(Click(*main, &SkinSpots::rollupX, &SkinSpots::rollupY));
    WindowGeometry rolled = designed;
    rolled.height = kRolledHeight;
    ASSERT_TRUE(WaitForGeometry(*main, rolled)) << "rolled up to " << m_Last;
    ASSERT_TRUE(Click(*main, &SkinSpots::rollupX, &SkinSpots::rollupY));
    ASSERT_TRUE(WaitForGeometry(*main, designed)) << "unrolled to " << m_Last;

    const int borderX = Spot(*main, &SkinSpots::rightBorderX, &SkinSpots::captionY).first;
    ASSERT_GT(borderX, designed.x) << "the skin gives the window no right border";
    ASSERT_TRUE(Drag(borderX, designed.y + designed.height / 2, 120, 0));
    WindowGeometry wider = designed;
    wider.width += 120;
    ASSERT_TRUE(WaitForGeometry(*main, wider)) << "the right border sized to " << m_Last;
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(WritePng(ReadWholeScreen(m_Probe), Artifact("wider")));
}

// On a desktop at 200 % (Xft.dpi 192 in the resource database, as desktops publish it) the
// window's description is laid out at twice its size and its frame comes from the skin drawn at
// twice the size: the window is 800 x 812, the window manager gets the icon drawn at 64 pixels, and
// the frame's parts are found from the skin at half the window's size, doubled. A person drags the
// caption, presses "Upgrade" where it is drawn (the pane starts telling of the search), and closes
// the window with the frame's close button; the shape the X server holds for the window is read
// back at the window's size.
TEST_F(AppWindowManagerTest, AtTwiceTheDensityAPersonMovesUpgradesAndClosesTheWindow) {
    constexpr int kClientWidth = 2 * 392;
    ASSERT_TRUE(m_Server->LoadResources("Xft.dpi: 192\n")) << "xrdb could not load resources";
    const std::optional<Window> main = StartWithSmallestImage(11, kStepLimit);
    ASSERT_TRUE(main.has_value()) << "the main window did not appear";
    constexpr int frameScale = 2;
    ASSERT_TRUE(WaitUntil(
        [&] {
            m_Last = m_Xdotool->Geometry(*main).value_or(WindowGeometry{});
            return m_Last.width == frameScale * kDesignedWidth &&
                   m_Last.height == frameScale * kDesignedHeight;
        },
        kStepLimit))
        << "the window showed at " << m_Last;
    const WindowGeometry shown = m_Last;
    EXPECT_EQ(WindowManagerIcon(m_Probe, *main), BuiltIcon(2 * 32))
        << "the window manager was not given the icon drawn for the density";
    auto spot = [&](int SkinSpots::*x, int SkinSpots::*y) {
        const WindowGeometry at = m_Xdotool->Geometry(*main).value_or(WindowGeometry{});
        const std::optional<SkinSpots> spots =
            AquaSpots(at.width / frameScale, at.height / frameScale);
        EXPECT_TRUE(spots.has_value()) << "the built skin gives no frame spots";
        return spots ? std::pair{at.x + (*spots).*x * frameScale, at.y + (*spots).*y * frameScale}
                     : std::pair{0, 0};
    };

    const auto [captionX, captionY] = spot(&SkinSpots::captionX, &SkinSpots::captionY);
    ASSERT_TRUE(Drag(captionX, captionY, -120, 50));
    WindowGeometry moved = shown;
    moved.x -= 120;
    moved.y += 50;
    ASSERT_TRUE(WaitForGeometry(*main, moved)) << "the caption dragged it to " << m_Last;

    // The pane lies above the buttons; "Upgrade" is the left one, 2 x (0, 297, 184, 338).
    // Plain names, not a structured binding: the lambda below captures them.
    const std::pair<int, int> client = spot(&SkinSpots::clientLeft, &SkinSpots::clientTop);
    const int clientX = client.first;
    const int clientY = client.second;
    const ScreenArea paneBefore = ReadRoot(m_Probe, clientX, clientY + 34, kClientWidth, 546);
    const auto paneChanged = [&] {
        const ScreenArea now = ReadRoot(m_Probe, clientX, clientY + 34, kClientWidth, 546);
        return CountDifferent(now, paneBefore) > 100;
    };
    ASSERT_TRUE(m_Xdotool->ClickAt(clientX + 184, clientY + 635));
    // On a loaded machine a click right after the drag was once lost. A person who sees nothing
    // happen clicks again; a second click on the button of an upgrade already running does
    // nothing, as the button is disabled then.
    if (!WaitUntil(paneChanged, kStepLimit / 6)) {
        std::cout << "no change 20 s after the click on Upgrade; clicking again\n";
        RecordProperty("upgrade_clicked_again", "yes");
        ASSERT_TRUE(m_Xdotool->ClickAt(clientX + 184, clientY + 635));
    }
    EXPECT_TRUE(WaitUntil(paneChanged, kStepLimit))
        << "the pane did not change after two clicks on Upgrade";

    std::this_thread::sleep_for(500ms);
    const std::filesystem::path picture = Artifact("scaled_2x");
    const std::optional<std::string> shot =
        RunForOutput({VO_WINDOW_SHOT, "--settle", "10", std::to_string(*main), picture.string()},
                     EnvironmentWith({}, {"DISPLAY=" + m_Server->Name()}), kStepLimit);
    ASSERT_TRUE(shot.has_value()) << "window-shot failed";
    const std::string size = std::to_string(moved.width) + "x" + std::to_string(moved.height);
    EXPECT_EQ(shot->rfind(size + "+", 0), 0u) << *shot;
    EXPECT_EQ(shot->find(" shape 0 rectangles"), std::string::npos) << *shot;

    const auto [closeX, closeY] = spot(&SkinSpots::closeX, &SkinSpots::closeY);
    ASSERT_TRUE(m_Xdotool->ClickAt(closeX, closeY));
    EXPECT_TRUE(m_App->Wait(Clock::now() + kStepLimit).has_value())
        << "the close button left the utility running";
}

} // namespace
} // namespace x11test
