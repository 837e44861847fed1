// Every image of the "Aqua" skin, drawn by code at a whole-number scale of its 96-dpi size.
#pragma once

#include "skin/bitmap/Vo_bitmap.h"

#include <memory>
#include <string>
#include <vector>

namespace aqua_art {

struct TSkinImage {
    std::string name;
    std::unique_ptr<vo::TvoBitmap> bitmap;
};
using TSkinImages = std::vector<TSkinImage>;

// The window frames: caption bars, borders, caption buttons.
void AddFrameImages(TSkinImages& images, int scale);
// Push buttons, check boxes, radio buttons, spin, speed and header buttons.
void AddButtonImages(TSkinImages& images, int scale);
// Scroll bars, track bars and progress bars.
void AddBarImages(TSkinImages& images, int scale);
// Edits, lists, menus, tabs, panels, tool bars, grids and the status bar.
void AddBoxImages(TSkinImages& images, int scale);

[[nodiscard]] TSkinImages MakeAquaImages(int scale);

} // namespace aqua_art
