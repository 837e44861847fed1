// m640-flash: the flashing station. Upgrades every phone that answers on the chosen ports, all at
// once, without a window; see --help.
#include "firmware/image_file.h"
#include "firmware/station/station.h"
#include "firmware/station/station_options.h"
#include "firmware/station/station_output.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#ifndef _WIN32
#include <sys/ioctl.h>
#endif

namespace {

constexpr int kDefaultColumns = 80;

std::atomic<bool> g_interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void OnSignal(int) {
    g_interrupted = true;
}

int TerminalColumns() {
#ifndef _WIN32
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
#endif
    return kDefaultColumns;
}

TOutputStyle StyleFor(const TStationOptions& options) {
    if (options.json) {
        return TOutputStyle::Json;
    }
    return ::isatty(::fileno(stdout)) != 0 ? TOutputStyle::Live : TOutputStyle::Text;
}

} // namespace

int main(int argc, char** argv) {
    const TStationArguments arguments =
        ParseStationArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (arguments.command == TStationCommand::Help) {
        std::fputs(kStationUsage, stdout);
        return 0;
    }
    if (arguments.command == TStationCommand::Version) {
        std::printf("m640-flash %s\n", VO_VERSION);
        return 0;
    }
    if (arguments.command == TStationCommand::Bad) {
        std::fprintf(stderr, "m640-flash: %s\n%s", arguments.error.c_str(), kStationUsage);
        return 2;
    }
    const TStationOptions& options = arguments.options;
    std::string error;
    const auto image = ReadCheckedImage(options.image, error);
    if (!image) {
        std::fprintf(stderr, "m640-flash: %s\n", error.c_str());
        return 1;
    }
    if (!options.logDir.empty()) {
        std::error_code failed;
        std::filesystem::create_directories(options.logDir, failed);
        if (failed) {
            std::fprintf(stderr, "m640-flash: cannot make the log folder %s: %s\n",
                         options.logDir.string().c_str(), failed.message().c_str());
            return 1;
        }
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    TStationOutput output(stdout, stderr, StyleFor(options), TerminalColumns());
    TStation station(options, *image, output);
    return station.Run(g_interrupted);
}
