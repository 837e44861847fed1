// The station against N phones at once, each a loader-double process with the smallest valid
// image, paced as a USB serial link (--baud 8000000, 800,000 bytes/s) or unpaced. Reported: the
// wall time of the whole run (compare 8 phones with 1: the host must not be what limits), the
// station process's processor time per phone per megabyte, and when the last phone ended. With
// a stalled reader the output is a pipe that nobody reads for ten seconds: the phones must end
// as soon as without one (only the summary waits for the reader).
#include "firmware/station/station.h"
#include "firmware/station/station_output.h"
#include "tests/support/child_process.h"
#include "tests/support/port_dir.h"
#include "tools/make-image/image_maker.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr std::uint16_t kFirstPort = 80;
// Far beyond a loader's session; only a hung one reaches it, and is then killed.
constexpr auto kLoaderLimit = std::chrono::minutes(5);
constexpr auto kReaderStall = std::chrono::seconds(10);

// A pipe for the station's output whose reader sleeps first, then reads to the end.
class TStalledReader {
public:
    TStalledReader() {
        int fds[2];
        if (::pipe(fds) != 0) {
            return;
        }
        // Full before the run: the station's very first write finds no room.
        ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
        const std::vector<char> filler(4096, '.');
        while (::write(fds[1], filler.data(), filler.size()) > 0) {
        }
        ::fcntl(fds[1], F_SETFL, 0);
        m_Write = ::fdopen(fds[1], "w");
        m_Reader = std::thread([read = fds[0]] {
            std::this_thread::sleep_for(kReaderStall);
            char buffer[4096];
            while (::read(read, buffer, sizeof buffer) > 0) {
            }
            ::close(read);
        });
    }
    ~TStalledReader() {
        if (m_Write != nullptr) {
            std::fclose(m_Write);
        }
        if (m_Reader.joinable()) {
            m_Reader.join();
        }
    }
    TStalledReader(const TStalledReader&) = delete;
    TStalledReader& operator=(const TStalledReader&) = delete;

    [[nodiscard]] std::FILE* Stream() const { return m_Write; }

private:
    std::FILE* m_Write = nullptr;
    std::thread m_Reader;
};

double ProcessCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::unique_ptr<x11test::ChildProcess> SpawnLoader(const fs::path& dir, std::uint16_t port,
                                                   long baud) {
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "loader-double";
    x11test::ChildOptions options;
    options.argv = {program.string(), "--dir", dir.string(), "--port", std::to_string(port),
                    "--code",         "7",     "--progress", "100"};
    if (baud > 0) {
        options.argv.insert(options.argv.end(), {"--baud", std::to_string(baud)});
    }
    options.environment = x11test::EnvironmentWith({}, {});
    return std::make_unique<x11test::ChildProcess>(options);
}

void BM_Station(benchmark::State& state) {
    const auto phones = static_cast<std::uint16_t>(state.range(0));
    const long baud = state.range(1);
    const bool stalled = state.range(2) != 0;
    const serialtest::TempPortDir ports;
    if (ports.Path().empty()) {
        state.SkipWithError("no port folder");
        return;
    }
    const fs::path& dir = ports.Path();
    std::vector<std::uint8_t> image = *makeimage::MakeImage(makeimage::kMinimumSize, 5);
    image.push_back(0);
    TStationOptions options;
    for (std::uint16_t i = 0; i < phones; ++i) {
        options.ports.push_back(static_cast<std::uint16_t>(kFirstPort + i));
    }
    std::FILE* quiet = std::fopen("/dev/null", "w");
    double cpu = 0;
    double phonesEnded = 0; // seconds from the start to the last loader's exit
    bool allUpgraded = true;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<x11test::ChildProcess>> loaders;
        for (const std::uint16_t port : options.ports) {
            loaders.push_back(SpawnLoader(dir, port, baud));
            while (!fs::exists(dir / ("com" + std::to_string(port)))) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        std::thread watcher([&] {
            for (const auto& loader : loaders) {
                (void)loader->Wait(std::chrono::steady_clock::now() + kLoaderLimit);
            }
            phonesEnded +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
        const double cpuBefore = ProcessCpuSeconds();
        {
            std::optional<TStalledReader> reader;
            if (stalled) {
                reader.emplace();
            }
            std::FILE* out = reader ? reader->Stream() : quiet;
            TStationOutput output(out, quiet, TOutputStyle::Text);
            TStation station(options, image, output);
            const std::atomic<int> stopRequests{0};
            allUpgraded = allUpgraded && station.Run(stopRequests) == 0;
        }
        cpu += ProcessCpuSeconds() - cpuBefore;
        state.PauseTiming();
        watcher.join();
        state.ResumeTiming();
    }
    std::fclose(quiet);
    if (!allUpgraded) {
        state.SkipWithError("a phone was not upgraded");
        return;
    }
    const double megabytes = static_cast<double>(makeimage::kMinimumSize) / 1e6;
    state.counters["host_cpu_s_per_phone_MB"] =
        cpu / (static_cast<double>(state.iterations()) * phones * megabytes);
    state.counters["phones_ended_s"] = phonesEnded / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * phones *
                            static_cast<std::int64_t>(makeimage::kMinimumSize));
}
// One phone and eight, paced at 8,000,000 baud and unpaced (0); eight paced with a stalled reader.
BENCHMARK(BM_Station)
    ->ArgsProduct({{1, 8}, {8'000'000, 0}, {0}})
    ->Args({8, 8'000'000, 1})
    ->ArgNames({"phones", "baud", "stalled"})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
