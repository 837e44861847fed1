// A full repaint (frame and client, painted at once) of the skinned memo standing where the
// upgrade utility's message pane stands, with the pane's 41 lines and "Aqua" current, beside the
// plain toolkit memo of the same size, font and text on the same form, neither holding the focus.
// The skinned repaint includes its in-place bar, the plain one its platform bar.
#include "platform/vcl/testing/testing.h"
#include "platform/win/messages.h"
#include "platform/win/windowing/paint.h"
#include "skin/controls/Vo_controls.h"
#include "skin/rv3/Theme_rv3.h"
#include "tests/support/main_form_pane.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

using namespace vo;

struct TPanes {
    vcl::TForm* form = nullptr;
    TVoMemo* skinned = nullptr;
    vcl::TMemo* plain = nullptr;
};

void Dress(vcl::TMemo& memo, int left, vcl::TForm& form) {
    const memo_pane::TPaneDescription& pane = memo_pane::MainFormPane();
    memo.SetBounds(left, pane.top, pane.width, pane.height);
    memo.Font()->SetHeight(pane.fontHeight);
    memo.Font()->SetName(pane.fontName);
    memo.SetReadOnly(true);
    memo.SetScrollBars(vcl::ssVertical);
    memo.SetParent(&form);
    std::string text;
    for (const std::string& line : pane.lines) {
        text += line + "\r\n";
    }
    memo.SetText(text);
}

// One form for the whole run: the theme, the form and both memos are made once.
const TPanes& Panes() {
    static const TPanes panes = [] {
        vcl::testing::UseHeadlessScreen();
        auto aqua = std::make_unique<TVoSkinFile>();
        if (!aqua->LoadFromFile(VO_AQUA_SKIN)) {
            std::abort();
        }
        ChangeTheme(std::move(aqua));
        TPanes made;
        made.form = new vcl::TForm(vcl::Application); // owned by the application
        made.form->SetBounds(0, 0, 820, 340);
        made.skinned = new TVoMemo(made.form); // owned by the form
        Dress(*made.skinned, memo_pane::MainFormPane().left, *made.form);
        made.plain = new vcl::TMemo(made.form); // owned by the form
        Dress(*made.plain, memo_pane::MainFormPane().left + 400, *made.form);
        // The focus goes elsewhere, so that neither memo paints around a blinking caret.
        auto* focus = new vcl::TButton(made.form); // owned by the form
        focus->SetBounds(0, 300, 80, 24);
        focus->SetParent(made.form);
        made.form->Show();
        focus->SetFocus();
        vcl::testing::RunUntilIdle();
        return made;
    }();
    return panes;
}

void Repaint(vcl::TWinControl& memo, benchmark::State& state) {
    const win::HWND hwnd = memo.Handle();
    for (auto _ : state) {
        win::RedrawWindow(hwnd, nullptr, nullptr,
                          win::RDW_INVALIDATE | win::RDW_FRAME | win::RDW_UPDATENOW);
    }
}

void BM_SkinnedMemo41Lines(benchmark::State& state) {
    Repaint(*Panes().skinned, state);
}
BENCHMARK(BM_SkinnedMemo41Lines)->Unit(benchmark::kMicrosecond);

void BM_PlainMemo41Lines(benchmark::State& state) {
    Repaint(*Panes().plain, state);
}
BENCHMARK(BM_PlainMemo41Lines)->Unit(benchmark::kMicrosecond);

} // namespace
