/*
 * Measures serial traffic over pseudo-terminals linked in a temporary port folder as COM port 150:
 * one byte's round trip to an echoing peer, and paced transfers against the loader double both
 * ways. EchoPeer owns the far end and an echo thread for as long as it lives. Each transfer
 * iteration makes a fresh folder, loader and scripted host, waits until the loader's link exists
 * before the host opens the port, and keeps setup and teardown out of the timing. ReportRate turns
 * the bytes moved into a rate and that rate's share of the line's bytes per second.
 */
#include "platform/win/serial/serial.h"
#include "tests/support/port_dir.h"
#include "tests/support/scripted_host.h"
#include "tools/loader-double/loader_double.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace win;
// The echo peer links its terminal as "com150" in the folder, and ScriptedHost opens port 150
// through that link.
constexpr unsigned kPort = 150;

// The far end of a pseudo-terminal that sends back every byte it receives.
class EchoPeer {
public:
    // Builds the terminal fully before linking it, and starts the echo thread last, once every
    // descriptor it uses is set.
    explicit EchoPeer(const std::filesystem::path& link) {
        m_Master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        ::grantpt(m_Master);
        ::unlockpt(m_Master);
        char name[128] = {};
        ::ptsname_r(m_Master, name, sizeof(name));
        // The slave is opened here and set raw, so line editing, echo and translation are off and
        // bytes pass unchanged.
        m_Slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios settings{};
        ::tcgetattr(m_Slave, &settings);
        ::cfmakeraw(&settings);
        ::tcsetattr(m_Slave, TCSANOW, &settings);
        // The link is made only now, so a host that opens it sees a configured terminal.
        std::filesystem::create_symlink(name, link);
        (void)!::pipe2(m_Stop, O_CLOEXEC);
        m_Thread = std::thread([this] { Echo(); });
    }
    // One byte on the stop pipe wakes the poll; the thread is joined before any descriptor is
    // closed, so it never reads one that is gone.
    ~EchoPeer() {
        (void)!::write(m_Stop[1], "x", 1);
        m_Thread.join();
        for (const int fd : {m_Master, m_Slave, m_Stop[0], m_Stop[1]}) {
            ::close(fd);
        }
    }

private:
    void Echo() {
        // Waits without a timeout on the master and the stop pipe.
        pollfd entries[2] = {{m_Master, POLLIN, 0}, {m_Stop[0], POLLIN, 0}};
        char buffer[256];
        // Ends when poll fails or the stop pipe is readable; a read of 0 or an error just loops.
        while (::poll(entries, 2, -1) > 0 && entries[1].revents == 0) {
            const ssize_t got = ::read(m_Master, buffer, sizeof(buffer));
            // A short or failed write ends the thread, so no further echoes come.
            if (got > 0 && ::write(m_Master, buffer, static_cast<size_t>(got)) != got) {
                return;
            }
        }
    }

    int m_Master = -1;
    int m_Slave = -1;
    int m_Stop[2] = {-1, -1};
    std::thread m_Thread;
};

void BM_RoundTripOneByte(benchmark::State& state) {
    serialtest::TempPortDir dir;
    EchoPeer peer(dir.Path() / ("com" + std::to_string(kPort)));
    serialtest::ScriptedHost host(kPort);
    if (!host.IsOpen()) {
        state.SkipWithError("cannot open the port");
        return;
    }
    // Read total timeout constant of 1000 and all else 0: a read waits at most a second in all, so
    // a lost echo gives a count of 0 instead of a hang.
    COMMTIMEOUTS timeouts{0, 0, 1000, 0, 0};
    SetCommTimeouts(host.Handle(), &timeouts);
    // The echo comes back into the same byte, so the value sent stays the same.
    std::uint8_t byte = 0x5A;
    for (auto _ : state) {
        DWORD count = 0;
        WriteFile(host.Handle(), &byte, 1, &count, nullptr);
        ReadFile(host.Handle(), &byte, 1, &count, nullptr);
        if (count != 1) {
            state.SkipWithError("the echo did not come back");
            return;
        }
    }
}
BENCHMARK(BM_RoundTripOneByte)->Unit(benchmark::kMicrosecond);

// The loader links its terminal in the same folder under the same port number that the host opens.
loaderdouble::Options PacedOptions(const serialtest::TempPortDir& dir) {
    loaderdouble::Options options;
    options.portDir = dir.Path();
    options.port = kPort;
    options.baud = loaderdouble::kDefaultBaud;
    return options;
}

// The counter is bytes over the line's bytes per second, divided by time as a rate, so it reads as
// the share of the line used; 1.0 means full speed.
void ReportRate(benchmark::State& state, std::int64_t bytes) {
    state.SetBytesProcessed(bytes);
    state.counters["line_rate_share"] =
        benchmark::Counter(static_cast<double>(bytes) / loaderdouble::kLineBytesPerSecond,
                           benchmark::Counter::kIsRate);
}

// Host to loader: the transfer of an image, block by block, against the paced double.
void BM_PacedTransfer(benchmark::State& state) {
    // range(0) bytes, each 0x3C.
    const std::vector<std::uint8_t> image(static_cast<std::size_t>(state.range(0)), 0x3C);
    std::int64_t bytes = 0;
    for (auto _ : state) {
        // The folder, loader, link wait, host open and erase are kept out of the timing.
        state.PauseTiming();
        serialtest::TempPortDir dir;
        loaderdouble::LoaderDouble loader(PacedOptions(dir));
        if (!loader.Open()) {
            state.SkipWithError("cannot open the pseudo-terminal");
            return;
        }
        loader.RunInBackground();
        // Polls every millisecond; the host's open would fail before the link exists.
        while (!std::filesystem::exists(loader.LinkPath())) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        serialtest::ScriptedHost host(kPort);
        const bool erased = host.Erase(static_cast<std::uint32_t>(image.size())).has_value();
        state.ResumeTiming();
        // Only the image transfer is timed; a failed erase is checked here as well.
        if (!erased || !host.SendImage(image)) {
            state.SkipWithError("the transfer failed");
            return;
        }
        // For 40,000 bytes each iteration adds 40,006, so two iterations make 80,012.
        bytes += static_cast<std::int64_t>(image.size()) + 6; // length and checksum too
        state.PauseTiming();
        // Finishing the download and waiting for the loader are untimed.
        host.Finish();
        loader.Wait();
        state.ResumeTiming();
    }
    ReportRate(state, bytes);
}
// Wall time is measured, since the host spends most of it waiting on the line and processor time
// would leave that out.
BENCHMARK(BM_PacedTransfer)
    ->Arg(40'000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Loader to host: a long erase progress series.
void BM_PacedProgress(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::int64_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        serialtest::TempPortDir dir;
        auto options = PacedOptions(dir);
        // A series of `count` progress values, each 42.
        options.progress.assign(count, 42);
        loaderdouble::LoaderDouble loader(options);
        if (!loader.Open()) {
            state.SkipWithError("cannot open the pseudo-terminal");
            return;
        }
        loader.RunInBackground();
        while (!std::filesystem::exists(loader.LinkPath())) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        serialtest::ScriptedHost host(kPort);
        // Sends 'V', waits for it to be confirmed, then sends a four-byte zero length; the series
        // after that is the only timed part.
        host.Write('V');
        const bool confirmed = host.Confirm('V');
        const std::uint8_t length[4] = {0, 0, 0, 0};
        host.Write(length);
        state.ResumeTiming();
        // Expects count + 1 bytes, 11,521 for the argument 11,520, within the 10,000 limit.
        const auto received = host.Read(static_cast<DWORD>(count + 1), 10'000);
        if (!confirmed || received.size() != count + 1) {
            state.SkipWithError("the progress series did not arrive");
            return;
        }
        bytes += static_cast<std::int64_t>(received.size());
        state.PauseTiming();
        // The host ends the exchange early, so the loader is stopped before it is waited for.
        loader.Stop();
        loader.Wait();
        state.ResumeTiming();
    }
    ReportRate(state, bytes);
}
BENCHMARK(BM_PacedProgress)
    ->Arg(11'520)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
