// The lines that explain a port the search could not open, and that each is told once per port
// and cause in one search.
#include "firmware/port_refusals.h"
#include "platform/win/files/files.h"
#include "platform/win/handle.h"
#include "tests/support/port_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

using serialports::PortAccess;
using serialports::PortHolder;
using serialports::PortState;

// Each case pairs a PortAccess with the whole line expected for COM65. Its fields are given as
// state, device path, group name, holder, whether the group may read and write, and owner.
struct LineCase {
    const char* what;
    PortAccess access;
    std::string line;
};

// A busy port names its holder and pid when the holder is known, with its own advice for
// ModemManager. An unknown holder points to fuser on the device, and an empty device drops the
// path. Free and absent ports yield an empty line.
TEST(RefusalLineTest, NamesTheDeviceTheCauseAndTheFix) {
    // For a forbidden port, the group's read and write decides the advice. Joining the group is
    // offered only when it has them and is neither root nor unnamed. Without them the line names
    // the owner, adding "and root" when the owner is someone else or unnamed, so mode 0600 with
    // group root reads like group dialout without access.
    const LineCase cases[] = {
        {"forbidden, group may read and write",
         {PortState::NoPermission, "/dev/ttyACM0", "dialout", {}, true, "root"},
         "COM65: no permission to open /dev/ttyACM0; join its group dialout (sudo usermod -aG "
         "dialout $USER), then log out and in again."},
        {"forbidden, group read from the device",
         {PortState::NoPermission, "/dev/ttyACM0", "uucp", {}, true, "uucp"},
         "COM65: no permission to open /dev/ttyACM0; join its group uucp (sudo usermod -aG uucp "
         "$USER), then log out and in again."},
        {"forbidden, group without read and write",
         {PortState::NoPermission, "/dev/ttyACM0", "dialout", {}, false, "root"},
         "COM65: no permission to open /dev/ttyACM0: only root may open it; a udev rule can give "
         "it to you (see \"No phone found?\" in man m640-upgrade)."},
        {"forbidden, mode 0600 and group root",
         {PortState::NoPermission, "/dev/ttyACM0", "root", {}, false, "root"},
         "COM65: no permission to open /dev/ttyACM0: only root may open it; a udev rule can give "
         "it to you (see \"No phone found?\" in man m640-upgrade)."},
        {"forbidden, group root may read and write",
         {PortState::NoPermission, "/dev/ttyACM0", "root", {}, true, "root"},
         "COM65: no permission to open /dev/ttyACM0: only root and the group root may open it; a "
         "udev rule can give it to you (see \"No phone found?\" in man m640-upgrade)."},
        {"forbidden, no such group",
         {PortState::NoPermission, "/dev/ttyACM0", "", {}, true, "root"},
         "COM65: no permission to open /dev/ttyACM0: only root and its group may open it; a udev "
         "rule can give it to you (see \"No phone found?\" in man m640-upgrade)."},
        {"forbidden, another user's device",
         {PortState::NoPermission, "/dev/ttyUSB1", "alice", {}, false, "alice"},
         "COM65: no permission to open /dev/ttyUSB1: only alice (and root) may open it; a udev "
         "rule can give it to you (see \"No phone found?\" in man m640-upgrade)."},
        {"forbidden, owner and group unnamed",
         {PortState::NoPermission, "/dev/ttyUSB1", "", {}, false, ""},
         "COM65: no permission to open /dev/ttyUSB1: only its owner (and root) may open it; a udev "
         "rule can give it to you (see \"No phone found?\" in man m640-upgrade)."},
        {"held by a program",
         {PortState::Busy, "/dev/ttyACM0", "", PortHolder{4242, "minicom"}, false, {}},
         "COM65: /dev/ttyACM0 is busy, held by minicom (pid 4242); close that program and the "
         "search goes on."},
        {"held by ModemManager",
         {PortState::Busy, "/dev/ttyACM0", "", PortHolder{812, "ModemManager"}, false, {}},
         "COM65: /dev/ttyACM0 is busy, held by ModemManager (pid 812); make ModemManager leave "
         "the phone alone (sudo systemctl stop ModemManager, or a udev rule with "
         "ENV{ID_MM_DEVICE_IGNORE}=\"1\" for the phone)."},
        {"held, holder hidden",
         {PortState::Busy, "/dev/ttyACM0", "", std::nullopt, false, {}},
         "COM65: /dev/ttyACM0 is busy: another program holds it (sudo fuser -v /dev/ttyACM0 names "
         "it); close that program and the search goes on."},
        {"held where ports are no files",
         {PortState::Busy, "", "", std::nullopt, false, {}},
         "COM65 is busy: another program holds it; close that program and the search goes on."},
        {"free", {PortState::Free, "/dev/ttyACM0", "", {}, false, {}}, ""},
        {"absent", {PortState::Absent, "", "", {}, false, {}}, ""},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(RefusalLine(65, c.access), c.line) << c.what;
    }
}

// Two pseudo-terminals linked as COM310 and COM311 in a private port directory.
class PortRefusalNotesTest : public ::testing::Test {
protected:
    // Opens a pseudo-terminal master for each slot; grantpt and unlockpt must succeed before its
    // slave can be opened by name. Each slave's path, from ptsname, becomes the target of a port
    // link. A fatal failure here ends the test before its body runs.
    void SetUp() override {
        ASSERT_FALSE(m_Dir.Path().empty());
        for (int& master : m_Masters) {
            master = ::posix_openpt(O_RDWR | O_NOCTTY);
            ASSERT_GE(master, 0);
            ASSERT_EQ(::grantpt(master), 0);
            ASSERT_EQ(::unlockpt(master), 0);
        }
        std::filesystem::create_symlink(::ptsname(m_Masters[0]), m_Dir.Link(310));
        std::filesystem::create_symlink(::ptsname(m_Masters[1]), m_Dir.Link(311));
    }
    // Held handles are closed here, so a test need not release the ports it holds.
    void TearDown() override {
        for (const win::HANDLE held : m_Held) {
            win::CloseHandle(held);
        }
        for (const int master : m_Masters) {
            ::close(master);
        }
    }

    // Opens the port with share mode 0, asking for it alone, so the search's own open is refused
    // as busy, with this process as the holder. The handle stays open until TearDown.
    void Hold(const char* name) {
        const win::HANDLE held = win::CreateFileA(name, win::GENERIC_READ | win::GENERIC_WRITE, 0,
                                                  nullptr, win::OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, win::INVALID_HANDLE_VALUE);
        m_Held.push_back(held);
    }

    serialtest::TempPortDir m_Dir;
    int m_Masters[2] = {-1, -1};
    std::vector<win::HANDLE> m_Held;
};

TEST_F(PortRefusalNotesTest, EachHeldPortIsToldOnceHoweverOftenItRefuses) {
    Hold("\\\\.\\COM310");
    Hold("\\\\.\\COM311");
    std::vector<std::string> told;
    PortRefusalNotes notes([&](const std::string& line) { told.push_back(line); });

    // Ten refusals across five cycles, yet only the first for each port produces a line.
    for (int cycle = 0; cycle < 5; ++cycle) {
        notes.Refused(310);
        notes.Refused(311);
    }

    ASSERT_EQ(told.size(), 2u);
    // Both ports are held by this test's own process, so the line must carry its pid.
    const std::string pid = "(pid " + std::to_string(::getpid()) + ")";
    // The links point at pseudo-terminal slaves, so the device in the line lies under /dev/pts/.
    // Lines arrive in the order the ports were first refused.
    EXPECT_TRUE(told[0].starts_with("COM310: /dev/pts/")) << told[0];
    EXPECT_NE(told[0].find(pid), std::string::npos) << told[0];
    EXPECT_TRUE(told[1].starts_with("COM311: /dev/pts/")) << told[1];

    // A new search tells again.
    PortRefusalNotes next([&](const std::string& line) { told.push_back(line); });
    // A fresh PortRefusalNotes keeps no memory of the earlier one, so port 310 is told a third
    // time.
    next.Refused(310);
    EXPECT_EQ(told.size(), 3u);
}

TEST_F(PortRefusalNotesTest, APortThatOpensAfterAllOrIsGoneIsNotTold) {
    std::vector<std::string> told;
    PortRefusalNotes notes([&](const std::string& line) { told.push_back(line); });
    // Nothing holds 310 in this test, so the check finds it free and tells nothing.
    notes.Refused(310); // free again by the time it is looked at
    // No link exists for 399, so it counts as absent and yields no line.
    notes.Refused(399); // no such port
    EXPECT_TRUE(told.empty());
}

} // namespace
