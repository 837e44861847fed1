// The station's command line as a table: what each argument list means, and how the program
// answers the ones that end before any phone is looked for.
#include "firmware/image.h"
#include "firmware/station/station_options.h"
#include "tests/station/station_fixture.h"
#include "tests/support/child_process.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/wait.h>

namespace stationtest {
namespace {

// One row of the table: the arguments, the command they must give, and, for Run, the ports, wait
// and retries they must give.
struct TParseCase {
    std::vector<std::string> arguments;
    TStationCommand command;
    std::vector<std::uint16_t> ports;
    // This is not checked for Bad, Help or Version rows; 30 is the value the Run rows expect when
    // --wait is absent.
    double waitSeconds;
    int retries = 0;
    std::string error = {}; // for Bad: a piece of what is said
};

// Ports are comma-separated numbers, with or without a COM prefix in either case, or ranges of
// them; duplicates are caught after ranges expand, so 41-45,44 names COM44. A range running down,
// an empty item, 0 and 65536 are refused. --wait takes 0 to 86400 but no word or nan, and
// --retries takes 0 to 10. An option may appear only once, and a switch takes no value. --help and
// --version win over the other arguments, and --ports all gives the same empty list as no --ports.
const TParseCase kParseCases[] = {
    {{}, TStationCommand::Run, {}, 30},
    {{"--ports", "65,COM66,com67"}, TStationCommand::Run, {65, 66, 67}, 30},
    {{"--ports", "41-43,com50"}, TStationCommand::Run, {41, 42, 43, 50}, 30},
    {{"--ports", "COM41-COM42"}, TStationCommand::Run, {41, 42}, 30},
    {{"--ports=7", "--wait=0.5", "--retries=2"}, TStationCommand::Run, {7}, 0.5, 2},
    {{"--retries", "10", "--report", "r.jsonl"}, TStationCommand::Run, {}, 30, 10},
    {{"--wait", "86400"}, TStationCommand::Run, {}, 86400},
    {{"--ports", "65,COM66,com66"}, TStationCommand::Bad, {}, 30, 0, "COM66 is given twice"},
    {{"--ports", "41-45,44"}, TStationCommand::Bad, {}, 30, 0, "COM44 is given twice"},
    {{"--ports", "48-41"}, TStationCommand::Bad, {}, 30},
    {{"--ports", "41-"}, TStationCommand::Bad, {}, 30},
    {{"--wait", "1", "--wait", "2"}, TStationCommand::Bad, {}, 30, 0, "--wait is given twice"},
    {{"--json", "--watch", "--json"}, TStationCommand::Bad, {}, 30, 0, "--json is given twice"},
    {{"--json=yes"}, TStationCommand::Bad, {}, 30, 0, "takes no value"},
    {{"--wait", "86400.5"}, TStationCommand::Bad, {}, 30},
    {{"--retries", "11"}, TStationCommand::Bad, {}, 30},
    {{"--retries", "-1"}, TStationCommand::Bad, {}, 30},
    {{"--report="}, TStationCommand::Bad, {}, 30},
    {{"--ports", "all", "--wait", "2.5"}, TStationCommand::Run, {}, 2.5},
    {{"--json", "--watch", "--log-dir", "logs", "--wait", "0"}, TStationCommand::Run, {}, 0},
    {{"--image", "a.bin", "--help"}, TStationCommand::Help, {}, 30},
    {{"--version", "--watch"}, TStationCommand::Version, {}, 30},
    {{"--ports", "0"}, TStationCommand::Bad, {}, 30},
    {{"--ports", "65536"}, TStationCommand::Bad, {}, 30},
    {{"--ports", "65,"}, TStationCommand::Bad, {}, 30},
    {{"--ports", "COM"}, TStationCommand::Bad, {}, 30},
    {{"--wait", "-1"}, TStationCommand::Bad, {}, 30},
    {{"--wait", "soon"}, TStationCommand::Bad, {}, 30},
    {{"--wait", "nan"}, TStationCommand::Bad, {}, 30},
    {{"--image"}, TStationCommand::Bad, {}, 30},
    {{"--log-dir", ""}, TStationCommand::Bad, {}, 30},
    {{"--flash-faster"}, TStationCommand::Bad, {}, 30},
};

TEST(StationCommandLine, EachArgumentListMeansWhatItSays) {
    for (const TParseCase& c : kParseCases) {
        // The arguments joined with spaces label every failure in this row.
        std::string joined;
        for (const std::string& argument : c.arguments) {
            joined += argument + " ";
        }
        SCOPED_TRACE(joined);
        const TStationArguments parsed = ParseStationArguments(c.arguments);
        EXPECT_EQ(parsed.command, c.command);
        // A Bad row checks only the error; where the row gives no piece, it checks only that some
        // error is given.
        if (c.command == TStationCommand::Bad) {
            EXPECT_FALSE(parsed.error.empty());
            EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
            continue;
        }
        // Help and Version rows check the command alone.
        if (c.command == TStationCommand::Run) {
            EXPECT_EQ(parsed.options.ports, c.ports);
            EXPECT_DOUBLE_EQ(parsed.options.waitSeconds, c.waitSeconds);
            EXPECT_EQ(parsed.options.retries, c.retries);
        }
    }
    // These are the options no table row checks: image, json, watch and the log folder.
    const TStationArguments full =
        ParseStationArguments({"--image", "a.bin", "--json", "--watch", "--log-dir", "logs"});
    EXPECT_EQ(full.options.image, "a.bin");
    EXPECT_TRUE(full.options.json);
    EXPECT_TRUE(full.options.watch);
    EXPECT_EQ(full.options.logDir, "logs");
    // Without --image, the fixed image file name is used.
    EXPECT_EQ(ParseStationArguments({}).options.image, kFixedImageFileName);
    // Every port there is, in one range: each once, in order.
    const std::vector<std::uint16_t> every =
        ParseStationArguments({"--ports=1-65535"}).options.ports;
    // The single range gives 65535 ports, sorted and starting at 1.
    ASSERT_EQ(every.size(), 65535u);
    EXPECT_TRUE(std::is_sorted(every.begin(), every.end()));
    EXPECT_EQ(every.front(), 1);
}

// One run of the real program: its arguments, its exit status, a piece of its output, and
// optionally a phone waiting on a port.
struct TProgramCase {
    std::vector<std::string> arguments;
    int status;
    std::string output;     // a piece of what the program says
    unsigned phonePort = 0; // a phone waits there; it must be flashed only when status is 0
};

class StationProgramAnswers : public StationTest {};

TEST_F(StationProgramAnswers, WithoutLookingForPhones) {
    // The program is looked for beside this test binary, which is found through /proc/self/exe.
    const auto program =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "m640-flash";
    ASSERT_TRUE(std::filesystem::exists(program)) << "build the m640-flash target";
    const std::string notAnImage = (m_Dir.Path() / "not-an-image.bin").string();
    // A file that holds only a word: it can be read but is no image, so the run ends with status
    // 1.
    std::ofstream(notAnImage) << "firmware";
    const std::string aFile = (m_Dir.Path() / "a-file").string();
    // A plain file given as the log folder, which must be refused with status 2.
    std::ofstream(aFile) << "not a folder";
    const std::string image = m_ImageFile.string();
    // The statuses these rows expect: 0 for help, version and a flashed phone; 1 when the image
    // cannot be used or no phone is found; 2 for bad options and for logs or reports that cannot
    // be written.
    const TProgramCase cases[] = {
        {{"--help"}, 0, "usage: m640-flash [--image FILE]"},
        {{"--version"}, 0, "m640-flash " VO_VERSION "\n"},
        {{"--wait", "later"}, 2, "m640-flash: bad --wait later\nusage: m640-flash"},
        {{"-x"}, 2, "m640-flash: unknown option -x\nusage: m640-flash"},
        {{"--image", notAnImage, "--wait", "0"}, 1, "BIN files Error"},
        {{"--image", (m_Dir.Path() / "missing.bin").string()}, 1, "cannot be opened"},
        {{"--image", image, "--ports", "90", "--wait", "0.2"}, 1, "no phone found"},
        // Logs and records that cannot be written are refused before any phone is touched; /proc
        // refuses new files even to root.
        {{"--image", image, "--ports", "95", "--log-dir", "/proc/self"},
         2,
         "m640-flash: cannot write logs in /proc/self",
         95},
        {{"--image", image, "--ports", "95", "--log-dir", aFile},
         2,
         "m640-flash: cannot write logs in " + aFile,
         95},
        {{"--image", image, "--ports", "95", "--report", "/proc/self/record.jsonl"},
         2,
         "m640-flash: cannot write the report /proc/self/record.jsonl",
         95},
        // No wait: one look at the ports, and the phone found there is flashed whole.
        {{"--image", image, "--ports", "95", "--wait", "0"}, 0, "1 upgraded, 0 failed\n", 95},
    };
    for (const TProgramCase& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const std::filesystem::path transcript = m_Dir.Path() / "transcript.txt";
        // The transcript is removed first so that the size check below sees only what this run
        // sent.
        std::filesystem::remove(transcript);
        if (c.phonePort != 0) {
            // A loader double with regional code 7 waits on the row's port and writes whatever
            // reaches it into the transcript.
            Plug(c.phonePort, 7, [&](loaderdouble::Options& o) { o.transcriptFile = transcript; });
        }
        x11test::ChildOptions options;
        options.argv = {program.string()};
        options.argv.insert(options.argv.end(), c.arguments.begin(), c.arguments.end());
        // SERIAL_PORT_DIR is the test folder, the same folder that Plug gives the double as its
        // portDir.
        options.environment = x11test::EnvironmentWith(
            {"SERIAL_PORT_DIR"}, {"SERIAL_PORT_DIR=" + m_Dir.Path().string()});
        options.output = m_Dir.Path() / "answer.txt";
        x11test::ChildProcess child(options);
        // The child gets up to 30 seconds; the row fails unless it exits normally within them.
        const auto status = child.Wait(std::chrono::steady_clock::now() + std::chrono::seconds(30));
        ASSERT_TRUE(status && WIFEXITED(*status));
        EXPECT_EQ(WEXITSTATUS(*status), c.status);
        std::ifstream in(options.output);
        const std::string output{std::istreambuf_iterator<char>(in),
                                 std::istreambuf_iterator<char>()};
        EXPECT_NE(output.find(c.output), std::string::npos) << output;
        if (c.phonePort != 0) {
            const loaderdouble::Outcome outcome = Unplug(c.phonePort);
            // The phone must be flashed whole exactly when the program reports success.
            EXPECT_EQ(outcome.Complete(), c.status == 0);
            if (c.status != 0) {
                std::error_code none;
                // The non-throwing file_size yields static_cast<uintmax_t>(-1) for a missing file,
                // so this check requires the transcript to exist and be empty.
                EXPECT_EQ(std::filesystem::file_size(transcript, none), 0u)
                    << "bytes reached the phone";
            }
        }
    }
}

} // namespace
} // namespace stationtest
