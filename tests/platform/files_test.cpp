// Files through CreateFileA, ReadFile, WriteFile and their companions: dispositions, sharing,
// file types of things that are no regular file, positions and sizes, stale handles.
#include "platform/win/error.h"
#include "platform/win/files/files.h"
#include "platform/win/handle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace win;

namespace {

namespace fs = std::filesystem;

// Both access rights together, used wherever a case needs to read and write.
constexpr DWORD kReadWrite = GENERIC_READ | GENERIC_WRITE;
// Lets other opens read and write at the same time; delete sharing is not included.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE;

class FilesTest : public ::testing::Test {
protected:
    // The directory name carries the process id, so test processes running side by side do not
    // collide. It is wiped first, so that leftovers from an earlier run cannot change results.
    // Each test starts with old.txt holding "old" and an empty folder.
    void SetUp() override {
        m_Dir = fs::temp_directory_path() / ("win_files_" + std::to_string(::getpid()));
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir / "folder");
        std::ofstream(m_Dir / "old.txt", std::ios::binary) << "old";
    }
    void TearDown() override { fs::remove_all(m_Dir); }

    [[nodiscard]] std::string PathOf(const std::string& name) const {
        return (m_Dir / name).string();
    }
    // Every open passes FILE_ATTRIBUTE_NORMAL, with no security attributes and no template.
    [[nodiscard]] HANDLE Open(const std::string& name, DWORD access, DWORD share,
                              DWORD disposition) const {
        return CreateFileA(PathOf(name).c_str(), access, share, nullptr, disposition,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    // Reads the whole file as bytes. A missing file gives an empty string, so cases that expect no
    // file check is_regular_file instead of the contents.
    [[nodiscard]] std::string Contents(const std::string& name) const {
        std::ifstream in(m_Dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path m_Dir;
};

// One CreateFileA call and what it must leave behind. The open counts as successful exactly when
// lastError is ERROR_SUCCESS or ERROR_ALREADY_EXISTS.
struct OpenCase {
    const char* what;
    const char* name;
    DWORD access;
    DWORD disposition;
    DWORD lastError;           // after success as well as after failure
    const char* contentsAfter; // null: the file does not exist afterwards
};

// The expected codes follow the Win32 rules. CREATE_ALWAYS and OPEN_ALWAYS succeed over an
// existing file yet report ERROR_ALREADY_EXISTS. A failed CREATE_NEW leaves "old" untouched.
TEST_F(FilesTest, DispositionsAnswerAsTheSystemDoes) {
    const OpenCase cases[] = {
        {"new over existing", "old.txt", kReadWrite, CREATE_NEW, ERROR_FILE_EXISTS, "old"},
        {"new", "new.txt", kReadWrite, CREATE_NEW, ERROR_SUCCESS, ""},
        {"always over existing", "old.txt", kReadWrite, CREATE_ALWAYS, ERROR_ALREADY_EXISTS, ""},
        {"always", "new.txt", GENERIC_WRITE, CREATE_ALWAYS, ERROR_SUCCESS, ""},
        {"existing", "old.txt", GENERIC_READ, OPEN_EXISTING, ERROR_SUCCESS, "old"},
        {"missing", "new.txt", GENERIC_READ, OPEN_EXISTING, ERROR_FILE_NOT_FOUND, nullptr},
        {"missing folder", "none/x.txt", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND,
         nullptr},
        {"create in missing folder", "none/x.txt", kReadWrite, CREATE_ALWAYS, ERROR_PATH_NOT_FOUND,
         nullptr},
        {"file as folder", "old.txt/x.txt", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND,
         nullptr},
        {"open always existing", "old.txt", GENERIC_READ, OPEN_ALWAYS, ERROR_ALREADY_EXISTS, "old"},
        {"open always", "new.txt", GENERIC_READ, OPEN_ALWAYS, ERROR_SUCCESS, ""},
        {"truncate", "old.txt", GENERIC_WRITE, TRUNCATE_EXISTING, ERROR_SUCCESS, ""},
        {"truncate without write access", "old.txt", GENERIC_READ, TRUNCATE_EXISTING,
         ERROR_INVALID_PARAMETER, "old"},
        {"truncate missing", "new.txt", GENERIC_WRITE, TRUNCATE_EXISTING, ERROR_FILE_NOT_FOUND,
         nullptr},
        {"folder", "folder", GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED, nullptr},
        {"folder for writing", "folder", kReadWrite, OPEN_EXISTING, ERROR_ACCESS_DENIED, nullptr},
        {"no disposition", "new.txt", kReadWrite, 0, ERROR_INVALID_PARAMETER, nullptr},
        {"unknown disposition", "new.txt", kReadWrite, 6, ERROR_INVALID_PARAMETER, nullptr},
    };
    for (const OpenCase& c : cases) {
        // Rebuilds the directory for every case, so "new" and later "always" both start without
        // new.txt.
        SetUp();
        // Seeds a value no case expects, so a successful call that leaves the last error alone
        // fails the check against ERROR_SUCCESS.
        SetLastError(0xDEAD);
        const HANDLE handle = Open(c.name, c.access, kShareAll, c.disposition);
        const bool opened = handle != INVALID_HANDLE_VALUE;
        // Both codes mean the handle was returned; ERROR_ALREADY_EXISTS only reports that the file
        // was already there.
        const bool expectOpened =
            c.lastError == ERROR_SUCCESS || c.lastError == ERROR_ALREADY_EXISTS;
        EXPECT_EQ(opened, expectOpened) << c.what;
        EXPECT_EQ(GetLastError(), c.lastError) << c.what;
        if (opened) {
            EXPECT_EQ(GetFileType(handle), FILE_TYPE_DISK) << c.what;
            EXPECT_TRUE(CloseHandle(handle)) << c.what;
        }
        // For "folder", the directory still exists afterwards, but it is no regular file, so the
        // check passes. For "none/x.txt", nothing may have been created.
        if (c.contentsAfter == nullptr) {
            EXPECT_FALSE(fs::is_regular_file(m_Dir / c.name)) << c.what;
        } else {
            EXPECT_EQ(Contents(c.name), c.contentsAfter) << c.what;
        }
    }
    // A null path is refused outright, with ERROR_INVALID_PARAMETER rather than a not-found code.
    EXPECT_EQ(CreateFileA(nullptr, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // The device namespace holds serial ports only.
    EXPECT_EQ(CreateFileA("\\\\.\\PIPE\\x", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    // A pipe name under the device namespace reads as a missing file, not as an invalid name.
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

// A first open that stays held while a second open is tried; conflict says whether the sharing
// modes exclude each other.
struct ShareCase {
    const char* what;
    DWORD firstAccess, firstShare;
    DWORD secondAccess, secondShare, secondDisposition;
    bool conflict;
};

TEST_F(FilesTest, ASecondOpenThatTheSharingExcludesIsRefusedAndTouchesNothing) {
    const ShareCase cases[] = {
        {"exclusive, then reader", GENERIC_READ, 0, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING,
         true},
        {"exclusive, then a truncating create", GENERIC_READ, 0, kReadWrite, FILE_SHARE_READ,
         CREATE_ALWAYS, true},
        {"readers denying writers", GENERIC_READ, FILE_SHARE_READ, GENERIC_READ, FILE_SHARE_READ,
         OPEN_EXISTING, false},
        {"writer denying writers, then reader", kReadWrite, FILE_SHARE_READ, GENERIC_READ,
         FILE_SHARE_READ, OPEN_EXISTING, true},
        {"reader, then exclusive", GENERIC_READ, FILE_SHARE_READ, GENERIC_READ, 0, OPEN_EXISTING,
         true},
        {"both share everything", kReadWrite, kShareAll, kReadWrite, kShareAll, OPEN_EXISTING,
         false},
    };
    for (const ShareCase& c : cases) {
        // Restores old.txt to "old" for every case, including those where a second open truncated
        // it.
        SetUp();
        const HANDLE first = Open("old.txt", c.firstAccess, c.firstShare, OPEN_EXISTING);
        ASSERT_NE(first, INVALID_HANDLE_VALUE) << c.what;
        const HANDLE second = Open("old.txt", c.secondAccess, c.secondShare, c.secondDisposition);
        if (c.conflict) {
            EXPECT_EQ(second, INVALID_HANDLE_VALUE) << c.what;
            EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION) << c.what;
            // A refused CREATE_ALWAYS must not truncate, so the file still reads "old".
            EXPECT_EQ(Contents("old.txt"), "old") << c.what;
        } else {
            EXPECT_NE(second, INVALID_HANDLE_VALUE) << c.what;
            CloseHandle(second);
        }
        // Once the first is closed, nothing stands in the way.
        ASSERT_TRUE(CloseHandle(first)) << c.what;
        // The same second open now succeeds, which shows that the refusal came from the first
        // handle alone. In the truncating case this open does empty the file, which the next SetUp
        // repairs.
        const HANDLE later = Open("old.txt", c.secondAccess, c.secondShare, c.secondDisposition);
        EXPECT_NE(later, INVALID_HANDLE_VALUE) << c.what;
        CloseHandle(later);
    }
}

TEST_F(FilesTest, PipesAndDevicesOpenAtOnceAndSayWhatTheyAre) {
    // Creates a named pipe, readable and writable by the owner only.
    ASSERT_EQ(::mkfifo(PathOf("fifo").c_str(), 0600), 0);

    // No writer: the open does not wait for one, and a read ends at once.
    const HANDLE fifo = Open("fifo", GENERIC_READ, kShareAll, OPEN_EXISTING);
    ASSERT_NE(fifo, INVALID_HANDLE_VALUE) << GetLastError();
    EXPECT_EQ(GetFileType(fifo), FILE_TYPE_PIPE);
    char byte = 0;
    // Seeded non-zero so that the zero checked below must have been written by ReadFile.
    DWORD count = 7;
    EXPECT_TRUE(ReadFile(fifo, &byte, 1, &count, nullptr));
    EXPECT_EQ(count, 0u);
    LARGE_INTEGER size{};
    // A pipe has neither a size nor a position, so both calls fail with ERROR_INVALID_FUNCTION.
    EXPECT_FALSE(GetFileSizeEx(fifo, &size));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FUNCTION);
    EXPECT_FALSE(SetFilePointerEx(fifo, size, nullptr, FILE_BEGIN));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FUNCTION);
    CloseHandle(fifo);

    // No reader: a writer is refused rather than kept waiting.
    EXPECT_EQ(Open("fifo", GENERIC_WRITE, kShareAll, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    // Opening the pipe to write with no reader reports a missing file.
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    const HANDLE null = CreateFileA("/dev/null", kReadWrite, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(null, INVALID_HANDLE_VALUE);
    // /dev/null is a character device. Writes to it report every byte as written, 3 for "abc".
    EXPECT_EQ(GetFileType(null), FILE_TYPE_CHAR);
    count = 0;
    EXPECT_TRUE(WriteFile(null, "abc", 3, &count, nullptr));
    EXPECT_EQ(count, 3u);
    CloseHandle(null);

    // Asking by name opens nothing either.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // Seeded with 99 so that the fifo's reported size of 0 must come from the call.
    data.nFileSizeLow = 99;
    ASSERT_TRUE(GetFileAttributesExA(PathOf("fifo").c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_EQ(data.nFileSizeLow, 0u);
    ASSERT_TRUE(GetFileAttributesExA(PathOf("folder").c_str(), GetFileExInfoStandard, &data));
    EXPECT_NE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    ASSERT_TRUE(GetFileAttributesExA(PathOf("old.txt").c_str(), GetFileExInfoStandard, &data));
    // A regular file reports exactly FILE_ATTRIBUTE_NORMAL and no other flag; its size is the 3
    // bytes of "old".
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(data.nFileSizeLow, 3u);
    // A missing parent folder gives ERROR_PATH_NOT_FOUND, not ERROR_FILE_NOT_FOUND.
    EXPECT_FALSE(GetFileAttributesExA(PathOf("none/x").c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(FilesTest, WritesReadBackThroughPositionsAndSizes) {
    // Share mode 0 makes this handle exclusive for the whole test.
    const HANDLE file = Open("data.bin", kReadWrite, 0, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD count = 0;
    ASSERT_TRUE(WriteFile(file, "hello world", 11, &count, nullptr));
    EXPECT_EQ(count, 11u);

    LARGE_INTEGER size{};
    ASSERT_TRUE(GetFileSizeEx(file, &size));
    EXPECT_EQ(size.QuadPart, 11);

    LARGE_INTEGER distance{};
    LARGE_INTEGER position{};
    distance.QuadPart = 6;
    // Offset 6 skips "hello ", so the next read starts at "world".
    ASSERT_TRUE(SetFilePointerEx(file, distance, &position, FILE_BEGIN));
    EXPECT_EQ(position.QuadPart, 6);
    char text[32] = {};
    // Asks for 32 bytes but gets the 5 that remain; a short read at the end still succeeds.
    ASSERT_TRUE(ReadFile(file, text, sizeof text, &count, nullptr));
    EXPECT_EQ(std::string(text, count), "world");
    ASSERT_TRUE(ReadFile(file, text, sizeof text, &count, nullptr)); // at the end
    EXPECT_EQ(count, 0u);

    distance.QuadPart = -3;
    // From the end of an 11-byte file, -3 lands on 8.
    ASSERT_TRUE(SetFilePointerEx(file, distance, &position, FILE_END));
    EXPECT_EQ(position.QuadPart, 8);
    distance.QuadPart = -20;
    // From 8, a move of -20 would reach -12, so it is refused with ERROR_NEGATIVE_SEEK.
    EXPECT_FALSE(SetFilePointerEx(file, distance, &position, FILE_CURRENT));
    EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
    // The move methods are FILE_BEGIN, FILE_CURRENT and FILE_END (0 to 2), so 3 is an invalid
    // parameter.
    EXPECT_FALSE(SetFilePointerEx(file, distance, &position, 3));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    distance.QuadPart = 0;
    ASSERT_TRUE(SetFilePointerEx(file, distance, &position, FILE_CURRENT));
    EXPECT_EQ(position.QuadPart, 8); // the failed moves left it where it was

    // Past 4 GiB the high part carries the size (the file stays sparse).
    distance.QuadPart = (LONGLONG{1} << 32) + 5;
    // 2^32 + 5 splits into HighPart 1 and LowPart 5. SetEndOfFile grows the file to the current
    // position.
    ASSERT_TRUE(SetFilePointerEx(file, distance, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(file));
    ASSERT_TRUE(GetFileSizeEx(file, &size));
    EXPECT_EQ(size.HighPart, 1);
    EXPECT_EQ(size.LowPart, 5u);
    // u.LowPart is the same storage as LowPart, so both read 5.
    EXPECT_EQ(size.u.LowPart, 5u);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(GetFileAttributesExA(PathOf("data.bin").c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(data.nFileSizeHigh, 1u);
    EXPECT_EQ(data.nFileSizeLow, 5u);

    distance.QuadPart = 5;
    // Cutting back to offset 5 keeps only "hello" of the 11 bytes written.
    ASSERT_TRUE(SetFilePointerEx(file, distance, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(file));
    ASSERT_TRUE(CloseHandle(file));
    EXPECT_EQ(Contents("data.bin"), "hello");
}

TEST_F(FilesTest, AccessThatWasNotAskedForIsDenied) {
    const HANDLE reader = Open("old.txt", GENERIC_READ, kShareAll, OPEN_EXISTING);
    const HANDLE writer = Open("old.txt", GENERIC_WRITE, kShareAll, OPEN_EXISTING);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    char byte = 'x';
    DWORD count = 0;
    EXPECT_FALSE(WriteFile(reader, &byte, 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(SetEndOfFile(reader));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(ReadFile(writer, &byte, 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // The address of count is passed only as a non-null OVERLAPPED pointer, and the call is
    // expected to fail with ERROR_INVALID_PARAMETER.
    EXPECT_FALSE(ReadFile(reader, &byte, 1, &count, reinterpret_cast<LPOVERLAPPED>(&count)));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    CloseHandle(reader);
    CloseHandle(writer);
    EXPECT_EQ(Contents("old.txt"), "old");
}

TEST_F(FilesTest, AStaleHandleFailsEveryCall) {
    const HANDLE file = Open("old.txt", kReadWrite, kShareAll, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(CloseHandle(file));
    // The same checks run for a closed handle, INVALID_HANDLE_VALUE and a null handle.
    for (const HANDLE handle : {file, INVALID_HANDLE_VALUE, HANDLE{nullptr}}) {
        char byte = 0;
        // Seeded with 5 so the check shows that a failed read zeroes the count.
        DWORD count = 5;
        LARGE_INTEGER value{};
        SetLastError(0);
        EXPECT_FALSE(ReadFile(handle, &byte, 1, &count, nullptr));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        EXPECT_EQ(count, 0u);
        EXPECT_FALSE(WriteFile(handle, &byte, 1, &count, nullptr));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        // Reset because FILE_TYPE_UNKNOWN alone does not prove failure; the error code must come
        // from GetFileType itself.
        SetLastError(0);
        EXPECT_EQ(GetFileType(handle), FILE_TYPE_UNKNOWN);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        // For these three, only the error left by the last one is checked.
        EXPECT_FALSE(GetFileSizeEx(handle, &value));
        EXPECT_FALSE(SetFilePointerEx(handle, value, nullptr, FILE_BEGIN));
        EXPECT_FALSE(SetEndOfFile(handle));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        EXPECT_FALSE(CloseHandle(handle));
    }
    EXPECT_EQ(Contents("old.txt"), "old");
}

TEST(FormatMessageTest, GivesTheSystemTextOfAnError) {
    constexpr DWORD kFlags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    char text[128];
    const DWORD length =
        FormatMessageA(kFlags, nullptr, ERROR_FILE_NOT_FOUND, 0, text, sizeof text, nullptr);
    // The system text ends in CRLF. The returned length leaves out the terminator, which is still
    // written right after it.
    EXPECT_EQ(std::string(text, length), "The system cannot find the file specified.\r\n");
    EXPECT_EQ(text[length], '\0');
    // An error number that has no system text gives 0 and ERROR_MR_MID_NOT_FOUND.
    EXPECT_EQ(FormatMessageA(kFlags, nullptr, 0xC0DE, 0, text, sizeof text, nullptr), 0u);
    EXPECT_EQ(GetLastError(), ERROR_MR_MID_NOT_FOUND);
    // A 10-character buffer cannot hold the text, so nothing is returned and the error is
    // ERROR_INSUFFICIENT_BUFFER.
    EXPECT_EQ(FormatMessageA(kFlags, nullptr, ERROR_FILE_NOT_FOUND, 0, text, 10, nullptr), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

} // namespace
