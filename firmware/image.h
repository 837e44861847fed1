// The firmware image: process-wide storage, the start-up test's arithmetic and the transfer
// checksum. The window-facing steps (message boxes, ending the process) live in TForm1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <span>
#include <string>

inline constexpr const char* kFixedImageFileName = "M640-ZARV-PH-Z103-0-V4_8_0.bin";
inline constexpr std::size_t kImageBufferCapacity = 16 * 1024 * 1024;
inline constexpr std::uint32_t kImageTestValue = 0x42C1DC00;

// Process-wide image state; zero or empty at process start.
extern std::string Image_File_Name;
extern std::uint8_t Image_Buffer[kImageBufferCapacity];
extern std::int32_t Image_Size;

// The two sums of the start-up test over one file's bytes: A adds bytes as 0..255, B as
// -128..127, both modulo 2^32.
struct ImageSums {
    std::uint32_t unsignedSum = 0;
    std::uint32_t signedSum = 0;
    [[nodiscard]] std::uint32_t Value() const { return unsignedSum ^ signedSum; }
    void Add(std::uint8_t byte) {
        unsignedSum += byte;
        signedSum +=
            static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(byte)));
    }
};

[[nodiscard]] ImageSums SumImageBytes(std::span<const std::uint8_t> bytes);

// The two checksum bytes of a transfer: XOR of the even-offset bytes and of the odd-offset
// bytes. An odd length pairs its last byte with data[length], which the caller guarantees exists.
struct TransferChecksum {
    std::uint8_t c0 = 0;
    std::uint8_t c1 = 0;
};
[[nodiscard]] TransferChecksum ComputeTransferChecksum(const std::uint8_t* data,
                                                       std::uint32_t length);

// "Fri Jun 02 03:08:34 2006\n": English names whatever the locale.
[[nodiscard]] std::string FormatTimeText(std::time_t when);
[[nodiscard]] std::string CurrentTimeText();
// "20060602-030834": local time for file names, sorting as time does.
[[nodiscard]] std::string FileTimeText(std::time_t when);

// The text from the last '.' to the end, or empty when no '.' follows the last '\' or ':'.
[[nodiscard]] std::string ExtractFileExt(const std::string& fileName);
