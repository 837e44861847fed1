// Mouse capture nesting and keyboard auto-repeat timings.
#include "skin/bitmap/Vo_utils.h"

#include "platform/win/system/system.h"
#include "platform/win/windowing/input.h"

#include <cmath>

#if defined(__x86_64__)
#include <mmintrin.h>
#endif

namespace vo {
namespace {

// Capture is process-wide on the platform, so its nesting is too.
struct CaptureNesting {
    win::HWND owner = nullptr;
    int count = 0;
};

CaptureNesting& Nesting() {
    static CaptureNesting nesting;
    return nesting;
}

} // namespace

void CaptureMouse(win::HWND window) {
    CaptureNesting& state = Nesting();
    if (state.count == 0) {
        state.owner = window;
        win::SetCapture(window);
    }
    ++state.count;
}

void EndCapture() {
    CaptureNesting& state = Nesting();
    if (state.count == 0) {
        return; // unbalanced: keep the count usable for the next capture
    }
    --state.count;
    if (state.count == 0) {
        if (win::GetCapture() == state.owner) {
            win::ReleaseCapture();
        }
        state.owner = nullptr;
    }
}

int GetKeyBoardDelayInterval() {
    int delay = 0;
    win::SystemParametersInfo(win::SPI_GETKEYBOARDDELAY, 0, &delay, 0);
    return (delay + 1) * 200;
}

int GetKeyBoardSpeedInterval() {
    win::DWORD speed = 0;
    win::SystemParametersInfo(win::SPI_GETKEYBOARDSPEED, 0, &speed, 0);
    return static_cast<int>(std::nearbyint(1000.0 / ((static_cast<double>(speed) + 1.0) * 2.3)));
}

void EMMS() {
#if defined(__x86_64__)
    _mm_empty();
#endif
}

} // namespace vo
