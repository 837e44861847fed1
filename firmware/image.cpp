/*
 * Holds the process-wide image name, buffer and size, together with helpers for the image's byte
 * sums, the two-byte transfer checksum and the local-time text used in messages and file names.
 * Every conversion to local time goes through one mutex, because the C library's result is shared
 * by every thread.
 */
#include "firmware/image.h"

#include <array>
#include <cstdio>
#include <mutex>

std::string Image_File_Name;
// Fixed capacity: the image never grows past kImageBufferCapacity bytes.
std::uint8_t Image_Buffer[kImageBufferCapacity];
std::int32_t Image_Size = 0;

ImageSums SumImageBytes(std::span<const std::uint8_t> bytes) {
    ImageSums sums;
    for (const std::uint8_t byte : bytes) {
        sums.Add(byte);
    }
    return sums;
}

// c0 XORs the bytes at even offsets and c1 those at odd ones. For bytes 01 02 03 04, c0 = 01^03 =
// 02 and c1 = 02^04 = 06.
TransferChecksum ComputeTransferChecksum(const std::uint8_t* data, std::uint32_t length) {
    TransferChecksum sum;
    for (std::uint64_t i = 0; i < length; i += 2) {
        sum.c0 ^= data[i];
        sum.c1 ^= data[i + 1];
    }
    return sum;
}

namespace {

// The C library's result is shared by every thread; the station's phones ask from several.
std::tm LocalTime(std::time_t when) {
    // The lock holds until the shared result has been copied. A failed conversion gives an
    // all-zero time.
    static std::mutex sharedResult;
    const std::lock_guard lock(sharedResult);
    const std::tm* shared = std::localtime(&when);
    return shared != nullptr ? *shared : std::tm{};
}

} // namespace

// The % 7 and % 12 keep the name lookups in range. The text ends with a newline.
std::string FormatTimeText(std::time_t when) {
    static constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed",
                                                         "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> kMonths = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::tm local = LocalTime(when);
    char text[64];
    std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d %04d\n", kDays[local.tm_wday % 7],
                  kMonths[local.tm_mon % 12], local.tm_mday, local.tm_hour, local.tm_min,
                  local.tm_sec, local.tm_year + 1900);
    return text;
}

// Gives fourteen digits with a dash after the eighth. Names built from it sort by time.
std::string FileTimeText(std::time_t when) {
    const std::tm local = LocalTime(when);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::string CurrentTimeText() {
    return FormatTimeText(std::time(nullptr));
}

// Finds the last dot, backslash or colon, and takes the extension only when that character is a
// dot. "a.bin" gives ".bin", but "dir.v2\\image" gives nothing.
std::string ExtractFileExt(const std::string& fileName) {
    const std::size_t dot = fileName.find_last_of(".\\:");
    if (dot == std::string::npos || fileName[dot] != '.') {
        return {};
    }
    return fileName.substr(dot);
}
