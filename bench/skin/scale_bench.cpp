// The skin's share of the main window's start-up at 96, 144 and 192 dpi in one run: the "Aqua"
// skin chosen for the screen is loaded (and, at 144 dpi, the 2x one reduced), then the window's
// frame is drawn once at the window's size on that screen (400 x 406 at 96 dpi). The counters give
// the size in bytes of the skin file each screen loads.
#include "skin/rv3/Theme_rv3.h"
#include "skin/theme/theme_scale.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using namespace vo;

constexpr const char* kSkinFiles[] = {VO_AQUA_SKIN, VO_AQUA_SKIN_2X};
constexpr int kSkinScales[] = {1, 2};

std::unique_ptr<TVoSkinFile> LoadForScreen(int pixelsPerInch, const char*& file) {
    const TSkinScaleChoice choice = ChooseSkinScale(kSkinScales, pixelsPerInch);
    file = kSkinFiles[choice.index];
    auto theme = std::make_unique<TVoSkinFile>();
    if (!theme->LoadFromFile(file)) {
        std::abort();
    }
    theme->ReduceToScreen(choice.reduction);
    return theme;
}

void DrawFrame(TVoSkinFile& theme, int width, int height) {
    TvoBitmap surface;
    surface.SetSize(width, height);
    const TvoWindowInfo info =
        WindowInfo({0, 0, width, height}, TvoWindowDrawStates{qwdsActive},
                   TvoWindowButtons{qwbClose, qwbMin}, NullRect, "M640 Upgrade", false);
    theme.WindowDraw(qwscStandard, *surface.Canvas(), info, "default");
    for (TvoWindowButtonClass button : {qwbClose, qwbMin}) {
        const TRect r = theme.WindowGetButtonRect(qwscStandard, info, button, "default");
        theme.WindowDrawButton(qwscStandard, *surface.Canvas(),
                               WindowButtonInfo(r, button, qwbdsNormal, nullptr), "default");
    }
    benchmark::DoNotOptimize(surface.GetPixel(width / 2, 5));
}

void BM_AquaStartAtDpi(benchmark::State& state) {
    const int pixelsPerInch = static_cast<int>(state.range(0));
    const int width = 400 * pixelsPerInch / kSkinPixelsPerInch;
    const int height = 406 * pixelsPerInch / kSkinPixelsPerInch;
    const char* file = nullptr;
    for (auto _ : state) {
        std::unique_ptr<TVoSkinFile> theme = LoadForScreen(pixelsPerInch, file);
        DrawFrame(*theme, width, height);
    }
    state.counters["skin_bytes"] = static_cast<double>(std::filesystem::file_size(file));
}
BENCHMARK(BM_AquaStartAtDpi)->Arg(96)->Arg(144)->Arg(192)->Unit(benchmark::kMillisecond);

} // namespace
