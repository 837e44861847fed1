/*
 * Implements the store connection over a SQLite file. The constructor makes the file with a fixed
 * mode for a writer, or requires it to exist for a reader, then opens it and turns on write-ahead
 * logging, full sync and foreign keys. Query prepares one statement, binds each parameter as text
 * or NULL and collects each row as text; Script runs statements without parameters. Every SQLite
 * error becomes an ERecordStore naming the file.
 */
#include "records/store/sqlite_connection.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr mode_t kFileMode = 0640; // the owner writes, the group reads
constexpr mode_t kFolderMode = 0750;

// Makes the file with its mode before SQLite opens it: SQLite would take the process's umask, and
// its journals take the database file's mode.
void CreateFile(const std::filesystem::path& file) {
    std::error_code failed;
    const std::filesystem::path folder = file.parent_path();
    // A missing folder is made and given 0750; an existing one keeps its mode.
    if (!folder.empty() && !std::filesystem::exists(folder, failed)) {
        std::filesystem::create_directories(folder, failed);
        if (failed) {
            throw ERecordStore("cannot make the folder " + folder.string() + ": " +
                               failed.message());
        }
        (void)::chmod(folder.c_str(), kFolderMode);
    }
    // O_EXCL creates the file only when it is missing; an existing database shows up as EEXIST and
    // is left as it is, mode included.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
    if (fd >= 0) {
        (void)::fchmod(fd, kFileMode); // the umask may have taken bits away
        ::close(fd);
    } else if (errno != EEXIST) {
        throw ERecordStore("cannot make " + file.string() + ": " + std::strerror(errno));
    }
}

// Our statements number their parameters as PostgreSQL does ($1); SQLite reads ?1 the same way.
std::string SqliteText(std::string_view sql) {
    std::string text(sql);
    for (char& c : text) {
        // Every '$' becomes '?', so "$2" is read as "?2"; statements given to Query use '$' for
        // parameters alone.
        if (c == '$') {
            c = '?';
        }
    }
    return text;
}

struct TStatementDeleter {
    // Finalizes the statement on every way out of Query, whether it returns or throws.
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using TStatement = std::unique_ptr<sqlite3_stmt, TStatementDeleter>;

} // namespace

TSqliteConnection::TSqliteConnection(const std::filesystem::path& file, TStoreAccess access,
                                     std::chrono::milliseconds busyWait)
    : m_File(file) {
    if (access == TStoreAccess::Write) {
        CreateFile(file);
    } else if (std::error_code failed; !std::filesystem::exists(file, failed)) {
        throw ERecordStore(file.string() + " does not exist: no station has kept records there");
    }
    // A reader opens read-write too: reading a WAL database takes its shared-memory file.
    if (sqlite3_open_v2(file.c_str(), &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite returns a handle holding the message even for most failed opens, and that handle
        // must still be closed; a null handle means none could be allocated.
        const std::string why = m_Db != nullptr ? sqlite3_errmsg(m_Db) : "out of memory";
        sqlite3_close(m_Db);
        m_Db = nullptr;
        throw ERecordStore("cannot open " + file.string() + ": " + why);
    }
    // Waits up to busyWait for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(m_Db, static_cast<int>(busyWait.count()));
    sqlite3_extended_result_codes(m_Db, 1);
    // Readers (m640-records) never block a station's write, nor it them.
    try {
        // synchronous=FULL flushes at each commit, and foreign_keys must be set on each connection
        // for the REFERENCES clauses to be enforced.
        Script("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON");
    } catch (...) {
        sqlite3_close(m_Db);
        m_Db = nullptr;
        throw;
    }
}

TSqliteConnection::~TSqliteConnection() {
    sqlite3_close(m_Db);
}

void TSqliteConnection::Fail(const std::string& what) const {
    // sqlite3_errmsg describes the latest failed call on this handle, so Fail must come right
    // after that call.
    throw ERecordStore(m_File.string() + ": " + what + ": " + sqlite3_errmsg(m_Db));
}

std::vector<TSqlRow> TSqliteConnection::Query(std::string_view sql,
                                              const std::vector<TSqlValue>& parameters) {
    const std::string text = SqliteText(sql);
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(m_Db, text.c_str(), static_cast<int>(text.size()), &raw, nullptr) !=
        SQLITE_OK) {
        Fail("statement refused");
    }
    const TStatement statement(raw);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        // SQLite numbers parameters from 1; SQLITE_TRANSIENT makes it copy the text, which then
        // need not outlive the bind.
        const int index = static_cast<int>(i) + 1;
        const int bound = parameters[i] ? sqlite3_bind_text(raw, index, parameters[i]->data(),
                                                            static_cast<int>(parameters[i]->size()),
                                                            SQLITE_TRANSIENT)
                                        : sqlite3_bind_null(raw, index);
        if (bound != SQLITE_OK) {
            Fail("parameter " + std::to_string(index) + " refused");
        }
    }
    std::vector<TSqlRow> rows;
    for (;;) {
        const int step = sqlite3_step(raw);
        if (step == SQLITE_DONE) {
            return rows;
        }
        // Any result other than a row or the end, such as a busy timeout or a constraint failure,
        // throws, and the statement's owner still finalizes it.
        if (step != SQLITE_ROW) {
            Fail("statement failed");
        }
        TSqlRow& row = rows.emplace_back();
        const int columns = sqlite3_column_count(raw);
        for (int column = 0; column < columns; ++column) {
            // A NULL column gives a null pointer and becomes an empty value; other values, numbers
            // included, come back as text. The byte count is read after the text so that it
            // matches the text's length.
            const auto* value = sqlite3_column_text(raw, column);
            row.push_back(value == nullptr
                              ? TSqlValue()
                              : TSqlValue(std::string(
                                    reinterpret_cast<const char*>(value),
                                    static_cast<std::size_t>(sqlite3_column_bytes(raw, column)))));
        }
    }
}

void TSqliteConnection::Script(std::string_view sql) {
    const std::string text(sql);
    char* error = nullptr;
    // sqlite3_exec runs each semicolon-separated statement in turn; its message is copied before
    // sqlite3_free releases it.
    if (sqlite3_exec(m_Db, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string why = error != nullptr ? error : sqlite3_errmsg(m_Db);
        sqlite3_free(error);
        throw ERecordStore(m_File.string() + ": " + why);
    }
}
