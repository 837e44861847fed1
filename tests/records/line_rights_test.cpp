// A line's database as the README sets it up: the owner migrates it once, and the stations' role,
// which may only read and add rows, records every phone and can change no table.
#include "records/store/record_writer.h"
#include "records/store/schema.h"
#include "tests/records/record_fixture.h"

namespace recordtest {
namespace {

// The README's grants, word for word.
constexpr const char* kStationRole = R"(
CREATE ROLE m640_station LOGIN;
GRANT CONNECT ON DATABASE line3 TO m640_station;
GRANT USAGE ON SCHEMA public TO m640_station;
GRANT SELECT, INSERT ON ALL TABLES IN SCHEMA public TO m640_station;
)";

TEST(LineRightsTest, AStationRoleThatMayOnlyReadAndAddRowsRecordsEveryPhone) {
    std::string why;
    pgtest::TPostgresServer* server = SharedServer(why);
    ASSERT_NE(server, nullptr) << why;
    ASSERT_TRUE(server->CreateDatabase("line3"));
    {
        const auto owner = Connect({TSqlDialect::Postgres, server->Connection("line3")});
        MigrateStore(*owner);
    }
    ASSERT_TRUE(server->Psql("line3", kStationRole)) << "the grants";
    const std::string asStation = server->Connection("line3") + " user=m640_station";
    const auto station = Connect({TSqlDialect::Postgres, asStation});
    MigrateStore(*station); // as every station does at start: the schema is current, nothing to do
    const TPhoneRecord record =
        MakeRecord("by-station", "line3-a", At(14, 8), {"no answer to the erase", ""}, "SER1");
    EXPECT_TRUE(WriteRecord(*station, record));
    EXPECT_FALSE(WriteRecord(*station, record)) << "a second delivery";
    // No table can be made, changed or emptied by a station.
    for (const char* statement :
         {"CREATE TABLE mine (x INTEGER)", "ALTER TABLE upgrades ADD COLUMN x INTEGER",
          "DELETE FROM upgrades", "UPDATE upgrades SET reason = ''", "DROP TABLE tries"}) {
        SCOPED_TRACE(statement);
        EXPECT_THROW(station->Script(statement), ERecordStore);
    }
    const auto rows = server->Psql("line3", "SELECT count(*) FROM upgrades");
    ASSERT_TRUE(rows);
    EXPECT_EQ(std::stoi(*rows), 1);
}

} // namespace
} // namespace recordtest
