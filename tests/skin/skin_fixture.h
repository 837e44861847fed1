// Small skins made in memory for the skin tests: a few images, an object tree that uses every
// stored kind of property, and changed tables; and helpers that compare two skins.
#pragma once

#include "skin/rv3/Theme_rv3objects.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vo::testing {

// Colours in the skin's pixel format (0xAARRGGBB).
inline constexpr TvoColor kRed = 0xFFFF0000;
inline constexpr TvoColor kGreen = 0xFF00FF00;
inline constexpr TvoColor kBlue = 0xFF0000FF;
inline constexpr TvoColor kWhite = 0xFFFFFFFF;
inline constexpr TvoColor kNearMagenta = 0xFFFA03FC;
inline constexpr TvoColor kNearDarkMagenta = 0xFF7B0282;

[[nodiscard]] std::unique_ptr<TvoBitmap>
MakeImage(const std::string& name, int width, int height,
          const std::function<TvoColor(int x, int y)>& pixel);

// Header strings, three images ("frame.bmp" with near-magenta pixels but no flags set,
// "glow.png" with partial alpha, "solid.bmp"), the objects "Form" (with Top, Bottom, Left,
// Right, Client), "Button" (with Face and Text), "Link", "Roll", "Close", "Box" and changed
// tables. Every object is bound to the images.
[[nodiscard]] std::unique_ptr<TRvSkinSource> MakeSkin();

// The stored bytes of an object with its subtree, and of the three tables.
[[nodiscard]] std::vector<std::uint8_t> ObjectBytes(TRvSkinObject& object);
[[nodiscard]] std::vector<std::uint8_t> TableBytes(TRvSkinSource& source);
[[nodiscard]] std::vector<TvoColor> PixelsOf(const TvoBitmap& bitmap);

// A skin written by a filter of that class.
[[nodiscard]] std::vector<std::uint8_t> SaveWith(const TRvSkinFilterClass& filterClass,
                                                 TRvSkinSource& source);

} // namespace vo::testing
