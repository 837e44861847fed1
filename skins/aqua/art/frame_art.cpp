// Window frames: the caption bar in its active and inactive colours (rounded top corners outside
// of which the colour key shows), the border pieces and the caption buttons.
#include "skins/aqua/art/aqua_images.h"
#include "skins/aqua/art/aqua_style.h"
#include "skins/aqua/art/art_shapes.h"

#include <algorithm>

namespace aqua_art {
namespace {

// Corners of the frame are finished against a mid-tone, whatever the desktop behind them is.
constexpr unsigned kDesktopGuess = 0x7C8CA0;

// Stops of the caption gradient (top, upper, lower, bottom), the alpha of the white gloss, the
// outer outline and the one-pixel line along the bottom.
struct TCaptionColours {
    unsigned top;
    unsigned upper;
    unsigned lower;
    unsigned bottom;
    float gloss;
    unsigned outline;
    unsigned bottomLine;
};

constexpr TCaptionColours kActiveCaption{0x9ACBF7, 0x6BA9EA, 0x5193E0, 0x3E80D0,
                                         0.38f,    0x3A6699, 0x3470B6};
constexpr TCaptionColours kInactiveCaption{0xF0F4F8, 0xDEE5EE, 0xD0D9E4, 0xC3CEDB,
                                           0.5f,     0x7C90A9, 0xAAB8C9};

// A caption bar whose top corners are rounded by `radius`; the gloss covers the upper part.
TArtLayer CaptionBar(int width, int height, float radius, const TCaptionColours& c) {
    TArtLayer layer(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The bar runs `radius` past the layer's bottom, so its rounded lower corners lie beyond the
    // layer and only the top corners show rounded. For a 24-high bar with radius 7 it spans 0 to
    // 31.
    const TShape bar = RoundRect(0, 0, w, h + radius, {radius, radius, 0, 0});
    // The upper and lower stops sit at 0.46 and 0.5, so the colour steps sharply near mid-height,
    // which gives the split glass look.
    layer.Fill(bar, VerticalGradient(0, h,
                                     {{0.0f, Rgb(c.top)},
                                      {0.46f, Rgb(c.upper)},
                                      {0.5f, Rgb(c.lower)},
                                      {1.0f, Rgb(c.bottom)}}));
    // The gloss ends where that colour step begins. With h = 24 that is at 11.04.
    const float glossBottom = h * 0.46f;
    layer.Fill(
        RoundRect(2.5f, 1.5f, w - 2.5f, glossBottom, radius - 2),
        VerticalGradient(1.5f, glossBottom,
                         {{0.0f, Rgb(0xFFFFFF, c.gloss)}, {1.0f, Rgb(0xFFFFFF, c.gloss * 0.25f)}}));
    // The outline is stroked last, so the bottom line and the inner ring never cover it.
    layer.Stroke(Grown(bar, -1), 1, Solid(Rgb(0xFFFFFF, 0.35f)));
    layer.Fill(RoundRect(1, h - 1, w - 1, h, 0), Solid(Rgb(c.bottomLine)));
    layer.Stroke(bar, 1, Solid(Rgb(c.outline)));
    return layer;
}

// Three nested 12 x 12 rings from the outer line inwards, cut into nine 4 x 4 pieces.
std::unique_ptr<vo::TvoBitmap> Border(int scale) {
    static constexpr unsigned kBands[4] = {kFrameOutline, 0xC5D4E6, 0xDAE4F0, 0xAFC1D6};
    TArtLayer layer(12, 12);
    // The depth is a pixel's distance in whole pixels to the nearest edge, and depths 0 to 3 pick
    // a band. Pixel (2, 5) has depth min(2, 9, 5, 6) = 2 and takes 0xDAE4F0. Pixel (5, 5) has
    // depth 5 and takes the window colour.
    layer.FillAll([](float fx, float fy) {
        const int x = static_cast<int>(fx);
        const int y = static_cast<int>(fy);
        const int depth = std::min(std::min(x, 11 - x), std::min(y, 11 - y));
        return Rgb(depth < 4 ? kBands[depth] : kWindowColour);
    });
    return layer.ToBitmap(scale);
}

enum class TCaptionGlyph : std::uint8_t { Close, Maximize, Minimize, Restore, RollUp, RollDown };
enum class TButtonLook : std::uint8_t { Normal, Hover, Down };

// A rectangular ring made by cutting the inner rectangle out of the outer. Its top edge is
// `thickTop` deep and its other edges are `thick`, like a window with a title bar.
TShape Frame(float left, float top, float right, float bottom, float thickTop, float thick) {
    return Subtract(RoundRect(left, top, right, bottom, 0.8f),
                    RoundRect(left + thick, top + thickTop, right - thick, bottom - thick, 0));
}

// Glyphs are laid out in a 21 x 16 cell; `dx`, `dy` move them.
TShape CaptionGlyph(TCaptionGlyph glyph, float dx, float dy) {
    TShape shape;
    switch (glyph) {
    case TCaptionGlyph::Close:
        shape = Union(Polyline({{7.2f, 4.7f}, {13.8f, 11.3f}}, 2.0f),
                      Polyline({{13.8f, 4.7f}, {7.2f, 11.3f}}, 2.0f));
        break;
    case TCaptionGlyph::Maximize:
        shape = Frame(6.5f, 4, 14.5f, 12, 2.5f, 1.4f);
        break;
    case TCaptionGlyph::Minimize:
        shape = RoundRect(7, 9.5f, 14, 11.8f, 0.8f);
        break;
    case TCaptionGlyph::Restore: {
        const TShape front = Frame(6, 6.8f, 12.5f, 12.5f, 2.2f, 1.3f);
        // The back window has the front window's area cut out, so its lines stop at the front
        // frame instead of crossing it.
        const TShape back =
            Subtract(Frame(8.8f, 3.5f, 15, 9.6f, 2.2f, 1.3f), RoundRect(5, 5.6f, 13.7f, 13.7f, 0));
        shape = Union(front, back);
        break;
    }
    case TCaptionGlyph::RollUp:
        shape = Polyline({{7, 10.2f}, {10.5f, 6.2f}, {14, 10.2f}}, 2.0f);
        break;
    case TCaptionGlyph::RollDown:
        shape = Polyline({{7, 6.2f}, {10.5f, 10.2f}, {14, 6.2f}}, 2.0f);
        break;
    }
    // Glyphs are drawn at most twice from the same shape, once shifted, which is why the offset is
    // applied here.
    return Moved(shape, dx, dy);
}

// Glass buttons that let the caption bar show through, so that they look muted on an inactive
// caption; the close button turns red under the mouse.
TArtLayer CaptionButton(TCaptionGlyph glyph, TButtonLook look) {
    TArtLayer layer(21, 16);
    const TShape body = RoundRect(0.5f, 0.5f, 20.5f, 15.5f, 4);
    const bool close = glyph == TCaptionGlyph::Close;
    switch (look) {
    // The normal face is mostly translucent white, so an active or inactive caption colours it.
    case TButtonLook::Normal:
        layer.Fill(body, VerticalGradient(0, 16,
                                          {{0.0f, Rgb(0xFFFFFF, 0.34f)},
                                           {0.5f, Rgb(0xFFFFFF, 0.14f)},
                                           {1.0f, Rgb(0xFFFFFF, 0.06f)}}));
        layer.Stroke(Grown(body, -1), 1, Solid(Rgb(0xFFFFFF, 0.3f)));
        layer.Stroke(body, 1, Solid(Rgb(0x1D4A80, 0.45f)));
        break;
    case TButtonLook::Hover:
        if (close) {
            layer.Fill(
                body,
                VerticalGradient(
                    0, 16, {{0.0f, Rgb(0xF29A8C)}, {0.5f, Rgb(0xE2604E)}, {1.0f, Rgb(0xCB4535)}}));
            layer.Stroke(Grown(body, -1), 1, Solid(Rgb(0xFFFFFF, 0.35f)));
            layer.Stroke(body, 1, Solid(Rgb(0x8A2A20, 0.9f)));
        } else {
            layer.Fill(body, VerticalGradient(0, 16,
                                              {{0.0f, Rgb(0xFFFFFF, 0.8f)},
                                               {0.5f, Rgb(0xDCEEFF, 0.55f)},
                                               {1.0f, Rgb(0xBFDFFF, 0.5f)}}));
            layer.Stroke(Grown(body, -1), 1, Solid(Rgb(0xFFFFFF, 0.7f)));
            layer.Stroke(body, 1, Solid(Rgb(0x1D4A80, 0.7f)));
        }
        break;
    case TButtonLook::Down:
        if (close) {
            layer.Fill(body,
                       VerticalGradient(0, 16, {{0.0f, Rgb(0xA9352A)}, {1.0f, Rgb(0xCF5342)}}));
            layer.Stroke(body, 1, Solid(Rgb(0x6E1F18)));
        } else {
            layer.Fill(body,
                       VerticalGradient(
                           0, 16, {{0.0f, Rgb(0x143C70, 0.75f)}, {1.0f, Rgb(0x2A5F9F, 0.55f)}}));
            layer.Stroke(body, 1, Solid(Rgb(0x123460, 0.85f)));
        }
        break;
    }
    // A pressed button moves its glyph one pixel right and down.
    const float shift = look == TButtonLook::Down ? 1.0f : 0.0f;
    // On the light hover face the glyph is dark blue and its shadow is invisible (alpha 0). On the
    // other faces a white glyph sits over a dark shadow one pixel lower.
    const bool lightBody = look == TButtonLook::Hover && !close;
    layer.Fill(CaptionGlyph(glyph, shift, shift + 1),
               Solid(Rgb(0x123A6A, lightBody ? 0.0f : 0.4f)));
    layer.Fill(CaptionGlyph(glyph, shift, shift),
               Solid(lightBody ? Rgb(0x1F5AA3) : Rgb(0xFFFFFF, 0.96f)));
    return layer;
}

// Tool-window close button, 15 x 14: inactive, active, hover, down.
TArtLayer ToolCloseButton(int look) {
    // Looks by index: 0 is a bare cross with no body, 1 a faint glass body, 2 red for hover, and
    // any other value draws the pressed look with the cross moved by one pixel.
    TArtLayer layer(15, 14);
    const TShape body = RoundRect(0.5f, 0.5f, 14.5f, 13.5f, 3);
    const TShape cross = Union(Polyline({{4.6f, 4.1f}, {10.4f, 9.9f}}, 1.8f),
                               Polyline({{10.4f, 4.1f}, {4.6f, 9.9f}}, 1.8f));
    switch (look) {
    case 0:
        layer.Fill(cross, Solid(Rgb(0x5E7290)));
        break;
    case 1:
        layer.Fill(body, Solid(Rgb(0xFFFFFF, 0.16f)));
        layer.Stroke(body, 1, Solid(Rgb(0x1D4A80, 0.4f)));
        layer.Fill(Moved(cross, 0, 1), Solid(Rgb(0x123A6A, 0.4f)));
        layer.Fill(cross, Solid(Rgb(0xFFFFFF)));
        break;
    case 2:
        layer.Fill(body, VerticalGradient(0, 14, {{0.0f, Rgb(0xF29A8C)}, {1.0f, Rgb(0xCB4535)}}));
        layer.Stroke(body, 1, Solid(Rgb(0x8A2A20)));
        layer.Fill(cross, Solid(Rgb(0xFFFFFF)));
        break;
    default:
        layer.Fill(body, VerticalGradient(0, 14, {{0.0f, Rgb(0xA9352A)}, {1.0f, Rgb(0xCF5342)}}));
        layer.Stroke(body, 1, Solid(Rgb(0x6E1F18)));
        layer.Fill(Moved(cross, 1, 1), Solid(Rgb(0xFFFFFF)));
        break;
    }
    return layer;
}

} // namespace

void AddFrameImages(TSkinImages& images, int scale) {
    // The same mid-tone goes to every keyed image here, caption bars and title plate alike.
    const TRgba desktop = Rgb(kDesktopGuess);
    // Window caption bars are 357 x 24 with a radius of 7. Tool-window captions follow at 120 x 20
    // with a radius of 5, each in active then inactive colours.
    images.push_back(
        {"topbar.bmp", CaptionBar(357, 24, 7, kActiveCaption).ToKeyedBitmap(desktop, scale)});
    images.push_back({"topbarinactive.bmp",
                      CaptionBar(357, 24, 7, kInactiveCaption).ToKeyedBitmap(desktop, scale)});
    images.push_back(
        {"toolcaption.bmp", CaptionBar(120, 20, 5, kActiveCaption).ToKeyedBitmap(desktop, scale)});
    images.push_back({"toolcaptioninactive.bmp",
                      CaptionBar(120, 20, 5, kInactiveCaption).ToKeyedBitmap(desktop, scale)});
    images.push_back({"border.bmp", Border(scale)});

    // Rows: close, maximize, minimize, restore, roll up, roll down; columns: normal, hover, down.
    TArtLayer buttons(63, 96);
    // Rows and columns are cast straight to the enums, so the sheet's order depends on the
    // declared order of TCaptionGlyph and TButtonLook. Reordering either enum moves cells in the
    // 63 x 96 sheet (3 x 21 by 6 x 16).
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 3; ++column) {
            buttons.Put(
                CaptionButton(static_cast<TCaptionGlyph>(row), static_cast<TButtonLook>(column)),
                column * 21, row * 16);
        }
    }
    images.push_back({"captionbuttons.png", buttons.ToBitmap(scale)});

    TArtLayer toolClose(60, 14);
    // Four 15-wide looks side by side fill the 60-wide strip in index order, from inactive to
    // down.
    for (int look = 0; look < 4; ++look) {
        toolClose.Put(ToolCloseButton(look), look * 15, 0);
    }
    images.push_back({"toolclose.png", toolClose.ToBitmap(scale)});

    // The title object paints nothing itself: the caption bar beneath it carries the look, in
    // its active and inactive colours, and the caption text is drawn over both.
    images.push_back({"titleplate.bmp", TArtLayer(8, 24).ToKeyedBitmap(desktop, scale)});
}

} // namespace aqua_art
