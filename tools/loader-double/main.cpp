// loader-double: plays the phone's boot loader on a pseudo-terminal linked as DIR/comN.
// Exit status: 0 when a complete, correct upgrade was received, 1 when not, 2 on bad usage or
// when the port cannot be made.
#include "firmware/boot_loader_protocol.h"
#include "tools/loader-double/loader_double.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

using loaderdouble::FaultKind;
using loaderdouble::Milliseconds;
using loaderdouble::Step;

// Printed to stderr whenever ParseArguments fails; each flag named here must match a string that
// ParseArguments compares against.
constexpr const char* kUsage = R"(usage: loader-double --dir DIR --port N [options]

Plays the phone's boot loader on a pseudo-terminal linked as DIR/comN.

  --code BYTE             regional code answered to 'R' (default 0)
  --progress A,B,...      erase progress series, each 0..100 (default 0,25,50,75,100)
  --after-erase-end A,... bytes sent together with the erase's end byte, for the host to discard
  --keepalive COUNT:MS    COUNT 'U' bytes, MS apart, before each transfer acknowledgement
  --turnaround MS         pause before every answer
  --baud RATE             both directions at the pace of an 8N1 line of RATE baud (RATE / 10
                          bytes/s, 50 to 100000000)
  --paced                 the same as --baud 115200 (11,520 bytes/s)
  --appear-after MS       make the port visible only after MS
  --disappear-after MS    hang up MS after appearing
  --fault STEP:KIND[:N]   at the N-th (default first) time STEP is reached:
                          STEP echo|confirm|sync-ack|code|progress|erase-end|block-ack|final-ack
                          KIND silence|wrong-byte|bad-checksum (final-ack only)|hang-up|
                          hang (silent, but the line stays until the host is quiet)|
                          stop-taking (answers, then takes no more bytes, staying plugged in)
  --stay                  after the finish byte keep the port and answer again, until SIGINT
                          or SIGTERM (an upgraded phone left plugged in)
  --host-timeout MS       host silence that ends the session (default 10000)
  --image FILE            write the received image
  --transcript FILE       write every byte both ways, time-stamped
  --stamps FILE           write, for each acknowledged block, when the acknowledgement was sent
                          and when the host's next byte arrived (microseconds)
  --expect FILE           the upgrade counts as correct only if the image equals FILE

The report's second line gives the median of those turnarounds.
Exit status: 0 complete and correct upgrade, 1 otherwise, 2 usage or set-up error.
)";

// Bounds for --baud only; --paced writes kDefaultBaud without this check.
constexpr unsigned kSlowestBaud = 50;
constexpr unsigned kFastestBaud = 100'000'000;

// Points at the double only while Run is in progress, so a signal that arrives after Run has
// returned does nothing.
loaderdouble::LoaderDouble* g_running = nullptr;

// Lets SIGINT or SIGTERM end a session that would otherwise wait, such as one started with --stay
// or one held by the hang fault.
void OnSignal(int) {
    if (g_running != nullptr) {
        g_running->Stop(); // writes to an eventfd: safe in a signal handler
    }
}

// Accepts only text that from_chars consumes entirely, so "12ms", " 12" and "+12" fail, as do
// values that overflow T.
template <class T> bool ParseNumber(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Rejects negative or non-numeric text; `value` is left unchanged on failure.
bool ParseMs(std::string_view text, Milliseconds& value) {
    long long ms = 0;
    if (!ParseNumber(text, ms) || ms < 0) {
        return false;
    }
    value = Milliseconds(ms);
    return true;
}

// Keeps empty parts: "a:b" gives "a","b", "a:" gives "a","", and "" gives one empty part, which
// every number parser then rejects.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t at = 0;;) {
        const std::size_t next = text.find(separator, at);
        parts.push_back(text.substr(at, next - at));
        if (next == std::string_view::npos) {
            return parts;
        }
        at = next + 1;
    }
}

// For example, "block-ack:hang-up:3" injects a hang-up at the third block acknowledgement. Without
// a third part, the Fault's own occurrence stays.
bool ParseFault(std::string_view text, loaderdouble::Fault& fault) {
    static constexpr std::pair<std::string_view, Step> kSteps[] = {
        {"echo", Step::Echo},          {"confirm", Step::Confirm},   {"sync-ack", Step::SyncAck},
        {"code", Step::Code},          {"progress", Step::Progress}, {"erase-end", Step::EraseEnd},
        {"block-ack", Step::BlockAck}, {"final-ack", Step::FinalAck}};
    static constexpr std::pair<std::string_view, FaultKind> kKinds[] = {
        {"silence", FaultKind::Silence},
        {"wrong-byte", FaultKind::WrongByte},
        {"bad-checksum", FaultKind::BadChecksum},
        {"hang-up", FaultKind::HangUp},
        {"hang", FaultKind::Hang},
        {"stop-taking", FaultKind::StopTaking}};
    const auto parts = Split(text, ':');
    // Takes one or two colons; a fourth part is an error rather than being ignored.
    if (parts.size() < 2 || parts.size() > 3) {
        return false;
    }
    bool stepFound = false;
    bool kindFound = false;
    // Names are compared whole, so "hang" never matches "hang-up".
    for (const auto& [name, step] : kSteps) {
        if (parts[0] == name) {
            fault.step = step;
            stepFound = true;
        }
    }
    for (const auto& [name, kind] : kKinds) {
        if (parts[1] == name) {
            fault.kind = kind;
            kindFound = true;
        }
    }
    // Occurrences count from 1, because Session::Answer compares the fault with its per-step count
    // after incrementing that count.
    if (parts.size() == 3 && (!ParseNumber(parts[2], fault.occurrence) || fault.occurrence == 0)) {
        return false;
    }
    // Only the final acknowledgement carries a checksum verdict, so bad-checksum is refused at any
    // other step.
    const bool checksumMisplaced =
        fault.kind == FaultKind::BadChecksum && fault.step != Step::FinalAck;
    return stepFound && kindFound && !checksumMisplaced;
}

// A list of bytes "A,B,...", each at most `largest`.
bool ParseBytes(std::string_view text, unsigned largest, std::vector<std::uint8_t>& bytes) {
    // Cleared so that a repeated flag replaces the earlier list instead of extending it.
    bytes.clear();
    for (const auto part : Split(text, ',')) {
        unsigned value = 0;
        // Since an empty part fails to parse, neither list can be empty or hold gaps such as
        // "0,,100".
        if (!ParseNumber(part, value) || value > largest) {
            return false;
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return true;
}

struct Arguments {
    loaderdouble::Options options;
    std::string expectFile;
};

// Flags may come in any order, and a repeated flag overrides the earlier one. Only --stay and
// --paced take no value; every other flag consumes the next argument, whatever it looks like.
bool ParseArguments(int argc, char** argv, Arguments& arguments) {
    auto& o = arguments.options;
    bool havePort = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--stay") {
            o.stayAfterFinish = true;
            continue;
        }
        if (flag == "--paced") {
            o.baud = loaderdouble::kDefaultBaud;
            continue;
        }
        // A value-taking flag given last fails without a message of its own, so only the usage
        // text appears.
        if (i + 1 >= argc) {
            return false;
        }
        const std::string_view value = argv[++i];
        unsigned number = 0;
        Milliseconds ms{};
        bool ok = true;
        if (flag == "--dir") {
            o.portDir = value;
        } else if (flag == "--port") {
            ok = ParseNumber(value, o.port) && o.port >= 1 && o.port <= 65535;
            havePort = true;
        } else if (flag == "--code") {
            ok = ParseNumber(value, number) && number <= 255;
            o.regionalCode = static_cast<std::uint8_t>(number);
        } else if (flag == "--progress") {
            ok = ParseBytes(value, bootloader::kMaxPercent, o.progress);
        } else if (flag == "--after-erase-end") {
            ok = ParseBytes(value, 255, o.afterEraseEnd);
        } else if (flag == "--keepalive") {
            // "3:250" sends three 'U' bytes, 250 ms apart, before each acknowledgement; the count
            // has no upper bound.
            const auto parts = Split(value, ':');
            ok = parts.size() == 2 && ParseNumber(parts[0], o.keepAlives) &&
                 ParseMs(parts[1], o.keepAliveInterval);
        } else if (flag == "--baud") {
            ok = ParseNumber(value, o.baud) && o.baud >= kSlowestBaud && o.baud <= kFastestBaud;
        } else if (flag == "--turnaround") {
            ok = ParseMs(value, o.turnaround);
        } else if (flag == "--appear-after") {
            ok = ParseMs(value, o.appearAfter);
        } else if (flag == "--disappear-after") {
            ok = ParseMs(value, ms);
            o.disappearAfter = ms;
        } else if (flag == "--fault") {
            loaderdouble::Fault fault;
            ok = ParseFault(value, fault);
            o.fault = fault;
        } else if (flag == "--host-timeout") {
            ok = ParseMs(value, o.hostTimeout);
        } else if (flag == "--image") {
            o.imageFile = value;
        } else if (flag == "--transcript") {
            o.transcriptFile = value;
        } else if (flag == "--stamps") {
            o.stampsFile = value;
        } else if (flag == "--expect") {
            arguments.expectFile = value;
        } else {
            ok = false;
        }
        if (!ok) {
            // After the increment, i indexes the value, so i - 1 is the flag that was refused.
            std::fprintf(stderr, "loader-double: bad %s %s\n", argv[i - 1], argv[i]);
            return false;
        }
    }
    // --port and a non-empty --dir are both required; all other options keep their defaults.
    return havePort && !o.portDir.empty();
}

// A file that cannot be opened leaves the stream failed, so it never matches, even when the image
// is empty. istreambuf_iterator reads from the buffer directly, so a file read to its end leaves
// the stream good.
bool MatchesFile(const std::string& path, const std::vector<std::uint8_t>& image) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> expected{std::istreambuf_iterator<char>(in),
                                             std::istreambuf_iterator<char>()};
    return in.good() || in.eof() ? expected == image : false;
}

} // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    // Any argument error exits with 2, the set-up status, before a port exists.
    if (!ParseArguments(argc, argv, arguments)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    loaderdouble::LoaderDouble loader(arguments.options);
    std::string error;
    // Open both makes the pseudo-terminal and reports why when it cannot; that failure also exits
    // with 2.
    if (!loader.Open(&error)) {
        std::fprintf(stderr, "loader-double: %s\n", error.c_str());
        return 2;
    }
    g_running = &loader;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Blocks until the session ends: the host finishes, falls silent, the line ends, or a signal
    // stops the double.
    const loaderdouble::Outcome outcome = loader.Run();
    g_running = nullptr;

    // The --expect file is read only when the session itself counted as complete, so a missing
    // file cannot hide an incomplete upgrade.
    bool correct = outcome.Complete();
    if (correct && !arguments.expectFile.empty()) {
        correct = MatchesFile(arguments.expectFile, outcome.image);
    }
    // The string from std::to_string lives until the end of the full expression, so its c_str()
    // stays valid while printf runs.
    std::printf("sync cycles %u, image %zu bytes, checksum %s, code set %s, %s: %s\n",
                outcome.syncCycles, outcome.image.size(),
                !outcome.transferred   ? "not received"
                : outcome.checksumGood ? "good"
                                       : "bad",
                outcome.codeSet ? std::to_string(*outcome.codeSet).c_str() : "no",
                outcome.ending.c_str(), correct ? "upgrade complete" : "upgrade incomplete");
    // No median is printed when no acknowledged block was followed by another byte from the host.
    if (const auto median = loaderdouble::MedianTurnaround(outcome.blockStamps)) {
        std::printf("host turnaround after a block: median %.0f us over %zu acknowledged blocks\n",
                    median->count(), outcome.blockStamps.size());
    } else {
        std::printf("host turnaround after a block: none measured\n");
    }
    return correct ? 0 : 1;
}
