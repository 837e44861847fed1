// What the windowing core knows about one window and its class. Plain data: the files that
// own a piece of behaviour (stacking, painting, scroll bars) read and write these fields.
#pragma once

#include "platform/backend/backend.h"
#include "platform/win/gdi/detail/region.h"
#include "platform/win/gdi/detail/surface.h"
#include "platform/win/messages.h"
#include "platform/win/types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace win::detail {

struct WindowClass {
    ATOM atom = 0;
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int wndExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON iconSmall = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::string menuName;
    std::vector<BYTE> extra;
    int windows = 0; // windows of the class that are alive
};

struct ScrollBarState {
    int min = 0;
    int max = 100;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    UINT disabledArrows = 0; // ESB_ flags
    bool shownWithoutStyle = false;
};

// What a top-level owns besides its window: the backend's window and the 32-bit surface that
// the top-level and all its descendants paint into.
struct TopLevelData {
    backend::TopLevelId id = 0;
    std::vector<std::uint32_t> pixels;
    Surface surface;
    bool shownOnBackend = false;
    bool iconicOnBackend = false;
};

struct Window {
    HWND handle = nullptr;
    WindowClass* windowClass = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    Window* parent = nullptr; // null for top-levels
    Window* owner = nullptr;
    std::vector<Window*> children; // stacking order, topmost first
    // Both in the parent's client coordinates (screen coordinates for top-levels).
    RECT windowRect;
    RECT clientRect;
    RECT normalRect; // where a minimised or maximised window returns to
    std::string text;
    LONG_PTR userData = 0;
    LONG_PTR id = 0;
    HINSTANCE instance = nullptr;
    HMENU menu = nullptr;
    HICON iconBig = nullptr;
    HICON iconSmall = nullptr;
    std::vector<BYTE> extra;
    std::optional<Region> shape; // window coordinates

    // Painting state. The update region is in client coordinates.
    Region update;
    bool eraseBackground = false;
    bool framePending = false;
    bool internalPaint = false;

    ScrollBarState vertical;
    ScrollBarState horizontal;
    int pressedCaptionButton = 0; // the HT code drawn pushed during a click
    bool frameActive = false;     // how WM_NCACTIVATE last asked the frame to look
    bool destroying = false;
    bool restoreToMaximized = false;

    std::unique_ptr<TopLevelData> top;

    [[nodiscard]] int Width() const { return windowRect.right - windowRect.left; }
    [[nodiscard]] int Height() const { return windowRect.bottom - windowRect.top; }
    [[nodiscard]] bool IsChild() const { return parent != nullptr; }
};

} // namespace win::detail
