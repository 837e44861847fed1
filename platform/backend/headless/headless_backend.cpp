/*
 * An in-memory screen for the Backend interface. Each top-level keeps its own pixels, bounds,
 * shape and state in m_TopLevels, and m_Stacking lists ids from top to bottom. Tests act as the
 * user and the window manager (MovePointer, PressButton, KeyDown, the Manager methods), which
 * queue Events through Post. The core drains them with NextEvent, woken by an eventfd that is
 * signalled when the queue goes from empty to non-empty and drained when NextEvent empties it.
 * ComposeScreen paints the stack over a desktop colour, then the outlines, for ScreenPixel and the
 * PNG writers.
 */
#include "platform/backend/headless/headless_backend.h"

#include <png.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace backend {

namespace {

// Right and bottom are exclusive: a rect with left 0 and right 10 contains x from 0 to 9.
bool Contains(const Rect& rect, Point point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

} // namespace

// The screen is at least 1x1 and the density is clamped to the allowed range. The pointer starts
// at the centre, e.g. (400, 300) on 800x600. If eventfd fails, m_EventFd is -1, and each use in
// this file checks for that.
HeadlessBackend::HeadlessBackend(int width, int height, int pixelsPerInch)
    : m_Width(std::max(width, 1)), m_Height(std::max(height, 1)),
      m_PixelsPerInch(std::clamp(pixelsPerInch, kLeastPixelsPerInch, kMostPixelsPerInch)),
      m_EventFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    m_Pointer = {m_Width / 2, m_Height / 2};
}

HeadlessBackend::~HeadlessBackend() {
    if (m_EventFd >= 0) {
        close(m_EventFd);
    }
}

HeadlessBackend::TopLevel* HeadlessBackend::Find(TopLevelId id) {
    const auto it = m_TopLevels.find(id);
    return it == m_TopLevels.end() ? nullptr : &it->second;
}

const HeadlessBackend::TopLevel* HeadlessBackend::Find(TopLevelId id) const {
    const auto it = m_TopLevels.find(id);
    return it == m_TopLevels.end() ? nullptr : &it->second;
}

// Ids come from an increasing counter, so a destroyed id is not handed out again. The pixel buffer
// is zeroed at width times height, with negative sizes counted as 0. The new top-level goes to the
// front of m_Stacking, which is the top.
TopLevelId HeadlessBackend::CreateTopLevel(const Rect& bounds) {
    const TopLevelId id = m_NextId++;
    TopLevel& top = m_TopLevels[id];
    top.bounds = bounds;
    top.pixels.assign(static_cast<std::size_t>(std::max(bounds.Width(), 0)) *
                          static_cast<std::size_t>(std::max(bounds.Height(), 0)),
                      0);
    m_Stacking.insert(m_Stacking.begin(), id);
    return id;
}

// An unknown id does nothing. For a known one, every reference held in the pointer, focus and grab
// state is cleared and its queued events are dropped, so NextEvent never reports a top-level that
// no longer exists.
void HeadlessBackend::DestroyTopLevel(TopLevelId id) {
    if (m_TopLevels.erase(id) == 0) {
        return;
    }
    std::erase(m_Stacking, id);
    if (m_Active == id) {
        m_Active = 0;
    }
    if (m_Grab == id) {
        m_Grab = 0;
    }
    if (m_UnderPointer == id) {
        m_UnderPointer = 0;
    }
    if (m_PressedOn == id) {
        m_PressedOn = 0;
    }
    std::erase_if(m_Events, [id](const Event& e) { return e.window == id; });
}

// Showing also ends the iconic state. Activating only moves the keyboard target; stacking is left
// as it is.
void HeadlessBackend::Show(TopLevelId id, bool activate) {
    if (TopLevel* top = Find(id)) {
        top->shown = true;
        top->iconic = false;
        if (activate) {
            m_Active = id;
        }
    }
}

// Hiding the active top-level leaves no keyboard target, so key and text events then carry window
// 0.
void HeadlessBackend::Hide(TopLevelId id) {
    if (TopLevel* top = Find(id)) {
        top->shown = false;
        if (m_Active == id) {
            m_Active = 0;
        }
    }
}

// The observer sees the requested bounds before they are applied. A change of size copies the
// overlapping top-left part into a new buffer: from 100x50 to 80x60, 50 rows of 80 pixels are kept
// and the rest is 0. A move alone keeps the buffer.
void HeadlessBackend::SetBounds(TopLevelId id, const Rect& bounds) {
    TopLevel* top = Find(id);
    if (top == nullptr) {
        return;
    }
    if (m_BoundsObserver) {
        m_BoundsObserver(id, bounds);
    }
    if (bounds.Width() != top->bounds.Width() || bounds.Height() != top->bounds.Height()) {
        std::vector<std::uint32_t> pixels(
            static_cast<std::size_t>(std::max(bounds.Width(), 0)) *
                static_cast<std::size_t>(std::max(bounds.Height(), 0)),
            0);
        const int rows = std::min(bounds.Height(), top->bounds.Height());
        const int columns = std::min(bounds.Width(), top->bounds.Width());
        for (int y = 0; y < rows; ++y) {
            std::copy_n(top->pixels.begin() + static_cast<std::ptrdiff_t>(y) * top->bounds.Width(),
                        std::max(columns, 0),
                        pixels.begin() + static_cast<std::ptrdiff_t>(y) * bounds.Width());
        }
        top->pixels = std::move(pixels);
    }
    top->bounds = bounds;
}

// With m_IconifyRefused set, a known top-level gets Deiconified and keeps its state. Otherwise it
// is iconified without any event, unlike ManagerIconify.
void HeadlessBackend::Iconify(TopLevelId id) {
    if (m_IconifyRefused && Find(id) != nullptr) {
        Event refused = MakeEvent(EventKind::Deiconified);
        refused.window = id;
        Post(std::move(refused));
        return;
    }
    if (TopLevel* top = Find(id)) {
        top->iconic = true;
        if (m_Active == id) {
            m_Active = 0;
        }
    }
}

void HeadlessBackend::SetMaximized(TopLevelId id, bool maximized) {
    if (TopLevel* top = Find(id)) {
        top->maximized = maximized;
    }
}

// Ignored when either id is unknown or when a top-level would own itself.
void HeadlessBackend::SetTransientFor(TopLevelId id, TopLevelId owner) {
    if (TopLevel* top = Find(id); top != nullptr && Find(owner) != nullptr && owner != id) {
        top->owner = owner;
    }
}

// The Manager methods play the window manager: each changes the state and posts what the core
// would be told. An already iconic top-level is ignored, so no duplicate Iconified is sent.
void HeadlessBackend::ManagerIconify(TopLevelId id) {
    TopLevel* top = Find(id);
    if (top == nullptr || top->iconic) {
        return;
    }
    top->iconic = true;
    if (m_Active == id) {
        m_Active = 0;
    }
    Event event = MakeEvent(EventKind::Iconified);
    event.window = id;
    Post(std::move(event));
}

void HeadlessBackend::ManagerRestore(TopLevelId id) {
    TopLevel* top = Find(id);
    if (top == nullptr || !top->iconic) {
        return;
    }
    top->iconic = false;
    Event event = MakeEvent(EventKind::Deiconified);
    event.window = id;
    Post(std::move(event));
}

// Maximized is queued before Configured. The bounds observer is set aside around SetBounds, so it
// only sees bounds the program asks for, and it is restored afterwards.
void HeadlessBackend::ManagerSetMaximized(TopLevelId id, bool maximized, const Rect& bounds) {
    TopLevel* top = Find(id);
    if (top == nullptr) {
        return;
    }
    top->maximized = maximized;
    Event state = MakeEvent(EventKind::Maximized);
    state.window = id;
    state.maximized = maximized;
    Post(std::move(state));
    BoundsObserver observer = std::move(m_BoundsObserver);
    SetBounds(id, bounds);
    m_BoundsObserver = std::move(observer);
    Event configured = MakeEvent(EventKind::Configured);
    configured.window = id;
    configured.bounds = bounds;
    Post(std::move(configured));
}

// Raises the top-level to the top and makes it active. Only FocusGained is posted; the previously
// active top-level gets no FocusLost.
void HeadlessBackend::ManagerFocus(TopLevelId id) {
    if (Find(id) == nullptr) {
        return;
    }
    Restack(id, 0);
    m_Active = id;
    Event event = MakeEvent(EventKind::FocusGained);
    event.window = id;
    Post(std::move(event));
}

Rect HeadlessBackend::Bounds(TopLevelId id) const {
    const TopLevel* top = Find(id);
    return top != nullptr ? top->bounds : Rect{};
}

bool HeadlessBackend::Iconic(TopLevelId id) const {
    const TopLevel* top = Find(id);
    return top != nullptr && top->iconic;
}

bool HeadlessBackend::Maximized(TopLevelId id) const {
    const TopLevel* top = Find(id);
    return top != nullptr && top->maximized;
}

TopLevelId HeadlessBackend::TransientOwner(TopLevelId id) const {
    const TopLevel* top = Find(id);
    return top != nullptr ? top->owner : 0;
}

// Removes the id, then inserts it before `below`, which in this top-first list is directly above
// it: [3,1,2] with Restack(2,1) gives [3,2,1]. A `below` that is not in the list makes find return
// end, so the id goes to the bottom.
void HeadlessBackend::Restack(TopLevelId id, TopLevelId below) {
    if (Find(id) == nullptr) {
        return;
    }
    std::erase(m_Stacking, id);
    auto at = m_Stacking.begin();
    if (below != 0) {
        at = std::find(m_Stacking.begin(), m_Stacking.end(), below);
    }
    m_Stacking.insert(at, id);
}

void HeadlessBackend::PlaceAbove(TopLevelId id, TopLevelId below) {
    Restack(id, below);
}

void HeadlessBackend::Activate(TopLevelId id) {
    if (Find(id) != nullptr) {
        m_Active = id;
    }
}

// An empty span leaves the shape empty, which Covers treats as the whole bounds.
void HeadlessBackend::SetShape(TopLevelId id, std::span<const Rect> rects) {
    if (TopLevel* top = Find(id)) {
        top->shape.assign(rects.begin(), rects.end());
    }
}

// Titles and icons belong to a window manager's decorations, which this screen does not draw.
void HeadlessBackend::SetTitle(TopLevelId, std::string_view) {}

void HeadlessBackend::SetIcon(TopLevelId, PixelView) {}

// The changed area is clipped to the smaller of the surface and the top-level. For a 100-wide
// surface on an 80-wide top-level, changed columns 60 to 120 copy columns 60 to 79. The alpha byte
// is dropped. If no rows remain, the observer is still called with the empty clipped rect.
void HeadlessBackend::Present(TopLevelId id, PixelView surface, const Rect& changed) {
    TopLevel* top = Find(id);
    if (top == nullptr || surface.pixels == nullptr) {
        return;
    }
    const int width = std::min(surface.width, top->bounds.Width());
    const int height = std::min(surface.height, top->bounds.Height());
    const int left = std::max(changed.left, 0);
    const int right = std::min(changed.right, width);
    const int topRow = std::max(changed.top, 0);
    const int bottom = std::min(changed.bottom, height);
    if (left >= right) {
        return;
    }
    for (int y = topRow; y < bottom; ++y) {
        const std::uint32_t* source =
            surface.pixels + static_cast<std::ptrdiff_t>(y) * surface.stride + left;
        std::uint32_t* target =
            top->pixels.data() + static_cast<std::ptrdiff_t>(y) * top->bounds.Width() + left;
        for (int x = 0; x < right - left; ++x) {
            target[x] = source[x] & 0x00FFFFFF;
        }
    }
    if (m_PresentObserver) {
        m_PresentObserver(id, {left, topRow, right, bottom});
    }
}

Rect HeadlessBackend::ScreenRect() const {
    return {0, 0, m_Width, m_Height};
}

// Leaves kTaskBarHeight off the bottom, but never fewer than one row.
Rect HeadlessBackend::WorkArea() const {
    return {0, 0, m_Width, std::max(m_Height - kTaskBarHeight, 1)};
}

// Without a notification area, any shown icon is removed and false is returned. Rows are copied
// without the stride padding, so m_TrayIcon is packed at width times height. An icon with null
// pixels or a stride below its width gives an empty image, but the tray icon and its tip are still
// shown.
bool HeadlessBackend::SetTrayIcon(PixelView icon, std::string_view tip) {
    if (!m_TrayAvailable) {
        RemoveTrayIcon();
        return false;
    }
    m_TrayIcon.clear();
    m_TrayIconWidth = 0;
    if (icon.pixels != nullptr && icon.width > 0 && icon.height > 0 && icon.stride >= icon.width) {
        for (int y = 0; y < icon.height; ++y) {
            const std::uint32_t* row = icon.pixels + static_cast<std::ptrdiff_t>(y) * icon.stride;
            m_TrayIcon.insert(m_TrayIcon.end(), row, row + icon.width);
        }
        m_TrayIconWidth = icon.width;
    }
    m_TrayTip = tip;
    m_TrayIconShown = true;
    return true;
}

void HeadlessBackend::RemoveTrayIcon() {
    m_TrayIconShown = false;
    m_TrayTip.clear();
    m_TrayIcon.clear();
    m_TrayIconWidth = 0;
}

void HeadlessBackend::SetTrayAvailable(bool available) {
    m_TrayAvailable = available;
    if (!available) {
        RemoveTrayIcon();
    }
}

// A tray click belongs to no top-level, so window is 0. Its position is the pointer's, taken by
// MakeEvent.
void HeadlessBackend::ClickTrayIcon(PointerButton button) {
    if (!m_TrayIconShown) {
        return;
    }
    Event click = MakeEvent(EventKind::TrayIcon);
    click.window = 0;
    click.button = button;
    Post(std::move(click));
}

// Kept as a toggle list: an equal rect and thickness cancels the existing entry instead of adding
// a second one, so ComposeScreen inverts for each entry once.
void HeadlessBackend::XorOutline(const Rect& rect, int thickness) {
    const auto same = std::find(m_Outlines.begin(), m_Outlines.end(), std::pair{rect, thickness});
    if (same != m_Outlines.end()) {
        m_Outlines.erase(same);
    } else {
        m_Outlines.emplace_back(rect, thickness);
    }
}

// Once the queue empties, reading the eventfd resets its counter, so the descriptor stops being
// readable until Post adds an event.
bool HeadlessBackend::NextEvent(Event& event) {
    if (m_Events.empty()) {
        return false;
    }
    event = std::move(m_Events.front());
    m_Events.pop_front();
    if (m_Events.empty() && m_EventFd >= 0) {
        std::uint64_t count = 0;
        [[maybe_unused]] const auto n = read(m_EventFd, &count, sizeof count);
    }
    return true;
}

// Only the event that makes the queue non-empty writes to the eventfd; the later ones share that
// one signal.
void HeadlessBackend::Post(Event event) {
    if (m_Events.empty() && m_EventFd >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto n = write(m_EventFd, &one, sizeof one);
    }
    m_Events.push_back(std::move(event));
}

// Milliseconds are cut to 32 bits and m_ClockOffset is added in unsigned arithmetic, so the stamp
// wraps instead of overflowing.
std::uint32_t HeadlessBackend::Now() const {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
               std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) +
           m_ClockOffset;
}

// The window goes first to the grab, then to the top-level where the held buttons began, then to
// the topmost one under the pointer. Keyboard and state events overwrite it afterwards.
Event HeadlessBackend::MakeEvent(EventKind kind) const {
    Event event;
    event.kind = kind;
    event.window = m_Grab != 0 ? m_Grab : m_PressedOn != 0 ? m_PressedOn : TopLevelAt(m_Pointer);
    event.position = m_Pointer;
    event.modifiers = m_Modifiers;
    event.timeMs = Now();
    return event;
}

// Hidden or iconic top-levels cover nothing. Shape rects are in window coordinates, so the screen
// point is shifted by the bounds first.
bool HeadlessBackend::Covers(const TopLevel& top, Point screen) {
    if (!top.shown || top.iconic || !Contains(top.bounds, screen)) {
        return false;
    }
    if (top.shape.empty()) {
        return true;
    }
    const Point local{screen.x - top.bounds.left, screen.y - top.bounds.top};
    return std::any_of(top.shape.begin(), top.shape.end(),
                       [local](const Rect& r) { return Contains(r, local); });
}

// The first hit in top-first order is the topmost one; 0 means the desktop.
TopLevelId HeadlessBackend::TopLevelAt(Point screen) const {
    for (const TopLevelId id : m_Stacking) {
        if (Covers(*Find(id), screen)) {
            return id;
        }
    }
    return 0;
}

// The move event is posted only when it has a target.
void HeadlessBackend::MovePointer(Point screen) {
    m_Pointer = screen;
    // While a button is held or the pointer is grabbed, the pointer stays with its window.
    if (m_Grab == 0 && m_PressedOn == 0) {
        NoteUnderPointer();
    }
    Event event = MakeEvent(EventKind::PointerMove);
    if (event.window != 0) {
        Post(std::move(event));
    }
}

// PointerLeave goes to the top-level the pointer left; no event announces the one it entered.
void HeadlessBackend::NoteUnderPointer() {
    const TopLevelId under = TopLevelAt(m_Pointer);
    if (m_UnderPointer != 0 && m_UnderPointer != under) {
        Event leave = MakeEvent(EventKind::PointerLeave);
        leave.window = m_UnderPointer;
        Post(std::move(leave));
    }
    m_UnderPointer = under;
}

// Only the first of several held buttons sets m_PressedOn, so a drag stays with the top-level
// where it began.
void HeadlessBackend::PressButton(PointerButton button) {
    Event event = MakeEvent(EventKind::ButtonDown);
    if (m_ButtonsDown++ == 0) {
        m_PressedOn = event.window;
    }
    event.button = button;
    if (event.window != 0) {
        Post(std::move(event));
    }
}

// The ButtonUp is still addressed by m_PressedOn, which is cleared only afterwards. After the last
// release without a grab, the top-level under the pointer is checked again and may get a
// PointerLeave.
void HeadlessBackend::ReleaseButton(PointerButton button) {
    Event event = MakeEvent(EventKind::ButtonUp);
    event.button = button;
    if (event.window != 0) {
        Post(std::move(event));
    }
    if (m_ButtonsDown > 0 && --m_ButtonsDown == 0) {
        m_PressedOn = 0;
        if (m_Grab == 0) {
            NoteUnderPointer();
        }
    }
}

// While a button is still held, the pressed top-level keeps the events, and the leave check waits
// for ReleaseButton.
void HeadlessBackend::ReleasePointer() {
    m_Grab = 0;
    if (m_PressedOn == 0) {
        NoteUnderPointer();
    }
}

void HeadlessBackend::Wheel(int delta) {
    Event event = MakeEvent(EventKind::Wheel);
    event.wheelDelta = delta;
    if (event.window != 0) {
        Post(std::move(event));
    }
}

// Key events are posted even when there is no active top-level; they then carry window 0.
void HeadlessBackend::KeyDown(unsigned virtualKey, bool repeat) {
    Event event = MakeEvent(EventKind::KeyDown);
    event.window = m_Active;
    event.virtualKey = virtualKey;
    event.repeat = repeat;
    Post(std::move(event));
}

void HeadlessBackend::KeyUp(unsigned virtualKey) {
    Event event = MakeEvent(EventKind::KeyUp);
    event.window = m_Active;
    event.virtualKey = virtualKey;
    Post(std::move(event));
}

void HeadlessBackend::TypeText(std::string_view utf8) {
    Event event = MakeEvent(EventKind::Text);
    event.window = m_Active;
    event.text = utf8;
    Post(std::move(event));
}

// Posted for any id, including ones that do not exist.
void HeadlessBackend::RequestClose(TopLevelId id) {
    Event event = MakeEvent(EventKind::CloseRequest);
    event.window = id;
    Post(std::move(event));
}

// Paints from the bottom of the stack up, so higher top-levels overwrite lower ones, each clipped
// to the screen. Outlines are inverted after all top-levels, so they lie above everything. Only a
// band `thickness` wide along each edge is inverted: for 0,0,10,10 with thickness 2, that is
// columns and rows 0 to 1 and 8 to 9.
std::vector<std::uint32_t> HeadlessBackend::ComposeScreen() const {
    std::vector<std::uint32_t> screen(static_cast<std::size_t>(m_Width) * m_Height, kDesktopColour);
    for (auto it = m_Stacking.rbegin(); it != m_Stacking.rend(); ++it) {
        const TopLevel& top = *Find(*it);
        if (!top.shown || top.iconic) {
            continue;
        }
        const int left = std::max(top.bounds.left, 0);
        const int right = std::min(top.bounds.right, m_Width);
        const int first = std::max(top.bounds.top, 0);
        const int last = std::min(top.bounds.bottom, m_Height);
        for (int y = first; y < last; ++y) {
            for (int x = left; x < right; ++x) {
                if (!top.shape.empty() && !Covers(top, {x, y})) {
                    continue;
                }
                screen[static_cast<std::size_t>(y) * m_Width + x] =
                    top.pixels[static_cast<std::size_t>(y - top.bounds.top) * top.bounds.Width() +
                               (x - top.bounds.left)];
            }
        }
    }
    for (const auto& [rect, thickness] : m_Outlines) {
        for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, m_Height); ++y) {
            for (int x = std::max(rect.left, 0); x < std::min(rect.right, m_Width); ++x) {
                const bool edge = x < rect.left + thickness || x >= rect.right - thickness ||
                                  y < rect.top + thickness || y >= rect.bottom - thickness;
                if (edge) {
                    screen[static_cast<std::size_t>(y) * m_Width + x] ^= 0x00FFFFFF;
                }
            }
        }
    }
    return screen;
}

// Builds the whole screen to read one pixel; a point off the screen gives 0.
std::uint32_t HeadlessBackend::ScreenPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) {
        return 0;
    }
    return ComposeScreen()[static_cast<std::size_t>(y) * m_Width + x];
}

std::uint32_t HeadlessBackend::WindowPixel(TopLevelId id, int x, int y) const {
    const TopLevel* top = Find(id);
    if (top == nullptr || x < 0 || y < 0 || x >= top->bounds.Width() || y >= top->bounds.Height()) {
        return 0;
    }
    return top->pixels[static_cast<std::size_t>(y) * top->bounds.Width() + x];
}

// Uses libpng's simplified writer. On a little-endian machine, a 0xAARRGGBB word lies in memory as
// B, G, R, A, which matches PNG_FORMAT_BGRA. The row stride of width*4 counts the four channels of
// each pixel.
bool HeadlessBackend::WritePng(const std::string& path, const std::uint32_t* pixels, int width,
                               int height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_BGRA;
    // The unused top byte would read as transparency; every pixel is opaque.
    std::vector<std::uint32_t> opaque(pixels, pixels + static_cast<std::size_t>(width) * height);
    for (std::uint32_t& p : opaque) {
        p |= 0xFF000000;
    }
    const int ok =
        png_image_write_to_file(&image, path.c_str(), 0, opaque.data(), width * 4, nullptr);
    png_image_free(&image);
    return ok != 0;
}

bool HeadlessBackend::WriteScreenPng(const std::string& path) const {
    const std::vector<std::uint32_t> screen = ComposeScreen();
    return WritePng(path, screen.data(), m_Width, m_Height);
}

// Writes the top-level's own copy, whether or not it is shown or covered.
bool HeadlessBackend::WriteWindowPng(TopLevelId id, const std::string& path) const {
    const TopLevel* top = Find(id);
    if (top == nullptr) {
        return false;
    }
    return WritePng(path, top->pixels.data(), top->bounds.Width(), top->bounds.Height());
}

} // namespace backend
