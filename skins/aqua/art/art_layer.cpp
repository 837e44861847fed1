#include "skins/aqua/art/art_layer.h"

#include <algorithm>
#include <cmath>

namespace aqua_art {
namespace {

float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

std::uint32_t Channel(float value) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

vo::TvoColor Pack(const TRgba& c) {
    return Channel(c.A) << 24 | Channel(c.R) << 16 | Channel(c.G) << 8 | Channel(c.B);
}

void Blend(TRgba& d, const TRgba& colour, float coverage) {
    const float a = colour.A * coverage;
    if (a <= 0.0f) {
        return;
    }
    const float outA = a + d.A * (1.0f - a);
    const auto over = [&](float s, float t) { return (s * a + t * d.A * (1.0f - a)) / outA; };
    d = {over(colour.R, d.R), over(colour.G, d.G), over(colour.B, d.B), outA};
}

} // namespace

TRgba Rgb(unsigned rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}

TRgba Mix(const TRgba& a, const TRgba& b, float t) {
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t,
            a.A + (b.A - a.A) * t};
}

TPaint Solid(const TRgba& colour) {
    return [colour](float, float) { return colour; };
}

TPaint VerticalGradient(float y0, float y1, std::initializer_list<TStop> stops) {
    std::vector<TStop> list(stops);
    return [y0, y1, list](float, float y) {
        const float t = y1 > y0 ? (y - y0) / (y1 - y0) : 0.0f;
        if (t <= list.front().At) {
            return list.front().Colour;
        }
        for (std::size_t i = 1; i < list.size(); ++i) {
            if (t <= list[i].At) {
                const float span = list[i].At - list[i - 1].At;
                const float local = span > 0 ? (t - list[i - 1].At) / span : 1.0f;
                return Mix(list[i - 1].Colour, list[i].Colour, local);
            }
        }
        return list.back().Colour;
    };
}

TArtLayer::TArtLayer(int width, int height) : m_Width(width), m_Height(height) {}

TRgba TArtLayer::Pixel(int x, int y) const {
    if (!m_Unscaled) {
        m_Unscaled = Rasterise(1);
    }
    return m_Unscaled->At(x, y);
}

void TArtLayer::Fill(const TShape& shape, const TPaint& paint) {
    m_Steps.push_back({.Shape = shape, .Paint = paint});
    m_Unscaled.reset();
}

void TArtLayer::Stroke(const TShape& shape, float width, const TPaint& paint) {
    Fill(
        [shape, width](float x, float y) {
            const float d = shape(x, y);
            return std::max(d, -(d + width));
        },
        paint);
}

void TArtLayer::FillAll(const TPaint& paint, float opacity) {
    m_Steps.push_back({.Paint = paint, .Opacity = opacity});
    m_Unscaled.reset();
}

void TArtLayer::Put(const TArtLayer& cell, int x, int y) {
    m_Steps.push_back({.Cell = std::make_shared<const TArtLayer>(cell), .X = x, .Y = y});
    m_Unscaled.reset();
}

TArtLayer TArtLayer::Transposed() const {
    TArtLayer result(m_Height, m_Width);
    result.m_Steps.push_back({.Cell = std::make_shared<const TArtLayer>(*this), .Transpose = true});
    return result;
}

// Pixel centres are taken back to 96-dpi coordinates for the shapes and paints, and distances
// forward to pixels of this raster, so that edges keep one pixel of anti-aliasing at any scale.
TArtLayer::TRaster TArtLayer::Rasterise(int scale) const {
    TRaster raster{m_Width * scale, m_Height * scale, {}};
    raster.Pixels.resize(static_cast<std::size_t>(raster.Width) * raster.Height);
    const float factor = static_cast<float>(scale);
    const auto centre = [factor](int i) { return (static_cast<float>(i) + 0.5f) / factor; };
    for (const TStep& step : m_Steps) {
        if (step.Cell != nullptr) {
            const TRaster cell = step.Cell->Rasterise(scale);
            const int width = step.Transpose ? cell.Height : cell.Width;
            const int height = step.Transpose ? cell.Width : cell.Height;
            for (int row = 0; row < height; ++row) {
                for (int column = 0; column < width; ++column) {
                    const int tx = step.X * scale + column;
                    const int ty = step.Y * scale + row;
                    if (tx >= 0 && ty >= 0 && tx < raster.Width && ty < raster.Height) {
                        raster.Pixels[static_cast<std::size_t>(ty) * raster.Width + tx] =
                            step.Transpose ? cell.At(row, column) : cell.At(column, row);
                    }
                }
            }
            continue;
        }
        for (int y = 0; y < raster.Height; ++y) {
            for (int x = 0; x < raster.Width; ++x) {
                const float cx = centre(x);
                const float cy = centre(y);
                const float coverage =
                    step.Shape ? Coverage(step.Shape(cx, cy) * factor) : step.Opacity;
                if (coverage > 0.0f) {
                    Blend(raster.Pixels[static_cast<std::size_t>(y) * raster.Width + x],
                          step.Paint(cx, cy), coverage);
                }
            }
        }
    }
    return raster;
}

std::unique_ptr<vo::TvoBitmap> TArtLayer::ToBitmap(int scale) const {
    const TRaster raster = Rasterise(scale);
    auto bitmap = std::make_unique<vo::TvoBitmap>();
    bitmap->SetSize(raster.Width, raster.Height);
    for (int y = 0; y < raster.Height; ++y) {
        vo::TvoColor* row = bitmap->GetScanLine(y);
        for (int x = 0; x < raster.Width; ++x) {
            const TRgba& p = raster.At(x, y);
            row[x] = Channel(p.A) == 0 ? vo::voTransparentVar : Pack(p);
        }
    }
    return bitmap;
}

std::unique_ptr<vo::TvoBitmap> TArtLayer::ToKeyedBitmap(const TRgba& backdrop, int scale) const {
    const TRaster raster = Rasterise(scale);
    auto bitmap = std::make_unique<vo::TvoBitmap>();
    bitmap->SetSize(raster.Width, raster.Height);
    for (int y = 0; y < raster.Height; ++y) {
        vo::TvoColor* row = bitmap->GetScanLine(y);
        for (int x = 0; x < raster.Width; ++x) {
            const TRgba& p = raster.At(x, y);
            if (p.A < 0.5f) {
                row[x] = vo::voTransparentVar;
                continue;
            }
            TRgba onBackdrop = Mix(backdrop, p, p.A);
            onBackdrop.A = 1.0f;
            row[x] = Pack(onBackdrop);
        }
    }
    return bitmap;
}

} // namespace aqua_art
