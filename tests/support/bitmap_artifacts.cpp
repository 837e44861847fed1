/*
 * Saves a bitmap as a PNG by showing a borderless popup window of the bitmap's size on the
 * headless screen, copying the bitmap into it and screenshotting it, then destroying the window.
 * ArtifactPath builds the path under an artifacts folder in the working directory.
 */
#include "tests/support/bitmap_artifacts.h"

#include "platform/vcl/testing/testing.h"
#include "platform/win/automation/automation.h"
#include "platform/win/gdi/draw.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/window.h"

#include <filesystem>

namespace vo::testing {

bool WriteBitmapPng(const TvoBitmap& bitmap, const std::string& path) {
    vcl::testing::UseHeadlessScreen();
    const win::HWND window =
        win::CreateWindowExA(0, "STATIC", "", win::WS_POPUP | win::WS_VISIBLE, 0, 0, bitmap.Width(),
                             bitmap.Height(), nullptr, nullptr, nullptr, nullptr);
    if (window == nullptr) {
        return false;
    }
    // Drains the queue so the new window's own messages are handled before the bitmap is copied
    // onto it.
    automation::RunUntilIdle();
    const win::HDC dc = win::GetWindowDC(window);
    win::BitBlt(dc, 0, 0, bitmap.Width(), bitmap.Height(), bitmap.DC(), 0, 0, win::SRCCOPY);
    win::ReleaseDC(window, dc);
    const bool written = automation::ScreenshotWindow(window, path);
    win::DestroyWindow(window);
    automation::RunUntilIdle();
    return written;
}

std::string ArtifactPath(const std::string& name) {
    std::error_code error;
    // Errors go to `error` and are not checked; the path is returned either way.
    std::filesystem::create_directories("artifacts", error);
    return (std::filesystem::path("artifacts") / name).string();
}

} // namespace vo::testing
