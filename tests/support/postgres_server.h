// A private PostgreSQL server for tests and benches: a new cluster in a scratch folder, reached
// only through its own socket in that folder (no TCP port), stopped and removed with its owner.
// PostgreSQL refuses to run as root, so under root (CI) the server runs as the `postgres` user
// that Debian's package makes.
#pragma once

#include "tests/support/scratch_dir.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pgtest {

class TPostgresServer {
public:
    TPostgresServer();
    ~TPostgresServer();
    TPostgresServer(const TPostgresServer&) = delete;
    TPostgresServer& operator=(const TPostgresServer&) = delete;

    // Empty when the server is up; else what went wrong (no PostgreSQL installed, initdb failed).
    [[nodiscard]] const std::string& Failure() const { return m_Failure; }

    // A libpq connection string for `database` as the server's superuser.
    [[nodiscard]] std::string Connection(const std::string& database = "postgres") const;
    // Makes a database; false when the server refused.
    bool CreateDatabase(const std::string& name);
    // Runs SQL through psql as the superuser; its output, or nothing when psql failed.
    std::optional<std::string> Psql(const std::string& database, const std::string& sql);

    // A crash as a line would see one: every connection cut, nothing written on the way out.
    bool StopHard();
    bool Start();

private:
    // `argv` run as the server's user; its output, or nothing when it failed.
    std::optional<std::string> RunAsServerUser(const std::vector<std::string>& argv);

    scratch::TScratchDir m_Folder{"pg"};
    std::filesystem::path m_Bin;
    std::string m_User;
    std::string m_Failure;
    bool m_Running = false;
};

} // namespace pgtest
