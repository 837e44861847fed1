// Images as PNG files (8-bit RGBA, straight alpha, colour-key pixels kept as they are).
#pragma once

#include "skin/bitmap/Vo_bitmap.h"

#include <string>

namespace aqua_art {

[[nodiscard]] bool WritePng(const vo::TvoBitmap& bitmap, const std::string& path);

} // namespace aqua_art
