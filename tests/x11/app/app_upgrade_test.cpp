// The real utility on a private X server, driven with xdotool as a person would drive it: the
// keyboard takes "Upgrade", the final message box is answered, "Quit" is clicked where the skinned
// window draws it, and in another run the skin's own close button ends the utility. The
// boot-loader double on a pseudo-terminal plays the phone and judges what arrived. Screenshots of
// the whole screen before and after are kept in the build's artifacts folder.
#include <gtest/gtest.h>

// After GoogleTest: X's macros (None, Bool, Status) would hide names it uses.
#include "tests/support/wait_until.h"
#include "tests/x11/app/skin_spots.h"
#include "tests/x11/app/utility_display_test.h"
#include "tests/x11/app/window_icon.h"
#include "tools/loader-double/loader_double.h"
#include "tools/make-image/image_maker.h"

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>

namespace x11test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using polling::WaitUntil;

constexpr unsigned kPort = 7;
// Generous bounds, not timings: the machine may be loaded and sanitizer builds are slow.
constexpr auto kStepLimit = 120s;
constexpr auto kUpgradeLimit = 300s;
// The window's place and client size come from its stored description.
constexpr int kWindowLeft = 380;
constexpr int kWindowTop = 116;
constexpr int kClientWidth = 392;
constexpr int kClientHeight = 378;
// Centre of "Quit" in client coordinates.
constexpr int kQuitX = 207 + 184 / 2;
constexpr int kQuitY = 297 + 41 / 2;

class AppUpgradeTest : public UtilityDisplayTest<> {
protected:
    void SetUp() override {
        UtilityDisplayTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // Pictures of an earlier run would pass for this run's.
        for (const char* moment : {"before", "after", "failure"}) {
            std::filesystem::remove(Artifact(moment));
        }
    }

    // Each test keeps its own pictures, so that one test's set-up leaves another's alone.
    [[nodiscard]] std::filesystem::path Artifact(const std::string& moment) const override {
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        return std::filesystem::path(VO_ARTIFACT_DIR) / ("app_" + test + "_" + moment + ".png");
    }

    // The window's part of the screen has stopped changing and, when `before` is given, is not
    // what lay there before.
    bool WaitUntilPainted(const WindowGeometry& at, const ScreenArea& before) {
        ScreenArea last;
        int stillReads = 0;
        return WaitUntil(
            [&] {
                ScreenArea now = ReadRoot(m_Probe, at.x, at.y, at.width, at.height);
                const bool covered =
                    before.pixels.empty() || CountDifferent(now, before) > now.pixels.size() / 4;
                // A caret may blink; a few pixels are allowed to change between reads.
                const bool still = CountDifferent(now, last) < now.pixels.size() / 200;
                stillReads = covered && still ? stillReads + 1 : 0;
                last = std::move(now);
                return stillReads >= 3;
            },
            kStepLimit);
    }

    // Starts the utility and waits until its main window is shown, painted and focused.
    std::optional<std::pair<Window, WindowGeometry>> StartAndWaitForMain() {
        const ScreenArea emptyScreen = ReadWholeScreen(m_Probe);
        if (!StartUtilityHere()) {
            ADD_FAILURE() << "the utility did not start";
            return std::nullopt;
        }
        const std::optional<Window> main =
            FindTopLevel("--name", kMainWindowTitle, None, kStepLimit);
        const std::optional<WindowGeometry> at = main ? m_Xdotool->Geometry(*main) : std::nullopt;
        if (!at) {
            ADD_FAILURE() << "the main window did not appear";
            return std::nullopt;
        }
        const ScreenArea under = Crop(emptyScreen, at->x, at->y, at->width, at->height);
        if (!WaitUntilPainted(*at, under)) {
            ADD_FAILURE() << "the main window never painted";
            return std::nullopt;
        }
        if (!WaitUntilFocused(*main)) {
            ADD_FAILURE() << "the shown window did not take the keyboard focus";
            return std::nullopt;
        }
        return std::pair{*main, *at};
    }

    bool WaitUntilFocused(Window window) {
        return WaitUntil([&] { return m_Xdotool->Focused() == window; }, kStepLimit);
    }
};

TEST_F(AppUpgradeTest, KeyboardUpgradeAgainstTheLoaderDoubleThenQuit) {
    const std::optional<std::vector<std::uint8_t>> image =
        makeimage::MakeImage(makeimage::kMinimumSize + 4321, 20260612);
    ASSERT_TRUE(image.has_value());
    ASSERT_TRUE(WriteFirmwareImage(m_Scratch.Path(), *image));

    loaderdouble::Options phoneOptions;
    phoneOptions.portDir = PortFolder(m_Scratch.Path());
    phoneOptions.port = kPort;
    phoneOptions.regionalCode = 7;
    // The double must outwait the utility's start and the keyboard: the test's own limits end it.
    phoneOptions.hostTimeout =
        std::chrono::duration_cast<loaderdouble::Milliseconds>(kStepLimit * 3 + kUpgradeLimit);
    loaderdouble::LoaderDouble phone(phoneOptions);
    std::string error;
    ASSERT_TRUE(phone.Open(&error)) << error;
    phone.RunInBackground();

    const auto shown = StartAndWaitForMain();
    ASSERT_TRUE(shown.has_value());
    const std::optional<Window> main = shown->first;
    const std::optional<WindowGeometry> mainAt = shown->second;
    EXPECT_EQ(mainAt->x, kWindowLeft);
    EXPECT_EQ(mainAt->y, kWindowTop);
    EXPECT_GE(mainAt->width, kClientWidth);
    EXPECT_GE(mainAt->height, kClientHeight);
    EXPECT_TRUE(WritePng(ReadWholeScreen(m_Probe), Artifact("before")));
    EXPECT_EQ(WindowManagerIcon(m_Probe, *main), BuiltIcon(32))
        << "the window manager was not given the utility's icon";

    // The pane holds the first focus; the next stop in tab order is "Upgrade".
    ASSERT_TRUE(m_Xdotool->Keys({"Tab", "space"}));
    const std::optional<Window> box = FindTopLevel("--class", kUtilityClass, *main, kUpgradeLimit);
    ASSERT_TRUE(box.has_value()) << "no message box after the upgrade";
    const std::optional<WindowGeometry> boxAt = m_Xdotool->Geometry(*box);
    ASSERT_TRUE(boxAt.has_value());
    ASSERT_TRUE(WaitUntilFocused(*box)) << "the message box did not take the keyboard focus";
    EXPECT_TRUE(WaitUntilPainted(*boxAt, {}));
    EXPECT_TRUE(WritePng(ReadWholeScreen(m_Probe), Artifact("after")));

    ASSERT_TRUE(m_Xdotool->Keys({"Return"}));
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (Window id : m_Xdotool->SearchVisible("--class", kUtilityClass)) {
                if (id == *box) {
                    return false;
                }
            }
            return true;
        },
        kStepLimit))
        << "the message box stayed after Enter";
    EXPECT_FALSE(m_App->Poll().has_value()) << "answering the box ended the utility";

    const std::optional<SkinSpots> spots = AquaSpots(mainAt->width, mainAt->height);
    ASSERT_TRUE(spots.has_value());
    ASSERT_TRUE(m_Xdotool->ClickAt(mainAt->x + spots->clientLeft + kQuitX,
                                   mainAt->y + spots->clientTop + kQuitY));
    const std::optional<int> status = m_App->Wait(Clock::now() + kStepLimit);
    ASSERT_TRUE(status.has_value()) << "\"Quit\" did not end the utility";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;

    const loaderdouble::Outcome outcome = phone.Wait();
    EXPECT_TRUE(outcome.Complete()) << outcome.ending;
    EXPECT_TRUE(outcome.checksumGood);
    EXPECT_EQ(outcome.eraseLength, image->size());
    EXPECT_EQ(outcome.image.size(), image->size());
    EXPECT_TRUE(outcome.image == *image) << "the phone received other bytes than the image";
}

TEST_F(AppUpgradeTest, TheSkinsCloseButtonEndsTheUtility) {
    const std::optional<std::vector<std::uint8_t>> image =
        makeimage::MakeImage(makeimage::kMinimumSize, 7);
    ASSERT_TRUE(image.has_value());
    ASSERT_TRUE(WriteFirmwareImage(m_Scratch.Path(), *image));
    const auto shown = StartAndWaitForMain();
    ASSERT_TRUE(shown.has_value());
    const WindowGeometry& at = shown->second;
    const std::optional<SkinSpots> spots = AquaSpots(at.width, at.height);
    ASSERT_TRUE(spots.has_value());
    ASSERT_TRUE(m_Xdotool->ClickAt(at.x + spots->closeX, at.y + spots->closeY));
    const std::optional<int> status = m_App->Wait(Clock::now() + kStepLimit);
    ASSERT_TRUE(status.has_value()) << "the close button did not end the utility";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
}

} // namespace
} // namespace x11test
