#include "platform/win/serial/serial.h"

#include "platform/win/error.h"
#include "platform/win/serial/detail/serial_device.h"
#include "platform/win/serial/serial_ports.h"

namespace win {

namespace {

std::shared_ptr<detail::SerialDevice> FindDevice(HANDLE handle) {
    auto device = std::dynamic_pointer_cast<detail::SerialDevice>(
        detail::KernelHandles().Find(reinterpret_cast<std::uintptr_t>(handle)));
    if (!device) {
        SetLastError(ERROR_INVALID_HANDLE);
    }
    return device;
}

BOOL Answer(DWORD error) {
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return FALSE;
    }
    return TRUE;
}

} // namespace

HANDLE CreateFileA(LPCSTR lpFileName, DWORD /*dwDesiredAccess*/, DWORD /*dwShareMode*/,
                   LPSECURITY_ATTRIBUTES /*lpSecurityAttributes*/, DWORD dwCreationDisposition,
                   DWORD dwFlagsAndAttributes, HANDLE /*hTemplateFile*/) {
    if (lpFileName == nullptr || dwCreationDisposition != OPEN_EXISTING) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    if ((dwFlagsAndAttributes & FILE_FLAG_OVERLAPPED) != 0) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return INVALID_HANDLE_VALUE;
    }
    const auto number = serialports::ParsePortName(lpFileName);
    const auto path = number ? serialports::DevicePath(*number) : std::nullopt;
    if (!path) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    DWORD error = ERROR_SUCCESS;
    auto device = detail::SerialDevice::Open(*path, &error);
    if (!device) {
        SetLastError(error);
        return INVALID_HANDLE_VALUE;
    }
    return reinterpret_cast<HANDLE>(detail::KernelHandles().Insert(std::move(device)));
}

BOOL GetCommState(HANDLE hFile, LPDCB lpDCB) {
    const auto device = FindDevice(hFile);
    if (!device) {
        return FALSE;
    }
    if (lpDCB == nullptr) {
        return Answer(ERROR_INVALID_PARAMETER);
    }
    return Answer(device->GetState(*lpDCB));
}

BOOL SetCommState(HANDLE hFile, LPDCB lpDCB) {
    const auto device = FindDevice(hFile);
    if (!device) {
        return FALSE;
    }
    if (lpDCB == nullptr) {
        return Answer(ERROR_INVALID_PARAMETER);
    }
    return Answer(device->SetState(*lpDCB));
}

BOOL SetupComm(HANDLE hFile, DWORD dwInQueue, DWORD dwOutQueue) {
    const auto device = FindDevice(hFile);
    if (!device) {
        return FALSE;
    }
    device->SetQueueSizes(dwInQueue, dwOutQueue);
    return TRUE;
}

BOOL GetCommTimeouts(HANDLE hFile, LPCOMMTIMEOUTS lpCommTimeouts) {
    const auto device = FindDevice(hFile);
    if (!device) {
        return FALSE;
    }
    if (lpCommTimeouts == nullptr) {
        return Answer(ERROR_INVALID_PARAMETER);
    }
    *lpCommTimeouts = device->Timeouts();
    return TRUE;
}

BOOL SetCommTimeouts(HANDLE hFile, LPCOMMTIMEOUTS lpCommTimeouts) {
    const auto device = FindDevice(hFile);
    if (!device) {
        return FALSE;
    }
    if (lpCommTimeouts == nullptr) {
        return Answer(ERROR_INVALID_PARAMETER);
    }
    device->SetTimeouts(*lpCommTimeouts);
    return TRUE;
}

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
              LPDWORD lpNumberOfBytesRead, LPOVERLAPPED lpOverlapped) {
    if (lpNumberOfBytesRead != nullptr) {
        *lpNumberOfBytesRead = 0;
    }
    const auto device = FindDevice(hFile);
    if (!device) {
        return FALSE;
    }
    if (lpOverlapped != nullptr || lpNumberOfBytesRead == nullptr ||
        (lpBuffer == nullptr && nNumberOfBytesToRead != 0)) {
        return Answer(ERROR_INVALID_PARAMETER);
    }
    return Answer(
        device->Read(static_cast<BYTE*>(lpBuffer), nNumberOfBytesToRead, lpNumberOfBytesRead));
}

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
               LPDWORD lpNumberOfBytesWritten, LPOVERLAPPED lpOverlapped) {
    if (lpNumberOfBytesWritten != nullptr) {
        *lpNumberOfBytesWritten = 0;
    }
    const auto device = FindDevice(hFile);
    if (!device) {
        return FALSE;
    }
    if (lpOverlapped != nullptr || lpNumberOfBytesWritten == nullptr ||
        (lpBuffer == nullptr && nNumberOfBytesToWrite != 0)) {
        return Answer(ERROR_INVALID_PARAMETER);
    }
    return Answer(device->Write(static_cast<const BYTE*>(lpBuffer), nNumberOfBytesToWrite,
                                lpNumberOfBytesWritten));
}

BOOL ClearCommError(HANDLE hFile, LPDWORD lpErrors, LPCOMSTAT lpStat) {
    const auto device = FindDevice(hFile);
    if (!device) {
        return FALSE;
    }
    return Answer(device->ClearError(lpErrors, lpStat));
}

BOOL PurgeComm(HANDLE hFile, DWORD dwFlags) {
    const auto device = FindDevice(hFile);
    if (!device) {
        return FALSE;
    }
    return Answer(device->Purge(dwFlags));
}

BOOL GetCommProperties(HANDLE hFile, LPCOMMPROP lpCommProp) {
    const auto device = FindDevice(hFile);
    if (!device) {
        return FALSE;
    }
    if (lpCommProp == nullptr) {
        return Answer(ERROR_INVALID_PARAMETER);
    }
    device->GetProperties(*lpCommProp);
    return TRUE;
}

} // namespace win
