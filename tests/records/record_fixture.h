// Records to write and the two kinds of store to write them to: a SQLite file in a scratch folder
// and a database of its own on one private PostgreSQL server, shared by every test of a run.
#pragma once

#include "records/phone_record.h"
#include "records/store/sql_connection.h"
#include "records/store/store_target.h"
#include "tests/support/postgres_server.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace recordtest {

// 2026-12-<day> <hour>:00 UTC plus `seconds`.
[[nodiscard]] std::chrono::system_clock::time_point At(int day, int hour, double seconds = 0);

// A record with one try per entry of `reasons` (empty: upgraded), the last one the verdict.
[[nodiscard]] TPhoneRecord MakeRecord(const std::string& id, const std::string& station,
                                      std::chrono::system_clock::time_point start,
                                      std::vector<std::string> reasons = {""},
                                      std::optional<std::string> serial = std::nullopt,
                                      const std::string& sha256 = std::string(64, 'a'));

// The records' ids, in their order.
[[nodiscard]] std::vector<std::string> Ids(const std::vector<TPhoneRecord>& records);

// The server of this test program, started on first use; nothing (and `why`) when it cannot run.
pgtest::TPostgresServer* SharedServer(std::string& why);

// A new, empty store of `kind`: its target and a connection to it.
class StoreTest : public ::testing::TestWithParam<TSqlDialect> {
protected:
    void SetUp() override;
    [[nodiscard]] std::unique_ptr<TSqlConnection> NewConnection() const {
        return Connect(m_Target);
    }
    // A row count of `table`.
    [[nodiscard]] std::size_t Rows(const std::string& table);

    scratch::TScratchDir m_Dir{"records"};
    TStoreTarget m_Target;
    std::unique_ptr<TSqlConnection> m_Connection;
};

std::string StoreName(const ::testing::TestParamInfo<TSqlDialect>& info);

} // namespace recordtest

// How a test's store kind reads in CTest's list of tests.
inline void PrintTo(TSqlDialect dialect, std::ostream* out) {
    *out << (dialect == TSqlDialect::Sqlite ? "SQLite" : "PostgreSQL");
}

namespace recordtest {} // namespace recordtest
