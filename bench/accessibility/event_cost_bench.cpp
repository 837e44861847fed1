// The accessible side's cost during a transfer, beside none: per block the progress bar moves
// and the loop looks for messages, as the upgrade does; per line the pane grows. With a bus
// (bench/accessibility/run-event-cost starts a private one, with nobody listening and then with
// a client listening to every event) the bridge hears each change and sends what someone listens
// to; without one nothing is hooked or watched.
// Also the start's cost and the idle loop's processor time when no bus is there.
#include "accessibility/accessibility.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"
#include "platform/vcl/testing/testing.h"
#include "platform/win/windowing/message_queue.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct TWindow {
    vcl::TForm* form = nullptr;
    vcl::TProgressBar* bar = nullptr;
    vcl::TMemo* pane = nullptr;
    std::string introduction;
};

// The utility's kinds of control on one shown form, made once.
TWindow& TheWindow() {
    static TWindow window = [] {
        vcl::testing::UseHeadlessScreen();
        TWindow made;
        made.form = new vcl::TForm(vcl::Application); // owned by the application
        made.form->SetBounds(0, 0, 400, 400);
        made.form->SetCaption("Transfer");
        made.pane = new vcl::TMemo(made.form); // owned by the form
        made.pane->SetBounds(0, 0, 392, 273);
        made.pane->SetReadOnly(true);
        made.pane->SetScrollBars(vcl::ssVertical);
        made.pane->SetParent(made.form);
        for (int i = 0; i < 41; ++i) {
            made.introduction += "A line of the introduction, as long as the pane's are.\r\n";
        }
        made.pane->SetText(made.introduction);
        made.bar = new vcl::TProgressBar(made.form); // owned by the form
        made.bar->SetBounds(0, 360, 391, 18);
        made.bar->SetParent(made.form);
        made.bar->SetMax(1000);
        made.form->Show();
        return made;
    }();
    return window;
}

void Pump() {
    win::MSG msg;
    while (win::PeekMessageA(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
        win::TranslateMessage(&msg);
        win::DispatchMessageA(&msg);
    }
}

// Arg 0: no bridge; 1: the bridge on the bus the environment names.
std::unique_ptr<accessibility::Accessibility> Speaking(benchmark::State& state) {
    TheWindow();
    if (state.range(0) == 0) {
        return nullptr;
    }
    auto bridge = accessibility::StartAccessibility();
    if (bridge == nullptr) {
        state.SkipWithError("no accessibility bus: run under bench/accessibility/run-event-cost");
    }
    Pump();
    return bridge;
}

void BM_TransferBlock(benchmark::State& state) {
    const auto bridge = Speaking(state);
    TWindow& window = TheWindow();
    int position = 0;
    for (auto _ : state) {
        position = (position + 1) % 1000;
        window.bar->SetPosition(position);
        Pump();
    }
}
BENCHMARK(BM_TransferBlock)->Arg(0)->Arg(1);

void BM_PaneLine(benchmark::State& state) {
    const auto bridge = Speaking(state);
    TWindow& window = TheWindow();
    int lines = 0;
    for (auto _ : state) {
        window.pane->Lines()->Add("Transmit the data:  12.345 s.");
        Pump();
        if (++lines == 100) {
            state.PauseTiming();
            window.pane->SetText(window.introduction);
            Pump();
            lines = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PaneLine)->Arg(0)->Arg(1);

// The start where no bus is: no session bus to ask, nothing started, nothing said.
void BM_StartWithoutBus(benchmark::State& state) {
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    unsetenv("AT_SPI_BUS_ADDRESS");
    for (auto _ : state) {
        const auto bridge = accessibility::StartAccessibility();
        if (bridge != nullptr) {
            state.SkipWithError("a bus was found");
            return;
        }
    }
}
BENCHMARK(BM_StartWithoutBus);

double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Half a second of an idle window in GetMessage: the processor time it takes per second.
void BM_IdleLoop(benchmark::State& state) {
    const auto bridge = Speaking(state);
    for (auto _ : state) {
        Pump();
        const double before = ProcessorSeconds();
        const auto start = std::chrono::steady_clock::now();
        const win::UINT_PTR timer = win::SetTimer(nullptr, 0, 500, nullptr);
        win::MSG msg;
        while (win::GetMessageA(&msg, nullptr, 0, 0) > 0 && msg.message != win::WM_TIMER) {
            win::DispatchMessageA(&msg);
        }
        win::KillTimer(nullptr, timer);
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["cpu_per_second"] = (ProcessorSeconds() - before) / wall;
    }
}
BENCHMARK(BM_IdleLoop)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
