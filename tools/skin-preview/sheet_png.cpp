/*
 * Writes a picture by putting it on screen and capturing it. A visible popup the picture's size is
 * created and left to paint, then the picture is copied over it. The window is saved through the
 * screenshot helper and destroyed. The result is false only when no window was made, else the
 * screenshot's result.
 */
#include "tools/skin-preview/sheet_png.h"

#include "platform/win/automation/automation.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/window.h"

namespace skin_preview {

bool WriteSheetPng(const vo::TvoBitmap& picture, const std::string& path) {
    const win::HWND window =
        win::CreateWindowExA(0, "STATIC", "", win::WS_POPUP | win::WS_VISIBLE, 0, 0,
                             picture.Width(), picture.Height(), nullptr, nullptr, nullptr, nullptr);
    if (window == nullptr) {
        return false;
    }
    // The window paints itself first; the picture goes over that.
    automation::RunUntilIdle();
    const win::HDC dc = win::GetWindowDC(window);
    win::BitBlt(dc, 0, 0, picture.Width(), picture.Height(), picture.DC(), 0, 0, win::SRCCOPY);
    win::ReleaseDC(window, dc);
    const bool written = automation::ScreenshotWindow(window, path);
    win::DestroyWindow(window);
    return written;
}

} // namespace skin_preview
