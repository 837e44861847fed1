// The windowing part's own state: registered classes, window objects and the process-wide
// window manager state (stacking, focus, capture, queue, timers and the backend). Only the
// windowing sources include this header; nothing here is part of the interface.
#pragma once

#include "platform/backend/backend.h"
#include "platform/win/gdi/detail/region.h"
#include "platform/win/gdi/detail/surface.h"
#include "platform/win/messages.h"
#include "platform/win/types.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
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

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT elapse = 0;
    TIMERPROC proc = nullptr;
    std::uint64_t due = 0;
};

struct MouseTracking {
    HWND hwnd = nullptr;
    bool leave = false;
    bool nonClient = false;
    bool hover = false;
    DWORD hoverTime = 0;
    std::uint64_t hoverDue = 0;
    POINT hoverStart;
};

struct ClickMemory {
    UINT message = 0; // the button-down message of the last press
    HWND hwnd = nullptr;
    DWORD time = 0;
    POINT pt;
    bool valid = false;
};

struct Caret {
    HWND hwnd = nullptr;
    int width = 0;
    int height = 0;
    POINT pos;
    int hideCount = 1;
    bool drawn = false;
    UINT blinkTime = 530;
    std::uint64_t nextBlink = 0;
};

struct DcRecord {
    Window* window = nullptr;
    bool windowArea = false; // a window DC rather than a client DC
    DWORD flags = 0;
    // Further clipping in window coordinates, kept so that the DC follows a moving window.
    std::optional<Region> intersect;
    std::optional<Region> exclude;
    RECT presentBounds{}; // surface coordinates shown when the DC is released
};

// The process-wide window manager. It belongs to the one user-interface thread.
struct WindowManager {
    std::unordered_map<HWND, std::unique_ptr<Window>> windows;
    std::vector<std::unique_ptr<Window>> destroyed; // freed when no message is being sent
    std::uintptr_t nextHandle = 0x10000;
    std::vector<std::unique_ptr<WindowClass>> classes;
    ATOM nextAtom = 0xC000;
    std::vector<Window*> topLevels; // stacking order, topmost first

    Window* active = nullptr;
    Window* focus = nullptr;
    Window* capture = nullptr;
    int sendDepth = 0;

    std::deque<MSG> posted;
    std::deque<backend::Event> rawInput;
    std::deque<MSG> input;
    bool quitPosted = false;
    int quitCode = 0;
    MSG lastMessage;

    std::vector<Timer> timers;
    UINT_PTR nextTimerId = 0x7FFF;
    MouseTracking tracking;
    HWND lastMouseWindow = nullptr;
    bool lastMouseNonClient = false;
    ClickMemory lastClick;
    std::array<BYTE, 256> keyState{};
    POINT cursorPos;
    HCURSOR cursor = nullptr;
    int cursorShowCount = 0;
    Caret caret;
    std::unordered_map<HDC, DcRecord> dcs;
    bool dragFullWindows = true;
    Window* lockedWindow = nullptr;
    std::optional<RECT> workAreaOverride;
    std::unordered_map<std::string, UINT> registeredMessages;

    std::unique_ptr<backend::Backend> backend;
};

WindowManager& Manager();
backend::Backend& Backend();

// Handle checks: null and ERROR_INVALID_WINDOW_HANDLE for a null, stale or unknown handle.
Window* FromHandle(HWND hwnd);
Window* FromHandleQuiet(HWND hwnd);
bool IsAlive(const Window* window);

WindowClass* FindClass(LPCSTR name);
Window* Desktop();
// Hit-tests the top-levels and their children like mouse input does (WM_NCHITTEST, skipping
// HTTRANSPARENT answers and disabled children).
Window* WindowAtPoint(POINT screen, LRESULT* hit);

// Regions crossing the handle boundary.
std::optional<Region> RegionFromHandle(HRGN region);
HRGN HandleFromRegion(const Region& region);

// Geometry helpers (window coordinates are relative to the window's top-left corner).
Window* TopLevelOf(Window* window);
bool IsVisible(const Window* window); // the window and every ancestor have WS_VISIBLE
POINT ClientOriginOnScreen(const Window* window);
POINT WindowOriginOnScreen(const Window* window);
POINT WindowOriginOnSurface(const Window* window);
RECT ClientRectInWindow(const Window* window);
RECT ScreenRectOf(const Window* window);
Window* DescendantAt(Window* window, POINT screen); // the deepest visible, enabled child

// Window order and state.
void PlaceInStack(Window* window, HWND insertAfter);
LRESULT Send(Window* window, UINT msg, WPARAM wParam, LPARAM lParam);
void Post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
bool SetWindowPosInternal(Window* window, HWND insertAfter, int x, int y, int cx, int cy,
                          UINT flags, bool fromBackend);
void ActivateTopLevel(Window* window, WORD how);
void DeactivateFor(Window* window);
void ReleaseCaptureIfWithin(Window* window);
void SyncTopLevelState(Window* window, bool activate);
void EnsureBackendWindow(Window* window);

// Flags SetWindowPos adds for WM_WINDOWPOSCHANGED, as the interface's own implementation does.
inline constexpr UINT SWP_NOCLIENTSIZE = 0x0800;
inline constexpr UINT SWP_NOCLIENTMOVE = 0x1000;

// Painting.
Region VisibleRegion(const Window* window, bool windowArea, DWORD dcxFlags);
void InvalidateWindow(Window* window, const Region* clientRegion, UINT flags);
void InvalidateUnder(Window* parent, const RECT& rectInParentClient);
bool NeedsPaint(const Window* window);
Window* FindWindowToPaint(HWND filter);
void ReallocateSurface(Window* window, bool keepPixels);
void RetargetDcs(Window* topLevel);
void ReleaseDcsOf(Window* window);
void PresentRect(Window* topLevel, const RECT& surfaceRect);

// Non-client area of the classic look.
RECT ClassicClientRect(DWORD style, DWORD exStyle, const RECT& windowRect);
LRESULT ClassicHitTest(Window* window, POINT screen);
void PaintClassicFrame(Window* window, HDC dc);
void RunMoveSizeLoop(Window* window, WPARAM command, POINT start);
void TrackCaptionButton(Window* window, LRESULT hit);
UINT SizeCommandEdge(LRESULT hit); // WMSZ_ edge of a sizing hit, 0 for others
void RunContextHelpMode(Window* window);
MINMAXINFO QueryMinMaxInfo(Window* window);
int FrameThickness(DWORD style, DWORD exStyle);
int CaptionHeight(DWORD style, DWORD exStyle);

// Where the parts of a classic caption are, in window coordinates; empty rectangles are absent.
struct CaptionLayout {
    RECT caption{};
    RECT icon{};
    RECT close{};
    RECT maximize{};
    RECT minimize{};
    RECT help{};
};
CaptionLayout LayoutCaption(const Window* window);

// Scroll bars drawn by the non-client painting and tracked by DefWindowProc.
void PaintScrollBars(Window* window, HDC dc);
RECT ScrollBarRect(const Window* window, int bar); // window coordinates; empty when absent
void TrackScrollBar(Window* window, int bar, POINT screen);

// Caret drawing around painting.
void HideCaretForPaint(Window* window);
void ShowCaretAfterPaint(Window* window);
void DestroyCaretOf(Window* window);
void BlinkCaret(std::uint64_t now);
std::uint64_t NextCaretBlink(); // UINT64_MAX when no caret blinks

// Input.
bool ConvertNextInput(); // false when no raw input is left
void ForgetWindowInput(Window* window);
std::uint64_t NowMs();
DWORD MessageTime();
void SetSystemCursor(HCURSOR cursor);
// Work the window manager does on its own clock: caret blinking and hover tracking.
void RunInternalTimers(std::uint64_t now);
std::uint64_t NextInternalDeadline(); // UINT64_MAX when none

} // namespace win::detail
