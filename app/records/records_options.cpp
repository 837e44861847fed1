/*
 * Parses m640-records' words: the first names the command, the rest are options given as "--name
 * value" or "--name=value". --help and --version end the parse wherever they come, but only if no
 * earlier word was refused, since each refusal returns at once. TakeValue checks and stores each
 * valued option, `given` refuses any name twice, one format flag is allowed, and export then
 * defaults to JSON.
 */
#include "app/records/records_options.h"

#include "records/record_time.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

const char* const kRecordsUsage =
    R"(usage: m640-records list|summary|export|migrate [--records STORE] [FILTERS] [--csv|--json]

Reads the records the flashing stations keep: one per phone, in a SQLite file or a line's
PostgreSQL database.

  list        one line per phone, oldest first: start, station, port, verdict, duration,
              image, USB serial, reason
  summary     per station and day (UTC): upgraded, failed, the three most frequent failure
              reasons, the median duration of an upgrade
  export      every matching record in full, with its tries: --csv (one row per phone) or
              --json (one JSON object per line, the default)
  migrate     brings the store's tables to this version and ends (the line's owner runs it
              once; stations then need no right to change tables)

  --records STORE   a SQLite file (default: $XDG_DATA_HOME/m640/records.sqlite, else
                    ~/.local/share/m640/records.sqlite) or a PostgreSQL database as a URI or
                    libpq connection string, e.g. postgresql://reader@db.line3/m640 or
                    "service=line3"; a password comes from ~/.pgpass or PGPASSWORD
  --since TIME      phones started at or after TIME: 2026-12-14 or 2026-12-14T08:00:00 (UTC)
  --until TIME      phones started before TIME
  --station NAME    one station's phones
  --verdict V       upgraded or failed
  --image SHA256    phones that received the image with this SHA-256 (64 hex digits)
  --serial S        the phone with this USB serial number
  --csv, --json     list and summary as CSV or JSON lines instead of text
  --help            this text
  --version         the program's version

Exit status: 0 answered (also when nothing matched); 1 the store cannot be reached or refused
the question; 2 bad usage.
)";

namespace {

// Every refusal goes through here, so main sees the Bad command and prints the error with the
// usage.
TRecordsArguments Bad(std::string error) {
    TRecordsArguments result;
    result.command = TRecordsCommand::Bad;
    result.error = std::move(error);
    return result;
}

bool IsSha256(const std::string& text) {
    // Lowercase digits only; TakeValue lowers the text first, so an upper-case hash is accepted
    // and stored in lower case.
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Stores `value` for the option `name`; false with `why` when it is refused.
bool TakeValue(const std::string& name, const std::string& value, TRecordsArguments& a,
               std::string& why) {
    if (name == "--records") {
        a.records = value;
    } else if (name == "--since" || name == "--until") {
        // A time ParseIsoTime cannot read is refused with the two accepted forms in the message.
        const auto when = ParseIsoTime(value);
        if (!when) {
            why = name + " " + value + ": not a time (2026-12-14 or 2026-12-14T08:00:00)";
            return false;
        }
        (name == "--since" ? a.filter.since : a.filter.until) = *when;
    } else if (name == "--station") {
        a.filter.station = value;
    } else if (name == "--verdict") {
        if (value != "upgraded" && value != "failed") {
            why = "--verdict is upgraded or failed";
            return false;
        }
        a.filter.verdict = value;
    } else if (name == "--image") {
        std::string lower = value;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (!IsSha256(lower)) {
            why = "--image takes a SHA-256 of 64 hexadecimal digits";
            return false;
        }
        a.filter.imageSha256 = lower;
    } else {
        // Only --serial is left here: kValued lets no other name through, and every other valued
        // option is handled above.
        a.filter.usbSerial = value;
    }
    return true;
}

const std::map<std::string_view, TRecordsCommand> kCommands = {
    {"list", TRecordsCommand::List},
    {"summary", TRecordsCommand::Summary},
    {"export", TRecordsCommand::Export},
    {"migrate", TRecordsCommand::Migrate}};
// Every option that takes a value; any name outside this set and the two format flags is unknown.
const std::set<std::string, std::less<>> kValued = {"--records", "--since", "--until", "--station",
                                                    "--verdict", "--image", "--serial"};

} // namespace

TRecordsArguments ParseRecordsArguments(const std::vector<std::string>& arguments) {
    TRecordsArguments result;
    std::set<std::string, std::less<>> given;
    bool formatGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            result.command = TRecordsCommand::Help;
            return result;
        }
        if (argument == "--version") {
            result.command = TRecordsCommand::Version;
            return result;
        }
        // Only the first word can be the command, so "--csv list" is refused; --help and --version
        // are the exceptions, being checked above.
        if (i == 0) {
            const auto command = kCommands.find(argument);
            if (command == kCommands.end()) {
                return Bad("the first word is list, summary, export or migrate, not " + argument);
            }
            result.command = command->second;
            continue;
        }
        // Only words starting with "--" are split at '=', so "x=y" keeps its '=' and is refused as
        // unknown.
        const std::size_t equals =
            argument.starts_with("--") ? argument.find('=') : std::string::npos;
        const std::string name = argument.substr(0, equals);
        if (name == "--csv" || name == "--json") {
            // A second format flag is refused even when it repeats the first, and so is
            // "--csv=yes".
            if (formatGiven || equals != std::string::npos) {
                return Bad("one of --csv and --json, without a value");
            }
            formatGiven = true;
            result.format = name == "--csv" ? TRecordsFormat::Csv : TRecordsFormat::Json;
            continue;
        }
        if (!kValued.contains(name)) {
            return Bad("unknown option " + name);
        }
        // Both spellings count as the same name: "--station=a --station b" is refused.
        if (!given.insert(name).second) {
            return Bad(name + " is given twice");
        }
        std::string value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // The next word is taken as the value whatever it is, so "--station --csv" names a
            // station "--csv".
            value = arguments[++i];
        } else {
            return Bad(name + " needs a value");
        }
        std::string why;
        // An empty value, as in "--station=", is refused as missing; a value TakeValue rejects
        // brings its own reason.
        if (value.empty() || !TakeValue(name, value, result, why)) {
            return Bad(why.empty() ? name + " needs a value" : why);
        }
    }
    // Checked after the loop because with no words the loop never runs and the command would stay
    // at its default.
    if (arguments.empty()) {
        return Bad("say what to do: list, summary, export or migrate");
    }
    // Only export changes format when none was given; list and summary keep the format
    // TRecordsArguments starts with.
    if (result.command == TRecordsCommand::Export && !formatGiven) {
        result.format = TRecordsFormat::Json;
    }
    return result;
}
