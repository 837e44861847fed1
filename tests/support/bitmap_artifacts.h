// Pictures that tests keep for people to look at: "artifacts/<name>" under the build folder,
// which CI keeps.
#pragma once

#include "skin/bitmap/Vo_bitmap.h"

#include <string>

namespace vo::testing {

// Writes the picture as PNG through a window on the headless screen; false when it cannot.
[[nodiscard]] bool WriteBitmapPng(const TvoBitmap& bitmap, const std::string& path);
// "artifacts/<name>" under the build folder (the tests' working directory), made on demand.
[[nodiscard]] std::string ArtifactPath(const std::string& name);

} // namespace vo::testing
