/*
 * Supplies the per-state colours of the skin's shaded faces and glyphs, and draws faces and
 * heading cells onto a TArtLayer. ButtonFace and GlyphColour map a TFaceState to fixed colours.
 * DrawFace paints any such colour set onto a shape, and HeadingCell builds a whole layer from its
 * own colour table.
 */
#include "skins/aqua/art/aqua_style.h"

#include "skins/aqua/art/art_shapes.h"

namespace aqua_art {

// Only Focused sets a ring, and only Normal and Hot get a highlight. Pressed is lighter at the
// bottom than at the top, so its shading runs the other way from the other states.
TFace ButtonFace(TFaceState state) {
    switch (state) {
    case TFaceState::Normal:
        return {0xFFFFFF, 0xF0F5FB, 0xDAE5F1, 0x8FA7C5, 0.75f, 0};
    case TFaceState::Hot:
        return {0xFFFFFF, 0xE8F3FE, 0xCBE1F9, 0x5D97DB, 0.85f, 0};
    case TFaceState::Pressed:
        return {0xC2D7EF, 0xD3E3F5, 0xE2ECF8, 0x4277BC, 0.0f, 0};
    case TFaceState::Focused:
        return {0xFFFFFF, 0xF0F5FB, 0xDAE5F1, 0x3D85D8, 0.0f, 0xA8CCF2};
    case TFaceState::Disabled:
        return {0xF7F9FB, 0xF2F5F8, 0xEBEFF4, 0xC6D0DC, 0.0f, 0};
    }
    // Reached only for a value outside the enum, and gives a face whose fields are all zero.
    return {};
}

// Normal and Focused fall through to kGlyph.
unsigned GlyphColour(TFaceState state) {
    switch (state) {
    case TFaceState::Hot:
        return 0x1F64B8;
    case TFaceState::Pressed:
        return 0x1A4B86;
    case TFaceState::Disabled:
        return kGlyphDisabled;
    default:
        return kGlyph;
    }
}

TArtLayer HeadingCell(int width, int height, TFaceState state, float separatorTop,
                      float separatorBottom) {
    struct TColours {
        unsigned top;
        unsigned bottom;
        unsigned separator;
        unsigned line;
        float lineHeight;
    };
    // Normal keeps these defaults. Hot, Pressed and Focused thicken the bottom line from 1 pixel
    // to 2.
    TColours c{0xFBFCFE, 0xE3EAF3, 0xC3D0DF, 0xB7C6D8, 1};
    switch (state) {
    case TFaceState::Hot:
        c = {0xFFFFFF, 0xDCEBFA, 0xC3D0DF, 0x5D97DB, 2};
        break;
    case TFaceState::Pressed:
        c = {0xCFDFF1, 0xE3ECF6, 0xA3BEDF, 0x4277BC, 2};
        break;
    case TFaceState::Focused:
        c = {0xE4EFFB, 0xC9DDF4, 0xA3BEDF, 0x4277BC, 2};
        break;
    case TFaceState::Disabled:
        c = {0xF4F6F9, 0xEEF1F5, 0xDDE2E8, 0xD5DCE5, 1};
        break;
    case TFaceState::Normal:
        break;
    }
    TArtLayer layer(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    layer.FillAll(VerticalGradient(0, h, {{0.0f, Rgb(c.top)}, {1.0f, Rgb(c.bottom)}}));
    // A band from w - 1 to w, which is the last pixel column. For example, width 20 covers x 19 to
    // 20.
    layer.Fill(RoundRect(w - 1, separatorTop, w, separatorBottom, 0), Solid(Rgb(c.separator)));
    layer.Fill(RoundRect(0, h - c.lineHeight, w, h, 0), Solid(Rgb(c.line)));
    return layer;
}

// Drawing order is gradient, then the optional highlight and ring one pixel inside, then the
// border on top. A face with both a highlight and a ring gets its ring painted over its highlight.
void DrawFace(TArtLayer& layer, const TShape& shape, float top, float bottom, const TFace& face) {
    layer.Fill(shape,
               VerticalGradient(
                   top, bottom,
                   {{0.0f, Rgb(face.top)}, {0.5f, Rgb(face.middle)}, {1.0f, Rgb(face.bottom)}}));
    if (face.highlight > 0.0f) {
        layer.Stroke(Grown(shape, -1.0f), 1.0f, Solid(Rgb(0xFFFFFF, face.highlight)));
    }
    // Zero means no ring, so pure black cannot serve as a ring colour.
    if (face.ring != 0) {
        layer.Stroke(Grown(shape, -1.0f), 1.0f, Solid(Rgb(face.ring)));
    }
    layer.Stroke(shape, 1.0f, Solid(Rgb(face.border)));
}

} // namespace aqua_art
