// Why a port opens or not, as the platform tells it: free, held (and by whom), forbidden (and the
// device's group), absent; and the links of the port directory that lead nowhere.
#include "platform/win/error.h"
#include "platform/win/files/files.h"
#include "platform/win/handle.h"
#include "platform/win/serial/port_access.h"
#include "tests/support/port_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

using serialports::PortState;
using serialtest::TempPortDir;

constexpr unsigned kPort = 300;
constexpr const char* kPortName = "\\\\.\\COM300";

// The other end of a pseudo-terminal whose device is linked as COM300.
class PortAccessTest : public ::testing::Test {
protected:
    void SetUp() override { NewTerminal(); }
    void TearDown() override {
        if (m_Master >= 0) {
            ::close(m_Master);
        }
    }

    // A fresh pseudo-terminal as COM300: a terminal keeps its exclusive-use flag while it lives.
    void NewTerminal() {
        if (m_Master >= 0) {
            ::close(m_Master);
        }
        m_Master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(m_Master, 0);
        ASSERT_EQ(::grantpt(m_Master), 0);
        ASSERT_EQ(::unlockpt(m_Master), 0);
        m_Device = ::ptsname(m_Master);
        std::filesystem::remove(m_Dir.Path() / "com300");
        std::filesystem::create_symlink(m_Device, m_Dir.Path() / "com300");
    }

    TempPortDir m_Dir;
    int m_Master = -1;
    std::string m_Device;
};

std::string OwnCommandName() {
    std::ifstream in("/proc/self/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

TEST_F(PortAccessTest, AFreePortNamesItsDeviceWithTheLinkResolved) {
    const serialports::PortAccess access = serialports::InspectPort(kPort);
    EXPECT_EQ(access.state, PortState::Free);
    EXPECT_EQ(access.devicePath, m_Device);
    EXPECT_FALSE(access.holder.has_value());
}

TEST_F(PortAccessTest, AHeldPortIsBusyAndItsHolderIsTheProcessWithTheDeviceOpen) {
    const win::HANDLE held = win::CreateFileA(kPortName, win::GENERIC_READ | win::GENERIC_WRITE, 0,
                                              nullptr, win::OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, win::INVALID_HANDLE_VALUE);

    const serialports::PortAccess access = serialports::InspectPort(kPort);
    const auto holder = serialports::FindPortHolder(access.devicePath);
    win::CloseHandle(held);

    EXPECT_EQ(access.state, PortState::Busy);
    ASSERT_TRUE(holder.has_value());
    EXPECT_EQ(holder->pid, ::getpid());
    EXPECT_EQ(holder->program, OwnCommandName());
    EXPECT_EQ(serialports::InspectPort(kPort).state, PortState::Free) << "closing frees it";
}

TEST_F(PortAccessTest, AForbiddenPortNamesTheDevicesGroup) {
    ASSERT_EQ(::chmod(m_Device.c_str(), 0600), 0);
    struct stat info {};
    ASSERT_EQ(::stat(m_Device.c_str(), &info), 0);
    const group* owner = ::getgrgid(info.st_gid);
    ASSERT_NE(owner, nullptr);
    const std::string expectedGroup = owner->gr_name;
    std::filesystem::permissions(
        m_Dir.Path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                          std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                          std::filesystem::perms::others_exec);

    // Root opens anything: the look is taken by an unprivileged child, which reports by status.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool root = ::getuid() == 0;
        if (root &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(10);
        }
        if (!root && ::chmod(m_Device.c_str(), 0) != 0) {
            ::_exit(11);
        }
        const serialports::PortAccess access = serialports::InspectPort(kPort);
        if (access.state != PortState::NoPermission) {
            ::_exit(20 + static_cast<int>(access.state));
        }
        // Mode 0600: the group may not open it, so joining it would not help.
        ::_exit(access.group == expectedGroup && access.devicePath == m_Device &&
                        !access.groupMayOpen
                    ? 0
                    : 30);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "10/11: could not drop access; 2x: the state seen; 30: wrong group, device or mode";
}

TEST_F(PortAccessTest, AHoldersNameCannotCarryControlCharacters) {
    const std::string ownName = OwnCommandName();
    const win::HANDLE held = win::CreateFileA(kPortName, win::GENERIC_READ | win::GENERIC_WRITE, 0,
                                              nullptr, win::OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, win::INVALID_HANDLE_VALUE);
    ASSERT_EQ(::prctl(PR_SET_NAME, "held\nby\x1b[31m"), 0);

    const auto holder = serialports::FindPortHolder(m_Device);
    ::prctl(PR_SET_NAME, ownName.c_str());
    win::CloseHandle(held);

    ASSERT_TRUE(holder.has_value());
    EXPECT_EQ(holder->program, "held?by?[31m");
}

// Another program holding the device, as root meets it: root passes the exclusive-use flag, and a
// plain open takes no lock at all, so only the flag and the process table tell. The holder is a
// child process that opens the device and waits; one that also keeps the master is the
// pseudo-terminal's other end (the loader double), which is no rival.
struct OtherHolderCase {
    const char* what;
    bool exclusive; // the holder sets TIOCEXCL
    bool keepsMaster;
    PortState state;
};

class PortHeldByAnotherProgramTest : public PortAccessTest {
protected:
    void TearDown() override {
        if (m_Holder > 0) {
            ::kill(m_Holder, SIGKILL);
            ::waitpid(m_Holder, nullptr, 0);
        }
        PortAccessTest::TearDown();
    }

    // Returns once the child holds the device.
    void StartHolder(const OtherHolderCase& c) {
        int ready[2] = {-1, -1};
        ASSERT_EQ(::pipe(ready), 0);
        m_Holder = ::fork();
        ASSERT_GE(m_Holder, 0);
        if (m_Holder == 0) {
            if (!c.keepsMaster) {
                ::close(m_Master);
            }
            const int fd = ::open(m_Device.c_str(), O_RDWR | O_NOCTTY);
            if (fd < 0 || (c.exclusive && ::ioctl(fd, TIOCEXCL) != 0)) {
                ::_exit(1);
            }
            (void)!::write(ready[1], "r", 1);
            ::pause();
            ::_exit(0);
        }
        ::close(ready[1]);
        char signal = 0;
        ASSERT_EQ(::read(ready[0], &signal, 1), 1) << c.what << ": the holder did not start";
        ::close(ready[0]);
    }

    pid_t m_Holder = -1;
};

TEST_F(PortHeldByAnotherProgramTest, RootSeesItBusyWithItsHolderAndNeverOpensIt) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root passes another program's exclusive use";
    }
    const OtherHolderCase cases[] = {
        {"exclusive use", true, false, PortState::Busy},
        {"a plain open", false, false, PortState::Busy},
        {"exclusive use by the terminal's other end", true, true, PortState::Busy},
        {"the terminal's other end, a plain open", false, true, PortState::Free},
    };
    for (const OtherHolderCase& c : cases) {
        NewTerminal();
        StartHolder(c);
        const serialports::PortAccess access = serialports::InspectPort(kPort);
        const win::HANDLE opened =
            win::CreateFileA(kPortName, win::GENERIC_READ | win::GENERIC_WRITE, 0, nullptr,
                             win::OPEN_EXISTING, 0, nullptr);
        const win::DWORD error = win::GetLastError();
        if (opened != win::INVALID_HANDLE_VALUE) {
            win::CloseHandle(opened);
        }

        EXPECT_EQ(access.state, c.state) << c.what;
        if (c.state == PortState::Busy) {
            EXPECT_EQ(opened, win::INVALID_HANDLE_VALUE) << c.what;
            EXPECT_EQ(error, win::ERROR_ACCESS_DENIED) << c.what;
            const auto holder = serialports::FindPortHolder(access.devicePath);
            ASSERT_TRUE(holder.has_value()) << c.what;
            EXPECT_EQ(holder->pid, m_Holder) << c.what;
        } else {
            EXPECT_NE(opened, win::INVALID_HANDLE_VALUE) << c.what;
        }
        ::kill(m_Holder, SIGKILL);
        ::waitpid(m_Holder, nullptr, 0);
        m_Holder = -1;
    }
}

TEST(PortAccessAbsentTest, NoDeviceMeansAbsentAndDanglingLinksAreListed) {
    TempPortDir dir;
    std::filesystem::create_symlink(dir.Path() / "gone", dir.Path() / "com302");
    std::filesystem::create_symlink(dir.Path() / "gone", dir.Path() / "com301");
    std::filesystem::create_symlink("/dev/null", dir.Path() / "com303");

    EXPECT_EQ(serialports::InspectPort(301).state, PortState::Absent);
    EXPECT_EQ(serialports::InspectPort(4000).state, PortState::Absent);
    EXPECT_TRUE(serialports::InspectPort(301).devicePath.empty());
    EXPECT_EQ(serialports::DanglingLinkedPorts(), (std::vector<unsigned>{301, 302}));
}

} // namespace
