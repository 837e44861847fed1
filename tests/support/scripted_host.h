// The host's side of the boot-loader protocol, scripted over the serial functions, for driving
// the loader double. It remembers where an exchange first went wrong and what it saw there. It
// spells the wire bytes out rather than taking them from the table that the link and the double
// share, so that a wrong entry there shows up as a disagreement.
#pragma once

#include "platform/win/serial/serial.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace serialtest {

struct Deviation {
    std::string stage;               // echo, confirm, sync-ack, code, erase, block-ack, final-ack
    std::optional<std::uint8_t> got; // the byte seen instead, if any
    win::DWORD error = 0;            // the last error when a call failed
};

class ScriptedHost {
public:
    // Opens "\\.\COMn" at 115200 baud 8N1 without flow control, as the link does.
    explicit ScriptedHost(unsigned port);
    ~ScriptedHost();
    ScriptedHost(const ScriptedHost&) = delete;
    ScriptedHost& operator=(const ScriptedHost&) = delete;

    [[nodiscard]] bool IsOpen() const { return m_Handle != win::INVALID_HANDLE_VALUE; }
    [[nodiscard]] win::DWORD OpenError() const { return m_OpenError; }
    [[nodiscard]] win::HANDLE Handle() const { return m_Handle; }

    bool Write(std::span<const std::uint8_t> bytes);
    bool Write(std::uint8_t byte) { return Write(std::span(&byte, 1)); }
    // Up to `count` bytes: what arrived within `timeoutMs`.
    std::vector<std::uint8_t> Read(win::DWORD count, win::DWORD timeoutMs);

    bool Confirm(std::uint8_t command);
    bool Sync();
    std::optional<std::uint8_t> ReadCode();
    // The progress bytes seen before the end byte.
    std::optional<std::vector<std::uint8_t>> Erase(std::uint32_t length);
    // The checksum of `image` unless `checksum` overrides it. True on the final 0xA5.
    bool SendImage(std::span<const std::uint8_t> image,
                   std::optional<std::array<std::uint8_t, 2>> checksum = std::nullopt);
    bool SetCode(std::uint8_t code);
    bool Finish() { return Write(0x60); }

    // Keep-alive bytes skipped while waiting for acknowledgements.
    [[nodiscard]] unsigned KeepAlivesSeen() const { return m_KeepAlives; }
    [[nodiscard]] const std::optional<Deviation>& FirstDeviation() const { return m_Deviation; }

private:
    bool ExpectByte(const char* stage, std::uint8_t wanted, win::DWORD timeoutMs);
    bool WaitByte(const char* stage, std::uint8_t wanted, win::DWORD timeoutMs);
    bool Deviate(const char* stage, std::optional<std::uint8_t> got);

    win::HANDLE m_Handle = win::INVALID_HANDLE_VALUE;
    win::DWORD m_OpenError = 0;
    unsigned m_KeepAlives = 0;
    std::optional<Deviation> m_Deviation;
};

// The checksum of the transfer: XOR of even and of odd bytes, an odd length padded with 0.
std::array<std::uint8_t, 2> TransferChecksum(std::span<const std::uint8_t> image);

} // namespace serialtest
