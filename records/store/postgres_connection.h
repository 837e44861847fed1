// A record store in PostgreSQL, shared by the stations of a line. The target is a libpq
// connection string or URI; the usual PG* variables and service files fill in the rest.
#pragma once

#include "records/store/sql_connection.h"

#include <memory>
#include <string>

struct pg_conn;

class TPostgresConnection final : public TSqlConnection {
public:
    // Connects, waiting at most a few seconds for the server. Throws ERecordStore.
    explicit TPostgresConnection(const std::string& target);
    ~TPostgresConnection() override;
    TPostgresConnection(const TPostgresConnection&) = delete;
    TPostgresConnection& operator=(const TPostgresConnection&) = delete;

    [[nodiscard]] TSqlDialect Dialect() const override { return TSqlDialect::Postgres; }
    std::vector<TSqlRow> Query(std::string_view sql,
                               const std::vector<TSqlValue>& parameters) override;
    void Script(std::string_view sql) override;

private:
    pg_conn* m_Connection = nullptr;
    std::string m_Shown; // the target without its password
};
