// make-image: writes a firmware test image that passes the start-up test.
#include "tools/make-image/image_maker.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <string_view>

namespace {

constexpr const char* kUsage = R"(usage: make-image SIZE FILE [SEED]

Writes SIZE bytes to FILE whose sums pass the start-up test: A, the sum of the bytes
taken unsigned, XOR B, the sum taken signed, equals 0x42C1DC00 (both modulo 2^32).
SEED (default 0) spreads the bytes differently.

Only images of 4,409,453 bytes (0x42C1DC00 / 254, rounded up) to 16,777,216 bytes can be
made: below 8.4 MB, bit 30 of A must differ from B's while bit 31 agrees, which needs
A >= 2^30, and n bytes with B >= 0 hold at most A + B = 254n.
)";

// Whole-argument parsing, so "5MB" or a negative SIZE fails and the usage is shown.
template <class T> bool Parse(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

int main(int argc, char** argv) {
    std::size_t size = 0;
    std::uint64_t seed = 0;
    // Exactly two or three arguments; SEED stays 0 when it is absent.
    if (argc < 3 || argc > 4 || !Parse(std::string_view(argv[1]), size) ||
        (argc == 4 && !Parse(std::string_view(argv[3]), seed))) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // A size that is well formed but lies outside kMinimumSize to kMaximumSize gets status 1 and
    // the possible range, rather than the usage text and status 2.
    const auto image = makeimage::MakeImage(size, seed);
    if (!image) {
        std::fprintf(stderr,
                     "make-image: no image of %zu bytes can pass the start-up test; sizes from "
                     "%zu to %zu bytes can\n",
                     size, makeimage::kMinimumSize, makeimage::kMaximumSize);
        return 1;
    }
    // A file that cannot be opened and a write that fails both leave the stream failed, so the
    // single check below catches either case.
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(image->data()),
              static_cast<std::streamsize>(image->size()));
    if (!out) {
        std::fprintf(stderr, "make-image: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
