// The host's turnaround at each acknowledged block of the transfer: from the moment the double had
// written its acknowledgement to the moment it read the host's next byte, both on the double's
// monotonic clock. A host that answers late shows here, whatever the line's rate.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <span>

namespace loaderdouble {

using SteadyTime = std::chrono::steady_clock::time_point;
using Microseconds = std::chrono::duration<double, std::micro>;

struct BlockTurnaround {
    SteadyTime acknowledged;
    // The first byte after the acknowledgement: the next block's, or the checksum's after the last
    // full block. None when the host sent nothing more.
    std::optional<SteadyTime> nextByte;
};

// The median over the blocks whose next byte arrived (the mean of the middle two for an even
// count); nothing when none did.
[[nodiscard]] std::optional<Microseconds> MedianTurnaround(std::span<const BlockTurnaround> blocks);

// One line per block: its index, both stamps and the turnaround, in microseconds from `origin`;
// "-" where the next byte never arrived. False when the file cannot be written.
[[nodiscard]] bool WriteStamps(const std::filesystem::path& path,
                               std::span<const BlockTurnaround> blocks, SteadyTime origin);

} // namespace loaderdouble
