// The screen's density in dots per inch: what desktops publish, what a user asks for with
// VO_SCALE (a scale factor over the standard 96), and the standard when neither says anything.
// Every text read here comes from outside the process, so anything malformed or absurd is
// ignored rather than trusted.
#pragma once

#include <optional>
#include <string_view>

namespace backend {

inline constexpr int kStandardPixelsPerInch = 96;
// Densities outside these bounds are taken for mistakes (a scale of 0.5 to 8).
inline constexpr int kLeastPixelsPerInch = kStandardPixelsPerInch / 2;
inline constexpr int kMostPixelsPerInch = kStandardPixelsPerInch * 8;

// "1.5" -> 144: a positive decimal scale factor, 96 times it rounded to the nearest dot.
[[nodiscard]] std::optional<int> DensityOfScale(std::string_view text);
// "192" or "96.5" -> 192 or 97: a density given in dots per inch, as Xft.dpi gives it.
[[nodiscard]] std::optional<int> DensityOfDpi(std::string_view text);
// A readable `scaleOverride` wins over the density the screen publishes; 96 when neither says.
[[nodiscard]] int ChooseDensity(const char* scaleOverride, std::optional<int> published);
// The VO_SCALE environment variable, or null.
[[nodiscard]] const char* ScaleOverride();

} // namespace backend
