// Shared by the skin preview tests: the built "Aqua" skin, the program, and reading sheets back.
#pragma once

#include "skin/bitmap/Vo_bitmap.h"
#include "skin/theme/Vo_theme.h"
#include "tools/skin-preview/preview_sheet.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace skin_preview::testing {

inline const std::string kAquaSkin = VO_AQUA_SKIN;

// "Aqua" loaded through the registry, as the program loads it.
[[nodiscard]] std::unique_ptr<vo::TvoTheme> LoadAqua();

struct TToolRun {
    int exitStatus = -1;
    std::string errors;
};

// Runs the skin-preview program with `args` and waits for it.
[[nodiscard]] TToolRun RunTool(const std::vector<std::string>& args);

// A PNG the program wrote; fails the test when it cannot be read.
[[nodiscard]] std::unique_ptr<vo::TvoBitmap> ReadSheet(const std::filesystem::path& path);

// 0x00RRGGBB: sheets read from PNG are opaque, pictures drawn in memory need not be.
[[nodiscard]] inline vo::TvoColor Rgb(const vo::TvoBitmap& picture, int x, int y) {
    return picture.GetPixel(x, y) & 0x00FFFFFF;
}

// How many pixels of `a` in picture A differ from the same place of `b` in picture B (the
// rectangles are the same size).
[[nodiscard]] int DifferentPixels(const vo::TvoBitmap& pictureA, const vo::TRect& a,
                                  const vo::TvoBitmap& pictureB, const vo::TRect& b);

// A fresh, empty folder of this test process under the temporary folder.
[[nodiscard]] std::filesystem::path ScratchFolder(const std::string& name);

} // namespace skin_preview::testing
