// The start-up test of the image file and its loading for an upgrade.
#include "firmware/Unit1.h"

#include "firmware/image_file.h"
#include "firmware/image_lookup.h"
#include "firmware/upgrade_texts.h"
#include "platform/vcl/dialogs.h"

#include "platform/win/files/files.h"
#include "platform/win/handle.h"

#include <array>
#include <cstdio>
#include <memory>
#include <span>

namespace {

constexpr win::DWORD kSumChunk = 64 * 1024;

// Every byte read, to the end of the file or the first failing read.
void AddFileBytes(win::HANDLE file, bool asSigned, std::uint32_t& sum) {
    std::array<std::uint8_t, kSumChunk> chunk{};
    win::DWORD arrived = 0;
    while (win::ReadFile(file, chunk.data(), kSumChunk, &arrived, nullptr) && arrived > 0) {
        for (const std::uint8_t byte : std::span(chunk.data(), arrived)) {
            sum += asSigned ? static_cast<std::uint32_t>(static_cast<std::int8_t>(byte)) : byte;
        }
    }
}

} // namespace

void TForm1::ImageNotFound(const std::string& fileName) {
    // The box alone names no folder; the window shows behind it with the path and the way on,
    // in place of the instructions, which lead nowhere without the image.
    Clean_Memo();
    for (const std::string& line :
         {ImageNotFoundLine(fileName), std::string(ImageNamingAdvice())}) {
        Print_Str_to_Memo(line);
        std::fprintf(stderr, "m640-upgrade: %s\n", line.c_str());
    }
    Show();
    vcl::ShowMessage(upgradetext::kStartupReadBox + fileName + upgradetext::kStartupReadBoxEnd);
    EndProcess();
}

void TForm1::Checksum(const std::string& fileName) {
    std::uint32_t unsignedSum = 0;
    std::uint32_t signedSum = 0;
    {
        TImageFile file = OpenImageForReading(fileName);
        if (!file) {
            ImageNotFound(fileName);
        }
        AddFileBytes(file.get(), false, unsignedSum);
    }
    {
        TImageFile file = OpenImageForReading(fileName);
        if (!file) {
            vcl::ShowMessage(upgradetext::kStartupReadBox + fileName +
                             upgradetext::kStartupReadBoxEnd);
            EndProcess();
        }
        AddFileBytes(file.get(), true, signedSum);
    }
    if ((unsignedSum ^ signedSum) != kImageTestValue) {
        vcl::ShowMessage(upgradetext::kImageRefusedBox);
        EndProcess();
    }
}

bool TForm1::Parse_File() {
    Image_File_Name = ChosenImageFile();
    // A named file may have any extension; the start-up test has judged it already.
    const bool loaded = (ImageFileNamed() || ExtractFileExt(Image_File_Name) == ".bin") &&
                        Initial_Array(Image_File_Name, Image_Buffer, &Image_Size);
    if (!loaded) {
        Clean_Memo();
        Print_Str_to_Memo(upgradetext::kFilesFailed);
        return false;
    }
    return true;
}

bool TForm1::Initial_Array(const std::string& fileName, std::uint8_t* buffer,
                           std::int32_t* sizeOut) {
    const std::int32_t size = ImageFileSize(fileName);
    // A file too large for the buffer is refused whole: nothing is read and no size is kept.
    if (static_cast<std::size_t>(size) > kImageBufferCapacity) {
        *sizeOut = 0;
        vcl::ShowMessage(upgradetext::kOpenErrorBox + fileName + upgradetext::kFileErrorBoxEnd);
        return false;
    }
    *sizeOut = size;
    if (!Read_File_to_Data(fileName, buffer, size)) {
        return false;
    }
    // An odd-length image's checksum pairs its last byte with this one.
    if (static_cast<std::size_t>(size) < kImageBufferCapacity) {
        buffer[size] = 0;
    }
    // The file may have been replaced since the start-up test.
    const auto bytes = std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(size));
    if (SumImageBytes(bytes).Value() != kImageTestValue) {
        vcl::ShowMessage(upgradetext::kImageRefusedBox);
        return false;
    }
    return true;
}

bool TForm1::Read_File_to_Data(const std::string& fileName, std::uint8_t* buffer,
                               std::int32_t count) {
    TImageFile file = OpenImageForReading(fileName);
    if (!file) {
        vcl::ShowMessage(upgradetext::kOpenErrorBox + fileName + upgradetext::kFileErrorBoxEnd);
        return false;
    }
    win::DWORD arrived = 0;
    if (!win::ReadFile(file.get(), buffer, static_cast<win::DWORD>(count), &arrived, nullptr) ||
        arrived < static_cast<win::DWORD>(count)) {
        vcl::ShowMessage(upgradetext::kReadErrorBox + fileName + upgradetext::kFileErrorBoxEnd);
        return false;
    }
    return true;
}
