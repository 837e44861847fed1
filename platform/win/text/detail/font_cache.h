// Faces and glyphs: fontconfig picks a face for a logical font and a fallback face for each
// character the face lacks; FreeType renders grey glyphs. Faces open once; glyph bitmaps are
// kept per (face, size, glyph).
#pragma once

#include "platform/win/gdi/detail/gdi_table.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace win::detail {

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;    // from the pen position to the bitmap's left column
    int top = 0;     // from the baseline up to the bitmap's top row
    int advance = 0; // whole pixels, so measuring and drawing agree
    std::vector<std::uint8_t> coverage;
};

// One face at one pixel size, with optional synthetic bold and slant.
class FontFace {
public:
    FontFace(FT_Face face, int pixelSize, bool embolden, bool oblique);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    [[nodiscard]] unsigned CharIndex(char32_t c) const;
    const GlyphBitmap& Glyph(unsigned index);
    [[nodiscard]] FT_Face Handle() const { return m_Face; }

private:
    FT_Face m_Face;
    bool m_Embolden;
    bool m_Oblique;
    std::unordered_map<unsigned, GlyphBitmap> m_Glyphs;
};

struct GlyphRef {
    FontFace* face = nullptr;
    unsigned index = 0;
};

// A logical font resolved to a face and its metrics, in pixels.
struct FontResolved {
    FontFace* primary = nullptr;
    // Draws the geometric shapes instead of the primary face, when the face names one.
    FontFace* shapes = nullptr;
    std::string family;
    int pixelSize = 0;
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int underlinePosition = 0; // below the baseline
    int strikeOutPosition = 0; // above the baseline
    int lineThickness = 1;
    // The pattern fallback faces are sorted against (FcPattern*), and the faces found so far.
    FcPattern* pattern = nullptr;
    FcFontSet* sorted = nullptr; // made on the first missing character
    std::unordered_map<char32_t, GlyphRef> fallback;

    [[nodiscard]] int Height() const { return ascent + descent; }
};

class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Never null: a font whose face cannot be found resolves to the default sans face.
    const FontResolved* Resolve(const FontObject& font);
    // The face and glyph that draw `c`: the shapes face for a geometric shape when the font has
    // one, the primary face, a fallback, or the primary's missing-glyph box.
    GlyphRef Lookup(const FontResolved& font, char32_t c);

private:
    FontFace* OpenFace(const std::string& file, int index, int pixelSize, bool embolden,
                       bool oblique);
    // The installed face fontconfig matches to `family` in the weight and slant of `font`.
    FontFace* OpenMatch(const std::string& family, const FontObject& font, int pixelSize);
    // A substitute family that fontconfig does not have is said once on stderr, with the package
    // that installs it: without it labels are cut short, or no text shows at all.
    void NoteMatch(std::string_view wanted, std::string_view matched);

    FT_Library m_Library = nullptr;
    std::map<std::tuple<std::string, int, int, bool, bool>, std::unique_ptr<FontFace>> m_Faces;
    std::map<std::string, std::unique_ptr<FontResolved>> m_Fonts;
    std::set<std::string, std::less<>> m_ToldMissing;
};

// The process-wide cache, like the system's font table.
FontCache& Fonts();

// The DC's selected font, resolved (the system font when the selection is bad).
const FontResolved& SelectedFont(const DcObject& dc);

} // namespace win::detail
