// One open serial device: a terminal file descriptor in raw, non-blocking mode, held under an
// exclusive lock, with the communication settings that termios cannot hold. Member functions
// return an error code (ERROR_SUCCESS when they succeed).
#pragma once

#include "platform/win/files/detail/file_object.h"
#include "platform/win/serial/serial.h"

#include <filesystem>
#include <memory>
#include <termios.h>

namespace win::detail {

class SerialDevice final : public FileObject {
public:
    [[nodiscard]] static std::shared_ptr<SerialDevice> Open(const std::filesystem::path& path,
                                                            DWORD* error);
    ~SerialDevice() override;

    SerialDevice(const SerialDevice&) = delete;
    SerialDevice& operator=(const SerialDevice&) = delete;

    [[nodiscard]] DWORD GetState(DCB& dcb) const;
    [[nodiscard]] DWORD SetState(const DCB& dcb);
    void SetQueueSizes(DWORD input, DWORD output);
    [[nodiscard]] const COMMTIMEOUTS& Timeouts() const { return m_Timeouts; }
    void SetTimeouts(const COMMTIMEOUTS& timeouts) { m_Timeouts = timeouts; }
    [[nodiscard]] DWORD FileType() const override { return FILE_TYPE_CHAR; }
    [[nodiscard]] DWORD Read(BYTE* buffer, DWORD count, DWORD* done) override;
    [[nodiscard]] DWORD Write(const BYTE* buffer, DWORD count, DWORD* done) override;
    [[nodiscard]] DWORD ClearError(DWORD* errors, COMSTAT* stat);
    [[nodiscard]] DWORD Purge(DWORD flags);
    void GetProperties(COMMPROP& properties) const;

private:
    SerialDevice(int fd, const termios& original);
    [[nodiscard]] bool HungUp() const;
    [[nodiscard]] DWORD TakeLineErrors();

    int m_Fd;
    termios m_Original; // restored when the device is closed
    COMMTIMEOUTS m_Timeouts{};
    DWORD m_InQueue = 4096;
    DWORD m_OutQueue = 4096;
    // What termios has no place for.
    DWORD m_DtrControl = DTR_CONTROL_ENABLE;
    DWORD m_RtsControl = RTS_CONTROL_ENABLE;
    bool m_TXContinueOnXoff = false;
    WORD m_XonLim = 2048;
    WORD m_XoffLim = 512;
    char m_ErrorChar = 0;
    char m_EofChar = 0;
    char m_EvtChar = 0;
    // Line error counters at the last ClearCommError; absent where the driver keeps none.
    bool m_HasCounters = false;
    struct LineCounters {
        int frame = 0, overrun = 0, parity = 0, brk = 0, bufferOverrun = 0;
    };
    LineCounters m_Counters;
};

} // namespace win::detail
