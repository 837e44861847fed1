// The SHA-256 of a byte string from the system's hash provider: nettle here, the real interface's
// (BCrypt) in the Windows build. Beyond the interface, which has no single call for it, hence
// outside namespace win.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace hashing {

inline constexpr std::size_t kSha256Size = 32;
using Sha256Digest = std::array<std::uint8_t, kSha256Size>;

// All zero when the provider fails, which no input's digest is in practice.
[[nodiscard]] Sha256Digest Sha256(std::span<const std::uint8_t> bytes);

} // namespace hashing
