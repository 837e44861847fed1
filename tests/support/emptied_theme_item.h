// The main window's description with its theme item emptied: the stored "Aqua" item's envelope
// begins with kind 2 followed by the name; turning that byte into 0 (an empty item) leaves the
// rest of the value unread. Works on the description's bytes and on a copy of the executable
// that embeds them, so that the same program can be run with and without its skin.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace theme_item {

inline constexpr std::array<std::uint8_t, 9> kStoredAquaItem = {2, 4, 0, 0, 0, 'A', 'q', 'u', 'a'};

// Empties every stored "Aqua" item in `bytes` and says how many there were.
inline int EmptyStoredAquaItems(std::span<std::uint8_t> bytes) {
    int count = 0;
    for (auto at = bytes.begin(); (at = std::search(at, bytes.end(), kStoredAquaItem.begin(),
                                                    kStoredAquaItem.end())) != bytes.end();
         ++at) {
        *at = 0;
        ++count;
    }
    return count;
}

// Writes a copy of the program at `from` to `to` with its stored item emptied, executable. A
// build with debugging information holds the description's bytes a second time, among the
// constants it describes; that copy is emptied too and changes nothing.
inline bool CopyWithEmptiedItem(const std::filesystem::path& from,
                                const std::filesystem::path& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) {
        return false;
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    if (EmptyStoredAquaItems(bytes) == 0) {
        return false;
    }
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        return false;
    }
    std::filesystem::permissions(to, std::filesystem::perms::owner_all);
    return true;
}

} // namespace theme_item
