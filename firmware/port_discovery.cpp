// Finding the phone: the serial-device listing is polled until a boot loader answers on a port.
#include "firmware/comport.h"

#include "firmware/port_refusals.h"
#include "platform/win/error.h"
#include "platform/win/handle.h"
#include "platform/win/serial/registry.h"
#include "platform/win/serial/serial.h"
#ifndef _WIN32
#include "platform/win/serial/serial_ports.h"
#endif

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr win::DWORD kPollIntervalMs = 100;
constexpr win::REGSAM kQueryAndEnumerate = win::KEY_QUERY_VALUE | win::KEY_ENUMERATE_SUB_KEYS;
constexpr win::DWORD kRegistryBufferSize = 512;
constexpr const char* kSerialMapKey = "HARDWARE\\DEVICEMAP\\SERIALCOMM";

// Returns true only when the version query succeeds and reports the NT platform id.
bool IsNtFamily() {
    win::OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    info.dwPlatformId = win::VER_PLATFORM_WIN32_WINDOWS;
    return win::GetVersionExA(&info) && info.dwPlatformId == win::VER_PLATFORM_WIN32_NT;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Reads the digits after the three-letter prefix; callers pass only names Is_Com_Name accepted, so
// "COM12" gives 12.
std::uint16_t PortNumberOf(const std::string& comName) {
    return static_cast<std::uint16_t>(std::strtoul(comName.c_str() + 3, nullptr, 10));
}

} // namespace

// Port 5 gives \\.\COM5, the device-namespace form that CreateFileA opens.
std::string ComDeviceName(std::uint16_t port) {
    return "\\\\.\\" + ComPortName(port);
}

std::string ComPortName(std::uint16_t port) {
    return "COM" + std::to_string(port);
}

// At least one digit, and nothing else, must follow a case-insensitive "COM": "com7" passes, while
// "COM" and "COM7a" fail.
bool Is_Com_Name(const std::string& text) {
    if (text.size() < 4 || !StartsWithNoCase(text, "COM")) {
        return false;
    }
    return std::all_of(text.begin() + 3, text.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool Probe_Com_Port(std::uint16_t port, win::DWORD subtype) {
#ifndef _WIN32
    // Here an open would take the port's lock and change its settings under whatever program
    // uses it, ten times a second; the serial core says whether a UART is there without one.
    static_cast<void>(subtype);
    return serialports::HasHardware(port);
#else
    const std::string name = ComDeviceName(port);
    const win::HANDLE handle =
        win::CreateFileA(name.c_str(), win::GENERIC_READ | win::GENERIC_WRITE, 0, nullptr,
                         win::OPEN_EXISTING, 0, nullptr);
    // A port whose open is refused or fails generally still counts as present; any other error
    // means no port.
    if (handle == win::INVALID_HANDLE_VALUE) {
        const win::DWORD error = win::GetLastError();
        return error == win::ERROR_ACCESS_DENIED || error == win::ERROR_GEN_FAILURE;
    }
    bool present = true;
    // A zero subtype accepts any device. Otherwise the provider subtype must match, and a failed
    // properties query leaves the port present.
    if (subtype != 0) {
        win::COMMPROP properties{};
        if (win::GetCommProperties(handle, &properties)) {
            present = properties.dwProvSubType == subtype;
        }
    }
    win::CloseHandle(handle);
    return present;
#endif
}

// Lists COM port numbers from the registry's serial map. It returns 1 when the key cannot be
// opened and 0 otherwise; values of the wrong type, name or data are skipped.
int Enum_Serial_Registry(std::vector<std::uint16_t>& list) {
    list.clear();
    win::HKEY key = nullptr;
    if (win::RegOpenKeyExA(win::HKEY_LOCAL_MACHINE, kSerialMapKey, 0, kQueryAndEnumerate, &key) !=
        win::ERROR_SUCCESS) {
        return 1;
    }
    const bool isNT = IsNtFamily();
    // On NT the value names are device paths; elsewhere the names themselves start with COM. In
    // both cases the data must hold a COM name.
    const std::string prefix = isNT ? "\\Device\\" : "COM";
    for (win::DWORD index = 0;; ++index) {
        char valueName[kRegistryBufferSize];
        win::BYTE data[kRegistryBufferSize];
        win::DWORD nameSize = kRegistryBufferSize;
        win::DWORD dataSize = kRegistryBufferSize;
        win::DWORD type = 0;
        // The loop ends at the first value that cannot be read: the end of the list, or a name or
        // data too long for the buffers.
        if (win::RegEnumValueA(key, index, valueName, &nameSize, nullptr, &type, data, &dataSize) !=
            win::ERROR_SUCCESS) {
            break;
        }
        // strnlen stops at the data's length when no terminating zero lies inside it.
        const std::string comName(reinterpret_cast<const char*>(data),
                                  strnlen(reinterpret_cast<const char*>(data), dataSize));
        if (type != win::REG_SZ || !StartsWithNoCase(valueName, prefix) || !Is_Com_Name(comName)) {
            continue;
        }
        const std::uint16_t port = PortNumberOf(comName);
        // Built-in ports 1 to 3 are listed even without hardware behind them; probe those.
        const bool needsProbe = !isNT || (port >= 1 && port <= 3);
        // Off NT every listed port is probed; on NT, ports from 4 up are taken as listed.
        if (!needsProbe || Probe_Com_Port(port, win::PST_RS232)) {
            list.push_back(port);
        }
    }
    win::RegCloseKey(key);
    return 0;
}

// On entry *count is the array's capacity. On success *count becomes the number found, and values
// holds them in ascending order with the rest of the capacity zeroed. When more ports exist than
// fit, *count reports how many and values is left untouched.
int Enum_Com_Ports(std::uint16_t* values, std::uint32_t* count) {
    if (values == nullptr || count == nullptr || *count == 0) {
        return kEnumBadArguments;
    }
    std::vector<std::uint16_t> ports;
    if (Enum_Serial_Registry(ports) != 0) {
        return kEnumNoRegistry;
    }
    if (ports.empty()) {
        return kEnumNoPort;
    }
    if (ports.size() > *count) {
        *count = static_cast<std::uint32_t>(ports.size());
        return kEnumTooMany;
    }
    std::fill(values, values + *count, std::uint16_t{0});
    std::copy(ports.begin(), ports.end(), values);
    *count = static_cast<std::uint32_t>(ports.size());
    // Sorting happens after the copy, so registry order 7, 3 comes out as 3, 7.
    std::sort(values, values + *count);
    return kEnumOk;
}

// Polls every 100 ms, stepping the progress once per cycle, until a port opens and answers the
// boot sync. It returns false only when the listing itself fails.
bool CComport::Detect_Port(std::uint16_t& port) {
    Init_Progress(100);
    std::uint16_t candidates[kMaxComCandidates];
    PortRefusalNotes refusals(m_RefusalReporter);
    for (;;) {
        Wait_Ms(kPollIntervalMs);
        Step_Progress(1);
        // While no phone is plugged in nothing else would let the window repaint or "Quit" work.
        if (m_Observer != nullptr) {
            m_Observer->BeforePortAccess();
        }
        std::uint32_t count = kMaxComCandidates;
        const int result = Enum_Com_Ports(candidates, &count);
        // Having no port at all is not an error; polling goes on until one appears.
        if (result == kEnumNoPort) {
            count = 0;
        } else if (result != kEnumOk) {
            if (m_Observer != nullptr) {
                m_Observer->Alert(" Enumerate COM port fail! ");
            }
            return false;
        }
        for (std::uint8_t i = 0; i < count; ++i) {
            if (!Open_Port(ComDeviceName(candidates[i]))) {
                // Only a refused open says something the user can fix; the handle stays open
                // when a later step of the opening failed.
                if (!IsOpen() && win::GetLastError() == win::ERROR_ACCESS_DENIED) {
                    refusals.Refused(candidates[i]);
                }
                continue;
            }
            // On success the port stays open for the exchange that follows.
            if (Sync_Boot()) {
                port = candidates[i];
                return true;
            }
            // A port that opened but did not answer is closed before the next candidate, so only
            // the phone's port is left open.
            Close_Port();
        }
    }
}
