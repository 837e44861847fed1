#include "tests/records/record_fixture.h"

#include "records/store/schema.h"

#include <atomic>

namespace recordtest {

std::chrono::system_clock::time_point At(int day, int hour, double seconds) {
    using namespace std::chrono;
    return sys_days(year(2026) / December / day) + hours(hour) +
           duration_cast<system_clock::duration>(duration<double>(seconds));
}

TPhoneRecord MakeRecord(const std::string& id, const std::string& station,
                        std::chrono::system_clock::time_point start,
                        std::vector<std::string> reasons, std::optional<std::string> serial,
                        const std::string& sha256) {
    TPhoneRecord record;
    record.id = id;
    record.station = station;
    record.program = "m640-flash test";
    record.port = "COM41";
    record.device = "/dev/ttyUSB0";
    if (serial) {
        record.usb = TUsbIdentity{"1-1.2", "0e8d", "0003", *serial};
    }
    record.image = {"M640-ZARV-PH-Z103-0-V4_8_0.bin", 4409453, sha256};
    auto at = start;
    for (const std::string& reason : reasons) {
        const auto end = at + std::chrono::seconds(reason.empty() ? 7 : 3);
        record.tries.push_back({at, end, reason.empty(), reason});
        at = end + std::chrono::seconds(1);
    }
    return record;
}

std::vector<std::string> Ids(const std::vector<TPhoneRecord>& records) {
    std::vector<std::string> ids;
    for (const TPhoneRecord& record : records) {
        ids.push_back(record.id);
    }
    return ids;
}

pgtest::TPostgresServer* SharedServer(std::string& why) {
    // Started once per test program (CTest runs each test as a program of its own), stopped and
    // removed as the program ends.
    static pgtest::TPostgresServer server;
    why = server.Failure();
    return why.empty() ? &server : nullptr;
}

void StoreTest::SetUp() {
    ASSERT_TRUE(m_Dir.Made());
    if (GetParam() == TSqlDialect::Sqlite) {
        m_Target = {TSqlDialect::Sqlite, (m_Dir.Path() / "records.sqlite").string()};
    } else {
        std::string why;
        pgtest::TPostgresServer* server = SharedServer(why);
        ASSERT_NE(server, nullptr) << why;
        static std::atomic<int> made{0};
        const std::string name = "store" + std::to_string(++made);
        ASSERT_TRUE(server->CreateDatabase(name));
        m_Target = {TSqlDialect::Postgres, server->Connection(name)};
    }
    m_Connection = NewConnection();
}

std::size_t StoreTest::Rows(const std::string& table) {
    const auto rows = m_Connection->Query("SELECT count(*) FROM " + table);
    return static_cast<std::size_t>(std::stoull(*rows.at(0).at(0)));
}

std::string StoreName(const ::testing::TestParamInfo<TSqlDialect>& info) {
    return info.param == TSqlDialect::Sqlite ? "Sqlite" : "Postgres";
}

} // namespace recordtest
