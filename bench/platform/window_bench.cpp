// Repaint cost of a classic 400 x 400 window with ten children on the headless screen, and the
// processor time an idle message loop spends while it waits for a timer.
#include "platform/win/automation/automation.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/user_draw.h"
#include "platform/win/system/sys_colors.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/window.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

using namespace win;

// Each child fills its whole client area with the system colour whose index is its control ID, so
// the ten children, numbered 1 to 10, paint in ten system colours.
LRESULT SolidChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_PAINT) {
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(static_cast<int>(GetWindowLongPtrA(hwnd, GWLP_ID))));
    EndPaint(hwnd, &ps);
    return 0;
}

void RegisterClasses() {
    // The static is initialised once, so the classes are registered only on the first call
    // although every run of the benchmark calls this.
    static const bool done = [] {
        WNDCLASSA frame;
        frame.lpfnWndProc = DefWindowProcA;
        // The class background takes a system colour index plus one in place of a brush handle.
        frame.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
        frame.lpszClassName = "BenchFrame";
        RegisterClassA(&frame);
        WNDCLASSA child;
        child.lpfnWndProc = SolidChildProc;
        child.lpszClassName = "BenchChild";
        RegisterClassA(&child);
        return true;
    }();
    (void)done;
}

void BM_RepaintWindowWithTenChildren(benchmark::State& state) {
    automation::Screen();
    RegisterClasses();
    HWND top = CreateWindowExA(0, "BenchFrame", "Repaint", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                               400, 400, nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < 10; ++i) {
        // Five columns 70 apart and two rows 150 apart; with children 90 by 170, neighbours
        // overlap by 20 across and 10 down, and WS_CLIPSIBLINGS keeps each out of the others'
        // overlap. Child 7 lands at (150, 160).
        const int x = 10 + (i % 5) * 70;
        const int y = 10 + (i / 5) * 150;
        // The ID i + 1 goes in the menu parameter, the way a child window is given its control ID.
        CreateWindowExA(0, "BenchChild", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, x, y, 90, 170,
                        top, reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(i + 1)), nullptr,
                        nullptr);
    }
    // Lets the creation paints run first, so the first iteration does not carry them.
    automation::RunUntilIdle();
    for (auto _ : state) {
        // Invalidates the frame, client and every child with erasing; RDW_UPDATENOW paints before
        // returning, so each iteration holds the whole repaint.
        RedrawWindow(top, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    // Destroying the top window destroys its children with it.
    DestroyWindow(top);
    automation::RunUntilIdle();
}
BENCHMARK(BM_RepaintWindowWithTenChildren)->Unit(benchmark::kMicrosecond);

double CpuSeconds() {
    rusage usage{};
    // Whole-process time, all threads, user plus system.
    getrusage(RUSAGE_SELF, &usage);
    // Seconds and microseconds are summed apart; a microsecond sum above a million still divides
    // to the right total.
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One iteration waits a whole second in GetMessage for a timer; the counter is the processor
// time that wait cost, in milliseconds.
void BM_IdleLoopWaitingOneSecond(benchmark::State& state) {
    automation::Screen();
    double cpuMs = 0;
    for (auto _ : state) {
        // With no window the timer message goes to this thread's queue, so GetMessage blocks until
        // it arrives about a second later.
        const UINT_PTR timer = SetTimer(nullptr, 0, 1000, nullptr);
        const double before = CpuSeconds();
        MSG msg;
        GetMessageA(&msg, nullptr, 0, 0);
        // Only the processor time of the wait counts; a loop that does not spin while it waits
        // keeps this near zero.
        cpuMs += (CpuSeconds() - before) * 1000.0;
        KillTimer(nullptr, timer);
        benchmark::DoNotOptimize(msg.message);
    }
    // Averaged over the three fixed iterations.
    state.counters["cpu_ms_per_wait"] = cpuMs / static_cast<double>(state.iterations());
}
// Real time is reported, since each iteration is mostly a wait of about one second.
BENCHMARK(BM_IdleLoopWaitingOneSecond)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
