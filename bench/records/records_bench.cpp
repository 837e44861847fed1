// One phone's record written in one transaction, flushed to the disk as the store does (SQLite's
// synchronous=FULL, PostgreSQL's commit), and the summary per station and day over a million
// records: the whole table, and one station's day, which the indexes answer.
#include "records/store/record_queries.h"
#include "records/store/record_writer.h"
#include "records/store/schema.h"
#include "records/store/sqlite_connection.h"
#include "records/store/store_target.h"
#include "tests/support/postgres_server.h"
#include "tests/support/scratch_dir.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

using namespace std::chrono;

// The generated rows; BM_OneRecord numbers its own records from here up.
constexpr int kMillion = 1'000'000;

TPhoneRecord Record(std::int64_t n) {
    // A fixed day's 08:00 plus n seconds, so each record starts at its own time.
    const auto start = sys_days(year(2026) / December / 14) + hours(8) + seconds(n);
    TPhoneRecord record;
    // The clock count keeps ids unique though n restarts from kMillion in each run against the
    // same store, which lives for the whole process.
    record.id = "bench-" + std::to_string(n) + "-" +
                std::to_string(steady_clock::now().time_since_epoch().count());
    // n % 8 spreads records over the eight stations, ports, devices and USB paths, matching the
    // eight stations the scripts create.
    record.station = "line-" + std::to_string(n % 8);
    record.program = "m640-flash bench";
    record.port = "COM" + std::to_string(41 + n % 8);
    record.device = "/dev/ttyUSB" + std::to_string(n % 8);
    record.usb =
        TUsbIdentity{"1-1." + std::to_string(n % 8), "0e8d", "0003", "SER" + std::to_string(n)};
    record.image = {"M640-ZARV-PH-Z103-0-V4_8_0.bin", 4409453, std::string(64, 'a')};
    // One try, seven seconds long, succeeded, with no reason.
    record.tries.push_back({start, start + seconds(7), true, ""});
    return record;
}

// Members are built in order, so the folder and server exist before the constructor body uses
// them, and the connections, declared last, close before the server and folder go.
struct TStores {
    TStores();
    scratch::TScratchDir dir{"records-bench"};
    pgtest::TPostgresServer server;
    std::unique_ptr<TSqlConnection> sqlite;
    std::unique_ptr<TSqlConnection> postgres;
};

// The million rows straight in SQL, as a year of a line's phones: eight stations, one phone every
// few seconds, a failure in twenty.
constexpr const char* kSqliteMillion = R"(
WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < 7)
INSERT INTO stations (name) SELECT 'line-' || i FROM s;
INSERT INTO images (name, size, sha256) VALUES ('M640-ZARV-PH-Z103-0-V4_8_0.bin', 4409453, 'a');
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999)
INSERT INTO upgrades (record_id, station_id, program, port, device, image_id, verdict, reason,
                      started_at, ended_at, day, duration_ms, tries)
SELECT 'gen-' || i, 1 + i % 8, 'm640-flash', 'COM41', '/dev/ttyUSB0', 1,
       CASE WHEN i % 20 = 0 THEN 'failed' ELSE 'upgraded' END,
       CASE WHEN i % 20 = 0 THEN 'no answer after block ' || (i % 7) ELSE '' END,
       strftime('%Y-%m-%dT%H:%M:%fZ', 1765700000 + i * 30, 'unixepoch'),
       strftime('%Y-%m-%dT%H:%M:%fZ', 1765700000 + i * 30 + 7, 'unixepoch'),
       strftime('%Y-%m-%d', 1765700000 + i * 30, 'unixepoch'), 6000 + i % 2000, 1
FROM n;
)";
// Station and image ids are read with min(id) instead of being written as 1, so the rows follow
// whatever ids the inserts got; the closing ANALYZE gives the planner statistics for the million
// rows.
constexpr const char* kPostgresMillion = R"(
INSERT INTO stations (name) SELECT 'line-' || value FROM generate_series(0, 7) AS value;
INSERT INTO images (name, size, sha256) VALUES ('M640-ZARV-PH-Z103-0-V4_8_0.bin', 4409453, 'a');
INSERT INTO upgrades (record_id, station_id, program, port, device, image_id, verdict, reason,
                      started_at, ended_at, day, duration_ms, tries)
SELECT 'gen-' || i, (SELECT min(id) FROM stations) + i % 8, 'm640-flash', 'COM41', '/dev/ttyUSB0',
       (SELECT min(id) FROM images),
       CASE WHEN i % 20 = 0 THEN 'failed' ELSE 'upgraded' END,
       CASE WHEN i % 20 = 0 THEN 'no answer after block ' || (i % 7) ELSE '' END,
       to_timestamp(1765700000 + i * 30), to_timestamp(1765700000 + i * 30 + 7),
       (to_timestamp(1765700000 + i * 30) AT TIME ZONE 'UTC')::date, 6000 + i % 2000, 1
FROM generate_series(0, 999999) AS i;
ANALYZE;
)";

// SQLite is always built; PostgreSQL only when the server started and the database was made, else
// `postgres` stays null and every Arg 1 case skips.
TStores::TStores() {
    sqlite = std::make_unique<TSqliteConnection>(dir.Path() / "million.sqlite");
    MigrateStore(*sqlite);
    sqlite->Script(kSqliteMillion);
    // The SQLite script has no ANALYZE of its own, so it runs here after the fill.
    sqlite->Script("ANALYZE");
    if (server.Failure().empty() && server.CreateDatabase("million")) {
        postgres = Connect({TSqlDialect::Postgres, server.Connection("million")});
        MigrateStore(*postgres);
        postgres->Script(kPostgresMillion);
    }
}

// Built on the first call, before any timed loop, so the million-row fill is paid once per process
// and never timed.
TStores& Stores() {
    static TStores stores;
    return stores;
}

// Arg 0 picks SQLite; anything else picks PostgreSQL, which can be null.
TSqlConnection* Store(const benchmark::State& state) {
    TStores& stores = Stores();
    return state.range(0) == 0 ? stores.sqlite.get() : stores.postgres.get();
}

void BM_OneRecord(benchmark::State& state) {
    TSqlConnection* store = Store(state);
    if (store == nullptr) {
        state.SkipWithError("no PostgreSQL server");
        return;
    }
    // Incremented before each use, so the first record is number kMillion + 1.
    std::int64_t n = kMillion;
    for (auto _ : state) {
        // Building the record is inside the timed loop along with the write.
        benchmark::DoNotOptimize(WriteRecord(*store, Record(++n)));
    }
    state.SetLabel(state.range(0) == 0 ? "SQLite" : "PostgreSQL");
}
BENCHMARK(BM_OneRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SummaryOfAMillion(benchmark::State& state) {
    TSqlConnection* store = Store(state);
    if (store == nullptr) {
        state.SkipWithError("no PostgreSQL server");
        return;
    }
    for (auto _ : state) {
        // An empty filter summarises the whole table.
        benchmark::DoNotOptimize(SummarizeRecords(*store, {}));
    }
    state.SetLabel(state.range(0) == 0 ? "SQLite, whole table" : "PostgreSQL, whole table");
}
BENCHMARK(BM_SummaryOfAMillion)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SummaryOfOneStationsDay(benchmark::State& state) {
    TSqlConnection* store = Store(state);
    if (store == nullptr) {
        state.SkipWithError("no PostgreSQL server");
        return;
    }
    // One whole day from its start to the next day's start, for one station, which the indexes can
    // answer.
    const auto day = sys_days(year(2026) / March / 3);
    const TRecordFilter filter{.since = day, .until = day + days(1), .station = "line-3"};
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto summary = SummarizeRecords(*store, filter);
        // Kept from the last iteration for the label, e.g. "SQLite, 1 row".
        rows = summary.size();
        benchmark::DoNotOptimize(summary);
    }
    state.SetLabel(std::string(state.range(0) == 0 ? "SQLite" : "PostgreSQL") + ", " +
                   std::to_string(rows) + " row");
}
BENCHMARK(BM_SummaryOfOneStationsDay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
