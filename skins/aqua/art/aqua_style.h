// The colours of the "Aqua" skin and the shaded faces its buttons, boxes and knobs share.
#pragma once

#include "skins/aqua/art/art_layer.h"

namespace aqua_art {

// Client area behind controls; images without partial alpha are finished against it.
inline constexpr unsigned kWindowColour = 0xEEF3F9;
inline constexpr unsigned kTrackColour = 0xEDF1F6;
inline constexpr unsigned kTrackEdgeColour = 0xD6DFEA;
inline constexpr unsigned kFrameOutline = 0x4F6D94;
inline constexpr unsigned kAccent = 0x3D85D8;
inline constexpr unsigned kGlyph = 0x2D5B94;
inline constexpr unsigned kGlyphDisabled = 0xA9B6C6;

enum class TFaceState : std::uint8_t { Normal, Hot, Pressed, Focused, Disabled };

// Vertical gradient, a one-pixel border and a highlight just inside it.
struct TFace {
    unsigned top;
    unsigned middle;
    unsigned bottom;
    unsigned border;
    float highlight; // opacity of the white line inside the border
    unsigned ring;   // a second, coloured line inside the border (focus); 0 for none
};

[[nodiscard]] TFace ButtonFace(TFaceState state);
[[nodiscard]] unsigned GlyphColour(TFaceState state);

// A `width` x `height` heading cell (header section, grid heading): shaded from top to bottom,
// a separator on the right from `separatorTop` to `separatorBottom` and a line along the bottom
// that turns blue and thicker under the mouse, pressed or selected (Focused).
[[nodiscard]] TArtLayer HeadingCell(int width, int height, TFaceState state, float separatorTop,
                                    float separatorBottom);

// Fills `shape` (spanning top .. bottom) with the face.
void DrawFace(TArtLayer& layer, const TShape& shape, float top, float bottom, const TFace& face);

} // namespace aqua_art
