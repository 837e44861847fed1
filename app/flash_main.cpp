// m640-flash: the flashing station. Upgrades every phone that answers on the chosen ports, all at
// once, without a window; see --help.
#include "app/station_setup.h"
#include "firmware/image_file.h"
#include "firmware/station/station.h"
#include "firmware/station/station_options.h"
#include "firmware/station/station_output.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#ifndef _WIN32
#include <sys/ioctl.h>
#endif

namespace {

// The size assumed when stdout is not a terminal, when the query fails or reports zero, and always
// on Windows.
constexpr int kDefaultColumns = 80;
constexpr int kDefaultRows = 24;

// Ctrl-C, a kill, a closed terminal: each is one request to stop (see TStation::Run).
std::atomic<int> g_stopRequests{0};
static_assert(std::atomic<int>::is_always_lock_free, "counted from a signal handler");

// The handler only counts; the station reads g_stopRequests during Run and decides what each
// request does.
void OnStopSignal(int) {
    g_stopRequests.fetch_add(1);
}

void CatchStopSignals() {
    // Installed only after the image, the log folder and the record keepers are checked, so an
    // interrupt during those steps still ends the process by the default action.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
#ifdef SIGHUP
    std::signal(SIGHUP, OnStopSignal);
#endif
#ifdef SIGPIPE
    // A closed pipe shows as a failed write, which the output notes; the phones go on.
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

struct TTerminalSize {
    int columns = kDefaultColumns;
    int rows = kDefaultRows;
};

TTerminalSize TerminalSize() {
    TTerminalSize terminal;
#ifndef _WIN32
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        terminal.columns = size.ws_col;
        terminal.rows = size.ws_row;
    }
#endif
    return terminal;
}

TOutputStyle StyleFor(const TStationOptions& options) {
    if (options.json) {
        return TOutputStyle::Json;
    }
    // --json wins; otherwise a terminal gets the live display and a pipe or file gets plain text.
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
        // Bad usage, an unwritable log folder and record keepers that cannot open end with 2; an
        // image that cannot be read or checked ends with 1.
        return 2;
    }
    const TStationOptions& options = arguments.options;
    std::string error;
    const auto image = ReadCheckedImage(options.image, error);
    if (!image) {
        std::fprintf(stderr, "m640-flash: %s\n", error.c_str());
        return 1;
    }
    std::string why;
    if (!options.logDir.empty() && !CanWriteLogs(options.logDir, why)) {
        std::fprintf(stderr, "m640-flash: cannot write logs in %s: %s\n",
                     options.logDir.string().c_str(), why.c_str());
        return 2;
    }
    const auto keepers = OpenKeepers(options, why);
    if (!keepers) {
        std::fprintf(stderr, "m640-flash: %s\n", why.c_str());
        return 2;
    }
    CatchStopSignals();
    const TTerminalSize terminal = TerminalSize();
    TStationOutput output(stdout, stderr, StyleFor(options), terminal.columns, terminal.rows);
    // The station gets plain pointers; the keepers stay owned by `keepers`, which lives until main
    // returns and so outlasts Run.
    std::vector<TRecordKeeper*> kept;
    for (const auto& keeper : *keepers) {
        kept.push_back(keeper.get());
    }
    TStation station(options, *image, output, OriginOf(options, *image, "m640-flash " VO_VERSION),
                     kept);
    // Run watches the shared stop count, and its result becomes the process's exit status.
    return station.Run(g_stopRequests);
}
