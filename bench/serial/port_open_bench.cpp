// What opening a port costs the search now that it asks /proc whether another program holds the
// device: the whole open and close of a free pseudo-terminal as COMn, and the search for its holder
// alone (the walks of /proc that a busy port's explanation makes). The search opens every candidate
// port once per 100 ms cycle.
#include "platform/win/files/files.h"
#include "platform/win/handle.h"
#include "platform/win/serial/port_access.h"
#include "tests/support/port_dir.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <filesystem>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A free pseudo-terminal linked as COM151; this process keeps only its master.
class FreeTerminal {
public:
    explicit FreeTerminal(const serialtest::TempPortDir& dir) {
        m_Master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        ::grantpt(m_Master);
        ::unlockpt(m_Master);
        m_Device = ::ptsname(m_Master);
        std::filesystem::create_symlink(m_Device, dir.Link(151));
    }
    ~FreeTerminal() { ::close(m_Master); }
    FreeTerminal(const FreeTerminal&) = delete;
    FreeTerminal& operator=(const FreeTerminal&) = delete;

    [[nodiscard]] const std::string& Device() const { return m_Device; }

private:
    int m_Master = -1;
    std::string m_Device;
};

void BM_OpenAndCloseAFreePort(benchmark::State& state) {
    const serialtest::TempPortDir dir;
    const FreeTerminal terminal(dir);
    for (auto _ : state) {
        const win::HANDLE port =
            win::CreateFileA("\\\\.\\COM151", win::GENERIC_READ | win::GENERIC_WRITE, 0, nullptr,
                             win::OPEN_EXISTING, 0, nullptr);
        if (port == win::INVALID_HANDLE_VALUE) {
            state.SkipWithError("the free port did not open");
            break;
        }
        win::CloseHandle(port);
    }
}
BENCHMARK(BM_OpenAndCloseAFreePort)->Unit(benchmark::kMillisecond);

// Nobody holds the device, so both walks run: another program's opens, then any process's.
void BM_WalkProcForTheHolder(benchmark::State& state) {
    const serialtest::TempPortDir dir;
    const FreeTerminal terminal(dir);
    for (auto _ : state) {
        benchmark::DoNotOptimize(serialports::FindPortHolder(terminal.Device()));
    }
    std::size_t processes = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        processes +=
            entry.path().filename().string().find_first_not_of("0123456789") == std::string::npos;
    }
    state.counters["processes"] = static_cast<double>(processes);
}
BENCHMARK(BM_WalkProcForTheHolder)->Unit(benchmark::kMillisecond);

} // namespace
