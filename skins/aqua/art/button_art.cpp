// Push buttons, check boxes, radio buttons, the spin button, tool-bar (speed) buttons, header
// sections and the combo box's drop-down button, each in every state it is drawn in.
#include "skins/aqua/art/aqua_images.h"
#include "skins/aqua/art/aqua_style.h"
#include "skins/aqua/art/art_shapes.h"

namespace aqua_art {
namespace {

constexpr TFaceState kFiveStates[] = {TFaceState::Normal, TFaceState::Hot, TFaceState::Pressed,
                                      TFaceState::Disabled, TFaceState::Focused};
constexpr TFaceState kFourStates[] = {TFaceState::Normal, TFaceState::Hot, TFaceState::Pressed,
                                      TFaceState::Disabled};

// 46 x 22; the corners stay within the 13 x 7 and 12 x 7 pieces that are never stretched.
TArtLayer PushButton(TFaceState state) {
    TArtLayer layer(46, 22);
    DrawFace(layer, RoundRect(0.5f, 0.5f, 45.5f, 21.5f, 4), 0, 22, ButtonFace(state));
    return layer;
}

enum class TMark : std::uint8_t { None, Check, Mixed, Dot };

TRgba MarkColour(TFaceState state) {
    return Rgb(state == TFaceState::Disabled  ? kGlyphDisabled
               : state == TFaceState::Pressed ? 0x174A8A
                                              : 0x1F5FAE);
}

// 15 x 15 boxes and circles for check boxes and radio buttons.
TArtLayer CheckGlyph(bool round, TMark mark, TFaceState state) {
    TArtLayer layer(15, 15);
    const TShape box = round ? Circle(7.5f, 7.5f, 7) : RoundRect(0.5f, 0.5f, 14.5f, 14.5f, 3.5f);
    TFace face = ButtonFace(state);
    face.highlight = 0;
    DrawFace(layer, box, 0, 15, face);
    switch (mark) {
    case TMark::None:
        break;
    case TMark::Check:
        layer.Fill(Polyline({{3.8f, 7.6f}, {6.3f, 10.3f}, {11.2f, 4.6f}}, 2.1f),
                   Solid(MarkColour(state)));
        break;
    case TMark::Mixed:
        layer.Fill(RoundRect(4, 4, 11, 11, 1.5f),
                   state == TFaceState::Disabled
                       ? Solid(MarkColour(state))
                       : VerticalGradient(4, 11, {{0.0f, Rgb(0x79B3F0)}, {1.0f, Rgb(0x2466B5)}}));
        break;
    case TMark::Dot:
        layer.Fill(Circle(7.5f, 7.5f, 3.3f),
                   state == TFaceState::Disabled
                       ? Solid(MarkColour(state))
                       : VerticalGradient(4, 11, {{0.0f, Rgb(0x79B3F0)}, {1.0f, Rgb(0x2163B3)}}));
        if (state != TFaceState::Disabled) {
            layer.Fill(Circle(6.6f, 6.3f, 1.2f), Solid(Rgb(0xFFFFFF, 0.7f)));
        }
        break;
    }
    return layer;
}

// A face that shows only under the mouse or when pressed, for flat tool-bar items.
void FlatFace(TArtLayer& layer, TFaceState state) {
    const float w = static_cast<float>(layer.Width());
    const float h = static_cast<float>(layer.Height());
    const TShape body = RoundRect(0.5f, 0.5f, w - 0.5f, h - 0.5f, 3);
    switch (state) {
    case TFaceState::Hot:
        DrawFace(layer, body, 0, h, {0xF6FAFF, 0xE6F1FD, 0xD6E8FB, 0x8DB8E8, 0.6f, 0});
        break;
    case TFaceState::Focused:
        DrawFace(layer, body, 0, h, {0xF6FAFF, 0xE6F1FD, 0xD6E8FB, 0x5D97DB, 0.6f, 0});
        break;
    case TFaceState::Pressed:
        DrawFace(layer, body, 0, h, {0xC4DAF2, 0xD2E3F5, 0xDDE9F7, 0x5D8FCB, 0.0f, 0});
        break;
    default:
        break;
    }
}

// The chevron alone; the flat face beneath it is drawn by its own object, to any size.
TArtLayer Chevron(TFaceState state) {
    TArtLayer layer(16, 16);
    const TRgba colour = Rgb(GlyphColour(state));
    const float shift = state == TFaceState::Pressed ? 0.6f : 0.0f;
    layer.Fill(Moved(Polyline({{4.8f, 4.8f}, {7.3f, 7.8f}, {4.8f, 10.8f}}, 1.6f), shift, shift),
               Solid(colour));
    layer.Fill(Moved(Polyline({{8.8f, 4.8f}, {11.3f, 7.8f}, {8.8f, 10.8f}}, 1.6f), shift, shift),
               Solid(colour));
    return layer;
}

enum class TWindowGlyph : std::uint8_t { Minimize, Restore, Close };

// 16 x 16 buttons of a maximised child window in a menu: a flat face under the mouse or when
// selected, and a glyph like the caption buttons' in the glyph colour.
TArtLayer MenuWindowButton(TWindowGlyph glyph, TFaceState state) {
    TArtLayer layer(16, 16);
    FlatFace(layer, state);
    TShape shape;
    switch (glyph) {
    case TWindowGlyph::Minimize:
        shape = RoundRect(4.5f, 10, 11.5f, 12, 0.5f);
        break;
    case TWindowGlyph::Restore: {
        const TShape front = Subtract(RoundRect(3.5f, 6.5f, 10.5f, 12.5f, 0.6f),
                                      RoundRect(4.7f, 8.5f, 9.3f, 11.3f, 0));
        const TShape back = Subtract(
            Subtract(RoundRect(6, 3.5f, 12.5f, 9.5f, 0.6f), RoundRect(7.2f, 5.5f, 11.3f, 8.3f, 0)),
            RoundRect(2.5f, 5.5f, 11.5f, 13.5f, 0));
        shape = Union(front, back);
        break;
    }
    case TWindowGlyph::Close:
        shape = Union(Polyline({{4.8f, 4.8f}, {11.2f, 11.2f}}, 1.7f),
                      Polyline({{11.2f, 4.8f}, {4.8f, 11.2f}}, 1.7f));
        break;
    }
    layer.Fill(shape, Solid(Rgb(GlyphColour(state))));
    return layer;
}

// 16 x 20, its separator on the right and a bottom line that turns blue under the mouse.
TArtLayer HeaderSection(TFaceState state) {
    return HeadingCell(16, 20, state, 3, 17);
}

// 8 x 20 strip behind the sections, where no section covers the header.
TArtLayer HeaderBackground() {
    TArtLayer layer(8, 20);
    layer.FillAll(VerticalGradient(0, 20, {{0.0f, Rgb(0xFBFCFE)}, {1.0f, Rgb(0xE3EAF3)}}));
    layer.Fill(RoundRect(0, 19, 8, 20, 0), Solid(Rgb(0xB7C6D8)));
    return layer;
}

// 17 x 20 button at the right end of a combo box.
TArtLayer ComboButton(TFaceState state) {
    TArtLayer layer(17, 20);
    TFace face = ButtonFace(state);
    DrawFace(layer, RoundRect(0.5f, 0.5f, 16.5f, 19.5f, 2.5f), 0, 20, face);
    return layer;
}

// 9 x 6 arrow drawn centred on the combo button.
TArtLayer ComboArrow(TFaceState state) {
    TArtLayer layer(9, 6);
    layer.Fill(Polygon({{0.8f, 0.8f}, {8.2f, 0.8f}, {4.5f, 5.2f}}), Solid(Rgb(GlyphColour(state))));
    return layer;
}

} // namespace

void AddButtonImages(TSkinImages& images, int scale) {
    // Normal, hot, pressed, disabled, focused.
    TArtLayer buttons(230, 22);
    for (int i = 0; i < 5; ++i) {
        buttons.Put(PushButton(kFiveStates[i]), i * 46, 0);
    }
    images.push_back({"Buttons.bmp", buttons.ToKeyedBitmap(Rgb(kWindowColour), scale)});

    // Rows: unchecked, checked, mixed; columns: normal, hot, pressed, disabled, focused.
    TArtLayer checks(75, 45);
    TArtLayer radios(75, 30);
    for (int i = 0; i < 5; ++i) {
        checks.Put(CheckGlyph(false, TMark::None, kFiveStates[i]), i * 15, 0);
        checks.Put(CheckGlyph(false, TMark::Check, kFiveStates[i]), i * 15, 15);
        checks.Put(CheckGlyph(false, TMark::Mixed, kFiveStates[i]), i * 15, 30);
        radios.Put(CheckGlyph(true, TMark::None, kFiveStates[i]), i * 15, 0);
        radios.Put(CheckGlyph(true, TMark::Dot, kFiveStates[i]), i * 15, 15);
    }
    images.push_back({"checkbox.png", checks.ToBitmap(scale)});
    images.push_back({"radio.png", radios.ToBitmap(scale)});

    TArtLayer spin(16, 16);
    DrawFace(spin, RoundRect(0.5f, 0.5f, 15.5f, 15.5f, 2.5f), 0, 16,
             ButtonFace(TFaceState::Normal));
    images.push_back({"spin.png", spin.ToBitmap(scale)});

    // Row 0: flat faces normal, hot, pressed, disabled, focused; row 1: chevrons alone, normal,
    // hot, pressed, disabled.
    TArtLayer speed(80, 32);
    for (int i = 0; i < 5; ++i) {
        TArtLayer face(16, 16);
        FlatFace(face, kFiveStates[i]);
        speed.Put(face, i * 16, 0);
    }
    for (int i = 0; i < 4; ++i) {
        speed.Put(Chevron(kFourStates[i]), i * 16, 16);
    }
    images.push_back({"speedbutton.png", speed.ToBitmap(scale)});

    // Rows: minimise, restore, close; columns: normal, hot, selected, disabled.
    constexpr TFaceState kMenuStates[] = {TFaceState::Normal, TFaceState::Hot, TFaceState::Pressed,
                                          TFaceState::Disabled};
    TArtLayer windowButtons(64, 48);
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 4; ++i) {
            windowButtons.Put(MenuWindowButton(static_cast<TWindowGlyph>(row), kMenuStates[i]),
                              i * 16, row * 16);
        }
    }
    images.push_back({"menubuttons.png", windowButtons.ToBitmap(scale)});

    // Sections normal, hot, pressed, disabled, then the background.
    TArtLayer header(72, 20);
    header.Put(HeaderBackground(), 64, 0);
    TArtLayer combo(68, 26);
    for (int i = 0; i < 4; ++i) {
        header.Put(HeaderSection(kFourStates[i]), i * 16, 0);
        combo.Put(ComboButton(kFourStates[i]), i * 17, 0);
        combo.Put(ComboArrow(kFourStates[i]), i * 17, 20);
    }
    images.push_back({"header.bmp", header.ToBitmap(scale)});
    images.push_back({"combobutton.png", combo.ToBitmap(scale)});
}

} // namespace aqua_art
