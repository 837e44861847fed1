// The serial functions over a pseudo-terminal with the loader double on its far end.
#include "platform/win/error.h"
#include "platform/win/serial/serial.h"
#include "tests/support/loader_fixture.h"
#include "tests/support/scripted_host.h"
#include "tests/support/wait_until.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace serialtest {
namespace {

using namespace win;
using Clock = std::chrono::steady_clock;

// Returns the number of bytes waiting in the handle's input queue, taken from the COMSTAT that
// ClearCommError fills; every call also expects that no line errors were recorded.
DWORD InputQueue(HANDLE handle) {
    COMSTAT stat{};
    DWORD errors = 0;
    EXPECT_TRUE(ClearCommError(handle, &errors, &stat));
    EXPECT_EQ(errors, 0u);
    return stat.cbInQue;
}

// Bytes reach the terminal side's queue through the kernel's buffers a little later.
bool WaitForInputQueue(HANDLE handle, DWORD count) {
    // Polls every 2 ms for up to 5 s and returns whether the exact count was seen, so a test can
    // wait for an echo instead of sleeping.
    return polling::WaitUntil([&] { return InputQueue(handle) == count; }, std::chrono::seconds(5),
                              std::chrono::milliseconds(2));
}

class SerialPrimitivesTest : public LoaderTest {};

TEST_F(SerialPrimitivesTest, ReadReturnsWhatArrivedWhenTheTotalTimeOutPasses) {
    StartLoader(DefaultOptions());
    ScriptedHost host(kPort);
    ASSERT_TRUE(host.IsOpen()) << host.OpenError();
    ASSERT_TRUE(host.Write('X')); // the loader echoes one byte, then waits for 0xA3

    for (const DWORD timeoutMs : {50u, 100u, 300u}) {
        const auto start = Clock::now();
        const auto bytes = host.Read(4, timeoutMs);
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        // The echo of the Write above is still queued for the first read, so the 50 ms read
        // returns that one byte even though it asked for 4. The loader then sends nothing, so the
        // longer reads come back empty.
        if (timeoutMs == 50) {
            EXPECT_EQ(bytes, std::vector<std::uint8_t>{'X'});
        } else {
            EXPECT_TRUE(bytes.empty());
        }
        // Each read must last about its full total timeout: the 1 ms below it allows for clock
        // rounding, and the 1500 ms above it allows for a busy machine.
        EXPECT_GE(elapsed, timeoutMs - 1);
        EXPECT_LT(elapsed, timeoutMs + 1500) << "the machine is loaded, but not this much";
    }
}

TEST_F(SerialPrimitivesTest, ExactCountsGoBothWays) {
    auto options = DefaultOptions();
    options.progress = {0, 10, 20, 30, 100};
    StartLoader(options);
    ScriptedHost host(kPort);
    ASSERT_TRUE(host.IsOpen());
    ASSERT_TRUE(host.Write('V'));
    ASSERT_TRUE(host.Confirm('V'));
    const std::uint8_t length[] = {0x10, 0x27, 0, 0};
    // written starts at 99 so the check shows that WriteFile really stored the count.
    DWORD written = 99;
    ASSERT_TRUE(WriteFile(host.Handle(), length, 4, &written, nullptr));
    EXPECT_EQ(written, 4u);
    // The reply is the five progress values set in the options, in order, followed by one more
    // byte from the loader.
    EXPECT_EQ(host.Read(6, 2000), (std::vector<std::uint8_t>{0, 10, 20, 30, 100, 0xA5}));

    // A write of nothing succeeds and writes nothing.
    written = 99;
    EXPECT_TRUE(WriteFile(host.Handle(), nullptr, 0, &written, nullptr));
    EXPECT_EQ(written, 0u);
}

TEST_F(SerialPrimitivesTest, PurgeDiscardsWaitingInputAndTheQueueCountShowsIt) {
    StartLoader(DefaultOptions());
    ScriptedHost host(kPort);
    ASSERT_TRUE(host.IsOpen());
    EXPECT_EQ(InputQueue(host.Handle()), 0u);
    ASSERT_TRUE(host.Write('X'));
    // The loader's echo of X has to arrive before the purge, or the purge would have nothing to
    // discard.
    ASSERT_TRUE(WaitForInputQueue(host.Handle(), 1));

    EXPECT_TRUE(PurgeComm(host.Handle(), PURGE_TXCLEAR | PURGE_RXCLEAR));
    EXPECT_EQ(InputQueue(host.Handle()), 0u);
    // A read after the purge also finds nothing, which shows the byte was dropped and not just
    // left out of the count.
    EXPECT_TRUE(host.Read(1, 100).empty());
}

TEST_F(SerialPrimitivesTest, LineSettingsRoundTripAndKeepWhatTheLinkLeavesAlone) {
    StartLoader(DefaultOptions());
    ScriptedHost host(kPort); // sets 115200 8N1, no flow control, DTR and RTS off
    ASSERT_TRUE(host.IsOpen());
    DCB before{};
    ASSERT_TRUE(GetCommState(host.Handle(), &before));
    EXPECT_EQ(before.BaudRate, CBR_115200);
    EXPECT_EQ(before.ByteSize, 8);
    EXPECT_EQ(before.Parity, NOPARITY);
    EXPECT_EQ(before.StopBits, ONESTOPBIT);
    EXPECT_EQ(before.fDtrControl, DTR_CONTROL_DISABLE);
    EXPECT_EQ(before.fRtsControl, RTS_CONTROL_DISABLE);
    // The three flow-control flags are ORed together, so any one of them being set fails the
    // check.
    EXPECT_EQ(before.fOutX | before.fInX | before.fOutxCtsFlow, 0u);

    DCB changed = before;
    changed.BaudRate = CBR_9600;
    changed.StopBits = TWOSTOPBITS; // a pseudo-terminal keeps no parity, but stop bits
    // These character and limit fields must come back unchanged from GetCommState below, along
    // with the baud rate and stop bits.
    changed.XonChar = 0x11;
    changed.XoffChar = 0x13;
    changed.XonLim = 100;
    changed.XoffLim = 200;
    changed.EofChar = 0x1A;
    ASSERT_TRUE(SetCommState(host.Handle(), &changed));
    DCB after{};
    ASSERT_TRUE(GetCommState(host.Handle(), &after));
    EXPECT_EQ(after.BaudRate, CBR_9600);
    EXPECT_EQ(after.StopBits, TWOSTOPBITS);
    EXPECT_EQ(after.XonChar, 0x11);
    EXPECT_EQ(after.XoffChar, 0x13);
    EXPECT_EQ(after.XonLim, 100);
    EXPECT_EQ(after.XoffLim, 200);
    EXPECT_EQ(after.EofChar, 0x1A);

    // What the device cannot do is refused and changes nothing.
    DCB refused = after;
    refused.fOutxDsrFlow = 1;
    // The baud rate is changed in the same call so that, after the refusal, the rate still reading
    // 9600 shows no part of the structure was applied.
    refused.BaudRate = CBR_115200;
    // Cleared first so the error code checked next can only come from this call.
    SetLastError(0);
    EXPECT_FALSE(SetCommState(host.Handle(), &refused));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    ASSERT_TRUE(GetCommState(host.Handle(), &after));
    EXPECT_EQ(after.BaudRate, CBR_9600);
}

TEST_F(SerialPrimitivesTest, PropertiesReportAnRs232PortAndTheRequestedQueues) {
    StartLoader(DefaultOptions());
    ScriptedHost host(kPort);
    ASSERT_TRUE(host.IsOpen());
    ASSERT_TRUE(SetupComm(host.Handle(), 1024, 1024));
    COMMPROP properties{};
    ASSERT_TRUE(GetCommProperties(host.Handle(), &properties));
    EXPECT_EQ(properties.dwProvSubType, PST_RS232);
    EXPECT_EQ(properties.dwServiceMask, SP_SERIALCOMM);
    EXPECT_EQ(properties.dwCurrentRxQueue, 1024u);
    EXPECT_EQ(properties.dwCurrentTxQueue, 1024u);

    // The fields in order are read interval, read multiplier, read constant, write multiplier and
    // write constant, so 1234 is the read total constant checked below.
    COMMTIMEOUTS set{0, 0, 1234, 0, 0};
    COMMTIMEOUTS got{};
    ASSERT_TRUE(SetCommTimeouts(host.Handle(), &set));
    ASSERT_TRUE(GetCommTimeouts(host.Handle(), &got));
    EXPECT_EQ(got.ReadTotalTimeoutConstant, 1234u);
}

TEST_F(SerialPrimitivesTest, APortHeldByOneProcessIsRefusedToAnother) {
    StartLoader(DefaultOptions());
    ScriptedHost host(kPort);
    ASSERT_TRUE(host.IsOpen());

    // The second open happens in a child process. The child exits with the error code, or with 100
    // if the open succeeded, and _exit skips the test framework's exit handlers in the child.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const HANDLE second = CreateFileA("\\\\.\\COM107", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                          OPEN_EXISTING, 0, nullptr);
        ::_exit(second == INVALID_HANDLE_VALUE ? static_cast<int>(GetLastError()) : 100);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // An exit status holds only 8 bits, and the error code compared here fits in them.
    EXPECT_EQ(static_cast<DWORD>(WEXITSTATUS(status)), ERROR_ACCESS_DENIED);

    // Within the process too; and once closed, the port opens again.
    ScriptedHost again(kPort);
    EXPECT_EQ(again.OpenError(), ERROR_ACCESS_DENIED);
    // Closing the first handle directly frees the port, so the next open in the same process
    // succeeds.
    ASSERT_TRUE(CloseHandle(host.Handle()));
    ScriptedHost later(kPort);
    EXPECT_TRUE(later.IsOpen()) << later.OpenError();
}

// One failed open: the name passed to CreateFileA, its creation disposition, and the error
// GetLastError must then report.
struct OpenCase {
    const char* name;
    DWORD disposition;
    DWORD error;
};

TEST(SerialOpenTest, NamesThatDoNotReachAWorkingPortFailWithTheirError) {
    TempPortDir dir;
    std::filesystem::create_symlink("/dev/null", dir.Path() / "com200"); // not a terminal
    // com201 points at a path inside the directory that is never created, which makes it a
    // dangling link.
    std::filesystem::create_symlink(dir.Path() / "gone", dir.Path() / "com201");
    // COM200 is listed twice because the disposition changes the error: OPEN_EXISTING reaches the
    // device and fails on it, while CREATE_ALWAYS gives ERROR_INVALID_PARAMETER.
    const OpenCase cases[] = {
        {"\\\\.\\COM4000", OPEN_EXISTING, ERROR_FILE_NOT_FOUND}, // no device for the number
        {"\\\\.\\COM201", OPEN_EXISTING, ERROR_FILE_NOT_FOUND},  // a link to nothing
        {"\\\\.\\COM0", OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
        {"\\\\.\\LPT1", OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
        {"/tmp", OPEN_EXISTING, ERROR_ACCESS_DENIED},        // a folder is no file
        {"\\\\.\\COM200", OPEN_EXISTING, ERROR_GEN_FAILURE}, // opens, but is no serial device
        {"\\\\.\\COM200", CREATE_ALWAYS, ERROR_INVALID_PARAMETER},
    };
    for (const OpenCase& c : cases) {
        // Reset before each open so that a stale code left by an earlier case cannot make a case
        // pass.
        SetLastError(0);
        const HANDLE handle = CreateFileA(c.name, GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                          c.disposition, 0, nullptr);
        EXPECT_EQ(handle, INVALID_HANDLE_VALUE) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
}

TEST_F(SerialPrimitivesTest, AClosedHandleIsRefusedEverywhere) {
    StartLoader(DefaultOptions());
    // Opened directly with CreateFileA so that the exact handle value can be reused after it is
    // closed.
    const HANDLE handle = CreateFileA("\\\\.\\COM107", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(CloseHandle(handle));

    std::uint8_t byte = 0;
    DWORD count = 0;
    DCB dcb{};
    EXPECT_FALSE(CloseHandle(handle));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(ReadFile(handle, &byte, 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // A failing GetCommState is only checked for its result; PurgeComm with a null handle must
    // then set ERROR_INVALID_HANDLE again.
    EXPECT_FALSE(GetCommState(handle, &dcb));
    EXPECT_FALSE(PurgeComm(nullptr, PURGE_RXCLEAR));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(SerialPrimitivesTest, ADeviceThatGoesAwayFailsTheNextRead) {
    StartLoader(DefaultOptions());
    ScriptedHost host(kPort);
    ASSERT_TRUE(host.IsOpen());
    // The loader is stopped and waited for, so the far end is gone before the read starts.
    m_Loader->Stop();
    m_Loader->Wait();
    std::uint8_t byte = 0;
    DWORD count = 0;
    // A read total timeout of 2 s bounds how long the read can wait.
    COMMTIMEOUTS timeouts{0, 0, 2000, 0, 0};
    SetCommTimeouts(host.Handle(), &timeouts);
    EXPECT_FALSE(ReadFile(host.Handle(), &byte, 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_GEN_FAILURE);
    COMSTAT stat{};
    // After the failed read, ClearCommError fails as well, here called with a null errors pointer.
    EXPECT_FALSE(ClearCommError(host.Handle(), nullptr, &stat));
}

} // namespace
} // namespace serialtest
