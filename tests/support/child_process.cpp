/*
 * Starts child programs with posix_spawn, with stdin on /dev/null and stdout on a file or a pipe,
 * and reaps them with waitpid. ChildProcess keeps the pid and, once reaped, the wait status, which
 * Wait and Kill check before calling waitpid. RunForOutput runs a command to its end and collects
 * its stdout within a time limit.
 */
#include "tests/support/child_process.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace x11test {

namespace {

// The pointers point into the strings' own buffers, so `strings` must outlive them; the trailing
// nullptr ends the list as posix_spawn expects.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Takes argv and environment by value so the strings the pointers refer to live until posix_spawn
// returns; -1 when spawning fails.
pid_t Spawn(std::vector<std::string> argv, std::vector<std::string> environment,
            posix_spawn_file_actions_t& actions) {
    std::vector<char*> args = Pointers(argv);
    std::vector<char*> env = Pointers(environment);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data()) != 0) {
        return -1;
    }
    return pid;
}

} // namespace

ChildProcess::ChildProcess(const ChildOptions& options) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string output = options.output.empty() ? "/dev/null" : options.output.string();
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (!options.workingDirectory.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, options.workingDirectory.c_str());
    }
    m_Pid = Spawn(options.argv, options.environment, actions);
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
    Kill();
}

std::optional<int> ChildProcess::Wait(std::chrono::steady_clock::time_point deadline) {
    // A stored status is returned without another waitpid, since a reaped pid cannot be waited on
    // again.
    if (m_Status || m_Pid <= 0) {
        return m_Status;
    }
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(m_Pid, &status, WNOHANG);
        if (ended == m_Pid) {
            m_Status = status;
            return m_Status;
        }
        // A waitpid error also ends the loop. Poll passes the clock's epoch as deadline, so it
        // checks once and returns.
        if (ended < 0 || std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void ChildProcess::Kill() {
    if (m_Pid <= 0 || m_Status) {
        return;
    }
    kill(m_Pid, SIGKILL);
    int status = 0;
    // The blocking wait after SIGKILL reaps the child.
    if (waitpid(m_Pid, &status, 0) == m_Pid) {
        m_Status = status;
    }
}

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& drop,
                                         const std::vector<std::string>& add) {
    std::vector<std::string> result;
    // A name also given in `add` is dropped here so that the appended `add` line is its only
    // entry. Example: with PATH=/bin in the environment and add {"PATH=/x"}, the result holds only
    // PATH=/x, at its end.
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string line = *entry;
        const std::string name = line.substr(0, line.find('='));
        bool dropped = false;
        for (const std::string& d : drop) {
            dropped = dropped || d == name;
        }
        for (const std::string& a : add) {
            dropped = dropped || a.substr(0, a.find('=')) == name;
        }
        if (!dropped) {
            result.push_back(line);
        }
    }
    result.insert(result.end(), add.begin(), add.end());
    return result;
}

std::optional<std::string> RunForOutput(const std::vector<std::string>& argv,
                                        const std::vector<std::string>& environment,
                                        std::chrono::steady_clock::duration limit) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const pid_t pid = Spawn(argv, environment, actions);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end so that read can see end of file once the child's copy is
    // closed.
    close(pipeFds[1]);
    if (pid <= 0) {
        close(pipeFds[0]);
        return std::nullopt;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string output;
    bool open = true;
    while (open && std::chrono::steady_clock::now() < deadline) {
        pollfd descriptor{pipeFds[0], POLLIN, 0};
        // Polls in 50 ms steps so the deadline is checked even while the child writes nothing.
        if (poll(&descriptor, 1, 50) <= 0) {
            continue;
        }
        char buffer[4096];
        const ssize_t got = read(pipeFds[0], buffer, sizeof(buffer));
        if (got <= 0) {
            open = false;
        } else {
            output.append(buffer, static_cast<std::size_t>(got));
        }
    }
    close(pipeFds[0]);
    // Still open at the deadline: the child is killed so the blocking waitpid below returns.
    if (open) {
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (open || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return output;
}

} // namespace x11test
