// The phone's boot-loader protocol: every byte on the wire and the time allowed for every answer.
// The link speaks the host's side from this table and the loader double plays the loader's side
// from it, so the two cannot drift apart. Header only: the double uses it without the firmware.
//
//   host                       loader
//   'X'                        'X'                } every command is echoed and confirmed
//   0xA3                       0x5C               }
//   0xA5                                          }
//   'U'                        0xAA               (after a confirmed 'X'; 50 rounds in a row)
//   'R' (confirmed)            regional code
//   'V' (confirmed), length    progress 0..100 ..., 0xA5
//   length, 20 ms pause
//   each full block            'U' keep-alives, then 0xAA
//   the rest, c0, c1           'U' keep-alives, then 0xA5
//   'T' (confirmed), 20 ms pause, code
//   (1000 ms pause) 0x60       none
//
// A length is four bytes, least significant first; the transfer has no command byte of its own.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bootloader {

// Host to loader.
inline constexpr std::uint8_t kCmdSync = 'X';
inline constexpr std::uint8_t kCmdProbe = 'U';
inline constexpr std::uint8_t kCmdErase = 'V';
inline constexpr std::uint8_t kCmdReadCode = 'R';
inline constexpr std::uint8_t kCmdSetCode = 'T';
inline constexpr std::uint8_t kCmdFinish = 0x60; // not confirmed, not answered
inline constexpr std::uint8_t kConfirmRequest = 0xA3;
inline constexpr std::uint8_t kConfirmClose = 0xA5;

// Loader to host.
inline constexpr std::uint8_t kConfirmAnswer = 0x5C; // the complement of the request
inline constexpr std::uint8_t kProbeAnswer = 0xAA;   // the complement of the probe
inline constexpr std::uint8_t kBlockAck = 0xAA;
inline constexpr std::uint8_t kKeepAlive = 'U';  // skipped while an acknowledgement is awaited
inline constexpr std::uint8_t kStageEnd = 0xA5;  // ends the erase, and accepts the transfer
inline constexpr std::uint8_t kMaxPercent = 100; // erase progress runs 0..100

inline constexpr int kSyncRounds = 50;
inline constexpr std::size_t kLengthBytes = 4;
inline constexpr std::uint32_t kBlockSize = 4000;

// Time allowed for each answer, in milliseconds: the total of one read.
inline constexpr std::uint32_t kConfirmTimeoutMs = 3000;  // the echo, and 0x5C
inline constexpr std::uint32_t kProbeTimeoutMs = 100;     // 0xAA after 'U'
inline constexpr std::uint32_t kEraseTimeoutMs = 3000;    // each progress byte, and the end
inline constexpr std::uint32_t kBlockAckTimeoutMs = 2000; // restarted after each keep-alive
inline constexpr std::uint32_t kFinalAckTimeoutMs = 4000; // restarted after each keep-alive
inline constexpr std::uint32_t kCodeTimeoutMs = 1000;

// Pauses of the host, in milliseconds.
inline constexpr std::uint32_t kLengthPauseMs = 20;   // after the transfer length, before data
inline constexpr std::uint32_t kCodePauseMs = 20;     // between a confirmed 'T' and its code
inline constexpr std::uint32_t kFinishPauseMs = 1000; // before the finish byte

} // namespace bootloader
