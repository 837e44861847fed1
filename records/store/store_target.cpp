/*
 * Turns the --records text into a target, either a SQLite file path or a PostgreSQL connection
 * string, names that target for people and opens it. Only text that passes the shape test in
 * IsConnectionText goes to libpq's parser; anything else is a file path. ShownTarget parses a
 * connection string again with the same parser, so only the user, host, port and database, or a
 * service name, are shown.
 */
#include "records/store/store_target.h"

#include "records/store/postgres_connection.h"
#include "records/store/sqlite_connection.h"

#include <cctype>
#include <cstdlib>
#include <libpq-fe.h>
#include <map>

namespace {

// Example: "host=db" scans "host", stops at '=' and answers true, while "./records.sqlite" stops
// at once with at 0, so it stays a file path. Only lowercase letters count, so "Host=db" is taken
// as a file path too.
bool IsConnectionText(const std::string& value) {
    if (value.starts_with("postgresql://") || value.starts_with("postgres://")) {
        return true;
    }
    // "keyword=value ...": a keyword of letters and underscores, then "=".
    std::size_t at = 0;
    while (at < value.size() &&
           (std::islower(static_cast<unsigned char>(value[at])) != 0 || value[at] == '_')) {
        ++at;
    }
    while (at < value.size() && value[at] == ' ') {
        ++at;
    }
    return at > 0 && at < value.size() && value[at] == '=';
}

struct TOptionsDeleter {
    void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};

} // namespace

bool ParseStoreTarget(const std::string& value, TStoreTarget& target, std::string& why) {
    if (value.empty()) {
        target = {TSqlDialect::Sqlite, DefaultRecordsFile().string()};
        return true;
    }
    if (!IsConnectionText(value)) {
        target = {TSqlDialect::Sqlite, value};
        return true;
    }
    char* error = nullptr;
    const std::unique_ptr<PQconninfoOption, TOptionsDeleter> options(
        PQconninfoParse(value.c_str(), &error));
    // The libpq message is freed and not passed on; `why` gets only fixed text.
    if (!options) {
        PQfreemem(error);
        why = "the PostgreSQL connection string cannot be read (libpq's keyword=value form or a "
              "postgresql:// URI)";
        return false;
    }
    target = {TSqlDialect::Postgres, value};
    return true;
}

std::filesystem::path DefaultRecordsFile() {
    std::filesystem::path data;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // Only an absolute XDG_DATA_HOME counts; otherwise HOME is used, and with neither, the working
    // directory.
    if (xdg != nullptr && xdg[0] == '/') {
        data = xdg;
    } else if (home != nullptr && home[0] != '\0') {
        data = std::filesystem::path(home) / ".local" / "share";
    } else {
        data = std::filesystem::current_path();
    }
    return data / "m640" / "records.sqlite";
}

std::string ShownTarget(const std::string& connection) {
    char* error = nullptr;
    const std::unique_ptr<PQconninfoOption, TOptionsDeleter> options(
        PQconninfoParse(connection.c_str(), &error));
    PQfreemem(error);
    if (!options) {
        return "the PostgreSQL store";
    }
    std::map<std::string, std::string> given;
    // The option array ends at an entry with a null keyword; unset and empty options are skipped,
    // so `given` holds only what the string set.
    for (const PQconninfoOption* option = options.get(); option->keyword != nullptr; ++option) {
        if (option->val != nullptr && option->val[0] != '\0') {
            given[option->keyword] = option->val;
        }
    }
    // Example: "service=line3" is shown as "the PostgreSQL service line3".
    if (given.contains("service") && !given.contains("host") && !given.contains("dbname")) {
        return "the PostgreSQL service " + given["service"];
    }
    std::string shown = "postgresql://";
    if (given.contains("user")) {
        shown += given["user"] + "@";
    }
    shown += given.contains("host") ? given["host"] : std::string();
    if (given.contains("port")) {
        shown += ":" + given["port"];
    }
    if (given.contains("dbname")) {
        shown += "/" + given["dbname"];
    }
    return shown;
}

std::string ShownTarget(const TStoreTarget& target) {
    return target.kind == TSqlDialect::Sqlite ? target.text : ShownTarget(target.text);
}

std::unique_ptr<TSqlConnection> Connect(const TStoreTarget& target, bool toWrite) {
    if (target.kind == TSqlDialect::Sqlite) {
        return std::make_unique<TSqliteConnection>(target.text, toWrite ? TStoreAccess::Write
                                                                        : TStoreAccess::Read);
    }
    return std::make_unique<TPostgresConnection>(target.text);
}
