// CComport: the serial link to the phone's boot loader. Primitives (open, configure, exact-count
// reads with one total time-out, writes, purge, progress), the loader protocol and the port search
// are all operations of this one class; the port listing helpers are free functions beside it.
// It needs no window: the window takes part only through the link's observer.
#pragma once

#include "firmware/link_failure.h"
#include "firmware/link_observer.h"
#include "platform/win/types.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vcl {
class TProgressBar;
}

class CComport {
public:
    CComport();
    // Destruction leaves the port as it is: the process end releases it.
    ~CComport() = default;
    CComport(const CComport&) = delete;
    CComport& operator=(const CComport&) = delete;

    // Primitives.
    [[nodiscard]] bool Open_Port(const std::string& name);
    void Close_Port();
    [[nodiscard]] bool Set_Comm_State(win::DWORD baud);
    [[nodiscard]] bool Read_Data(std::uint8_t* dest, win::DWORD count, win::DWORD timeoutMs);
    [[nodiscard]] bool Write_Data(const std::uint8_t* src, win::DWORD count);
    [[nodiscard]] win::DWORD Get_InQueue();
    [[nodiscard]] bool Purge_Port();
    void Wait_Ms(win::DWORD milliseconds);
    [[nodiscard]] bool Wait_Byte(std::uint8_t expected, win::DWORD timeoutMs);

    // The window's bar, bound once; the window's observer of this link draws the progress there.
    bool Set_Progress_Bar(vcl::TProgressBar* bar);
    [[nodiscard]] vcl::TProgressBar* ProgressBar() const { return m_ProgressBar; }
    // Progress, the turn of whoever waits on this thread, and alerts go to `observer`.
    void Set_Observer(TLinkObserver* observer) { m_Observer = observer; }
    // Once `abort` is set every port access and pause fails at once, as interrupted; a read
    // already waiting ends at its time-out.
    void Set_Abort(const std::atomic<bool>* abort) { m_Abort = abort; }
    bool Init_Progress(int maximum);
    bool Step_Progress(int increment);

    // Boot-loader protocol.
    [[nodiscard]] bool Confirm_Command(std::uint8_t command);
    [[nodiscard]] bool Sync_Boot();
    [[nodiscard]] bool Erase_Flash(std::uint32_t length);
    [[nodiscard]] bool Send_Data(std::uint32_t length, const std::uint8_t* data,
                                 std::uint32_t block, int checksum);
    [[nodiscard]] bool Get_National_Code(std::uint8_t& dest);
    [[nodiscard]] bool Set_National_Code(std::uint8_t code);
    bool Finish_Download();

    // Port search: polls the serial-device listing until a loader answers on some port, which
    // then stays open. A listed port that refuses to open is explained to `report`, once per
    // port and cause in each search.
    [[nodiscard]] bool Detect_Port(std::uint16_t& port);
    void SetRefusalReporter(std::function<void(const std::string&)> report) {
        m_RefusalReporter = std::move(report);
    }

    [[nodiscard]] bool IsOpen() const { return m_Handle != win::INVALID_HANDLE_VALUE; }

    // The first fault since the port was opened or the record was cleared.
    [[nodiscard]] const TLinkFailure& Failure() const { return m_Failure; }
    void ClearFailure() { m_Failure = {}; }

private:
    bool WriteByte(std::uint8_t byte) { return Write_Data(&byte, 1); }
    bool ReadByte(std::uint8_t& byte, win::DWORD timeoutMs) {
        return Read_Data(&byte, 1, timeoutMs);
    }
    bool WriteLength(std::uint32_t length);
    // Reads wait `readMs` in all (0: until the count arrives); writes are bounded by their size.
    [[nodiscard]] bool SetTimeouts(win::DWORD readMs);
    // False when the exchange was stopped from outside.
    [[nodiscard]] bool BeforePortAccess();
    // Keeps the first fault only; answers false so that callers can return it.
    bool Fails(TLinkFault fault, std::uint8_t byte = 0);
    bool Expect(std::uint8_t byte, std::uint8_t expected);

    win::HANDLE m_Handle;
    vcl::TProgressBar* m_ProgressBar;
    std::function<void(const std::string&)> m_RefusalReporter;
    TLinkObserver* m_Observer = nullptr;
    TLinkFailure m_Failure;
    const std::atomic<bool>* m_Abort = nullptr;
};

// Result codes of Enum_Com_Ports.
inline constexpr int kEnumOk = 0;
inline constexpr int kEnumBadArguments = 1;
inline constexpr int kEnumNoPort = 2;
inline constexpr int kEnumTooMany = 3;
inline constexpr int kEnumNoRegistry = 4;

inline constexpr std::uint32_t kMaxComCandidates = 255;

// "\\.\COMn".
[[nodiscard]] std::string ComDeviceName(std::uint16_t port);
// "COMn", as people name the port.
[[nodiscard]] std::string ComPortName(std::uint16_t port);
[[nodiscard]] int Enum_Com_Ports(std::uint16_t* values, std::uint32_t* count);
[[nodiscard]] int Enum_Serial_Registry(std::vector<std::uint16_t>& list);
[[nodiscard]] bool Is_Com_Name(const std::string& text);
[[nodiscard]] bool Probe_Com_Port(std::uint16_t port, win::DWORD subtype);
