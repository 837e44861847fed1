/*
 * Drives the host's side of the boot-loader protocol over a Windows COM port. The constructor
 * opens the port and sets 115200 8N1 without flow control. Each command writes its byte and then
 * runs Confirm, the shared handshake of echo, 0xA3, 0x5C, 0xA5, before its own exchange. Reads use
 * a per-call total timeout. Deviate records only the first unexpected byte, timeout or failed
 * read, and every step returns false from there. ExpectByte wants the byte at once, while WaitByte
 * skips 'U' keep-alives.
 */
#include "tests/support/scripted_host.h"

#include "platform/win/error.h"
#include "platform/win/serial/serial_ports.h"

#include <array>

namespace serialtest {

using namespace win;

ScriptedHost::ScriptedHost(unsigned port) {
    const std::string name = "\\\\.\\COM" + std::to_string(port);
    m_Handle = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_Handle == INVALID_HANDLE_VALUE) {
        m_OpenError = GetLastError();
        return;
    }
    DCB dcb{};
    // Starts from the port's current settings, so fields not set below keep the driver's values.
    GetCommState(m_Handle, &dcb);
    dcb.BaudRate = CBR_115200;
    dcb.fBinary = 1;
    dcb.fParity = 0;
    dcb.fOutxCtsFlow = 0;
    dcb.fOutxDsrFlow = 0;
    dcb.fDtrControl = DTR_CONTROL_DISABLE;
    dcb.fDsrSensitivity = 0;
    dcb.fTXContinueOnXoff = 0;
    dcb.fOutX = 0;
    dcb.fInX = 0;
    dcb.fErrorChar = 0;
    dcb.fNull = 0;
    dcb.fRtsControl = RTS_CONTROL_DISABLE;
    dcb.fAbortOnError = 0;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    if (!SetCommState(m_Handle, &dcb)) {
        m_OpenError = GetLastError();
        CloseHandle(m_Handle);
        m_Handle = INVALID_HANDLE_VALUE;
    }
}

ScriptedHost::~ScriptedHost() {
    if (IsOpen()) {
        CloseHandle(m_Handle);
    }
}

bool ScriptedHost::Write(std::span<const std::uint8_t> bytes) {
    DWORD written = 0;
    return WriteFile(m_Handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

std::vector<std::uint8_t> ScriptedHost::Read(DWORD count, DWORD timeoutMs) {
    // Only the total constant is set, so ReadFile returns once `count` bytes arrive or after
    // timeoutMs with whatever came. It is set on every call because the timeouts differ.
    COMMTIMEOUTS timeouts{0, 0, timeoutMs, 0, 0};
    std::vector<std::uint8_t> bytes(count);
    DWORD got = 0;
    if (!SetCommTimeouts(m_Handle, &timeouts) ||
        !ReadFile(m_Handle, bytes.data(), count, &got, nullptr)) {
        if (!m_Deviation) {
            m_Deviation = Deviation{"read", std::nullopt, GetLastError()};
        }
    }
    // Trims to what arrived: a timeout with nothing read gives an empty vector, which callers
    // treat as no byte seen.
    bytes.resize(got);
    return bytes;
}

bool ScriptedHost::Deviate(const char* stage, std::optional<std::uint8_t> got) {
    if (!m_Deviation) {
        m_Deviation = Deviation{stage, got, 0};
    } else if (m_Deviation->stage == "read") {
        m_Deviation->stage = stage; // keep the read's error, name where it happened
    }
    return false;
}

bool ScriptedHost::ExpectByte(const char* stage, std::uint8_t wanted, DWORD timeoutMs) {
    const auto bytes = Read(1, timeoutMs);
    if (bytes.size() == 1 && bytes[0] == wanted) {
        return true;
    }
    return Deviate(stage, bytes.empty() ? std::nullopt : std::optional(bytes[0]));
}

// Each skipped keep-alive starts a new timeout, so the whole wait can last longer than timeoutMs.
bool ScriptedHost::WaitByte(const char* stage, std::uint8_t wanted, DWORD timeoutMs) {
    for (;;) {
        const auto bytes = Read(1, timeoutMs);
        if (bytes.size() == 1 && bytes[0] == wanted) {
            return true;
        }
        if (bytes.size() == 1 && bytes[0] == 'U') {
            ++m_KeepAlives;
            continue;
        }
        return Deviate(stage, bytes.empty() ? std::nullopt : std::optional(bytes[0]));
    }
}

bool ScriptedHost::Confirm(std::uint8_t command) {
    // Loader echoes the command, host sends 0xA3, loader answers 0x5C, host closes with 0xA5, each
    // wait up to 3 s.
    return ExpectByte("echo", command, 3000) && Write(0xA3) && ExpectByte("confirm", 0x5C, 3000) &&
           Write(0xA5);
}

bool ScriptedHost::Sync() {
    // After the 'X' handshake, the 'U' sent must be answered with 0xAA within 1 s.
    return Write('X') && Confirm('X') && Write('U') && ExpectByte("sync-ack", 0xAA, 1000);
}

std::optional<std::uint8_t> ScriptedHost::ReadCode() {
    if (!Write('R') || !Confirm('R')) {
        return std::nullopt;
    }
    // The byte after the handshake is the code itself; no value is treated as an error.
    const auto bytes = Read(1, 1000);
    if (bytes.empty()) {
        Deviate("code", std::nullopt);
        return std::nullopt;
    }
    return bytes[0];
}

namespace {
// Least significant byte first: 0x00012345 gives 45 23 01 00.
std::array<std::uint8_t, 4> LittleEndian(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}
} // namespace

std::optional<std::vector<std::uint8_t>> ScriptedHost::Erase(std::uint32_t length) {
    if (!Write('V') || !Confirm('V') || !Write(LittleEndian(length))) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> progress;
    for (;;) {
        const auto bytes = Read(1, 3000);
        // Bytes 0 to 100 are collected as progress and 0xA5 ends the erase. Any other byte, or a 3
        // s silence, is a deviation.
        if (bytes.size() == 1 && bytes[0] <= 100) {
            progress.push_back(bytes[0]);
            continue;
        }
        if (bytes.size() == 1 && bytes[0] == 0xA5) {
            return progress;
        }
        Deviate("erase", bytes.empty() ? std::nullopt : std::optional(bytes[0]));
        return std::nullopt;
    }
}

bool ScriptedHost::SendImage(std::span<const std::uint8_t> image,
                             std::optional<std::array<std::uint8_t, 2>> checksum) {
    // Sends the length, then full 4000-byte blocks, each waiting for 0xAA. The remainder and the
    // checksum follow without a block ack and wait for 0xA5. For example, 9000 bytes go as 4000,
    // 4000, then 1000 with the checksum.
    constexpr std::size_t kBlock = 4000;
    if (!Write(LittleEndian(static_cast<std::uint32_t>(image.size())))) {
        return false;
    }
    Sleep(20);
    const std::size_t full = image.size() / kBlock;
    for (std::size_t i = 0; i < full; ++i) {
        if (!Write(image.subspan(i * kBlock, kBlock)) || !WaitByte("block-ack", 0xAA, 2000)) {
            return false;
        }
    }
    return Write(image.subspan(full * kBlock)) &&
           Write(checksum.value_or(TransferChecksum(image))) && WaitByte("final-ack", 0xA5, 4000);
}

bool ScriptedHost::SetCode(std::uint8_t code) {
    if (!Write('T') || !Confirm('T')) {
        return false;
    }
    Sleep(20);
    return Write(code);
}

// XOR of even-indexed bytes into sum[0] and odd-indexed into sum[1]. Bytes 01 02 03 give sum[0] =
// 01 ^ 03 = 02 and sum[1] = 02. A zero pad would change nothing, so odd lengths need no padding
// here.
std::array<std::uint8_t, 2> TransferChecksum(std::span<const std::uint8_t> image) {
    std::array<std::uint8_t, 2> sum{};
    for (std::size_t i = 0; i < image.size(); ++i) {
        sum[i % 2] ^= image[i];
    }
    return sum;
}

} // namespace serialtest
