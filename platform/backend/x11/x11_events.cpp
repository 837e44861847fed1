// Reading X events and turning them into the backend's events.
#include "platform/backend/x11/x11_display_backend.h"
#include "platform/backend/x11/x11_window_manager.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace backend::x11 {

namespace {

constexpr int kWheelNotch = 120;
constexpr unsigned kWheelUp = Button4;
constexpr unsigned kWheelDown = Button5;

Rect RectOf(int x, int y, int width, int height) {
    return {x, y, x + width, y + height};
}

} // namespace

bool X11Backend::NextEvent(Event& event) {
    Display* display = m_Connection->GetDisplay();
    // XPending reads what the socket holds without waiting; one X event may give several of
    // ours, or none.
    while (m_Pending.empty() && XPending(display) > 0) {
        XEvent xEvent{};
        XNextEvent(display, &xEvent);
        if (XFilterEvent(&xEvent, None)) {
            continue; // consumed by the input method (a dead key, a composition)
        }
        Translate(xEvent);
    }
    if (m_Pending.empty()) {
        m_Wait.Clear(); // everything queued has been read
        return false;
    }
    event = std::move(m_Pending.front());
    m_Pending.pop_front();
    return true;
}

void X11Backend::Push(EventKind kind, TopLevelId window) {
    Event event;
    event.kind = kind;
    event.window = window;
    m_Pending.push_back(std::move(event));
}

void X11Backend::Translate(XEvent& event) {
    if (event.type == MappingNotify) {
        m_Keyboard.KeyboardMappingChanged(event.xmapping);
        return;
    }
    const Window window = event.xany.window;
    if (window == m_Connection->Root()) {
        if (event.type == ClientMessage &&
            event.xclient.message_type == m_Connection->GetAtoms().manager) {
            m_Tray.ManagerAppeared(event.xclient);
            return;
        }
        const bool resized =
            event.type == ConfigureNotify && ScreenBounds(*m_Connection) != m_Screen;
        const bool newWorkArea = event.type == PropertyNotify &&
                                 event.xproperty.atom == m_Connection->GetAtoms().netWorkarea;
        if (resized || newWorkArea) {
            m_Screen = ScreenBounds(*m_Connection);
            Push(EventKind::DisplayChanged, 0);
        }
        return;
    }
    if (m_Tray.Owns(window)) {
        m_Tray.HandleEvent(event, m_Pending);
        return;
    }
    TopLevel* topLevel = FindByWindow(window);
    if (topLevel == nullptr) {
        return; // a window destroyed since, or not one of ours
    }
    const Atoms& atoms = m_Connection->GetAtoms();
    switch (event.type) {
    case KeyPress:
    case KeyRelease:
        m_Keyboard.Translate(event.xkey, topLevel->InputContext(), topLevel->Id(), m_Pending);
        break;
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
    case LeaveNotify:
        TranslatePointer(event, *topLevel);
        break;
    case Expose: {
        const Rect area =
            RectOf(event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height);
        topLevel->GetPresenter().Repaint(area);
        Push(EventKind::Exposed, topLevel->Id());
        m_Pending.back().bounds = area;
        break;
    }
    case ConfigureNotify:
        TranslateConfigure(event.xconfigure, *topLevel);
        break;
    case FocusIn:
    case FocusOut:
        TranslateFocus(event.xfocus, *topLevel);
        break;
    case MapNotify:
        TranslateMapped(*topLevel);
        break;
    case PropertyNotify:
        if (event.xproperty.atom == atoms.wmState) {
            TranslateWindowState(*topLevel);
        } else if (event.xproperty.atom == atoms.netWmState) {
            TranslateMaximized(*topLevel, true);
        }
        break;
    case ClientMessage:
        if (event.xclient.message_type == atoms.wmProtocols && event.xclient.format == 32 &&
            static_cast<Atom>(event.xclient.data.l[0]) == atoms.wmDeleteWindow) {
            Push(EventKind::CloseRequest, topLevel->Id());
        }
        break;
    default:
        break;
    }
}

void X11Backend::TranslatePointer(XEvent& event, TopLevel& topLevel) {
    Display* display = m_Connection->GetDisplay();
    Event pointer;
    pointer.window = topLevel.Id();
    switch (event.type) {
    case MotionNotify: {
        // Only the latest of a run of motions matters; the rest would just delay the core.
        XEvent next{};
        while (XEventsQueued(display, QueuedAlready) > 0) {
            XPeekEvent(display, &next);
            if (next.type != MotionNotify || next.xmotion.window != event.xmotion.window) {
                break;
            }
            XNextEvent(display, &event);
        }
        pointer.kind = EventKind::PointerMove;
        pointer.position = {event.xmotion.x_root, event.xmotion.y_root};
        pointer.modifiers = ModifiersFromState(event.xmotion.state);
        pointer.timeMs = static_cast<std::uint32_t>(event.xmotion.time);
        break;
    }
    case ButtonPress:
    case ButtonRelease: {
        const XButtonEvent& button = event.xbutton;
        pointer.position = {button.x_root, button.y_root};
        pointer.modifiers = ModifiersFromState(button.state);
        pointer.timeMs = static_cast<std::uint32_t>(button.time);
        const bool press = event.type == ButtonPress;
        if (button.button == kWheelUp || button.button == kWheelDown) {
            if (!press) {
                return; // a notch is a press and release; the press counts it
            }
            pointer.kind = EventKind::Wheel;
            pointer.wheelDelta = button.button == kWheelUp ? kWheelNotch : -kWheelNotch;
            break;
        }
        if (button.button == Button1) {
            pointer.button = PointerButton::Left;
        } else if (button.button == Button2) {
            pointer.button = PointerButton::Middle;
        } else if (button.button == Button3) {
            pointer.button = PointerButton::Right;
        } else {
            return; // horizontal wheel and extra buttons have no meaning here
        }
        pointer.kind = press ? EventKind::ButtonDown : EventKind::ButtonUp;
        break;
    }
    case LeaveNotify:
        // Leaving into a child, or the leave that a grab itself causes, is not leaving.
        if (event.xcrossing.mode != NotifyNormal || event.xcrossing.detail == NotifyInferior) {
            return;
        }
        pointer.kind = EventKind::PointerLeave;
        pointer.position = {event.xcrossing.x_root, event.xcrossing.y_root};
        pointer.timeMs = static_cast<std::uint32_t>(event.xcrossing.time);
        break;
    default:
        return;
    }
    m_Pending.push_back(std::move(pointer));
}

void X11Backend::TranslateConfigure(const XConfigureEvent& event, TopLevel& topLevel) {
    int x = event.x;
    int y = event.y;
    // A real ConfigureNotify is relative to the parent, which a reparenting manager's frame
    // is; only the synthetic one a manager sends carries root coordinates.
    if (!event.send_event) {
        Window child = None;
        XTranslateCoordinates(m_Connection->GetDisplay(), topLevel.GetWindow(),
                              m_Connection->Root(), 0, 0, &x, &y, &child);
    }
    const Rect bounds = RectOf(x, y, event.width, event.height);
    // A manager that maximizes a window may size it before it says so; the state goes first, so
    // that the size arrives for a maximized window and the normal bounds stay what they were.
    TranslateMaximized(topLevel, false);
    if (topLevel.NoteConfigured(bounds, event.serial)) {
        Push(EventKind::Configured, topLevel.Id());
        m_Pending.back().bounds = bounds;
    }
}

void X11Backend::TranslateFocus(const XFocusChangeEvent& event, TopLevel& topLevel) {
    // Focus moving among our own subwindows, following the pointer, or borrowed by a keyboard
    // grab does not change which top-level has the keyboard.
    if (event.mode == NotifyGrab || event.mode == NotifyUngrab || event.detail == NotifyInferior ||
        event.detail == NotifyPointer) {
        return;
    }
    const TopLevelId id = topLevel.Id();
    if (event.type == FocusIn) {
        if (m_Focus == id) {
            return;
        }
        m_Focus = id;
        if (topLevel.InputContext() != nullptr) {
            XSetICFocus(topLevel.InputContext());
        }
        Push(EventKind::FocusGained, id);
        return;
    }
    if (m_Focus != id) {
        return;
    }
    m_Focus = 0;
    if (topLevel.InputContext() != nullptr) {
        XUnsetICFocus(topLevel.InputContext());
    }
    Push(EventKind::FocusLost, id);
}

void X11Backend::TranslateMapped(TopLevel& topLevel) {
    if (topLevel.ActivateOnMap()) {
        topLevel.SetActivateOnMap(false);
        Activate(topLevel.Id());
    }
}

// EWMH: the manager keeps _NET_WM_STATE; only a change we did not ask for is news.
void X11Backend::TranslateMaximized(TopLevel& topLevel, bool propertyChanged) {
    // A manager may drop the state of a window it no longer shows; that is not a restore.
    if (!topLevel.Mapped()) {
        return;
    }
    const bool maximized = ReadMaximized(*m_Connection, topLevel.GetWindow());
    if (maximized == topLevel.Maximized() && !topLevel.MaximizeAsked()) {
        return;
    }
    if (!ManagerMaximizes(*m_Connection) || !topLevel.NoteMaximized(maximized, propertyChanged)) {
        return;
    }
    Push(EventKind::Maximized, topLevel.Id());
    m_Pending.back().maximized = maximized;
}

// ICCCM: the manager keeps WM_STATE (state, icon window) on each client it manages.
void X11Backend::TranslateWindowState(TopLevel& topLevel) {
    const Atom wmState = m_Connection->GetAtoms().wmState;
    const std::vector<long> state = m_Connection->ReadLongs(topLevel.GetWindow(), wmState, wmState);
    if (state.empty()) {
        return;
    }
    const bool iconic = state[0] == IconicState;
    if (iconic == topLevel.Iconic() || state[0] == WithdrawnState) {
        return;
    }
    topLevel.SetIconic(iconic);
    Push(iconic ? EventKind::Iconified : EventKind::Deiconified, topLevel.Id());
}

} // namespace backend::x11
