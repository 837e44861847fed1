// A record store in one SQLite file, on the station's own disk.
#pragma once

#include "records/store/sql_connection.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>

struct sqlite3;

enum class TStoreAccess : std::uint8_t { Write, Read };

class TSqliteConnection final : public TSqlConnection {
public:
    // Opens the file. To write, makes it (and its folder) when missing: the file readable by its
    // owner and group only. To read, the file must exist. Waits up to `busyWait` for another
    // station's write to end. Throws ERecordStore.
    explicit TSqliteConnection(const std::filesystem::path& file,
                               TStoreAccess access = TStoreAccess::Write,
                               std::chrono::milliseconds busyWait = std::chrono::seconds(10));
    ~TSqliteConnection() override;
    TSqliteConnection(const TSqliteConnection&) = delete;
    TSqliteConnection& operator=(const TSqliteConnection&) = delete;

    [[nodiscard]] TSqlDialect Dialect() const override { return TSqlDialect::Sqlite; }
    std::vector<TSqlRow> Query(std::string_view sql,
                               const std::vector<TSqlValue>& parameters) override;
    void Script(std::string_view sql) override;

private:
    [[noreturn]] void Fail(const std::string& what) const;

    sqlite3* m_Db = nullptr;
    std::filesystem::path m_File;
};
