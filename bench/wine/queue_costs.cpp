// What each call the window makes between two blocks costs under Wine, measured on the real
// interface (built with mingw-w64 by scripts/measure-wine-blocks, run under Wine on a display).
// A shown top-level window holding a progress bar stands for the utility's window; each probe is
// timed call by call with the performance counter and reported as its median and 90th percentile.
// Only the Windows headers are used, so the program measures Wine, not our layers.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kCalls = 20000;
constexpr int kPaints = 400;
constexpr int kBarWidth = 391;
constexpr int kBarRange = 4409453;

double TicksPerMicrosecond() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart) / 1e6;
}

long long Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// Runs `call` `count` times and prints the median and the 90th percentile of one call.
void Probe(const char* name, int count, const std::function<void(int)>& call) {
    static const double ticksPerUs = TicksPerMicrosecond();
    std::vector<double> us(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const long long start = Now();
        call(i);
        us[static_cast<std::size_t>(i)] = static_cast<double>(Now() - start) / ticksPerUs;
    }
    std::sort(us.begin(), us.end());
    std::printf("  %-52s %9.2f %9.2f\n", name, us[us.size() / 2], us[us.size() * 9 / 10]);
    std::fflush(stdout);
}

void DrainQueue() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// The position at which the drawn bar is `pixels` long.
int PositionFor(int pixels) {
    return static_cast<int>(static_cast<long long>(pixels) * kBarRange / kBarWidth) + 1;
}

} // namespace

int main() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"QueueCosts";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowW(L"QueueCosts", L"queue costs", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40,
                                40, 400, 420, nullptr, nullptr, windowClass.hInstance, nullptr);
    HWND bar = CreateWindowW(PROGRESS_CLASSW, nullptr, WS_CHILD | WS_VISIBLE, 0, 360, kBarWidth, 18,
                             window, nullptr, windowClass.hInstance, nullptr);
    if (window == nullptr || bar == nullptr) {
        std::fprintf(stderr, "queue-costs: no window\n");
        return 1;
    }
    SendMessageW(bar, PBM_SETRANGE32, 0, kBarRange);
    for (int i = 0; i < 50; ++i) {
        DrainQueue();
        Sleep(10);
    }

    std::printf("one call, in microseconds under Wine (a shown window, an idle queue)\n");
    std::printf("  %-52s %9s %9s\n", "call", "median", "p90");
    Probe("QueryPerformanceCounter", kCalls, [](int) { Now(); });
    Probe("GetQueueStatus(QS_ALLINPUT)", kCalls, [](int) { GetQueueStatus(QS_ALLINPUT); });
    Probe("PeekMessage, whole queue, empty", kCalls, [](int) {
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);
    });
    Probe("GetInputState", kCalls, [](int) { GetInputState(); });
    Probe("MsgWaitForMultipleObjectsEx, no handles, 0 ms", kCalls, [](int) {
        MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    });
    Probe("GetClientRect of the bar", kCalls, [bar](int) {
        RECT r;
        GetClientRect(bar, &r);
    });
    Probe("PBM_SETPOS, the drawn bar unchanged", kCalls,
          [bar](int) { SendMessageW(bar, PBM_SETPOS, 1, 0); });
    Probe("PBM_SETPOS one pixel on, then its paint", kPaints, [bar](int i) {
        SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(PositionFor(i % kBarWidth)), 0);
        UpdateWindow(bar);
    });
    Probe("PBM_SETPOS one pixel on, paint through the queue", kPaints, [bar](int i) {
        SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(PositionFor(i % kBarWidth)), 0);
        DrainQueue();
    });
    DestroyWindow(window);
    return 0;
}
