/*
 * Turns the station's command-line arguments into TStationOptions, or into a Help, Version or Bad
 * command carrying its error text. ParseStationArguments walks the arguments once, checks each
 * name against the flag and valued lists, and refuses repeats. It hands each value to TakeValue,
 * which dispatches to the port, seconds and retries parsers. The port list is built item by item,
 * with a 65536-entry table of ports already given. Options keep their defaults unless given.
 */
#include "firmware/station/station_options.h"

#include "firmware/image.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <span>
#include <string_view>

// The help text. Its options match kFlags and kValued below, with --help and --version handled
// apart.
const char* const kStationUsage =
    R"(usage: m640-flash [--image FILE] [--ports LIST|all] [--wait SECONDS] [--log-dir DIR]
                  [--report FILE] [--records STORE | --no-records] [--spool DIR]
                  [--station NAME] [--retries N] [--json] [--watch]

Upgrades every phone whose boot loader answers on the given serial ports, all at once.

  --image FILE      the firmware image (default: M640-ZARV-PH-Z103-0-V4_8_0.bin here); it must
                    pass the start-up test before any phone is touched
  --ports LIST|all  COM numbers and ranges, e.g. 65,66 or COM41-COM48 (default: all, every
                    listed port); only these ports are opened
  --wait SECONDS    how long phones may take to appear (default 30, at most 86400); 0 looks at
                    the ports once, now
  --log-dir DIR     one log per phone: the upgrade's pane lines with their times; the folder
                    must be writable before any phone is touched
  --report FILE     appends one JSON line per phone as it ends: slot, verdict, times, image
  --records STORE   where every phone's record is stored: a SQLite file (default:
                    $XDG_DATA_HOME/m640/records.sqlite, else ~/.local/share/m640/records.sqlite)
                    or a PostgreSQL database shared by a line, as a URI or a libpq connection
                    string, e.g. postgresql://station@db.line3/m640 or "service=line3" (the
                    password from ~/.pgpass or PGPASSWORD; it is never printed)
  --no-records      keeps no record store (--report still works)
  --spool DIR       records wait here, on this machine's disk, until the store has them
                    (default: $XDG_STATE_HOME/m640/spool, else ~/.local/state/m640/spool)
  --station NAME    the station's name in the records (default: the host's name)
  --retries N       tries a phone again up to N times (at most 10) after a link failure; never
                    after a refused regional code
  --json            one JSON object per line instead of text
  --watch           station mode: flash each phone as it appears, a finished phone again only
                    after it was unplugged; ends on SIGINT, SIGTERM or SIGHUP
  --help            this text
  --version         the station's version
  Options take their value as the next argument or after "=" (--wait=5); each at most once.

The first SIGINT, SIGTERM or SIGHUP takes no new phone and waits for running upgrades; a second
stops them at once. A closed output is dropped while the upgrades finish.

Exit status: 0 every phone found was upgraded and its record stored; 1 a phone failed, none was
found, or the image was refused; 2 bad usage, or a log folder, report file, record store or spool
that cannot be used; 3 every phone ended but the output could not be written; 4 every phone was
upgraded, but records still wait in the spool; 5 a record could not be written to the report or
the spool; 130 stopped by a second signal, running upgrades interrupted.
)";

namespace {

bool ParsePort(std::string_view text, std::uint16_t& port) {
    // The prefix is dropped only in all upper or all lower case, and only when something follows
    // it. So "COM41" and "com41" give 41, while "COM" alone and "Com41" fail as non-digits.
    if (text.size() > 3 && (text.substr(0, 3) == "COM" || text.substr(0, 3) == "com")) {
        text.remove_prefix(3);
    }
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be digits: "41x" stops early and is refused. A value of 0, or anything
    // over 65535, is refused too.
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 65535) {
        return false;
    }
    port = static_cast<std::uint16_t>(value);
    return true;
}

// One item of the list: a port, or a rising range "41-48" whose ends may carry the prefix.
// `given` marks the ports already in the list, so that a long list stays cheap.
bool AddPortItem(std::string_view item, std::vector<std::uint16_t>& ports, std::vector<bool>& given,
                 std::string& why) {
    std::uint16_t first = 0;
    std::uint16_t last = 0;
    // Only the first dash splits, so "41-44-46" leaves "44-46" as the end, and that end fails.
    const std::size_t dash = item.find('-');
    if (dash == std::string_view::npos) {
        if (!ParsePort(item, first)) {
            return false;
        }
        last = first;
    } else if (!ParsePort(item.substr(0, dash), first) || !ParsePort(item.substr(dash + 1), last) ||
               last < first) {
        return false;
    }
    // The counter is unsigned and wider than 16 bits, so a range ending at 65535 stops instead of
    // wrapping round to 0.
    for (unsigned port = first; port <= last; ++port) {
        // Overlaps are caught too: "41-44,43" fails with COM43 given twice.
        if (given[port]) {
            why = "COM" + std::to_string(port) + " is given twice";
            return false;
        }
        given[port] = true;
        ports.push_back(static_cast<std::uint16_t>(port));
    }
    return true;
}

bool ParsePorts(std::string_view text, std::vector<std::uint16_t>& ports, std::string& why) {
    ports.clear();
    // "all" leaves the list empty, which the station reads as every listed port.
    if (text == "all") {
        return true;
    }
    std::vector<bool> given(65536, false);
    // Each pass takes the text up to the next comma. When there is none, comma - at is huge and
    // substr takes the rest. So "41,42" gives the items "41" and "42", and an empty item, as in
    // "41,,42", is refused.
    for (std::size_t at = 0;;) {
        const std::size_t comma = text.find(',', at);
        if (!AddPortItem(text.substr(at, comma - at), ports, given, why)) {
            return false;
        }
        if (comma == std::string_view::npos) {
            return true;
        }
        at = comma + 1;
    }
}

bool ParseSeconds(const std::string& text, double& seconds) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // isfinite refuses "inf" and "nan", which from_chars accepts; a fraction such as 2.5 is
    // allowed.
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(seconds) &&
           seconds >= 0 && seconds <= kLongestWaitSeconds;
}

bool ParseRetries(const std::string& text, int& retries) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), retries);
    // Negative counts and counts above kMostRetries are refused; from_chars itself refuses a
    // leading plus sign.
    return error == std::errc() && end == text.data() + text.size() && retries >= 0 &&
           retries <= kMostRetries;
}

TStationArguments Bad(std::string error) {
    TStationArguments result;
    result.command = TStationCommand::Bad;
    result.error = std::move(error);
    return result;
}

constexpr std::string_view kFlags[] = {"--json", "--watch", "--no-records"};
constexpr std::string_view kValued[] = {"--image",   "--ports",  "--wait",
                                        "--log-dir", "--report", "--retries",
                                        "--records", "--spool",  "--station"};

bool IsOneOf(std::string_view name, std::span<const std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Stores `value` for the option `name`; false with `why` when the value is refused.
bool TakeValue(std::string_view name, const std::string& value, TStationOptions& o,
               std::string& why) {
    // An empty value, as from "--wait=", is refused with why left empty, so the caller reports
    // "bad --wait ".
    if (value.empty()) {
        return false;
    }
    if (name == "--image") {
        o.image = value;
    } else if (name == "--ports") {
        return ParsePorts(value, o.ports, why);
    } else if (name == "--wait") {
        return ParseSeconds(value, o.waitSeconds);
    } else if (name == "--log-dir") {
        o.logDir = value;
    } else if (name == "--report") {
        o.report = value;
    } else if (name == "--records") {
        o.records = value;
    } else if (name == "--spool") {
        o.spool = value;
    } else if (name == "--station") {
        o.station = value;
    } else {
        // Only --retries reaches here: the name is already known to be in kValued, and every other
        // valued name is tested above.
        return ParseRetries(value, o.retries);
    }
    return true;
}

} // namespace

TStationArguments ParseStationArguments(const std::vector<std::string>& arguments) {
    TStationArguments result;
    TStationOptions& o = result.options;
    o.image = kFixedImageFileName;
    // less<> lets names be looked up without building a string. The set holds names only, so
    // "--wait=5" and "--wait 6" together count as given twice.
    std::set<std::string, std::less<>> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Help and version win as soon as they are met, but an earlier bad argument has already
        // returned Bad.
        if (argument == "--help" || argument == "-h") {
            result.command = TStationCommand::Help;
            return result;
        }
        if (argument == "--version") {
            result.command = TStationCommand::Version;
            return result;
        }
        // Only arguments that start with two dashes are split at "=". Anything else, such as a
        // bare file name, is taken whole and ends as an unknown option.
        const std::size_t equals =
            argument.starts_with("--") ? argument.find('=') : std::string::npos;
        const std::string name = argument.substr(0, equals);
        const bool isFlag = IsOneOf(name, kFlags);
        if (!isFlag && !IsOneOf(name, kValued)) {
            return Bad("unknown option " + argument);
        }
        if (!given.insert(name).second) {
            return Bad(name + " is given twice");
        }
        if (isFlag) {
            if (equals != std::string::npos) {
                return Bad(name + " takes no value");
            }
            (name == "--json" ? o.json : name == "--watch" ? o.watch : o.noRecords) = true;
            continue;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken as the value whatever it looks like, so "--image --json"
            // names an image "--json".
            value = arguments[++i];
        } else {
            return Bad(name + " needs a value");
        }
        std::string why;
        if (!TakeValue(name, value, o, why)) {
            // A parser's own reason is prefixed with the option, as in "--ports: COM43 is given
            // twice"; without one, the option and its value are echoed.
            return Bad(why.empty() ? "bad " + name + " " + value : name + ": " + why);
        }
    }
    // Checked after the loop, so the conflict is found whichever of the two options comes first.
    if (o.noRecords && given.contains("--records")) {
        return Bad("--records and --no-records exclude each other");
    }
    return result;
}
