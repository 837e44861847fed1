// Why a serial port can or cannot be opened, told in the terms a user acts on: the device, the
// group that owns it, the program that holds it. Beyond the interface: the real system only
// answers ERROR_ACCESS_DENIED, whether the port is held elsewhere or forbidden.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace serialports {

enum class PortState : std::uint8_t { Free, Busy, NoPermission, Absent };

struct PortHolder {
    int pid = 0;
    std::string program; // the process's command name, as the kernel keeps it
};

struct PortAccess {
    PortState state = PortState::Absent;
    // The device file behind the port with links resolved, or empty where ports are no files.
    std::string devicePath;
    // For NoPermission: the group that owns the device, or empty when it has no name.
    std::string group;
    // For Busy, once FindPortHolder has looked: who holds the device.
    std::optional<PortHolder> holder;
    // For NoPermission: whether the group has both read and write permission, so that joining it
    // would help, and the user owning the device (empty when it has no name).
    bool groupMayOpen = false;
    std::string owner;
};

// Opens COMn the way the search does, closes it at once, and says how that went. Holding the
// port for that moment is unavoidable: no other test tells a held port from a free one. A port
// marked for exclusive use, or open in another program, is busy even where root could open it.
[[nodiscard]] PortAccess InspectPort(unsigned number);

// The process holding the device, as fuser finds it (another program before this one), or
// nothing where the process table does not show it. Walks every process.
[[nodiscard]] std::optional<PortHolder> FindPortHolder(const std::string& devicePath);

// Numbers that a link in the port directory claims while pointing nowhere: the search lists
// them nowhere, yet a user who made the link expects to see it.
[[nodiscard]] std::vector<unsigned> DanglingLinkedPorts();

} // namespace serialports
