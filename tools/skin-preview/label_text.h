// The sheet's own words (headings, row titles, state names), drawn with the platform's text
// functions in a font of the sheet's, independent of the theme's font table.
#pragma once

#include "platform/win/types.h"

#include <string_view>

namespace skin_preview {

class TLabelFont {
public:
    // Pixel height of the character cell; weight as for CreateFont (FW_NORMAL, FW_BOLD).
    TLabelFont(int height, int weight);
    ~TLabelFont();
    TLabelFont(const TLabelFont&) = delete;
    TLabelFont& operator=(const TLabelFont&) = delete;

    // The font as the object that SelectObject takes.
    [[nodiscard]] win::HGDIOBJ Object() const { return m_Object; }

private:
    win::HGDIOBJ m_Object;
};

// The size of `text` broken into lines no wider than `wrapWidth`.
[[nodiscard]] win::SIZE MeasureLabel(win::HDC dc, const TLabelFont& font, std::string_view text,
                                     int wrapWidth);
// Draws `text` in `rect`, broken into lines, on a transparent background; `format` adds
// alignment (DT_CENTER).
void DrawLabel(win::HDC dc, const TLabelFont& font, std::string_view text, const win::RECT& rect,
               win::COLORREF colour, win::UINT format = 0);

} // namespace skin_preview
