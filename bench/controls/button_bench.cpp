// A full repaint (invalidate and paint at once) of a 184 x 41 skinned push button with a caption
// ten points larger than the theme's, as the main window has two, in each buffering mode, with
// the built "Aqua" skin current and with no theme; beside the toolkit's plain push button of the
// same size and caption font, painted the same way in the same run.
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"
#include "platform/vcl/testing/testing.h"
#include "skin/controls/Vo_controls.h"
#include "skin/rv3/Theme_rv3.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace vo;

constexpr int kWidth = 184;
constexpr int kHeight = 41;
constexpr int kSizeDelta = 10;

vcl::TForm* NewForm() {
    vcl::testing::UseHeadlessScreen();
    auto* form = new vcl::TForm(vcl::Application); // owned by the application
    form->SetBounds(40, 40, 260, 120);
    form->Show();
    vcl::testing::RunUntilIdle();
    return form;
}

void UseTheme(bool aqua) {
    if (!aqua) {
        if (CurrentTheme() != nullptr) {
            ReleaseTheme();
        }
        return;
    }
    auto theme = std::make_unique<TVoSkinFile>();
    if (!theme->LoadFromFile(VO_AQUA_SKIN)) {
        std::abort();
    }
    ChangeTheme(std::move(theme));
}

// Repaints `control` once per iteration, then frees the form.
void RepaintLoop(benchmark::State& state, vcl::TForm* form, vcl::TControl& control) {
    vcl::testing::RunUntilIdle();
    for (auto _ : state) {
        control.Repaint();
    }
    form->Free();
    vcl::testing::RunUntilIdle();
}

void BM_PlainButton(benchmark::State& state) {
    vcl::TForm* form = NewForm();
    auto* button = new vcl::TButton(form); // owned by the form
    button->SetParent(form);
    button->SetBounds(10, 10, kWidth, kHeight);
    button->SetCaption("Upgrade");
    button->Font()->SetSize(button->Font()->Size() + kSizeDelta);
    RepaintLoop(state, form, *button);
}
BENCHMARK(BM_PlainButton);

// Arguments: the buffering mode (0 none, 1 shared, 2 double) and the theme (0 none, 1 Aqua).
void BM_SkinnedButton(benchmark::State& state) {
    UseTheme(state.range(1) == 1);
    vcl::TForm* form = NewForm();
    auto* button = new TVoButton(form); // owned by the form
    button->SetParent(form);
    button->SetBounds(10, 10, kWidth, kHeight);
    button->SetCaption("Upgrade");
    button->FontOptions()->SetSizeDelta(kSizeDelta);
    button->SetPerformance(static_cast<TVoPerformance>(state.range(0)));
    RepaintLoop(state, form, *button);
    UseTheme(false);
}
BENCHMARK(BM_SkinnedButton)
    ->ArgNames({"mode", "aqua"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1});

} // namespace
