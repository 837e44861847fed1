/*
 * Owns the master side of a pseudo-terminal whose terminal side is linked as portDir/comN, and
 * moves the host's bytes through it. Pacing can hold both directions to an 8N1 line rate, and a
 * transcript can record every byte. All blocking goes through WaitFor or Pause. Both watch an
 * eventfd stop signal and the vanishing time as well as the master. The first reason for ending is
 * kept in m_Ending, and every later read, send or wait fails at once. Calls go Create, then
 * Appear, then reads and sends; HangUp, which the destructor also calls, closes everything.
 */
#include "tools/loader-double/line.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace loaderdouble {

namespace {

constexpr std::size_t kReadChunk = 4096;
// After this much idleness in one direction, pacing restarts from the present instead of catching
// up.
constexpr auto kIdleGap = std::chrono::milliseconds(20);
// Paced reading takes small bites, so that a fast writer fills the kernel's buffers and waits.
constexpr std::size_t kPacedReadChunk = 512;

std::string SystemError(const char* what) {
    // errno is read here, right after the failing call, before anything else can change it.
    return std::string(what) + ": " + std::strerror(errno);
}

// Echo on the terminal side would send the loader's own bytes back to it.
bool MakeRaw(int fd) {
    // The raw settings apply to the terminal side, which is where the host talks. cfmakeraw turns
    // off echo and line editing. CLOCAL ignores modem-control lines and CREAD enables receiving.
    // VMIN and VTIME at 0 make reads return at once.
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0) {
        return false;
    }
    ::cfmakeraw(&settings);
    settings.c_cflag |= CLOCAL | CREAD;
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    ::cfsetspeed(&settings, B115200);
    return ::tcsetattr(fd, TCSANOW, &settings) == 0;
}

// Turns an optional absolute deadline into poll's timeout. With no deadline the result is -1,
// which waits forever. The wait is rounded up so poll never wakes early: 2.3 ms left gives 3. It
// is then clamped to 0 through 2^30, so a deadline already past gives 0 and the value fits an int.
int PollMilliseconds(std::optional<Line::Clock::time_point> until) {
    if (!until) {
        return -1;
    }
    const auto left = std::chrono::ceil<Milliseconds>(*until - Line::Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1 << 30));
}

} // namespace

std::unique_ptr<Line> Line::Create(const Options& options, std::string* error) {
    // O_NOCTTY keeps the pseudo-terminal from becoming this process's controlling terminal.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) {
        *error = SystemError("posix_openpt");
        return nullptr;
    }
    char name[128] = {};
    // grantpt and unlockpt must succeed before the terminal side can be opened; ptsname_r gives
    // its device name.
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 ||
        ::ptsname_r(master, name, sizeof(name)) != 0) {
        *error = SystemError("pseudo-terminal");
        ::close(master);
        return nullptr;
    }
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    // The master is made non-blocking, so read and write return EAGAIN instead of blocking; all
    // waiting is left to poll.
    if (slave < 0 || !MakeRaw(slave) || ::fcntl(master, F_SETFL, O_NONBLOCK) != 0) {
        *error = SystemError(name);
        ::close(master);
        if (slave >= 0) {
            ::close(slave);
        }
        return nullptr;
    }
    // The stop eventfd is never read here, so once RequestStop has written to it, it stays
    // readable and every later wait sees the stop.
    const int stop = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stop < 0) {
        *error = SystemError("eventfd");
        ::close(master);
        ::close(slave);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    auto line = std::unique_ptr<Line>(new Line(options, master, slave, stop));
    // Port 3, for example, becomes portDir/com3.
    line->m_LinkPath = options.portDir / ("com" + std::to_string(options.port));
    line->m_PtyName = name;
    if (!options.transcriptFile.empty()) {
        line->m_Transcript.open(options.transcriptFile);
        if (!line->m_Transcript) {
            *error = "cannot write " + options.transcriptFile.string();
            // Returning drops `line`; its destructor closes the descriptors, and there is no link
            // to remove yet.
            return nullptr;
        }
    }
    return line;
}

// At 115200 baud one byte takes 10/115200 s, about 86.8 µs. Baud 0 gives zero, meaning unpaced.
Line::Line(const Options& options, int master, int slave, int stop)
    : m_Options(options), m_Master(master), m_Slave(slave), m_Stop(stop),
      m_ByteTime(options.baud == 0
                     ? Clock::duration::zero()
                     : std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(double{kBitsPerByte} / options.baud))),
      m_Start(Clock::now()) {}

Line::~Line() {
    HangUp();
    ::close(m_Stop);
}

bool Line::Appear(std::string* error) {
    std::error_code ignored;
    std::filesystem::remove(m_LinkPath, ignored); // a stale link of an earlier run
    std::error_code failure;
    std::filesystem::create_symlink(m_PtyName, m_LinkPath, failure);
    if (failure) {
        *error = "cannot link " + m_LinkPath.string() + ": " + failure.message();
        return false;
    }
    m_Linked = true;
    if (m_Options.disappearAfter) {
        // The vanishing countdown starts only once the port is visible.
        m_VanishAt = Clock::now() + *m_Options.disappearAfter;
    }
    return true;
}

// Safe to repeat: the link and the descriptors are each released once, and End keeps any earlier
// reason.
void Line::HangUp() {
    if (m_Linked) {
        std::error_code ignored;
        std::filesystem::remove(m_LinkPath, ignored);
        m_Linked = false;
    }
    if (m_Master >= 0) {
        ::close(m_Master);
        ::close(m_Slave);
        m_Master = -1;
        m_Slave = -1;
    }
    m_Transcript.close();
    End("hung up");
}

void Line::End(const std::string& why) {
    if (!m_Ending) {
        m_Ending = why;
    }
}

void Line::RequestStop() {
    const std::uint64_t one = 1;
    (void)!::write(m_Stop, &one, sizeof(one));
}

bool Line::WaitFor(short events, std::optional<Clock::time_point> until) {
    if (m_Ending) {
        return false;
    }
    // The earlier of `until` and the vanishing time becomes the deadline; with no `until`,
    // vanishing is the only deadline.
    if (m_VanishAt && (!until || *m_VanishAt < *until)) {
        until = m_VanishAt;
    }
    pollfd entries[2] = {{m_Master, events, 0}, {m_Stop, POLLIN, 0}};
    for (;;) {
        const int ready = ::poll(entries, 2, PollMilliseconds(until));
        // Retrying recomputes the timeout from the absolute deadline, so interruptions do not
        // stretch the wait.
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready < 0) {
            End(SystemError("poll"));
            return false;
        }
        // A stop is checked before readiness, so it wins even while host bytes are waiting.
        if ((entries[1].revents & POLLIN) != 0) {
            End("stopped");
            return false;
        }
        if ((entries[0].revents & events) != 0) {
            return true;
        }
        // Other flags, such as a hang-up or an error without the wanted event, end the line.
        if (entries[0].revents != 0) {
            End("line closed");
            return false;
        }
        if (m_VanishAt && Clock::now() >= *m_VanishAt) {
            HangUp();
            // Overwrites the "hung up" reason that HangUp has just set.
            m_Ending = "disappeared";
            return false;
        }
        if (until && Clock::now() >= *until) {
            // A plain timeout returns false without ending the line; callers tell the two apart
            // with Ended().
            return false;
        }
    }
}

// A pacing clock stands for the moment the line has carried every byte so far. A late wake-up is
// made up by the next bytes, so the rate holds on a loaded machine; only after the direction was
// idle does the line start afresh (rather than bursting the idle time's worth of bytes).
Line::Clock::time_point Line::LineFree(Pacing& pacing) {
    const auto now = Clock::now();
    if (now - pacing.lastUse > kIdleGap && pacing.free < now) {
        // Example: free at 100 ms, last use at 90 ms, now 130 ms: the gap of 40 ms exceeds 20 ms,
        // so free moves to 130 ms. Had the last use been at 125 ms, free would stay at 100 ms and
        // the next bytes would go out at once to catch up.
        pacing.free = now;
    }
    pacing.lastUse = now;
    return pacing.free;
}

void Line::PaceReceived(std::size_t count) {
    // The bytes' line time is added, then the reader sleeps it off. 512 bytes at 115200 baud take
    // about 44.4 ms, during which the host's writes back up.
    m_Receive.free = LineFree(m_Receive) + m_ByteTime * count;
    std::this_thread::sleep_until(m_Receive.free);
    // Marked after the sleep, so the idle gap is measured from the end of these bytes' time.
    m_Receive.lastUse = Clock::now();
}

std::size_t Line::PaceSend(std::size_t wanted) {
    const auto free = LineFree(m_Send);
    std::this_thread::sleep_until(free);
    // The count of byte times that have passed since the line came free, plus one. Woken 0.3 ms
    // late at 86.8 µs a byte, the count is 1 + 3 = 4.
    const auto due = 1 + (Clock::now() - free) / m_ByteTime;
    return std::min(wanted, static_cast<std::size_t>(due));
}

std::optional<std::uint8_t> Line::ReadByte(Milliseconds timeout) {
    std::uint8_t byte = 0;
    if (!ReadExact(std::span(&byte, 1), timeout)) {
        return std::nullopt;
    }
    return byte;
}

bool Line::ReadExact(std::span<std::uint8_t> bytes, Milliseconds timeout) {
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        // Bytes left from an earlier read are handed out before the master is read again.
        if (m_PendingStart < m_Pending.size()) {
            const std::size_t take =
                std::min(bytes.size() - filled, m_Pending.size() - m_PendingStart);
            std::copy_n(m_Pending.begin() + static_cast<std::ptrdiff_t>(m_PendingStart), take,
                        bytes.begin() + static_cast<std::ptrdiff_t>(filled));
            if (filled == 0) {
                // Arrival stamps belong to the chunk a byte came in, not to the byte itself.
                m_FirstArrival = m_PendingArrival;
            }
            m_LastArrival = m_PendingArrival;
            m_PendingStart += take;
            filled += take;
            continue;
        }
        // The timeout restarts with each wait, so it bounds the silence between arrivals rather
        // than the whole read.
        if (!WaitFor(POLLIN, Clock::now() + timeout)) {
            return false;
        }
        m_Pending.resize(Paced() ? kPacedReadChunk : kReadChunk);
        const ssize_t got = ::read(m_Master, m_Pending.data(), m_Pending.size());
        // A spurious wake-up or an interrupted read: the buffer is emptied and the wait repeats.
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
            m_Pending.clear();
            m_PendingStart = 0;
            continue;
        }
        if (got <= 0) {
            // A read of 0 bytes means the other side closed.
            End(got < 0 ? SystemError("read") : "line closed");
            return false;
        }
        m_PendingArrival = Clock::now();
        m_Pending.resize(static_cast<std::size_t>(got));
        m_PendingStart = 0;
        // Recorded when the bytes arrive, before any pacing sleep.
        Record("H>L", m_Pending);
        if (Paced()) {
            PaceReceived(m_Pending.size());
        }
    }
    return true;
}

bool Line::Send(std::span<const std::uint8_t> bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        if (m_Ending) {
            return false;
        }
        std::size_t size = bytes.size() - sent;
        if (Paced()) {
            size = PaceSend(size);
        }
        // The write may take only part of the bytes; the loop sends the rest.
        const ssize_t put = ::write(m_Master, bytes.data() + sent, size);
        if (put > 0 && Paced()) {
            // The free time advances only by the bytes actually written.
            m_Send.free += m_ByteTime * put;
            m_Send.lastUse = Clock::now();
        }
        if (put > 0) {
            Record("L>H", bytes.subspan(sent, static_cast<std::size_t>(put)));
            sent += static_cast<std::size_t>(put);
            continue;
        }
        if (put < 0 && (errno == EAGAIN || errno == EINTR)) {
            // Waiting for room has no deadline; only a stop, a close or vanishing ends it.
            if (!WaitFor(POLLOUT, std::nullopt)) {
                return false;
            }
            continue;
        }
        End(SystemError("write"));
        return false;
    }
    return true;
}

void Line::StopTaking() {
    // The terminal side's output suspended: what the host writes there stays with the host.
    if (m_Slave >= 0) {
        (void)::tcflow(m_Slave, TCOOFF);
    }
}

bool Line::Pause(Milliseconds duration) {
    if (duration.count() <= 0) {
        // A zero or negative pause returns at once, reporting whether the line is still alive.
        return !m_Ending;
    }
    const auto until = Clock::now() + duration;
    while (!m_Ending && Clock::now() < until) {
        // Watching for readability would return at once while host bytes wait, so only the
        // stop signal and the vanishing time are watched here.
        auto wake = until;
        if (m_VanishAt && *m_VanishAt < wake) {
            wake = *m_VanishAt;
        }
        pollfd stop{m_Stop, POLLIN, 0};
        // A poll error or interruption only loops, with the wait recomputed.
        if (::poll(&stop, 1, PollMilliseconds(wake)) > 0) {
            End("stopped");
        } else if (m_VanishAt && Clock::now() >= *m_VanishAt) {
            HangUp();
            m_Ending = "disappeared";
        }
    }
    return !m_Ending;
}

void Line::Record(const char* direction, std::span<const std::uint8_t> bytes) {
    if (!m_Transcript.is_open()) {
        return;
    }
    // One stamp, in milliseconds since m_Start with three decimals, covers the whole call: 70
    // bytes give three lines of 32, 32 and 6 bytes, all with the same time.
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - m_Start).count();
    constexpr std::size_t kPerLine = 32;
    for (std::size_t at = 0; at < bytes.size(); at += kPerLine) {
        char stamp[32];
        std::snprintf(stamp, sizeof(stamp), "%10.3f %s", ms, direction);
        m_Transcript << stamp;
        for (std::size_t i = at; i < std::min(bytes.size(), at + kPerLine); ++i) {
            char hex[4];
            std::snprintf(hex, sizeof(hex), " %02X", bytes[i]);
            m_Transcript << hex;
        }
        m_Transcript << '\n';
    }
}

} // namespace loaderdouble
