/*
 * Talks to a PostgreSQL record store through libpq. The constructor opens the connection with
 * short timeouts and sets the session to UTC. Query and Script then run statements on that
 * connection. Any failing result becomes an ERecordStore carrying the shown target and libpq's
 * message on one line. Every PGresult is freed by TResult, whichever way a call leaves.
 */
#include "records/store/postgres_connection.h"

#include "records/store/store_target.h"

#include <libpq-fe.h>

namespace {

struct TResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using TResult = std::unique_ptr<PGresult, TResultDeleter>;

// libpq's message, on one line.
std::string LastError(const PGconn* connection) {
    // libpq's messages end in a newline and may span several lines; trimmed and joined, they fit
    // into one sentence of a station's report.
    std::string text = PQerrorMessage(connection);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    for (char& c : text) {
        if (c == '\n') {
            c = ' ';
        }
    }
    return text;
}

} // namespace

TPostgresConnection::TPostgresConnection(const std::string& target) : m_Shown(ShownTarget(target)) {
    // Our defaults come first, so that the target's own settings win; a station must not hang on
    // a server that went away without a word, and no answer waits forever.
    const char* const keywords[] = {"connect_timeout",
                                    "keepalives_idle",
                                    "keepalives_interval",
                                    "keepalives_count",
                                    "tcp_user_timeout",
                                    "application_name",
                                    "dbname",
                                    nullptr};
    const char* const values[] = {"5", "5", "2", "3", "10000", "m640", target.c_str(), nullptr};
    // With expand_dbname set to 1, libpq reads the target, passed as dbname, as a whole connection
    // string or URI.
    m_Connection = PQconnectdbParams(keywords, values, 1);
    if (m_Connection == nullptr) {
        throw ERecordStore(m_Shown + ": out of memory");
    }
    if (PQstatus(m_Connection) != CONNECTION_OK) {
        const std::string why = LastError(m_Connection);
        // A constructor that throws runs no destructor, so the failed connection is finished here
        // and cleared.
        PQfinish(m_Connection);
        m_Connection = nullptr;
        throw ERecordStore(m_Shown + ": " + why);
    }
    // Times come back as records write them, whatever the server's zone; warnings stay quiet.
    Script("SET TIME ZONE 'UTC'; SET client_min_messages = error");
}

TPostgresConnection::~TPostgresConnection() {
    PQfinish(m_Connection);
}

std::vector<TSqlRow> TPostgresConnection::Query(std::string_view sql,
                                                const std::vector<TSqlValue>& parameters) {
    std::vector<const char*> values;
    values.reserve(parameters.size());
    for (const TSqlValue& parameter : parameters) {
        // An empty value goes as a null pointer, which libpq sends as SQL NULL; all other values
        // go as text, since no types or formats are given.
        values.push_back(parameter ? parameter->c_str() : nullptr);
    }
    const std::string text(sql);
    const TResult result(PQexecParams(m_Connection, text.c_str(),
                                      static_cast<int>(parameters.size()), nullptr, values.data(),
                                      nullptr, nullptr, 0));
    const ExecStatusType status = PQresultStatus(result.get());
    // libpq reports a null result as a fatal status too, so a lost connection also throws here.
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        throw ERecordStore(m_Shown + ": " + LastError(m_Connection));
    }
    std::vector<TSqlRow> rows;
    const int count = PQntuples(result.get());
    const int columns = PQnfields(result.get());
    rows.reserve(static_cast<std::size_t>(count));
    for (int r = 0; r < count; ++r) {
        TSqlRow& row = rows.emplace_back();
        for (int c = 0; c < columns; ++c) {
            // Values are copied with the lengths from PQgetlength; a SQL NULL becomes an empty
            // value, which is kept apart from an empty string.
            row.push_back(PQgetisnull(result.get(), r, c) != 0
                              ? TSqlValue()
                              : TSqlValue(std::string(
                                    PQgetvalue(result.get(), r, c),
                                    static_cast<std::size_t>(PQgetlength(result.get(), r, c)))));
        }
    }
    return rows;
}

void TPostgresConnection::Script(std::string_view sql) {
    const std::string text(sql);
    // Unlike PQexecParams, PQexec takes several statements separated by semicolons, which the
    // constructor's setup needs.
    const TResult result(PQexec(m_Connection, text.c_str()));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        throw ERecordStore(m_Shown + ": " + LastError(m_Connection));
    }
}
