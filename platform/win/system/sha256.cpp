/*
 * Hashes the whole span in one pass through a nettle context: init, a single update, then the
 * 32-byte digest.
 */
#include "platform/win/system/sha256.h"

#include <nettle/sha2.h>

namespace hashing {

Sha256Digest Sha256(std::span<const std::uint8_t> bytes) {
    sha256_ctx context{};
    sha256_init(&context);
    sha256_update(&context, bytes.size(), bytes.data());
    Sha256Digest digest{};
    sha256_digest(&context, digest.size(), digest.data());
    return digest;
}

} // namespace hashing
