// The start-up test of the image file and its loading for an upgrade.
#include "firmware/Unit1.h"

#include "platform/vcl/dialogs.h"

#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace {

const std::string Text_Read = "Read ";
const std::string Text_Failed = " Failed";
const std::string Text_Bin_Error = "BIN files Error";
const std::string Text_Load_Failed = "Open files is failed,please repeat the work!";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File Open_For_Reading(const std::string& fileName) {
    return File(std::fopen(fileName.c_str(), "rb"));
}

// One byte per request through the buffered stream, as the test has always read the file.
void Add_File_Bytes(std::FILE* file, bool asSigned, std::uint32_t& sum) {
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        const auto byte = static_cast<std::uint8_t>(c);
        sum += asSigned ? static_cast<std::uint32_t>(static_cast<std::int8_t>(byte)) : byte;
    }
}

std::int32_t File_Size_By_Name(const std::string& fileName) {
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
        File file = Open_For_Reading(fileName);
        if (!file) {
            vcl::ShowMessage(Text_Read + Fixed_Image_File_Name + Text_Failed);
            End_Process();
        }
        Add_File_Bytes(file.get(), false, unsignedSum);
    }
    {
        File file = Open_For_Reading(fileName);
        if (!file) {
            vcl::ShowMessage(Text_Read + fileName + Text_Failed);
            End_Process();
        }
        Add_File_Bytes(file.get(), true, signedSum);
    }
    if ((unsignedSum ^ signedSum) != Image_Test_Value) {
        vcl::ShowMessage(Text_Bin_Error);
        End_Process();
    }
}

bool TForm1::Parse_File() {
    Image_File_Name = Fixed_Image_File_Name;
    const bool loaded = Extract_File_Ext(Image_File_Name) == ".bin" &&
                        Initial_Array(Image_File_Name, Image_Buffer, &Image_Size);
    if (!loaded) {
        Clean_Memo();
        Print_Str_to_Memo(Text_Load_Failed);
        return false;
    }
    return true;
}

bool TForm1::Initial_Array(const std::string& fileName, std::uint8_t* buffer,
                           std::int32_t* sizeOut) {
    const std::int32_t size = File_Size_By_Name(fileName);
    *sizeOut = size;
    if (static_cast<std::size_t>(size) > Image_Buffer_Capacity) {
        vcl::ShowMessage("Open file:" + fileName + " error!");
        return false;
    }
    if (!Read_File_to_Data(fileName, buffer, size)) {
        return false;
    }
    // An odd-length image's checksum pairs its last byte with this one.
    if (static_cast<std::size_t>(size) < Image_Buffer_Capacity) {
        buffer[size] = 0;
    }
    // The file may have been replaced since the start-up test.
    const auto bytes = std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(size));
    if (Sum_Image_Bytes(bytes).Value() != Image_Test_Value) {
        vcl::ShowMessage(Text_Bin_Error);
        return false;
    }
    return true;
}

bool TForm1::Read_File_to_Data(const std::string& fileName, std::uint8_t* buffer,
                               std::int32_t count) {
    File file = Open_For_Reading(fileName);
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
