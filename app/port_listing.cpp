/*
 * Lists serial ports as aligned text: it gathers the numbers the enumeration reports plus the
 * dangling directory links, sorts them and drops duplicates, inspects each, and asks who holds any
 * busy one. Every port is inspected before any line is formatted because the device column is as
 * wide as the longest path found.
 */
#include "app/port_listing.h"

#include "firmware/comport.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using serialports::PortAccess;
using serialports::PortState;

std::string StateText(const PortAccess& access) {
    switch (access.state) {
    case PortState::Free:
        return "free";
    case PortState::Busy:
        if (access.holder) {
            return "busy (" + access.holder->program + ", pid " +
                   std::to_string(access.holder->pid) + ")";
        }
        return "busy";
    case PortState::NoPermission:
        return access.group.empty() ? "no permission"
                                    : "no permission (group " + access.group + ")";
    case PortState::Absent:
        break;
    }
    return "absent";
}

} // namespace

std::string PortListingLine(std::uint16_t port, const PortAccess& access, std::size_t deviceWidth) {
    std::string number = "COM" + std::to_string(port);
    // At least 8 characters and always one space after: "COM3" gets four spaces, "COM1234567" a
    // single one.
    number.resize(std::max<std::size_t>(number.size() + 1, 8), ' ');
    std::string device = access.devicePath.empty() ? "-" : access.devicePath;
    // An empty path shows as "-"; the column is padded to deviceWidth or the path's length,
    // whichever is larger, plus one space.
    device.resize(std::max(device.size(), deviceWidth) + 1, ' ');
    return number + device + StateText(access) + "\n";
}

std::string PortListing() {
    std::vector<std::uint16_t> ports;
    if (Enum_Serial_Registry(ports) != 0) {
        return "The serial-device listing cannot be read.\n";
    }
    for (const unsigned number : serialports::DanglingLinkedPorts()) {
        ports.push_back(static_cast<std::uint16_t>(number));
    }
    std::sort(ports.begin(), ports.end());
    // A port that is both enumerated and a dangling link is listed once.
    ports.erase(std::unique(ports.begin(), ports.end()), ports.end());
    if (ports.empty()) {
        return "No serial ports.\n";
    }
    std::vector<std::pair<std::uint16_t, PortAccess>> seen;
    std::size_t deviceWidth = 23;
    for (const std::uint16_t port : ports) {
        PortAccess access = serialports::InspectPort(port);
        // The holder search runs only for busy ports; StateText prints the holder only when one
        // was found.
        if (access.state == PortState::Busy) {
            access.holder = serialports::FindPortHolder(access.devicePath);
        }
        deviceWidth = std::max(deviceWidth, access.devicePath.size());
        seen.emplace_back(port, std::move(access));
    }
    std::string text;
    for (const auto& [port, access] : seen) {
        text += PortListingLine(port, access, deviceWidth);
    }
    return text;
}
