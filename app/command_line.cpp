#include "app/command_line.h"

#include "app/port_listing.h"

#include <cstdio>
#include <utility>

namespace {

constexpr int kExitMisuse = 2;

CommandLine Answer(CommandAction action) {
    return {action, {}, {}};
}

CommandLine Misuse(std::string what) {
    return {CommandAction::Misuse, std::move(what), {}};
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return {};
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
    if (option.starts_with('-')) {
        return Misuse("unknown option '" + option + "'");
    }
    return {CommandAction::OpenWindow, {}, option};
}

std::string UsageText() {
    return "Usage: m640-upgrade [IMAGE]\n"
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
    case CommandAction::OpenWindow:
        break;
    }
    return 0;
}
