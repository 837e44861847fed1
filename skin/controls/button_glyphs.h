// The presets of a skinned button's Kind: caption, modal result and a two-cell glyph (normal and
// disabled side by side) kept as an embedded 16-colour bitmap resource per kind.
#pragma once

#include "platform/vcl/forms.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/typinfo.h"

#include <cstdint>
#include <string_view>

namespace vo {

// The toolkit's bitmap-button kinds.
enum class TBitBtnKind : std::uint8_t {
    bkCustom,
    bkOK,
    bkCancel,
    bkHelp,
    bkYes,
    bkNo,
    bkClose,
    bkAbort,
    bkRetry,
    bkIgnore,
    bkAll
};
using enum TBitBtnKind;

// The modal result of "All", which the toolkit's list stops short of.
inline constexpr vcl::TModalResult mrAll = 8;

struct TBitBtnKindPreset {
    std::string_view caption;
    vcl::TModalResult modalResult;
    std::string_view resource;
};

// The preset of a kind other than bkCustom.
[[nodiscard]] const TBitBtnKindPreset& KindPreset(TBitBtnKind kind);

// Side of one glyph cell; each resource holds two cells side by side.
inline constexpr int kKindGlyphCell = 16;

// Registers the kind glyphs as embedded resources ("VO_BTN_OK" ... "VO_BTN_ALL"); once per
// process, later calls do nothing.
void RegisterButtonGlyphResources();

// The glyph of a kind other than bkCustom, read from its resource at the first request and kept
// for the process. Never null.
[[nodiscard]] const vcl::TBitmap& KindGlyph(TBitBtnKind kind);

} // namespace vo
