// window-shot [--settle SECONDS] WINDOW OUT.png: keeps the part of the screen a top-level window
// covers as a PNG and reports the window's bounding shape as the X server holds it, for checks
// that drive a program from outside (a program under Wine among them). WINDOW is an X window id
// (decimal or 0x hex) on $DISPLAY. With --settle the screen is read until it stops changing (a
// blinking caret allowed), for at most SECONDS. Prints one line:
// "WIDTHxHEIGHT+X+Y shape RECTANGLES rectangles" (0 rectangles: not shaped). Exit status 0 when
// a settled picture was written, 1 otherwise, 2 on bad usage.
#include "tests/support/screen_capture.h"

#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace {

// The number of rectangles of the window's bounding shape; 0 when it has none of its own.
int BoundingRectangles(Display* display, Window window) {
    int eventBase = 0;
    int errorBase = 0;
    if (XShapeQueryExtension(display, &eventBase, &errorBase) == 0) {
        return 0;
    }
    Bool shaped = False;
    Bool clipShaped = False;
    int x = 0;
    int y = 0;
    int clipX = 0;
    int clipY = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned clipWidth = 0;
    unsigned clipHeight = 0;
    XShapeQueryExtents(display, window, &shaped, &x, &y, &width, &height, &clipShaped, &clipX,
                       &clipY, &clipWidth, &clipHeight);
    if (shaped == False) {
        return 0;
    }
    int count = 0;
    int ordering = 0;
    XRectangle* rectangles = XShapeGetRectangles(display, window, ShapeBounding, &count, &ordering);
    if (rectangles != nullptr) {
        XFree(rectangles);
    }
    return count;
}

// Reads until three reads in a row differ from their predecessor in under 1 pixel in 200, or
// `limit` passes; the last read is returned either way.
x11test::ScreenArea ReadSettled(Display* display, int left, int top, int width, int height,
                                std::chrono::seconds limit, bool& settled) {
    constexpr int kStillReads = 3;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    x11test::ScreenArea last = x11test::ReadRoot(display, left, top, width, height);
    int still = 0;
    settled = false;
    while (!settled && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        x11test::ScreenArea now = x11test::ReadRoot(display, left, top, width, height);
        still = x11test::CountDifferent(now, last) < now.pixels.size() / 200 ? still + 1 : 0;
        settled = still >= kStillReads;
        last = std::move(now);
    }
    return last;
}

} // namespace

int main(int argc, char** argv) {
    long settleSeconds = -1;
    if (argc == 5 && std::string_view(argv[1]) == "--settle") {
        settleSeconds = std::strtol(argv[2], nullptr, 10);
        argv += 2;
        argc -= 2;
    }
    if (argc != 3 || settleSeconds == 0) {
        std::fputs("usage: window-shot [--settle SECONDS] WINDOW OUT.png\n", stderr);
        return 2;
    }
    char* end = nullptr;
    const Window window = std::strtoul(argv[1], &end, 0);
    if (end == argv[1] || *end != '\0' || window == 0) {
        std::fprintf(stderr, "window-shot: bad window id %s\n", argv[1]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("window-shot: cannot open the display\n", stderr);
        return 1;
    }
    XWindowAttributes attributes{};
    int left = 0;
    int top = 0;
    Window child = 0;
    const bool found = XGetWindowAttributes(display, window, &attributes) != 0 &&
                       XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0,
                                             &left, &top, &child) != 0;
    if (!found) {
        std::fprintf(stderr, "window-shot: no window %s\n", argv[1]);
        XCloseDisplay(display);
        return 1;
    }
    const int rectangles = BoundingRectangles(display, window);
    bool settled = true;
    const x11test::ScreenArea area =
        settleSeconds > 0
            ? ReadSettled(display, left, top, attributes.width, attributes.height,
                          std::chrono::seconds(settleSeconds), settled)
            : x11test::ReadRoot(display, left, top, attributes.width, attributes.height);
    XCloseDisplay(display);
    std::printf("%dx%d+%d+%d shape %d rectangles\n", attributes.width, attributes.height, left, top,
                rectangles);
    if (!x11test::WritePng(area, argv[2])) {
        std::fprintf(stderr, "window-shot: cannot write %s\n", argv[2]);
        return 1;
    }
    if (!settled) {
        std::fprintf(stderr, "window-shot: the picture kept changing\n");
        return 1;
    }
    return 0;
}
