// Whether an open serial device is in use by another program. Root passes the exclusive-use flag
// (TIOCEXCL) that keeps everyone else out, so the open alone proves nothing for root.
#pragma once

#include <optional>
#include <sys/stat.h>

namespace serialports::detail {

// True when the device open on `fd` is marked for exclusive use, or another process has it open
// as /proc shows it. A process that also holds the pseudo-terminal's master is the device's other
// end, not a rival; this process's own opens are seen by their locks instead.
[[nodiscard]] bool HeldElsewhere(int fd);

// The first process other than this one with the character device `device` open, skipping the
// pseudo-terminal's own other end; its pid.
[[nodiscard]] std::optional<int> OtherOpener(const struct stat& device);

} // namespace serialports::detail
