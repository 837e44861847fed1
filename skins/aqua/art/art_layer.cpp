/*
 * Implements deferred drawing. Fill, Stroke, FillAll and Put only append steps, and Rasterise
 * replays them in order onto a fresh buffer of straight-alpha floats at the requested scale.
 * Shapes and paints are evaluated at each pixel centre mapped back to 96-dpi units, and nested
 * layers are rasterised at the same scale and copied in. Pixel caches the scale-1 raster, and each
 * drawing call drops that cache. ToBitmap and ToKeyedBitmap pack the raster into 32-bit pixels,
 * using the colour key for holes.
 */
#include "skins/aqua/art/art_layer.h"

#include <algorithm>
#include <cmath>

namespace aqua_art {
namespace {

// A linear ramp one pixel wide, centred on the edge. A distance of -0.5 or less gives 1, a
// distance of 0 gives 0.5, and 0.5 or more gives 0.
float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Clamps to 0 .. 1, then rounds to 0 .. 255. For example, 0.5 gives 127.5, which rounds to 128.
std::uint32_t Channel(float value) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Alpha goes in the top byte, then red, green and blue.
vo::TvoColor Pack(const TRgba& c) {
    return Channel(c.a) << 24 | Channel(c.r) << 16 | Channel(c.g) << 8 | Channel(c.b);
}

void Blend(TRgba& d, const TRgba& colour, float coverage) {
    const float a = colour.a * coverage;
    // Besides skipping no-op steps, this keeps outA above zero for the division below when the
    // destination is transparent.
    if (a <= 0.0f) {
        return;
    }
    const float outA = a + d.a * (1.0f - a);
    const auto over = [&](float s, float t) { return (s * a + t * d.a * (1.0f - a)) / outA; };
    d = {over(colour.r, d.r), over(colour.g, d.g), over(colour.b, d.b), outA};
}

} // namespace

// Each byte of 0xRRGGBB is scaled to 0 .. 1, and bits above the low 24 are ignored.
TRgba Rgb(unsigned rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}

// Per-channel linear interpolation, alpha included. t is not clamped.
TRgba Mix(const TRgba& a, const TRgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

TPaint Solid(const TRgba& colour) {
    return [colour](float, float) { return colour; };
}

// Stops are copied into the closure, so the initializer list need not outlive this call. At least
// one stop is needed, because front and back are read, and stops are expected in ascending order
// of `at`.
TPaint VerticalGradient(float y0, float y1, std::initializer_list<TStop> stops) {
    std::vector<TStop> list(stops);
    return [y0, y1, list](float, float y) {
        // When y1 <= y0, every point maps to t 0 and so to the first stop. For example, y0 0, y1
        // 14 and y 7 give t 0.5.
        const float t = y1 > y0 ? (y - y0) / (y1 - y0) : 0.0f;
        if (t <= list.front().at) {
            return list.front().colour;
        }
        // Finds the first stop at or past t and mixes from the stop before it. With stops 0, 0.48,
        // 0.52, 1 and t 0.5, the result lies halfway between the middle two.
        for (std::size_t i = 1; i < list.size(); ++i) {
            if (t <= list[i].at) {
                const float span = list[i].at - list[i - 1].at;
                const float local = span > 0 ? (t - list[i - 1].at) / span : 1.0f;
                return Mix(list[i - 1].colour, list[i].colour, local);
            }
        }
        return list.back().colour;
    };
}

TArtLayer::TArtLayer(int width, int height) : m_Width(width), m_Height(height) {}

// Rasterises at scale 1 on the first call and reuses that raster until a drawing call resets it. x
// and y must lie inside the layer.
TRgba TArtLayer::Pixel(int x, int y) const {
    if (!m_Unscaled) {
        m_Unscaled = Rasterise(1);
    }
    return m_Unscaled->At(x, y);
}

void TArtLayer::Fill(const TShape& shape, const TPaint& paint) {
    m_Steps.push_back({.shape = shape, .paint = paint});
    m_Unscaled.reset();
}

// Turns the shape into a band. max(d, -(d + width)) is negative only where -width < d < 0, so the
// band runs inward from the edge. With width 1, d = -0.5 gives -0.5, the middle of the band.
void TArtLayer::Stroke(const TShape& shape, float width, const TPaint& paint) {
    Fill(
        [shape, width](float x, float y) {
            const float d = shape(x, y);
            return std::max(d, -(d + width));
        },
        paint);
}

// A step without a shape, so Rasterise uses opacity as the coverage of every pixel.
void TArtLayer::FillAll(const TPaint& paint, float opacity) {
    m_Steps.push_back({.paint = paint, .opacity = opacity});
    m_Unscaled.reset();
}

// Stores a copy of `cell`, so later drawing on `cell` does not reach this layer.
void TArtLayer::Put(const TArtLayer& cell, int x, int y) {
    m_Steps.push_back({.cell = std::make_shared<const TArtLayer>(cell), .x = x, .y = y});
    m_Unscaled.reset();
}

// Only swaps the size and records this layer as one transposed cell at (0, 0). Pixels are swapped
// at rasterising.
TArtLayer TArtLayer::Transposed() const {
    TArtLayer result(m_Height, m_Width);
    result.m_Steps.push_back({.cell = std::make_shared<const TArtLayer>(*this), .transpose = true});
    return result;
}

// Pixel centres are taken back to 96-dpi coordinates for the shapes and paints, and distances
// forward to pixels of this raster, so that edges keep one pixel of anti-aliasing at any scale.
TArtLayer::TRaster TArtLayer::Rasterise(int scale) const {
    // Pixels start as transparent black.
    TRaster raster{m_Width * scale, m_Height * scale, {}};
    raster.pixels.resize(static_cast<std::size_t>(raster.width) * raster.height);
    const float factor = static_cast<float>(scale);
    // Pixel i's centre in 96-dpi units. At scale 2, pixel 3 is centred at 1.75.
    const auto centre = [factor](int i) { return (static_cast<float>(i) + 0.5f) / factor; };
    for (const TStep& step : m_Steps) {
        if (step.cell != nullptr) {
            // Nested layers are rasterised at this raster's scale, so they are drawn from their
            // shapes rather than resampled.
            const TRaster cell = step.cell->Rasterise(scale);
            const int width = step.transpose ? cell.height : cell.width;
            const int height = step.transpose ? cell.width : cell.height;
            for (int row = 0; row < height; ++row) {
                for (int column = 0; column < width; ++column) {
                    const int tx = step.x * scale + column;
                    const int ty = step.y * scale + row;
                    if (tx >= 0 && ty >= 0 && tx < raster.width && ty < raster.height) {
                        // Copies overwrite rather than blend: what was drawn below is replaced,
                        // transparent pixels included. Parts outside this raster are clipped by
                        // the test above.
                        raster.pixels[static_cast<std::size_t>(ty) * raster.width + tx] =
                            step.transpose ? cell.At(row, column) : cell.At(column, row);
                    }
                }
            }
            continue;
        }
        for (int y = 0; y < raster.height; ++y) {
            for (int x = 0; x < raster.width; ++x) {
                const float cx = centre(x);
                const float cy = centre(y);
                const float coverage =
                    step.shape ? Coverage(step.shape(cx, cy) * factor) : step.opacity;
                if (coverage > 0.0f) {
                    Blend(raster.pixels[static_cast<std::size_t>(y) * raster.width + x],
                          step.paint(cx, cy), coverage);
                }
            }
        }
    }
    return raster;
}

std::unique_ptr<vo::TvoBitmap> TArtLayer::ToBitmap(int scale) const {
    const TRaster raster = Rasterise(scale);
    auto bitmap = std::make_unique<vo::TvoBitmap>();
    bitmap->SetSize(raster.width, raster.height);
    for (int y = 0; y < raster.height; ++y) {
        vo::TvoColor* row = bitmap->GetScanLine(y);
        for (int x = 0; x < raster.width; ++x) {
            const TRgba& p = raster.At(x, y);
            // Alpha below 0.5/255 rounds to zero, and such a pixel becomes the key whatever its
            // colour.
            row[x] = Channel(p.a) == 0 ? vo::voTransparentVar : Pack(p);
        }
    }
    return bitmap;
}

std::unique_ptr<vo::TvoBitmap> TArtLayer::ToKeyedBitmap(const TRgba& backdrop, int scale) const {
    const TRaster raster = Rasterise(scale);
    auto bitmap = std::make_unique<vo::TvoBitmap>();
    bitmap->SetSize(raster.width, raster.height);
    for (int y = 0; y < raster.height; ++y) {
        vo::TvoColor* row = bitmap->GetScanLine(y);
        for (int x = 0; x < raster.width; ++x) {
            const TRgba& p = raster.At(x, y);
            // Pixels covered less than half become holes. The rest are pre-blended onto the
            // backdrop and made opaque.
            if (p.a < 0.5f) {
                row[x] = vo::voTransparentVar;
                continue;
            }
            // t is the pixel's alpha. For example, alpha 0.75 takes three quarters of the pixel's
            // colour and one quarter of the backdrop's.
            TRgba onBackdrop = Mix(backdrop, p, p.a);
            onBackdrop.a = 1.0f;
            row[x] = Pack(onBackdrop);
        }
    }
    return bitmap;
}

} // namespace aqua_art
