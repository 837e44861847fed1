/*
 * Keeps a last-error code per thread and answers the error, message and time calls on top of it.
 * FormatMessageA looks the number up in a fixed table of texts and sets the last error on each
 * failure. The other functions only read or write the thread's code, or use the standard clock and
 * thread facilities.
 */
#include "platform/win/error.h"

#include <chrono>
#include <cstring>
#include <string_view>
#include <thread>

namespace win {

namespace {

// Each thread starts at ERROR_SUCCESS and sees only its own code, so one thread's failure never
// shows up in another thread's GetLastError.
thread_local DWORD t_lastError = ERROR_SUCCESS;

struct MessageText {
    DWORD id;
    std::string_view text;
};

// The texts of the errors our layer reports to code that shows them.
constexpr MessageText kMessageTexts[] = {
    {ERROR_SUCCESS, "The operation completed successfully."},
    {ERROR_INVALID_FUNCTION, "Incorrect function."},
    {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified."},
    {ERROR_TOO_MANY_OPEN_FILES, "The system cannot open the file."},
    {ERROR_ACCESS_DENIED, "Access is denied."},
    {ERROR_INVALID_HANDLE, "The handle is invalid."},
    {ERROR_GEN_FAILURE, "A device attached to the system is not functioning."},
    {ERROR_SHARING_VIOLATION,
     "The process cannot access the file because it is being used by another process."},
    {ERROR_NOT_SUPPORTED, "The request is not supported."},
    {ERROR_FILE_EXISTS, "The file exists."},
    {ERROR_INVALID_PARAMETER, "The parameter is incorrect."},
    {ERROR_BROKEN_PIPE, "The pipe has been ended."},
    {ERROR_DISK_FULL, "There is not enough space on the disk."},
    {ERROR_NEGATIVE_SEEK,
     "An attempt was made to move the file pointer before the beginning of the file."},
    {ERROR_ALREADY_EXISTS, "Cannot create a file when that file already exists."},
    {ERROR_FILENAME_EXCED_RANGE, "The filename or extension is too long."},
};

} // namespace

DWORD GetLastError() {
    return t_lastError;
}

void SetLastError(DWORD code) {
    t_lastError = code;
}

DWORD FormatMessageA(DWORD dwFlags, LPCVOID /*lpSource*/, DWORD dwMessageId, DWORD /*dwLanguageId*/,
                     LPSTR lpBuffer, DWORD nSize, va_list* /*Arguments*/) {
    // Any flag combination except exactly FROM_SYSTEM with IGNORE_INSERTS is refused, and so is a
    // null buffer; the source, language and arguments are never read.
    if (dwFlags != (FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS) ||
        lpBuffer == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    for (const MessageText& message : kMessageTexts) {
        if (message.id != dwMessageId) {
            continue;
        }
        // The returned length is the text plus "\r\n", and the trailing NUL needs one more byte,
        // hence the >=: a 30-character text answers 32 and needs an nSize of at least 33.
        const std::size_t length = message.text.size() + 2;
        if (length >= nSize) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        std::memcpy(lpBuffer, message.text.data(), message.text.size());
        std::memcpy(lpBuffer + message.text.size(), "\r\n", 3);
        return static_cast<DWORD>(length);
    }
    SetLastError(ERROR_MR_MID_NOT_FOUND);
    return 0;
}

DWORD GetTickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps only the low 32 bits of the millisecond count, which is where the wrap comes
    // from.
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void Sleep(DWORD milliseconds) {
    if (milliseconds == 0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace win
