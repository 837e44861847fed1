/*
 * Builds and runs a private PostgreSQL cluster for a test. The constructor goes step by step:
 * scratch folder, the newest installed server programs, handing the folder to the `postgres` user
 * under root, initdb, then Start. The first step that fails writes m_Failure and skips the rest,
 * so a non-empty Failure() means the server never came up. Server commands go through
 * RunAsServerUser, which puts runuser in front when m_User is set. psql runs as the calling user
 * and reaches the server only through the socket in the folder, since Connection names the folder
 * as host.
 */
#include "tests/support/postgres_server.h"

#include "tests/support/child_process.h"

#include <algorithm>
#include <chrono>
#include <pwd.h>
#include <unistd.h>

namespace pgtest {
namespace {

using namespace std::chrono_literals;

// The newest installed server's programs: Debian keeps them under /usr/lib/postgresql/N/bin.
std::filesystem::path ServerPrograms() {
    // Collects each version folder that has bin/initdb, e.g. 14/bin and 16/bin; unreadable or
    // missing /usr/lib/postgresql leaves this empty.
    std::vector<std::filesystem::path> found;
    std::error_code failed;
    for (std::filesystem::directory_iterator it("/usr/lib/postgresql", failed), end;
         !failed && it != end; it.increment(failed)) {
        if (std::filesystem::exists(it->path() / "bin" / "initdb")) {
            found.push_back(it->path() / "bin");
        }
    }
    // Sorts by the version folder's number, not its text, so 16 comes after 9 and back() is the
    // newest.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return std::stoi(a.parent_path().filename().string()) <
               std::stoi(b.parent_path().filename().string());
    });
    return found.empty() ? std::filesystem::path() : found.back();
}

// With no TCP listener, the port only sets the socket file's name inside the folder, so it cannot
// clash with another server's port.
constexpr const char* kPort = "5432"; // names only the socket file in our own folder

} // namespace

TPostgresServer::TPostgresServer() {
    if (!m_Folder.Made()) {
        m_Failure = "no scratch folder";
        return;
    }
    m_Bin = ServerPrograms();
    if (m_Bin.empty()) {
        m_Failure = "PostgreSQL's server is not installed (Debian package postgresql)";
        return;
    }
    // As root, commands run as `postgres`; otherwise the empty name runs them as the current user.
    m_User = ::geteuid() == 0 ? "postgres" : "";
    if (!m_User.empty()) {
        const passwd* user = ::getpwnam(m_User.c_str());
        // The postgres user must own the folder, or initdb cannot create data inside it and pg_ctl
        // cannot write server.log there.
        if (user == nullptr || ::chown(m_Folder.Path().c_str(), user->pw_uid, user->pw_gid) != 0) {
            m_Failure = "cannot hand the cluster's folder to the postgres user";
            return;
        }
    }
    const std::string data = (m_Folder.Path() / "data").string();
    // Trust authentication lets psql connect as postgres without a password. --no-sync only skips
    // initdb's own flush and does not change the server's fsync.
    if (!RunAsServerUser({(m_Bin / "initdb").string(), "-D", data, "-U", "postgres", "--auth=trust",
                          "--no-sync", "-E", "UTF8", "--locale=C.UTF-8"})) {
        m_Failure = "initdb failed";
        return;
    }
    if (!Start()) {
        m_Failure = "the server did not start; see " + (m_Folder.Path() / "server.log").string();
    }
}

TPostgresServer::~TPostgresServer() {
    if (m_Running) {
        (void)RunAsServerUser({(m_Bin / "pg_ctl").string(), "-D",
                               (m_Folder.Path() / "data").string(), "-m", "immediate", "-w",
                               "stop"});
    }
}

// Prefixes `runuser -u postgres --` only when m_User is set, so the same argv works under root and
// as a normal user.
std::optional<std::string> TPostgresServer::RunAsServerUser(const std::vector<std::string>& argv) {
    std::vector<std::string> command;
    if (!m_User.empty()) {
        command = {"/usr/sbin/runuser", "-u", m_User, "--"};
    }
    command.insert(command.end(), argv.begin(), argv.end());
    return x11test::RunForOutput(command, x11test::EnvironmentWith({}, {}), 120s);
}

bool TPostgresServer::Start() {
    const std::string folder = m_Folder.Path().string();
    // No TCP, the socket in our folder; fsync stays on, so that a hard stop is a real test of
    // what a committed record survives.
    const std::string options =
        "-c listen_addresses='' -k " + folder + " -p " + kPort + " -c max_connections=100";
    // With -w, pg_ctl returns only once the server accepts connections or 60 s (-t 60) have
    // passed, so success here means the server is usable.
    m_Running = RunAsServerUser({(m_Bin / "pg_ctl").string(), "-D", folder + "/data", "-l",
                                 folder + "/server.log", "-o", options, "-w", "-t", "60", "start"})
                    .has_value();
    return m_Running;
}

bool TPostgresServer::StopHard() {
    const bool stopped =
        RunAsServerUser({(m_Bin / "pg_ctl").string(), "-D", (m_Folder.Path() / "data").string(),
                         "-m", "immediate", "-w", "stop"})
            .has_value();
    // A failed stop leaves m_Running as it was, so the destructor still tries to stop the server.
    m_Running = m_Running && !stopped;
    return stopped;
}

std::string TPostgresServer::Connection(const std::string& database) const {
    return "host=" + m_Folder.Path().string() + " port=" + kPort +
           " user=postgres dbname=" + database;
}

// -X skips any psqlrc. -t -A print bare unaligned rows, so a single value comes back as plain
// text. ON_ERROR_STOP makes a failing statement exit non-zero, which gives nullopt.
std::optional<std::string> TPostgresServer::Psql(const std::string& database,
                                                 const std::string& sql) {
    return x11test::RunForOutput({"/usr/bin/psql", "-X", "-q", "-t", "-A", "-v", "ON_ERROR_STOP=1",
                                  "-d", Connection(database), "-c", sql},
                                 x11test::EnvironmentWith({}, {}), 120s);
}

bool TPostgresServer::CreateDatabase(const std::string& name) {
    // The name is double-quoted as an identifier, so its case is kept as given.
    return Psql("postgres", "CREATE DATABASE \"" + name + "\"").has_value();
}

} // namespace pgtest
