// m640-records as a person runs it: its command line, the three ways out (a table, CSV, JSON
// lines) on the same store, and stores it cannot use said without a password.
#include "app/records/records_options.h"
#include "records/store/record_writer.h"
#include "records/store/schema.h"
#include "records/store/sqlite_connection.h"
#include "tests/records/record_fixture.h"
#include "tests/support/child_process.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/wait.h>

namespace recordtest {
namespace {

using namespace std::chrono_literals;

struct TRun {
    int status = -1;
    std::string output;
};

TRun RunRecords(const std::vector<std::string>& arguments, const std::filesystem::path& folder) {
    const auto program =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "m640-records";
    x11test::ChildOptions options;
    options.argv = {program.string()};
    options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
    options.environment = x11test::EnvironmentWith({"XDG_DATA_HOME", "PGPASSWORD"},
                                                   {"XDG_DATA_HOME=" + (folder / "data").string()});
    options.output = folder / "output.txt";
    x11test::ChildProcess child(options);
    TRun run;
    const auto status = child.Wait(std::chrono::steady_clock::now() + 60s);
    if (status && WIFEXITED(*status)) {
        run.status = WEXITSTATUS(*status);
    }
    std::ifstream in(options.output);
    run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class RecordsProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_Dir.Made());
        TSqliteConnection store(m_File);
        MigrateStore(store);
        ASSERT_TRUE(WriteRecord(store, MakeRecord("r1", "bench-a", At(13, 9), {""}, "SER1")));
        ASSERT_TRUE(WriteRecord(
            store, MakeRecord("r2", "bench-a", At(14, 9),
                              {"unplugged during the transfer", "wrong answer 0xab, \"quoted\""},
                              "SER2")));
        ASSERT_TRUE(WriteRecord(store, MakeRecord("r3", "bench-b", At(14, 10), {""})));
    }

    TRun Run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin() + (arguments.empty() ? 0 : 1),
                         {"--records", m_File.string()});
        return RunRecords(arguments, m_Dir.Path());
    }

    scratch::TScratchDir m_Dir{"records-program"};
    std::filesystem::path m_File = m_Dir.Path() / "records.sqlite";
};

TEST_F(RecordsProgramTest, ABadCommandLineSaysWhatIsWrong) {
    struct TCase {
        std::vector<std::string> arguments;
        const char* said;
    };
    const std::vector<TCase> cases = {
        {{}, "say what to do"},
        {{"show"}, "the first word is list, summary, export or migrate, not show"},
        {{"list", "--since", "yesterday"}, "--since yesterday: not a time"},
        {{"list", "--verdict", "ok"}, "--verdict is upgraded or failed"},
        {{"list", "--image", "abc"}, "--image takes a SHA-256 of 64 hexadecimal digits"},
        {{"list", "--csv", "--json"}, "one of --csv and --json"},
        {{"list", "--station", "a", "--station=b"}, "--station is given twice"},
        {{"list", "--serial"}, "--serial needs a value"},
        {{"list", "--color"}, "unknown option --color"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.said);
        const TRun run = RunRecords(c.arguments, m_Dir.Path());
        EXPECT_EQ(run.status, kRecordsBadUsage);
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("usage: m640-records"), std::string::npos);
    }
}

TEST_F(RecordsProgramTest, TheListReadsAsATableAndFilters) {
    const TRun all = Run({"list"});
    ASSERT_EQ(all.status, kRecordsOk) << all.output;
    const auto lines = Lines(all.output);
    ASSERT_EQ(lines.size(), 3u) << all.output;
    EXPECT_EQ(lines[0], "2026-12-13 09:00:00  bench-a  COM41  upgraded  7.0 s  "
                        "M640-ZARV-PH-Z103-0-V4_8_0.bin aaaaaaaaaaaa  SER1");
    EXPECT_NE(lines[1].find("failed    "), std::string::npos) << lines[1];
    EXPECT_TRUE(lines[1].ends_with("wrong answer 0xab, \"quoted\"")) << lines[1];
    const TRun failed = Run({"list", "--verdict", "failed", "--since", "2026-12-14"});
    EXPECT_EQ(Lines(failed.output).size(), 1u) << failed.output;
    EXPECT_NE(failed.output.find("SER2"), std::string::npos);
}

TEST_F(RecordsProgramTest, TheExportIsValidCsvAndJsonLines) {
    const TRun csv = Run({"export", "--csv"});
    ASSERT_EQ(csv.status, kRecordsOk) << csv.output;
    const auto rows = Lines(csv.output);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[0].starts_with("\"id\",\"station\",\"program\",\"port\""));
    // RFC 4180: a field with a comma or a quote is quoted, its quotes doubled.
    EXPECT_NE(rows[2].find("\"wrong answer 0xab, \"\"quoted\"\"\""), std::string::npos) << rows[2];
    EXPECT_NE(rows[2].find("\"SER2\""), std::string::npos);

    const TRun json = Run({"export"});
    ASSERT_EQ(json.status, kRecordsOk) << json.output;
    const auto lines = Lines(json.output);
    ASSERT_EQ(lines.size(), 3u);
    const auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["id"], "r2");
    EXPECT_EQ(second["verdict"], "failed");
    ASSERT_EQ(second["tries"].size(), 2u) << "every try";
    EXPECT_EQ(second["tries"][0]["reason"], "unplugged during the transfer");
    EXPECT_EQ(second["usb"]["serial"], "SER2");
}

TEST_F(RecordsProgramTest, TheSummaryHasARowPerStationAndDay) {
    const TRun text = Run({"summary"});
    ASSERT_EQ(text.status, kRecordsOk) << text.output;
    const auto lines = Lines(text.output);
    ASSERT_EQ(lines.size(), 4u) << text.output;
    EXPECT_TRUE(lines[1].starts_with("2026-12-13  bench-a")) << lines[1];
    EXPECT_NE(lines[2].find("wrong answer 0xab, \"quoted\" (1)"), std::string::npos) << lines[2];
    const TRun json = Run({"summary", "--json", "--station", "bench-b"});
    const auto day = nlohmann::json::parse(Lines(json.output).at(0));
    EXPECT_EQ(day["day"], "2026-12-14");
    EXPECT_EQ(day["upgraded"], 1);
    EXPECT_EQ(day["failed"], 0);
    EXPECT_DOUBLE_EQ(day["median_s"].get<double>(), 7.0);
}

TEST_F(RecordsProgramTest, AStoreItCannotUseIsSaidWithoutThePassword) {
    const TRun missing =
        RunRecords({"list", "--records", (m_Dir.Path() / "none.sqlite").string()}, m_Dir.Path());
    EXPECT_EQ(missing.status, kRecordsStoreFailed);
    EXPECT_NE(missing.output.find("does not exist"), std::string::npos) << missing.output;
    EXPECT_FALSE(std::filesystem::exists(m_Dir.Path() / "none.sqlite")) << "a reader makes no file";

    const std::string away =
        "postgresql://reader:s3cret-pw@/line3?host=" + (m_Dir.Path() / "no-server").string();
    const TRun down = RunRecords({"summary", "--records", away}, m_Dir.Path());
    EXPECT_EQ(down.status, kRecordsStoreFailed);
    EXPECT_NE(down.output.find("postgresql://reader@"), std::string::npos) << down.output;
    EXPECT_EQ(down.output.find("s3cret-pw"), std::string::npos) << down.output;
}

TEST_F(RecordsProgramTest, MigrateMakesAServersTablesAndListReadsThem) {
    std::string why;
    pgtest::TPostgresServer* server = SharedServer(why);
    ASSERT_NE(server, nullptr) << why;
    ASSERT_TRUE(server->CreateDatabase("program"));
    const std::string connection = server->Connection("program");
    const TRun empty = RunRecords({"list", "--records", connection}, m_Dir.Path());
    EXPECT_EQ(empty.status, kRecordsStoreFailed);
    EXPECT_NE(empty.output.find("holds no records yet"), std::string::npos) << empty.output;
    const TRun migrated = RunRecords({"migrate", "--records", connection}, m_Dir.Path());
    EXPECT_EQ(migrated.status, kRecordsOk) << migrated.output;
    EXPECT_NE(migrated.output.find("schema version 1"), std::string::npos) << migrated.output;
    const TRun listed = RunRecords({"list", "--records", connection}, m_Dir.Path());
    EXPECT_EQ(listed.status, kRecordsOk) << listed.output;
    EXPECT_EQ(listed.output, "");
}

} // namespace
} // namespace recordtest
