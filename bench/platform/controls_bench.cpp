// Cost of appending one line to a read-only multi-line edit that already holds `lines` lines,
// the way the upgrade log does it: read the whole text, append, write it all back, move the caret
// to the end, scroll to it and repaint.
#include "platform/win/automation/automation.h"
#include "platform/win/controls/controls.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace win;

void AppendLine(HWND edit, int number) {
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextA(edit, text.data(), static_cast<int>(text.size()))));
    text += "Block " + std::to_string(number) + " of 4000 bytes written, acknowledged\r\n";
    SetWindowTextA(edit, text.c_str());
    SendMessageA(edit, EM_SETSEL, text.size(), static_cast<LPARAM>(text.size()));
    SendMessageA(edit, EM_SCROLLCARET, 0, 0);
}

void BM_AppendToPane(benchmark::State& state) {
    automation::Screen();
    HWND frame = CreateWindowExA(0, "STATIC", "Pane", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400,
                                 nullptr, nullptr, nullptr, nullptr);
    HWND edit = CreateWindowExA(WS_EX_CLIENTEDGE, WC_EDITA, "",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 10,
                                10, 460, 360, frame, nullptr, nullptr, nullptr);
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    const auto lines = static_cast<int>(state.range(0));
    for (int i = 0; i < lines; ++i) {
        AppendLine(edit, i);
    }
    automation::RunUntilIdle();
    std::string start(static_cast<std::size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
    GetWindowTextA(edit, start.data(), static_cast<int>(start.size()));
    int n = lines;
    for (auto _ : state) {
        AppendLine(edit, n++);
        automation::RunUntilIdle();
        state.PauseTiming();
        SetWindowTextA(edit, start.c_str()); // keep the pane at `lines` lines
        state.ResumeTiming();
    }
    DestroyWindow(frame);
}
BENCHMARK(BM_AppendToPane)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
