// Where records go, from the --records value: a PostgreSQL connection (a postgresql:// or
// postgres:// URI, or a libpq "keyword=value" string such as "service=line3") or else a SQLite
// file. Without a value, a file in the user's data folder.
#pragma once

#include "records/store/sql_connection.h"

#include <filesystem>
#include <memory>
#include <string>

struct TStoreTarget {
    TSqlDialect kind = TSqlDialect::Sqlite;
    std::string text; // the file's path, or the connection string as given
};

// Reads the --records value; false with `why` for a connection string libpq cannot read (`why`
// never repeats the string, which may hold a password).
[[nodiscard]] bool ParseStoreTarget(const std::string& value, TStoreTarget& target,
                                    std::string& why);

// $XDG_DATA_HOME/m640/records.sqlite, or ~/.local/share/m640/records.sqlite.
[[nodiscard]] std::filesystem::path DefaultRecordsFile();

// How the target is named to a person: the file's path, or the connection without its password
// ("postgresql://station@db.line3:5432/m640").
[[nodiscard]] std::string ShownTarget(const std::string& connection);
[[nodiscard]] std::string ShownTarget(const TStoreTarget& target);

// Opens a connection to the target; to read, a SQLite file must exist. Throws ERecordStore.
[[nodiscard]] std::unique_ptr<TSqlConnection> Connect(const TStoreTarget& target,
                                                      bool toWrite = true);
