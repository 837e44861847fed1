// A program run as a separate process, as a user would start it: its own working directory,
// environment and output files. The destructor kills a child that is still running.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace x11test {

struct ChildOptions {
    std::vector<std::string> argv;          // argv[0] is the program's path
    std::filesystem::path workingDirectory; // empty: the caller's
    std::vector<std::string> environment;   // NAME=value lines; the child gets exactly these
    std::filesystem::path output;           // stdout and stderr; empty: /dev/null
};

class ChildProcess {
public:
    explicit ChildProcess(const ChildOptions& options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    [[nodiscard]] bool Started() const { return m_Pid > 0; }
    [[nodiscard]] pid_t Pid() const { return m_Pid; }
    // The wait status once it ended; nothing while it still runs at `deadline`.
    [[nodiscard]] std::optional<int> Wait(std::chrono::steady_clock::time_point deadline);
    [[nodiscard]] std::optional<int> Poll() {
        return Wait(std::chrono::steady_clock::time_point{});
    }
    void Kill();

private:
    pid_t m_Pid = -1;
    std::optional<int> m_Status;
};

// The caller's environment without the variables named in `drop`, plus `add`.
[[nodiscard]] std::vector<std::string> EnvironmentWith(const std::vector<std::string>& drop,
                                                       const std::vector<std::string>& add);

// Runs a short command to its end and returns its standard output; nothing when it failed to
// start, did not end by `deadline` (it is killed) or exited with a non-zero status.
[[nodiscard]] std::optional<std::string> RunForOutput(const std::vector<std::string>& argv,
                                                      const std::vector<std::string>& environment,
                                                      std::chrono::steady_clock::duration limit);

} // namespace x11test
