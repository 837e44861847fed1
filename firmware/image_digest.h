// The SHA-256 of an image, as a production record names the image a phone received.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// 64 lower-case hexadecimal digits.
[[nodiscard]] std::string Sha256Hex(std::span<const std::uint8_t> bytes);
