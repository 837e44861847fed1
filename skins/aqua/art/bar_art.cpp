// Scroll bars (arrows, track, a slim thumb), track bars (groove, knob, pointers) and progress
// bars. Vertical pieces are the horizontal ones mirrored across the diagonal.
#include "skins/aqua/art/aqua_images.h"
#include "skins/aqua/art/aqua_style.h"
#include "skins/aqua/art/art_shapes.h"

namespace aqua_art {
namespace {

constexpr TFaceState kFourStates[] = {TFaceState::Normal, TFaceState::Hot, TFaceState::Pressed,
                                      TFaceState::Disabled};

// 16 x 16 piece of a vertical track: the track colour between two edge lines.
TArtLayer VerticalTrack() {
    TArtLayer layer(16, 16);
    layer.FillAll(Solid(Rgb(kTrackColour)));
    layer.Fill(RoundRect(0, 0, 1, 16, 0), Solid(Rgb(kTrackEdgeColour)));
    layer.Fill(RoundRect(15, 0, 16, 16, 0), Solid(Rgb(kTrackEdgeColour)));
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

TArtLayer Groove() {
    TArtLayer layer(16, 6);
    DrawFace(layer, RoundRect(0.5f, 0.5f, 15.5f, 5.5f, 2.5f), 0, 6,
             {0xCFD9E5, 0xDDE4ED, 0xEAEFF5, 0xA7B7CB, 0.0f, 0});
    return layer;
}

TArtLayer Knob(TFaceState state) {
    TArtLayer layer(15, 15);
    TFace face = ButtonFace(state);
    face.Highlight = 0.0f;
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

void AddBarImages(TSkinImages& images) {
    // Sixteen 16 x 16 cells from the top: up, down, left and right, each normal, hot, pressed,
    // disabled.
    TArtLayer arrows(16, 256);
    for (int i = 0; i < 4; ++i) {
        arrows.Put(UpArrow(kFourStates[i], false), 0, i * 16);
        arrows.Put(UpArrow(kFourStates[i], true), 0, 64 + i * 16);
        arrows.Put(UpArrow(kFourStates[i], false).Transposed(), 0, 128 + i * 16);
        arrows.Put(UpArrow(kFourStates[i], true).Transposed(), 0, 192 + i * 16);
    }
    images.push_back({"SCROLLARROWS.BMP", arrows.ToBitmap()});

    TArtLayer track(32, 16);
    track.Put(VerticalTrack().Transposed(), 0, 0);
    track.Put(VerticalTrack(), 16, 0);
    images.push_back({"scrolltrack.bmp", track.ToBitmap()});

    // Horizontal thumbs stacked at the left (normal, hot, pressed, disabled), vertical ones side
    // by side after them.
    TArtLayer thumbs(70, 40);
    for (int i = 0; i < 4; ++i) {
        thumbs.Put(HorizontalThumb(kFourStates[i]), 0, i * 10);
        thumbs.Put(HorizontalThumb(kFourStates[i]).Transposed(), 30 + i * 10, 0);
    }
    images.push_back({"scrollthumb.png", thumbs.ToBitmap()});

    TArtLayer groove(22, 16);
    groove.Put(Groove(), 0, 0);
    groove.Put(Groove().Transposed(), 16, 0);
    images.push_back({"trackgroove.png", groove.ToBitmap()});

    // Normal, hot, pressed, disabled, focused.
    constexpr TFaceState kKnobStates[] = {TFaceState::Normal, TFaceState::Hot, TFaceState::Pressed,
                                          TFaceState::Disabled, TFaceState::Focused};
    TArtLayer knobs(75, 15);
    for (int i = 0; i < 5; ++i) {
        knobs.Put(Knob(kKnobStates[i]), i * 15, 0);
    }
    images.push_back({"trackthumb.png", knobs.ToBitmap()});

    // Up and down pointers (11 x 18) at the left; left-pointing normal and hot, then
    // right-pointing normal and hot (18 x 11), stacked after them.
    TArtLayer pointers(40, 44);
    pointers.Put(Pointer(TFaceState::Normal, true), 0, 0);
    pointers.Put(Pointer(TFaceState::Normal, false), 11, 0);
    pointers.Put(Pointer(TFaceState::Normal, true).Transposed(), 22, 0);
    pointers.Put(Pointer(TFaceState::Hot, true).Transposed(), 22, 11);
    pointers.Put(Pointer(TFaceState::Normal, false).Transposed(), 22, 22);
    pointers.Put(Pointer(TFaceState::Hot, false).Transposed(), 22, 33);
    images.push_back({"trackpointers.png", pointers.ToBitmap()});

    TArtLayer progress(38, 14);
    progress.Put(ProgressFrame(), 0, 0);
    progress.Put(ProgressBar(), 12, 0);
    progress.Put(ProgressBar().Transposed(), 24, 0);
    images.push_back({"progress.png", progress.ToBitmap()});
}

} // namespace aqua_art
