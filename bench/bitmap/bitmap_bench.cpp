// Our pixel kernels against pixman on the same sizes, in the same run. pixman is only a yardstick
// here and is never linked into the product.
#include "skin/bitmap/Vo_bitmap.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <memory>
#include <random>
#include <vector>

namespace {

using vo::TvoColor;

// Chooses whether a benchmark runs the project's kernels or pixman on the same image.
enum class Engine { ours, pixman };

// Owns one pixel buffer that both engines draw on. The pixman image wraps `pixels` without copying
// it, so the vector must never grow. Members are destroyed in reverse order, so the pixman image
// is released before the buffer it points into.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<TvoColor> pixels;
    std::unique_ptr<pixman_image_t, decltype(&pixman_image_unref)> pixman{nullptr,
                                                                          pixman_image_unref};

    Image(int w, int h, std::vector<TvoColor> content)
        : width(w), height(h), pixels(std::move(content)) {
        // pixman takes its stride in bytes: 400 pixels of 4-byte colour give 1600.
        pixman.reset(pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h,
                                              reinterpret_cast<std::uint32_t*>(pixels.data()),
                                              w * static_cast<int>(sizeof(TvoColor))));
    }
    // The project's kernels take a stride in pixels, so the row length is `width` itself.
    vo::TvoPixelArea Area() { return {pixels.data(), width, height, width}; }
};

std::vector<TvoColor> RandomPixels(int count, bool randomAlpha, bool premultiplied) {
    // A fixed seed gives the same pixels on every run and for both engines.
    std::mt19937 random(42);
    std::uniform_int_distribution<std::uint32_t> any;
    std::vector<TvoColor> pixels(static_cast<std::size_t>(count));
    for (TvoColor& p : pixels) {
        p = any(random);
        if (!randomAlpha) {
            // Forcing the top byte to 0xFF makes every pixel opaque, for the copy, stretch and
            // tile cases.
            p |= 0xFF000000;
        }
        if (premultiplied) {
            // The same colour for pixman, whose OVER wants premultiplied alpha.
            const std::uint32_t a = vo::AlphaOf(p);
            // Rounds to nearest: with alpha 128, a channel of 200 becomes (25600 + 127) / 255 =
            // 100.
            const auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            p = (a << 24) | scale(vo::RedOf(p)) << 16 | scale(vo::GreenOf(p)) << 8 |
                scale(vo::BlueOf(p));
        }
    }
    return pixels;
}

constexpr int kWidth = 400;
constexpr int kHeight = 300;

void Run(benchmark::State& state, Engine engine, Image& src, vo::TvoDrawMode mode, pixman_op_t op,
         const win::RECT& srcRect, bool tile) {
    // The destination is made once, so each iteration draws over the previous result, as a
    // repeated paint would.
    Image dst(kWidth, kHeight, RandomPixels(kWidth * kHeight, false, false));
    const win::RECT dstRect{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        if (engine == Engine::pixman) {
            // pixman always composites the full 400x300 destination. The source rectangle and the
            // tiling flag only steer the project's kernels, because pixman gets scaling and repeat
            // from the source image's transform and repeat settings.
            pixman_image_composite32(op, src.pixman.get(), nullptr, dst.pixman.get(), 0, 0, 0, 0, 0,
                                     0, kWidth, kHeight);
        } else if (tile) {
            vo::TilePixels(src.Area(), srcRect, dst.Area(), dstRect, {}, mode);
        } else {
            vo::DrawPixels(src.Area(), srcRect, dst.Area(), dstRect, mode);
        }
        // Keeps the compiler from treating the destination writes as dead and removing the draw.
        benchmark::DoNotOptimize(dst.pixels.data());
        benchmark::ClobberMemory();
    }
    // Reports throughput as destination pixels per second: 120000 per iteration.
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_Blend(benchmark::State& state, Engine engine) {
    // Only pixman's source is premultiplied; the project's blend takes straight alpha.
    Image src(kWidth, kHeight, RandomPixels(kWidth * kHeight, true, engine == Engine::pixman));
    Run(state, engine, src, vo::TvoDrawMode::AlphaBlend, PIXMAN_OP_OVER, {0, 0, kWidth, kHeight},
        false);
}

void BM_Copy(benchmark::State& state, Engine engine) {
    Image src(kWidth, kHeight, RandomPixels(kWidth * kHeight, false, false));
    Run(state, engine, src, vo::TvoDrawMode::Opaque, PIXMAN_OP_SRC, {0, 0, kWidth, kHeight}, false);
}

// pixman maps destination to source: the transform scales by source size over destination size.
void SetNearestScale(Image& src, int srcWidth, int srcHeight) {
    pixman_transform_t transform;
    // A 100-pixel source on the 400x300 destination gives factors of 0.25 and about 0.333.
    pixman_transform_init_scale(&transform, pixman_double_to_fixed(double(srcWidth) / kWidth),
                                pixman_double_to_fixed(double(srcHeight) / kHeight));
    pixman_image_set_transform(src.pixman.get(), &transform);
    pixman_image_set_filter(src.pixman.get(), PIXMAN_FILTER_NEAREST, nullptr, 0);
}

void BM_Stretch(benchmark::State& state, Engine engine) {
    Image src(100, 100, RandomPixels(100 * 100, false, false));
    SetNearestScale(src, 100, 100);
    Run(state, engine, src, vo::TvoDrawMode::Opaque, PIXMAN_OP_SRC, {0, 0, 100, 100}, false);
}

void BM_StretchBlend(benchmark::State& state, Engine engine) {
    Image src(100, 100, RandomPixels(100 * 100, true, engine == Engine::pixman));
    SetNearestScale(src, 100, 100);
    Run(state, engine, src, vo::TvoDrawMode::AlphaBlend, PIXMAN_OP_OVER, {0, 0, 100, 100}, false);
}

void BM_Tile(benchmark::State& state, Engine engine) {
    // 13x7 does not divide 400x300 evenly, so the tiling ends with partial tiles on both axes.
    Image src(13, 7, RandomPixels(13 * 7, false, false));
    pixman_image_set_repeat(src.pixman.get(), PIXMAN_REPEAT_NORMAL);
    Run(state, engine, src, vo::TvoDrawMode::Opaque, PIXMAN_OP_SRC, {0, 0, 13, 7}, true);
}

} // namespace

// Each case is registered once for each engine, side by side, so the two figures come from the
// same run.
BENCHMARK_CAPTURE(BM_Blend, ours, Engine::ours);
BENCHMARK_CAPTURE(BM_Blend, pixman, Engine::pixman);
BENCHMARK_CAPTURE(BM_Copy, ours, Engine::ours);
BENCHMARK_CAPTURE(BM_Copy, pixman, Engine::pixman);
BENCHMARK_CAPTURE(BM_Stretch, ours, Engine::ours);
BENCHMARK_CAPTURE(BM_Stretch, pixman, Engine::pixman);
BENCHMARK_CAPTURE(BM_StretchBlend, ours, Engine::ours);
BENCHMARK_CAPTURE(BM_StretchBlend, pixman, Engine::pixman);
BENCHMARK_CAPTURE(BM_Tile, ours, Engine::ours);
BENCHMARK_CAPTURE(BM_Tile, pixman, Engine::pixman);
