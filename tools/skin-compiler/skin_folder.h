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
// ESkinFolderError for the first problem. Pixels and flags are taken as they are.
void ReadSkinFolder(const std::filesystem::path& folder, vo::TRvSkinSource& source);
// Creates the folder when needed and overwrites the files it writes; raises vcl::Exception for
// a skin that the folder cannot hold or a file that cannot be written.
void WriteSkinFolder(vo::TRvSkinSource& source, const std::filesystem::path& folder);

} // namespace skin_compiler
