#include "firmware/image_digest.h"

#include <array>
#include <cstdio>

#ifdef _WIN32
#include <windows.h>
// windows.h first: bcrypt.h needs its types.
#include <bcrypt.h>
#else
#include <nettle/sha2.h>
#endif

namespace {

constexpr std::size_t kDigestSize = 32;

using TDigest = std::array<std::uint8_t, kDigestSize>;

#ifdef _WIN32
// The system's own hash provider; a failure leaves the digest zero, which no image has.
TDigest Digest(std::span<const std::uint8_t> bytes) {
    TDigest digest{};
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    if (BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0) != 0) {
        return digest;
    }
    BCRYPT_HASH_HANDLE hash = nullptr;
    if (BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0) == 0) {
        auto* data = const_cast<PUCHAR>(bytes.data());
        if (BCryptHashData(hash, data, static_cast<ULONG>(bytes.size()), 0) == 0) {
            (void)BCryptFinishHash(hash, digest.data(), static_cast<ULONG>(digest.size()), 0);
        }
        BCryptDestroyHash(hash);
    }
    BCryptCloseAlgorithmProvider(algorithm, 0);
    return digest;
}
#else
TDigest Digest(std::span<const std::uint8_t> bytes) {
    sha256_ctx context{};
    sha256_init(&context);
    sha256_update(&context, bytes.size(), bytes.data());
    TDigest digest{};
    sha256_digest(&context, digest.size(), digest.data());
    return digest;
}
#endif

} // namespace

std::string Sha256Hex(std::span<const std::uint8_t> bytes) {
    std::string hex;
    for (const std::uint8_t byte : Digest(bytes)) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        hex += pair;
    }
    return hex;
}
