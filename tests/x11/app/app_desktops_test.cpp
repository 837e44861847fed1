// The real utility under the window managers people use (openbox and icewm, which stack windows,
// and i3, which tiles them and never minimizes), each on its own Xvfb: whoever changes the
// window's state, the skin's buttons or the manager (xdotool and wmctrl stand for its keys and
// task bar), the window ends where the table says, the manager's `_NET_WM_STATE` agrees, and
// the window still answers its caption buttons. Then the final box of an upgrade: transient for
// the window, a dialog, centred on it and still above it after a click on the window's caption;
// and the manager's close ends the utility. A picture after each step is kept in the build's
// artifacts folder.
#include <gtest/gtest.h>

// After GoogleTest: X's macros (None, Bool, Status) would hide names it uses.
#include "tests/support/wait_until.h"
#include "tests/x11/app/skin_spots.h"
#include "tests/x11/app/utility_display_test.h"
#include "tests/x11/app/window_properties.h"
#include "tools/loader-double/loader_double.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <ostream>
#include <thread>

namespace x11test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using polling::WaitUntil;

constexpr const char* kWmctrl = "/usr/bin/wmctrl";
constexpr unsigned kPort = 3;
// Generous bounds, not timings: the machine may be loaded and sanitizer builds are slow.
constexpr auto kStepLimit = 120s;
constexpr auto kUpgradeLimit = 300s;
// How long a manager that ignores a request is given to show that it does.
constexpr auto kIgnoredGrace = 1500ms;
constexpr int kRolledHeight = 28;
constexpr long kIconicState = 3;

struct Manager {
    const char* name;
    const char* program;
    bool iconifies;
    bool maximizes;
    // How far from the owner's centre the manager may put a box's centre: i3 places floating
    // dialogs itself, centred with its own title bar above them.
    int boxCentring;
};

// A case is listed by its name, not by its bytes, which hold addresses that change per build.
void PrintTo(const Manager& manager, std::ostream* out) {
    *out << manager.name;
}

const Manager kManagers[] = {
    {"openbox", "/usr/bin/openbox", true, true, 1},
    {"icewm", "/usr/bin/icewm", true, true, 1},
    {"i3", "/usr/bin/i3", false, false, 24},
};

// i3 without its first-start questions, with a bar (whose strut the work area leaves free) and
// the utility floating, as its users set it up for such windows.
constexpr const char* kI3Config = R"(# i3 config file (v4)
font pango:DejaVu Sans 8
for_window [class="^M640-upgrade$"] floating enable
bar {
    status_command sh -c 'while :; do echo; sleep 600; done'
    tray_output none
}
)";

class DesktopTest : public UtilityDisplayTest<testing::TestWithParam<Manager>> {
protected:
    void SetUp() override {
        const Manager& manager = GetParam();
        if (access(kWmctrl, X_OK) != 0 || access(manager.program, X_OK) != 0) {
            GTEST_SKIP() << "wmctrl or " << manager.name << " is not installed";
        }
        UtilityDisplayTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        std::vector<std::string> argv{manager.program};
        if (std::string(manager.name) == "openbox") {
            argv.emplace_back("--sm-disable");
        } else if (std::string(manager.name) == "i3") {
            std::ofstream(m_Scratch.Path() / "i3.config") << kI3Config;
            argv.insert(argv.end(), {"-c", (m_Scratch.Path() / "i3.config").string()});
        }
        ASSERT_TRUE(StartWindowManager(argv));
        ASSERT_TRUE(WaitUntil(
            [&] {
                return !AtomNames(m_Probe, DefaultRootWindow(m_Probe), "_NET_SUPPORTED").empty();
            },
            kStepLimit))
            << manager.name << " did not take the display";
    }

    [[nodiscard]] std::filesystem::path Artifact(const std::string& moment) const override {
        return std::filesystem::path(VO_ARTIFACT_DIR) /
               ("desktop_" + std::string(GetParam().name) + "_" + moment + ".png");
    }

    void Picture(const std::string& moment) {
        std::this_thread::sleep_for(300ms); // the repaint after the last configure
        EXPECT_TRUE(WritePng(ReadWholeScreen(m_Probe), Artifact(moment)));
    }

    WindowGeometry Now() { return m_Xdotool->Geometry(m_Main).value_or(WindowGeometry{}); }

    bool WaitForGeometry(const WindowGeometry& expected) {
        return WaitUntil(
            [&] {
                m_Last = Now();
                return m_Last == expected;
            },
            kStepLimit);
    }

    // Bounds that stay put for a while: a manager that ignores a request leaves them so.
    WindowGeometry SettledGeometry() {
        WindowGeometry last = Now();
        WaitUntil(
            [&] {
                std::this_thread::sleep_for(kIgnoredGrace);
                const WindowGeometry now = Now();
                const bool still = now == last;
                last = now;
                return still;
            },
            kStepLimit);
        return last;
    }

    std::pair<int, int> Spot(int SkinSpots::*x, int SkinSpots::*y) {
        const WindowGeometry at = Now();
        const std::optional<SkinSpots> spots = AquaSpots(at.width, at.height);
        if (!spots) {
            ADD_FAILURE() << "the built skin gives no frame spots for " << at;
            return {0, 0};
        }
        return {at.x + (*spots).*x, at.y + (*spots).*y};
    }

    bool Click(int SkinSpots::*x, int SkinSpots::*y) {
        const auto [sx, sy] = Spot(x, y);
        return m_Xdotool->ClickAt(sx, sy);
    }

    bool Wmctrl(const std::vector<std::string>& arguments) {
        std::vector<std::string> argv{kWmctrl};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return RunForOutput(argv, EnvironmentWith({}, {"DISPLAY=" + m_Server->Name()}), kStepLimit)
            .has_value();
    }

    std::string Id() const { return std::to_string(m_Main); }

    bool Iconic() { return IcccmState(m_Probe, m_Main) == kIconicState; }

    // Minimized where the manager minimizes (or left as it was where it does not), then given
    // back the way a task bar gives it back.
    void WaitIconicThenRestore() {
        if (GetParam().iconifies) {
            ASSERT_TRUE(WaitUntil([&] { return Iconic(); }, kStepLimit))
                << "the manager did not minimize the window";
            ASSERT_TRUE(Wmctrl({"-i", "-a", Id()}));
            ASSERT_TRUE(WaitUntil([&] { return !Iconic(); }, kStepLimit))
                << "the manager did not give the window back";
        } else {
            std::this_thread::sleep_for(kIgnoredGrace);
            EXPECT_FALSE(Iconic());
        }
    }

    // The roll-up button rolls the window up and gives it back: the window takes clicks.
    void ExpectResponsive(const WindowGeometry& at) {
        ASSERT_TRUE(Click(&SkinSpots::rollupX, &SkinSpots::rollupY));
        WindowGeometry rolled = at;
        rolled.height = kRolledHeight;
        EXPECT_TRUE(WaitForGeometry(rolled)) << "not responsive: rolled up to " << m_Last;
        ASSERT_TRUE(Click(&SkinSpots::rollupX, &SkinSpots::rollupY));
        EXPECT_TRUE(WaitForGeometry(at)) << "unrolled to " << m_Last;
    }

public:
    // The acts of the table's steps.
    void ManagerMinimizes() {
        ASSERT_TRUE(m_Xdotool->Run({"windowminimize", Id()}, kStepLimit).has_value());
        WaitIconicThenRestore();
    }
    void SkinMinimizes() {
        ASSERT_TRUE(Click(&SkinSpots::minimizeX, &SkinSpots::minimizeY));
        WaitIconicThenRestore();
    }
    void SkinMaximizes() { ASSERT_TRUE(Click(&SkinSpots::maximizeX, &SkinSpots::maximizeY)); }
    void ManagerMaximizes() {
        ASSERT_TRUE(Wmctrl({"-i", "-r", Id(), "-b", "add,maximized_vert,maximized_horz"}));
    }

protected:
    Window m_Main = 0;
    WindowGeometry m_Last;
};

enum class Who { Skin, Manager };
enum class Lands { Start, WorkArea };

struct Step {
    const char* name;
    Who who;
    std::function<void(DesktopTest&)> act;
    Lands lands;
    bool maximized; // `_NET_WM_STATE`, where the manager keeps the maximized states
    bool onlyWhereManagerMaximizes = false;
};

const Step kSteps[] = {
    {"manager_minimize_restore", Who::Manager, [](auto& t) { t.ManagerMinimizes(); }, Lands::Start,
     false},
    {"skin_minimize_manager_restore", Who::Skin, [](auto& t) { t.SkinMinimizes(); }, Lands::Start,
     false},
    {"skin_maximize", Who::Skin, [](auto& t) { t.SkinMaximizes(); }, Lands::WorkArea, true},
    {"skin_restore", Who::Skin, [](auto& t) { t.SkinMaximizes(); }, Lands::Start, false},
    {"manager_maximize", Who::Manager, [](auto& t) { t.ManagerMaximizes(); }, Lands::WorkArea, true,
     true},
    {"skin_restore_manager_maximize", Who::Skin, [](auto& t) { t.SkinMaximizes(); }, Lands::Start,
     false, true},
};

TEST_P(DesktopTest, StatesBoxesAndCloseAgreeWithTheManager) {
    const Manager& manager = GetParam();
    const std::optional<Window> main = StartWithSmallestImage(17, kStepLimit);
    ASSERT_TRUE(main.has_value()) << "the main window did not appear";
    m_Main = *main;
    EXPECT_EQ(ClassHint(m_Probe, m_Main), "m640-upgrade/M640-upgrade");
    const WindowGeometry start = SettledGeometry();
    ASSERT_GT(start.width, 0);
    const Area area = DesktopWorkArea(m_Probe);
    const WindowGeometry work{area.x, area.y, area.width, area.height};
    Picture("start");

    for (const Step& step : kSteps) {
        if (step.onlyWhereManagerMaximizes && !manager.maximizes) {
            continue;
        }
        SCOPED_TRACE(std::string(step.who == Who::Skin ? "the skin: " : "the manager: ") +
                     step.name);
        step.act(*this);
        const WindowGeometry expected = step.lands == Lands::Start ? start : work;
        EXPECT_TRUE(WaitForGeometry(expected))
            << "expected " << expected << ", the window is at " << m_Last;
        EXPECT_EQ(NetMaximized(m_Probe, m_Main), step.maximized && manager.maximizes);
        Picture(step.name);
        if (HasFailure()) {
            return;
        }
        ExpectResponsive(expected);
    }

    // The upgrade's final box, against the phone's double.
    loaderdouble::Options phoneOptions;
    phoneOptions.portDir = PortFolder(m_Scratch.Path());
    phoneOptions.port = kPort;
    phoneOptions.regionalCode = 7;
    phoneOptions.hostTimeout =
        std::chrono::duration_cast<loaderdouble::Milliseconds>(kStepLimit + kUpgradeLimit);
    loaderdouble::LoaderDouble phone(phoneOptions);
    std::string error;
    ASSERT_TRUE(phone.Open(&error)) << error;
    phone.RunInBackground();
    ASSERT_TRUE(m_Xdotool->Run({"windowactivate", "--sync", Id()}, kStepLimit).has_value());
    ASSERT_TRUE(m_Xdotool->Keys({"Tab", "space"}));
    const std::optional<Window> box = FindTopLevel("--class", kUtilityClass, m_Main, kUpgradeLimit);
    ASSERT_TRUE(box.has_value()) << "no box after the upgrade";
    EXPECT_EQ(TransientFor(m_Probe, *box), m_Main);
    const std::vector<std::string> types = AtomNames(m_Probe, *box, "_NET_WM_WINDOW_TYPE");
    EXPECT_EQ(types, std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DIALOG"});
    EXPECT_EQ(ClassHint(m_Probe, *box), "m640-upgrade/M640-upgrade");
    WindowGeometry boxAt;
    const WindowGeometry mainAt = Now();
    EXPECT_TRUE(WaitUntil(
        [&] {
            boxAt = m_Xdotool->Geometry(*box).value_or(WindowGeometry{});
            const int slack = manager.boxCentring;
            return std::abs((boxAt.x + boxAt.width / 2) - (mainAt.x + mainAt.width / 2)) <= slack &&
                   std::abs((boxAt.y + boxAt.height / 2) - (mainAt.y + mainAt.height / 2)) <= slack;
        },
        kStepLimit))
        << "the box at " << boxAt << " is not centred on the window at " << mainAt;
    Picture("box");

    ASSERT_TRUE(Click(&SkinSpots::captionX, &SkinSpots::captionY));
    std::this_thread::sleep_for(kIgnoredGrace);
    const std::vector<Window> stacking = ClientStacking(m_Probe);
    const auto boxPlace = std::find(stacking.begin(), stacking.end(), *box);
    const auto mainPlace = std::find(stacking.begin(), stacking.end(), m_Main);
    ASSERT_NE(boxPlace, stacking.end()) << "the box is not in the manager's stacking list";
    ASSERT_NE(mainPlace, stacking.end());
    EXPECT_GT(boxPlace, mainPlace) << "a click on the window's caption put the box behind it";
    Picture("box_after_caption_click");

    ASSERT_TRUE(
        m_Xdotool->Run({"windowactivate", "--sync", std::to_string(*box)}, kStepLimit).has_value());
    ASSERT_TRUE(m_Xdotool->Keys({"Return"}));
    EXPECT_TRUE(phone.Wait().Complete());

    ASSERT_TRUE(Wmctrl({"-i", "-c", Id()}));
    const std::optional<int> status = m_App->Wait(Clock::now() + kStepLimit);
    ASSERT_TRUE(status.has_value()) << "the manager's close left the utility running";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
}

INSTANTIATE_TEST_SUITE_P(Managers, DesktopTest, testing::ValuesIn(kManagers),
                         [](const testing::TestParamInfo<Manager>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace x11test
