// An in-memory screen: top-level windows are composed in z-order over a plain desktop, input is
// injected by calls, and any window or the whole screen can be read back or written to PNG.
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend/screen_density.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace backend {

class HeadlessBackend : public Backend {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 1024;
    // The bottom of the screen is kept for a pretend task bar, so the work area is smaller.
    static constexpr int kTaskBarHeight = 30;
    static constexpr std::uint32_t kDesktopColour = 0x008080;

    // The density is VO_SCALE's unless given.
    explicit HeadlessBackend(int width = kDefaultWidth, int height = kDefaultHeight,
                             int pixelsPerInch = ChooseDensity(ScaleOverride(), std::nullopt));
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    [[nodiscard]] std::string_view Name() const override { return "headless"; }
    [[nodiscard]] TopLevelId CreateTopLevel(const Rect& bounds) override;
    void DestroyTopLevel(TopLevelId id) override;
    void Show(TopLevelId id, bool activate) override;
    void Hide(TopLevelId id) override;
    void SetBounds(TopLevelId id, const Rect& bounds) override;
    void Iconify(TopLevelId id) override;
    void SetMaximized(TopLevelId id, bool maximized) override;
    void SetTransientFor(TopLevelId id, TopLevelId owner) override;
    void PlaceAbove(TopLevelId id, TopLevelId below) override;
    void Activate(TopLevelId id) override;
    void SetShape(TopLevelId id, std::span<const Rect> rects) override;
    void SetTitle(TopLevelId id, std::string_view utf8) override;
    void SetIcon(TopLevelId id, PixelView icon) override;
    void Present(TopLevelId id, PixelView surface, const Rect& changed) override;
    [[nodiscard]] Rect ScreenRect() const override;
    [[nodiscard]] Rect WorkArea() const override;
    [[nodiscard]] int PixelsPerInch() const override { return m_PixelsPerInch; }
    [[nodiscard]] Point PointerPosition() const override { return m_Pointer; }
    void GrabPointer(TopLevelId id) override { m_Grab = id; }
    void ReleasePointer() override;
    void SetCursor(PointerShape) override {} // no pointer is drawn on this screen
    [[nodiscard]] bool SetTrayIcon(PixelView icon, std::string_view tip) override;
    void RemoveTrayIcon() override;
    void XorOutline(const Rect& rect, int thickness) override;
    [[nodiscard]] int EventFd() const override { return m_EventFd; }
    [[nodiscard]] bool NextEvent(Event& event) override;
    void Flush() override {}

    // Input, as a person would give it. Events go to the grabbing top-level, else the one a held
    // button was pressed on (as window systems grab implicitly), else the one under the pointer;
    // a move onto another top-level tells the previous one that the pointer left.
    void MovePointer(Point screen);
    void PressButton(PointerButton button);
    void ReleaseButton(PointerButton button);
    void Wheel(int delta);
    void KeyDown(unsigned virtualKey, bool repeat = false);
    void KeyUp(unsigned virtualKey);
    void TypeText(std::string_view utf8);
    void SetModifiers(unsigned modifiers) { m_Modifiers = modifiers; }
    void RequestClose(TopLevelId id);
    // A pretend window manager's own acts, reported as a real one reports them: minimizing and
    // restoring a top-level, maximizing it to `bounds` or giving it `bounds` back; and a manager
    // that keeps every window on the screen, refusing to minimize.
    void ManagerIconify(TopLevelId id);
    void ManagerRestore(TopLevelId id);
    void ManagerSetMaximized(TopLevelId id, bool maximized, const Rect& bounds);
    // A click-to-focus manager's answer to a click on a top-level: raised and given the keyboard.
    void ManagerFocus(TopLevelId id);
    void SetIconifyRefused(bool refused) { m_IconifyRefused = refused; }
    // The pretend task bar's notification area: present unless a test takes it away, which also
    // takes away an icon shown in it. A click is reported only while an icon is shown.
    void SetTrayAvailable(bool available);
    void ClickTrayIcon(PointerButton button);
    // Moves the event clock on, so that tests can space clicks without waiting.
    void AdvanceClock(std::uint32_t milliseconds) { m_ClockOffset += milliseconds; }

    // Reading back. Pixels are 0x00RRGGBB.
    [[nodiscard]] std::uint32_t ScreenPixel(int x, int y) const;
    // The top-level's own pixels as last presented, in window coordinates; 0 outside.
    [[nodiscard]] std::uint32_t WindowPixel(TopLevelId id, int x, int y) const;
    [[nodiscard]] bool WriteScreenPng(const std::string& path) const;
    [[nodiscard]] bool WriteWindowPng(TopLevelId id, const std::string& path) const;

    // Told after every Present, with the rectangle shown (window coordinates), so that a test can
    // look at each picture the screen was asked to show; an empty function stops it.
    using PresentObserver = std::function<void(TopLevelId id, const Rect& changed)>;
    void SetPresentObserver(PresentObserver observer) { m_PresentObserver = std::move(observer); }
    // Told of every place the program asks for a top-level (screen coordinates).
    using BoundsObserver = std::function<void(TopLevelId id, const Rect& bounds)>;
    void SetBoundsObserver(BoundsObserver observer) { m_BoundsObserver = std::move(observer); }

    // State the tests look at.
    [[nodiscard]] TopLevelId TopLevelAt(Point screen) const;
    // Top-levels from the top of the stacking order down.
    [[nodiscard]] const std::vector<TopLevelId>& Stacking() const { return m_Stacking; }
    [[nodiscard]] bool TrayIconShown() const { return m_TrayIconShown; }
    // A top-level as the window system has it; empty bounds for an unknown one.
    [[nodiscard]] Rect Bounds(TopLevelId id) const;
    [[nodiscard]] bool Iconic(TopLevelId id) const;
    [[nodiscard]] bool Maximized(TopLevelId id) const;
    [[nodiscard]] TopLevelId TransientOwner(TopLevelId id) const;
    [[nodiscard]] const std::string& TrayTip() const { return m_TrayTip; }
    // The shown icon's pixels, 0xAARRGGBB, rows top-down.
    [[nodiscard]] const std::vector<std::uint32_t>& TrayIconPixels() const { return m_TrayIcon; }
    [[nodiscard]] int TrayIconWidth() const { return m_TrayIconWidth; }

private:
    struct TopLevel {
        Rect bounds;
        bool shown = false;
        bool iconic = false;
        bool maximized = false;
        TopLevelId owner = 0;
        std::vector<Rect> shape;           // window coordinates; empty: the whole rectangle
        std::vector<std::uint32_t> pixels; // bounds' size, 0x00RRGGBB
    };

    [[nodiscard]] std::vector<std::uint32_t> ComposeScreen() const;
    [[nodiscard]] TopLevel* Find(TopLevelId id);
    [[nodiscard]] const TopLevel* Find(TopLevelId id) const;
    [[nodiscard]] static bool Covers(const TopLevel& top, Point screen);
    void Post(Event event);
    void NoteUnderPointer(); // tells the top-level the pointer left when it did
    [[nodiscard]] Event MakeEvent(EventKind kind) const;
    [[nodiscard]] std::uint32_t Now() const;
    void Restack(TopLevelId id, TopLevelId below);
    [[nodiscard]] static bool WritePng(const std::string& path, const std::uint32_t* pixels,
                                       int width, int height);

    int m_Width;
    int m_Height;
    int m_PixelsPerInch;
    int m_EventFd = -1;
    std::map<TopLevelId, TopLevel> m_TopLevels;
    std::vector<TopLevelId> m_Stacking;
    TopLevelId m_NextId = 1;
    TopLevelId m_Active = 0;
    TopLevelId m_Grab = 0;
    TopLevelId m_UnderPointer = 0;
    TopLevelId m_PressedOn = 0; // the implicit grab while a button is held
    int m_ButtonsDown = 0;
    Point m_Pointer;
    unsigned m_Modifiers = 0;
    std::uint32_t m_ClockOffset = 0;
    std::deque<Event> m_Events;
    std::vector<std::pair<Rect, int>> m_Outlines;
    bool m_TrayAvailable = true;
    bool m_IconifyRefused = false;
    BoundsObserver m_BoundsObserver;
    bool m_TrayIconShown = false;
    std::string m_TrayTip;
    std::vector<std::uint32_t> m_TrayIcon;
    int m_TrayIconWidth = 0;
    PresentObserver m_PresentObserver;
};

} // namespace backend
