// The images of a skin folder: images.txt (one line per image in stored order: the name, then
// the transparent and alpha-blend flags as 0 or 1) and one PNG per image, named after the image
// with ".png" appended unless the name ends in ".png" already.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vo {
class TvoBitmap;
class TvoBitmapList;
} // namespace vo

namespace skin_compiler {

struct TImageEntry {
    std::string name;
    bool transparent = false;
    bool alphaBlend = false;
};

// Raises ESkinFolderError naming `fileName` and the line for a malformed line, a name that
// cannot be a file name, and two images that would share a file.
[[nodiscard]] std::vector<TImageEntry> ReadImageListText(const std::string& text,
                                                         const std::string& fileName);
// Raises vcl::EWriteError for a list that the folder cannot hold.
[[nodiscard]] std::string ImageListText(const vo::TvoBitmapList& images);

[[nodiscard]] std::string ImageFileName(const std::string& imageName);

// 32-bit pixels with straight alpha, both ways unchanged. Both raise ESkinFolderError naming
// the file.
[[nodiscard]] std::unique_ptr<vo::TvoBitmap> ReadPngFile(const std::filesystem::path& path);
void WritePngFile(const vo::TvoBitmap& bitmap, const std::filesystem::path& path);

} // namespace skin_compiler
