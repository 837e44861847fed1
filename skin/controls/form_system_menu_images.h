// The small images of the frame's built-in system menu: bitmap resources "VO_FORM_CLOSE",
// "VO_FORM_MINIMIZE", "VO_FORM_MAXIMIZE", "VO_FORM_RESTORE", "VO_FORM_ROLLUP" and "VO_FORM_TRAY"
// (16-colour bitmaps, magenta transparent), and the masked image list made from them in that
// order.
#pragma once

#include <array>
#include <string_view>

namespace vcl {
class TImageList;
}

namespace vo {

inline constexpr std::array<std::string_view, 6> kSystemMenuImageNames{
    "VO_FORM_CLOSE",   "VO_FORM_MINIMIZE", "VO_FORM_MAXIMIZE",
    "VO_FORM_RESTORE", "VO_FORM_ROLLUP",   "VO_FORM_TRAY"};
// Each image's index in the list.
inline constexpr int kImageClose = 0;
inline constexpr int kImageMinimize = 1;
inline constexpr int kImageMaximize = 2;
inline constexpr int kImageRestore = 3;
inline constexpr int kImageRollup = 4;
inline constexpr int kImageTray = 5;

// Registers the six bitmap resources; safe to call again.
void RegisterSystemMenuImages();
// The 16 x 16 masked image list, built on first use and kept for the process.
[[nodiscard]] vcl::TImageList* SystemMenuImages();

} // namespace vo
