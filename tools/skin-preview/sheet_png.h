// Writing the sheet out: the picture is shown in a window of its own size on the headless screen
// and that window is written as PNG, as every picture of this platform is.
#pragma once

#include "skin/bitmap/Vo_bitmap.h"

#include <string>

namespace skin_preview {

// False when the window cannot be made or the file cannot be written.
[[nodiscard]] bool WriteSheetPng(const vo::TvoBitmap& picture, const std::string& path);

} // namespace skin_preview
