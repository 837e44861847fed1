// How port numbers reach devices on this platform. COM1-32 are /dev/ttyS0-31, COM33-64
// /dev/ttyUSB0-31 and COM65-96 /dev/ttyACM0-31; a link "comN" (N from 1 to 65535) in the
// directory named by SERIAL_PORT_DIR takes precedence over the fixed mapping, even when it
// dangles: its port is then absent.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace serialports {

inline constexpr const char* kPortDirVariable = "SERIAL_PORT_DIR";

struct Port {
    std::uint16_t number = 0;
    std::string deviceName; // the driver-style name, e.g. "\Device\Serial0"
    std::filesystem::path path;
};

// The device behind COMn, or nothing when the number maps to none. The path need not exist.
[[nodiscard]] std::optional<std::filesystem::path> DevicePath(unsigned number);

// The ports present now, one per number (a link, dangling or not, hides the fixed device of its
// number), ordered by device name. A /dev/ttyS node without a UART behind it and a dangling link
// are left out.
[[nodiscard]] std::vector<Port> PresentPorts();

// Whether COMn is there, found as a listing finds it and without opening the device (an open
// would take its lock and, on a terminal, raise its modem lines): a link that does not dangle, a
// device node, and for a built-in UART node a UART behind it as the serial core reports.
[[nodiscard]] bool HasHardware(unsigned number);

// Where a USB serial adapter sits and what it is, as sysfs tells: the device's path on the bus
// ("1-1.4", the same for whatever phone is plugged into that socket) and its identity.
struct UsbSlot {
    std::string path;
    std::string vendor;  // idVendor, four hex digits
    std::string product; // idProduct
    std::string serial;  // empty when the device has none
};

// The USB device behind the terminal `device` (links followed), or nothing for a device that is
// not on USB (a built-in UART, a pseudo-terminal).
[[nodiscard]] std::optional<UsbSlot> UsbSlotOf(const std::filesystem::path& device);

// The number n of "\\.\COMn" or "COMn" (letters in any case), or nothing.
[[nodiscard]] std::optional<unsigned> ParsePortName(const std::string& name);

} // namespace serialports
