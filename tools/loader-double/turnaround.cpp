/*
 * Turns the acknowledgement and next-byte stamps that a transfer collects for each block into the
 * median host turnaround shown in the report, and into the table that --stamps writes. Blocks
 * whose next byte never arrived are left out of the median but still listed, with dashes in place
 * of the missing times.
 */
#include "tools/loader-double/turnaround.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

namespace loaderdouble {

std::optional<Microseconds> MedianTurnaround(std::span<const BlockTurnaround> blocks) {
    std::vector<Microseconds> measured;
    for (const BlockTurnaround& block : blocks) {
        if (block.nextByte) {
            measured.push_back(*block.nextByte - block.acknowledged);
        }
    }
    if (measured.empty()) {
        return std::nullopt;
    }
    // nth_element puts the middle value at `middle`, with only smaller or equal values before it;
    // e.g. 40,10,30,20 gives 30 there, and 20 as the largest before it, so the median is 25. Odd
    // counts such as 5,9,7 give 7 directly.
    const std::size_t middle = measured.size() / 2;
    std::nth_element(measured.begin(), measured.begin() + middle, measured.end());
    if (measured.size() % 2 == 1) {
        return measured[middle];
    }
    const Microseconds upper = measured[middle];
    const Microseconds lower = *std::max_element(measured.begin(), measured.begin() + middle);
    return (lower + upper) / 2;
}

bool WriteStamps(const std::filesystem::path& path, std::span<const BlockTurnaround> blocks,
                 SteadyTime origin) {
    std::ofstream out(path);
    out << "# block acknowledged_us next_byte_us turnaround_us\n";
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        const BlockTurnaround& block = blocks[index];
        char line[128];
        // Times are given from `origin`, so two files that share an origin can be compared.
        const double acknowledged = Microseconds(block.acknowledged - origin).count();
        if (block.nextByte) {
            std::snprintf(line, sizeof(line), "%zu %.1f %.1f %.1f\n", index, acknowledged,
                          Microseconds(*block.nextByte - origin).count(),
                          Microseconds(*block.nextByte - block.acknowledged).count());
        } else {
            std::snprintf(line, sizeof(line), "%zu %.1f - -\n", index, acknowledged);
        }
        out << line;
    }
    // Reports an open or write failure as false; lines already written stay in the file.
    return static_cast<bool>(out);
}

} // namespace loaderdouble
