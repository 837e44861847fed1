#include "firmware/port_refusals.h"

#include "firmware/comport.h"

namespace {

using serialports::PortAccess;
using serialports::PortState;

// Joining the device's group helps only when that group may read and write it; the group root
// is no group to join.
bool JoiningHelps(const PortAccess& access) {
    return access.groupMayOpen && !access.group.empty() && access.group != "root";
}

std::string WhoMayOpen(const PortAccess& access) {
    std::string who = access.owner.empty() ? "its owner" : access.owner;
    if (access.groupMayOpen && !access.group.empty()) {
        who += " and the group " + access.group;
    } else if (access.groupMayOpen) {
        who += " and its group";
    }
    if (access.owner != "root") {
        who += " (and root)";
    }
    return who;
}

std::string NoPermissionLine(std::uint16_t port, const PortAccess& access) {
    const std::string line = ComPortName(port) + ": no permission to open " + access.devicePath;
    if (JoiningHelps(access)) {
        return line + "; join its group " + access.group + " (sudo usermod -aG " + access.group +
               " $USER), then log out and in again.";
    }
    return line + ": only " + WhoMayOpen(access) +
           " may open it; a udev rule can give it to you (see \"No phone found?\" in man "
           "m640-upgrade).";
}

std::string HolderFix(const serialports::PortHolder& holder) {
    // ModemManager probes every new modem-like device, the phone's loader included.
    if (holder.program == "ModemManager") {
        return "make ModemManager leave the phone alone (sudo systemctl stop ModemManager, or a "
               "udev rule with ENV{ID_MM_DEVICE_IGNORE}=\"1\" for the phone).";
    }
    return "close that program and the search goes on.";
}

std::string BusyLine(std::uint16_t port, const PortAccess& access) {
    const std::string line =
        (access.devicePath.empty() ? ComPortName(port)
                                   : ComPortName(port) + ": " + access.devicePath) +
        " is busy";
    if (access.holder) {
        return line + ", held by " + access.holder->program + " (pid " +
               std::to_string(access.holder->pid) + "); " + HolderFix(*access.holder);
    }
    if (access.devicePath.empty()) {
        return line + ": another program holds it; close that program and the search goes on.";
    }
    return line + ": another program holds it (sudo fuser -v " + access.devicePath +
           " names it); close that program and the search goes on.";
}

} // namespace

std::string RefusalLine(std::uint16_t port, const PortAccess& access) {
    switch (access.state) {
    case PortState::NoPermission:
        return NoPermissionLine(port, access);
    case PortState::Busy:
        return BusyLine(port, access);
    case PortState::Free:
    case PortState::Absent:
        break;
    }
    return {};
}

void PortRefusalNotes::Refused(std::uint16_t port) {
    PortAccess access = serialports::InspectPort(port);
    if (m_Told.contains({port, access.state})) {
        return;
    }
    if (access.state == PortState::Busy) {
        access.holder = serialports::FindPortHolder(access.devicePath);
    }
    const std::string line = RefusalLine(port, access);
    if (line.empty()) {
        return;
    }
    m_Told.emplace(port, access.state);
    if (m_Report) {
        m_Report(line);
    }
}
