#include "records/record_id.h"

#include <array>
#include <cstdint>
#include <cstdio>
#ifdef _WIN32
#include <random>
#else
#include <sys/random.h>
#endif

namespace {

std::array<std::uint32_t, 4> RandomWords() {
    std::array<std::uint32_t, 4> words{};
#ifdef _WIN32
    std::random_device source; // the system's provider
    for (std::uint32_t& word : words) {
        word = source();
    }
#else
    // The system call, not a device: the station opens no device it was not asked to.
    auto* bytes = reinterpret_cast<unsigned char*>(words.data());
    for (std::size_t done = 0; done < sizeof words;) {
        const ssize_t got = ::getrandom(bytes + done, sizeof words - done, 0);
        if (got > 0) {
            done += static_cast<std::size_t>(got);
        }
    }
#endif
    return words;
}

} // namespace

std::string NewRecordId() {
    std::string id;
    for (const std::uint32_t word : RandomWords()) {
        char text[9];
        std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(word));
        id += text;
    }
    return id;
}
