// A sheet of window frames drawn by a theme, the way the skinned form frame draws itself: the
// frame, the client area, the caption text and each caption button in a state. Kept as a picture
// of the build so that a person can look at the frames.
#pragma once

#include "skin/rv3/Theme_rv3.h"
#include "tests/support/bitmap_artifacts.h"

#include <string>
#include <vector>

namespace vo::testing {

// One frame of the sheet.
struct TFrameShot {
    bool active = true;
    TvoWindowButtons buttons;
    TvoWindowButtonClass marked = qwbClose; // the button drawn in `markedState`
    TvoWindowButtonDrawState markedState = qwbdsNormal;
    std::string caption;
};

inline constexpr int kShotWidth = 400;
inline constexpr int kShotHeight = 300;
inline constexpr int kSheetGap = 10;

// Draws the shots in a grid of two columns, each kShotWidth x kShotHeight with kSheetGap
// between; the sheet is sized to fit.
void DrawFrameSheet(TVoSkinFile& theme, const std::vector<TFrameShot>& shots, TvoBitmap& sheet);
// Where shot `index` lies on the sheet.
[[nodiscard]] TRect ShotRect(int index);

} // namespace vo::testing
