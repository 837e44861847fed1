/*
 * In one pass over the offered scales, tracks both the smallest skin density at or above the
 * screen's and the largest overall, falling back to the largest when none reaches the screen.
 */
#include "skin/theme/theme_scale.h"

#include <algorithm>

namespace vo {

TSkinScaleChoice ChooseSkinScale(std::span<const int> scales, int pixelsPerInch) {
    const int screen = std::max(pixelsPerInch, 1);
    TSkinScaleChoice denser;  // the smallest drawn at the screen's scale or above
    TSkinScaleChoice densest; // the largest of all
    int denserPixels = 0;
    int densestPixels = 0;
    for (int i = 0; i < static_cast<int>(scales.size()); ++i) {
        const int pixels = std::max(scales[i], 1) * kSkinPixelsPerInch;
        if (pixels >= screen && (denser.index < 0 || pixels < denserPixels)) {
            denser.index = i;
            denserPixels = pixels;
        }
        if (densest.index < 0 || pixels > densestPixels) {
            densest.index = i;
            densestPixels = pixels;
        }
    }
    if (denser.index < 0) {
        return densest;
    }
    // Scales {1, 2, 3} at 144 dpi give 96, 192 and 288 pixels; index 1 wins, reduced by 144/192.
    if (denserPixels != screen) {
        denser.reduction = {.numerator = screen, .denominator = denserPixels};
    }
    return denser;
}

} // namespace vo
