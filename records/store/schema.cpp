/*
 * Creates and upgrades the record store's tables from one list of migrations, written once for
 * both SQLite and PostgreSQL. Spelled fills each migration's marks with the words of the
 * connection's dialect. MigrateStore reads the version from schema_version and applies the later
 * migrations, one transaction each, reading the version again under a lock so that stations
 * starting together apply each migration once. The version is the count of migrations applied: the
 * migration at index k takes a store from version k to k + 1.
 */
#include "records/store/schema.h"

#include <array>
#include <string>
#include <string_view>

namespace {

// A migration is written once; the few words the two stores spell differently are marked and
// filled in per store:
//
//   mark     SQLite                 PostgreSQL
//   @id@     INTEGER PRIMARY KEY    BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY
//   @int@    INTEGER                BIGINT
//   @time@   TEXT                   TIMESTAMPTZ
//   @date@   TEXT                   DATE
struct TSpelling {
    std::string_view mark;
    std::string_view sqlite;
    std::string_view postgres;
};

constexpr std::array kSpellings{
    TSpelling{"@id@", "INTEGER PRIMARY KEY", "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY"},
    TSpelling{"@int@", "INTEGER", "BIGINT"},
    TSpelling{"@time@", "TEXT", "TIMESTAMPTZ"},
    TSpelling{"@date@", "TEXT", "DATE"},
};

// Never edit a migration that has shipped: add the next one.
constexpr std::array<std::string_view, 1> kMigrations{
    R"(
CREATE TABLE stations (id @id@, name TEXT NOT NULL UNIQUE);
CREATE TABLE images (id @id@, name TEXT NOT NULL, size @int@ NOT NULL, sha256 TEXT NOT NULL,
                     UNIQUE (sha256, name, size));
CREATE TABLE phones (id @id@, usb_vendor TEXT NOT NULL, usb_product TEXT NOT NULL,
                     usb_serial TEXT NOT NULL, UNIQUE (usb_serial, usb_vendor, usb_product));
CREATE TABLE upgrades (
    id @id@,
    record_id TEXT NOT NULL UNIQUE,
    station_id @int@ NOT NULL REFERENCES stations (id),
    program TEXT NOT NULL,
    port TEXT NOT NULL,
    device TEXT NOT NULL,
    usb_path TEXT,
    phone_id @int@ REFERENCES phones (id),
    image_id @int@ NOT NULL REFERENCES images (id),
    verdict TEXT NOT NULL CHECK (verdict IN ('upgraded', 'failed')),
    reason TEXT NOT NULL,
    started_at @time@ NOT NULL,
    ended_at @time@ NOT NULL,
    day @date@ NOT NULL,
    duration_ms @int@ NOT NULL,
    tries INTEGER NOT NULL);
CREATE TABLE tries (
    upgrade_id @int@ NOT NULL REFERENCES upgrades (id),
    number INTEGER NOT NULL,
    started_at @time@ NOT NULL,
    ended_at @time@ NOT NULL,
    verdict TEXT NOT NULL CHECK (verdict IN ('upgraded', 'failed')),
    reason TEXT NOT NULL,
    PRIMARY KEY (upgrade_id, number));
CREATE INDEX upgrades_by_start ON upgrades (started_at);
CREATE INDEX upgrades_by_station ON upgrades (station_id, started_at);
CREATE INDEX upgrades_by_verdict ON upgrades (verdict, started_at);
CREATE INDEX upgrades_by_day ON upgrades (verdict, station_id, day, duration_ms);
CREATE INDEX upgrades_by_image ON upgrades (image_id, started_at);
CREATE INDEX upgrades_by_phone ON upgrades (phone_id, started_at);
CREATE INDEX images_by_sha256 ON images (sha256);
)",
};

// Replaces each occurrence of each mark; the next search starts after the inserted word, so text
// just put in is never searched again. For "@int@" in PostgreSQL, a mark found at 40 becomes
// "BIGINT" and the search goes on from 46.
std::string Spelled(std::string_view migration, TSqlDialect dialect) {
    std::string text(migration);
    for (const TSpelling& spelling : kSpellings) {
        const std::string_view word =
            dialect == TSqlDialect::Sqlite ? spelling.sqlite : spelling.postgres;
        for (std::size_t at = text.find(spelling.mark); at != std::string::npos;
             at = text.find(spelling.mark, at + word.size())) {
            text.replace(at, spelling.mark.size(), word);
        }
    }
    return text;
}

// Any number: every station of a line agrees on it, and no other program of ours takes it.
constexpr std::string_view kMigrationLock = "SELECT pg_advisory_xact_lock(6406401)";

// Asks the catalogue instead of reading the table, so an empty store gives false rather than an
// error; in PostgreSQL only the connection's current schema counts.
bool HasVersionTable(TSqlConnection& connection) {
    const auto rows =
        connection.Dialect() == TSqlDialect::Sqlite
            ? connection.Query(
                  "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'schema_version'")
            : connection.Query("SELECT 1 FROM pg_catalog.pg_tables WHERE tablename = "
                               "'schema_version' AND schemaname = current_schema()");
    return !rows.empty();
}

int ReadVersion(TSqlConnection& connection) {
    if (!HasVersionTable(connection)) {
        return 0;
    }
    // max over an empty table gives one NULL row, read as 0, the same as a missing table.
    const auto rows = connection.Query("SELECT max(version) FROM schema_version");
    return rows.empty() || !rows[0][0] ? 0 : std::stoi(*rows[0][0]);
}

void CheckNotNewer(int version) {
    if (version > LatestSchemaVersion()) {
        throw ERecordStore("the store's schema is version " + std::to_string(version) +
                           ", newer than this program's " + std::to_string(LatestSchemaVersion()) +
                           "; update the station");
    }
}

} // namespace

int LatestSchemaVersion() {
    return static_cast<int>(kMigrations.size());
}

int StoreSchemaVersion(TSqlConnection& connection) {
    return ReadVersion(connection);
}

// The first read is outside any transaction, so a store already at the latest version begins none
// and writes nothing.
void MigrateStore(TSqlConnection& connection) {
    int version = ReadVersion(connection);
    // A store newer than this program is refused before any transaction begins.
    CheckNotNewer(version);
    while (version < LatestSchemaVersion()) {
        // On SQLite this begins with BEGIN IMMEDIATE, which already admits one writer at a time,
        // so only PostgreSQL takes the lock.
        TSqlTransaction transaction(connection);
        const bool postgres = connection.Dialect() == TSqlDialect::Postgres;
        if (postgres) {
            // pg_advisory_xact_lock waits while another transaction holds the same key, and
            // PostgreSQL releases it when that transaction commits or rolls back, so no unlock is
            // needed.
            connection.Query(kMigrationLock);
        }
        // Another station may have migrated while this one waited for the lock.
        version = ReadVersion(connection);
        CheckNotNewer(version);
        if (version == LatestSchemaVersion()) {
            transaction.Commit();
            return;
        }
        // The version table is made in the same transaction as the first migration, and both
        // stores roll back table creation, so a failure leaves neither.
        if (version == 0) {
            connection.Script(postgres ? "CREATE TABLE schema_version (version INTEGER PRIMARY "
                                         "KEY, applied_at TIMESTAMPTZ NOT NULL DEFAULT now())"
                                       : "CREATE TABLE schema_version (version INTEGER PRIMARY "
                                         "KEY, applied_at TEXT NOT NULL DEFAULT "
                                         "(strftime('%Y-%m-%dT%H:%M:%fZ', 'now')))");
        }
        // For example, a new store at version 0 runs kMigrations[0] and then records version 1.
        connection.Script(
            Spelled(kMigrations[static_cast<std::size_t>(version)], connection.Dialect()));
        connection.Query("INSERT INTO schema_version (version) VALUES ($1)",
                         {std::to_string(version + 1)});
        transaction.Commit();
        ++version;
    }
}
