/*
 * Backs the serial handles with a Linux terminal device driven through termios. Open takes the
 * device exclusively, saves its settings and switches it to raw non-blocking mode; the destructor
 * puts the saved settings back. DCB fields that have a termios counterpart are read from and
 * written to the terminal on every call. The rest (DTR/RTS mode, XON/XOFF limits, special
 * characters, queue sizes) live only in members and are reported back as stored. Read and Write
 * loop over non-blocking calls and poll, turning the COMMTIMEOUTS fields into deadlines.
 * ClearError compares the driver's line-error counters with a snapshot taken at the previous call.
 */
#include "platform/win/serial/detail/serial_device.h"

#include "platform/win/error.h"
#include "platform/win/serial/detail/port_holders.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <linux/serial.h>
#include <optional>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace win::detail {

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

// Pairs a baud rate as a number with the termios constant for it.
struct Speed {
    DWORD baud;
    speed_t code;
};

constexpr Speed kSpeeds[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},
    {150, B150},         {200, B200},         {300, B300},         {600, B600},
    {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
    {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
};

// Linear search of kSpeeds. A rate not in the table, such as 14400, gives nullopt, which SetState
// refuses as unsupported.
std::optional<speed_t> SpeedCode(DWORD baud) {
    for (const Speed& speed : kSpeeds) {
        if (speed.baud == baud) {
            return speed.code;
        }
    }
    return std::nullopt;
}

// Reverse lookup used by GetState; a speed code not in the table reports a baud rate of 0.
DWORD BaudOf(speed_t code) {
    for (const Speed& speed : kSpeeds) {
        if (speed.code == code) {
            return speed.baud;
        }
    }
    return 0;
}

// Maps the errno of a failed open to the error CreateFileA reports. Missing devices give
// ERROR_FILE_NOT_FOUND, permission or busy conditions give ERROR_ACCESS_DENIED, and anything else
// gives ERROR_GEN_FAILURE.
DWORD OpenError(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENXIO:
    case ENODEV:
        return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EBUSY:
    case EWOULDBLOCK:
        return ERROR_ACCESS_DENIED;
    default:
        return ERROR_GEN_FAILURE;
    }
}

// Raw mode: no line editing, echo, signals or character translation; reads return at once.
// The frame, parity and flow settings stay as the device had them until SetCommState.
void MakeRaw(termios& settings) {
    // Clearing ICRNL, INLCR, IGNCR and ISTRIP lets carriage returns, line feeds and the eighth bit
    // pass through exactly as received.
    settings.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                               ICRNL | IUCLC | IMAXBEL);
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    settings.c_lflag &=
        ~static_cast<tcflag_t>(ECHO | ECHONL | ECHOE | ECHOK | ICANON | ISIG | IEXTEN);
    // CLOCAL makes the port ignore the carrier line so it works without a modem, and CREAD enables
    // the receiver.
    settings.c_cflag |= CLOCAL | CREAD;
    // Read depends on this: a read that returns 0 means nothing is waiting, and Read then polls
    // with its own deadline.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
}

// Devices without modem lines (a pseudo-terminal) refuse these requests; that is no error.
void SetModemLine(int fd, int line, bool on) {
    (void)::ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &line);
}

// Rounds the remaining time up, so 0.3 ms becomes 1 ms rather than 0, which would spin. It then
// clamps to 0..2^30, so a deadline already past or very far away still fits poll's int.
int PollMilliseconds(Clock::duration remaining) {
    const auto ms = std::chrono::ceil<Milliseconds>(remaining).count();
    return static_cast<int>(std::clamp<long long>(ms, 0, 1 << 30));
}

} // namespace

// Snapshots the driver's line-error counters. If TIOCGICOUNT is refused, m_HasCounters stays false
// and TakeLineErrors always reports none.
SerialDevice::SerialDevice(int fd, const termios& original) : m_Fd(fd), m_Original(original) {
    serial_icounter_struct counters{};
    if (::ioctl(m_Fd, TIOCGICOUNT, &counters) == 0) {
        m_HasCounters = true;
        m_Counters = {counters.frame, counters.overrun, counters.parity, counters.brk,
                      counters.buf_overrun};
    }
}

SerialDevice::~SerialDevice() {
    // The next program finds the port as this one found it.
    (void)::tcsetattr(m_Fd, TCSADRAIN, &m_Original);
    ::close(m_Fd);
}

// The order matters. The exclusive lock comes before any setting is touched, and the original
// settings are saved before raw mode replaces them. Every failure closes the descriptor, which
// also drops the lock. O_NONBLOCK keeps open from waiting for a carrier and makes read and write
// return EAGAIN instead of blocking; O_NOCTTY stops the port from becoming the controlling
// terminal.
std::shared_ptr<SerialDevice> SerialDevice::Open(const std::filesystem::path& path, DWORD* error) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *error = OpenError(errno);
        return nullptr;
    }
    // The lock is tied to the open file description, so another process sees it, and so does
    // a second open in this process.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        *error = errno == EWOULDBLOCK ? ERROR_ACCESS_DENIED : ERROR_GEN_FAILURE;
        ::close(fd);
        return nullptr;
    }
    termios original{};
    if (::tcgetattr(fd, &original) != 0) {
        *error = ERROR_GEN_FAILURE;
        ::close(fd);
        return nullptr;
    }
    // Only a terminal is asked for its holders. Root gets past another program's exclusive use; its
    // session must not be disturbed.
    if (serialports::detail::HeldElsewhere(fd)) {
        *error = ERROR_ACCESS_DENIED;
        ::close(fd);
        return nullptr;
    }
    // Raw mode is applied to a copy, so the settings saved in original stay intact for the
    // destructor to restore.
    termios settings = original;
    MakeRaw(settings);
    if (::tcsetattr(fd, TCSANOW, &settings) != 0) {
        *error = ERROR_GEN_FAILURE;
        ::close(fd);
        return nullptr;
    }
    *error = ERROR_SUCCESS;
    return std::shared_ptr<SerialDevice>(new SerialDevice(fd, original));
}

// Rebuilds a DCB from the current termios settings plus the members that have no termios
// counterpart. DCB{} first zeroes every field not set below.
DWORD SerialDevice::GetState(DCB& dcb) const {
    termios settings{};
    if (::tcgetattr(m_Fd, &settings) != 0) {
        return ERROR_GEN_FAILURE;
    }
    dcb = DCB{};
    dcb.DCBlength = sizeof(DCB);
    dcb.BaudRate = BaudOf(cfgetospeed(&settings));
    dcb.fBinary = 1;
    dcb.fParity = (settings.c_iflag & INPCK) != 0;
    // CRTSCTS covers both directions, so when it is set it is reported as both CTS output flow and
    // RTS handshake. When it is clear, the stored RTS mode is reported.
    const bool hardwareFlow = (settings.c_cflag & CRTSCTS) != 0;
    dcb.fOutxCtsFlow = hardwareFlow;
    dcb.fDtrControl = m_DtrControl;
    dcb.fTXContinueOnXoff = m_TXContinueOnXoff;
    dcb.fOutX = (settings.c_iflag & IXON) != 0;
    dcb.fInX = (settings.c_iflag & IXOFF) != 0;
    dcb.fRtsControl = hardwareFlow ? RTS_CONTROL_HANDSHAKE : m_RtsControl;
    dcb.XonLim = m_XonLim;
    dcb.XoffLim = m_XoffLim;
    switch (settings.c_cflag & CSIZE) {
    case CS5:
        dcb.ByteSize = 5;
        break;
    case CS6:
        dcb.ByteSize = 6;
        break;
    case CS7:
        dcb.ByteSize = 7;
        break;
    // CS8, and any value not matched above, reads as 8 data bits.
    default:
        dcb.ByteSize = 8;
        break;
    }
    if ((settings.c_cflag & PARENB) == 0) {
        dcb.Parity = NOPARITY;
    } else if ((settings.c_cflag & CMSPAR) != 0) {
        dcb.Parity = (settings.c_cflag & PARODD) != 0 ? MARKPARITY : SPACEPARITY;
    } else {
        dcb.Parity = (settings.c_cflag & PARODD) != 0 ? ODDPARITY : EVENPARITY;
    }
    if ((settings.c_cflag & CSTOPB) == 0) {
        dcb.StopBits = ONESTOPBIT;
    } else {
        // termios has a single CSTOPB flag. SetState sets it for both 1.5 and 2 stop bits, and
        // only 5-bit frames may use 1.5, so CSTOPB with 5 bits reads back as ONE5STOPBITS.
        dcb.StopBits = dcb.ByteSize == 5 ? ONE5STOPBITS : TWOSTOPBITS;
    }
    dcb.XonChar = static_cast<char>(settings.c_cc[VSTART]);
    dcb.XoffChar = static_cast<char>(settings.c_cc[VSTOP]);
    dcb.ErrorChar = m_ErrorChar;
    dcb.EofChar = m_EofChar;
    dcb.EvtChar = m_EvtChar;
    return ERROR_SUCCESS;
}

// Validates the whole DCB before touching the device, so a refused DCB changes nothing. Only after
// that are the termios fields rewritten and the remaining fields stored in members.
DWORD SerialDevice::SetState(const DCB& dcb) {
    const auto speed = SpeedCode(dcb.BaudRate);
    // CTS output flow and RTS handshake both map onto CRTSCTS, so they must be on or off together.
    // For example, fOutxCtsFlow 1 with RTS_CONTROL_ENABLE is refused.
    const bool ctsFlow = dcb.fOutxCtsFlow != 0;
    const bool rtsFlow = dcb.fRtsControl == RTS_CONTROL_HANDSHAKE;
    const bool unsupported = !speed || dcb.fBinary == 0 || dcb.fOutxDsrFlow != 0 ||
                             dcb.fDtrControl == DTR_CONTROL_HANDSHAKE || dcb.fDsrSensitivity != 0 ||
                             dcb.fErrorChar != 0 || dcb.fNull != 0 || dcb.fAbortOnError != 0 ||
                             dcb.fRtsControl == RTS_CONTROL_TOGGLE || ctsFlow != rtsFlow;
    // Allowed frames have 5 to 8 data bits and parity up to SPACEPARITY. 1.5 stop bits need
    // exactly 5 data bits and 2 stop bits need more than 5, so ByteSize 5 with TWOSTOPBITS is
    // refused.
    const bool badFrame = dcb.ByteSize < 5 || dcb.ByteSize > 8 || dcb.Parity > SPACEPARITY ||
                          dcb.StopBits > TWOSTOPBITS ||
                          (dcb.ByteSize == 5 && dcb.StopBits == TWOSTOPBITS) ||
                          (dcb.ByteSize != 5 && dcb.StopBits == ONE5STOPBITS);
    // Software flow control in either direction needs distinct XON and XOFF characters.
    const bool badXonXoff = (dcb.fOutX != 0 || dcb.fInX != 0) && dcb.XonChar == dcb.XoffChar;
    if (unsupported || badFrame || badXonXoff) {
        return ERROR_INVALID_PARAMETER;
    }
    termios settings{};
    if (::tcgetattr(m_Fd, &settings) != 0) {
        return ERROR_GEN_FAILURE;
    }
    // MakeRaw is applied to the current settings again, so the raw input, output and local flags
    // hold after every successful SetState.
    MakeRaw(settings);
    cfsetispeed(&settings, *speed);
    cfsetospeed(&settings, *speed);
    constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    // ByteSize was checked to lie in 5..8, so the index is 0..3; for example, 7 picks CS7.
    settings.c_cflag |= kSizes[dcb.ByteSize - 5];
    switch (dcb.Parity) {
    case ODDPARITY:
        settings.c_cflag |= PARENB | PARODD;
        break;
    case EVENPARITY:
        settings.c_cflag |= PARENB;
        break;
    case MARKPARITY:
        settings.c_cflag |= PARENB | CMSPAR | PARODD;
        break;
    case SPACEPARITY:
        settings.c_cflag |= PARENB | CMSPAR;
        break;
    default:
        break;
    }
    // Both ONE5STOPBITS and TWOSTOPBITS set CSTOPB; the frame check above already tied 1.5 stop
    // bits to 5-bit frames.
    if (dcb.StopBits != ONESTOPBIT) {
        settings.c_cflag |= CSTOPB;
    }
    if (ctsFlow) {
        settings.c_cflag |= CRTSCTS;
    }
    settings.c_iflag &= ~static_cast<tcflag_t>(INPCK | IXON | IXOFF | IXANY);
    settings.c_iflag |=
        (dcb.fParity != 0 ? INPCK : 0) | (dcb.fOutX != 0 ? IXON : 0) | (dcb.fInX != 0 ? IXOFF : 0);
    settings.c_cc[VSTART] = static_cast<cc_t>(dcb.XonChar);
    settings.c_cc[VSTOP] = static_cast<cc_t>(dcb.XoffChar);
    if (::tcsetattr(m_Fd, TCSANOW, &settings) != 0) {
        // EINVAL from the driver, such as a rate or frame the hardware rejects, is reported as a
        // bad parameter.
        return errno == EINVAL ? ERROR_INVALID_PARAMETER : ERROR_GEN_FAILURE;
    }
    // The members change only after tcsetattr has succeeded. Under RTS handshake the stored mode
    // is ENABLE, and GetState reports HANDSHAKE from CRTSCTS instead.
    m_DtrControl = dcb.fDtrControl;
    m_RtsControl = rtsFlow ? RTS_CONTROL_ENABLE : dcb.fRtsControl;
    SetModemLine(m_Fd, TIOCM_DTR, m_DtrControl == DTR_CONTROL_ENABLE);
    // Under RTS handshake the driver controls RTS, so the line is left alone here.
    if (!rtsFlow) {
        SetModemLine(m_Fd, TIOCM_RTS, m_RtsControl == RTS_CONTROL_ENABLE);
    }
    m_TXContinueOnXoff = dcb.fTXContinueOnXoff != 0;
    m_XonLim = dcb.XonLim;
    m_XoffLim = dcb.XoffLim;
    m_ErrorChar = dcb.ErrorChar;
    m_EofChar = dcb.EofChar;
    m_EvtChar = dcb.EvtChar;
    return ERROR_SUCCESS;
}

void SerialDevice::SetQueueSizes(DWORD input, DWORD output) {
    m_InQueue = input;
    m_OutQueue = output;
}

// A zero-timeout poll that asks for no events still reports hang-up and error conditions, so this
// only tells whether the device went away.
bool SerialDevice::HungUp() const {
    pollfd entry{m_Fd, 0, 0};
    return ::poll(&entry, 1, 0) == 1 && (entry.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// ReadTotalTimeoutMultiplier x count + ReadTotalTimeoutConstant bounds the whole read, and
// ReadIntervalTimeout the gap between two bytes once one has arrived. Two combinations are
// special: interval MAXDWORD with both total fields 0 returns what is waiting at once, and
// interval and multiplier MAXDWORD with a constant returns as soon as anything arrives.
DWORD SerialDevice::Read(BYTE* buffer, DWORD count, DWORD* done) {
    // The time-outs are copied once, so the whole read runs under the values in force when it
    // began.
    const COMMTIMEOUTS t = m_Timeouts;
    const bool returnAtOnce = t.ReadIntervalTimeout == MAXDWORD &&
                              t.ReadTotalTimeoutMultiplier == 0 && t.ReadTotalTimeoutConstant == 0;
    const bool anyByte = t.ReadIntervalTimeout == MAXDWORD &&
                         t.ReadTotalTimeoutMultiplier == MAXDWORD &&
                         t.ReadTotalTimeoutConstant != 0 && t.ReadTotalTimeoutConstant != MAXDWORD;
    const auto start = Clock::now();
    std::optional<Clock::time_point> deadline;
    if (anyByte) {
        deadline = start + Milliseconds(t.ReadTotalTimeoutConstant);
    } else if (t.ReadTotalTimeoutMultiplier != 0 || t.ReadTotalTimeoutConstant != 0) {
        // The total is computed in 64 bits so multiplier times count cannot overflow. For example,
        // multiplier 10, count 100 and constant 50 give a deadline 1050 ms after start.
        const auto total =
            std::uint64_t{t.ReadTotalTimeoutMultiplier} * count + t.ReadTotalTimeoutConstant;
        deadline = start + Milliseconds(total);
    }
    std::optional<Milliseconds> interval;
    // An interval of 0 means no gap limit, and so does MAXDWORD outside the anyByte case.
    if (!anyByte && t.ReadIntervalTimeout != 0 && t.ReadIntervalTimeout != MAXDWORD) {
        interval = Milliseconds(t.ReadIntervalTimeout);
    }

    *done = 0;
    Clock::time_point lastByte = start;
    // Each read that returns bytes goes straight back to read. Only an empty read (EAGAIN or 0)
    // leads to the deadline check and the poll.
    while (*done < count) {
        const ssize_t got = ::read(m_Fd, buffer + *done, count - *done);
        if (got > 0) {
            *done += static_cast<DWORD>(got);
            lastByte = Clock::now();
            if (anyByte) {
                break;
            }
            continue;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 && errno != EAGAIN) {
            return ERROR_GEN_FAILURE;
        }
        // returnAtOnce has no deadline, so without this break the poll below would wait
        // indefinitely.
        if (returnAtOnce) {
            break;
        }
        std::optional<Clock::time_point> until = deadline;
        // The gap timer starts only after the first byte; until then only the total deadline
        // applies, and when both exist the earlier one wins. For example, interval 20 ms, last
        // byte at 100 ms and total deadline at 500 ms give until = 120 ms.
        if (interval && *done > 0) {
            until = until ? std::min(*until, lastByte + *interval) : lastByte + *interval;
        }
        const auto now = Clock::now();
        if (until && now >= *until) {
            break;
        }
        pollfd entry{m_Fd, POLLIN, 0};
        // With no deadline and no interval, poll waits without limit, so the read ends only when
        // count bytes have arrived or the device fails.
        const int ready = ::poll(&entry, 1, until ? PollMilliseconds(*until - now) : -1);
        if (ready < 0 && errno != EINTR) {
            return ERROR_GEN_FAILURE;
        }
        // A terminal in raw mode reads 0 both when nothing waits and after a hang-up, so only
        // the poll tells them apart.
        if (ready == 1 && (entry.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            return ERROR_GEN_FAILURE;
        }
    }
    return ERROR_SUCCESS;
}

// Mirrors Read for output but has only a total deadline: multiplier times count plus constant,
// computed in 64 bits. With both fields 0 it waits until every byte is written.
DWORD SerialDevice::Write(const BYTE* buffer, DWORD count, DWORD* done) {
    const COMMTIMEOUTS t = m_Timeouts;
    std::optional<Clock::time_point> deadline;
    if (t.WriteTotalTimeoutMultiplier != 0 || t.WriteTotalTimeoutConstant != 0) {
        const auto total =
            std::uint64_t{t.WriteTotalTimeoutMultiplier} * count + t.WriteTotalTimeoutConstant;
        deadline = Clock::now() + Milliseconds(total);
    }
    *done = 0;
    while (*done < count) {
        const ssize_t put = ::write(m_Fd, buffer + *done, count - *done);
        if (put > 0) {
            *done += static_cast<DWORD>(put);
            continue;
        }
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put < 0 && errno != EAGAIN) {
            return ERROR_GEN_FAILURE;
        }
        const auto now = Clock::now();
        if (deadline && now >= *deadline) {
            break;
        }
        pollfd entry{m_Fd, POLLOUT, 0};
        const int ready = ::poll(&entry, 1, deadline ? PollMilliseconds(*deadline - now) : -1);
        if (ready < 0 && errno != EINTR) {
            return ERROR_GEN_FAILURE;
        }
        // A poll that returns without POLLOUT has reported only an error or hang-up condition, so
        // the write cannot go on.
        if (ready == 1 && (entry.revents & POLLOUT) == 0) {
            return ERROR_GEN_FAILURE;
        }
    }
    return ERROR_SUCCESS;
}

// Compares the driver's cumulative counters with the last snapshot and sets one flag for each
// counter that moved. It then advances the snapshot so each error is reported once; for example, a
// frame count going from 3 to 4 gives CE_FRAME.
DWORD SerialDevice::TakeLineErrors() {
    serial_icounter_struct now{};
    if (!m_HasCounters || ::ioctl(m_Fd, TIOCGICOUNT, &now) != 0) {
        return 0;
    }
    DWORD errors = 0;
    errors |= now.frame != m_Counters.frame ? CE_FRAME : 0;
    errors |= now.overrun != m_Counters.overrun ? CE_OVERRUN : 0;
    errors |= now.parity != m_Counters.parity ? CE_RXPARITY : 0;
    errors |= now.brk != m_Counters.brk ? CE_BREAK : 0;
    errors |= now.buf_overrun != m_Counters.bufferOverrun ? CE_RXOVER : 0;
    m_Counters = {now.frame, now.overrun, now.parity, now.brk, now.buf_overrun};
    return errors;
}

DWORD SerialDevice::ClearError(DWORD* errors, COMSTAT* stat) {
    int waiting = 0;
    int unsent = 0;
    // A hung-up device fails first. FIONREAD gives the bytes received but not yet read, and
    // TIOCOUTQ the bytes not yet sent.
    if (HungUp() || ::ioctl(m_Fd, FIONREAD, &waiting) != 0 ||
        ::ioctl(m_Fd, TIOCOUTQ, &unsent) != 0) {
        return ERROR_GEN_FAILURE;
    }
    const DWORD lineErrors = TakeLineErrors();
    if (errors != nullptr) {
        *errors = lineErrors;
    }
    if (stat != nullptr) {
        *stat = COMSTAT{};
        // Negative counts are clamped to 0, and the hold flags stay 0 because no state for them is
        // tracked.
        stat->cbInQue = static_cast<DWORD>(std::max(waiting, 0));
        stat->cbOutQue = static_cast<DWORD>(std::max(unsent, 0));
    }
    return ERROR_SUCCESS;
}

// Every request completes before its call returns, so the abort flags find nothing to abort.
DWORD SerialDevice::Purge(DWORD flags) {
    // Any unknown bit refuses the whole call before anything is flushed.
    constexpr DWORD kKnown = PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR;
    if ((flags & ~kKnown) != 0) {
        return ERROR_INVALID_PARAMETER;
    }
    const bool input = (flags & PURGE_RXCLEAR) != 0;
    const bool output = (flags & PURGE_TXCLEAR) != 0;
    // Flags that only abort succeed without touching the device.
    if (!input && !output) {
        return ERROR_SUCCESS;
    }
    const int queue = input && output ? TCIOFLUSH : input ? TCIFLUSH : TCOFLUSH;
    return ::tcflush(m_Fd, queue) == 0 ? ERROR_SUCCESS : ERROR_GEN_FAILURE;
}

// Fills a fixed capability record; only the current queue sizes vary, taken from the last
// SetupComm call.
void SerialDevice::GetProperties(COMMPROP& properties) const {
    properties = COMMPROP{};
    properties.wPacketLength = sizeof(COMMPROP);
    properties.wPacketVersion = 2;
    properties.dwServiceMask = SP_SERIALCOMM;
    properties.dwMaxBaud = BAUD_USER;
    properties.dwProvSubType = PST_RS232;
    properties.dwProvCapabilities = PCF_DTRDSR | PCF_RTSCTS | PCF_PARITY_CHECK | PCF_XONXOFF |
                                    PCF_SETXCHAR | PCF_TOTALTIMEOUTS | PCF_INTTIMEOUTS;
    properties.dwSettableParams =
        SP_PARITY | SP_BAUD | SP_DATABITS | SP_STOPBITS | SP_HANDSHAKING | SP_PARITY_CHECK;
    properties.dwSettableBaud = BAUD_075 | BAUD_110 | BAUD_134_5 | BAUD_150 | BAUD_300 | BAUD_600 |
                                BAUD_1200 | BAUD_1800 | BAUD_2400 | BAUD_4800 | BAUD_9600 |
                                BAUD_19200 | BAUD_38400 | BAUD_57600 | BAUD_115200 | BAUD_USER;
    properties.wSettableData = DATABITS_5 | DATABITS_6 | DATABITS_7 | DATABITS_8;
    properties.wSettableStopParity = STOPBITS_10 | STOPBITS_15 | STOPBITS_20 | PARITY_NONE |
                                     PARITY_ODD | PARITY_EVEN | PARITY_MARK | PARITY_SPACE;
    properties.dwCurrentTxQueue = m_OutQueue;
    properties.dwCurrentRxQueue = m_InQueue;
}

} // namespace win::detail
