// Checks of the image references of a skin's objects against its images.
#pragma once

#include <string>

namespace vo {
class TRvSkinSource;
}

namespace skin_compiler {

// Raises ESkinFolderError naming `fileName`, the object and the reference for a reference to an
// image the source lacks, a rectangle that is inverted or leaves its image, and, for the classes
// that cut their images by margins, negative margins or margins larger than the rectangle.
void CheckImageReferences(vo::TRvSkinSource& source, const std::string& fileName);

} // namespace skin_compiler
