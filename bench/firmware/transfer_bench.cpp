// The transfer stage (Send_Data with 4000-byte blocks, acknowledgements and checksum) against the
// loader double paced at 115200 baud 8N1 with a 1 ms turnaround. Reported: the time against the
// ideal of the image bytes alone at 11,520 bytes/s, and the host thread's processor time while it
// waits on the line, which shows whether it busy-waits.
#include "firmware/comport.h"
#include "platform/vcl/testing/testing.h"
#include "tests/support/port_dir.h"
#include "tools/loader-double/loader_double.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
constexpr unsigned kPort = 77;

double ThreadCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_THREAD, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_PacedTransfer(benchmark::State& state) {
    const auto length = static_cast<std::uint32_t>(state.range(0));
    vcl::testing::UseHeadlessScreen();
    const serialtest::TempPortDir ports;
    if (ports.Path().empty()) {
        state.SkipWithError("no port folder");
        return;
    }
    const fs::path& dir = ports.Path();
    std::vector<std::uint8_t> image(length + 1);
    std::iota(image.begin(), image.end() - 1, std::uint8_t{3});
    image.back() = 0;

    for (auto _ : state) {
        loaderdouble::Options options;
        options.portDir = dir;
        options.port = kPort;
        options.baud = loaderdouble::kDefaultBaud;
        options.turnaround = std::chrono::milliseconds(1);
        options.progress = {100};
        options.hostTimeout = std::chrono::seconds(30);
        loaderdouble::LoaderDouble loader(options);
        std::string error;
        if (!loader.Open(&error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        loader.RunInBackground();
        while (!fs::exists(loader.LinkPath())) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        CComport link;
        if (!link.Open_Port(ComDeviceName(kPort)) || !link.Erase_Flash(length)) {
            state.SkipWithError("no erase");
            break;
        }
        const double cpuBefore = ThreadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        const bool sent = link.Send_Data(length, image.data(), 4000, 1);
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        const double cpu = ThreadCpuSeconds() - cpuBefore;
        (void)link.Finish_Download();
        link.Close_Port();
        const auto outcome = loader.Wait();
        if (!sent || !outcome.checksumGood) {
            state.SkipWithError("transfer failed");
            break;
        }
        state.SetIterationTime(wall.count());
        const double ideal = length / loaderdouble::kLineBytesPerSecond;
        state.counters["ideal_s"] = ideal;
        state.counters["ratio_to_ideal"] = wall.count() / ideal;
        state.counters["host_cpu_percent"] = 100.0 * cpu / wall.count();
    }
}

// 256 KiB stands for the 2 MiB image at an eighth of its 182 s; the full size is there to be
// chosen with --benchmark_filter when the time can be spent.
BENCHMARK(BM_PacedTransfer)
    ->Arg(256 * 1024)
    ->Arg(2 * 1024 * 1024)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace
