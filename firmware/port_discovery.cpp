// Finding the phone: the serial-device listing is polled until a boot loader answers on a port.
#include "firmware/comport.h"

#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"
#include "platform/win/error.h"
#include "platform/win/handle.h"
#include "platform/win/serial/registry.h"
#include "platform/win/serial/serial.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <strings.h>

namespace {

constexpr win::DWORD Poll_Interval_Ms = 100;
constexpr win::REGSAM Query_And_Enumerate = win::KEY_QUERY_VALUE | win::KEY_ENUMERATE_SUB_KEYS;
constexpr win::DWORD Registry_Buffer_Size = 512;
constexpr const char* Serial_Map_Key = "HARDWARE\\DEVICEMAP\\SERIALCOMM";

bool Is_NT_Family() {
    win::OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    info.dwPlatformId = win::VER_PLATFORM_WIN32_WINDOWS;
    return win::GetVersionExA(&info) && info.dwPlatformId == win::VER_PLATFORM_WIN32_NT;
}

bool Starts_With_No_Case(const char* text, const std::string& prefix) {
    return strncasecmp(text, prefix.c_str(), prefix.size()) == 0;
}

std::uint16_t Port_Number_Of(const std::string& comName) {
    return static_cast<std::uint16_t>(std::strtoul(comName.c_str() + 3, nullptr, 10));
}

} // namespace

std::string Com_Device_Name(std::uint16_t port) {
    return "\\\\.\\COM" + std::to_string(port);
}

bool Is_Com_Name(const std::string& text) {
    if (text.size() < 4 || strncasecmp(text.c_str(), "COM", 3) != 0) {
        return false;
    }
    return std::all_of(text.begin() + 3, text.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool Probe_Com_Port(std::uint16_t port, win::DWORD subtype) {
    const std::string name = Com_Device_Name(port);
    const win::HANDLE handle =
        win::CreateFileA(name.c_str(), win::GENERIC_READ | win::GENERIC_WRITE, 0, nullptr,
                         win::OPEN_EXISTING, 0, nullptr);
    if (handle == win::INVALID_HANDLE_VALUE) {
        const win::DWORD error = win::GetLastError();
        return error == win::ERROR_ACCESS_DENIED || error == win::ERROR_GEN_FAILURE;
    }
    bool present = true;
    if (subtype != 0) {
        win::COMMPROP properties{};
        if (win::GetCommProperties(handle, &properties)) {
            present = properties.dwProvSubType == subtype;
        }
    }
    win::CloseHandle(handle);
    return present;
}

int Enum_Serial_Registry(std::vector<std::uint16_t>& list) {
    list.clear();
    win::HKEY key = nullptr;
    if (win::RegOpenKeyExA(win::HKEY_LOCAL_MACHINE, Serial_Map_Key, 0, Query_And_Enumerate, &key) !=
        win::ERROR_SUCCESS) {
        return 1;
    }
    const bool isNT = Is_NT_Family();
    const std::string prefix = isNT ? "\\Device\\" : "COM";
    for (win::DWORD index = 0;; ++index) {
        char valueName[Registry_Buffer_Size];
        win::BYTE data[Registry_Buffer_Size];
        win::DWORD nameSize = Registry_Buffer_Size;
        win::DWORD dataSize = Registry_Buffer_Size;
        win::DWORD type = 0;
        if (win::RegEnumValueA(key, index, valueName, &nameSize, nullptr, &type, data, &dataSize) !=
            win::ERROR_SUCCESS) {
            break;
        }
        const std::string comName(reinterpret_cast<const char*>(data),
                                  strnlen(reinterpret_cast<const char*>(data), dataSize));
        if (type != win::REG_SZ || !Starts_With_No_Case(valueName, prefix) ||
            !Is_Com_Name(comName)) {
            continue;
        }
        const std::uint16_t port = Port_Number_Of(comName);
        // Built-in ports 1 to 3 are listed even without hardware behind them; probe those.
        const bool needsProbe = !isNT || (port >= 1 && port <= 3);
        if (!needsProbe || Probe_Com_Port(port, win::PST_RS232)) {
            list.push_back(port);
        }
    }
    win::RegCloseKey(key);
    return 0;
}

int Enum_Com_Ports(std::uint16_t* values, std::uint32_t* count) {
    if (values == nullptr || count == nullptr || *count == 0) {
        return Enum_Bad_Arguments;
    }
    std::vector<std::uint16_t> ports;
    if (Enum_Serial_Registry(ports) != 0) {
        return Enum_No_Registry;
    }
    if (ports.empty()) {
        return Enum_No_Port;
    }
    if (ports.size() > *count) {
        *count = static_cast<std::uint32_t>(ports.size());
        return Enum_Too_Many;
    }
    std::fill(values, values + *count, std::uint16_t{0});
    std::copy(ports.begin(), ports.end(), values);
    *count = static_cast<std::uint32_t>(ports.size());
    std::sort(values, values + *count);
    return Enum_Ok;
}

bool CComport::Detect_Port(std::uint16_t& port) {
    Init_Progress(100);
    std::uint16_t candidates[Max_Com_Candidates];
    for (;;) {
        Wait_Ms(Poll_Interval_Ms);
        Step_Progress(1);
        // While no phone is plugged in nothing else would let the window repaint or "Quit" work.
        vcl::Application->ProcessMessages();
        std::uint32_t count = Max_Com_Candidates;
        const int result = Enum_Com_Ports(candidates, &count);
        if (result == Enum_No_Port) {
            count = 0;
        } else if (result != Enum_Ok) {
            vcl::ShowMessage(" Enumerate COM port fail! ");
            return false;
        }
        for (std::uint8_t i = 0; i < count; ++i) {
            if (!Open_Port(Com_Device_Name(candidates[i]))) {
                continue;
            }
            if (Sync_Boot()) {
                port = candidates[i];
                return true;
            }
            Close_Port();
        }
    }
}
