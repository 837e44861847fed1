/*
 * Maps COM port numbers to Linux device nodes and lists the ports that are present. A number
 * resolves first to a link "comN" in the directory named by the kPortDirVariable environment
 * variable. Failing that, it falls into one of three fixed ranges of 32 numbers: 1-32 map to
 * /dev/ttyS, 33-64 to /dev/ttyUSB and 65-96 to /dev/ttyACM. PresentPorts follows the same order,
 * so a link hides the fixed node with its number, and it sorts the result by device name. Other
 * helpers parse "COMn" names, find the USB identity behind a node and list links whose target is
 * gone.
 */
#include "platform/win/serial/serial_ports.h"

#include "platform/win/serial/port_access.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <linux/serial.h>
#include <set>
#include <sys/ioctl.h>
#include <unistd.h>

namespace serialports {

namespace {

namespace fs = std::filesystem;

// One fixed range: port firstPort + i opens node + i, so port 35 opens /dev/ttyUSB2.
struct FixedRange {
    unsigned firstPort;
    const char* node;         // "/dev/ttyS" + index
    const char* devicePrefix; // "\Device\Serial" + index
};

constexpr unsigned kRangeSize = 32;
constexpr FixedRange kRanges[] = {
    {1, "/dev/ttyS", "\\Device\\Serial"},
    {33, "/dev/ttyUSB", "\\Device\\VCP"},
    {65, "/dev/ttyACM", "\\Device\\USBSER"},
};

// When the variable is unset or empty there is no link directory, and only the fixed ranges apply.
std::optional<fs::path> PortDir() {
    const char* dir = std::getenv(kPortDirVariable);
    if (dir == nullptr || *dir == '\0') {
        return std::nullopt;
    }
    return fs::path(dir);
}

fs::path LinkPath(const fs::path& dir, unsigned number) {
    return dir / ("com" + std::to_string(number));
}

// Decimal digits without a leading zero, 1 to 65535.
std::optional<unsigned> ParseNumber(std::string_view digits) {
    // The five-digit limit keeps the loop from overflowing an unsigned. The leading-zero rule
    // gives each number one spelling, so "com07" and "COM007" are rejected.
    if (digits.empty() || digits.size() > 5 || digits.front() == '0') {
        return std::nullopt;
    }
    unsigned value = 0;
    for (const char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return std::nullopt;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > 65535) {
        return std::nullopt;
    }
    return value;
}

// A 8250-style node exists for every possible UART; the serial core says which have one.
bool UartPresent(unsigned index) {
    // The sysfs type file is consulted first. If it cannot be read, the node is opened and asked
    // with TIOCGSERIAL, and an open failing with EBUSY or EACCES counts as present.
    std::ifstream type("/sys/class/tty/ttyS" + std::to_string(index) + "/type");
    int portType = 0;
    if (type >> portType) {
        return portType != PORT_UNKNOWN;
    }
    const std::string node = "/dev/ttyS" + std::to_string(index);
    const int fd = ::open(node.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return errno == EBUSY || errno == EACCES;
    }
    serial_struct info{};
    const bool present = ::ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN;
    ::close(fd);
    return present;
}

// Calls `visit` with the number and path of every link "comN" in `dir`.
template <class Visit> void ForEachLink(const fs::path& dir, Visit visit) {
    std::error_code error;
    // An error ends the scan quietly, so a missing or unreadable directory yields no links.
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // The name must be "com" followed by at least one more character, and the prefix match is
        // case-sensitive.
        if (name.size() < 4 || name.compare(0, 3, "com") != 0) {
            continue;
        }
        if (const auto number = ParseNumber(std::string_view(name).substr(3))) {
            visit(*number, it->path());
        }
    }
}

// exists follows the link, so a link to a missing target dangles; an error during the check also
// counts as dangling.
bool Dangles(const fs::path& link) {
    std::error_code error;
    return !fs::exists(link, error);
}

// Every link claims its number, so that listing and opening agree: a dangling link is an absent
// port, not a way back to the fixed device of that number.
void AddLinks(const fs::path& dir, std::set<unsigned>& taken, std::vector<Port>& ports) {
    ForEachLink(dir, [&](unsigned number, const fs::path& link) {
        taken.insert(number);
        if (!Dangles(link)) {
            ports.push_back({static_cast<std::uint16_t>(number),
                             "\\Device\\Link" + std::to_string(number), link});
        }
    });
}

// The ACM range pads the index to three digits, so index 7 gives \Device\USBSER007; the other
// ranges use the index as is.
std::string FixedDeviceName(const FixedRange& range, unsigned index) {
    std::string digits = std::to_string(index);
    if (range.firstPort == 65) {
        digits.insert(0, 3 - digits.size(), '0');
    }
    return range.devicePrefix + digits;
}

// A fixed node is listed only if no link claimed its number and it is a character device. In the
// ttyS range the UART must also be present.
void AddFixed(const std::set<unsigned>& taken, std::vector<Port>& ports) {
    for (const FixedRange& range : kRanges) {
        for (unsigned index = 0; index < kRangeSize; ++index) {
            const unsigned number = range.firstPort + index;
            const fs::path node = range.node + std::to_string(index);
            std::error_code error;
            if (taken.contains(number) || !fs::is_character_file(node, error)) {
                continue;
            }
            if (range.firstPort == 1 && !UartPresent(index)) {
                continue;
            }
            ports.push_back(
                {static_cast<std::uint16_t>(number), FixedDeviceName(range, index), node});
        }
    }
}

} // namespace

// A link wins if it exists at all, even dangling, because symlink_status does not follow it; this
// keeps DevicePath in step with AddLinks. With no link, port 70 gives /dev/ttyACM5, and port 97
// gives nullopt.
std::optional<fs::path> DevicePath(unsigned number) {
    if (number == 0 || number > 65535) {
        return std::nullopt;
    }
    if (const auto dir = PortDir()) {
        const fs::path link = LinkPath(*dir, number);
        std::error_code error;
        if (fs::exists(fs::symlink_status(link, error))) {
            return link;
        }
    }
    for (const FixedRange& range : kRanges) {
        if (number >= range.firstPort && number < range.firstPort + kRangeSize) {
            return fs::path(range.node + std::to_string(number - range.firstPort));
        }
    }
    return std::nullopt;
}

std::vector<Port> PresentPorts() {
    std::vector<Port> ports;
    std::set<unsigned> taken;
    if (const auto dir = PortDir()) {
        AddLinks(*dir, taken, ports);
    }
    AddFixed(taken, ports);
    // Sorting compares the name strings, so \Device\Serial10 sorts before \Device\Serial2.
    std::sort(ports.begin(), ports.end(),
              [](const Port& a, const Port& b) { return a.deviceName < b.deviceName; });
    return ports;
}

// Uses the same resolution as DevicePath. Only a ttyS node reached through the fixed range gets
// the UART check; a link pointing at a ttyS node does not, because its path differs.
bool HasHardware(unsigned number) {
    const auto path = DevicePath(number);
    std::error_code error;
    if (!path || !fs::is_character_file(*path, error)) {
        return false;
    }
    const FixedRange& builtIn = kRanges[0];
    // The subtraction cannot wrap, because DevicePath has already refused number 0.
    const unsigned index = number - builtIn.firstPort;
    const bool isUartNode = number >= builtIn.firstPort && index < kRangeSize &&
                            *path == fs::path(builtIn.node + std::to_string(index));
    return !isUartNode || UartPresent(index);
}

namespace {

std::string FirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

} // namespace

// Resolves the node through any links, then walks up the sysfs device path of its tty; for
// example, /dev/ttyUSB0 leads to /sys/class/tty/ttyUSB0/device. The first ancestor with idVendor
// supplies the slot name and ids, and a missing file reads as an empty string.
std::optional<UsbSlot> UsbSlotOf(const fs::path& device) {
    std::error_code error;
    const fs::path node = fs::canonical(device, error);
    if (error) {
        return std::nullopt;
    }
    // The tty's device is the USB interface; the USB device is the nearest ancestor with an
    // identity.
    fs::path at = fs::canonical(fs::path("/sys/class/tty") / node.filename() / "device", error);
    // The walk stops at the filesystem root, once no relative part remains, or on any filesystem
    // error.
    for (; !error && at.has_relative_path(); at = at.parent_path()) {
        if (fs::exists(at / "idVendor", error)) {
            return UsbSlot{at.filename().string(), FirstLine(at / "idVendor"),
                           FirstLine(at / "idProduct"), FirstLine(at / "serial")};
        }
    }
    return std::nullopt;
}

// Numbers of links whose target is missing, in ascending order; the result is empty when there is
// no link directory.
std::vector<unsigned> DanglingLinkedPorts() {
    std::vector<unsigned> numbers;
    if (const auto dir = PortDir()) {
        ForEachLink(*dir, [&](unsigned number, const fs::path& link) {
            if (Dangles(link)) {
                numbers.push_back(number);
            }
        });
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Accepts "COMn" or "\\.\COMn" with the letters in any case, so "\\.\com12" gives 12; n must
// follow ParseNumber's rules.
std::optional<unsigned> ParsePortName(const std::string& name) {
    std::string_view rest(name);
    if (rest.starts_with("\\\\.\\")) {
        rest.remove_prefix(4);
    }
    if (rest.size() < 4) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (std::toupper(static_cast<unsigned char>(rest[i])) != "COM"[i]) {
            return std::nullopt;
        }
    }
    return ParseNumber(rest.substr(3));
}

} // namespace serialports
