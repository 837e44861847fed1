// Many phones at once: each phone's own verdict, the images received byte for byte, the logs, and
// the station mode run as a program: phones flashed as they come, a finished phone left alone
// until it is unplugged, and signals that let running transfers end first.
#include "firmware/image_digest.h"
#include "firmware/station/json_text.h"
#include "firmware/station/report_file.h"
#include "firmware/station/station.h"
#include "firmware/station/station_output.h"
#include "tests/station/station_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/wait_until.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace stationtest {
namespace {

using namespace std::chrono_literals;
using loaderdouble::FaultKind;
using loaderdouble::Step;

// Reads the stream from its start to EOF through the handle the station wrote with. The rewind is
// needed because after writing, the position sits at the end and fgetc would return EOF at once.
std::string ReadAll(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        text += static_cast<char>(c);
    }
    return text;
}

// Reads the whole file as raw bytes, with no newline translation. The records and logs are read
// exactly as written.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Splits on '\n' and keeps only lines that end with one. "a\nb\n" gives {"a", "b"}, while "a\nb"
// gives only {"a"}, so a half-written last line is never counted.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// Counts hits, overlapping ones included, because each search restarts one character past the
// previous hit. For example, Count("aaa", "aa") is 2.
std::size_t Count(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos;
         at = text.find(piece, at + 1)) {
        ++count;
    }
    return count;
}

// The log of the phone on `port` in `folder`: there is exactly one.
std::string PhoneLog(const std::filesystem::path& folder, unsigned port) {
    // Matches on "COM<port>-" with the dash, so the logs of COM65 are never taken for COM6's. A
    // missing or doubled log only fails the expectation. The content of the last match (or an
    // empty string) is still returned.
    std::string found;
    int logs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("COM" + std::to_string(port) + "-")) {
            found = ReadFile(entry.path());
            ++logs;
        }
    }
    EXPECT_EQ(logs, 1) << "logs of COM" << port;
    return found;
}

// Four phones run in one station, each with its own ending. COM65 (code 254) expects its code
// rewritten to 7, COM66 (code 3) is refused, COM67 loses its link mid-transfer, and COM68 (code 7)
// is upgraded as it is.
TEST_F(StationTest, FourPhonesAtOnceEachGetTheirOwnVerdict) {
    Plug(65, 254);
    Plug(66, 3);
    // The double hangs up at a block acknowledgement, after the transfer has begun. The expected
    // verdict below is therefore an unplug during the transfer, not a silent phone.
    Plug(67, 7, [](loaderdouble::Options& o) {
        o.fault = loaderdouble::Fault{Step::BlockAck, FaultKind::HangUp, 20};
    });
    Plug(68, 7);
    TStationOptions options;
    options.ports = {65, 66, 67, 68};
    options.logDir = m_Dir.Path() / "logs";
    // The station writes one log per phone into this folder. It is made first so that PhoneLog can
    // demand exactly one file per port afterwards.
    std::filesystem::create_directories(options.logDir);
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    // With the Json style, every line written to `out` must be one object in braces, which the
    // loop after Run checks.
    TStationOutput output(out, out, TOutputStyle::Json);
    TStation station(options, StationImage(), output);
    // The stop counter stays at zero, so Run goes on until every listed phone has a verdict.
    const std::atomic<int> stopRequests{0};

    // Two of the four phones fail, and Run is expected to answer 1 for that.
    EXPECT_EQ(station.Run(stopRequests), 1);

    std::map<std::uint16_t, TPhoneVerdict> verdicts;
    // Keyed by port: a phone given two verdicts makes emplace return false and fails the test.
    for (const TPhoneVerdict& verdict : station.Verdicts()) {
        EXPECT_TRUE(verdicts.emplace(verdict.port, verdict).second) << "twice: " << verdict.port;
    }
    ASSERT_EQ(verdicts.size(), 4u);
    EXPECT_TRUE(verdicts[65].upgraded) << verdicts[65].message;
    EXPECT_FALSE(verdicts[66].upgraded);
    EXPECT_EQ(verdicts[66].message, "regional code 3 refused; the phone was left untouched");
    EXPECT_FALSE(verdicts[67].upgraded);
    EXPECT_EQ(verdicts[67].message, "unplugged during the transfer");
    EXPECT_TRUE(verdicts[68].upgraded) << verdicts[68].message;

    // The double records what reached it. COM65 got the whole image and code 7 written. COM68
    // already had code 7, so codeSet stays empty for it.
    const loaderdouble::Outcome rewritten = Unplug(65);
    EXPECT_TRUE(rewritten.Complete());
    EXPECT_EQ(rewritten.image, ImageBytes());
    EXPECT_EQ(rewritten.codeSet, std::optional<std::uint8_t>(7));
    // The refusal comes before any erase, so the double saw no erase length and no image bytes.
    const loaderdouble::Outcome refused = Unplug(66);
    EXPECT_FALSE(refused.eraseLength.has_value()) << "a refused phone must not be erased";
    EXPECT_TRUE(refused.image.empty());
    EXPECT_FALSE(Unplug(67).Complete());
    const loaderdouble::Outcome plain = Unplug(68);
    EXPECT_TRUE(plain.Complete());
    EXPECT_EQ(plain.image, ImageBytes());
    EXPECT_FALSE(plain.codeSet.has_value());

    const std::vector<std::string> lines = Lines(ReadAll(out));
    std::fclose(out);
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        EXPECT_TRUE(line.starts_with('{') && line.ends_with('}')) << line;
    }
    // The summary names every phone's verdict, in the order they ended.
    EXPECT_TRUE(lines.back().starts_with(R"({"summary":{"upgraded":2,"failed":2,"phones":[)"))
        << lines.back();
    // Each phone's object is searched for on its own in the summary line. Their positions inside
    // the array are not compared.
    for (const char* phone :
         {R"({"port":"COM65","result":"upgraded"})", R"({"port":"COM68","result":"upgraded"})",
          R"({"port":"COM66","result":"failed","message":"regional code 3 refused; )"
          R"(the phone was left untouched"})",
          R"({"port":"COM67","result":"failed","message":"unplugged during the transfer"})"}) {
        EXPECT_NE(lines.back().find(phone), std::string::npos) << phone;
    }
    // The done event for COM68 names its device path in the temporary folder and full byte counts.
    // Its "seconds" value varies from run to run, so only the prefix up to that key is matched,
    // and it must occur exactly once.
    const std::string done = R"({"port":"COM68","device":")" + (m_Dir.Path() / "com68").string() +
                             R"(","phase":"done","bytes":4409453,"total":4409453,)" +
                             R"("result":"upgraded","seconds":)";
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.starts_with(done); }),
              1);

    // Each log must hold the fixed phrases for its path. COM65 shows detection, transfer, setting
    // the code and completion. COM66 shows the failed code read and the refusal, with no sign that
    // renewing the data began.
    const std::string log65 = PhoneLog(options.logDir, 65);
    for (const char* line : {"Detect the COM port65", "Transmit the data is success:",
                             "SetNationalCode OK!!!", "[message box] Upgrade Complete."}) {
        EXPECT_NE(log65.find(line), std::string::npos) << line << " missing from:\n" << log65;
    }
    const std::string log66 = PhoneLog(options.logDir, 66);
    for (const char* line :
         {"System Error: GetNationalCode PH Error !!!", "Check National Version failed !!!"}) {
        EXPECT_NE(log66.find(line), std::string::npos) << line << " missing from:\n" << log66;
    }
    EXPECT_EQ(log66.find("Begin to renew data"), std::string::npos);
}

// COM69 has a double that never echoes and COM70 has no double at all. A wait of half a second
// bounds the probing, after which Run answers 1 with no verdicts and the single line checked
// below.
TEST_F(StationTest, APortWithoutALoaderIsNoPhone) {
    // The port exists but never echoes: it is probed, and no phone is reported.
    Plug(69, 7, [](loaderdouble::Options& o) {
        o.fault = loaderdouble::Fault{Step::Echo, FaultKind::Silence, 1};
    });
    TStationOptions options;
    options.ports = {69, 70};
    options.waitSeconds = 0.5;
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    TStationOutput output(out, out, TOutputStyle::Text);
    TStation station(options, StationImage(), output);
    const std::atomic<int> stopRequests{0};
    EXPECT_EQ(station.Run(stopRequests), 1);
    EXPECT_TRUE(station.Verdicts().empty());
    EXPECT_EQ(ReadAll(out), "no phone found\n");
    std::fclose(out);
    // Probing alone never reached an erase on the silent double.
    EXPECT_FALSE(Unplug(69).eraseLength.has_value());
}

// Ten phones, each with one fault or one refused code, run together in a single station. Each
// verdict text must therefore land on its own port and not on a neighbour's.
TEST_F(StationTest, EachFailureIsToldForWhatHappened) {
    struct TCase {
        unsigned port;
        std::uint8_t code;
        std::optional<loaderdouble::Fault> fault;
        std::string verdict;
    };
    const std::string untouched = "; the phone was left untouched";
    const TCase cases[] = {
        // Plugged in and silent: the link stays up, so it was not unplugged.
        {81, 7, loaderdouble::Fault{Step::BlockAck, FaultKind::Hang, 3},
         "no answer to the transfer"},
        {82, 7, loaderdouble::Fault{Step::BlockAck, FaultKind::WrongByte, 3},
         "wrong answer 0xab to the transfer"},
        {83, 7, loaderdouble::Fault{Step::FinalAck, FaultKind::BadChecksum, 1},
         "checksum refused (answer 0xee)"},
        {84, 7, loaderdouble::Fault{Step::BlockAck, FaultKind::HangUp, 3},
         "unplugged during the transfer"},
        // Still plugged in, but the next block finds no room: not unplugged either.
        {90, 7, loaderdouble::Fault{Step::BlockAck, FaultKind::StopTaking, 3},
         "the phone stopped taking data during the transfer"},
        {85, 7, loaderdouble::Fault{Step::Progress, FaultKind::Hang, 2}, "no answer to the erase"},
        {86, 7, loaderdouble::Fault{Step::Progress, FaultKind::WrongByte, 2},
         "wrong answer 0x96 to the erase"},
        {87, 7, loaderdouble::Fault{Step::Code, FaultKind::Hang, 1},
         "regional code unreadable (no answer to the code read)" + untouched},
        {88, 255, std::nullopt, "regional code 255 (empty) refused" + untouched},
        {89, 12, std::nullopt, "regional code 12 refused" + untouched},
    };
    // The lambda captures `c` by reference. That is safe here only because it runs inside the Plug
    // call, while the loop variable still exists.
    TStationOptions options;
    for (const TCase& c : cases) {
        Plug(c.port, c.code, [&](loaderdouble::Options& o) { o.fault = c.fault; });
        options.ports.push_back(static_cast<std::uint16_t>(c.port));
    }
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    TStationOutput output(out, out, TOutputStyle::Text);
    TStation station(options, StationImage(), output);
    const std::atomic<int> stopRequests{0};
    // No case can succeed, so the status is kExitNotAllUpgraded.
    EXPECT_EQ(station.Run(stopRequests), kExitNotAllUpgraded);
    std::fclose(out);

    // operator[] yields "" for a port without a verdict. A missing verdict then shows as a plain
    // mismatch against c.verdict in the loop below.
    std::map<std::uint16_t, std::string> told;
    for (const TPhoneVerdict& verdict : station.Verdicts()) {
        EXPECT_FALSE(verdict.upgraded) << verdict.port;
        told[verdict.port] = verdict.message;
    }
    for (const TCase& c : cases) {
        EXPECT_EQ(told[static_cast<std::uint16_t>(c.port)], c.verdict) << "COM" << c.port;
    }
    // The refused checksum came after the whole image.
    EXPECT_EQ(Unplug(83).image, ImageBytes());
}

// With two retries allowed, COM91 gets up to three tries. Its first ends in a hang-up, then a
// healthy double is plugged in for the second. COM92 is refused once and is not tried again.
// Waiting up to 30 s leaves room for the replug.
TEST_F(StationTest, ARecordOfEveryPhoneWithItsTriesAndTheImage) {
    // COM91 is unplugged mid-transfer and comes back; COM92 is refused for its code, which is
    // never tried again.
    Plug(91, 7, [](loaderdouble::Options& o) {
        o.fault = loaderdouble::Fault{Step::BlockAck, FaultKind::HangUp, 3};
    });
    Plug(92, 3);
    TStationOptions options;
    options.ports = {91, 92};
    options.retries = 2;
    options.waitSeconds = 30;
    const std::filesystem::path reportPath = m_Dir.Path() / "record.jsonl";
    std::string why;
    const std::vector<std::uint8_t>& image = StationImage();
    // StationImage carries one zero behind the file's bytes, so size and digest cover size() - 1
    // bytes. With that, the digest equals sha256sum of the image file, as checked below.
    const TImageFacts facts{"image.bin", image.size() - 1,
                            Sha256Hex({image.data(), image.size() - 1})};
    // The report is opened before the station and handed over by raw pointer. It must outlive the
    // Run on the thread below.
    auto report = TReportFile::Open(reportPath, why);
    ASSERT_TRUE(report) << why;
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    TStationOutput output(out, out, TOutputStyle::Text);
    TStation station(options, image, output, TRecordOrigin{"bench-1", "m640-flash test", facts},
                     {report.get()});
    // `before` and `after` bracket every time in the records. ISO strings of the same length
    // compare in time order, which the checks after 861 rely on.
    const std::string before = IsoTime(std::chrono::system_clock::now());
    const std::atomic<int> stopRequests{0};
    int status = -1;
    // Run goes on a thread so the test can play the hand that replugs COM91 while the station
    // waits for it.
    std::thread run([&] { status = station.Run(stopRequests); });
    // The double hangs up by itself; then a hand plugs the phone back in.
    const loaderdouble::Outcome first = m_Phones.at(91)->Wait();
    EXPECT_TRUE(first.faultInjected);
    // Erasing the entry destroys the faulty double, so the port is absent for 300 ms before a
    // double without a fault takes its place.
    m_Phones.erase(91);
    std::this_thread::sleep_for(300ms);
    Plug(91, 7);
    run.join();
    const std::string after = IsoTime(std::chrono::system_clock::now());
    EXPECT_EQ(status, kExitNotAllUpgraded);
    const loaderdouble::Outcome second = Unplug(91);
    EXPECT_TRUE(second.Complete());
    EXPECT_EQ(second.image, ImageBytes());
    EXPECT_EQ(Unplug(92).eraseLength, std::nullopt);
    const std::string said = ReadAll(out);
    std::fclose(out);
    EXPECT_NE(said.find("COM91: trying again (2 of 3) after: unplugged during the transfer"),
              std::string::npos)
        << said;

    // The digest as another program computes it.
    const auto sum = x11test::RunForOutput({"/usr/bin/sha256sum", m_ImageFile.string()}, {}, 30s);
    ASSERT_TRUE(sum && sum->size() > 64) << "sha256sum";
    const std::string sha = sum->substr(0, 64);
    EXPECT_EQ(facts.sha256, sha);

    const std::vector<std::string> lines = Lines(ReadFile(reportPath));
    ASSERT_EQ(lines.size(), 2u) << ReadFile(reportPath);
    // Returns the text of "name":"..." up to the next quote, or an empty string when the key is
    // absent. Quotes escaped inside a value would cut it short.
    const auto field = [](const std::string& line, const std::string& name) {
        const std::string key = "\"" + name + "\":\"";
        const std::size_t at = line.find(key);
        if (at == std::string::npos) {
            return std::string();
        }
        const std::size_t from = at + key.size();
        return line.substr(from, line.find('"', from) - from);
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(line.starts_with(R"({"station":"m640-flash test","port":"COM)"));
        EXPECT_NE(
            line.find(R"("image":{"name":"image.bin","size":4409453,"sha256":")" + sha + R"("})"),
            std::string::npos);
        // A pseudo-terminal has no USB device behind it, so the record carries null there.
        EXPECT_NE(line.find(R"("usb":null)"), std::string::npos) << "a pseudo-terminal";
        const std::string start = field(line, "start");
        const std::string end = field(line, "end");
        EXPECT_EQ(start.size(), before.size());
        EXPECT_LE(before, start);
        EXPECT_LE(start, end);
        EXPECT_LE(end, after);
    }
    // The records are written as phones end, and that order is not fixed between COM91 and COM92.
    // Each line is therefore picked by its port.
    const std::string& refused = lines[0].find("COM92") != std::string::npos ? lines[0] : lines[1];
    const std::string& retried = lines[0].find("COM91") != std::string::npos ? lines[0] : lines[1];
    EXPECT_NE(refused.find(R"("verdict":"failed","reason":"regional code 3 refused; )"),
              std::string::npos);
    EXPECT_EQ(Count(refused, R"("verdict":)"), 2u) << "one try: its own and the phone's";
    EXPECT_NE(retried.find(R"("verdict":"upgraded","reason":"")"), std::string::npos);
    EXPECT_NE(retried.find(R"("tries":[{"start":")"), std::string::npos);
    EXPECT_NE(retried.find(R"("verdict":"failed","reason":"unplugged during the transfer"})"),
              std::string::npos);
    EXPECT_EQ(Count(retried, R"("verdict":)"), 3u) << "two tries and the phone's verdict";
}

// The test process itself holds an exclusive flock on the opened port, the way the station would.
// The station must report the holder by this test binary's name and this process's pid.
TEST_F(StationTest, APortHeldElsewhereIsNamedOnceWithItsCauseAndFix) {
    Plug(93, 7);
    // Another program holds the port as ours would: the lock on the open device.
    const int held = ::open(m_Dir.Link(93).c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    TStationOptions options;
    options.ports = {93};
    // Over 1.5 s the port is looked at several times, yet the refusal must be reported only once.
    options.waitSeconds = 1.5; // three looks at least
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    TStationOutput output(out, out, TOutputStyle::Json);
    TStation station(options, StationImage(), output);
    const std::atomic<int> stopRequests{0};
    EXPECT_EQ(station.Run(stopRequests), kExitNotAllUpgraded);
    ::close(held);
    const std::string said = ReadAll(out);
    std::fclose(out);
    EXPECT_EQ(Count(said, R"("event":"refused")"), 1u) << said;
    const std::string refusal = R"({"port":"COM93","event":"refused","time":")";
    ASSERT_NE(said.find(refusal), std::string::npos) << said;
    const std::string line = said.substr(said.find(refusal), said.find('\n', said.find(refusal)));
    EXPECT_NE(line.find("is busy, held by station_tests (pid " + std::to_string(::getpid()) + ")"),
              std::string::npos)
        << line;
    EXPECT_NE(line.find("close that program"), std::string::npos) << line;
    // Zero sync cycles: the busy port kept the station from sending anything to the phone.
    EXPECT_EQ(Unplug(93).syncCycles, 0u) << "nothing reached the phone";
}

// The program in station mode, with its output in a file.
class StationProgramTest : public StationTest {
protected:
    // The program is expected next to this test binary. /proc/self/exe is the running test
    // executable on Linux.
    static std::filesystem::path ProgramPath() {
        return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "m640-flash";
    }

    // SERIAL_PORT_DIR points the program at this fixture's port folder, so it sees only the
    // doubles. All its output goes to station.txt, which Output() reads back.
    void Start(const std::vector<std::string>& arguments) {
        const auto program = ProgramPath();
        ASSERT_TRUE(std::filesystem::exists(program)) << "build the m640-flash target";
        x11test::ChildOptions options;
        options.argv = {program.string(), "--image", m_ImageFile.string()};
        options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
        // The records go to this test's own folder, never the user's.
        options.environment =
            x11test::EnvironmentWith({"SERIAL_PORT_DIR", "XDG_DATA_HOME", "XDG_STATE_HOME"},
                                     {"SERIAL_PORT_DIR=" + m_Dir.Path().string(),
                                      "XDG_DATA_HOME=" + (m_Dir.Path() / "data").string(),
                                      "XDG_STATE_HOME=" + (m_Dir.Path() / "state").string()});
        options.output = m_Dir.Path() / "station.txt";
        m_Station = std::make_unique<x11test::ChildProcess>(options);
        ASSERT_TRUE(m_Station->Started());
    }

    [[nodiscard]] std::string Output() const { return ReadFile(m_Dir.Path() / "station.txt"); }

    // Waits until the output holds `piece` `times` times.
    bool WaitForOutput(const std::string& piece, std::size_t times = 1) const {
        // Rereads the whole output every 20 ms for up to 60 s. Counting hits lets a caller wait
        // for the second "done" of the same port.
        return polling::WaitUntil([&] { return Count(Output(), piece) >= times; }, 60s, 20ms);
    }

    // Sends `signal` and answers the exit status.
    std::optional<int> EndWith(int signal) {
        ::kill(m_Station->Pid(), signal);
        const std::optional<int> status = m_Station->Wait(std::chrono::steady_clock::now() + 60s);
        if (!status || !WIFEXITED(*status)) {
            return std::nullopt;
        }
        return WEXITSTATUS(*status);
    }

    std::unique_ptr<x11test::ChildProcess> m_Station;
};

// stayAfterFinish keeps the double's loader answering after the image, like a phone left on the
// hub. The station must not probe it again: it is found once and gets no sync cycles after
// finishing.
TEST_F(StationProgramTest, WatchFlashesEachPhoneOnceUntilItIsUnplugged) {
    Start({"--watch", "--ports", "71"});
    const auto stay = [](loaderdouble::Options& o) { o.stayAfterFinish = true; };
    Plug(71, 7, stay);
    ASSERT_TRUE(WaitForOutput("COM71 done 4409453 bytes")) << Output();
    // Left on the hub, its loader still answering: many listings later nobody has asked.
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(Count(Output(), "COM71 found"), 1u) << Output();
    const loaderdouble::Outcome first = Unplug(71);
    EXPECT_TRUE(first.Complete());
    EXPECT_EQ(first.image, ImageBytes());
    EXPECT_EQ(first.syncCyclesAfterFinish, 0u);

    // A hand swapping phones takes longer than the station's look at the listing (100 ms).
    std::this_thread::sleep_for(500ms);
    // The replacement phone on the same port has code 254. It must be found a second time and
    // leave with code 7.
    Plug(71, 254, stay);
    ASSERT_TRUE(WaitForOutput("COM71 done 4409453 bytes", 2)) << Output();
    // In watch mode SIGTERM ends the station with status 0 once nothing is running, and the
    // summary counts both phones.
    EXPECT_EQ(EndWith(SIGTERM), 0) << Output();
    EXPECT_EQ(Count(Output(), "COM71 found"), 2u) << Output();
    EXPECT_TRUE(Output().ends_with("2 upgraded, 0 failed\n")) << Output();
    const loaderdouble::Outcome second = Unplug(71);
    EXPECT_TRUE(second.Complete());
    EXPECT_EQ(second.codeSet, std::optional<std::uint8_t>(7));
}

// Each signal gets a fresh station. Start replaces m_Station only after the previous one has
// exited and its port has been unplugged.
TEST_F(StationProgramTest, ASignalLetsTheRunningTransferEndBeforeTheSummary) {
    // SIGHUP is a closed terminal or a dropped session: no reason to break off a flash either.
    for (const int signal : {SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        Start({"--watch", "--ports", "72"});
        // At the pace of a USB serial link the image takes about five seconds.
        Plug(72, 7, [](loaderdouble::Options& o) { o.baud = 8'000'000; });
        ASSERT_TRUE(WaitForOutput("COM72 transfer 0%")) << Output();
        EXPECT_EQ(EndWith(signal), kExitAllUpgraded) << Output();
        const std::string output = Output();
        EXPECT_NE(output.find("waiting for 1 upgrade to end; press Ctrl-C again to stop them now"),
                  std::string::npos)
            << output;
        EXPECT_NE(output.find("COM72 done 4409453 bytes"), std::string::npos) << output;
        EXPECT_TRUE(output.ends_with("1 upgraded, 0 failed\n")) << output;
        const loaderdouble::Outcome outcome = Unplug(72);
        EXPECT_TRUE(outcome.Complete());
        EXPECT_EQ(outcome.image, ImageBytes());
    }
}

TEST_F(StationProgramTest, ASecondInterruptStopsTheTransfersNow) {
    Start({"--watch", "--ports", "73,74"});
    for (const unsigned port : {73u, 74u}) {
        // At 2,000,000 baud both transfers are still running when the second interrupt arrives.
        Plug(port, 7, [](loaderdouble::Options& o) { o.baud = 2'000'000; });
    }
    ASSERT_TRUE(WaitForOutput("COM73 transfer 25%")) << Output();
    ASSERT_TRUE(WaitForOutput("COM74 transfer 25%")) << Output();
    ::kill(m_Station->Pid(), SIGINT);
    ASSERT_TRUE(WaitForOutput("waiting for 2 upgrades to end; press Ctrl-C again")) << Output();
    // The second interrupt breaks off both transfers. The status is kExitStopped and each phone is
    // told as interrupted, with an incomplete image.
    EXPECT_EQ(EndWith(SIGINT), kExitStopped) << Output();
    const std::string output = Output();
    for (const unsigned port : {73u, 74u}) {
        EXPECT_NE(
            output.find("COM" + std::to_string(port) + " failed: interrupted during the transfer"),
            std::string::npos)
            << output;
        EXPECT_FALSE(Unplug(port).Complete()) << port;
    }
    EXPECT_TRUE(output.ends_with("0 upgraded, 2 failed\n")) << output;
}

// strace -f follows child processes too. trace=%file logs every call that takes a file name into
// `trace`, from which each opened device or port link is collected.
TEST_F(StationProgramTest, AskedForOnePortItOpensNoOtherDevice) {
    Plug(41, 7);
    std::error_code error;
    // The program may open either the port link or the pseudo-terminal it points to. Both names
    // are therefore accepted below.
    const std::filesystem::path phone = std::filesystem::canonical(m_Dir.Link(41), error);
    ASSERT_FALSE(error);
    const std::filesystem::path trace = m_Dir.Path() / "opens.txt";
    x11test::ChildOptions options;
    options.argv = {"/usr/bin/strace",
                    "-f",
                    "-qq",
                    "-e",
                    "trace=%file",
                    "-o",
                    trace.string(),
                    ProgramPath().string(),
                    "--image",
                    m_ImageFile.string(),
                    "--ports",
                    "41",
                    "--wait",
                    "10"};
    // The leak checker cannot work under a tracer; a sanitizer build would fail for that alone.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    // detect_leaks=0 is appended to any ASAN_OPTIONS already set, so the caller's other sanitizer
    // options are kept.
    const std::string noLeakCheck =
        std::string("ASAN_OPTIONS=") + (sanitizer != nullptr ? sanitizer : "") + ":detect_leaks=0";
    options.environment = x11test::EnvironmentWith(
        {"SERIAL_PORT_DIR", "ASAN_OPTIONS", "XDG_DATA_HOME", "XDG_STATE_HOME"},
        {"SERIAL_PORT_DIR=" + m_Dir.Path().string(), noLeakCheck,
         "XDG_DATA_HOME=" + (m_Dir.Path() / "data").string(),
         "XDG_STATE_HOME=" + (m_Dir.Path() / "state").string()});
    options.output = m_Dir.Path() / "station.txt";
    x11test::ChildProcess station(options);
    const std::optional<int> status = station.Wait(std::chrono::steady_clock::now() + 60s);
    ASSERT_TRUE(status && WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), kExitAllUpgraded) << Output();
    EXPECT_TRUE(Unplug(41).Complete());

    // Every device or port link the program opened, by name.
    const std::string portLinks = (m_Dir.Path() / "com").string();
    // Port links share the prefix "<folder>/com", so opening any port link, not only COM41's, is
    // caught.
    std::vector<std::string> opened;
    for (const std::string& line : Lines(ReadFile(trace))) {
        if (line.find("open") == std::string::npos) {
            continue;
        }
        // The path is taken as the first quoted string on a trace line. Lines without a pair of
        // quotes are skipped.
        const std::size_t start = line.find('"');
        const std::size_t end = line.find('"', start + 1);
        if (start == std::string::npos || end == std::string::npos) {
            continue;
        }
        const std::string path = line.substr(start + 1, end - start - 1);
        if (path.starts_with("/dev/") || path.starts_with(portLinks)) {
            opened.push_back(path);
        }
    }
    ASSERT_FALSE(opened.empty()) << "the trace shows no open of the phone:\n" << ReadFile(trace);
    for (const std::string& path : opened) {
        // SQLite, keeping the records, seeds itself from the system's random source: no port.
        if (path == "/dev/urandom") {
            continue;
        }
        EXPECT_TRUE(path == m_Dir.Link(41).string() || path == phone.string()) << path;
    }
}

// The program writes to a FIFO whose reader goes away mid-run. It must not die of the broken pipe:
// it exits with kExitOutputLost after both phones are upgraded and logged.
TEST_F(StationProgramTest, AClosedOutputLetsEveryPhoneFinish) {
    const std::filesystem::path pipe = m_Dir.Path() / "output.fifo";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The reader is there before the program opens its end, as with "| head -3".
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const std::filesystem::path logs = m_Dir.Path() / "logs";
    x11test::ChildOptions options;
    options.argv = {ProgramPath().string(),
                    "--image",
                    m_ImageFile.string(),
                    "--ports",
                    "75,76",
                    "--wait",
                    "20",
                    "--log-dir",
                    logs.string()};
    options.environment =
        x11test::EnvironmentWith({"SERIAL_PORT_DIR"}, {"SERIAL_PORT_DIR=" + m_Dir.Path().string()});
    options.output = pipe;
    for (const unsigned port : {75u, 76u}) {
        Plug(port, 7, [](loaderdouble::Options& o) { o.baud = 8'000'000; });
    }
    x11test::ChildProcess station(options);
    ASSERT_TRUE(station.Started());
    std::string seen;
    const auto until = std::chrono::steady_clock::now() + 60s;
    const auto transferring = [&seen] {
        return seen.find("COM75 transfer") != std::string::npos &&
               seen.find("COM76 transfer") != std::string::npos;
    };
    // The reads do not block. A return of 0 (no writer yet) or -1 (nothing to read) just sleeps 20
    // ms before trying again.
    while (!transferring() && std::chrono::steady_clock::now() < until) {
        char buffer[4096];
        const ssize_t got = ::read(reader, buffer, sizeof buffer);
        if (got > 0) {
            seen.append(buffer, static_cast<std::size_t>(got));
        } else {
            std::this_thread::sleep_for(20ms);
        }
    }
    ASSERT_TRUE(transferring()) << seen;
    ::close(reader);

    // Once the reader is closed, the program's next write to the pipe fails. It must still end by
    // exiting, which WIFEXITED checks.
    const std::optional<int> status = station.Wait(std::chrono::steady_clock::now() + 60s);
    ASSERT_TRUE(status && WIFEXITED(*status)) << "killed by its closed output";
    EXPECT_EQ(WEXITSTATUS(*status), kExitOutputLost);
    for (const unsigned port : {75u, 76u}) {
        const loaderdouble::Outcome outcome = Unplug(port);
        EXPECT_TRUE(outcome.Complete()) << port;
        EXPECT_EQ(outcome.image, ImageBytes()) << port;
        EXPECT_NE(PhoneLog(logs, port).find("upgraded"), std::string::npos) << port;
    }
}

} // namespace
} // namespace stationtest
