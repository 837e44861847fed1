/*
 * Implements the link's primitives: opening the port and setting it to 115200 baud, 8 data bits,
 * no parity, one stop bit and no flow control, then exact-count reads under one total time-out,
 * size-bounded writes, purging, pauses and progress forwarding. Every read, write and queue query
 * first passes BeforePortAccess, which gives the observer its turn and refuses once the abort flag
 * is set. Each failure goes through Fails, which keeps only the first fault and returns false, so
 * a caller can return that answer directly.
 */
#include "firmware/comport.h"

#include "firmware/boot_loader_protocol.h"
#include "platform/win/error.h"
#include "platform/win/handle.h"
#include "platform/win/serial/serial.h"

namespace {

constexpr win::DWORD kLinkBaudRate = 115200;
constexpr win::DWORD kDriverQueueSize = 1024;
constexpr win::DWORD kSettlePauseMs = 100;
// A write may take ten times its bytes' time on the line (0.087 ms each at 115200 baud) and a
// second more; a device that takes less in that time has stopped taking bytes.
constexpr win::DWORD kWriteMsPerByte = 1;
constexpr win::DWORD kWriteSlackMs = 1000;

} // namespace

// The observer hears of every access before the abort check. The access goes ahead when there is
// no abort flag or it is still clear; otherwise Interrupted is recorded and false comes back.
bool CComport::BeforePortAccess() {
    if (m_Observer != nullptr) {
        m_Observer->BeforePortAccess();
    }
    return m_Abort == nullptr || !m_Abort->load() || Fails(TLinkFault::Interrupted);
}

// The handle starts invalid, so IsOpen is false and Close_Port does nothing until a port is
// opened.
CComport::CComport() : m_Handle(win::INVALID_HANDLE_VALUE), m_ProgressBar(nullptr) {}

// A later fault never overwrites an earlier one: a NoAnswer after a WrongAnswer leaves WrongAnswer
// recorded, with its byte.
bool CComport::Fails(TLinkFault fault, std::uint8_t byte) {
    if (m_Failure.fault == TLinkFault::None) {
        m_Failure = {fault, byte};
    }
    return false;
}

bool CComport::Expect(std::uint8_t byte, std::uint8_t expected) {
    return byte == expected || Fails(TLinkFault::WrongAnswer, byte);
}

// Any earlier port is closed and the fault record cleared first, so a reopen starts fresh. Share
// mode 0 asks for the port alone; each later step that fails returns false.
bool CComport::Open_Port(const std::string& name) {
    Close_Port();
    ClearFailure();
    m_Handle = win::CreateFileA(name.c_str(), win::GENERIC_READ | win::GENERIC_WRITE, 0, nullptr,
                                win::OPEN_EXISTING, 0, nullptr);
    if (m_Handle == win::INVALID_HANDLE_VALUE) {
        return false;
    }
    if (!Set_Comm_State(kLinkBaudRate)) {
        return false;
    }
    if (!win::SetupComm(m_Handle, kDriverQueueSize, kDriverQueueSize)) {
        return false;
    }
    // A read time-out of 0 applies until the first read that sets its own.
    if (!SetTimeouts(0)) {
        return false;
    }
    // Get_InQueue answers 0 on refusal or line errors too, so the purge runs only when bytes
    // really wait.
    if (Get_InQueue() != 0 && !Purge_Port()) {
        return false;
    }
    return true;
}

// With the interval and the multiplier at zero, only the constant bounds a read. A write may take
// 1 ms per byte plus 1000 ms: a 4000-byte block gets 5000 ms.
bool CComport::SetTimeouts(win::DWORD readMs) {
    win::COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = 0;
    timeouts.ReadTotalTimeoutMultiplier = 0;
    timeouts.ReadTotalTimeoutConstant = readMs;
    timeouts.WriteTotalTimeoutMultiplier = kWriteMsPerByte;
    timeouts.WriteTotalTimeoutConstant = kWriteSlackMs;
    return win::SetCommTimeouts(m_Handle, &timeouts);
}

void CComport::Close_Port() {
    if (m_Handle != win::INVALID_HANDLE_VALUE) {
        win::CloseHandle(m_Handle);
        m_Handle = win::INVALID_HANDLE_VALUE;
    }
}

// Starts from the port's current state, so fields not set here keep their values. The 100 ms pause
// lets the line settle before first use.
bool CComport::Set_Comm_State(win::DWORD baud) {
    win::DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!win::GetCommState(m_Handle, &dcb)) {
        return false;
    }
    dcb.BaudRate = baud;
    dcb.fBinary = 1;
    dcb.fParity = 0;
    dcb.fOutxCtsFlow = 0;
    dcb.fOutxDsrFlow = 0;
    dcb.fDtrControl = win::DTR_CONTROL_DISABLE;
    dcb.fDsrSensitivity = 0;
    dcb.fTXContinueOnXoff = 0;
    dcb.fOutX = 0;
    dcb.fInX = 0;
    dcb.fErrorChar = 0;
    dcb.fNull = 0;
    dcb.fRtsControl = win::RTS_CONTROL_DISABLE;
    dcb.fAbortOnError = 0;
    dcb.ByteSize = 8;
    dcb.Parity = win::NOPARITY;
    dcb.StopBits = win::ONESTOPBIT;
    if (!win::SetCommState(m_Handle, &dcb)) {
        return false;
    }
    Wait_Ms(kSettlePauseMs);
    return true;
}

// A timeoutMs of 0 keeps the time-out set last; it does not mean waiting without limit. A short
// read is NoAnswer, and a failed call is PortGone.
bool CComport::Read_Data(std::uint8_t* dest, win::DWORD count, win::DWORD timeoutMs) {
    if (timeoutMs != 0 && !SetTimeouts(timeoutMs)) {
        return Fails(TLinkFault::PortGone);
    }
    if (!BeforePortAccess()) {
        return false;
    }
    win::DWORD arrived = 0;
    if (!win::ReadFile(m_Handle, dest, count, &arrived, nullptr)) {
        return Fails(TLinkFault::PortGone);
    }
    return arrived == count || Fails(TLinkFault::NoAnswer);
}

bool CComport::Write_Data(const std::uint8_t* src, win::DWORD count) {
    if (!BeforePortAccess()) {
        return false;
    }
    win::DWORD written = 0;
    if (!win::WriteFile(m_Handle, src, count, &written, nullptr)) {
        return Fails(TLinkFault::PortGone);
    }
    // The device is still there but took fewer bytes than asked in the write's time.
    return written == count || Fails(TLinkFault::Stalled);
}

// Answers 0 for an empty queue, a refused access, or pending line errors (ClearCommError clears
// those as it reports them).
win::DWORD CComport::Get_InQueue() {
    if (!BeforePortAccess()) {
        return 0;
    }
    win::DWORD errors = 0;
    win::COMSTAT status{};
    if (!win::ClearCommError(m_Handle, &errors, &status) || errors != 0) {
        return 0;
    }
    return status.cbInQue;
}

// Not gated by BeforePortAccess, so it still runs after an abort.
bool CComport::Purge_Port() {
    return win::PurgeComm(m_Handle, win::PURGE_TXCLEAR | win::PURGE_RXCLEAR);
}

// Once abort is set the sleep is skipped, and the next port access then fails as interrupted.
void CComport::Wait_Ms(win::DWORD milliseconds) {
    if (m_Abort == nullptr || !m_Abort->load()) {
        win::Sleep(milliseconds);
    }
}

// Each read gets the full timeoutMs again, so every 'U' keep-alive restarts the wait. Any other
// unexpected byte fails as WrongAnswer, carrying that byte.
bool CComport::Wait_Byte(std::uint8_t expected, win::DWORD timeoutMs) {
    for (;;) {
        std::uint8_t byte = 0;
        if (!ReadByte(byte, timeoutMs)) {
            return false;
        }
        if (byte == expected) {
            return true;
        }
        if (byte != bootloader::kKeepAlive) {
            return Fails(TLinkFault::WrongAnswer, byte);
        }
    }
}

// The first bar bound stays; a second call returns false and changes nothing.
bool CComport::Set_Progress_Bar(vcl::TProgressBar* bar) {
    if (m_ProgressBar != nullptr) {
        return false;
    }
    m_ProgressBar = bar;
    return true;
}

bool CComport::Init_Progress(int maximum) {
    if (m_Observer != nullptr) {
        m_Observer->InitProgress(maximum);
    }
    return true;
}

// Without an observer progress always goes on; otherwise the observer's answer is passed back.
bool CComport::Step_Progress(int increment) {
    return m_Observer == nullptr || m_Observer->StepProgress(increment);
}
