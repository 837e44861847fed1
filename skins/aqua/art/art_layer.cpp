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

TArtLayer::TArtLayer(int width, int height)
    : m_Width(width), m_Height(height),
      m_Pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

TRgba TArtLayer::Pixel(int x, int y) const {
    return m_Pixels[static_cast<std::size_t>(y) * m_Width + x];
}

void TArtLayer::Blend(int x, int y, const TRgba& colour, float coverage) {
    const float a = colour.A * coverage;
    if (a <= 0.0f) {
        return;
    }
    TRgba& d = m_Pixels[static_cast<std::size_t>(y) * m_Width + x];
    const float outA = a + d.A * (1.0f - a);
    const auto over = [&](float s, float t) { return (s * a + t * d.A * (1.0f - a)) / outA; };
    d = {over(colour.R, d.R), over(colour.G, d.G), over(colour.B, d.B), outA};
}

void TArtLayer::Fill(const TShape& shape, const TPaint& paint) {
    for (int y = 0; y < m_Height; ++y) {
        for (int x = 0; x < m_Width; ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            const float cy = static_cast<float>(y) + 0.5f;
            const float coverage = Coverage(shape(cx, cy));
            if (coverage > 0.0f) {
                Blend(x, y, paint(cx, cy), coverage);
            }
        }
    }
}

void TArtLayer::Stroke(const TShape& shape, float width, const TPaint& paint) {
    Fill(
        [&shape, width](float x, float y) {
            const float d = shape(x, y);
            return std::max(d, -(d + width));
        },
        paint);
}

void TArtLayer::FillAll(const TPaint& paint, float opacity) {
    for (int y = 0; y < m_Height; ++y) {
        for (int x = 0; x < m_Width; ++x) {
            Blend(x, y, paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), opacity);
        }
    }
}

void TArtLayer::Put(const TArtLayer& cell, int x, int y) {
    for (int row = 0; row < cell.m_Height; ++row) {
        for (int column = 0; column < cell.m_Width; ++column) {
            const int tx = x + column;
            const int ty = y + row;
            if (tx >= 0 && ty >= 0 && tx < m_Width && ty < m_Height) {
                m_Pixels[static_cast<std::size_t>(ty) * m_Width + tx] = cell.Pixel(column, row);
            }
        }
    }
}

TArtLayer TArtLayer::Transposed() const {
    TArtLayer result(m_Height, m_Width);
    for (int y = 0; y < m_Height; ++y) {
        for (int x = 0; x < m_Width; ++x) {
            result.m_Pixels[static_cast<std::size_t>(x) * m_Height + y] = Pixel(x, y);
        }
    }
    return result;
}

std::unique_ptr<vo::TvoBitmap> TArtLayer::ToBitmap() const {
    auto bitmap = std::make_unique<vo::TvoBitmap>();
    bitmap->SetSize(m_Width, m_Height);
    for (int y = 0; y < m_Height; ++y) {
        vo::TvoColor* row = bitmap->GetScanLine(y);
        for (int x = 0; x < m_Width; ++x) {
            const TRgba& p = Pixel(x, y);
            row[x] = Channel(p.A) == 0 ? vo::voTransparentVar : Pack(p);
        }
    }
    return bitmap;
}

std::unique_ptr<vo::TvoBitmap> TArtLayer::ToKeyedBitmap(const TRgba& backdrop) const {
    auto bitmap = std::make_unique<vo::TvoBitmap>();
    bitmap->SetSize(m_Width, m_Height);
    for (int y = 0; y < m_Height; ++y) {
        vo::TvoColor* row = bitmap->GetScanLine(y);
        for (int x = 0; x < m_Width; ++x) {
            const TRgba& p = Pixel(x, y);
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
