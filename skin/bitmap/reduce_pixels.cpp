#include "skin/bitmap/Vo_bitmap.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vo {
namespace {

// Sums of weights that should be exactly one half come out a little either side of it.
constexpr float kHalfTolerance = 1e-4f;

// One source pixel's share of a target pixel, as a fraction of the target pixel's extent.
struct TTap {
    int Source;
    float Weight;
};

// The taps of every target index along one axis: target i covers source [i * s / t, (i+1) * s / t).
std::vector<std::vector<TTap>> AxisTaps(int sourceSize, int targetSize) {
    std::vector<std::vector<TTap>> taps(static_cast<std::size_t>(targetSize));
    const double step = static_cast<double>(sourceSize) / targetSize;
    for (int i = 0; i < targetSize; ++i) {
        const double begin = i * step;
        const double end = std::min((i + 1) * step, static_cast<double>(sourceSize));
        for (int s = static_cast<int>(begin); s < end && s < sourceSize; ++s) {
            const double overlap = std::min(end, s + 1.0) - std::max(begin, static_cast<double>(s));
            if (overlap > 0) {
                taps[i].push_back({s, static_cast<float>(overlap / (end - begin))});
            }
        }
    }
    return taps;
}

// Sums over a source area: colour weighted by alpha, alpha, and the share that is not a hole.
struct TSums {
    float Blue = 0;
    float Green = 0;
    float Red = 0;
    float Alpha = 0;
    float Solid = 0;

    void Add(const TSums& other, float weight) {
        Blue += other.Blue * weight;
        Green += other.Green * weight;
        Red += other.Red * weight;
        Alpha += other.Alpha * weight;
        Solid += other.Solid * weight;
    }
};

TSums PixelSums(TvoColor pixel, bool alphaBlend) {
    if (IsTransparentKey(pixel)) {
        return {};
    }
    const float alpha = alphaBlend ? AlphaOf(pixel) / 255.0f : 1.0f;
    return {BlueOf(pixel) * alpha, GreenOf(pixel) * alpha, RedOf(pixel) * alpha, alpha, 1.0f};
}

std::uint32_t Channel(float value) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

TvoColor Resolve(const TSums& sums, bool alphaBlend) {
    if (sums.Solid < 0.5f - kHalfTolerance || sums.Alpha <= 0.0f) {
        return voTransparentVar;
    }
    const std::uint32_t alpha = alphaBlend ? Channel(sums.Alpha * 255.0f) : 255;
    if (alpha == 0) {
        return voTransparentVar;
    }
    return alpha << 24 | Channel(sums.Red / sums.Alpha) << 16 |
           Channel(sums.Green / sums.Alpha) << 8 | Channel(sums.Blue / sums.Alpha);
}

} // namespace

void ReducePixels(const TvoPixelArea& src, const TvoPixelArea& dst, bool alphaBlend) {
    if (src.Width <= 0 || src.Height <= 0 || dst.Width <= 0 || dst.Height <= 0) {
        return;
    }
    const std::vector<std::vector<TTap>> columns = AxisTaps(src.Width, dst.Width);
    const std::vector<std::vector<TTap>> rows = AxisTaps(src.Height, dst.Height);
    // Rows first: each source row reduced across to the target's width.
    std::vector<TSums> across(static_cast<std::size_t>(src.Height) * dst.Width);
    for (int y = 0; y < src.Height; ++y) {
        const TvoColor* row = src.Row(y);
        for (int x = 0; x < dst.Width; ++x) {
            TSums& sums = across[static_cast<std::size_t>(y) * dst.Width + x];
            for (const TTap& tap : columns[x]) {
                sums.Add(PixelSums(row[tap.Source], alphaBlend), tap.Weight);
            }
        }
    }
    for (int y = 0; y < dst.Height; ++y) {
        TvoColor* out = dst.Row(y);
        for (int x = 0; x < dst.Width; ++x) {
            TSums sums;
            for (const TTap& tap : rows[y]) {
                sums.Add(across[static_cast<std::size_t>(tap.Source) * dst.Width + x], tap.Weight);
            }
            out[x] = Resolve(sums, alphaBlend);
        }
    }
}

} // namespace vo
