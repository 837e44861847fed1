/*
 * Maps logical fonts to installed faces with fontconfig and FreeType, and caches every step so
 * repeated text calls do no new matching. Resolve builds a FontResolved once per distinct name,
 * height, weight and style flags. It probes the matched file for its metrics in font units, then
 * opens the primary face at the derived pixel size. Lookup picks, for each character, a glyph from
 * the shapes face, the primary face or a fontconfig fallback, and remembers the choice on the
 * resolved font. Faces are shared in m_Faces by file, index, size and synthesis flags, and
 * FontFace caches each rendered glyph bitmap.
 */
#include "platform/win/text/detail/font_cache.h"

#include "platform/win/gdi/objects.h"
#include "platform/win/text/detail/face_substitutes.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

namespace win::detail {

namespace {

constexpr int kDefaultCellHeight = 16;
constexpr long kMaxCellHeight = 1000;

// Rounds up for positive operands: CeilDiv(1854 * 12, 2048) is 24295 / 2048, which gives 11.
int CeilDiv(long value, long divisor) {
    return static_cast<int>((value + divisor - 1) / divisor);
}

// The face name is cut at its first NUL and followed by a '\0' separator, so a name cannot run
// into the digits that follow. For example, -12 pt height at weight 700, italic only, gives
// "Arial\0-12,700,100". Width, escapement and charset are not part of the key, so fonts that
// differ only in those share one resolved entry.
std::string FontKey(const FontObject& font) {
    std::string key(font.faceName.data(), strnlen(font.faceName.data(), font.faceName.size()));
    key += '\0';
    key += std::to_string(font.height) + ',' + std::to_string(font.weight) + ',' +
           std::to_string(font.italic) + std::to_string(font.underline) +
           std::to_string(font.strikeOut);
    return key;
}

// The face's cell above and below the baseline in font units (the Windows metrics when present).
void CellUnits(FT_Face face, long& ascent, long& descent) {
    // Falls back first to the face's own ascender and descender, then to one em above the
    // baseline, so the sum is positive whenever units_per_EM is.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
        ascent = os2->usWinAscent;
        descent = os2->usWinDescent;
        return;
    }
    ascent = face->ascender;
    descent = -face->descender;
    if (ascent + descent <= 0) {
        ascent = face->units_per_EM;
        descent = 0;
    }
}

// The caller owns the returned pattern. Weight 0 becomes 400 before it is converted to a
// fontconfig weight. The config and default substitutions must run before FcFontMatch or
// FcFontSort is given the pattern.
FcPattern* MakePattern(const std::string& family, LONG weight, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    if (!family.empty()) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    }
    // A face that is not installed falls back to the closest sans face, not to a serif default.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight > 0 ? weight : 400));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

} // namespace

FontFace::FontFace(FT_Face face, int pixelSize, bool embolden, bool oblique)
    : m_Face(face), m_Embolden(embolden), m_Oblique(oblique) {
    // Sets the size once. Every glyph loaded through this face is rendered at this pixel size.
    FT_Set_Pixel_Sizes(m_Face, 0, static_cast<FT_UInt>(pixelSize));
}

FontFace::~FontFace() {
    FT_Done_Face(m_Face);
}

unsigned FontFace::CharIndex(char32_t c) const {
    return FT_Get_Char_Index(m_Face, c);
}

// Each index is cached, including a failed load or render, so a bad glyph is not retried. A failed
// render keeps an empty coverage.
const GlyphBitmap& FontFace::Glyph(unsigned index) {
    auto it = m_Glyphs.find(index);
    if (it != m_Glyphs.end()) {
        return it->second;
    }
    GlyphBitmap glyph;
    if (FT_Load_Glyph(m_Face, index, FT_LOAD_TARGET_LIGHT) == 0) {
        FT_GlyphSlot slot = m_Face->glyph;
        // Emboldening runs before the advance is read, so the advance includes the widening.
        if (m_Embolden) {
            FT_GlyphSlot_Embolden(slot);
        }
        if (m_Oblique) {
            FT_GlyphSlot_Oblique(slot);
        }
        // Rounds the 26.6 fixed-point advance to whole pixels: 470 / 64 = 7.34 becomes (470 + 32)
        // >> 6 = 7.
        glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 &&
            slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            const FT_Bitmap& bitmap = slot->bitmap;
            glyph.width = static_cast<int>(bitmap.width);
            glyph.height = static_cast<int>(bitmap.rows);
            glyph.left = slot->bitmap_left;
            glyph.top = slot->bitmap_top;
            glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
            // The rows are copied one at a time because the FreeType pitch can be wider than the
            // bitmap width. This leaves coverage tightly packed at width bytes per row.
            for (int y = 0; y < glyph.height; ++y) {
                std::memcpy(glyph.coverage.data() + static_cast<std::size_t>(y) * glyph.width,
                            bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch,
                            static_cast<std::size_t>(glyph.width));
            }
        }
    }
    return m_Glyphs.emplace(index, std::move(glyph)).first->second;
}

FontCache::FontCache() {
    FcInit();
    FT_Init_FreeType(&m_Library);
}

// Fonts are released before faces, and faces before the FreeType library, because FT_Done_FreeType
// would free any faces still open. FontResolved owns its fontconfig pattern and sorted set and
// destroys them here.
FontCache::~FontCache() {
    for (auto& [key, font] : m_Fonts) {
        if (font->sorted != nullptr) {
            FcFontSetDestroy(font->sorted);
        }
        if (font->pattern != nullptr) {
            FcPatternDestroy(font->pattern);
        }
    }
    m_Fonts.clear();
    m_Faces.clear();
    FT_Done_FreeType(m_Library);
    FcFini();
}

FontFace* FontCache::OpenFace(const std::string& file, int index, int pixelSize, bool embolden,
                              bool oblique) {
    // Synthesis flags are part of the key, so a bold-synthesized and a plain copy of the same file
    // and size are separate faces.
    auto key = std::make_tuple(file, index, pixelSize, embolden, oblique);
    auto it = m_Faces.find(key);
    if (it != m_Faces.end()) {
        return it->second.get();
    }
    FT_Face face = nullptr;
    // A failed open is not cached, so the same file is tried again on every request.
    if (m_Library == nullptr || FT_New_Face(m_Library, file.c_str(), index, &face) != 0) {
        return nullptr;
    }
    auto opened = std::make_unique<FontFace>(face, pixelSize, embolden, oblique);
    return m_Faces.emplace(key, std::move(opened)).first->second.get();
}

// Prints at most one warning per wanted family, and only when that family has a known package and
// the match differs from it ignoring ASCII case. std::ranges::equal also compares lengths, so
// "Arial" against "Arial Black" counts as a mismatch.
void FontCache::NoteMatch(std::string_view wanted, std::string_view matched) {
    const std::string_view package = PackageOfFamily(wanted);
    const bool same = std::ranges::equal(wanted, matched, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
    if (package.empty() || same || m_ToldMissing.contains(wanted)) {
        return;
    }
    m_ToldMissing.emplace(wanted);
    const std::string instead =
        matched.empty() ? "no font at all" : "\"" + std::string(matched) + "\" instead";
    std::fprintf(stderr,
                 "%s: the font \"%.*s\" is not installed (fontconfig offers %s), so text may be "
                 "cut short or missing; install the package %.*s\n",
                 program_invocation_short_name, static_cast<int>(wanted.size()), wanted.data(),
                 instead.c_str(), static_cast<int>(package.size()), package.data());
}

// Matches a specific family at the already clamped pixel size of the font being resolved, without
// synthesis. Only the style of font is used. Its height does not matter here.
FontFace* FontCache::OpenMatch(const std::string& family, const FontObject& font, int pixelSize) {
    FcPattern* pattern = MakePattern(family, font.weight, font.italic);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) {
        NoteMatch(family, {});
        return nullptr;
    }
    FcChar8* matchedFamily = nullptr;
    const bool named = FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch;
    NoteMatch(family, named ? reinterpret_cast<const char*>(matchedFamily) : "");
    FontFace* face = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        face = OpenFace(reinterpret_cast<const char*>(file), index, pixelSize, false, false);
    }
    FcPatternDestroy(match);
    return face;
}

// Every outcome is cached under the key, including a font with no usable face.
const FontResolved* FontCache::Resolve(const FontObject& font) {
    const std::string key = FontKey(font);
    auto it = m_Fonts.find(key);
    if (it != m_Fonts.end()) {
        return it->second.get();
    }
    auto resolved = std::make_unique<FontResolved>();
    const std::string family(font.faceName.data(),
                             strnlen(font.faceName.data(), font.faceName.size()));
    // The pattern is kept on the resolved font so that Lookup can later sort fallbacks from the
    // same request.
    resolved->pattern = MakePattern(std::string(SubstituteFace(family)), font.weight, font.italic);
    resolved->weight = font.weight > 0 ? font.weight : 400;
    resolved->italic = font.italic;
    resolved->underline = font.underline;
    resolved->strikeOut = font.strikeOut;

    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, resolved->pattern, &result);
    std::string file;
    int index = 0;
    int matchedWeight = FC_WEIGHT_REGULAR;
    int matchedSlant = FC_SLANT_ROMAN;
    if (match != nullptr) {
        FcChar8* value = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) {
            file = reinterpret_cast<const char*>(value);
        }
        if (FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch) {
            resolved->family = reinterpret_cast<const char*>(value);
        }
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &matchedWeight);
        FcPatternGetInteger(match, FC_SLANT, 0, &matchedSlant);
        FcPatternDestroy(match);
    }
    NoteMatch(SubstituteFace(family), resolved->family);
    // Synthesizes bold only when weight 600 or more was asked for and the match is lighter than
    // demibold. Italic is slanted only when the match is upright, so an oblique face is not
    // slanted twice.
    const bool embolden = resolved->weight >= 600 && matchedWeight < FC_WEIGHT_DEMIBOLD;
    const bool oblique = font.italic && matchedSlant == FC_SLANT_ROMAN;

    // The size: a negative height is the em size; a positive one the whole cell.
    FontFace* probe = OpenFace(file, index, 16, false, false);
    // The probe is opened at 16 pixels only to read metrics in font units, which do not depend on
    // size. It stays cached in m_Faces, so its handle remains valid below.
    if (probe == nullptr) {
        // Nothing usable: keep a resolved font without a face so text measures as empty.
        resolved->ascent = kDefaultCellHeight;
        return m_Fonts.emplace(key, std::move(resolved)).first->second.get();
    }
    FT_Face face = probe->Handle();
    long cellAscent = 0;
    long cellDescent = 0;
    CellUnits(face, cellAscent, cellDescent);
    const long unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    // Heights beyond the largest glyph size drawn are held to it, so that no metric derived
    // from a stored (untrusted) height can overflow.
    const long cellHeight = font.height != 0
                                ? std::min(std::abs(static_cast<long>(font.height)), kMaxCellHeight)
                                : kDefaultCellHeight;
    int pixelSize = 0;
    // A worked example with 2048 units per em and a win ascent and descent of 1854 and 434. Height
    // -12 gives pixelSize 12, ascent ceil(10.86) = 11 and descent ceil(2.54) = 3. Height 16
    // spreads the whole cell over ascent + descent: pixelSize lround(32768 / 2288) = 14, ascent
    // lround(12.97) = 13, descent 3. A height of 0 takes the positive branch with a cell of 16.
    if (font.height < 0) {
        pixelSize = static_cast<int>(cellHeight);
        resolved->ascent = CeilDiv(cellAscent * pixelSize, unitsPerEm);
        resolved->descent = CeilDiv(cellDescent * pixelSize, unitsPerEm);
    } else {
        pixelSize = std::max(
            1, static_cast<int>(std::lround(static_cast<double>(cellHeight) * unitsPerEm /
                                            static_cast<double>(cellAscent + cellDescent))));
        resolved->ascent = static_cast<int>(
            std::lround(static_cast<double>(cellHeight) * cellAscent / (cellAscent + cellDescent)));
        resolved->descent = static_cast<int>(cellHeight) - resolved->ascent;
    }
    pixelSize = std::clamp(pixelSize, 1, static_cast<int>(kMaxCellHeight));
    resolved->pixelSize = pixelSize;
    // Floored at zero, because ceiling rounding of a negative height can leave Height() below the
    // em size.
    resolved->internalLeading = std::max(0, resolved->Height() - pixelSize);
    resolved->primary = OpenFace(file, index, pixelSize, embolden, oblique);
    if (const std::string_view shapes = ShapesFace(family); !shapes.empty()) {
        resolved->shapes = OpenMatch(std::string(shapes), font, pixelSize);
    }

    FontFace* primary = resolved->primary;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // The OS/2 average width is scaled from font units, for example 904 * 14 / 2048 rounds to 6.
    // Without it the advance of 'x' is used.
    if (os2 != nullptr && os2->xAvgCharWidth > 0) {
        resolved->aveCharWidth = static_cast<int>(std::lround(
            static_cast<double>(os2->xAvgCharWidth) * pixelSize / static_cast<double>(unitsPerEm)));
    } else {
        resolved->aveCharWidth = primary->Glyph(primary->CharIndex(U'x')).advance;
    }
    resolved->maxCharWidth =
        CeilDiv(static_cast<long>(face->max_advance_width) * pixelSize, unitsPerEm);
    // One pixel up to 27 px, then one more for every further 14 px. The underline sits half the
    // descent below the baseline, and the strikeout 30% of the ascent above it. For example, an
    // ascent of 13 puts the strikeout at 3.
    resolved->lineThickness = std::max(1, pixelSize / 14);
    resolved->underlinePosition = std::max(1, resolved->descent / 2);
    resolved->strikeOutPosition = std::max(1, resolved->ascent * 3 / 10);
    return m_Fonts.emplace(key, std::move(resolved)).first->second.get();
}

// Order of search: the shapes face for geometric shapes, then the primary face, then the
// per-character fallback cache, then the fontconfig sort. A font with no primary face yields an
// empty GlyphRef, so its text measures and draws as nothing.
GlyphRef FontCache::Lookup(const FontResolved& font, char32_t c) {
    if (font.primary == nullptr) {
        return GlyphRef{};
    }
    if (font.shapes != nullptr && IsGeometricShape(c)) {
        if (const unsigned index = font.shapes->CharIndex(c); index != 0) {
            return GlyphRef{font.shapes, index};
        }
    }
    if (const unsigned index = font.primary->CharIndex(c); index != 0) {
        return GlyphRef{font.primary, index};
    }
    // The fallback map and the sorted set are caches filled on a const font, so they are written
    // through a non-const reference.
    auto& mutableFont = const_cast<FontResolved&>(font);
    auto it = mutableFont.fallback.find(c);
    if (it != mutableFont.fallback.end()) {
        return it->second;
    }
    // When no candidate has the character, the primary's index 0 (its missing-glyph shape) is
    // cached. This makes later lookups of that character skip the sort.
    GlyphRef found{font.primary, 0};
    if (mutableFont.sorted == nullptr && mutableFont.pattern != nullptr) {
        FcResult result = FcResultNoMatch;
        // The sort runs once per resolved font, on first need, and its result is kept until the
        // cache is destroyed.
        mutableFont.sorted = FcFontSort(nullptr, mutableFont.pattern, FcTrue, nullptr, &result);
    }
    for (int i = 0; mutableFont.sorted != nullptr && i < mutableFont.sorted->nfont; ++i) {
        FcPattern* candidate = mutableFont.sorted->fonts[i];
        FcCharSet* charset = nullptr;
        FcChar8* file = nullptr;
        if (FcPatternGetCharSet(candidate, FC_CHARSET, 0, &charset) != FcResultMatch ||
            !FcCharSetHasChar(charset, c) ||
            FcPatternGetString(candidate, FC_FILE, 0, &file) != FcResultMatch) {
            continue;
        }
        int index = 0;
        FcPatternGetInteger(candidate, FC_INDEX, 0, &index);
        FontFace* face =
            OpenFace(reinterpret_cast<const char*>(file), index, font.pixelSize, false, false);
        if (face != nullptr && face->CharIndex(c) != 0) {
            found = GlyphRef{face, face->CharIndex(c)};
            break;
        }
    }
    mutableFont.fallback.emplace(c, found);
    return found;
}

FontCache& Fonts() {
    // The cache is created on first use, with thread-safe static initialization, and is destroyed
    // at program exit.
    static FontCache cache;
    return cache;
}

// Uses the DC's font, then the stock system font, then a default-constructed font. The resolved
// pointer is stored on the font object. It stays valid because cache entries are held by
// unique_ptr and are never erased.
const FontResolved& SelectedFont(const DcObject& dc) {
    FontObject* font = FindFont(dc.state.font);
    if (font == nullptr) {
        font = FindFont(GetStockObject(SYSTEM_FONT));
    }
    if (font == nullptr) {
        static const FontObject fallbackFont;
        return *Fonts().Resolve(fallbackFont);
    }
    if (font->resolved == nullptr) {
        font->resolved = Fonts().Resolve(*font);
    }
    return *font->resolved;
}

} // namespace win::detail
