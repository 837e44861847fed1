// tables.txt (the 22 theme colours, the 26 system colours and the 66 fonts of a skin, one
// "name = value" line each in table order) and header.txt (the five header strings).
#pragma once

#include <string>

namespace vo {
class TRvSkinSource;
}

namespace skin_compiler {

// Both raise ESkinFolderError naming `fileName`, the entry and the line for a missing, extra,
// misplaced or malformed line.
void ReadTablesText(const std::string& text, const std::string& fileName,
                    vo::TRvSkinSource& source);
[[nodiscard]] std::string TablesText(vo::TRvSkinSource& source);

void ReadHeaderText(const std::string& text, const std::string& fileName,
                    vo::TRvSkinSource& source);
[[nodiscard]] std::string HeaderText(const vo::TRvSkinSource& source);

} // namespace skin_compiler
