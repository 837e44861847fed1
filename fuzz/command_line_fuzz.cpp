// Arguments (the input split at NUL bytes) through the option parser, and the same bytes as a
// holder's command name, a group and a device through the lines that tell them.
#include "app/command_line.h"
#include "app/port_listing.h"
#include "firmware/port_refusals.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= bytes.size(); ++at) {
        if (at == bytes.size() || bytes[at] == '\0') {
            arguments.push_back(bytes.substr(start, at - start));
            start = at + 1;
        }
    }
    const CommandLine line = ParseCommandLine(arguments);
    if (line.action == CommandAction::OpenWindow && !arguments.empty() && line.image.empty()) {
        __builtin_trap(); // an argument was given, so the window opens only with an image named
    }
    const std::uint16_t port = size > 0 ? data[0] : 0;
    for (const auto state :
         {serialports::PortState::Free, serialports::PortState::Busy,
          serialports::PortState::NoPermission, serialports::PortState::Absent}) {
        serialports::PortAccess access{
            state, bytes, bytes, serialports::PortHolder{7, bytes}, (port & 1) != 0, bytes};
        (void)RefusalLine(port, access);
        (void)PortListingLine(port, access);
        access.holder.reset();
        access.groupMayOpen = !access.groupMayOpen;
        (void)RefusalLine(port, access);
    }
    return 0;
}
