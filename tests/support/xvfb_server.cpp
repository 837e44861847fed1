/*
 * Starts a private Xvfb server for one test process and stops it again. The constructor walks
 * display numbers 95 to 140, passing over any that already has a lock file in /tmp, and hands each
 * free number to Start. Start spawns Xvfb on that number, then polls until the display answers and
 * the process at the other end of the connection is the one it spawned, or the child exits, or 15
 * seconds pass. m_Pid and m_Name are set only on success; Running, LoadResources and Stop all key
 * on m_Pid, and the destructor stops the server.
 */
#include "tests/support/xvfb_server.h"

#include <X11/Xlib.h>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

// Passed to posix_spawn so that Xvfb gets the test process's own environment.
extern char** environ;

namespace x11test {

namespace {

// The range of display numbers tried, 46 in all; 95 gives the display name ":95".
constexpr int kFirstDisplay = 95;
constexpr int kLastDisplay = 140;
// How long Start waits on one number before it gives up on it and kills the child.
constexpr auto kStartDeadline = std::chrono::seconds(15);
constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr const char* kXrdb = "/usr/bin/xrdb";

// SO_PEERCRED reports the process at the other end of a local socket, here the server that
// answered XOpenDisplay. The -1 returned when the query fails never equals a spawned pid, so such
// a server counts as someone else's.
pid_t ServerPid(Display* display) {
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    if (getsockopt(ConnectionNumber(display), SOL_SOCKET, SO_PEERCRED, &credentials, &length) !=
        0) {
        return -1;
    }
    return credentials.pid;
}

} // namespace

bool XvfbServer::Installed() {
    return access(kXvfb, X_OK) == 0;
}

bool XvfbServer::HasXrdb() {
    return access(kXrdb, X_OK) == 0;
}

// The text is written to xrdb's standard input. The result is false when no server runs, xrdb is
// missing, the pipe cannot be opened, the write is short or xrdb exits with a nonzero status.
bool XvfbServer::LoadResources(const std::string& resources) const {
    if (!Running() || !HasXrdb()) {
        return false;
    }
    // Without cpp: the text is loaded as given, and cpp need not be installed.
    const std::string command = std::string(kXrdb) + " -nocpp -load -display " + m_Name;
    FILE* xrdb = popen(command.c_str(), "w");
    if (xrdb == nullptr) {
        return false;
    }
    const bool written =
        std::fwrite(resources.data(), 1, resources.size(), xrdb) == resources.size();
    // pclose stands first in the condition, so it runs even after a short write and the xrdb child
    // is always reaped.
    return pclose(xrdb) == 0 && written;
}

// When Xvfb is missing or no number can be taken, m_Pid stays -1 and Running answers false, so
// callers must check it before using Name.
XvfbServer::XvfbServer() {
    if (!Installed()) {
        return;
    }
    // Several test processes may start at once; a number another server holds makes ours exit
    // at once, and the next number is tried.
    for (int number = kFirstDisplay; number <= kLastDisplay; ++number) {
        // A lock file means another server holds or held this number, so the number is not even
        // tried.
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        if (access(lock.c_str(), F_OK) == 0) {
            continue;
        }
        if (Start(number)) {
            return;
        }
    }
}

XvfbServer::~XvfbServer() {
    Stop();
}

bool XvfbServer::Start(int number) {
    const std::string name = ":" + std::to_string(number);
    // A 1280x1024 screen at 24-bit depth with TCP off; -noreset keeps the server from resetting
    // when its last client leaves, as Start's own probe connection does.
    std::vector<std::string> arguments{kXvfb,          name,        "-screen", "0",
                                       "1280x1024x24", "-nolisten", "tcp",     "-noreset"};
    // The pointers lead into the strings of `arguments`, which must outlive the posix_spawn call.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The server's output goes to /dev/null so it does not mix with the test's own.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, kXvfb, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + kStartDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // WNOHANG returns the pid only when the child has already exited, and that call also reaps
        // it.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return false; // it could not take the number
        }
        if (Display* display = XOpenDisplay(name.c_str())) {
            // Another process's server may hold the number while ours is failing to take it.
            const bool ours = ServerPid(display) == pid;
            XCloseDisplay(display);
            if (ours) {
                m_Pid = pid;
                m_Name = name;
                return true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Past the deadline the child is killed and reaped, so no stray server is left holding the
    // number.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return false;
}

// A second call returns at once because m_Pid is -1 by then; the blocking waitpid reaps the server
// before returning.
void XvfbServer::Stop() {
    if (m_Pid <= 0) {
        return;
    }
    kill(m_Pid, SIGTERM);
    waitpid(m_Pid, nullptr, 0);
    m_Pid = -1;
}

} // namespace x11test
