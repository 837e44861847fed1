// One connection to a record store, as the record code needs it: statements with bound text
// parameters ($1, $2, ... in the text), rows of text back. SQLite and PostgreSQL answer alike; the
// few places where their SQL differs ask Dialect().
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

enum class TSqlDialect : std::uint8_t { Sqlite, Postgres };

using TSqlValue = std::optional<std::string>; // nothing is NULL
using TSqlRow = std::vector<TSqlValue>;

// A store that cannot be reached, or refused a statement. The message never holds a password.
class ERecordStore : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TSqlConnection {
public:
    virtual ~TSqlConnection() = default;

    [[nodiscard]] virtual TSqlDialect Dialect() const = 0;
    // Runs one statement with its parameters bound, never spliced into the text, and answers
    // its rows. Throws ERecordStore.
    virtual std::vector<TSqlRow> Query(std::string_view sql,
                                       const std::vector<TSqlValue>& parameters = {}) = 0;
    // Runs statements without parameters (a migration's script). Throws ERecordStore.
    virtual void Script(std::string_view sql) = 0;
};

// A transaction that rolls back unless committed; the connection must outlive it.
class TSqlTransaction {
public:
    // SQLite takes its write lock at once, so that two writers never meet halfway.
    explicit TSqlTransaction(TSqlConnection& connection) : m_Connection(connection) {
        m_Connection.Script(m_Connection.Dialect() == TSqlDialect::Sqlite ? "BEGIN IMMEDIATE"
                                                                          : "BEGIN");
    }
    ~TSqlTransaction() {
        if (!m_Done) {
            try {
                m_Connection.Script("ROLLBACK");
            } catch (const ERecordStore&) {
                // The connection is gone: the store rolled back by itself.
            }
        }
    }
    TSqlTransaction(const TSqlTransaction&) = delete;
    TSqlTransaction& operator=(const TSqlTransaction&) = delete;

    void Commit() {
        m_Connection.Script("COMMIT");
        m_Done = true;
    }

private:
    TSqlConnection& m_Connection;
    bool m_Done = false;
};
