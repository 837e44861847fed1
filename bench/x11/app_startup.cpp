// Start-up of the real utility on a display, measured from outside as a user would see it: the
// time from starting the process to its window being mapped, to its first pixels on the screen,
// and to the window being complete (no longer changing but for the caret). Runs on a private
// Xvfb; the screen under the window is read with XGetImage in a tight loop.
//
// Three starts take turns: the utility as built, in its skin; the same on a screen of twice the
// density (VO_SCALE=2: the description scaled when read, the skin drawn at twice the size); and a
// copy of the same executable whose stored theme item is emptied, so that no theme is chosen and
// every control keeps its plain look. The skinned start-up is reported beside the plain one, and
// the one at twice the density beside the skinned one.
//
//   app_startup_x11 [RUNS]
#include "tests/support/child_process.h"
#include "tests/support/emptied_theme_item.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/screen_capture.h"
#include "tests/support/xvfb_server.h"
#include "tools/make-image/image_maker.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* kImageName = "M640-ZARV-PH-Z103-0-V4_8_0.bin";
// The window's place and what it covers at 96 dpi: its stored position, and its client size with
// room for the skinned frame or the plain one around it; twice as much at twice the density.
constexpr int kLeft = 380;
constexpr int kTop = 116;
constexpr int kWidth = 392 + 40;
constexpr int kHeight = 378 + 60;
// After the first pixels, how long the window is watched before its final look is taken.
constexpr auto kSettle = 3s;
constexpr auto kGiveUp = 120s;

struct Frame {
    Clock::duration at;
    x11test::ScreenArea area;
};

struct Run {
    std::optional<Clock::duration> mapped;
    std::optional<Clock::duration> firstPixels;
    std::optional<Clock::duration> complete;
    unsigned readsBeforeFirst = 0; // screen reads until the first pixels were seen
};

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

std::optional<Clock::duration> MappedAt(Display* display, Clock::time_point start) {
    std::optional<Clock::duration> mapped;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && !mapped) {
            mapped = Clock::now() - start;
        }
    }
    return mapped;
}

Run MeasureOnce(Display* display, const x11test::ChildOptions& options, int scale) {
    const int width = kWidth * scale;
    const int height = kHeight * scale;
    Run run;
    XSync(display, True); // drop notifications left from the previous run
    const x11test::ScreenArea empty = x11test::ReadRoot(display, kLeft, kTop, width, height);
    std::vector<Frame> frames; // each distinct look the window had, in order
    const Clock::time_point start = Clock::now();
    x11test::ChildProcess app(options);
    if (!app.Started()) {
        return run;
    }
    while (Clock::now() - start < kGiveUp) {
        x11test::ScreenArea now = x11test::ReadRoot(display, kLeft, kTop, width, height);
        const Clock::duration at = Clock::now() - start;
        if (!run.mapped) {
            run.mapped = MappedAt(display, start);
        }
        if (!run.firstPixels) {
            ++run.readsBeforeFirst;
        }
        const x11test::ScreenArea& previous = frames.empty() ? empty : frames.back().area;
        if (x11test::CountDifferent(now, previous) != 0) {
            if (!run.firstPixels) {
                run.firstPixels = at;
            }
            frames.push_back({at, std::move(now)});
        }
        if (run.firstPixels && at - *run.firstPixels > kSettle) {
            break;
        }
        if (app.Poll()) {
            break; // it ended: nothing more will come
        }
    }
    if (!frames.empty()) {
        // The caret blinks: a look that differs from the final one in a few pixels is complete.
        const x11test::ScreenArea& last = frames.back().area;
        const std::size_t tolerance = last.pixels.size() / 200;
        for (const Frame& frame : frames) {
            if (x11test::CountDifferent(frame.area, last) <= tolerance) {
                run.complete = frame.at;
                break;
            }
        }
    }
    app.Kill();
    // Wait for the window to be gone, so that the next run starts from the empty screen.
    const Clock::time_point gone = Clock::now();
    while (Clock::now() - gone < 10s &&
           x11test::CountDifferent(x11test::ReadRoot(display, kLeft, kTop, width, height), empty) !=
               0) {
        std::this_thread::sleep_for(10ms);
    }
    return run;
}

// The median, or nothing for no values.
std::optional<double> Report(const std::string& what, std::vector<double> values) {
    if (values.empty()) {
        std::printf("%-36s no value\n", what.c_str());
        return std::nullopt;
    }
    std::sort(values.begin(), values.end());
    std::printf("%-36s median %8.1f ms   min %8.1f ms   max %8.1f ms   (%zu runs)\n", what.c_str(),
                values[values.size() / 2], values.front(), values.back(), values.size());
    return values[values.size() / 2];
}

struct Series {
    const char* name;
    int scale;
    x11test::ChildOptions options;
    std::vector<double> mapped;
    std::vector<double> first;
    std::vector<double> complete;
    std::vector<double> readMs;
};

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    x11test::XvfbServer server;
    if (!server.Running()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    Display* display = XOpenDisplay(server.Name().c_str());
    if (display == nullptr) {
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    const scratch::TScratchDir scratch("m640-start");
    if (!scratch.Made()) {
        return 1;
    }
    const std::filesystem::path& dir = scratch.Path();
    const auto image = makeimage::MakeImage(makeimage::kMinimumSize, 1);
    std::ofstream(dir / kImageName, std::ios::binary)
        .write(reinterpret_cast<const char*>(image->data()),
               static_cast<std::streamsize>(image->size()));
    std::filesystem::create_directory(dir / "ports");

    const std::filesystem::path plainProgram = dir / "m640-upgrade-plain";
    if (!theme_item::CopyWithEmptiedItem(VO_M640_UPGRADE, plainProgram)) {
        std::fprintf(stderr, "cannot make the copy with the theme item emptied\n");
        return 1;
    }
    x11test::ChildOptions options;
    options.workingDirectory = dir;
    options.environment = x11test::EnvironmentWith(
        {"VO_HEADLESS", "VO_SCALE"},
        {"DISPLAY=" + server.Name(), "SERIAL_PORT_DIR=" + (dir / "ports").string()});
    std::vector<Series> series{{"skinned", 1, options, {}, {}, {}, {}},
                               {"plain", 1, options, {}, {}, {}, {}},
                               {"skinned 2x", 2, options, {}, {}, {}, {}}};
    series[0].options.argv = {VO_M640_UPGRADE};
    series[1].options.argv = {plainProgram.string()};
    series[2].options.argv = {VO_M640_UPGRADE};
    series[2].options.environment.push_back("VO_SCALE=2");

    bool all = true;
    for (int i = 0; i < runs; ++i) {
        // Turns alternate so that a slow spell of the machine falls on both.
        for (Series& s : series) {
            const Run run = MeasureOnce(display, s.options, s.scale);
            std::printf("run %d %-10s: mapped %.1f ms, first pixels %.1f ms, complete %.1f ms\n",
                        i + 1, s.name, run.mapped ? Ms(*run.mapped) : -1.0,
                        run.firstPixels ? Ms(*run.firstPixels) : -1.0,
                        run.complete ? Ms(*run.complete) : -1.0);
            all = all && run.firstPixels.has_value();
            if (run.mapped) {
                s.mapped.push_back(Ms(*run.mapped));
            }
            if (run.firstPixels) {
                s.first.push_back(Ms(*run.firstPixels));
            }
            if (run.complete) {
                s.complete.push_back(Ms(*run.complete));
            }
            if (run.firstPixels && run.readsBeforeFirst > 0) {
                s.readMs.push_back(Ms(*run.firstPixels) / run.readsBeforeFirst);
            }
        }
    }
    std::vector<std::optional<double>> complete(series.size());
    for (std::size_t k = 0; k < series.size(); ++k) {
        const std::string name = series[k].name;
        Report(name + ": window mapped", series[k].mapped);
        Report(name + ": first frame on screen", series[k].first);
        complete[k] = Report(name + ": complete window", series[k].complete);
        Report(name + ": screen read interval", series[k].readMs);
    }
    if (complete[0] && complete[1]) {
        std::printf("skinned / plain complete window: %.2f\n", *complete[0] / *complete[1]);
    }
    if (complete[0] && complete[2]) {
        std::printf("skinned 2x / skinned complete window: %.2f\n", *complete[2] / *complete[0]);
    }
    XCloseDisplay(display);
    return all ? 0 : 1;
}
