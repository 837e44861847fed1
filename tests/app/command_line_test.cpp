// m640-upgrade's options, run as separate processes without a display: what each prints on
// which stream and the exit status; and --list-ports against pseudo-terminals that are free,
// held by this test, forbidden to the user, or missing.
#include "platform/win/files/files.h"
#include "platform/win/handle.h"
#include "tests/support/port_dir.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <regex>
#include <set>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The test's own environment, which Run copies and filters for the child process.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// status stays -1 when the child cannot be started or does not exit normally.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Read in binary so the bytes are compared exactly. A file that cannot be opened reads as empty.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Owner has everything; group and others may read and search (0755). This lets the child, running
// as nobody, reach the output files and the port links.
constexpr auto kOpenFolder = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec;

// A scratch folder for the outputs and a port directory, both open to the unprivileged user.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_Scratch.Made());
        ASSERT_FALSE(m_Ports.Path().empty());
        fs::permissions(m_Scratch.Path(), kOpenFolder);
        fs::permissions(m_Ports.Path(), kOpenFolder);
        // This process holds ports through the same mapping as the utility.
        m_Ports.MaskMachinePorts();
    }
    // Closes the held ports first, then the pseudo-terminal masters kept by AddTerminal.
    void TearDown() override {
        for (const win::HANDLE held : m_Held) {
            win::CloseHandle(held);
        }
        for (const int master : m_Masters) {
            ::close(master);
        }
    }

    [[nodiscard]] fs::path Link(unsigned port) const { return m_Ports.Link(port); }

    // A pseudo-terminal of `mode` linked as COM`port`; returns its device.
    std::string AddTerminal(unsigned port, mode_t mode) {
        // The master is opened without becoming a controlling terminal. grantpt and unlockpt make
        // the slave device usable. The master stays open in m_Masters until TearDown.
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        EXPECT_GE(master, 0);
        EXPECT_EQ(::grantpt(master), 0);
        EXPECT_EQ(::unlockpt(master), 0);
        m_Masters.push_back(master);
        const std::string device = ::ptsname(master);
        // With mode 0600 on a device root owns, root can open it but nobody cannot. The same
        // terminal is therefore "free" to one run and "no permission" to the other.
        EXPECT_EQ(::chmod(device.c_str(), mode), 0);
        std::error_code ignored;
        // Any earlier link is removed first, because create_symlink throws when the path already
        // exists.
        fs::remove(Link(port), ignored);
        fs::create_symlink(device, Link(port));
        return device;
    }

    void Hold(unsigned port) {
        // Opened with share mode 0 through the same port mapping the utility uses. The utility
        // therefore finds the port held by this process. An ASSERT failure here returns only from
        // Hold.
        const std::string name = "\\\\.\\COM" + std::to_string(port);
        const win::HANDLE held =
            win::CreateFileA(name.c_str(), win::GENERIC_READ | win::GENERIC_WRITE, 0, nullptr,
                             win::OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, win::INVALID_HANDLE_VALUE);
        m_Held.push_back(held);
    }

    // Runs the utility with `arguments`, without DISPLAY or VO_HEADLESS, as the unprivileged
    // user "nobody" when `unprivileged` (setpriv; the tests run as root).
    Outcome Run(const std::vector<std::string>& arguments, bool unprivileged) {
        std::vector<std::string> argv;
        // setpriv switches to nobody and nogroup and drops the supplementary groups. The child
        // then reaches a device only through its "others" permission bits.
        if (unprivileged) {
            argv = {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
        }
        argv.push_back(VO_M640_UPGRADE);
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string_view text(*entry);
            // Removing DISPLAY and VO_HEADLESS leaves the child with no screen at all.
            // SERIAL_PORT_DIR is dropped here so the only value the child sees is the test's port
            // directory.
            if (!text.starts_with("DISPLAY=") && !text.starts_with("VO_HEADLESS=") &&
                !text.starts_with("SERIAL_PORT_DIR=")) {
                environment.emplace_back(text);
            }
        }
        environment.push_back("SERIAL_PORT_DIR=" + m_Ports.Path().string());

        // Fixed names opened with O_TRUNC, so each run reads only its own output.
        const fs::path out = m_Scratch.Path() / "out.txt";
        const fs::path err = m_Scratch.Path() / "err.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // These pointers point into argv and environment, which outlive the spawn.
        std::vector<char*> args;
        for (std::string& a : argv) {
            args.push_back(a.data());
        }
        args.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& e : environment) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        Outcome outcome;
        pid_t pid = 0;
        // posix_spawn does not search PATH, so args[0] must be a full path, as both
        // VO_M640_UPGRADE and /usr/bin/setpriv are.
        const int spawned =
            ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << args[0];
            return outcome;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Only a normal exit gives its code; a signal gives -1.
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.out = ReadText(out);
        outcome.err = ReadText(err);
        return outcome;
    }

    scratch::TScratchDir m_Scratch{"m640-cli"};
    serialtest::TempPortDir m_Ports;
    std::vector<int> m_Masters;
    std::vector<win::HANDLE> m_Held;
};

// The command name the kernel keeps for this test process. The utility is expected to show it in
// the busy line for COM6.
std::string OwnCommandName() {
    std::string name;
    std::getline(std::ifstream("/proc/self/comm"), name);
    return name;
}

// The name of the device's group, or "" when stat or the group lookup fails.
std::string GroupOf(const std::string& device) {
    struct stat info {};
    const group* owner = ::stat(device.c_str(), &info) == 0 ? ::getgrgid(info.st_gid) : nullptr;
    return owner != nullptr ? owner->gr_name : "";
}

struct OptionCase {
    const char* what;
    std::vector<std::string> arguments;
    bool unprivileged;
    int status;
    // Matched with regex_match, so an empty pattern demands an empty stream.
    std::string out; // a regular expression the whole of stdout matches
    std::string err; // the same for stderr
};

TEST_F(CommandLineTest, OptionsAnswerOnTheTerminalWithoutADisplay) {
    // COM5 is a free terminal, COM6 is the same kind but held by this process, COM7 links to a
    // path that does not exist, and COM8 is readable by root alone.
    const std::string freeDevice = AddTerminal(5, 0666);
    const std::string heldDevice = AddTerminal(6, 0666);
    const std::string forbidden = AddTerminal(8, 0600);
    fs::create_symlink(m_Scratch.Path() / "gone", Link(7));
    Hold(6);
    // The brackets are escaped. [\s\S]* stands for any text, newlines included, which '.' does not
    // cover in std::regex.
    const std::string usage = "Usage: m640-upgrade \\[--records STORE\\] \\[IMAGE\\]\n"
                              "[\\s\\S]*-h, --help[\\s\\S]*--list-ports[\\s\\S]*VO_SCALE[\\s\\S]*"
                              "SERIAL_PORT_DIR[\\s\\S]*";
    // An image named without a display: the window cannot open, and what helps is said.
    const std::string noDisplay = "m640-upgrade: cannot open display \\(DISPLAY is not set\\)"
                                  "[\\s\\S]*m640-flash[\\s\\S]*";
    // Any other ports in the directory, zero or more, listed as absent before and after the four
    // made here.
    const std::string absent = "(COM[0-9]+ +- +absent\n)*";
    const std::string pid = std::to_string(::getpid());

    // Expected exit statuses: 0 for help, version and the port list; 2 for a usage error, which
    // prints its message, a blank line and the usage on stderr; 1 when an image is named without a
    // display.
    const OptionCase cases[] = {
        {"--help", {"--help"}, false, 0, usage, ""},
        {"-h", {"-h"}, false, 0, usage, ""},
        {"--help, unprivileged", {"--help"}, true, 0, usage, ""},
        {"--version", {"--version"}, false, 0, "m640-upgrade " VO_VERSION "\n", ""},
        {"unknown option",
         {"--bogus"},
         false,
         2,
         "",
         "m640-upgrade: unknown option '--bogus'\n\n" + usage},
        {"a word is an image's path", {"upgrade"}, false, 1, "", noDisplay},
        {"an image after --", {"--", "-image.bin"}, false, 1, "", noDisplay},
        {"an empty image path",
         {""},
         false,
         2,
         "",
         "m640-upgrade: an empty image path\n\n" + usage},
        {"two options",
         {"--help", "--version"},
         false,
         2,
         "",
         "m640-upgrade: one option or one image at a time\n\n" + usage},
        {"--records without a store",
         {"--records"},
         false,
         2,
         "",
         "m640-upgrade: --records needs a store: a file, a PostgreSQL connection, or default\n\n" +
             usage},
        {"--records with an option",
         {"--records=default", "--version"},
         false,
         2,
         "",
         "m640-upgrade: --records goes with the window, not with another option\n\n" + usage},
        {"--records twice",
         {"--records", "a.sqlite", "--records", "b.sqlite", "image.bin"},
         false,
         2,
         "",
         "m640-upgrade: --records is given twice\n\n" + usage},
        {"--records and an image open the window",
         {"--records", "default", "a.bin"},
         false,
         1,
         "",
         noDisplay},
        {"two images",
         {"a.bin", "b.bin"},
         false,
         2,
         "",
         "m640-upgrade: one option or one image at a time\n\n" + usage},
        {"--list-ports",
         {"--list-ports"},
         false,
         0,
         absent + "COM5 +" + freeDevice + " +free\nCOM6 +" + heldDevice + " +busy \\(" +
             OwnCommandName() + ", pid " + pid + "\\)\nCOM7 +- +absent\nCOM8 +" + forbidden +
             " +free\n" + absent,
         ""},
        // The holder's descriptors are hidden from another user: the port is busy, unnamed.
        {"--list-ports, unprivileged",
         {"--list-ports"},
         true,
         0,
         absent + "COM5 +" + freeDevice + " +free\nCOM6 +" + heldDevice +
             " +busy\nCOM7 +- +absent\nCOM8 +" + forbidden + " +no permission \\(group " +
             GroupOf(forbidden) + "\\)\n" + absent,
         ""},
    };
    for (const OptionCase& c : cases) {
        const Outcome outcome = Run(c.arguments, c.unprivileged);
        EXPECT_EQ(outcome.status, c.status) << c.what;
        EXPECT_TRUE(std::regex_match(outcome.out, std::regex(c.out))) << c.what << ":\n"
                                                                      << outcome.out;
        EXPECT_TRUE(std::regex_match(outcome.err, std::regex(c.err))) << c.what << ":\n"
                                                                      << outcome.err;
    }
}

// A device path longer than the usual column still leaves every state in one column.
TEST_F(CommandLineTest, ListedStatesLineUpAfterALongDevicePath) {
    // mknod of a character device needs root, so the test is skipped for other users.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "making a device node needs root";
    }
    const std::string terminal = AddTerminal(5, 0666);
    struct stat info {};
    ASSERT_EQ(::stat(terminal.c_str(), &info), 0);
    // This long folder name makes the new node's path longer than the other devices in the list.
    const fs::path folder = m_Scratch.Path() / "usb-Zarv_M640_boot_loader-if00-port0";
    fs::create_directories(folder);
    const fs::path node = folder / "ttyM640";
    // The node takes the terminal's device number, so COM9 reaches the same terminal as COM5
    // through a longer path.
    ASSERT_EQ(::mknod(node.c_str(), S_IFCHR | 0666, info.st_rdev), 0);
    fs::create_symlink(node, Link(9));

    const Outcome outcome = Run({"--list-ports"}, false);

    ASSERT_EQ(outcome.status, 0) << outcome.err;
    ASSERT_NE(outcome.out.find(node.string()), std::string::npos) << outcome.out;
    std::istringstream lines(outcome.out);
    // Group 1 is the COM name with its padding and group 2 is the device with its padding. Their
    // combined length is the column where the state begins.
    const std::regex columns("(COM[0-9]+ +)(\\S+ +)\\S.*");
    std::set<std::size_t> stateColumns;
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, columns)) << line;
        stateColumns.insert(static_cast<std::size_t>(match.length(1) + match.length(2)));
    }
    // Every line must start its state at the same column.
    EXPECT_EQ(stateColumns.size(), 1u) << outcome.out;
}

} // namespace
