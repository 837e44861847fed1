// Scroll bars (arrows, track, a slim thumb), track bars (groove, knob, pointers) and progress
// bars. Vertical pieces are the horizontal ones mirrored across the diagonal.
#include "skins/aqua/art/aqua_images.h"
#include "skins/aqua/art/aqua_style.h"
#include "skins/aqua/art/art_shapes.h"

#include <cmath>

namespace aqua_art {
namespace {

constexpr TFaceState kFourStates[] = {TFaceState::Normal, TFaceState::Hot, TFaceState::Pressed,
                                      TFaceState::Disabled};

struct TTrackColours {
    unsigned side;   // next to the edge lines
    unsigned centre; // along the middle
    unsigned edge;   // the two edge lines
};

// A groove that deepens in blue under the mouse and when pressed, and goes flat and grey when
// disabled.
TTrackColours TrackColours(TFaceState state) {
    switch (state) {
    case TFaceState::Hot:
        return {0xDCE8F7, 0xEAF2FC, 0xA9C4E6};
    case TFaceState::Pressed:
        return {0xC6DAF2, 0xD8E6F7, 0x7FA7DA};
    case TFaceState::Disabled:
        return {0xF3F5F8, 0xF3F5F8, 0xE0E4EA};
    default:
        return {0xE2E9F1, kTrackColour, kTrackEdgeColour};
    }
}

// 16 x 16 piece of a vertical track: shaded across, between two edge lines.
TArtLayer VerticalTrack(TFaceState state = TFaceState::Normal) {
    const TTrackColours c = TrackColours(state);
    TArtLayer layer(16, 16);
    layer.FillAll([c](float x, float) {
        const float t = std::abs(x - 8.0f) / 7.0f;
        return Mix(Rgb(c.centre), Rgb(c.side), t * t);
    });
    layer.Fill(RoundRect(0, 0, 1, 16, 0), Solid(Rgb(c.edge)));
    layer.Fill(RoundRect(15, 0, 16, 16, 0), Solid(Rgb(c.edge)));
    return layer;
}

// An up arrow button on a vertical track; the others are turned from it.
TArtLayer UpArrow(TFaceState state, bool down) {
    TArtLayer layer = VerticalTrack();
    const TShape body = RoundRect(1.5f, 1.5f, 14.5f, 14.5f, 3);
    if (state == TFaceState::Hot) {
        DrawFace(layer, body, 1, 15, {0xF3F8FE, 0xE2EFFC, 0xD3E6FA, 0x8DB8E8, 0.6f, 0});
    } else if (state == TFaceState::Pressed) {
        DrawFace(layer, body, 1, 15, {0xBCD4F0, 0xC7DBF2, 0xD2E3F5, 0x5D8FCB, 0.0f, 0});
    }
    const float shift = state == TFaceState::Pressed ? 1.0f : 0.0f;
    const float tip = down ? 9.8f : 6.2f;
    const float base = down ? 6.6f : 9.4f;
    layer.Fill(Polyline({{4.6f, base + shift}, {8, tip + shift}, {11.4f, base + shift}}, 1.9f),
               Solid(Rgb(GlyphColour(state))));
    return layer;
}

// 30 x 10 pill; its 9-pixel ends are kept and its middle is tiled.
TArtLayer HorizontalThumb(TFaceState state) {
    TArtLayer layer(30, 10);
    TFace face{0xB8CFEA, 0xA3C0E2, 0x91B1D9, 0x7F9FC8, 0.55f, 0};
    if (state == TFaceState::Hot) {
        face = {0x93C1F2, 0x74A9E8, 0x5F98DE, 0x4C86CE, 0.55f, 0};
    } else if (state == TFaceState::Pressed) {
        face = {0x5A91D8, 0x4C85CD, 0x4079C2, 0x3269AF, 0.3f, 0};
    } else if (state == TFaceState::Disabled) {
        face = {0xE1E7EE, 0xDBE2EA, 0xD5DCE5, 0xC8D1DC, 0.0f, 0};
    }
    DrawFace(layer, RoundRect(0.5f, 0.5f, 29.5f, 9.5f, 4.5f), 0, 10, face);
    return layer;
}

TArtLayer Groove(TFaceState state) {
    TArtLayer layer(16, 6);
    const TFace face = state == TFaceState::Disabled
                           ? TFace{0xEEF1F5, 0xF0F3F6, 0xF3F5F8, 0xCDD5DF, 0.0f, 0}
                           : TFace{0xCFD9E5, 0xDDE4ED, 0xEAEFF5, 0xA7B7CB, 0.0f, 0};
    DrawFace(layer, RoundRect(0.5f, 0.5f, 15.5f, 5.5f, 2.5f), 0, 6, face);
    return layer;
}

TArtLayer Knob(TFaceState state) {
    TArtLayer layer(15, 15);
    TFace face = ButtonFace(state);
    face.highlight = 0.0f;
    DrawFace(layer, Circle(7.5f, 7.5f, 7), 0, 15, face);
    if (state != TFaceState::Disabled) {
        layer.Fill(Circle(7.5f, 7.5f, 2), Solid(Rgb(GlyphColour(state), 0.55f)));
    }
    return layer;
}

// 11 x 18 pointer; `up` points to the top, otherwise to the bottom.
TArtLayer Pointer(TFaceState state, bool up) {
    TArtLayer layer(11, 18);
    const TShape upward = Grown(
        Polygon({{5.5f, 1.6f}, {9.6f, 5.9f}, {9.6f, 16.5f}, {1.4f, 16.5f}, {1.4f, 5.9f}}), 0.9f);
    const TShape shape = up ? upward : [upward](float x, float y) { return upward(x, 18 - y); };
    DrawFace(layer, shape, 0, 18, ButtonFace(state));
    return layer;
}

// Frame and bar of a progress bar, 12 x 14 each.
TArtLayer ProgressFrame() {
    TArtLayer layer(12, 14);
    DrawFace(layer, RoundRect(0.5f, 0.5f, 11.5f, 13.5f, 3), 0, 14,
             {0xE1E8F0, 0xEDF1F6, 0xF7F9FC, 0xA3B5CA, 0.0f, 0});
    return layer;
}

TArtLayer ProgressBar() {
    TArtLayer layer(12, 14);
    const TShape bar = RoundRect(0.5f, 0.5f, 11.5f, 13.5f, 2);
    layer.Fill(bar, VerticalGradient(0, 14,
                                     {{0.0f, Rgb(0xAAD3F8)},
                                      {0.48f, Rgb(0x68A8EB)},
                                      {0.52f, Rgb(0x4E92E1)},
                                      {1.0f, Rgb(0x3C82D4)}}));
    layer.Stroke(Grown(bar, -1), 1, Solid(Rgb(0xFFFFFF, 0.35f)));
    layer.Stroke(bar, 1, Solid(Rgb(0x2F6DB8, 0.85f)));
    return layer;
}

} // namespace

void AddBarImages(TSkinImages& images, int scale) {
    // Sixteen 16 x 16 cells from the top: up, down, left and right, each normal, hot, pressed,
    // disabled.
    TArtLayer arrows(16, 256);
    for (int i = 0; i < 4; ++i) {
        arrows.Put(UpArrow(kFourStates[i], false), 0, i * 16);
        arrows.Put(UpArrow(kFourStates[i], true), 0, 64 + i * 16);
        arrows.Put(UpArrow(kFourStates[i], false).Transposed(), 0, 128 + i * 16);
        arrows.Put(UpArrow(kFourStates[i], true).Transposed(), 0, 192 + i * 16);
    }
    images.push_back({"SCROLLARROWS.BMP", arrows.ToBitmap(scale)});

    // Horizontal tracks normal, hot, pressed, disabled; vertical ones the same; then an empty
    // plate for the frame objects whose child draws the track by state.
    TArtLayer track(144, 16);
    for (int i = 0; i < 4; ++i) {
        track.Put(VerticalTrack(kFourStates[i]).Transposed(), i * 16, 0);
        track.Put(VerticalTrack(kFourStates[i]), 64 + i * 16, 0);
    }
    images.push_back({"scrolltrack.bmp", track.ToBitmap(scale)});

    // Horizontal thumbs stacked at the left (normal, hot, pressed, disabled), vertical ones side
    // by side after them.
    TArtLayer thumbs(70, 40);
    for (int i = 0; i < 4; ++i) {
        thumbs.Put(HorizontalThumb(kFourStates[i]), 0, i * 10);
        thumbs.Put(HorizontalThumb(kFourStates[i]).Transposed(), 30 + i * 10, 0);
    }
    images.push_back({"scrollthumb.png", thumbs.ToBitmap(scale)});

    // Horizontal groove normal and disabled and an empty plate (16 x 6 each); the vertical ones
    // (6 x 16) after them.
    TArtLayer groove(66, 16);
    groove.Put(Groove(TFaceState::Normal), 0, 0);
    groove.Put(Groove(TFaceState::Disabled), 16, 0);
    groove.Put(Groove(TFaceState::Normal).Transposed(), 48, 0);
    groove.Put(Groove(TFaceState::Disabled).Transposed(), 54, 0);
    images.push_back({"trackgroove.png", groove.ToBitmap(scale)});

    // Normal, hot, pressed, disabled, focused.
    constexpr TFaceState kKnobStates[] = {TFaceState::Normal, TFaceState::Hot, TFaceState::Pressed,
                                          TFaceState::Disabled, TFaceState::Focused};
    TArtLayer knobs(75, 15);
    for (int i = 0; i < 5; ++i) {
        knobs.Put(Knob(kKnobStates[i]), i * 15, 0);
    }
    images.push_back({"trackthumb.png", knobs.ToBitmap(scale)});

    // Pointers in the knob's five states. Top row: up (11 x 18) at 0, down at 55, an empty plate
    // at 110; then left (18 x 11) with an empty plate at 90, and right below it.
    TArtLayer pointers(121, 40);
    for (int i = 0; i < 5; ++i) {
        pointers.Put(Pointer(kKnobStates[i], true), i * 11, 0);
        pointers.Put(Pointer(kKnobStates[i], false), 55 + i * 11, 0);
        pointers.Put(Pointer(kKnobStates[i], true).Transposed(), i * 18, 18);
        pointers.Put(Pointer(kKnobStates[i], false).Transposed(), i * 18, 29);
    }
    images.push_back({"trackpointers.png", pointers.ToBitmap(scale)});

    TArtLayer progress(38, 14);
    progress.Put(ProgressFrame(), 0, 0);
    progress.Put(ProgressBar(), 12, 0);
    progress.Put(ProgressBar().Transposed(), 24, 0);
    images.push_back({"progress.png", progress.ToBitmap(scale)});
}

} // namespace aqua_art
