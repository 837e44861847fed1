/*
 * Opens, measures and reads the image file through Win32 calls. OpenImageForReading returns an
 * owning handle only for a disk file, and ImageFileSize asks by name without opening.
 * ReadCheckedImage chains both, reads the whole file in one call and applies the start-up test,
 * writing each refusal into its error text.
 */
#include "firmware/image_file.h"

#include "firmware/image.h"
#include "firmware/upgrade_texts.h"
#include "platform/win/files/files.h"
#include "platform/win/handle.h"

#include <span>

void TImageFileCloser::operator()(win::HANDLE handle) const {
    win::CloseHandle(handle);
}

TImageFile OpenImageForReading(const std::string& fileName) {
    const win::HANDLE handle = win::CreateFileA(
        fileName.c_str(), win::GENERIC_READ, win::FILE_SHARE_READ | win::FILE_SHARE_WRITE, nullptr,
        win::OPEN_EXISTING, win::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == win::INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    // The handle is wrapped before the type check, so a non-disk handle is closed by
    // TImageFileCloser when null is returned.
    TImageFile file(handle);
    if (win::GetFileType(handle) != win::FILE_TYPE_DISK) {
        return nullptr;
    }
    return file;
}

std::int32_t ImageFileSize(const std::string& fileName) {
    win::WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!win::GetFileAttributesExA(fileName.c_str(), win::GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & win::FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return 0;
    }
    // The high and low 32-bit halves form the full 64-bit size.
    const std::uint64_t size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    // Sizes past 2 GiB cannot be represented; they are refused as too large anyway.
    return size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<std::int32_t>(size);
}

std::optional<std::vector<std::uint8_t>> ReadCheckedImage(const std::string& fileName,
                                                          std::string& error) {
    const TImageFile file = OpenImageForReading(fileName);
    if (!file) {
        error = fileName + ": cannot be opened as a regular file";
        return std::nullopt;
    }
    const std::int32_t size = ImageFileSize(fileName);
    // A size of 0 from a failed query passes here and reads nothing. The start-up test then
    // refuses it, since sums over no bytes are 0 and their XOR is not the test value.
    if (static_cast<std::size_t>(size) > kImageBufferCapacity) {
        error = fileName + ": larger than the " + std::to_string(kImageBufferCapacity) +
                " bytes a phone's image may have";
        return std::nullopt;
    }
    // The vector is one byte longer than the file and zeroed, so an odd-length transfer checksum
    // has its partner byte; a 5-byte image gives a 6-byte vector.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size) + 1, 0);
    win::DWORD arrived = 0;
    // A read that delivers fewer bytes than the size measured by name fails, just as a failed call
    // does.
    if (!win::ReadFile(file.get(), bytes.data(), static_cast<win::DWORD>(size), &arrived,
                       nullptr) ||
        arrived != static_cast<win::DWORD>(size)) {
        error = fileName + ": cannot be read";
        return std::nullopt;
    }
    const auto image = std::span<const std::uint8_t>(bytes.data(), static_cast<std::size_t>(size));
    if (SumImageBytes(image).Value() != kImageTestValue) {
        error = fileName + ": " + upgradetext::kImageRefusedBox +
                " (the start-up test fails: not a firmware image)";
        return std::nullopt;
    }
    return bytes;
}
