/*
 * Builds the stock glyphs and presets of the button kinds. Each kind's art is written as letters
 * of a 16-colour palette and checked at compile time. The art becomes a two-cell 4-bit BMP: the
 * normal cell and an engraved grey disabled copy. RegisterButtonGlyphResources encodes and
 * registers every file once under its preset's resource name. KindGlyph registers the files if
 * needed, loads each kind's bitmap on its first request and keeps it for the process. KindPreset
 * gives the caption, modal result and resource name, and bkCustom or an out-of-range kind maps to
 * the first entry.
 */
#include "skin/controls/button_glyphs.h"

#include "platform/vcl/streams.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace vo {

namespace {

// Each art has kCell rows of kCell letters. The static_assert below holds this to the 16-letter
// rows, which is the width EncodeBmp's row size relies on.
constexpr int kCell = kKindGlyphCell;
using TCellArt = std::array<std::string_view, kCell>;

// One character per pixel of the normal cell, each a colour of the classic 16-colour palette
// below. The background '.' is olive, the colour a glyph's bottom-left pixel gives as
// transparent.
constexpr std::string_view kArtLetters = "krg.bptsdRGyBmcw"; // palette index -> letter
// '.' sits at kOlive's position in kArtLetters, so background pixels and the disabled cell's fill
// share one colour.
constexpr char kBackground = '.';

// 0x00RRGGBB, in palette order.
constexpr std::array<std::uint32_t, 16> kPalette{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
// Indices into kPalette: 3 is 0x808000, 8 is 0x808080 and 15 is 0xFFFFFF.
constexpr int kOlive = 3;
constexpr int kGrey = 8;
constexpr int kWhite = 15;

// Gives the letter's position in kArtLetters, for example 'g' at 2, whose colour is 0x008000, and
// -1 for a letter not listed.
constexpr int PaletteIndex(char c) {
    const std::size_t i = kArtLetters.find(c);
    return i == std::string_view::npos ? -1 : static_cast<int>(i);
}

// Usable at compile time: every row must hold kCell known letters, and the bottom-left pixel must
// be background.
constexpr bool ValidArt(const TCellArt& art) {
    for (std::string_view row : art) {
        if (row.size() != kCell) {
            return false;
        }
        for (char c : row) {
            if (PaletteIndex(c) < 0) {
                return false;
            }
        }
    }
    return art[kCell - 1][0] == kBackground;
}

constexpr TCellArt kOkArt{
    "................", "................", "................", ".............gg.",
    "............gGg.", "...........gGg..", "..........gGg...", ".gg......gGg....",
    ".gGg....gGg.....", "..gGg..gGg......", "...gGggGg.......", "....gGGg........",
    ".....gg.........", "................", "................", "................"};

constexpr TCellArt kCancelArt{
    "................", "................", "...rr......rr...", "...rRr....rRr...",
    "....rRr..rRr....", ".....rRrrRr.....", "......rRRr......", "......rRRr......",
    ".....rRrrRr.....", "....rRr..rRr....", "...rRr....rRr...", "...rr......rr...",
    "................", "................", "................", "................"};

constexpr TCellArt kHelpArt{
    "................", ".....bbbbb......", "....bBBBBBb.....", "...bBBbbbBBb....",
    "...bBb...bBb....", ".........bBb....", "........bBBb....", ".......bBBb.....",
    "......bBBb......", "......bBb.......", "......bBb.......", ".......b........",
    "......bBb.......", "......bBb.......", ".......b........", "................"};

constexpr TCellArt kYesArt{
    "................", ".....gggggg.....", "...ggGGGGGGgg...", "..gGGGGGGGGwGg..",
    "..gGGGGGGGwwGg..", ".gGGGGGGGwwGGGg.", ".gGwGGGGwwGGGGg.", ".gGwwGGwwGGGGGg.",
    ".gGGwwwwGGGGGGg.", ".gGGGwwGGGGGGGg.", "..gGGGGGGGGGGg..", "..gGGGGGGGGGGg..",
    "...ggGGGGGGgg...", ".....gggggg.....", "................", "................"};

constexpr TCellArt kNoArt{
    "................", ".....rrrrrr.....", "...rrRRRRRRrr...", "..rRRr....rRRr..",
    "..rRRRr....rRr..", ".rRrRRRr....rRr.", ".rRr.rRRr...rRr.", ".rRr..rRRr..rRr.",
    ".rRr...rRRr.rRr.", ".rRr....rRRrrRr.", "..rRr....rRRRr..", "..rRRr....rRRr..",
    "...rrRRRRRRrr...", ".....rrrrrr.....", "................", "................"};

constexpr TCellArt kCloseArt{
    "................", "...kkkkkkkkk....", "...kwwwwwwwk....", "...kwsssssdk....",
    "...kwsssssdk....", "...kwsssssdk....", "...kwsssssdk....", "...kwssskkdk....",
    "...kwssskkdk....", "...kwsssssdk....", "...kwsssssdk....", "...kwsssssdk....",
    "...kwddddddk....", "...kkkkkkkkk....", "................", "................"};

constexpr TCellArt kAbortArt{
    "................", ".....kkkkkk.....", "....kRRRRRRk....", "...kRRRRRRRRk...",
    "..kRRRRRRRRRRk..", "..kRRRRRRRRRRk..", "..kRwwwwwwwwRk..", "..kRwwwwwwwwRk..",
    "..kRRRRRRRRRRk..", "..kRRRRRRRRRRk..", "...kRRRRRRRRk...", "....kRRRRRRk....",
    ".....kkkkkk.....", "................", "................", "................"};

constexpr TCellArt kRetryArt{
    "................", ".....bbbbbb.....", "...bbBBBBBBbb...", "..bBBbbbbbbBBb..",
    "..bBb......bBbb.", ".bBb........bBb.", ".bBb.......bBBBb", ".bBb........bBb.",
    ".bBb............", ".bBb............", ".bBb........bBb.", "..bBb......bBb..",
    "..bBBbbbbbbBBb..", "...bbBBBBBBbb...", ".....bbbbbb.....", "................"};

constexpr TCellArt kIgnoreArt{
    "................", "................", "................", "..tt....tt......",
    "..tct...tct.....", "...tct...tct....", "....tct...tct...", ".....tct...tct..",
    ".....tct...tct..", "....tct...tct...", "...tct...tct....", "..tct...tct.....",
    "..tt....tt......", "................", "................", "................"};

constexpr TCellArt kAllArt{
    "................", "................", "................", "................",
    "................", "......g.......g.", ".....gG......gG.", "....gG......gG..",
    "g..gG..g...gG...", "gGgG...gGgG.....", ".gG.....gG......", "................",
    "................", "................", "................", "................"};

struct TKindEntry {
    TBitBtnKindPreset preset;
    const TCellArt* art;
};

// Indexed by TBitBtnKind minus one.
constexpr std::array<TKindEntry, 10> kKinds{{
    {{"OK", vcl::mrOk, "VO_BTN_OK"}, &kOkArt},
    {{"Cancel", vcl::mrCancel, "VO_BTN_CANCEL"}, &kCancelArt},
    {{"&Help", vcl::mrNone, "VO_BTN_HELP"}, &kHelpArt},
    {{"&Yes", vcl::mrYes, "VO_BTN_YES"}, &kYesArt},
    {{"&No", vcl::mrNo, "VO_BTN_NO"}, &kNoArt},
    {{"&Close", vcl::mrNone, "VO_BTN_CLOSE"}, &kCloseArt},
    {{"Abort", vcl::mrAbort, "VO_BTN_ABORT"}, &kAbortArt},
    {{"&Retry", vcl::mrRetry, "VO_BTN_RETRY"}, &kRetryArt},
    {{"&Ignore", vcl::mrIgnore, "VO_BTN_IGNORE"}, &kIgnoreArt},
    {{"&All", mrAll, "VO_BTN_ALL"}, &kAllArt},
}};

constexpr bool AllArtValid() {
    for (const TKindEntry& entry : kKinds) {
        if (!ValidArt(*entry.art)) {
            return false;
        }
    }
    return true;
}
static_assert(AllArtValid(), "every glyph row holds 16 known letters and starts its last row "
                             "with the background");

// bkCustom (0) and any value past the table map to slot 0. bkOK, 1, maps to 0 and bkAll, 10, maps
// to 9.
std::size_t KindSlot(TBitBtnKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    return index == 0 || index > kKinds.size() ? 0 : index - 1;
}

// Palette indices of both cells, rows top-down: the normal cell from the art, the disabled cell
// an engraved grey silhouette of it (white one pixel down and right, grey on top).
std::vector<std::uint8_t> CellIndices(const TCellArt& art) {
    constexpr int kWidth = 2 * kCell;
    // 32 by 16 indices, with both cells starting as background.
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(kWidth * kCell), kOlive);
    auto at = [&indices](int x, int y) -> std::uint8_t& {
        return indices[static_cast<std::size_t>(y * kWidth + x)];
    };
    // Coordinates outside the cell count as undrawn, so the first row and column have no neighbour
    // before them.
    auto drawn = [&art](int x, int y) {
        return x >= 0 && y >= 0 && x < kCell && y < kCell && art[y][x] != kBackground;
    };
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            at(x, y) = static_cast<std::uint8_t>(PaletteIndex(art[y][x]));
            // White goes one pixel down and right of each drawn pixel, and grey is written after
            // it, so grey wins where both land. A lone drawn pixel at (5, 5) yields grey at (21,
            // 5) and white at (22, 6).
            if (drawn(x - 1, y - 1)) {
                at(kCell + x, y) = kWhite;
            }
            if (drawn(x, y)) {
                at(kCell + x, y) = kGrey;
            }
        }
    }
    return indices;
}

// Least significant byte first: 0x0102 with 2 bytes gives 0x02, then 0x01.
void PutLE(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// A 4-bit BMP file of the two cells: file header, info header, palette, rows bottom-up.
std::vector<std::uint8_t> EncodeBmp(const std::vector<std::uint8_t>& indices) {
    constexpr int kWidth = 2 * kCell;
    constexpr std::uint32_t kRowBytes = kWidth / 2; // 16, already a multiple of four
    // Pixels start after the 14-byte file header, the 40-byte info header and 16 four-byte palette
    // entries, at byte 118. The file is 118 + 16 × 16 = 374 bytes.
    constexpr std::uint32_t kPixelOffset = 14 + 40 + 16 * 4;
    constexpr std::uint32_t kFileSize = kPixelOffset + kRowBytes * kCell;
    std::vector<std::uint8_t> out;
    out.reserve(kFileSize);
    out.push_back('B');
    out.push_back('M');
    PutLE(out, kFileSize, 4);
    PutLE(out, 0, 4);
    PutLE(out, kPixelOffset, 4);
    PutLE(out, 40, 4);
    PutLE(out, kWidth, 4);
    // A positive height means rows are stored bottom-up, which is how the loop below writes them.
    PutLE(out, kCell, 4);
    PutLE(out, 1, 2); // planes
    PutLE(out, 4, 2); // bits per pixel
    PutLE(out, 0, 4); // no compression
    PutLE(out, kRowBytes * kCell, 4);
    PutLE(out, 2835, 4); // 72 dots per inch
    PutLE(out, 2835, 4);
    PutLE(out, 16, 4); // colours used
    // Important colours: 0 means all of them.
    PutLE(out, 0, 4);
    for (std::uint32_t rgb : kPalette) {
        PutLE(out, rgb, 4); // blue, green, red, reserved
    }
    for (int y = kCell - 1; y >= 0; --y) {
        for (int x = 0; x < kWidth; x += 2) {
            const std::size_t i = static_cast<std::size_t>(y * kWidth + x);
            // Two pixels per byte, the left one in the high nibble. Every index is below 16, so
            // each fits its nibble.
            out.push_back(static_cast<std::uint8_t>((indices[i] << 4) | indices[i + 1]));
        }
    }
    return out;
}

} // namespace

const TBitBtnKindPreset& KindPreset(TBitBtnKind kind) {
    return kKinds[KindSlot(kind)].preset;
}

void RegisterButtonGlyphResources() {
    // The resource table keeps views of the bytes, so they live as long as the process.
    static const std::array<std::vector<std::uint8_t>, kKinds.size()> files = [] {
        std::array<std::vector<std::uint8_t>, kKinds.size()> encoded;
        for (std::size_t i = 0; i < kKinds.size(); ++i) {
            encoded[i] = EncodeBmp(CellIndices(*kKinds[i].art));
            vcl::RegisterResource(kKinds[i].preset.resource, encoded[i]);
        }
        return encoded;
    }();
    (void)files;
}

const vcl::TBitmap& KindGlyph(TBitBtnKind kind) {
    static std::array<std::unique_ptr<vcl::TBitmap>, kKinds.size()> loaded;
    // Each slot is loaded on its first request and never replaced, so the returned reference stays
    // valid; bkCustom shares slot 0 with bkOK.
    std::unique_ptr<vcl::TBitmap>& slot = loaded[KindSlot(kind)];
    if (slot == nullptr) {
        // The resources must be registered before TResourceStream opens one.
        RegisterButtonGlyphResources();
        auto bitmap = std::make_unique<vcl::TBitmap>();
        vcl::TResourceStream stream(KindPreset(kind).resource);
        bitmap->LoadFromStream(stream);
        slot = std::move(bitmap);
    }
    return *slot;
}

} // namespace vo
