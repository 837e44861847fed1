// Drawing through the skin-file theme with the built "Aqua" skin: the frame of a 400 x 406 window
// (frame, caption text and three caption buttons, as the skinned form frame paints it) and one
// 75 x 23 push button.
#include "skin/rv3/Theme_rv3.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace vo;

// Aborts if the skin file cannot be loaded, so no timing is ever taken without a skin.
std::unique_ptr<TVoSkinFile> MakeTheme() {
    auto theme = std::make_unique<TVoSkinFile>();
    if (!theme->LoadFromFile(VO_AQUA_SKIN)) {
        std::abort();
    }
    return theme;
}

// The theme, surface, canvas and window info are made before the loop, so each iteration times
// only the painting onto the same 400 x 406 surface.
void BM_WindowFrame400x406(benchmark::State& state) {
    std::unique_ptr<TVoSkinFile> theme = MakeTheme();
    TvoBitmap surface;
    surface.SetSize(400, 406);
    TCanvas& canvas = *surface.Canvas();
    const TvoWindowButtons buttons{qwbClose, qwbMax, qwbMin};
    const TvoWindowInfo info = WindowInfo({0, 0, 400, 406}, TvoWindowDrawStates{qwdsActive},
                                          buttons, NullRect, "M640 Upgrade", false);
    // The title rectangle depends only on the unchanging info, so it is computed once outside the
    // timed loop.
    const TRect title = theme->WindowGetTitleRect(qwscStandard, info, "default");
    for (auto _ : state) {
        theme->WindowDraw(qwscStandard, canvas, info, "default");
        theme->WindowDrawText(qwscStandard, canvas, info, title, "default");
        for (TvoWindowButtonClass button : {qwbClose, qwbMax, qwbMin}) {
            const TRect r = theme->WindowGetButtonRect(qwscStandard, info, button, "default");
            theme->WindowDrawButton(qwscStandard, canvas,
                                    WindowButtonInfo(r, button, qwbdsNormal, nullptr), "default");
        }
        // Reading a pixel in the caption area keeps the drawing observable.
        benchmark::DoNotOptimize(surface.GetPixel(200, 10));
    }
}
BENCHMARK(BM_WindowFrame400x406);

void BM_PushButton75x23(benchmark::State& state) {
    std::unique_ptr<TVoSkinFile> theme = MakeTheme();
    TvoBitmap surface;
    surface.SetSize(75, 23);
    TCanvas& canvas = *surface.Canvas();
    const TvoButtonInfo info = ButtonInfo({0, 0, 75, 23}, qbdsNormal);
    for (auto _ : state) {
        // Each iteration paints the normal state of the push button over the whole 75 x 23
        // surface.
        theme->ButtonDraw(qbscButton, canvas, info, "default");
        benchmark::DoNotOptimize(surface.GetPixel(37, 11));
    }
}
BENCHMARK(BM_PushButton75x23);

} // namespace
