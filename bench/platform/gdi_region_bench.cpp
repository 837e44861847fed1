// Region arithmetic: combining rounded and rectangular regions of window size.
#include "platform/win/gdi/detail/region.h"
#include "platform/win/gdi/gdi.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

using win::detail::Region;

Region RandomRegion(std::mt19937& rng, int count) {
    std::uniform_int_distribution<int> coord(0, 600);
    std::vector<win::RECT> rects;
    for (int i = 0; i < count; ++i) {
        const int x = coord(rng);
        const int y = coord(rng);
        rects.push_back(win::RECT{x, y, x + 1 + coord(rng) / 4, y + 1 + coord(rng) / 4});
    }
    return Region::FromRects(rects);
}

void BM_RegionCombineRandom(benchmark::State& state) {
    std::mt19937 rng(7);
    const Region a = RandomRegion(rng, static_cast<int>(state.range(0)));
    const Region b = RandomRegion(rng, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.Union(b));
        benchmark::DoNotOptimize(a.Subtract(b));
    }
    state.counters["rects"] = static_cast<double>(a.Rects().size() + b.Rects().size());
}
BENCHMARK(BM_RegionCombineRandom)->Arg(8)->Arg(64);

// A skinned window's shape: a rounded frame minus a child window, through the handle interface.
void BM_RegionCombineRoundFrame(benchmark::State& state) {
    win::HRGN frame = win::CreateRoundRectRgn(0, 0, 640, 480, 16, 16);
    win::HRGN child = win::CreateRectRgn(20, 40, 620, 460);
    win::HRGN out = win::CreateRectRgn(0, 0, 0, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(win::CombineRgn(out, frame, child, win::RGN_DIFF));
    }
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(frame));
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(child));
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(out));
}
BENCHMARK(BM_RegionCombineRoundFrame);

void BM_RegionSingleRectIntersect(benchmark::State& state) {
    const Region a(win::RECT{0, 0, 640, 480});
    const Region b(win::RECT{100, 100, 900, 900});
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.Intersect(b));
    }
}
BENCHMARK(BM_RegionSingleRectIntersect);

} // namespace
