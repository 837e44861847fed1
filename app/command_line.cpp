/*
 * Reads the words after the program name into one CommandLine. A leading --records option is
 * peeled off and the remaining words are parsed again by ParseCommandLine, so the store can only
 * come before the image; after that the line is a single option, a single image path, or "--"
 * followed by one path. RunCommandLine carries out every action but OpenWindow on the terminal: to
 * stdout, or for Misuse to stderr with the usage text and status 2.
 */
#include "app/command_line.h"

#include "app/port_listing.h"

#include <cstdio>
#include <utility>

namespace {

// The exit status of a misused command line, kept apart from the 0 of the actions that succeed.
constexpr int kExitMisuse = 2;

CommandLine Answer(CommandAction action) {
    return {action, {}, {}};
}

CommandLine Misuse(std::string what) {
    return {CommandAction::Misuse, std::move(what), {}};
}

// "--records STORE" or "--records=STORE" in front of the rest.
CommandLine ParseRecordsOption(const std::vector<std::string>& arguments) {
    // The value comes from after the '=' or from the next word, and `rest` marks where the
    // remaining words start: {"--records", "db.sqlite", "fw.bin"} gives value "db.sqlite" and rest
    // 2. A bare "--records" with nothing after it, or "--records=", leaves the value empty.
    const std::string& first = arguments.front();
    std::string value;
    std::size_t rest = 1;
    if (first.starts_with("--records=")) {
        value = first.substr(std::string_view("--records=").size());
    } else if (arguments.size() > 1) {
        value = arguments[1];
        rest = 2;
    }
    if (value.empty()) {
        return Misuse("--records needs a store: a file, a PostgreSQL connection, or default");
    }
    // The recursion means a second --records comes through this function again and returns with
    // `records` already set, which the check below refuses.
    CommandLine line = ParseCommandLine(
        std::vector<std::string>(arguments.begin() + static_cast<long>(rest), arguments.end()));
    if (line.action == CommandAction::OpenWindow && line.records) {
        return Misuse("--records is given twice");
    }
    if (line.action == CommandAction::OpenWindow) {
        line.records = value;
    } else if (line.action != CommandAction::Misuse) {
        return Misuse("--records goes with the window, not with another option");
    }
    return line;
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        // No words at all: open the window with an empty image, which means the fixed name in the
        // working folder.
        return {};
    }
    // Only the first word is checked, so "fw.bin --records x" falls through to the one-at-a-time
    // refusal below.
    if (arguments.front() == "--records" || arguments.front().starts_with("--records=")) {
        return ParseRecordsOption(arguments);
    }
    // "--" ends the options, for an image whose name begins with a dash.
    if (arguments.size() == 2 && arguments.front() == "--" && !arguments.back().empty()) {
        return {CommandAction::OpenWindow, {}, arguments.back()};
    }
    if (arguments.size() > 1) {
        return Misuse("one option or one image at a time");
    }
    const std::string& option = arguments.front();
    if (option == "--help" || option == "-h") {
        return Answer(CommandAction::Help);
    }
    if (option == "--version") {
        return Answer(CommandAction::Version);
    }
    if (option == "--list-ports") {
        return Answer(CommandAction::ListPorts);
    }
    if (option.empty()) {
        return Misuse("an empty image path");
    }
    // A lone "--" also ends up here as an unknown option, since its own case above needs a path
    // after it.
    if (option.starts_with('-')) {
        return Misuse("unknown option '" + option + "'");
    }
    return {CommandAction::OpenWindow, {}, option};
}

std::string UsageText() {
    return "Usage: m640-upgrade [--records STORE] [IMAGE]\n"
           "       m640-upgrade -h | --help | --version | --list-ports\n"
           "\n"
           "Upgrades the firmware of a Zarv M640 phone through its USB serial port. The window\n"
           "opens with the image IMAGE (any path; from the menu or a file manager, open the\n"
           "image with \"M640 Firmware Upgrade\"). Without IMAGE the image is\n"
           "M640-ZARV-PH-Z103-0-V4_8_0.bin in the folder the utility starts in. Press\n"
           "\"Upgrade\", then plug in the phone with its \"1\" key held.\n"
           "\n"
           "  -h, --help    show this text\n"
           "  --version     show the utility's version\n"
           "  --list-ports  show the serial ports the search sees: COM number, device and\n"
           "                state (free, busy and who holds it, no permission, absent)\n"
           "  --records STORE  keeps each phone's record, as m640-flash does: a SQLite file\n"
           "                (\"default\": $XDG_DATA_HOME/m640/records.sqlite) or a PostgreSQL\n"
           "                connection (postgresql://..., service=...); off when not given\n"
           "  --            ends the options (for an image whose name begins with -)\n"
           "\n"
           "Without a display, m640-flash upgrades phones from a terminal.\n"
           "Environment: DISPLAY, VO_SCALE (the screen's density as a factor, such as 2),\n"
           "SERIAL_PORT_DIR (a folder of links comN to devices), VO_HEADLESS (an in-memory\n"
           "screen instead of the display, for tests).\n"
           "See man m640-upgrade, \"No phone found?\", when the phone's port will not open.\n";
}

int RunCommandLine(const CommandLine& line) {
    switch (line.action) {
    case CommandAction::Help:
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    case CommandAction::Version:
        std::printf("m640-upgrade %s\n", VO_VERSION);
        return 0;
    case CommandAction::ListPorts:
        std::fputs(PortListing().c_str(), stdout);
        return 0;
    case CommandAction::Misuse:
        std::fprintf(stderr, "m640-upgrade: %s\n\n%s", line.misuse.c_str(), UsageText().c_str());
        return kExitMisuse;
    // OpenWindow is handled by the caller, which calls this only for the other actions; it returns
    // 0 if called anyway.
    case CommandAction::OpenWindow:
        break;
    }
    return 0;
}
