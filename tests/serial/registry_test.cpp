// The serial-device map: what the port directory holds, seen through the registry functions.
#include "platform/win/error.h"
#include "platform/win/serial/registry.h"
#include "tests/support/port_dir.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace serialtest {
namespace {

using namespace win;
using Values = std::vector<std::pair<std::string, std::string>>;

// The device-map key that every test here opens; the last open in
// ShortBuffersAndBadCallsGetTheirErrors shows its path is matched without regard to case.
constexpr const char* kKey = "HARDWARE\\DEVICEMAP\\SERIALCOMM";

// Opens the key for query and enumeration. It uses EXPECT rather than ASSERT because gtest's
// ASSERT macros only work in functions returning void, so a failed open is recorded and the handle
// is still returned.
HKEY OpenSerialComm() {
    HKEY key = nullptr;
    EXPECT_EQ(
        RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS, &key),
        static_cast<LONG>(ERROR_SUCCESS));
    return key;
}

// Every value of an open key, in enumeration order, until the walk ends.
Values Walk(HKEY key, LONG* ending = nullptr) {
    Values values;
    for (DWORD index = 0;; ++index) {
        char name[512];
        BYTE data[512];
        DWORD nameSize = sizeof(name);
        DWORD dataSize = sizeof(data);
        DWORD type = REG_NONE;
        const LONG status =
            RegEnumValueA(key, index, name, &nameSize, nullptr, &type, data, &dataSize);
        // Any status other than success ends the walk and is handed back through ending, so a
        // value longer than the 512-byte buffers would also end it early.
        if (status != static_cast<LONG>(ERROR_SUCCESS)) {
            if (ending != nullptr) {
                *ending = status;
            }
            return values;
        }
        // Each value must be a string. The reported name size leaves out the terminating zero
        // while the data size counts it: data "COM7" must report 5, the four letters plus the
        // zero.
        EXPECT_EQ(type, REG_SZ);
        EXPECT_EQ(nameSize, std::string(name).size());
        EXPECT_EQ(dataSize, std::string(reinterpret_cast<char*>(data)).size() + 1);
        values.emplace_back(name, reinterpret_cast<char*>(data));
    }
}

// Only the values of links: the machine's own ports vary.
Values Links(const Values& values) {
    Values links;
    for (const auto& value : values) {
        if (value.first.starts_with("\\Device\\Link")) {
            links.push_back(value);
        }
    }
    return links;
}

// Puts a symbolic link with the given name in the port directory, pointing at target. /dev/null
// gives a link that resolves; a path that does not exist gives a dangling one.
void Link(const TempPortDir& dir, const char* name, const char* target = "/dev/null") {
    std::filesystem::create_symlink(target, dir.Path() / name);
}

TEST(SerialRegistryTest, LinksAreListedAsTheirPortsInAStableOrder) {
    TempPortDir dir;
    for (const char* name : {"com7", "com12", "com3", "com101"}) {
        Link(dir, name);
    }
    // Not ports: a dangling link, number 0, a leading zero, too large a number, another name.
    Link(dir, "com9", "/nonexistent/device");
    for (const char* name : {"com0", "com07", "com65536", "comX", "tty5"}) {
        Link(dir, name);
    }
    const HKEY key = OpenSerialComm();
    LONG ending = 0;
    const Values first = Walk(key, &ending);
    EXPECT_EQ(ending, static_cast<LONG>(ERROR_NO_MORE_ITEMS));
    // The expected order compares names as strings, not numbers: "Link101" comes before "Link12"
    // because '0' sorts before '2', and both come before "Link3". Because the whole filtered list
    // must match, none of the rejected names may show up as a link.
    EXPECT_EQ(Links(first), (Values{{"\\Device\\Link101", "COM101"},
                                    {"\\Device\\Link12", "COM12"},
                                    {"\\Device\\Link3", "COM3"},
                                    {"\\Device\\Link7", "COM7"}}));
    // A second walk over the same open handle must give the same values in the same order.
    EXPECT_EQ(Walk(key), first);
    EXPECT_EQ(RegCloseKey(key), static_cast<LONG>(ERROR_SUCCESS));
}

TEST(SerialRegistryTest, ALinkAddedIsSeenAtTheNextOpening) {
    TempPortDir dir;
    Link(dir, "com20");
    // This handle is opened before com21 exists, and its walk below must not show com21, so a
    // handle keeps what it saw when it was opened.
    const HKEY before = OpenSerialComm();
    Link(dir, "com21");
    EXPECT_EQ(Links(Walk(before)), (Values{{"\\Device\\Link20", "COM20"}}));
    const HKEY after = OpenSerialComm();
    EXPECT_EQ(Links(Walk(after)),
              (Values{{"\\Device\\Link20", "COM20"}, {"\\Device\\Link21", "COM21"}}));
    RegCloseKey(before);
    RegCloseKey(after);
}

// COM1 is the machine's first fixed port where it has one; a link of that number replaces it,
// and a dangling one leaves the number without a port rather than handing it back.
TEST(SerialRegistryTest, ALinkTakesThePlaceOfTheFixedDeviceOfItsNumber) {
    struct Case {
        const char* target;
        Values com1;
    };
    const Case cases[] = {
        {"/dev/null", {{"\\Device\\Link1", "COM1"}}},
        {"/nonexistent/device", {}},
    };
    for (const Case& c : cases) {
        TempPortDir dir;
        Link(dir, "com1", c.target);
        const HKEY key = OpenSerialComm();
        Values com1;
        // Every value whose data is COM1 is collected whatever its name, so a fixed port's entry
        // would show up beside the link's entry or instead of it.
        for (const auto& value : Walk(key)) {
            if (value.second == "COM1") {
                com1.push_back(value);
            }
        }
        EXPECT_EQ(com1, c.com1) << c.target;
        RegCloseKey(key);
    }
}

TEST(SerialRegistryTest, ShortBuffersAndBadCallsGetTheirErrors) {
    TempPortDir dir;
    Link(dir, "com5");
    const HKEY key = OpenSerialComm();
    char name[8];
    BYTE data[3];
    DWORD nameSize = sizeof(name); // "\Device\Link5" needs 14
    DWORD dataSize = sizeof(data);
    EXPECT_EQ(RegEnumValueA(key, 0, name, &nameSize, nullptr, nullptr, data, &dataSize),
              static_cast<LONG>(ERROR_MORE_DATA));
    char bigName[64];
    nameSize = sizeof(bigName);
    dataSize = sizeof(data); // "COM5" needs 5
    // With the name now fitting, only the 3-byte data buffer is short; the call still fails, and
    // dataSize is set to the 5 bytes the data needs.
    EXPECT_EQ(RegEnumValueA(key, 0, bigName, &nameSize, nullptr, nullptr, data, &dataSize),
              static_cast<LONG>(ERROR_MORE_DATA));
    EXPECT_EQ(dataSize, 5u);

    EXPECT_EQ(RegCloseKey(key), static_cast<LONG>(ERROR_SUCCESS));
    // Closing a second time is refused, and the closed handle can no longer be enumerated.
    EXPECT_EQ(RegCloseKey(key), static_cast<LONG>(ERROR_INVALID_HANDLE));
    nameSize = sizeof(bigName);
    EXPECT_EQ(RegEnumValueA(key, 0, bigName, &nameSize, nullptr, nullptr, nullptr, nullptr),
              static_cast<LONG>(ERROR_INVALID_HANDLE));

    HKEY other = nullptr;
    // Only the serial map is served: another key under HKEY_LOCAL_MACHINE is not found, the same
    // path under HKEY_CURRENT_USER is not found, and write access to the map is denied.
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &other),
              static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &other),
              static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_WRITE, &other),
              static_cast<LONG>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(
        RegOpenKeyExA(HKEY_LOCAL_MACHINE, "hardware\\devicemap\\serialcomm", 0, KEY_READ, &other),
        static_cast<LONG>(ERROR_SUCCESS));
    RegCloseKey(other);
}

TEST(SerialRegistryTest, TheVersionIsTheNtFamily) {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof(info);
    // The platform id is preset to the other family, so the check below only passes if the call
    // really writes it.
    info.dwPlatformId = VER_PLATFORM_WIN32_WINDOWS;
    ASSERT_TRUE(GetVersionExA(&info));
    EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
    // 148 bytes is the five DWORD fields (20 bytes) plus the 128-character service-pack string of
    // the ANSI structure.
    EXPECT_EQ(sizeof(info), 148u);

    OSVERSIONINFOA small{};
    // A size of 20 covers only the five DWORD fields without the string, and the call must refuse
    // it.
    small.dwOSVersionInfoSize = 20;
    EXPECT_FALSE(GetVersionExA(&small));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

} // namespace
} // namespace serialtest
