// The Backend on an X display. Window requests are in x11_backend.cpp, the reading and
// translation of X events in x11_events.cpp.
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend/screen_density.h"
#include "platform/backend/x11/x11_backend.h"
#include "platform/backend/x11/x11_connection.h"
#include "platform/backend/x11/x11_event_wait.h"
#include "platform/backend/x11/x11_keyboard.h"
#include "platform/backend/x11/x11_screen.h"
#include "platform/backend/x11/x11_top_level.h"
#include "platform/backend/x11/x11_tray.h"

#include <deque>
#include <map>
#include <memory>

namespace backend::x11 {

// Owns the connection and every top-level by its id; X events pass through Translate and its
// helpers into m_Pending, and NextEvent hands them out one at a time.
class X11Backend final : public Backend {
public:
    X11Backend(std::unique_ptr<Connection> connection, const X11Options& options);
    ~X11Backend() override;

    [[nodiscard]] std::string_view Name() const override { return "x11"; }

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
    [[nodiscard]] Point PointerPosition() const override;
    void GrabPointer(TopLevelId id) override;
    void ReleasePointer() override;
    void SetCursor(PointerShape shape) override;

    [[nodiscard]] bool SetTrayIcon(PixelView icon, std::string_view tip) override;
    void RemoveTrayIcon() override;

    void XorOutline(const Rect& rect, int thickness) override;

    [[nodiscard]] int EventFd() const override;
    // Reads X events only while m_Pending is empty, so events already translated go out in order
    // first; returns false, and clears the wake-up counter, when both queues are empty.
    [[nodiscard]] bool NextEvent(Event& event) override;
    void Flush() override;

private:
    [[nodiscard]] TopLevel* Find(TopLevelId id) const;
    // Null for a window that is not ours or is already destroyed; Translate then drops the event.
    [[nodiscard]] TopLevel* FindByWindow(Window window) const;

    void Translate(XEvent& event);
    void TranslatePointer(XEvent& event, TopLevel& topLevel);
    void TranslateConfigure(const XConfigureEvent& event, TopLevel& topLevel);
    void TranslateFocus(const XFocusChangeEvent& event, TopLevel& topLevel);
    void TranslateWindowState(TopLevel& topLevel);
    // propertyChanged is true for a _NET_WM_STATE PropertyNotify, and false when
    // TranslateConfigure calls it before noting the new bounds.
    void TranslateMaximized(TopLevel& topLevel, bool propertyChanged);
    void TranslateMapped(TopLevel& topLevel);
    // Appends an event with only kind and window set; callers that carry bounds or a maximized
    // flag set them on m_Pending.back() right after.
    void Push(EventKind kind, TopLevelId window);
    void WakeIfQueued() const;
    // Opens every request that may wait for a reply or make an event itself: on the way out it
    // raises the wake-up counter if events wait in Xlib's queue or ours (see EventWait).
    struct ReplyScope {
        const X11Backend& backend;
        ~ReplyScope() { backend.WakeIfQueued(); }
    };

    std::unique_ptr<Connection> m_Connection;
    EventWait m_Wait;
    Keyboard m_Keyboard;
    CursorCache m_Cursors;
    TrayIcon m_Tray;
    bool m_UseSharedMemory;
    std::map<TopLevelId, std::unique_ptr<TopLevel>> m_TopLevels;
    // Events translated but not yet returned, oldest first; one X event may add several or none.
    std::deque<Event> m_Pending;
    TopLevelId m_Grab = 0;
    // The top-level whose FocusIn was last counted, 0 when none; a repeated FocusIn, or a FocusOut
    // for another window, pushes nothing.
    TopLevelId m_Focus = 0;
    Cursor m_Cursor = None;
    // Screen bounds as last read; a root ConfigureNotify pushes DisplayChanged only when
    // ScreenBounds differs from this.
    Rect m_Screen;
    int m_PixelsPerInch = kStandardPixelsPerInch;
};

} // namespace backend::x11
