/*
 * Implements the Backend interface over an X11 connection. The factory opens the connection, and
 * the constructor watches the root window and reads the screen size and density once. Each
 * top-level is owned in m_TopLevels under its id, and FindByWindow looks a window up by casting it
 * to that id. Most methods either forward to the TopLevel or send Xlib requests, taking a
 * different path depending on whether WindowManagerCheck finds a manager. Events made here rather
 * than by the server are queued in m_Pending by Push, and WakeIfQueued signals m_Wait so that a
 * waiter on EventFd still wakes.
 */
#include "platform/backend/x11/x11_backend.h"

#include "platform/backend/screen_density.h"
#include "platform/backend/x11/x11_density.h"
#include "platform/backend/x11/x11_display_backend.h"
#include "platform/backend/x11/x11_window_manager.h"

#include <X11/Xutil.h>

#include <algorithm>

namespace backend {

std::unique_ptr<Backend> CreateX11Backend() {
    X11Options options;
    // Only the scale override is filled in; every other option keeps its default.
    options.scaleOverride = ScaleOverride();
    return CreateX11Backend(options);
}

std::unique_ptr<Backend> CreateX11Backend(const X11Options& options) {
    auto connection = x11::Connection::Open(options.displayName);
    // Null when the display cannot be opened, so the caller gets no backend at all rather than a
    // half-built one.
    if (!connection) {
        return nullptr;
    }
    return std::make_unique<x11::X11Backend>(std::move(connection), options);
}

} // namespace backend

namespace backend::x11 {

X11Backend::X11Backend(std::unique_ptr<Connection> connection, const X11Options& options)
    : m_Connection(std::move(connection)), m_Wait(ConnectionNumber(m_Connection->GetDisplay())),
      m_Keyboard(m_Connection->GetDisplay()), m_Cursors(*m_Connection), m_Tray(*m_Connection),
      m_UseSharedMemory(options.useSharedMemory) {
    // The root tells of screen size changes and of the manager's new work area.
    XSelectInput(m_Connection->GetDisplay(), m_Connection->Root(),
                 StructureNotifyMask | PropertyChangeMask);
    m_Screen = ScreenBounds(*m_Connection);
    // The override wins over the density the server publishes; both are read only here, so a later
    // change to either is not seen.
    m_PixelsPerInch = ChooseDensity(options.scaleOverride, PublishedDensity(*m_Connection));
    m_Cursor = m_Cursors.Get(PointerShape::Arrow);
}

X11Backend::~X11Backend() {
    // ReleasePointer does nothing when no grab is held, so this only ungrabs when GrabPointer
    // succeeded.
    ReleasePointer();
}

TopLevel* X11Backend::Find(TopLevelId id) const {
    const auto found = m_TopLevels.find(id);
    return found == m_TopLevels.end() ? nullptr : found->second.get();
}

TopLevel* X11Backend::FindByWindow(Window window) const {
    return Find(static_cast<TopLevelId>(window));
}

TopLevelId X11Backend::CreateTopLevel(const Rect& bounds) {
    const ReplyScope scope{*this};
    auto topLevel = std::make_unique<TopLevel>(*m_Connection, bounds, m_UseSharedMemory);
    topLevel->SetInputContext(m_Keyboard.CreateInputContext(topLevel->GetWindow()));
    // New windows take the cursor last chosen by SetCursor, so every top-level shows the same
    // shape.
    topLevel->SetCursor(m_Cursor);
    const TopLevelId id = topLevel->Id();
    m_TopLevels.emplace(id, std::move(topLevel));
    return id;
}

void X11Backend::DestroyTopLevel(TopLevelId id) {
    const ReplyScope scope{*this};
    if (Find(id) == nullptr) {
        return;
    }
    if (m_Grab == id) {
        ReleasePointer();
    }
    if (m_Focus == id) {
        m_Focus = 0;
    }
    // Queued events for the destroyed top-level are dropped so that NextEvent never reports an id
    // that Find no longer knows; the grab and focus that named it are cleared first for the same
    // reason.
    std::erase_if(m_Pending, [id](const Event& event) { return event.window == id; });
    m_TopLevels.erase(id);
}

void X11Backend::Show(TopLevelId id, bool activate) {
    const ReplyScope scope{*this};
    TopLevel* topLevel = Find(id);
    if (topLevel == nullptr) {
        return;
    }
    const bool managed = m_Connection->WindowManagerCheck() != None;
    // Without a manager, Iconify only unmapped the window and marked it iconic, so showing it
    // again must clear that state and report Deiconified here. With a manager, it reports the
    // change itself.
    if (topLevel->Iconic() && !managed) {
        topLevel->SetIconic(false);
        Push(EventKind::Deiconified, id);
    }
    // Under the EWMH rules a user time of 0 asks the manager not to focus the window when it maps;
    // deleting the property leaves the manager free to focus it.
    if (activate) {
        XDeleteProperty(m_Connection->GetDisplay(), topLevel->GetWindow(),
                        m_Connection->GetAtoms().netWmUserTime);
    } else {
        topLevel->SetUserTime(0);
    }
    topLevel->Map();
    if (!activate) {
        return;
    }
    if (managed) {
        // The manager maps the window in its own time; asking before then is often ignored.
        topLevel->SetActivateOnMap(true);
    } else {
        Activate(id);
    }
}

void X11Backend::Hide(TopLevelId id) {
    if (TopLevel* topLevel = Find(id)) {
        topLevel->SetActivateOnMap(false);
        topLevel->Withdraw();
        topLevel->SetIconic(false);
    }
}

void X11Backend::SetBounds(TopLevelId id, const Rect& bounds) {
    const ReplyScope scope{*this};
    if (TopLevel* topLevel = Find(id)) {
        topLevel->SetBounds(bounds);
    }
}

void X11Backend::Iconify(TopLevelId id) {
    const ReplyScope scope{*this};
    TopLevel* topLevel = Find(id);
    // An unknown or already iconic top-level is left alone, so no second Iconified is reported.
    if (topLevel == nullptr || topLevel->Iconic()) {
        return;
    }
    Display* display = m_Connection->GetDisplay();
    if (!ManagerIconifies(*m_Connection)) {
        // A manager that keeps every window on the screen (a tiling one) would leave the window
        // shown but thought minimized; it stays as it is, and the core hears so at once.
        Push(EventKind::Deiconified, id);
        return;
    }
    if (m_Connection->WindowManagerCheck() != None) {
        // The manager answers with WM_STATE, which reports Iconified.
        XIconifyWindow(display, topLevel->GetWindow(), m_Connection->ScreenNumber());
        return;
    }
    // Without a manager nobody would act on the request; the window is taken off the screen
    // until it is shown again.
    XUnmapWindow(display, topLevel->GetWindow());
    // No manager will report the change, so the mapped and iconic state and the Iconified event
    // are all set here.
    topLevel->SetMapped(false);
    topLevel->SetIconic(true);
    Push(EventKind::Iconified, id);
}

void X11Backend::SetMaximized(TopLevelId id, bool maximized) {
    const ReplyScope scope{*this};
    TopLevel* topLevel = Find(id);
    // Asking for the state the top-level already has sends nothing.
    if (topLevel == nullptr || topLevel->Maximized() == maximized) {
        return;
    }
    const bool managerAnswers = ManagerMaximizes(*m_Connection);
    // The top-level is told whether the manager will answer; the request goes to the manager only
    // in that case.
    topLevel->AskMaximized(maximized, managerAnswers);
    if (managerAnswers) {
        RequestMaximized(*m_Connection, topLevel->GetWindow(), maximized);
    }
}

void X11Backend::SetTransientFor(TopLevelId id, TopLevelId owner) {
    TopLevel* topLevel = Find(id);
    const TopLevel* ownerLevel = Find(owner);
    // Both ids must be known and different; making a window transient for itself is skipped.
    if (topLevel != nullptr && ownerLevel != nullptr && topLevel != ownerLevel) {
        MarkAsBox(*m_Connection, topLevel->GetWindow(), ownerLevel->GetWindow());
    }
}

void X11Backend::PlaceAbove(TopLevelId id, TopLevelId below) {
    const ReplyScope scope{*this};
    TopLevel* topLevel = Find(id);
    if (topLevel == nullptr) {
        return;
    }
    Display* display = m_Connection->GetDisplay();
    TopLevel* sibling = Find(below);
    // An unknown `below` simply puts the window on top of its siblings.
    if (sibling == nullptr) {
        XRaiseWindow(display, topLevel->GetWindow());
        return;
    }
    // Under a reparenting manager the windows are not siblings; this call then asks the manager.
    XWindowChanges changes{};
    changes.sibling = sibling->GetWindow();
    changes.stack_mode = Above;
    XReconfigureWMWindow(display, topLevel->GetWindow(), m_Connection->ScreenNumber(),
                         CWSibling | CWStackMode, &changes);
}

void X11Backend::Activate(TopLevelId id) {
    const ReplyScope scope{*this};
    TopLevel* topLevel = Find(id);
    if (topLevel == nullptr) {
        return;
    }
    Display* display = m_Connection->GetDisplay();
    if (m_Connection->WindowManagerCheck() != None) {
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = topLevel->GetWindow();
        message.xclient.message_type = m_Connection->GetAtoms().netActiveWindow;
        message.xclient.format = 32;
        message.xclient.data.l[0] = 1; // the request comes from an application
        // CurrentTime is sent as the request's timestamp.
        message.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, m_Connection->Root(), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &message);
        return;
    }
    if (!topLevel->Mapped()) {
        return; // focus on a window that is not viewable is a protocol error
    }
    XRaiseWindow(display, topLevel->GetWindow());
    // RevertToParent hands the focus to the parent if this window later stops being viewable.
    XSetInputFocus(display, topLevel->GetWindow(), RevertToParent, CurrentTime);
}

void X11Backend::SetShape(TopLevelId id, std::span<const Rect> rects) {
    if (TopLevel* topLevel = Find(id)) {
        topLevel->SetShape(rects);
    }
}

void X11Backend::SetTitle(TopLevelId id, std::string_view utf8) {
    if (TopLevel* topLevel = Find(id)) {
        topLevel->SetTitle(utf8);
    }
}

void X11Backend::SetIcon(TopLevelId id, PixelView icon) {
    if (TopLevel* topLevel = Find(id)) {
        topLevel->SetIcon(icon);
    }
}

void X11Backend::Present(TopLevelId id, PixelView surface, const Rect& changed) {
    const ReplyScope scope{*this};
    if (TopLevel* topLevel = Find(id)) {
        topLevel->GetPresenter().Present(surface, changed);
    }
}

Rect X11Backend::ScreenRect() const {
    return m_Screen;
}

Rect X11Backend::WorkArea() const {
    const ReplyScope scope{*this};
    return WorkAreaOf(*m_Connection);
}

Point X11Backend::PointerPosition() const {
    const ReplyScope scope{*this};
    Window root = None;
    Window child = None;
    Point rootPosition;
    int windowX = 0;
    int windowY = 0;
    unsigned mask = 0;
    // Only the root coordinates are kept; the child window, window-relative position and button
    // mask are discarded.
    XQueryPointer(m_Connection->GetDisplay(), m_Connection->Root(), &root, &child, &rootPosition.x,
                  &rootPosition.y, &windowX, &windowY, &mask);
    return rootPosition;
}

void X11Backend::GrabPointer(TopLevelId id) {
    const ReplyScope scope{*this};
    TopLevel* topLevel = Find(id);
    if (topLevel == nullptr) {
        return;
    }
    // owner_events False: every pointer event, wherever the pointer is, goes to the grabber.
    const int result = XGrabPointer(m_Connection->GetDisplay(), topLevel->GetWindow(), False,
                                    ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                                    GrabModeAsync, GrabModeAsync, None, m_Cursor, CurrentTime);
    // m_Grab is set only on success, so after a failed grab ReleasePointer and SetCursor behave as
    // if no grab were held.
    if (result == GrabSuccess) {
        m_Grab = id;
    }
}

void X11Backend::ReleasePointer() {
    if (m_Grab == 0) {
        return;
    }
    XUngrabPointer(m_Connection->GetDisplay(), CurrentTime);
    m_Grab = 0;
}

void X11Backend::SetCursor(PointerShape shape) {
    const Cursor cursor = m_Cursors.Get(shape);
    // A shape with no cursor keeps the current one, and choosing the same cursor again touches no
    // window.
    if (cursor == None || cursor == m_Cursor) {
        return;
    }
    m_Cursor = cursor;
    for (const auto& entry : m_TopLevels) {
        entry.second->SetCursor(cursor);
    }
    // An active grab carries the cursor given when it was taken, so the grab's cursor must be
    // changed as well as the windows'.
    if (m_Grab != 0) {
        XChangeActivePointerGrab(m_Connection->GetDisplay(),
                                 ButtonPressMask | ButtonReleaseMask | PointerMotionMask, cursor,
                                 CurrentTime);
    }
}

bool X11Backend::SetTrayIcon(PixelView icon, std::string_view tip) {
    const ReplyScope scope{*this};
    return m_Tray.Set(icon, tip);
}

void X11Backend::RemoveTrayIcon() {
    m_Tray.Remove();
}

void X11Backend::XorOutline(const Rect& rect, int thickness) {
    InvertOutline(*m_Connection, rect, thickness);
}

int X11Backend::EventFd() const {
    return m_Wait.Fd();
}

void X11Backend::Flush() {
    XFlush(m_Connection->GetDisplay());
    WakeIfQueued();
}

void X11Backend::WakeIfQueued() const {
    // Events of our own (Iconified without a manager) wait in m_Pending just the same.
    if (XQLength(m_Connection->GetDisplay()) > 0 || !m_Pending.empty()) {
        m_Wait.Signal();
    }
}

} // namespace backend::x11
