/*
 * Hashes the bytes with the platform's SHA-256 and writes each digest byte as two lower-case hex
 * digits.
 */
#include "firmware/image_digest.h"

#include "platform/win/system/sha256.h"

#include <cstdio>

std::string Sha256Hex(std::span<const std::uint8_t> bytes) {
    std::string hex;
    for (const std::uint8_t byte : hashing::Sha256(bytes)) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        hex += pair;
    }
    return hex;
}
