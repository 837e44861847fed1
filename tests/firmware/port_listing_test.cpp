// The port listing: which registry names count as serial ports and the result codes of the
// candidate enumeration over a private port directory.
#include "firmware/comport.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    EXPECT_EQ(Com_Device_Name(7), "\\\\.\\COM7");
    EXPECT_EQ(Com_Device_Name(65535), "\\\\.\\COM65535");
}

class EnumComPortsTest : public ::testing::Test {
protected:
    EnumComPortsTest() {
        std::string pattern = (fs::temp_directory_path() / "fw-ports-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            m_Dir = pattern;
        }
        ::setenv("SERIAL_PORT_DIR", m_Dir.c_str(), 1);
    }
    ~EnumComPortsTest() override {
        ::unsetenv("SERIAL_PORT_DIR");
        std::error_code ignored;
        fs::remove_all(m_Dir, ignored);
    }

    // Listed ports above 3 are taken without opening them, so any existing target will do.
    void Link(unsigned port) {
        fs::create_symlink("/dev/null", m_Dir / ("com" + std::to_string(port)));
    }

    // The machine's own serial hardware joins the listing.
    std::vector<std::uint16_t> MachinePorts() {
        std::uint16_t values[Max_Com_Candidates];
        std::uint32_t count = Max_Com_Candidates;
        if (Enum_Com_Ports(values, &count) != Enum_Ok) {
            return {};
        }
        return {values, values + count};
    }

    fs::path m_Dir;
};

TEST_F(EnumComPortsTest, BadArgumentsLeaveTheCountAlone) {
    std::uint16_t values[4];
    std::uint32_t count = 0;
    EXPECT_EQ(Enum_Com_Ports(values, &count), Enum_Bad_Arguments);
    EXPECT_EQ(count, 0u);
    count = 4;
    EXPECT_EQ(Enum_Com_Ports(nullptr, &count), Enum_Bad_Arguments);
    EXPECT_EQ(Enum_Com_Ports(values, nullptr), Enum_Bad_Arguments);
}

TEST_F(EnumComPortsTest, NoPortLeavesTheCountAlone) {
    if (!MachinePorts().empty()) {
        GTEST_SKIP() << "this machine lists serial ports of its own";
    }
    std::uint16_t values[4] = {9, 9, 9, 9};
    std::uint32_t count = 4;
    EXPECT_EQ(Enum_Com_Ports(values, &count), Enum_No_Port);
    EXPECT_EQ(count, 4u);
}

TEST_F(EnumComPortsTest, FoundPortsAreSortedAscending) {
    std::vector<std::uint16_t> expected = MachinePorts();
    for (unsigned port : {12u, 300u, 7u}) {
        Link(port);
        expected.push_back(static_cast<std::uint16_t>(port));
    }
    std::sort(expected.begin(), expected.end());
    std::vector<std::uint16_t> values(expected.size() + 1, 9);
    auto count = static_cast<std::uint32_t>(values.size());
    EXPECT_EQ(Enum_Com_Ports(values.data(), &count), Enum_Ok);
    ASSERT_EQ(count, expected.size());
    EXPECT_EQ(std::vector<std::uint16_t>(values.begin(), values.end() - 1), expected);
    EXPECT_EQ(values.back(), 0) << "entries past the ports are cleared";
}

TEST_F(EnumComPortsTest, MorePortsThanRoomReportsTheSizeNeeded) {
    const std::size_t own = MachinePorts().size();
    for (unsigned port = 10; port < 10 + 256; ++port) {
        Link(port);
    }
    std::uint16_t values[Max_Com_Candidates];
    std::uint32_t count = Max_Com_Candidates;
    EXPECT_EQ(Enum_Com_Ports(values, &count), Enum_Too_Many);
    EXPECT_EQ(count, 256u + own);
}

} // namespace
