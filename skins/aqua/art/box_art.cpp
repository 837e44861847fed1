// Framed areas: the edit and memo frame, list items, the explorer-bar panel, tabs, menus, tool
// bars, grids and the status bar.
#include "skins/aqua/art/aqua_images.h"
#include "skins/aqua/art/aqua_style.h"
#include "skins/aqua/art/art_shapes.h"

#include <algorithm>

namespace aqua_art {
namespace {

constexpr TFaceState kFourStates[] = {TFaceState::Normal, TFaceState::Hot, TFaceState::Pressed,
                                      TFaceState::Disabled};

// A rounded frame around a plain inside, `w` x `h`.
TArtLayer Frame(int w, int h, float radius, unsigned inside, unsigned border) {
    TArtLayer layer(w, h);
    const TShape shape =
        RoundRect(0.5f, 0.5f, static_cast<float>(w) - 0.5f, static_cast<float>(h) - 0.5f, radius);
    layer.Fill(shape, Solid(Rgb(inside)));
    layer.Stroke(shape, 1, Solid(Rgb(border)));
    return layer;
}

// A soft blue highlight for selected list and menu items.
TArtLayer Selection(int w, int h) {
    TArtLayer layer(w, h);
    DrawFace(layer,
             RoundRect(0.5f, 0.5f, static_cast<float>(w) - 0.5f, static_cast<float>(h) - 0.5f, 3),
             0, static_cast<float>(h), {0xEDF5FE, 0xDCEBFB, 0xCDE3F9, 0x8DB8E8, 0.5f, 0});
    return layer;
}

// A strip with a vertical gradient and a line along its bottom (and a white one along its top).
TArtLayer Strip(int w, int h, unsigned top, unsigned bottom, unsigned line) {
    TArtLayer layer(w, h);
    const float fh = static_cast<float>(h);
    layer.FillAll(VerticalGradient(0, fh, {{0.0f, Rgb(top)}, {1.0f, Rgb(bottom)}}));
    layer.Fill(RoundRect(0, 0, static_cast<float>(w), 1, 0), Solid(Rgb(0xFFFFFF, 0.8f)));
    layer.Fill(RoundRect(0, fh - 1, static_cast<float>(w), fh, 0), Solid(Rgb(line)));
    return layer;
}

enum class TPanelGlyph : std::uint8_t { RollUp, RollDown, Hide };

// 16 x 16 buttons of an explorer-bar panel: a small round plate that reads on the blue caption
// and on the window colour alike, with a blue glyph.
TArtLayer PanelButton(TPanelGlyph glyph, TFaceState state) {
    TArtLayer layer(16, 16);
    TFace face = ButtonFace(state);
    face.highlight = 0.0f;
    DrawFace(layer, Circle(8, 8, 7.2f), 0, 16, face);
    const float shift = state == TFaceState::Pressed ? 0.6f : 0.0f;
    TShape shape;
    switch (glyph) {
    case TPanelGlyph::RollUp:
        shape = Union(Polyline({{5.2f, 7.6f}, {8, 4.9f}, {10.8f, 7.6f}}, 1.6f),
                      Polyline({{5.2f, 11.2f}, {8, 8.5f}, {10.8f, 11.2f}}, 1.6f));
        break;
    case TPanelGlyph::RollDown:
        shape = Union(Polyline({{5.2f, 4.8f}, {8, 7.5f}, {10.8f, 4.8f}}, 1.6f),
                      Polyline({{5.2f, 8.4f}, {8, 11.1f}, {10.8f, 8.4f}}, 1.6f));
        break;
    case TPanelGlyph::Hide:
        shape = Union(Polyline({{5.6f, 5.6f}, {10.4f, 10.4f}}, 1.7f),
                      Polyline({{10.4f, 5.6f}, {5.6f, 10.4f}}, 1.7f));
        break;
    }
    layer.Fill(Moved(shape, shift, shift), Solid(Rgb(GlyphColour(state))));
    return layer;
}

// 24 x 20 tab whose bottom meets the page; the active (focused) one joins it without a line.
TArtLayer Tab(TFaceState state) {
    TArtLayer layer(24, 20);
    const TShape shape = RoundRect(0.5f, 0.5f, 23.5f, 26, {4, 4, 0, 0});
    switch (state) {
    case TFaceState::Focused:
        DrawFace(layer, shape, 0, 20, {0xFFFFFF, 0xFDFEFF, 0xFBFCFE, 0xA9BDD5, 0.0f, 0});
        layer.Fill(RoundRect(1.5f, 1, 22.5f, 3, {3, 3, 0, 0}), Solid(Rgb(kAccent)));
        return layer;
    case TFaceState::Hot:
        DrawFace(layer, shape, 0, 20, {0xFFFFFF, 0xEEF6FE, 0xDDEBFA, 0x7EABE0, 0.6f, 0});
        break;
    case TFaceState::Disabled:
        DrawFace(layer, shape, 0, 20, {0xF2F4F7, 0xEEF1F5, 0xEAEEF3, 0xCAD4E0, 0.0f, 0});
        break;
    default:
        DrawFace(layer, shape, 0, 20, {0xF3F7FB, 0xE6EDF5, 0xD9E3EE, 0xA9BDD5, 0.6f, 0});
        break;
    }
    layer.Fill(RoundRect(0, 19, 24, 20, 0), Solid(Rgb(0xA9BDD5)));
    return layer;
}

// 16 x 16 scroll buttons of a tab row, pointing left (or right).
TArtLayer TabButton(TFaceState state, bool right) {
    TArtLayer layer(16, 16);
    TFace face = ButtonFace(state);
    DrawFace(layer, RoundRect(0.5f, 0.5f, 15.5f, 15.5f, 3), 0, 16, face);
    const float shift = state == TFaceState::Pressed ? 1.0f : 0.0f;
    const float tip = right ? 9.8f : 6.2f;
    const float base = right ? 6.6f : 9.4f;
    layer.Fill(
        Polyline(
            {{base + shift, 4.6f + shift}, {tip + shift, 8 + shift}, {base + shift, 11.4f + shift}},
            1.9f),
        Solid(Rgb(GlyphColour(state))));
    return layer;
}

// Raised dots in a 3 x 4 cell that tiles down a tool bar's grip.
TArtLayer GrabberDot() {
    TArtLayer layer(3, 4);
    layer.Fill(RoundRect(1, 1, 3, 3, 0), Solid(Rgb(0xFFFFFF)));
    layer.Fill(RoundRect(0, 0, 2, 2, 0), Solid(Rgb(0x94A8C1)));
    return layer;
}

// The same dots in a 4 x 3 cell that tiles along the grip of a vertical tool bar.
TArtLayer GrabberDotAcross() {
    TArtLayer layer(4, 3);
    layer.Fill(RoundRect(1, 1, 3, 3, 0), Solid(Rgb(0xFFFFFF)));
    layer.Fill(RoundRect(0, 0, 2, 2, 0), Solid(Rgb(0x94A8C1)));
    return layer;
}

// 2 x 16 groove between tool-bar items: a line with a white one beside it, fading at the ends.
TArtLayer ToolSeparator() {
    TArtLayer layer(2, 16);
    const TPaint fade = [](float, float y) {
        const float a = std::min(1.0f, std::min(y, 16.0f - y) / 4.0f);
        return Rgb(0x9FB2CA, a);
    };
    layer.Fill(RoundRect(0, 0, 1, 16, 0), fade);
    layer.Fill(RoundRect(1, 0, 2, 16, 0), [fade](float x, float y) {
        TRgba c = fade(x, y);
        return TRgba{1.0f, 1.0f, 1.0f, c.a};
    });
    return layer;
}

// 12 x 18 heading cell of a grid, shaded like a header section; the selected one is tinted blue.
TArtLayer FixedCell(TFaceState state) {
    return HeadingCell(12, 18, state, 0, 18);
}

// Dots rising to the bottom-right corner, 12 x 12.
TArtLayer Gripper() {
    TArtLayer layer(12, 12);
    for (int row = 0; row < 4; ++row) {
        for (int column = 3 - row; column < 4; ++column) {
            const float x = static_cast<float>(column * 3);
            const float y = static_cast<float>(row * 3);
            layer.Fill(RoundRect(x + 1, y + 1, x + 3, y + 3, 0), Solid(Rgb(0xFFFFFF)));
            layer.Fill(RoundRect(x, y, x + 2, y + 2, 0), Solid(Rgb(0x94A8C1)));
        }
    }
    return layer;
}

} // namespace

void AddBoxImages(TSkinImages& images, int scale) {
    images.push_back({"edit.png", Frame(12, 12, 3.5f, 0xFFFFFF, 0x97ADC8).ToBitmap(scale)});

    // Unselected (nothing shows) and selected.
    TArtLayer items(32, 16);
    items.Put(Selection(16, 16), 16, 0);
    images.push_back({"listitem.png", items.ToBitmap(scale)});

    // The body and caption of an explorer-bar panel; below them its roll-up, roll-down and hide
    // buttons, each normal, hot, pressed, disabled.
    TArtLayer panel(64, 72);
    {
        TArtLayer body(16, 16);
        const TShape shape = RoundRect(0.5f, -4, 15.5f, 15.5f, {0, 0, 3, 3});
        body.Fill(shape, Solid(Rgb(0xF7FAFD)));
        body.Stroke(shape, 1, Solid(Rgb(0xB7C8DC)));
        panel.Put(body, 0, 0);
        TArtLayer caption(16, 24);
        const TShape top = RoundRect(0.5f, 0.5f, 15.5f, 30, {4, 4, 0, 0});
        caption.Fill(
            top, VerticalGradient(
                     0, 24, {{0.0f, Rgb(0x8EBEF0)}, {0.5f, Rgb(0x6AA4E6)}, {1.0f, Rgb(0x4F8CD6)}}));
        caption.Stroke(Grown(top, -1), 1, Solid(Rgb(0xFFFFFF, 0.35f)));
        caption.Stroke(top, 1, Solid(Rgb(0x3F75B8)));
        panel.Put(caption, 16, 0);
    }
    for (int i = 0; i < 4; ++i) {
        panel.Put(PanelButton(TPanelGlyph::RollUp, kFourStates[i]), i * 16, 24);
        panel.Put(PanelButton(TPanelGlyph::RollDown, kFourStates[i]), i * 16, 40);
        panel.Put(PanelButton(TPanelGlyph::Hide, kFourStates[i]), i * 16, 56);
    }
    images.push_back({"panel.png", panel.ToBitmap(scale)});

    // The page frame, then tabs normal, hot, active, disabled; below, the left and right scroll
    // buttons normal, hot, pressed, disabled.
    TArtLayer tabs(128, 36);
    tabs.Put(Frame(16, 16, 2, 0xFBFCFE, 0xA9BDD5), 0, 0);
    constexpr TFaceState kTabStates[] = {TFaceState::Normal, TFaceState::Hot, TFaceState::Focused,
                                         TFaceState::Disabled};
    for (int i = 0; i < 4; ++i) {
        tabs.Put(Tab(kTabStates[i]), 16 + i * 24, 0);
        tabs.Put(TabButton(kFourStates[i], false), i * 16, 20);
        tabs.Put(TabButton(kFourStates[i], true), 64 + i * 16, 20);
    }
    images.push_back({"tabs.png", tabs.ToBitmap(scale)});

    // Menu bar strip, tool-bar strip, item (nothing shows), selected item, popup frame.
    TArtLayer menu(56, 20);
    menu.Put(Strip(8, 20, 0xFBFCFE, 0xE6ECF4, 0xC6D2E0), 0, 0);
    menu.Put(Strip(8, 8, 0xF8FAFD, 0xE9EEF5, 0xC6D2E0), 8, 0);
    menu.Put(Selection(12, 12), 28, 0);
    menu.Put(Frame(16, 16, 2, 0xFFFFFF, 0x9FB3CC), 40, 0);
    images.push_back({"menu.png", menu.ToBitmap(scale)});

    // Control-bar frame, grabber dot, tool-bar strip, grabber dot of a vertical bar, separator.
    TArtLayer toolbar(25, 24);
    toolbar.Put(Frame(8, 8, 2, 0xF4F7FB, 0xC6D3E2), 0, 0);
    toolbar.Put(GrabberDot(), 8, 0);
    toolbar.Put(Strip(8, 24, 0xFBFCFE, 0xE4EBF3, 0xC6D2E0), 11, 0);
    toolbar.Put(GrabberDotAcross(), 19, 0);
    toolbar.Put(ToolSeparator(), 23, 0);
    images.push_back({"toolbar.png", toolbar.ToBitmap(scale)});

    // Grid frame; heading cells normal, hot, selected, disabled; an empty plate for the heading
    // object, whose child draws the cell by state.
    TArtLayer grid(64, 18);
    {
        TArtLayer frame(4, 4);
        frame.FillAll(Solid(Rgb(0xA9BBD1)));
        frame.Fill(RoundRect(1, 1, 3, 3, 0), Solid(Rgb(0xFFFFFF)));
        grid.Put(frame, 0, 0);
        constexpr TFaceState kFixedStates[] = {TFaceState::Normal, TFaceState::Hot,
                                               TFaceState::Focused, TFaceState::Disabled};
        for (int i = 0; i < 4; ++i) {
            grid.Put(FixedCell(kFixedStates[i]), 4 + i * 12, 0);
        }
    }
    images.push_back({"grid.bmp", grid.ToBitmap(scale)});

    // Status-bar strip, size gripper, panel separator.
    TArtLayer status(22, 22);
    {
        TArtLayer frame(8, 22);
        frame.FillAll(VerticalGradient(0, 22, {{0.0f, Rgb(0xF3F6FA)}, {1.0f, Rgb(0xE0E7F0)}}));
        frame.Fill(RoundRect(0, 0, 8, 1, 0), Solid(Rgb(0xBFCDDD)));
        frame.Fill(RoundRect(0, 1, 8, 2, 0), Solid(Rgb(0xFFFFFF)));
        status.Put(frame, 0, 0);
        status.Put(Gripper(), 8, 0);
        TArtLayer separator(2, 16);
        separator.FillAll(Solid(Rgb(0xFFFFFF)));
        separator.Fill(RoundRect(0, 0, 1, 16, 0), Solid(Rgb(0xC3CFDD)));
        status.Put(separator, 20, 0);
    }
    images.push_back({"statusbar.bmp", status.ToBitmap(scale)});
}

} // namespace aqua_art
