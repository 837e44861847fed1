// Whole upgrades through the real window: the pane, the bar and the boxes as a person sees them,
// and what the loader double received.
#include "records/store/record_queries.h"
#include "records/store/store_target.h"
#include "tests/e2e/scene.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <regex>

namespace e2e {
namespace {

using loaderdouble::Fault;
using loaderdouble::FaultKind;
using loaderdouble::Step;

// Port number of the loader double; the pane names it as "Detect the COM port65" and the stored
// record as "COM65".
constexpr unsigned kPhonePort = 65;
constexpr std::size_t kMultipleSize = 4'412'000; // 1103 blocks of 4000
// 4,409,453 is 1102 full blocks of 4000 (4,408,000 bytes) plus a last block of 1453, so this size
// exercises a short final block.
constexpr std::size_t kOddSize = 4'409'453;      // the smallest passing image; odd
// The boxes' texts carry trailing spaces and are compared exactly, so the padding is part of the
// expected text.
constexpr const char* kCompleteBox = "Upgrade Complete.          ";
constexpr const char* kFailedBox = "Upgrade failed.            ";

// The pane's opening lines, shown before any port is found; every pane check begins with them,
// followed by the detected-port line.
const std::string kSearchLines = "Open files is finished\r\n"
                                 "Begin to detect the COM port,Please wait the moment!\r\n"
                                 "Detect the COM processes about 15~30 seconds!!\r\n";

// Builds a regular-expression fragment: the prefix, the time text (whose pattern ends in a
// newline), then a literal "." and CRLF. The prefix is used as a pattern unescaped, so it must
// hold no regex special characters.
std::string Stamp(const std::string& prefix) {
    return prefix + kTimeTextPattern + "\\.\r\n";
}

// Ends the scenario the way a person would after the final box.
void AnswerAndQuit(Driver& d) {
    // The state is reported after the box is answered and before quitting, so each attempt leaves
    // its "box-port-open" and "upgrade-enabled" records.
    d.AnswerBox().ReportState().PressQuit();
}

// Milliseconds between the host's last byte before the finish byte and the finish byte.
double PauseBeforeFinish(const std::vector<TranscriptLine>& transcript) {
    // Walks backwards from the last line to index 1; index 0 is skipped because no host line can
    // come before it. An empty transcript runs no iteration.
    for (std::size_t i = transcript.size(); i-- > 1;) {
        const TranscriptLine& line = transcript[i];
        // The finish byte is recognised only as a host line holding the single byte 0x60; the
        // latest such line is used.
        if (line.fromHost && line.bytes == std::vector<std::uint8_t>{0x60}) {
            // Looks back for the nearest earlier host line, skipping the double's lines; if there
            // is none, the outer loop goes on to an earlier finish byte.
            for (std::size_t j = i; j-- > 0;) {
                if (transcript[j].fromHost) {
                    return line.ms - transcript[j].ms;
                }
            }
        }
    }
    // No finish byte, or none with a host byte before it, gives -1, which fails the pause check
    // below.
    return -1;
}

// One scenario: the regional code the double reports and the size of the image written.
struct CompleteCase {
    const char* name;
    std::uint8_t code;
    std::size_t size;
};

void PrintTo(const CompleteCase& c, std::ostream* os) {
    *os << c.name;
}

class CompleteUpgradeTest : public ::testing::TestWithParam<CompleteCase> {};

TEST_P(CompleteUpgradeTest, PhoneReceivesEverythingAndThePaneTellsEachStage) {
    const CompleteCase& c = GetParam();
    Scene scene;
    const auto image = scene.WriteImage(c.size);
    auto options = scene.LoaderOptions(kPhonePort);
    options.regionalCode = c.code;
    scene.AddLoader(options);

    const ChildResult child = scene.Run([](Driver& d) {
        d.PressUpgrade();
        AnswerAndQuit(d);
    });

    EXPECT_TRUE(child.exited);
    EXPECT_EQ(child.exitCode, 0);
    EXPECT_EQ(child.All("box"), std::vector<std::string>{kCompleteBox});
    EXPECT_EQ(child.Last("box-port-open"), "0");
    EXPECT_EQ(child.Last("upgrade-enabled"), "1");

    const loaderdouble::Outcome& phone = scene.Outcome();
    // Each press of Upgrade runs 50 sync cycles; the erase-failure test expects 100 after two
    // presses.
    EXPECT_EQ(phone.syncCycles, 50u);
    EXPECT_EQ(phone.eraseLength, c.size);
    EXPECT_TRUE(phone.image == image) << "image differs, " << phone.image.size() << " bytes";
    EXPECT_TRUE(phone.checksumGood);
    EXPECT_TRUE(phone.accepted);
    EXPECT_TRUE(phone.finished);
    // The host must pause about a second before sending the finish byte; 990 ms is the lower bound
    // accepted.
    EXPECT_GE(PauseBeforeFinish(scene.Transcript(kPhonePort)), 990.0);

    // The transfer bar counts bytes up to the size and wraps.
    const auto transfer = child.Positions(static_cast<int>(c.size));
    ASSERT_FALSE(transfer.empty());
    // Sorted up to the last position only, because the bar wraps back to 0 at the end; the last
    // one is checked as 0 on its own.
    EXPECT_TRUE(std::is_sorted(transfer.begin(), transfer.end() - 1));
    EXPECT_GT(*std::max_element(transfer.begin(), transfer.end()), 0);
    EXPECT_EQ(transfer.back(), 0);

    const std::string detected = kSearchLines + "Detect the COM port65\r\n";
    const std::string stages = Stamp("Begin to renew data:  ") + Stamp("Flash data success: ") +
                               Stamp("Transmit the data:  ");
    const std::string finalPane = child.Last("pane");
    // Code 7 needs no write, so the double's codeSet stays empty and the final pane still holds
    // every stage; any other accepted code (254 here) makes the host write 7, after which the pane
    // shows only the confirmation line.
    if (c.code == 7) {
        EXPECT_FALSE(phone.codeSet.has_value());
        EXPECT_TRUE(std::regex_match(
            finalPane, std::regex(detected + stages + Stamp("Transmit the data is success:"))))
            << finalPane;
    } else {
        EXPECT_EQ(phone.codeSet, std::optional<std::uint8_t>(7));
        EXPECT_EQ(finalPane, "SetNationalCode OK!!!\r\n");
        // The pane was emptied after the transfer; what it showed during it is still checked.
        const auto panes = child.All("pane");
        // Searches every pane record, since the final pane no longer shows the stages.
        EXPECT_TRUE(std::any_of(panes.begin(), panes.end(), [&](const std::string& pane) {
            return std::regex_match(pane, std::regex(detected + stages));
        }));
    }
}

// The two cases split the variations: a size that is an exact multiple of 4000 with code 7, and
// the odd size with code 254, which also needs the code write.
INSTANTIATE_TEST_SUITE_P(Upgrade, CompleteUpgradeTest,
                         ::testing::Values(CompleteCase{"Code7MultipleOf4000", 7, kMultipleSize},
                                           CompleteCase{"Code254OddSize", 254, kOddSize}),
                         [](const auto& info) { return std::string(info.param.name); });

// "pane" is the text expected after the detected-port line; "box" is the one box expected.
struct RefusedCase {
    const char* name;
    std::uint8_t code;
    bool readTimesOut;
    const char* pane;
    const char* box;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedCodeTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCodeTest, EndsTheProcessBeforeAnythingIsErased) {
    const RefusedCase& c = GetParam();
    Scene scene;
    scene.WriteImage(kOddSize);
    auto options = scene.LoaderOptions(kPhonePort);
    options.regionalCode = c.code;
    if (c.readTimesOut) {
        // The double stays silent at its first code step, so the host's read of the code times
        // out.
        options.fault = Fault{Step::Code, FaultKind::Silence, 1};
    }
    scene.AddLoader(options);

    // Quit is never pressed: after a refusal the process ends once the box is answered, and still
    // exits with code 0.
    const ChildResult child = scene.Run([](Driver& d) { d.PressUpgrade().AnswerBox(); });

    EXPECT_TRUE(child.exited);
    EXPECT_EQ(child.exitCode, 0);
    EXPECT_EQ(child.All("box"), std::vector<std::string>{c.box});
    EXPECT_EQ(child.Last("pane"), kSearchLines + "Detect the COM port65\r\n" + c.pane);
    // An empty erase length shows that the refusal came before any erase.
    EXPECT_FALSE(scene.Outcome().eraseLength.has_value());
    EXPECT_FALSE(scene.Outcome().finished);
}

INSTANTIATE_TEST_SUITE_P(
    Upgrade, RefusedCodeTest,
    ::testing::Values(
        RefusedCase{"EmptyCode255", 255, false, "System Error: GetNationalCode PH Error !!!\r\n",
                    "Check National Code Empty!!!"},
        RefusedCase{"OtherCode", 3, false, "System Error: GetNationalCode PH Error !!!\r\n",
                    "Check National Version failed !!!"},
        // A fresh process still holds code 0, which is refused like any other code.
        RefusedCase{"ReadTimesOut", 7, true,
                    "GetNationalCode Error !!!\r\nSystem Error: GetNationalCode PH Error !!!\r\n",
                    "Check National Version failed !!!"}),
    [](const auto& info) { return std::string(info.param.name); });

// The double answers its second progress step with a wrong byte, so the first press fails during
// erase; the port stays open ("box-port-open" 1) and the second press completes the upgrade.
TEST(UpgradeFailureTest, EraseFailureLeavesThePortOpenAndASecondPressWorks) {
    Scene scene;
    const auto image = scene.WriteImage(kMultipleSize);
    auto options = scene.LoaderOptions(kPhonePort);
    options.regionalCode = 7;
    options.fault = Fault{Step::Progress, FaultKind::WrongByte, 2};
    scene.AddLoader(options);

    const ChildResult child = scene.Run([](Driver& d) {
        // ReportState comes between the presses so that the first attempt's state is recorded
        // separately.
        d.PressUpgrade().AnswerBox().ReportState().PressUpgrade();
        AnswerAndQuit(d);
    });

    EXPECT_EQ(child.exitCode, 0);
    EXPECT_EQ(child.All("box"),
              (std::vector<std::string>{"Flash data failed!         ", kCompleteBox}));
    EXPECT_EQ(child.All("box-port-open"), (std::vector<std::string>{"1", "0"}));
    EXPECT_EQ(child.All("upgrade-enabled"), (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(scene.Outcome().syncCycles, 100u);
    EXPECT_TRUE(scene.Outcome().Complete());
    EXPECT_TRUE(scene.Outcome().image == image);
}

TEST(UpgradeFailureTest, TransferFailureStillSendsTheFinishByte) {
    Scene scene;
    scene.WriteImage(kMultipleSize);
    auto options = scene.LoaderOptions(kPhonePort);
    options.regionalCode = 7;
    options.keepAlives = 3;
    // A wrong byte at the second block acknowledgement stops the transfer after two blocks, 2 ×
    // 4000 = 8000 bytes received.
    options.fault = Fault{Step::BlockAck, FaultKind::WrongByte, 2};
    scene.AddLoader(options);

    const ChildResult child = scene.Run([](Driver& d) {
        d.PressUpgrade();
        AnswerAndQuit(d);
    });

    EXPECT_EQ(child.exitCode, 0);
    EXPECT_EQ(child.All("box"), std::vector<std::string>{kFailedBox});
    EXPECT_EQ(child.Last("box-port-open"), "0");
    EXPECT_EQ(child.Last("upgrade-enabled"), "1");
    // The transfer stage began, but its success line never appeared.
    EXPECT_EQ(child.Last("pane").find("Transmit the data is success:"), std::string::npos);
    EXPECT_NE(child.Last("pane").find("Transmit the data:  "), std::string::npos);
    EXPECT_TRUE(scene.Outcome().faultInjected);
    EXPECT_EQ(scene.Outcome().image.size(), 8000u);
    // The finish byte is sent even after the transfer has failed.
    EXPECT_TRUE(scene.Outcome().finished);
}

TEST(UpgradeFailureTest, FailedCodeWriteIsReportedButTheUpgradeCompletes) {
    Scene scene;
    scene.WriteImage(kOddSize);
    auto options = scene.LoaderOptions(kPhonePort);
    options.regionalCode = 254;
    // Echoes: 50 of 'X', then 'R', 'V' and 'T': the 'T' confirmation is the 53rd.
    options.fault = Fault{Step::Confirm, FaultKind::WrongByte, 53};
    scene.AddLoader(options);

    const ChildResult child = scene.Run([](Driver& d) {
        d.PressUpgrade();
        AnswerAndQuit(d);
    });

    EXPECT_EQ(child.exitCode, 0);
    EXPECT_EQ(child.All("box"), std::vector<std::string>{kCompleteBox});
    // The pane reports the failed code write, yet the box still says the upgrade completed and the
    // double's codeSet stays empty.
    EXPECT_EQ(child.Last("pane"), "SetNationalCode Error !!!\r\n");
    EXPECT_TRUE(scene.Outcome().faultInjected);
    EXPECT_TRUE(scene.Outcome().accepted);
    EXPECT_FALSE(scene.Outcome().codeSet.has_value());
    EXPECT_TRUE(scene.Outcome().finished);
}

TEST(UpgradeQuitTest, QuitWhileWaitingForAnAcknowledgementEndsAtOnce) {
    Scene scene;
    scene.WriteImage(kOddSize);
    auto options = scene.LoaderOptions(kPhonePort);
    options.regionalCode = 7;
    // Keep-alives for ten seconds, then no acknowledgement at all.
    options.keepAlives = 50;
    options.keepAliveInterval = std::chrono::milliseconds(200);
    // After the keep-alives (50 × 200 ms = 10 s) the first block acknowledgement never comes.
    options.fault = Fault{Step::BlockAck, FaultKind::Silence, 1};
    scene.AddLoader(options);

    const ChildResult child = scene.Run([](Driver& d) {
        // Waiting for the transfer stage and then 500 ms more puts the click inside the host's
        // wait for an acknowledgement.
        d.PressUpgrade().WaitPane("Transmit the data:  ").WaitMs(500).PressQuit();
    });

    EXPECT_TRUE(child.exited);
    EXPECT_EQ(child.exitCode, 0);
    EXPECT_TRUE(child.All("box").empty());
    const std::int64_t quitAt = child.TimeOf("pressed Button_Exit_System");
    ASSERT_GT(quitAt, 0);
    // Well inside the keep-alive time: the click was handled at the next read.
    EXPECT_LT(child.endedAtMs - quitAt, 5000);
    EXPECT_FALSE(scene.Outcome().finished);
    // Only the first block of 4000 bytes reached the double before the quit.
    EXPECT_EQ(scene.Outcome().image.size(), 4000u);
}

// Given a store, the window keeps the same record of each phone as a station: the upgraded one,
// and a refused one before the process ends.
TEST(UpgradeRecordTest, TheWindowKeepsARecordOfEachPhoneItTouched) {
    struct TCase {
        const char* name;
        std::uint8_t code;
        bool upgraded;
        const char* reason;
    };
    const TCase cases[] = {
        {"upgraded", 7, true, ""},
        {"refused", 3, false, "regional code 3 refused; the phone was left untouched"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        const auto image = scene.WriteImage(kMultipleSize);
        auto options = scene.LoaderOptions(kPhonePort);
        options.regionalCode = c.code;
        scene.AddLoader(options);
        // Each case builds its own Scene, so each gets a fresh database file in its own working
        // directory.
        const std::filesystem::path file = scene.WorkDir() / "records.sqlite";
        const ChildResult child = scene.Run([&](Driver& d) {
            // Records are turned on before Upgrade is pressed, so the touched phone is written to
            // this store.
            d.KeepRecordsIn(file);
            d.PressUpgrade();
            AnswerAndQuit(d);
        });
        EXPECT_EQ(child.exitCode, 0);
        const auto records = ListRecords(*Connect({TSqlDialect::Sqlite, file.string()}), {}, true);
        // Exactly one record per phone touched, whether it was upgraded or refused.
        ASSERT_EQ(records.size(), 1u);
        const TPhoneRecord& record = records[0];
        EXPECT_EQ(record.station, "bench-window");
        EXPECT_EQ(record.program, "m640-upgrade test");
        EXPECT_EQ(record.port, "COM65");
        EXPECT_EQ(record.Upgraded(), c.upgraded);
        EXPECT_EQ(record.Reason(), c.reason);
        EXPECT_EQ(record.image.name, kImageName);
        EXPECT_EQ(record.image.size, image.size());
        // A SHA-256 digest written in hexadecimal is 64 characters long.
        EXPECT_EQ(record.image.sha256.size(), 64u);
        EXPECT_LE(record.Start(), record.End());
    }
}

} // namespace
} // namespace e2e
