// The station window run on the headless screen against phones on loader doubles: one that takes
// the image, one refused for its regional code, one falling silent mid-transfer, one unplugged
// and plugged again, one whose code is rewritten. Each slot's final words and mark, the counters,
// the images the doubles received, the report file, and pictures of the window at the screen's
// density (1x, and 2x when CTest runs it with VO_SCALE=2).
#include "app/station_application.h"
#include "firmware/station/report_file.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"
#include "platform/vcl/testing/testing.h"
#include "platform/win/automation/automation.h"
#include "platform/win/controls/dialog.h"
#include "station_window/station_form.h"
#include "tests/station/station_fixture.h"
#include "tests/support/wait_until.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <thread>

namespace stationtest {
namespace {

using namespace std::chrono_literals;
using loaderdouble::FaultKind;
using loaderdouble::Step;

// Generous: a silent phone is given up after the link's own time-out.
constexpr auto kLimit = 90s;

// Reads the whole file in binary mode, so line endings come through unchanged and LineCount sees
// each newline as written.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts newline characters only, so a last line without a trailing newline is not counted.
std::size_t LineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Integer arithmetic truncates the density to a whole multiple of 96 dpi. For example, 96 gives
// 960/96/10 = 1, so "1x"; 192 gives 2, so "2x"; 144 gives 1440/96 = 15, then 15/10 = 1, so "1x".
std::string ScaleName() {
    return std::to_string(vcl::Screen->PixelsPerInch() * 10 / 96 / 10) + "x";
}

// Extends StationTest with one station form per test. It adds helpers to open the form, pump its
// message loop until a condition holds, find a slot by port, and save a picture of the window.
class StationWindowTest : public StationTest {
protected:
    // Switches to the headless screen before each test. The application is prepared once per
    // process, and pending messages are drained before the test starts.
    void SetUp() override {
        vcl::testing::UseHeadlessScreen();
        // A function-local static is initialised only once, so later tests in the same process
        // skip PrepareStationApplication.
        static const bool prepared = [] {
            PrepareStationApplication();
            return true;
        }();
        (void)prepared;
        vcl::testing::RunUntilIdle();
    }

    // Frees the form only if Open created one. The final idle pass lets the messages caused by
    // freeing it settle before the next test.
    void TearDown() override {
        if (m_Form != nullptr) {
            m_Form->Free(); // interrupts a run still going
        }
        vcl::testing::RunUntilIdle();
    }

    // `keepers` record the first run. `reopen` opens fresh keepers for each later run, as the
    // Start after Stop in the first test relies on. Whatever image path `options` carries is
    // replaced by the fixture's image file. The form stays owned through m_Form and is freed in
    // TearDown.
    TStationForm& Open(TStationOptions options, TRecordKeepers keepers = {},
                       TOpenKeepers reopen = {}) {
        vcl::Application->CreateForm(TStationForm::StaticClass(), &m_Form);
        options.image = m_ImageFile.string();
        TRecordOrigin origin{
            "bench", "m640-station test", {"image.bin", ImageBytes().size(), "0123456789abcdef"}};
        m_Form->Begin({std::move(options), StationImage(), std::move(origin), std::move(reopen)},
                      std::move(keepers));
        m_Form->Show();
        vcl::testing::RunUntilIdle();
        return *m_Form;
    }

    // Runs the window's loop until `done` holds; false when the limit passed first.
    static bool RunUntil(const std::function<bool()>& done) {
        // The deadline is fixed before the first check, so the whole wait, not each pass, is
        // bounded by kLimit.
        const auto deadline = std::chrono::steady_clock::now() + kLimit;
        // `done` is checked before each pump, so a condition that already holds returns at once.
        // The 5 ms sleep lets the loader threads make progress instead of spinning.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            vcl::testing::RunUntilIdle();
            std::this_thread::sleep_for(5ms);
        }
        // One more idle pass handles messages posted along with the change that made `done` true,
        // before the caller asserts on the window.
        vcl::testing::RunUntilIdle();
        return true;
    }

    // Linear search over the form's slots by port. Returns nullptr while no slot has that port
    // yet, which is why tests wrap it in RunUntil.
    [[nodiscard]] const TStationSlot* SlotOf(std::uint16_t port) const {
        for (const TStationSlot* slot : m_Form->Slots()) {
            if (slot->State().port == port) {
                return slot;
            }
        }
        return nullptr;
    }

    // A slot counts as judged once its verdict is anything other than None; a missing slot is not
    // judged.
    [[nodiscard]] bool Judged(std::uint16_t port) const {
        const TStationSlot* slot = SlotOf(port);
        return slot != nullptr && slot->State().verdict != TSlotVerdict::None;
    }

    // Pictures go to artifacts/<stem>_<scale>.png under the working directory. A failed ASSERT
    // here returns from Shoot only, not from the test.
    void Shoot(const std::string& stem) {
        std::filesystem::create_directories("artifacts");
        const std::string path = "artifacts/" + stem + "_" + ScaleName() + ".png";
        ASSERT_TRUE(automation::ScreenshotWindow(m_Form->Handle(), path)) << path;
    }

    // Null until Open is called; TearDown relies on that.
    TStationForm* m_Form = nullptr;
};

TEST_F(StationWindowTest, EverySlotEndsWithItsWordsAndMarkAndAReplugIsFlashedAgain) {
    // Keeps the port-54 double present after it finishes, so the test can unplug it and plug a
    // second phone into the same port.
    const auto stay = [](loaderdouble::Options& o) { o.stayAfterFinish = true; };
    Plug(51, 7);
    Plug(52, 255);
    // The port-53 double hangs at its third block acknowledgement, so the transfer stops after two
    // acknowledged blocks.
    Plug(53, 7, [](loaderdouble::Options& o) {
        o.fault = loaderdouble::Fault{Step::BlockAck, FaultKind::Hang, 3};
    });
    Plug(54, 7, stay);
    Plug(55, 254);
    TStationOptions options;
    options.ports = {51, 52, 53, 54, 55};
    options.noRecords = true;
    options.report = m_Dir.Path() / "report.jsonl";
    // On failure the lambda returns an empty optional and leaves the reason in `why`. It serves
    // both the first run here and every later run through `reopen`.
    const TOpenKeepers openKeepers = [report = options.report](std::string& why) {
        std::optional<TRecordKeepers> keepers;
        if (std::unique_ptr<TReportFile> file = TReportFile::Open(report, why)) {
            keepers.emplace();
            keepers->push_back(std::move(file));
        }
        return keepers;
    };
    std::string why;
    // The first keepers are opened here rather than by the form, so a failure to open the report
    // shows its reason in the assertion.
    std::optional<TRecordKeepers> firstKeepers = openKeepers(why);
    ASSERT_TRUE(firstKeepers) << why;
    TStationForm& form = Open(options, std::move(*firstKeepers), openKeepers);

    ASSERT_TRUE(RunUntil([&] {
        return Judged(51) && Judged(52) && Judged(53) && Judged(54) && Judged(55);
    })) << form.LabelStatus->Caption();
    Shoot("station_window_verdicts");

    // The same slot object is watched through the unplug and replug, so its pointer stays in use
    // below.
    const TStationSlot* replugged = SlotOf(54);
    ASSERT_NE(replugged, nullptr);
    // Unplugging hands back what the double received; the first phone on port 54 must hold the
    // complete image.
    const loaderdouble::Outcome first = Unplug(54);
    EXPECT_TRUE(first.Complete());
    EXPECT_EQ(first.image, ImageBytes());
    // A hand swapping phones takes longer than the station's look at the listing.
    std::this_thread::sleep_for(500ms);
    Plug(54, 7, stay);
    // First wait for the old verdict to clear, which shows the new phone answered. Only then wait
    // for a verdict, so the first phone's verdict is not mistaken for the second's.
    ASSERT_TRUE(RunUntil([&] { return replugged->State().verdict == TSlotVerdict::None; }));
    ASSERT_TRUE(RunUntil([&] { return Judged(54); }));
    // Four upgrades: ports 51 and 55, and port 54 twice. Two failures: the refused code on 52 and
    // the silent phone on 53.
    EXPECT_EQ(form.LabelCounters->Caption(), "Upgraded: 4    Failed: 2    Running: 0");
    Shoot("station_window_replugged");

    // Stop: no new phone; the run ends and the button offers to start again.
    vcl::testing::Click(*form.ButtonStop);
    ASSERT_TRUE(RunUntil([&] { return !form.Running(); }));
    EXPECT_EQ(form.ButtonStop->Caption(), "Start");
    // The exit status is 1 because the run had failures.
    EXPECT_EQ(form.ExitStatus(), 1) << "two phones failed";

    struct TExpected {
        std::uint16_t port;
        std::string wordsStart;
        TSlotVerdict verdict;
        int percent; // of the bar: how far the image went
    };
    const TExpected expected[] = {
        {51, "upgraded in ", TSlotVerdict::Upgraded, 100},
        {52, "failed: regional code 255 (empty) refused; the phone was left untouched",
         TSlotVerdict::Failed, 0},
        // Silent after its third block: the bar shows the two acknowledged, under 1 %.
        {53, "failed: no answer to the transfer", TSlotVerdict::Failed, 0},
        {54, "upgraded in ", TSlotVerdict::Upgraded, 100},
        {55, "upgraded in ", TSlotVerdict::Upgraded, 100},
    };
    for (const TExpected& e : expected) {
        const TStationSlot* slot = SlotOf(e.port);
        ASSERT_NE(slot, nullptr) << e.port;
        EXPECT_TRUE(slot->State().words.starts_with(e.wordsStart))
            << e.port << ": " << slot->State().words;
        EXPECT_EQ(slot->State().verdict, e.verdict) << e.port;
        EXPECT_EQ(slot->State().percent, e.percent) << e.port;
        // Spoken() must contain the verdict word, not only the visible mark.
        EXPECT_NE(slot->Spoken().find(VerdictWord(e.verdict)), std::string::npos) << slot->Spoken();
    }

    for (const unsigned port : {51u, 55u}) {
        const loaderdouble::Outcome outcome = Unplug(port);
        EXPECT_TRUE(outcome.Complete()) << port;
        EXPECT_EQ(outcome.image, ImageBytes()) << port;
    }
    const loaderdouble::Outcome second = Unplug(54);
    EXPECT_TRUE(second.Complete());
    EXPECT_EQ(second.image, ImageBytes());
    // The refused phone's double never saw an erase, so no erase length was recorded.
    EXPECT_FALSE(Unplug(52).eraseLength.has_value()) << "a refused phone must not be erased";
    EXPECT_FALSE(Unplug(53).Complete());

    // The same records as m640-flash: one line per phone, the re-plugged one twice.
    EXPECT_EQ(LineCount(ReadFile(options.report)), 6u) << ReadFile(options.report);

    // Start: a new run with its keepers opened anew takes the next phone and keeps its record.
    vcl::testing::Click(*form.ButtonStop);
    EXPECT_TRUE(form.Running());
    EXPECT_EQ(form.ButtonStop->Caption(), "Stop");
    Plug(51, 7);
    const TStationSlot* again = SlotOf(51);
    // The slot for 51 still shows Upgraded from the first run. Waiting for None shows the new
    // phone has been taken.
    ASSERT_TRUE(RunUntil([&] { return again->State().verdict == TSlotVerdict::None; }));
    ASSERT_TRUE(RunUntil([&] { return Judged(51); }));
    EXPECT_EQ(again->State().verdict, TSlotVerdict::Upgraded);
    // The counters carry over from the first run rather than restarting.
    EXPECT_EQ(form.LabelCounters->Caption(), "Upgraded: 5    Failed: 2    Running: 0");
    vcl::testing::Click(*form.ButtonStop);
    ASSERT_TRUE(RunUntil([&] { return !form.Running(); }));
    // The exit status covers only the second run, which had no failure.
    EXPECT_EQ(form.ExitStatus(), 0) << "the second run upgraded its one phone";
    EXPECT_EQ(Unplug(51).image, ImageBytes());
    // The report grows from six to seven lines, so the reopened keepers add to the file instead of
    // replacing it.
    EXPECT_EQ(LineCount(ReadFile(options.report)), 7u) << ReadFile(options.report);
}

TEST_F(StationWindowTest, StopOnceLetsPhonesRunAndStopTwiceInterruptsThem) {
    Plug(61, 7, [](loaderdouble::Options& o) { o.baud = 115200; });
    TStationOptions options;
    options.ports = {61};
    options.noRecords = true;
    TStationForm& form = Open(options);
    const TStationSlot* slot = nullptr;
    // Waits until the slot exists and its words show the transfer has begun, so the stop request
    // lands mid-transfer.
    ASSERT_TRUE(RunUntil([&] {
        slot = SlotOf(61);
        return slot != nullptr && slot->State().words.starts_with("sending");
    }));

    vcl::testing::Click(*form.ButtonStop);
    // After one press the button offers the harder stop.
    EXPECT_EQ(form.ButtonStop->Caption(), "Stop now");
    ASSERT_TRUE(RunUntil([&] {
        return form.LabelStatus->Caption() ==
               "waiting for 1 upgrade to end; press Stop again to stop them now";
    })) << form.LabelStatus->Caption();
    // The first request takes no new phone but lets this one go on.
    const std::string before = slot->State().words;
    // The words changing after the first request shows the transfer went on.
    ASSERT_TRUE(RunUntil([&] { return slot->State().words != before; }));
    EXPECT_TRUE(form.Running());
    EXPECT_EQ(slot->State().verdict, TSlotVerdict::None);
    Shoot("station_window_sending");

    vcl::testing::Click(*form.ButtonStop);
    ASSERT_TRUE(RunUntil([&] { return !form.Running(); }));
    // The exit status is 130 when phones were interrupted; the double never got the whole image.
    EXPECT_EQ(form.ExitStatus(), 130);
    EXPECT_EQ(slot->State().verdict, TSlotVerdict::Failed);
    EXPECT_EQ(slot->State().words, "failed: interrupted during the transfer");
    EXPECT_EQ(form.ButtonStop->Caption(), "Start");
    EXPECT_FALSE(Unplug(61).Complete());
}

TEST_F(StationWindowTest, ClosingWhilePhonesRunAsksFirstThenInterruptsThem) {
    Plug(62, 7, [](loaderdouble::Options& o) { o.baud = 115200; });
    TStationOptions options;
    options.ports = {62};
    options.noRecords = true;
    TStationForm& form = Open(options);
    // The slot is waited on until its phone is in hand, so closing finds one phone running and
    // asks first.
    ASSERT_TRUE(RunUntil([&] {
        const TStationSlot* slot = SlotOf(62);
        return slot != nullptr && slot->State().inHand;
    }));

    struct TAnswer {
        int button;
        bool stillRunning;
    };
    // The first answer, No, must leave the run going; the second, Yes, must stop it.
    for (const TAnswer answer : {TAnswer{win::IDNO, true}, TAnswer{win::IDYES, false}}) {
        std::string question;
        vcl::testing::TScript script;
        // The script finds the message box opened by Close, keeps its text, and clicks the given
        // answer. It returns false while no box exists yet.
        script.Then([&] {
            const win::HWND box = vcl::testing::FindMessageBox();
            if (box == nullptr) {
                return false;
            }
            question = vcl::testing::MessageBoxText(box);
            return vcl::testing::InjectMessageBoxClick(box, answer.button);
        });
        script.SetGiveUpTicks(3000);
        script.Start();
        form.Close();
        // Close() returns while the script is still pending; RunUntilDone must see the click go
        // through before its give-up limit.
        ASSERT_TRUE(script.RunUntilDone());
        EXPECT_EQ(question, "1 phone is being upgraded. Stop and close now? An interrupted "
                            "phone has to be flashed again.");
        EXPECT_EQ(form.Running(), answer.stillRunning);
    }
    // Closing with Yes interrupts the phone, so the exit status is 130 as with a second Stop.
    EXPECT_EQ(form.ExitStatus(), 130);
    EXPECT_FALSE(Unplug(62).Complete());
}

TEST_F(StationWindowTest, ThirtyTwoWaitingSlotsFollowTheWindowsSizeWithoutOverlap) {
    TStationOptions options;
    // Ports 201 to 232 have no doubles plugged, so every slot stays at "waiting".
    for (std::uint16_t port = 201; port <= 232; ++port) {
        options.ports.push_back(port);
    }
    options.noRecords = true;
    TStationForm& form = Open(options);
    ASSERT_TRUE(RunUntil([&] { return form.Slots().size() == 32; }));
    Shoot("station_window_32_waiting");
    // Integer density factor: 1 at 96 dpi, 2 at 192 dpi. The smallest size is scaled by it so it
    // is the same in physical terms.
    const int scale = vcl::Screen->PixelsPerInch() / 96;
    for (const vcl::TSize client : {vcl::TSize{form.ClientWidth(), form.ClientHeight()},
                                    vcl::TSize{1100, 800}, vcl::TSize{520 * scale, 360 * scale}}) {
        form.SetClientWidth(client.cx);
        form.SetClientHeight(client.cy);
        vcl::testing::RunUntilIdle();
        // Asserts the requested client size was taken, so the checks below test the intended size.
        ASSERT_EQ(form.ClientWidth(), client.cx);
        ASSERT_EQ(form.ClientHeight(), client.cy);
        const vcl::TRect status = form.LabelStatus->BoundsRect();
        const vcl::TRect button = form.ButtonStop->BoundsRect();
        for (std::size_t i = 0; i < form.Slots().size(); ++i) {
            const vcl::TRect a = form.Slots()[i]->BoundsRect();
            EXPECT_EQ(form.Slots()[i]->State().words, "waiting");
            EXPECT_GT(a.right - a.left, 0);
            EXPECT_GT(a.bottom - a.top, 0);
            EXPECT_LE(a.right, form.ClientWidth()) << client.cx;
            // Slots must lie below the button and above the status label at every size.
            EXPECT_LE(a.bottom, status.top) << client.cy;
            EXPECT_GE(a.top, button.bottom) << client.cy;
            for (std::size_t j = i + 1; j < form.Slots().size(); ++j) {
                const vcl::TRect b = form.Slots()[j]->BoundsRect();
                const bool overlap =
                    a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
                EXPECT_FALSE(overlap) << client.cx << "x" << client.cy << ": " << i << ", " << j;
            }
        }
    }
    Shoot("station_window_32_small");

    // No phone running: the window closes without asking, and the run ends as stopped (none
    // found), not as interrupted.
    bool asked = false;
    vcl::testing::TScript script;
    script.Then([&] {
        const win::HWND box = vcl::testing::FindMessageBox();
        asked = box != nullptr;
        return asked && vcl::testing::InjectMessageBoxClick(box, win::IDNO);
    });
    // A short give-up limit is used here because no box is expected.
    script.SetGiveUpTicks(50);
    script.Start();
    form.Close();
    // The script is stopped explicitly, since its step never succeeds when no box appears.
    script.Stop();
    EXPECT_FALSE(asked);
    EXPECT_FALSE(form.Running());
    // The exit status is 1, as a stopped run with no phone found, not 130 as an interrupted one.
    EXPECT_EQ(form.ExitStatus(), 1);
}

} // namespace
} // namespace stationtest
