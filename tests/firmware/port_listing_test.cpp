// The port listing: which registry names count as serial ports and the result codes of the
// candidate enumeration over a private port directory.
#include "firmware/comport.h"
#include "tests/support/port_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(ComNameTest, AcceptsComAndDigitsInAnyCase) {
    const std::pair<const char*, bool> cases[] = {
        {"COM10", true}, {"com3", true},   {"CoM1", true}, {"COM", false},   {"COM1A", false},
        {"LPT1", false}, {"COM 1", false}, {"", false},    {"COM-1", false}, {"XCOM1", false},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Is_Com_Name(text), expected) << '"' << text << '"';
    }
}

TEST(ComNameTest, DeviceNameHasNoLeadingZeros) {
    EXPECT_EQ(ComDeviceName(7), "\\\\.\\COM7");
    EXPECT_EQ(ComDeviceName(65535), "\\\\.\\COM65535");
}

// The fixed device ranges (COM1 to COM96) are each claimed by a dangling link, so the machine's
// own serial hardware stays out of the listing and every case sees only the links it makes.
class EnumComPortsTest : public ::testing::Test {
protected:
    static constexpr unsigned kFixedPorts = 96;

    EnumComPortsTest() {
        for (unsigned port = 1; port <= kFixedPorts; ++port) {
            fs::create_symlink("/nonexistent/port", LinkPath(port));
        }
    }

    [[nodiscard]] fs::path LinkPath(unsigned port) const { return m_Dir.Link(port); }

    // Listed ports above 3 are taken without opening them, so any existing target will do.
    void Link(unsigned port) {
        std::error_code ignored;
        fs::remove(LinkPath(port), ignored);
        fs::create_symlink("/dev/null", LinkPath(port));
    }

    serialtest::TempPortDir m_Dir;
};

TEST_F(EnumComPortsTest, BadArgumentsLeaveTheCountAlone) {
    std::uint16_t values[4];
    std::uint32_t count = 0;
    EXPECT_EQ(Enum_Com_Ports(values, &count), kEnumBadArguments);
    EXPECT_EQ(count, 0u);
    count = 4;
    EXPECT_EQ(Enum_Com_Ports(nullptr, &count), kEnumBadArguments);
    EXPECT_EQ(Enum_Com_Ports(values, nullptr), kEnumBadArguments);
}

TEST_F(EnumComPortsTest, NoPortLeavesTheCountAlone) {
    std::uint16_t values[4] = {9, 9, 9, 9};
    std::uint32_t count = 4;
    EXPECT_EQ(Enum_Com_Ports(values, &count), kEnumNoPort);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(std::vector<std::uint16_t>(values, values + 4),
              (std::vector<std::uint16_t>{9, 9, 9, 9}));
}

TEST_F(EnumComPortsTest, FoundPortsAreSortedAscending) {
    for (unsigned port : {12u, 300u, 7u}) {
        Link(port);
    }
    std::vector<std::uint16_t> values(4, 9);
    std::uint32_t count = 4;
    EXPECT_EQ(Enum_Com_Ports(values.data(), &count), kEnumOk);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(values, (std::vector<std::uint16_t>{7, 12, 300, 0}))
        << "entries past the ports are cleared";
}

TEST_F(EnumComPortsTest, MorePortsThanRoomReportsTheSizeNeeded) {
    for (unsigned port = 10; port < 10 + 256; ++port) {
        Link(port);
    }
    std::uint16_t values[kMaxComCandidates];
    std::uint32_t count = kMaxComCandidates;
    EXPECT_EQ(Enum_Com_Ports(values, &count), kEnumTooMany);
    EXPECT_EQ(count, 256u);
}

} // namespace
