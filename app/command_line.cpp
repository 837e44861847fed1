#include "app/command_line.h"

#include "app/port_listing.h"

#include <cstdio>

namespace {

constexpr int kExitMisuse = 2;

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return {};
    }
    if (arguments.size() > 1) {
        return {CommandAction::Misuse, "one option at a time"};
    }
    const std::string& option = arguments.front();
    if (option == "--help" || option == "-h") {
        return {CommandAction::Help, {}};
    }
    if (option == "--version") {
        return {CommandAction::Version, {}};
    }
    if (option == "--list-ports") {
        return {CommandAction::ListPorts, {}};
    }
    return {CommandAction::Misuse, "unknown option '" + option + "'"};
}

std::string UsageText() {
    return "Usage: m640-upgrade [--help | --version | --list-ports]\n"
           "\n"
           "Upgrades the firmware of a Zarv M640 phone through its USB serial port. Without an\n"
           "option the utility's window opens; run it from a folder holding the image\n"
           "M640-ZARV-PH-Z103-0-V4_8_0.bin and press \"Upgrade\".\n"
           "\n"
           "  --help        show this text\n"
           "  --version     show the utility's version\n"
           "  --list-ports  show the serial ports the search sees: COM number, device and\n"
           "                state (free, busy and who holds it, no permission, absent)\n"
           "\n"
           "Environment: SERIAL_PORT_DIR (a folder of links comN to devices), VO_HEADLESS\n"
           "(an in-memory screen instead of the X display), DISPLAY.\n";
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
    case CommandAction::OpenWindow:
        break;
    }
    return 0;
}
