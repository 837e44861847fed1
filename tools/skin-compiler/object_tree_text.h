// objects.txt: the top-level skin objects one after another in the text form of stored
// descriptions, each object's children nested in its block (a skin file carries them in the
// "Objects" property instead).
#pragma once

#include <string>

namespace vo {
class TRvSkinSource;
}

namespace skin_compiler {

// Appends the objects of `text` to the source. Raises ESkinFolderError naming `fileName`, the
// object and the property for a malformed text, an unknown class or property, an "Objects"
// property, and names repeated among siblings (letter case ignored).
void ReadObjectTreeText(const std::string& text, const std::string& fileName,
                        vo::TRvSkinSource& source);
[[nodiscard]] std::string ObjectTreeText(const vo::TRvSkinSource& source);

} // namespace skin_compiler
