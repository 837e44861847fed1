#include "platform/win/serial/port_access.h"

#include "platform/win/serial/detail/port_holders.h"
#include "platform/win/serial/serial_ports.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <pwd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

namespace serialports {

namespace {

namespace fs = std::filesystem;

// Enough for every user and group name a system hands out; longer ones are left unnamed.
constexpr std::size_t kNameBufferSize = 16384;

std::string GroupName(gid_t gid) {
    group entry{};
    group* found = nullptr;
    std::vector<char> buffer(kNameBufferSize);
    if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
        return {};
    }
    return found->gr_name;
}

std::string UserName(uid_t uid) {
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(kNameBufferSize);
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
        return {};
    }
    return found->pw_name;
}

std::optional<int> PositiveNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> ProcessId(const std::string& name) {
    const auto pid = PositiveNumber(name);
    return pid && *pid > 0 ? pid : std::nullopt;
}

// A process names itself as it likes; control characters would reach the pane and the terminal.
std::string CommandName(const fs::path& process) {
    std::ifstream in(process / "comm");
    std::string name{std::istreambuf_iterator<char>(in), {}};
    if (name.ends_with('\n')) {
        name.pop_back();
    }
    for (char& c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    return name;
}

// Pseudo-terminal devices: the master multiplexer and the slaves' majors (Linux devices.txt).
constexpr unsigned kPtmxMajor = 5;
constexpr unsigned kPtmxMinor = 2;
constexpr unsigned kFirstPtySlaveMajor = 136;
constexpr unsigned kLastPtySlaveMajor = 143;

std::optional<int> PtySlaveIndex(dev_t device) {
    const unsigned major = ::major(device);
    if (major < kFirstPtySlaveMajor || major > kLastPtySlaveMajor) {
        return std::nullopt;
    }
    return static_cast<int>(((major - kFirstPtySlaveMajor) << 8) | ::minor(device));
}

// The slave a master descriptor serves, as its fdinfo tells it.
std::optional<int> MasterIndex(const fs::path& fdinfo) {
    std::ifstream in(fdinfo);
    constexpr std::string_view kKey = "tty-index:";
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(kKey)) {
            const std::size_t start = line.find_first_not_of(" \t", kKey.size());
            return start == std::string::npos
                       ? std::nullopt
                       : PositiveNumber(std::string_view(line).substr(start));
        }
    }
    return std::nullopt;
}

// What one process has open of the device: nothing, the device, or the device and its
// pseudo-terminal master as well.
struct ProcessHold {
    bool device = false;
    bool master = false;
};

ProcessHold HoldOf(const fs::path& process, const struct stat& device) {
    ProcessHold hold;
    const std::optional<int> slaveIndex = PtySlaveIndex(device.st_rdev);
    std::error_code error;
    for (fs::directory_iterator fd(process / "fd", error), end; !error && fd != end;
         fd.increment(error)) {
        struct stat opened {};
        if (::stat(fd->path().c_str(), &opened) != 0 || !S_ISCHR(opened.st_mode)) {
            continue;
        }
        if (opened.st_rdev == device.st_rdev) {
            hold.device = true;
        } else if (slaveIndex && ::major(opened.st_rdev) == kPtmxMajor &&
                   ::minor(opened.st_rdev) == kPtmxMinor &&
                   MasterIndex(process / "fdinfo" / fd->path().filename()) == slaveIndex) {
            hold.master = true;
        }
    }
    return hold;
}

// Walks /proc for the first process, other than `skip`, holding the device (and, where
// `counterpartsToo` is false, not also holding its master). Processes of other users hide their
// descriptors from an unprivileged caller; they stay unseen.
std::optional<int> FindOpener(const struct stat& device, std::optional<int> skip,
                              bool counterpartsToo) {
    std::error_code error;
    for (fs::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        const auto pid = ProcessId(it->path().filename().string());
        if (!pid || pid == skip) {
            continue;
        }
        const ProcessHold hold = HoldOf(it->path(), device);
        if (hold.device && (counterpartsToo || !hold.master)) {
            return pid;
        }
    }
    return std::nullopt;
}

PortState StateOfOpenError(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return PortState::NoPermission;
    case EBUSY: // another program asked for exclusive use (TIOCEXCL)
        return PortState::Busy;
    default:
        return PortState::Absent;
    }
}

PortState TryOpen(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return StateOfOpenError(errno);
    }
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && !detail::HeldElsewhere(fd);
    ::close(fd);
    return free ? PortState::Free : PortState::Busy;
}

void TellWhoMayOpen(const struct stat& info, PortAccess& access) {
    access.group = GroupName(info.st_gid);
    access.owner = UserName(info.st_uid);
    access.groupMayOpen = (info.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
}

} // namespace

namespace detail {

bool HeldElsewhere(int fd) {
    int exclusive = 0;
    if (::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0) {
        return true;
    }
    struct stat device {};
    return ::fstat(fd, &device) == 0 && S_ISCHR(device.st_mode) && OtherOpener(device).has_value();
}

std::optional<int> OtherOpener(const struct stat& device) {
    return FindOpener(device, ::getpid(), false);
}

} // namespace detail

PortAccess InspectPort(unsigned number) {
    PortAccess access;
    const auto path = DevicePath(number);
    if (!path) {
        return access;
    }
    std::error_code error;
    const fs::path device = fs::canonical(*path, error);
    struct stat info {};
    if (error || ::stat(device.c_str(), &info) != 0) {
        return access;
    }
    access.devicePath = device.string();
    access.state = TryOpen(device);
    if (access.state == PortState::NoPermission) {
        TellWhoMayOpen(info, access);
    }
    return access;
}

std::optional<PortHolder> FindPortHolder(const std::string& devicePath) {
    struct stat device {};
    if (devicePath.empty() || ::stat(devicePath.c_str(), &device) != 0 ||
        !S_ISCHR(device.st_mode)) {
        return std::nullopt;
    }
    // Another program first: this process may hold the device too (through its own search).
    std::optional<int> pid = detail::OtherOpener(device);
    if (!pid) {
        pid = FindOpener(device, std::nullopt, true);
    }
    if (!pid) {
        return std::nullopt;
    }
    return PortHolder{*pid, CommandName(fs::path("/proc") / std::to_string(*pid))};
}

} // namespace serialports
