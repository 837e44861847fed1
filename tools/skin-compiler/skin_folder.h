// A skin as a folder of text files and PNG images:
//   header.txt   the five header strings, "SkinName = ..." to "AuthorURL = ..."
//   images.txt   the images in stored order, each with its two flags (image_files.h)
//   NAME.png     one PNG per image
//   objects.txt  the object tree (object_tree_text.h)
//   tables.txt   colours, system colours and fonts (table_text.h)
#pragma once

#include <filesystem>

namespace vo {
class TRvSkinSource;
}

namespace skin_compiler {

inline constexpr char kHeaderFile[] = "header.txt";
inline constexpr char kImagesFile[] = "images.txt";
inline constexpr char kObjectsFile[] = "objects.txt";
inline constexpr char kTablesFile[] = "tables.txt";

// Fills an empty source from the folder, checking everything on the way; raises
// ESkinFolderError for the first problem. Pixels and flags are taken as they are. With a `scale`
// above 1 the images are taken as drawn at that scale: every coordinate, size and margin of
// objects.txt is multiplied by it before the image rectangles are checked against them.
void ReadSkinFolder(const std::filesystem::path& folder, vo::TRvSkinSource& source, int scale = 1);
// Creates the folder when needed and overwrites the files it writes; raises vcl::Exception for
// a skin that the folder cannot hold or a file that cannot be written.
void WriteSkinFolder(vo::TRvSkinSource& source, const std::filesystem::path& folder);

} // namespace skin_compiler
