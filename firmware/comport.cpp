#include "firmware/comport.h"

#include "firmware/boot_loader_protocol.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/forms.h"
#include "platform/win/error.h"
#include "platform/win/handle.h"
#include "platform/win/serial/serial.h"

namespace {

constexpr win::DWORD kLinkBaudRate = 115200;
constexpr win::DWORD kDriverQueueSize = 1024;
constexpr win::DWORD kSettlePauseMs = 100;

} // namespace

// Serial work blocks the window's thread, so the window gets its turn before every port access.
void CComport::BeforePortAccess() {
    if (m_Observer != nullptr) {
        m_Observer->BeforePortAccess();
        return;
    }
    vcl::Application->ProcessMessages();
}

CComport::CComport() : m_Handle(win::INVALID_HANDLE_VALUE), m_ProgressBar(nullptr) {}

bool CComport::Open_Port(const std::string& name) {
    Close_Port();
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
    if (Get_InQueue() != 0 && !Purge_Port()) {
        return false;
    }
    return true;
}

void CComport::Close_Port() {
    if (m_Handle != win::INVALID_HANDLE_VALUE) {
        win::CloseHandle(m_Handle);
        m_Handle = win::INVALID_HANDLE_VALUE;
    }
}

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

bool CComport::Read_Data(std::uint8_t* dest, win::DWORD count, win::DWORD timeoutMs) {
    if (timeoutMs != 0) {
        win::COMMTIMEOUTS timeouts{};
        timeouts.ReadIntervalTimeout = 0;
        timeouts.ReadTotalTimeoutMultiplier = 0;
        timeouts.ReadTotalTimeoutConstant = timeoutMs;
        timeouts.WriteTotalTimeoutMultiplier = 0;
        timeouts.WriteTotalTimeoutConstant = 0;
        if (!win::SetCommTimeouts(m_Handle, &timeouts)) {
            return false;
        }
    }
    BeforePortAccess();
    win::DWORD arrived = 0;
    const bool ok = win::ReadFile(m_Handle, dest, count, &arrived, nullptr);
    return ok && arrived == count;
}

bool CComport::Write_Data(const std::uint8_t* src, win::DWORD count) {
    BeforePortAccess();
    win::DWORD written = 0;
    const bool ok = win::WriteFile(m_Handle, src, count, &written, nullptr);
    return ok && written == count;
}

win::DWORD CComport::Get_InQueue() {
    BeforePortAccess();
    win::DWORD errors = 0;
    win::COMSTAT status{};
    if (!win::ClearCommError(m_Handle, &errors, &status) || errors != 0) {
        return 0;
    }
    return status.cbInQue;
}

bool CComport::Purge_Port() {
    return win::PurgeComm(m_Handle, win::PURGE_TXCLEAR | win::PURGE_RXCLEAR);
}

void CComport::Wait_Ms(win::DWORD milliseconds) {
    win::Sleep(milliseconds);
}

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
            return false;
        }
    }
}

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
        return true;
    }
    if (m_ProgressBar == nullptr) {
        return true;
    }
    m_ProgressBar->SetMin(0);
    m_ProgressBar->SetMax(maximum);
    m_ProgressBar->SetPosition(0);
    return true;
}

bool CComport::Step_Progress(int increment) {
    if (m_Observer != nullptr) {
        m_Observer->StepProgress(increment);
        return true;
    }
    if (m_ProgressBar == nullptr) {
        return true;
    }
    m_ProgressBar->SetPosition(m_ProgressBar->Position() + increment);
    if (m_ProgressBar->Position() >= m_ProgressBar->Max()) {
        m_ProgressBar->SetPosition(0);
        return false;
    }
    return true;
}
