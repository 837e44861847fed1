// Firmware test images that pass the start-up test: with A the sum of the bytes taken unsigned
// and B the sum taken signed (both modulo 2^32), A XOR B must be kImageTestValue (0x42C1DC00).
//
// Why only large images pass: B = A - 256h, h being the count of bytes of 128 or more. While A
// stays below 2^31 (any image under 8.4 MB), bit 31 of A and B must agree, so B is not negative,
// and bit 30 must differ, so A >= 2^30. Then A XOR B = T and A AND B = C (C sharing no bit with
// T) give A + B = T + 2C, and n bytes hold a sum of at most 127n + 128h = 127n + (A - B) / 2,
// so n >= (A + B) / 254 >= T / 254. The least size is therefore 4,409,453 bytes; every larger
// size passes too (zero bytes change neither sum).
#pragma once

#include "firmware/image.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace makeimage {

inline constexpr std::size_t kMinimumSize = 4'409'453;
// The host's image buffer; larger images are not made.
inline constexpr std::size_t kMaximumSize = kImageBufferCapacity;

// An image of exactly `size` bytes that passes the start-up test, its bytes spread by `seed`;
// nothing when no image of that size can pass or the size is over kMaximumSize.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> MakeImage(std::size_t size,
                                                                 std::uint64_t seed);

} // namespace makeimage
