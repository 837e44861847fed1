// The start-up test of the image file and its loading for an upgrade.
#include "firmware/Unit1.h"

#include "platform/vcl/dialogs.h"

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string kTextRead = "Read ";
const std::string kTextFailed = " Failed";
const std::string kTextBinError = "BIN files Error";
const std::string kTextLoadFailed = "Open files is failed,please repeat the work!";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Only a regular file counts as an image. A device or a pipe under the image's name would never
// end (/dev/zero) or never open (a FIFO without a writer), so it is refused before any read;
// the non-blocking open keeps a FIFO from waiting for a writer.
File OpenForReading(const std::string& fileName) {
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    File file(::fdopen(fd, "rb"));
    if (!file) {
        ::close(fd);
    }
    return file;
}

// One byte per request through the buffered stream, as the test has always read the file.
void AddFileBytes(std::FILE* file, bool asSigned, std::uint32_t& sum) {
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        const auto byte = static_cast<std::uint8_t>(c);
        sum += asSigned ? static_cast<std::uint32_t>(static_cast<std::int8_t>(byte)) : byte;
    }
}

std::int32_t FileSizeByName(const std::string& fileName) {
    struct stat info {};
    if (::stat(fileName.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return 0;
    }
    // Sizes past 2 GiB cannot be represented; they are refused as too large anyway.
    return info.st_size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<std::int32_t>(info.st_size);
}

} // namespace

void TForm1::Checksum(const std::string& fileName) {
    std::uint32_t unsignedSum = 0;
    std::uint32_t signedSum = 0;
    {
        File file = OpenForReading(fileName);
        if (!file) {
            vcl::ShowMessage(kTextRead + kFixedImageFileName + kTextFailed);
            EndProcess();
        }
        AddFileBytes(file.get(), false, unsignedSum);
    }
    {
        File file = OpenForReading(fileName);
        if (!file) {
            vcl::ShowMessage(kTextRead + fileName + kTextFailed);
            EndProcess();
        }
        AddFileBytes(file.get(), true, signedSum);
    }
    if ((unsignedSum ^ signedSum) != kImageTestValue) {
        vcl::ShowMessage(kTextBinError);
        EndProcess();
    }
}

bool TForm1::Parse_File() {
    Image_File_Name = kFixedImageFileName;
    const bool loaded = ExtractFileExt(Image_File_Name) == ".bin" &&
                        Initial_Array(Image_File_Name, Image_Buffer, &Image_Size);
    if (!loaded) {
        Clean_Memo();
        Print_Str_to_Memo(kTextLoadFailed);
        return false;
    }
    return true;
}

bool TForm1::Initial_Array(const std::string& fileName, std::uint8_t* buffer,
                           std::int32_t* sizeOut) {
    const std::int32_t size = FileSizeByName(fileName);
    // A file too large for the buffer is refused whole: nothing is read and no size is kept.
    if (static_cast<std::size_t>(size) > kImageBufferCapacity) {
        *sizeOut = 0;
        vcl::ShowMessage("Open file:" + fileName + " error!");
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
        vcl::ShowMessage(kTextBinError);
        return false;
    }
    return true;
}

bool TForm1::Read_File_to_Data(const std::string& fileName, std::uint8_t* buffer,
                               std::int32_t count) {
    File file = OpenForReading(fileName);
    if (!file) {
        vcl::ShowMessage("Open file:" + fileName + " error!");
        return false;
    }
    const std::size_t arrived = std::fread(buffer, 1, static_cast<std::size_t>(count), file.get());
    if (arrived < static_cast<std::size_t>(count)) {
        vcl::ShowMessage("Read file:" + fileName + " error!");
        return false;
    }
    return true;
}
