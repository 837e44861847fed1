/*
 * Implements the communications functions on top of device objects kept in the kernel handle
 * table. Each call looks the handle up, checks its pointer argument, and hands the work to the
 * SerialDevice. Failures follow the platform convention: the function returns FALSE and leaves the
 * reason for GetLastError. The device methods return an error code, and Answer turns that code
 * into the BOOL-plus-last-error pair.
 */
#include "platform/win/serial/serial.h"

#include "platform/win/error.h"
#include "platform/win/serial/detail/serial_device.h"

namespace win {

namespace {

// Returns null with ERROR_INVALID_HANDLE set in two cases: the handle is unknown, or it names
// another kind of kernel object, where the dynamic cast yields null.
std::shared_ptr<detail::SerialDevice> FindDevice(HANDLE handle) {
    auto device = std::dynamic_pointer_cast<detail::SerialDevice>(
        detail::KernelHandles().Find(reinterpret_cast<std::uintptr_t>(handle)));
    if (!device) {
        SetLastError(ERROR_INVALID_HANDLE);
    }
    return device;
}

// An error code other than ERROR_SUCCESS becomes FALSE with that code set as the last error.
// ERROR_SUCCESS gives TRUE and leaves the last error as it was.
BOOL Answer(DWORD error) {
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return FALSE;
    }
    return TRUE;
}

} // namespace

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
    // Cannot fail once the handle is valid, because the sizes are only stored; any values, zero
    // included, are accepted.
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
