/*
 * Measures, fits and draws single lines of UTF-8 text, one code point at a time, through the
 * shared font cache. Each character's glyph comes from Lookup, and its advance or bitmap from the
 * chosen face's glyph cache. Characters with no face add no width and draw nothing.
 */
#include "platform/win/text/detail/text_layout.h"

#include "platform/unicode/utf8.h"

namespace win::detail {

int MeasureText(const FontResolved& font, std::string_view text) {
    int width = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const GlyphRef glyph = Fonts().Lookup(font, unicode::NextCodePoint(text, pos));
        if (glyph.face != nullptr) {
            width += glyph.face->Glyph(glyph.index).advance;
        }
    }
    return width;
}

// Returns the byte length of the longest prefix whose advances fit in width. For example, advances
// of 7, 7 and 7 in a width of 15 stop after the second character.
std::size_t FitText(const FontResolved& font, std::string_view text, int width) {
    int used = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t next = pos;
        const GlyphRef glyph = Fonts().Lookup(font, unicode::NextCodePoint(text, next));
        const int advance = glyph.face != nullptr ? glyph.face->Glyph(glyph.index).advance : 0;
        if (used + advance > width) {
            break;
        }
        used += advance;
        pos = next;
    }
    return pos;
}

void DrawTextRule(Painter& painter, std::uint32_t color, int x, int y, int width, int thickness) {
    Paint paint;
    paint.color = color;
    painter.FillRect(RECT{x, y, x + width, y + thickness}, paint);
}

int DrawTextLine(Painter& painter, const FontResolved& font, std::uint32_t color, int x, int top,
                 std::string_view text, const INT* dx) {
    const int baseline = top + font.ascent;
    const int start = x;
    std::size_t pos = 0;
    std::size_t character = 0;
    // A character with no face is skipped before the counter increases, so it neither consumes a
    // dx entry nor moves x.
    while (pos < text.size()) {
        const GlyphRef ref = Fonts().Lookup(font, unicode::NextCodePoint(text, pos));
        if (ref.face == nullptr) {
            continue;
        }
        const GlyphBitmap& glyph = ref.face->Glyph(ref.index);
        if (!glyph.coverage.empty()) {
            // The bitmap's left and top are offsets from the pen position and the baseline, so
            // rows above the baseline have a positive top.
            painter.BlendMask(x + glyph.left, baseline - glyph.top, glyph.width, glyph.height,
                              glyph.coverage.data(), glyph.width, color);
        }
        x += dx != nullptr ? dx[character] : glyph.advance;
        ++character;
    }
    // Rules span from the start to the final pen position, so dx spacing widens them too.
    if (font.underline) {
        DrawTextRule(painter, color, start, baseline + font.underlinePosition, x - start,
                     font.lineThickness);
    }
    if (font.strikeOut) {
        DrawTextRule(painter, color, start, baseline - font.strikeOutPosition, x - start,
                     font.lineThickness);
    }
    return x;
}

} // namespace win::detail
