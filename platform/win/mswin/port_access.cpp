// What the real system tells about a port that will not open: a held port and a forbidden one
// both answer ERROR_ACCESS_DENIED, and no holder is named, so a refusal counts as held.
#include "platform/win/serial/port_access.h"

#include <windows.h>

#include <string>

namespace serialports {

PortAccess InspectPort(unsigned number) {
    PortAccess access;
    const std::string name = "\\\\.\\COM" + std::to_string(number);
    const HANDLE handle = ::CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        ::CloseHandle(handle);
        access.state = PortState::Free;
    } else if (::GetLastError() == ERROR_ACCESS_DENIED) {
        access.state = PortState::Busy;
    }
    return access;
}

std::optional<PortHolder> FindPortHolder(const std::string&) {
    return std::nullopt;
}

std::vector<unsigned> DanglingLinkedPorts() {
    return {};
}

} // namespace serialports
