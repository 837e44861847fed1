// Region arithmetic through the handle interface: combining rounded and rectangular regions of
// window size.
#include "platform/win/gdi/gdi.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// Casts the region handle to the generic object handle that DeleteObject takes; the random,
// intersect and combine benchmarks free their regions through it once timing is over.
void DeleteRegion(win::HRGN region) {
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(region));
}

// The union of `count` random rectangles.
win::HRGN RandomRegion(std::mt19937& rng, int count) {
    // Each side of a rectangle is 1 + coord/4, so 1 to 151 units; x = 100 with a width draw of 300
    // gives a right edge of 100 + 1 + 75 = 176.
    std::uniform_int_distribution<int> coord(0, 600);
    // Starts empty, so the first RGN_OR yields just the first rectangle, and a count of 0 returns
    // an empty region that the caller owns.
    win::HRGN region = win::CreateRectRgn(0, 0, 0, 0);
    for (int i = 0; i < count; ++i) {
        const int x = coord(rng);
        const int y = coord(rng);
        win::HRGN rect = win::CreateRectRgn(x, y, x + 1 + coord(rng) / 4, y + 1 + coord(rng) / 4);
        // The destination is also the first source, so the union grows in place; overlapping
        // rectangles merge, so the region's own rectangle count can differ from `count`.
        win::CombineRgn(region, region, rect, win::RGN_OR);
        DeleteRegion(rect);
    }
    return region;
}

// The rectangles a region is made of, as its data tells.
double RectCount(win::HRGN region) {
    // A first call with no buffer returns the size the data needs; the second call fills a buffer
    // of exactly that size.
    const win::DWORD size = win::GetRegionData(region, 0, nullptr);
    std::vector<std::uint8_t> bytes(size);
    auto* data = reinterpret_cast<win::RGNDATA*>(bytes.data());
    // If the filling call fails the count is 0; otherwise it is the number of rectangles the
    // header reports.
    return win::GetRegionData(region, size, data) != 0 ? data->rdh.nCount : 0;
}

void BM_RegionCombineRandom(benchmark::State& state) {
    // A fixed seed gives the same two regions on every run, so timings of one argument can be
    // compared across runs.
    std::mt19937 rng(7);
    win::HRGN a = RandomRegion(rng, static_cast<int>(state.range(0)));
    win::HRGN b = RandomRegion(rng, static_cast<int>(state.range(0)));
    // CombineRgn overwrites `out` each time, so the timed loop makes no new handles.
    win::HRGN out = win::CreateRectRgn(0, 0, 0, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(win::CombineRgn(out, a, b, win::RGN_OR));
        benchmark::DoNotOptimize(win::CombineRgn(out, a, b, win::RGN_DIFF));
    }
    // Counted after the loop so it does not weigh on the timing; it sets each argument's time
    // against the real size of its inputs.
    state.counters["rects"] = RectCount(a) + RectCount(b);
    DeleteRegion(a);
    DeleteRegion(b);
    DeleteRegion(out);
}
BENCHMARK(BM_RegionCombineRandom)->Arg(8)->Arg(64);

// A skinned window's shape: a rounded frame minus a child window, through the handle interface.
void BM_RegionCombineRoundFrame(benchmark::State& state) {
    // The child leaves a band 20 wide at the left, right and bottom and 40 at the top, so the
    // difference is a frame with rounded outer corners.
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
    // The overlap runs from (100, 100) to (640, 480), a single 540 x 380 rectangle.
    win::HRGN a = win::CreateRectRgn(0, 0, 640, 480);
    win::HRGN b = win::CreateRectRgn(100, 100, 900, 900);
    win::HRGN out = win::CreateRectRgn(0, 0, 0, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(win::CombineRgn(out, a, b, win::RGN_AND));
    }
    DeleteRegion(a);
    DeleteRegion(b);
    DeleteRegion(out);
}
BENCHMARK(BM_RegionSingleRectIntersect);

} // namespace
