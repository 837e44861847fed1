// Every image of the "Aqua" skin, drawn by code.
#pragma once

#include "skin/bitmap/Vo_bitmap.h"

#include <memory>
#include <string>
#include <vector>

namespace aqua_art {

struct TSkinImage {
    std::string Name;
    std::unique_ptr<vo::TvoBitmap> Bitmap;
};
using TSkinImages = std::vector<TSkinImage>;

// The window frames: caption bars, borders, caption buttons.
void AddFrameImages(TSkinImages& images);
// Push buttons, check boxes, radio buttons, spin, speed and header buttons.
void AddButtonImages(TSkinImages& images);
// Scroll bars, track bars and progress bars.
void AddBarImages(TSkinImages& images);
// Edits, lists, menus, tabs, panels, tool bars, grids and the status bar.
void AddBoxImages(TSkinImages& images);

[[nodiscard]] TSkinImages MakeAquaImages();

} // namespace aqua_art
