/*
 * Serves the SERIALCOMM registry key read-only, from the serial ports present now. Opening that
 * key under HKEY_LOCAL_MACHINE snapshots each port as a value pair and files the snapshot in a
 * handle table. The returned handle is that table's key. RegEnumValueA reads the snapshot by
 * index, and RegCloseKey drops it. Ports that appear after the open show up only once the key is
 * opened again.
 */
#include "platform/win/serial/registry.h"

#include "platform/win/detail/handle_table.h"
#include "platform/win/error.h"
#include "platform/win/serial/serial_ports.h"

#include <cctype>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace win {

namespace {

constexpr std::string_view kSerialCommKey = "HARDWARE\\DEVICEMAP\\SERIALCOMM";
// Any right that could change the key makes the open fail with ERROR_ACCESS_DENIED. Read-only
// requests such as KEY_READ pass this mask.
constexpr REGSAM kChangingRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK |
                                   0x00010000 /* DELETE */ | 0x00040000 /* WRITE_DAC */ |
                                   0x00080000 /* WRITE_OWNER */;

struct RegistryValue {
    std::string name;
    std::string text;
};

// An open key: the values as they were when it was opened.
struct OpenKey {
    std::vector<RegistryValue> values;
};

detail::HandleTable<OpenKey>& OpenKeys() {
    static detail::HandleTable<OpenKey> table;
    return table;
}

// Compares ASCII letters without regard to case. Strings of different lengths never match.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Each present port becomes one value, named by its device name, with text such as "COM3" for port
// 3.
std::shared_ptr<OpenKey> SnapshotSerialComm() {
    auto key = std::make_shared<OpenKey>();
    for (const serialports::Port& port : serialports::PresentPorts()) {
        key->values.push_back({port.deviceName, "COM" + std::to_string(port.number)});
    }
    return key;
}

} // namespace

LSTATUS RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD /*ulOptions*/, REGSAM samDesired,
                      PHKEY phkResult) {
    if (phkResult == nullptr) {
        return static_cast<LSTATUS>(ERROR_INVALID_PARAMETER);
    }
    *phkResult = nullptr;
    // Predefined roots and keys opened here have no subkeys to find. Any other handle is unknown.
    if (hKey != HKEY_LOCAL_MACHINE) {
        const bool predefined =
            hKey == HKEY_CLASSES_ROOT || hKey == HKEY_CURRENT_USER || hKey == HKEY_USERS;
        const bool open = OpenKeys().Find(reinterpret_cast<std::uintptr_t>(hKey)) != nullptr;
        return static_cast<LSTATUS>(predefined || open ? ERROR_FILE_NOT_FOUND
                                                       : ERROR_INVALID_HANDLE);
    }
    // The whole path must match, so a trailing backslash fails.
    if (lpSubKey == nullptr || !EqualsIgnoringCase(lpSubKey, kSerialCommKey)) {
        return static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND);
    }
    if ((samDesired & kChangingRights) != 0) {
        return static_cast<LSTATUS>(ERROR_ACCESS_DENIED);
    }
    const std::uintptr_t handle = OpenKeys().Insert(SnapshotSerialComm());
    *phkResult = reinterpret_cast<HKEY>(handle);
    return static_cast<LSTATUS>(ERROR_SUCCESS);
}

LSTATUS RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, DWORD* lpcchValueName,
                      DWORD* lpReserved, DWORD* lpType, LPBYTE lpData, DWORD* lpcbData) {
    const auto key = OpenKeys().Find(reinterpret_cast<std::uintptr_t>(hKey));
    if (!key) {
        return static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
    }
    if (lpValueName == nullptr || lpcchValueName == nullptr || lpReserved != nullptr ||
        (lpData != nullptr && lpcbData == nullptr)) {
        return static_cast<LSTATUS>(ERROR_INVALID_PARAMETER);
    }
    // An index past the snapshot's end yields ERROR_NO_MORE_ITEMS, which ends the caller's
    // enumeration.
    if (dwIndex >= key->values.size()) {
        return static_cast<LSTATUS>(ERROR_NO_MORE_ITEMS);
    }
    const RegistryValue& value = key->values[dwIndex];
    const DWORD nameLength = static_cast<DWORD>(value.name.size());
    const DWORD dataSize = static_cast<DWORD>(value.text.size() + 1);
    // The name buffer is counted in characters and must also hold the terminator. A 5-character
    // name needs at least 6, and on success the count is set back to 5. When the buffer is too
    // small, nothing is written and the count stays as given.
    if (*lpcchValueName <= nameLength) {
        return static_cast<LSTATUS>(ERROR_MORE_DATA);
    }
    std::memcpy(lpValueName, value.name.c_str(), nameLength + 1);
    *lpcchValueName = nameLength;
    if (lpType != nullptr) {
        *lpType = REG_SZ;
    }
    if (lpcbData == nullptr) {
        return static_cast<LSTATUS>(ERROR_SUCCESS);
    }
    // The data size, terminator included ("COM3" needs 5), is reported even without a buffer or
    // when the buffer is too small, so the caller can size it.
    const DWORD room = *lpcbData;
    *lpcbData = dataSize;
    if (lpData == nullptr) {
        return static_cast<LSTATUS>(ERROR_SUCCESS);
    }
    if (room < dataSize) {
        return static_cast<LSTATUS>(ERROR_MORE_DATA);
    }
    std::memcpy(lpData, value.text.c_str(), dataSize);
    return static_cast<LSTATUS>(ERROR_SUCCESS);
}

// Once removed, the handle is unknown, so closing it again gives ERROR_INVALID_HANDLE.
LSTATUS RegCloseKey(HKEY hKey) {
    if (!OpenKeys().Remove(reinterpret_cast<std::uintptr_t>(hKey))) {
        return static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
    }
    return static_cast<LSTATUS>(ERROR_SUCCESS);
}

} // namespace win
