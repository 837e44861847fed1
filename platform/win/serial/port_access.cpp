#include "platform/win/serial/port_access.h"

#include "platform/win/serial/serial_ports.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace serialports {

namespace {

namespace fs = std::filesystem;

// Enough for every group name a system hands out; longer ones are left unnamed.
constexpr std::size_t kGroupBufferSize = 16384;

std::string GroupName(gid_t gid) {
    group entry{};
    group* found = nullptr;
    std::vector<char> buffer(kGroupBufferSize);
    if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
        return {};
    }
    return found->gr_name;
}

std::optional<int> ProcessId(const std::string& name) {
    int pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (error != std::errc() || end != name.data() + name.size() || pid <= 0) {
        return std::nullopt;
    }
    return pid;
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

// As fuser finds it: a process whose open descriptors include the same device file. Processes
// of other users hide their descriptors from an unprivileged caller; they stay unnamed.
std::optional<PortHolder> FindHolder(const struct stat& device) {
    std::error_code error;
    for (fs::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        const auto pid = ProcessId(it->path().filename().string());
        if (!pid) {
            continue;
        }
        std::error_code fdError;
        for (fs::directory_iterator fd(it->path() / "fd", fdError), fdEnd; !fdError && fd != fdEnd;
             fd.increment(fdError)) {
            struct stat opened {};
            if (::stat(fd->path().c_str(), &opened) == 0 && S_ISCHR(opened.st_mode) &&
                opened.st_rdev == device.st_rdev) {
                return PortHolder{*pid, CommandName(it->path())};
            }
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
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return locked ? PortState::Free : PortState::Busy;
}

} // namespace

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
        access.group = GroupName(info.st_gid);
    }
    return access;
}

std::optional<PortHolder> FindPortHolder(const std::string& devicePath) {
    struct stat device {};
    if (devicePath.empty() || ::stat(devicePath.c_str(), &device) != 0 ||
        !S_ISCHR(device.st_mode)) {
        return std::nullopt;
    }
    return FindHolder(device);
}

} // namespace serialports
