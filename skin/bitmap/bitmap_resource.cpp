// TvoBitmap from a bitmap resource of a module file.
#include "platform/vcl/graphics.h"
#include "platform/vcl/streams.h"
#include "skin/bitmap/Vo_bitmap.h"
#include "skin/bitmap/module_resources.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace vo {

void TvoBitmap::LoadFromResource(const std::string& moduleFile, const std::string& resourceName) {
    // Any failure here, an unreadable module or a missing resource, returns silently and leaves
    // the bitmap as it was.
    std::ifstream in(moduleFile, std::ios::binary);
    if (!in) {
        return;
    }
    const std::vector<std::uint8_t> module((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    const auto file = BitmapFileFromModule(module, resourceName);
    if (!file) {
        return;
    }
    // The resource's bitmap file bytes go into a memory stream rewound to its start, are loaded as
    // a toolkit bitmap, and are then assigned to this bitmap.
    vcl::TMemoryStream stream;
    stream.WriteBuffer(file->data(), static_cast<std::int64_t>(file->size()));
    stream.SetPosition(0);
    vcl::TBitmap bitmap;
    bitmap.LoadFromStream(stream);
    Assign(&bitmap);
}

} // namespace vo
