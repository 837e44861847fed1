// Time from creating the X11 backend to its first frame being on the screen, and the cost of
// presenting, with and without shared memory. Every iteration ends with a round trip, so the
// server's work is counted too.
#include "platform/backend/x11/x11_backend.h"
#include "tests/support/xvfb_server.h"

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Each frame is 640×480 32-bit pixels (307200), with the row stride equal to the width.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// One Xvfb for the whole process, started on first use and shared by both benchmarks.
const x11test::XvfbServer& Server() {
    static const auto server = std::make_unique<x11test::XvfbServer>();
    return *server;
}

// One colour fills the whole frame, so any single pixel shows whether this frame arrived.
std::vector<std::uint32_t> Frame(std::uint32_t colour) {
    return std::vector<std::uint32_t>(static_cast<std::size_t>(kWidth) * kHeight, colour);
}

// Reads one pixel through its own connection and keeps the low 24 bits, matching the 24-bit
// colours drawn. Answers 0 when the read fails.
std::uint32_t RootPixel(Display* display, int x, int y) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return 0;
    }
    const auto pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    if (!Server().Running()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    // A second client, so the check sees the screen as others see it, not through the backend's
    // connection.
    Display* probe = XOpenDisplay(Server().Name().c_str());
    const backend::X11Options options{Server().Name(), state.range(0) != 0};
    std::uint32_t colour = 1;
    for (auto _ : state) {
        const std::vector<std::uint32_t> frame = Frame(colour);
        auto display = backend::CreateX11Backend(options);
        const backend::TopLevelId id = display->CreateTopLevel({10, 10, 10 + kWidth, 10 + kHeight});
        display->Show(id, true);
        display->Present(id, {frame.data(), kWidth, kHeight, kWidth}, {0, 0, kWidth, kHeight});
        (void)display->PointerPosition(); // a round trip: every request above is done
        // The window's last pixel, at (649, 489): it is right only once the whole frame has
        // reached the screen.
        if (RootPixel(probe, 10 + kWidth - 1, 10 + kHeight - 1) != colour) {
            state.SkipWithError("the frame is not on the screen");
            break;
        }
        // Tearing the backend down is kept out of the timing.
        state.PauseTiming();
        display.reset();
        // 7x+13 never equals x modulo 2^24 (6x is even and -13 is odd), so each window's colour
        // differs from the last one and a leftover window fails the check. For example 1 becomes
        // 20, then 153.
        colour = (colour * 7 + 13) & 0xFFFFFF;
        state.ResumeTiming();
    }
    XCloseDisplay(probe);
}
// Runs with shared memory (1) and without (0), in real time, because the server works in another
// process.
BENCHMARK(BM_StartupToFirstFrame)
    ->ArgName("shm")
    ->Arg(1)
    ->Arg(0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Arguments: shared memory (1/0), side of the changed square (the whole window when 0).
void BM_Present(benchmark::State& state) {
    if (!Server().Running()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    // One backend and window for the whole run; only presenting is timed.
    auto display = backend::CreateX11Backend({Server().Name(), state.range(0) != 0});
    const backend::TopLevelId id = display->CreateTopLevel({0, 0, kWidth, kHeight});
    display->Show(id, false);
    const std::vector<std::uint32_t> frame = Frame(0x336699);
    const int side = static_cast<int>(state.range(1));
    // Side 0 changes the whole 640×480 window; side 64 changes the square from (100, 100) to (164,
    // 164).
    const backend::Rect changed = side == 0 ? backend::Rect{0, 0, kWidth, kHeight}
                                            : backend::Rect{100, 100, 100 + side, 100 + side};
    for (auto _ : state) {
        display->Present(id, {frame.data(), kWidth, kHeight, kWidth}, changed);
        (void)display->PointerPosition();
    }
    // Four bytes per changed pixel: side 64 counts 16384 bytes per iteration, and the whole window
    // 1228800.
    state.SetBytesProcessed(state.iterations() * changed.Width() * changed.Height() * 4);
}
// Four cases: shared memory on and off, each with the whole window and the 64-pixel square.
BENCHMARK(BM_Present)
    ->ArgNames({"shm", "side"})
    ->ArgsProduct({{1, 0}, {0, 64}})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
