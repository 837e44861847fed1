/*
 * Decides which rows reach the sheet. It draws each cell at both sizes on the probe colour and
 * reads the pixels back. A row's labels, sizes and pixels feed one hash. A row whose cells all
 * left the probe colour untouched is listed as empty, and one whose hash matches a kept row joins
 * that row's sameAs. Any other row is kept with its per-cell drewNothing flags.
 */
#include "tools/skin-preview/row_probe.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace skin_preview {

using namespace vo;

namespace {

// Any pixel that no longer has this colour was drawn.
constexpr TvoColor kProbeColour = 0xFF01FE02;

// FNV-1a, enough to tell pictures apart.
class THash {
public:
    void Add(std::string_view bytes) {
        for (const char c : bytes) {
            m_Value = (m_Value ^ static_cast<std::uint8_t>(c)) * 0x100000001B3ull;
        }
    }
    void Add(std::uint32_t value) {
        Add(std::string_view(reinterpret_cast<const char*>(&value), sizeof value));
    }
    [[nodiscard]] std::uint64_t Value() const { return m_Value; }

private:
    std::uint64_t m_Value = 0xCBF29CE484222325ull;
};

// Adds the cell's picture at `size` to `hash`; true when the theme drew any pixel.
bool Probe(TvoTheme& theme, const TSheetCell& cell, TSize size, TvoBitmap& scratch, THash& hash) {
    // Sizes enter the hash before the early return, so rows differing only in a zero size still
    // hash apart.
    hash.Add(static_cast<std::uint32_t>(size.cx));
    hash.Add(static_cast<std::uint32_t>(size.cy));
    if (size.cx <= 0 || size.cy <= 0) {
        return false;
    }
    DrawAlone(theme, cell, size, kProbeColour, scratch);
    bool drew = false;
    for (int y = 0; y < size.cy; ++y) {
        const TvoColor* line = scratch.GetScanLine(y);
        for (int x = 0; x < size.cx; ++x) {
            // Alpha is masked off, so a change only in alpha counts neither as drawing nor in the
            // hash. The loop runs on after the first drawn pixel to hash the whole picture.
            const TvoColor rgb = line[x] & 0x00FFFFFF;
            drew = drew || rgb != (kProbeColour & 0x00FFFFFF);
            hash.Add(rgb);
        }
    }
    return drew;
}

} // namespace

void DrawAlone(TvoTheme& theme, const TSheetCell& cell, TSize size, TvoColor backdrop,
               TvoBitmap& picture) {
    picture.SetSize(size.cx, size.cy);
    picture.Clear(backdrop);
    cell.draw(theme, *picture.Canvas(), {0, 0, size.cx, size.cy});
}

TProbedRows ProbeRows(TvoTheme& theme, std::vector<TSheetRow> rows) {
    TvoBitmap scratch;
    TProbedRows probed;
    std::vector<std::uint64_t> looks; // per kept row
    for (TSheetRow& row : rows) {
        THash look;
        std::vector<bool> nothing;
        for (const TSheetCell& cell : row.cells) {
            look.Add(cell.label);
            const bool small = Probe(theme, cell, cell.small, scratch, look);
            const bool large = Probe(theme, cell, cell.large, scratch, look);
            nothing.push_back(!small && !large);
        }
        // A row with no cells also passes all_of and is listed as empty.
        if (std::all_of(nothing.begin(), nothing.end(), [](bool n) { return n; })) {
            probed.empty.push_back(row.title);
            continue;
        }
        // Only the 64-bit hash is compared, not the pixels; `looks` runs parallel to `kept`.
        const auto same = std::find(looks.begin(), looks.end(), look.Value());
        if (same != looks.end()) {
            probed.kept[same - looks.begin()].sameAs.push_back(row.title);
            continue;
        }
        looks.push_back(look.Value());
        probed.kept.push_back({std::move(row), {}, std::move(nothing)});
    }
    return probed;
}

} // namespace skin_preview
