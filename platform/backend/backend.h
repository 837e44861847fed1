// A backend presents the core's top-level surfaces on some screen and reports input. It knows
// nothing of window messages: the core turns its events into messages. One backend is chosen at
// start (CreateBackend); the core owns it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace backend {

// Identifies one top-level window of the backend; 0 is none.
using TopLevelId = std::uint64_t;

// Screen or window coordinates; right and bottom exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    [[nodiscard]] int Width() const { return right - left; }
    [[nodiscard]] int Height() const { return bottom - top; }
    [[nodiscard]] bool IsEmpty() const { return right <= left || bottom <= top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// 32-bit pixels 0xAARRGGBB, rows top-down; stride in pixels. Borrowed for the call only.
struct PixelView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

enum class PointerShape : std::uint8_t {
    Arrow,
    IBeam,
    Wait,
    Cross,
    UpArrow,
    SizeNWSE,
    SizeNESW,
    SizeWE,
    SizeNS,
    SizeAll,
    No,
    Hand,
    AppStarting,
    Help,
};

enum class PointerButton : std::uint8_t { Left, Right, Middle };

// Modifier bits of an event.
inline constexpr unsigned kModShift = 1;
inline constexpr unsigned kModControl = 2;
inline constexpr unsigned kModAlt = 4;

enum class EventKind : std::uint8_t {
    PointerMove,  // position
    ButtonDown,   // position, button
    ButtonUp,     // position, button
    Wheel,        // position, wheelDelta (120 per notch, positive away from the user)
    KeyDown,      // virtualKey (the interface's VK_ numbers), repeat
    KeyUp,        // virtualKey
    Text,         // text: UTF-8 typed by the user, after any input method
    FocusGained,  // the top-level got the keyboard focus from the window system
    FocusLost,    // the top-level lost it
    CloseRequest, // the window system asks the top-level to close
    Configured,   // bounds: the window system moved or sized the top-level
    Exposed,      // bounds (window coordinates): must be presented again; the backend repaints
                  // from its own copy, the core need not act
    Iconified,    // the window system minimised the top-level
    Deiconified,  // and restored it, or refused to minimise it when asked
    Maximized,    // maximized: the window system maximized the top-level (true) or took that
                  // back (false); reported only when it differs from what was last asked or told
    PointerLeave, // the pointer left the top-level
    DisplayChanged,
    TrayIcon, // button: a click on the notification-area icon; position on the screen
};

struct Event {
    EventKind kind = EventKind::PointerMove;
    TopLevelId window = 0; // the top-level the event is for (the grabbing one during a grab)
    Point position;        // screen coordinates of the pointer
    PointerButton button = PointerButton::Left;
    int wheelDelta = 0;
    unsigned virtualKey = 0;
    bool repeat = false;
    std::string text;
    unsigned modifiers = 0;
    std::uint32_t timeMs = 0; // a monotonic time stamp, for double clicks
    Rect bounds;
    bool maximized = false;
};

class Backend {
public:
    virtual ~Backend() = default;

    [[nodiscard]] virtual std::string_view Name() const = 0;

    // Top-levels are created hidden at `bounds` (screen coordinates).
    [[nodiscard]] virtual TopLevelId CreateTopLevel(const Rect& bounds) = 0;
    virtual void DestroyTopLevel(TopLevelId id) = 0;
    virtual void Show(TopLevelId id, bool activate) = 0;
    virtual void Hide(TopLevelId id) = 0;
    virtual void SetBounds(TopLevelId id, const Rect& bounds) = 0;
    // Asks the window system to minimise the top-level; it answers with Iconified, or with
    // Deiconified when it will not (a tiling manager), so the top-level is never left waiting.
    virtual void Iconify(TopLevelId id) = 0;
    // Tells the window system that the top-level is maximized or no longer, so that its own
    // idea (task bars, its maximize command) agrees; bounds stay the program's to set.
    virtual void SetMaximized(TopLevelId id, bool maximized) = 0;
    // Makes the top-level a box of `owner`: kept above it, not listed in task bars, placed by
    // the program rather than tiled. Set before the top-level is first shown.
    virtual void SetTransientFor(TopLevelId id, TopLevelId owner) = 0;
    // Stacking: `id` goes directly above `below` (0: to the top of all top-levels).
    virtual void PlaceAbove(TopLevelId id, TopLevelId below) = 0;
    virtual void Activate(TopLevelId id) = 0;
    // The visible part of the top-level in window coordinates; an empty span removes the shape.
    virtual void SetShape(TopLevelId id, std::span<const Rect> rects) = 0;
    virtual void SetTitle(TopLevelId id, std::string_view utf8) = 0;
    virtual void SetIcon(TopLevelId id, PixelView icon) = 0;
    // Copies `changed` (window coordinates) of the top-level's surface to the screen.
    virtual void Present(TopLevelId id, PixelView surface, const Rect& changed) = 0;

    [[nodiscard]] virtual Rect ScreenRect() const = 0;
    [[nodiscard]] virtual Rect WorkArea() const = 0;
    // The screen's density in dots per inch (96 is the standard), learnt when the backend starts.
    [[nodiscard]] virtual int PixelsPerInch() const = 0;
    [[nodiscard]] virtual Point PointerPosition() const = 0;
    // While grabbed, all pointer events go to `id` wherever the pointer is.
    virtual void GrabPointer(TopLevelId id) = 0;
    virtual void ReleasePointer() = 0;
    virtual void SetCursor(PointerShape shape) = 0;

    // The notification-area icon; false when the screen has no notification area.
    [[nodiscard]] virtual bool SetTrayIcon(PixelView icon, std::string_view tip) = 0;
    virtual void RemoveTrayIcon() = 0;

    // An inverted outline over everything on the screen, for dragging a frame in outline mode.
    // Drawing the same rectangle twice removes it.
    virtual void XorOutline(const Rect& rect, int thickness) = 0;

    // A descriptor that becomes readable when events may be waiting (-1: never).
    [[nodiscard]] virtual int EventFd() const = 0;
    // Takes the next waiting event without blocking; false when there is none.
    [[nodiscard]] virtual bool NextEvent(Event& event) = 0;
    virtual void Flush() = 0;
};

// The in-memory screen when VO_HEADLESS is set; otherwise the display's backend. A display that
// cannot be opened is reported on stderr and ends the process with status 1.
[[nodiscard]] std::unique_ptr<Backend> CreateBackend();

} // namespace backend
