// What the window manager and our top-levels tell each other, in one place. Requests go out as
// the EWMH and ICCCM messages (`_NET_WM_STATE`, WM_CHANGE_STATE); what the manager decided comes
// back as properties (WM_STATE, `_NET_WM_STATE`) that are read here and turned into the
// backend's events by x11_events.cpp.
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend/x11/x11_connection.h"

#include <X11/Xlib.h>

#include <span>
#include <vector>

namespace backend::x11 {

// True when the running EWMH manager lists `atom` in `_NET_SUPPORTED`.
[[nodiscard]] bool ManagerSupports(const Connection& connection, Atom atom);

// Whether a request to iconify will be carried out: without an EWMH manager the backend hides
// the window itself; an EWMH manager that does not offer the minimize action (a tiling manager)
// ignores the request.
[[nodiscard]] bool ManagerIconifies(const Connection& connection);

// Whether the manager keeps `_NET_WM_STATE_MAXIMIZED_*` for its clients.
[[nodiscard]] bool ManagerMaximizes(const Connection& connection);

// Asks the manager to add or remove both maximized states of a mapped window.
void RequestMaximized(const Connection& connection, Window window, bool maximized);

// True when `_NET_WM_STATE` holds both maximized states.
[[nodiscard]] bool ReadMaximized(const Connection& connection, Window window);

// Marks an unmapped window as a box of `owner`: WM_TRANSIENT_FOR, the dialog type and no task
// bar entry.
void MarkAsBox(const Connection& connection, Window window, Window owner);

// The space a dock keeps free along each edge of the screen (`_NET_WM_STRUT_PARTIAL`'s first
// four values, or `_NET_WM_STRUT`).
struct Strut {
    long left = 0;
    long right = 0;
    long top = 0;
    long bottom = 0;
};

// The screen less every strut; the whole screen when the struts would leave nothing.
[[nodiscard]] Rect ScreenLessStruts(const Rect& screen, std::span<const Strut> struts);

// The struts of the windows on the screen: the root's children and, under a reparenting
// manager, their children.
[[nodiscard]] std::vector<Strut> ReadStruts(const Connection& connection);

} // namespace backend::x11
