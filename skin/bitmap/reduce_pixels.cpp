#include "skin/bitmap/Vo_bitmap.h"

#include <algorithm>
#include <vector>

namespace vo {
namespace {

// Sums of weights that should be exactly one half come out a little either side of it.
constexpr float kHalfTolerance = 1e-4f;

// One source pixel's share of a target pixel, as a fraction of the target pixel's extent.
struct TTap {
    int source;
    float weight;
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
    float blue = 0;
    float green = 0;
    float red = 0;
    float alpha = 0;
    float solid = 0;

    void Add(const TSums& other, float weight) {
        blue += other.blue * weight;
        green += other.green * weight;
        red += other.red * weight;
        alpha += other.alpha * weight;
        solid += other.solid * weight;
    }
};

TSums PixelSums(TvoColor pixel, bool alphaBlend) {
    if (IsTransparentKey(pixel)) {
        return {};
    }
    const float alpha = alphaBlend ? AlphaOf(pixel) / 255.0f : 1.0f;
    return {BlueOf(pixel) * alpha, GreenOf(pixel) * alpha, RedOf(pixel) * alpha, alpha, 1.0f};
}

// Rounds half away from zero, as lround does for these non-negative values, without its library
// call; in double the sum is exact, so a value just under a half cannot round up.
std::uint32_t Channel(float value) {
    return static_cast<std::uint32_t>(static_cast<double>(std::clamp(value, 0.0f, 255.0f)) + 0.5);
}

TvoColor Resolve(const TSums& sums, bool alphaBlend) {
    if (sums.solid < 0.5f - kHalfTolerance || sums.alpha <= 0.0f) {
        return voTransparentVar;
    }
    const std::uint32_t alpha = alphaBlend ? Channel(sums.alpha * 255.0f) : 255;
    if (alpha == 0) {
        return voTransparentVar;
    }
    return alpha << 24 | Channel(sums.red / sums.alpha) << 16 |
           Channel(sums.green / sums.alpha) << 8 | Channel(sums.blue / sums.alpha);
}

} // namespace

void ReducePixels(const TvoPixelArea& src, const TvoPixelArea& dst, bool alphaBlend) {
    if (src.width <= 0 || src.height <= 0 || dst.width <= 0 || dst.height <= 0) {
        return;
    }
    const std::vector<std::vector<TTap>> columns = AxisTaps(src.width, dst.width);
    const std::vector<std::vector<TTap>> rows = AxisTaps(src.height, dst.height);
    // Rows first: each source row reduced across to the target's width.
    std::vector<TSums> across(static_cast<std::size_t>(src.height) * dst.width);
    for (int y = 0; y < src.height; ++y) {
        const TvoColor* row = src.Row(y);
        for (int x = 0; x < dst.width; ++x) {
            TSums& sums = across[static_cast<std::size_t>(y) * dst.width + x];
            for (const TTap& tap : columns[x]) {
                sums.Add(PixelSums(row[tap.source], alphaBlend), tap.weight);
            }
        }
    }
    for (int y = 0; y < dst.height; ++y) {
        TvoColor* out = dst.Row(y);
        for (int x = 0; x < dst.width; ++x) {
            TSums sums;
            for (const TTap& tap : rows[y]) {
                sums.Add(across[static_cast<std::size_t>(tap.source) * dst.width + x], tap.weight);
            }
            out[x] = Resolve(sums, alphaBlend);
        }
    }
}

} // namespace vo
