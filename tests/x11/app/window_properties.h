// What the window manager and the X server hold for a window, read the way a desktop reads it:
// the ICCCM and EWMH properties that the tests of the window's states and boxes look at.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

namespace x11test {

// WM_STATE's state: 1 normal, 3 iconic; nothing when the manager keeps none.
[[nodiscard]] std::optional<long> IcccmState(Display* display, Window window);
// The atom names of `_NET_WM_STATE` (or another atom-list property).
[[nodiscard]] std::vector<std::string> AtomNames(Display* display, Window window,
                                                 const char* property);
// True when `_NET_WM_STATE` holds both maximized states.
[[nodiscard]] bool NetMaximized(Display* display, Window window);
[[nodiscard]] std::optional<Window> TransientFor(Display* display, Window window);
// WM_CLASS as "instance/class".
[[nodiscard]] std::string ClassHint(Display* display, Window window);
// `_NET_CLIENT_LIST_STACKING`, bottom first.
[[nodiscard]] std::vector<Window> ClientStacking(Display* display);
// The work area as a desktop sees it: `_NET_WORKAREA` when the manager publishes a usable one,
// else the screen less the dock windows (by their place on the screen, not their struts).
struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
[[nodiscard]] Area DesktopWorkArea(Display* display);
// The first desktop's `_NET_WORKAREA` as the manager publishes it; nothing when it publishes none.
[[nodiscard]] std::optional<Area> PublishedWorkArea(Display* display);
// A window manager has announced itself on the root window (`_NET_SUPPORTING_WM_CHECK`).
[[nodiscard]] bool WindowManagerRunning(Display* display);

} // namespace x11test
