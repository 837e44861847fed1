// The record store, on SQLite and on PostgreSQL alike: a record written once however often it is
// delivered, the schema migrated once by stations starting together, and what m640-records asks:
// the filters, the summary per station and day, the export with every try.
#include "records/store/record_queries.h"
#include "records/store/record_writer.h"
#include "records/store/schema.h"
#include "tests/records/record_fixture.h"

#include <algorithm>
#include <thread>

namespace recordtest {
namespace {

using namespace std::chrono_literals;

class RecordStoreTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        if (!HasFatalFailure()) {
            MigrateStore(*m_Connection);
        }
    }

    // Six phones on two stations and two days; failures with their reasons.
    void WriteBench() {
        const std::string other(64, 'b');
        for (const TPhoneRecord& record :
             {MakeRecord("r1", "bench-a", At(13, 9), {""}, "SER1"),
              MakeRecord("r2", "bench-a", At(13, 10), {"no answer to the erase"}, "SER2"),
              MakeRecord("r3", "bench-a", At(14, 8), {"no answer to the erase", ""}, "SER3"),
              MakeRecord("r4", "bench-b", At(14, 9), {"regional code 3 refused"}, "SER1", other),
              MakeRecord("r5", "bench-b", At(14, 10), {"no answer to the erase"}),
              MakeRecord("r6", "bench-b", At(14, 11), {""}, std::nullopt, other)}) {
            ASSERT_TRUE(WriteRecord(*m_Connection, record)) << record.id;
        }
    }
};

TEST_P(RecordStoreTest, ARecordDeliveredAgainIsKeptOnce) {
    const TPhoneRecord record = MakeRecord("0123456789abcdef0123456789abcdef", "bench-a", At(14, 8),
                                           {"unplugged during the transfer", ""}, "SER1");
    EXPECT_TRUE(WriteRecord(*m_Connection, record));
    EXPECT_FALSE(WriteRecord(*m_Connection, record)) << "its commit's answer was lost";
    EXPECT_EQ(Rows("upgrades"), 1u);
    EXPECT_EQ(Rows("tries"), 2u);
    EXPECT_EQ(Rows("phones"), 1u);
    // The same phone, station and image on another record share their rows.
    EXPECT_TRUE(
        WriteRecord(*m_Connection, MakeRecord("second", "bench-a", At(14, 9), {""}, "SER1")));
    EXPECT_EQ(Rows("upgrades"), 2u);
    EXPECT_EQ(Rows("phones"), 1u);
    EXPECT_EQ(Rows("stations"), 1u);
    EXPECT_EQ(Rows("images"), 1u);
}

TEST_P(RecordStoreTest, TheExportGivesBackEveryFieldAndTry) {
    TPhoneRecord record =
        MakeRecord("full", "bench-a", At(14, 8, 0.123), {"no answer after block 212", ""}, "SER9");
    record.port = "COM65";
    record.device = "/dev/ttyACM0";
    ASSERT_TRUE(WriteRecord(*m_Connection, record));
    const std::vector<TPhoneRecord> listed = ListRecords(*m_Connection, {}, true);
    ASSERT_EQ(listed.size(), 1u);
    const TPhoneRecord& back = listed[0];
    EXPECT_EQ(back.id, record.id);
    EXPECT_EQ(back.station, record.station);
    EXPECT_EQ(back.program, record.program);
    EXPECT_EQ(back.port, "COM65");
    EXPECT_EQ(back.device, "/dev/ttyACM0");
    ASSERT_TRUE(back.usb);
    EXPECT_EQ(back.usb->serial, "SER9");
    EXPECT_EQ(back.usb->vendor, "0e8d");
    EXPECT_EQ(back.usb->path, "1-1.2");
    EXPECT_EQ(back.image.sha256, record.image.sha256);
    EXPECT_EQ(back.image.size, record.image.size);
    ASSERT_EQ(back.tries.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back.tries[i].start, record.tries[i].start) << "to the millisecond";
        EXPECT_EQ(back.tries[i].end, record.tries[i].end);
        EXPECT_EQ(back.tries[i].upgraded, record.tries[i].upgraded);
        EXPECT_EQ(back.tries[i].reason, record.tries[i].reason);
    }
}

TEST_P(RecordStoreTest, EachFilterAnswersItsRecords) {
    WriteBench();
    struct TCase {
        const char* name;
        TRecordFilter filter;
        std::vector<std::string> ids;
    };
    const std::vector<TCase> cases = {
        {"none", {}, {"r1", "r2", "r3", "r4", "r5", "r6"}},
        {"since a day", {.since = At(14, 0)}, {"r3", "r4", "r5", "r6"}},
        {"until, exclusive", {.until = At(14, 9)}, {"r1", "r2", "r3"}},
        {"one hour", {.since = At(14, 9), .until = At(14, 10)}, {"r4"}},
        {"station", {.station = "bench-b"}, {"r4", "r5", "r6"}},
        {"verdict", {.verdict = "failed"}, {"r2", "r4", "r5"}},
        {"image", {.imageSha256 = std::string(64, 'b')}, {"r4", "r6"}},
        {"serial", {.usbSerial = "SER1"}, {"r1", "r4"}},
        {"all at once",
         {.since = At(14, 0), .station = "bench-a", .verdict = "upgraded", .usbSerial = "SER3"},
         {"r3"}},
        {"nothing matches", {.station = "nobody"}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ids(ListRecords(*m_Connection, c.filter, false)), c.ids);
    }
}

TEST_P(RecordStoreTest, TheSummaryCountsEachStationsDays) {
    WriteBench();
    // Two more failures for bench-b on the 14th, so that the reasons rank.
    ASSERT_TRUE(WriteRecord(*m_Connection,
                            MakeRecord("r7", "bench-b", At(14, 12), {"no answer to the erase"})));
    ASSERT_TRUE(WriteRecord(*m_Connection, MakeRecord("r8", "bench-b", At(14, 13),
                                                      {"checksum refused (answer 0xee)"})));
    const std::vector<TDaySummary> days = SummarizeRecords(*m_Connection, {});
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0].station, "bench-a");
    EXPECT_EQ(days[0].day, "2026-12-13");
    EXPECT_EQ(days[0].upgraded, 1u);
    EXPECT_EQ(days[0].failed, 1u);
    ASSERT_TRUE(days[0].medianSeconds);
    EXPECT_DOUBLE_EQ(*days[0].medianSeconds, 7.0);
    // r3 took two tries: a failed one of 3 s, a second beginning a second later and lasting 7.
    EXPECT_EQ(days[1].day, "2026-12-14");
    ASSERT_TRUE(days[1].medianSeconds);
    EXPECT_DOUBLE_EQ(*days[1].medianSeconds, 11.0);
    const TDaySummary& b = days[2];
    EXPECT_EQ(b.station, "bench-b");
    EXPECT_EQ(b.upgraded, 1u);
    EXPECT_EQ(b.failed, 4u);
    ASSERT_EQ(b.topReasons.size(), 3u);
    EXPECT_EQ(b.topReasons[0].reason, "no answer to the erase");
    EXPECT_EQ(b.topReasons[0].count, 2u);
    EXPECT_EQ(b.topReasons[1].reason, "checksum refused (answer 0xee)") << "ties by name";
    EXPECT_EQ(b.topReasons[2].reason, "regional code 3 refused");
    // The filters hold for the summary too.
    const auto one = SummarizeRecords(*m_Connection, {.since = At(14, 0), .station = "bench-a"});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].upgraded, 1u);
    EXPECT_EQ(one[0].failed, 0u);
}

TEST_P(RecordStoreTest, TheMedianOfAnEvenCountIsTheMeanOfTheMiddleTwo) {
    // Durations 7, 9, 11 and 13 s: the median is 10 s.
    int at = 0;
    for (const int seconds : {7, 9, 11, 13}) {
        TPhoneRecord record = MakeRecord("m" + std::to_string(seconds), "bench-a", At(14, 8, at));
        record.tries[0].end = record.tries[0].start + std::chrono::seconds(seconds);
        ASSERT_TRUE(WriteRecord(*m_Connection, record));
        at += 60;
    }
    const auto days = SummarizeRecords(*m_Connection, {});
    ASSERT_EQ(days.size(), 1u);
    ASSERT_TRUE(days[0].medianSeconds);
    EXPECT_DOUBLE_EQ(*days[0].medianSeconds, 10.0);
}

INSTANTIATE_TEST_SUITE_P(Stores, RecordStoreTest,
                         ::testing::Values(TSqlDialect::Sqlite, TSqlDialect::Postgres), StoreName);

class SchemaTest : public StoreTest {};

TEST_P(SchemaTest, StationsStartingTogetherOnANewStoreMigrateItOnce) {
    constexpr int kStations = 8;
    std::vector<std::thread> stations;
    std::vector<std::string> failures(kStations);
    for (int i = 0; i < kStations; ++i) {
        stations.emplace_back([&, i] {
            try {
                const auto connection = NewConnection();
                MigrateStore(*connection);
            } catch (const ERecordStore& error) {
                failures[static_cast<std::size_t>(i)] = error.what();
            }
        });
    }
    for (std::thread& station : stations) {
        station.join();
    }
    for (const std::string& failure : failures) {
        EXPECT_EQ(failure, "");
    }
    EXPECT_EQ(StoreSchemaVersion(*m_Connection), LatestSchemaVersion());
    EXPECT_EQ(Rows("schema_version"), static_cast<std::size_t>(LatestSchemaVersion()));
    // Starting again changes nothing.
    MigrateStore(*m_Connection);
    EXPECT_EQ(Rows("schema_version"), static_cast<std::size_t>(LatestSchemaVersion()));
}

TEST_P(SchemaTest, AStoreNewerThanTheProgramIsRefused) {
    MigrateStore(*m_Connection);
    m_Connection->Query("INSERT INTO schema_version (version) VALUES ($1)",
                        {std::to_string(LatestSchemaVersion() + 1)});
    try {
        MigrateStore(*m_Connection);
        FAIL() << "a newer schema was taken";
    } catch (const ERecordStore& error) {
        EXPECT_NE(std::string(error.what()).find("newer than this program"), std::string::npos)
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, SchemaTest,
                         ::testing::Values(TSqlDialect::Sqlite, TSqlDialect::Postgres), StoreName);

} // namespace
} // namespace recordtest
