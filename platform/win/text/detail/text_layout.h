// Measuring and drawing one line of UTF-8 text with a resolved font. Both walk the same
// advances, so a measured width is exactly what drawing covers.
#pragma once

#include "platform/win/gdi/detail/painter.h"
#include "platform/win/text/detail/font_cache.h"

#include <string_view>

namespace win::detail {

[[nodiscard]] int MeasureText(const FontResolved& font, std::string_view text);
// The byte length of the longest prefix of `text` no wider than `width`.
[[nodiscard]] std::size_t FitText(const FontResolved& font, std::string_view text, int width);

// Draws glyphs with the cell's top-left corner at (x, top) in surface coordinates, with the
// font's underline and strike-out. `dx`, when given, holds one advance per character.
// Returns the pen position after the text.
int DrawTextLine(Painter& painter, const FontResolved& font, std::uint32_t color, int x, int top,
                 std::string_view text, const INT* dx = nullptr);

// A line of `width` pixels `thickness` high, used for underlines and prefixes.
void DrawTextRule(Painter& painter, std::uint32_t color, int x, int y, int width, int thickness);

} // namespace win::detail
