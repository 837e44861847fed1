// All images of the skin on one checkerboard, enlarged, for looking at them together.
#pragma once

#include "skins/aqua/art/aqua_images.h"

namespace aqua_art {

[[nodiscard]] std::unique_ptr<vo::TvoBitmap> ContactSheet(const TSkinImages& images, int scale);

} // namespace aqua_art
