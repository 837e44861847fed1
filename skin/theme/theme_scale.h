// Themes drawn for screens of several densities: which one a screen uses, and by how much it is
// reduced. Skins are drawn at whole-number scales of 96 dots per inch (1 = 96, 2 = 192).
#pragma once

#include <span>

namespace vo {

inline constexpr int kSkinPixelsPerInch = 96;

// A rational factor, so that every coordinate of a skin rounds the same way.
struct TSkinScaleFactor {
    int numerator = 1;
    int denominator = 1;

    [[nodiscard]] bool IsOne() const { return numerator == denominator; }
    friend bool operator==(const TSkinScaleFactor&, const TSkinScaleFactor&) = default;
};

struct TSkinScaleChoice {
    int index = -1; // into the scales offered; -1 when none was offered
    TSkinScaleFactor reduction;
};

// Among skins drawn at `scales`, the one for a screen of `pixelsPerInch`: the skin drawn at the
// screen's scale as it is; else the smallest denser one, reduced to the screen (never a sparser one
// enlarged, which would blur it); on a screen denser than every skin, the densest as it is.
// Scales below 1 and densities below 1 dpi are taken as 1.
[[nodiscard]] TSkinScaleChoice ChooseSkinScale(std::span<const int> scales, int pixelsPerInch);

} // namespace vo
