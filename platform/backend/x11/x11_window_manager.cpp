/*
 * Reads and writes the EWMH and ICCCM state that a top-level shares with the window manager.
 * Capability checks read _NET_SUPPORTED on the root and report nothing when WindowManagerCheck
 * finds no manager. Maximizing is requested with a _NET_WM_STATE client message to the root and
 * read back from the window's own _NET_WM_STATE, always as the vertical and horizontal pair
 * together. Struts are gathered from the root's children and, one level further down, from their
 * children, then subtracted from a screen rectangle to give the work area.
 */
#include "platform/backend/x11/x11_window_manager.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <vector>

namespace backend::x11 {

namespace {

// _NET_WM_STATE client message actions.
constexpr long kStateRemove = 0;
// Action 1 adds a state, and source 1 marks the request as coming from a normal application.
constexpr long kStateAdd = 1;
constexpr long kSourceApplication = 1;

// Struts are read two levels down: a dock is a child of the root or of its manager's frame.
constexpr int kStrutDepth = 2;

// The list is copied so that the memory Xlib allocates is freed here in every case; a failed query
// gives an empty vector.
std::vector<Window> Children(Display* display, Window window) {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<Window> result;
    if (XQueryTree(display, window, &root, &parent, &children, &count) != 0 &&
        children != nullptr) {
        result.assign(children, children + count);
    }
    if (children != nullptr) {
        XFree(children);
    }
    return result;
}

void CollectStruts(const Connection& connection, Window window, int depth,
                   std::vector<Strut>& struts) {
    const Atoms& atoms = connection.GetAtoms();
    for (Window child : Children(connection.GetDisplay(), window)) {
        // _NET_WM_STRUT_PARTIAL is preferred, and the older _NET_WM_STRUT is read only when it has
        // fewer than four values. Only the first four values are kept: the left, right, top and
        // bottom widths.
        std::vector<long> values =
            connection.ReadLongs(child, atoms.netWmStrutPartial, XA_CARDINAL);
        if (values.size() < 4) {
            values = connection.ReadLongs(child, atoms.netWmStrut, XA_CARDINAL);
        }
        if (values.size() >= 4) {
            struts.push_back({values[0], values[1], values[2], values[3]});
        } else if (depth > 1) {
            CollectStruts(connection, child, depth - 1, struts);
        }
    }
}

} // namespace

bool ManagerSupports(const Connection& connection, Atom atom) {
    // When WindowManagerCheck finds no manager, the root's _NET_SUPPORTED is not read at all and
    // every capability reads as absent.
    const Window check = connection.WindowManagerCheck();
    if (check == None) {
        return false;
    }
    const std::vector<long> supported =
        connection.ReadLongs(connection.Root(), connection.GetAtoms().netSupported, XA_ATOM);
    return std::find(supported.begin(), supported.end(), static_cast<long>(atom)) !=
           supported.end();
}

bool ManagerIconifies(const Connection& connection) {
    if (connection.WindowManagerCheck() == None) {
        return true;
    }
    return ManagerSupports(connection, connection.GetAtoms().netWmActionMinimize);
}

bool ManagerMaximizes(const Connection& connection) {
    const Atoms& atoms = connection.GetAtoms();
    // Both atoms are required because requests and reads always use the pair together.
    return ManagerSupports(connection, atoms.netWmStateMaximizedVert) &&
           ManagerSupports(connection, atoms.netWmStateMaximizedHorz);
}

void RequestMaximized(const Connection& connection, Window window, bool maximized) {
    const Atoms& atoms = connection.GetAtoms();
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = atoms.netWmState;
    message.xclient.format = 32;
    message.xclient.data.l[0] = maximized ? kStateAdd : kStateRemove;
    message.xclient.data.l[1] = static_cast<long>(atoms.netWmStateMaximizedVert);
    message.xclient.data.l[2] = static_cast<long>(atoms.netWmStateMaximizedHorz);
    message.xclient.data.l[3] = kSourceApplication;
    // EWMH state requests go to the root with both substructure masks, where the manager
    // intercepts them; the window field names the client whose state changes.
    XSendEvent(connection.GetDisplay(), connection.Root(), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &message);
}

bool ReadMaximized(const Connection& connection, Window window) {
    const Atoms& atoms = connection.GetAtoms();
    const std::vector<long> states = connection.ReadLongs(window, atoms.netWmState, XA_ATOM);
    const auto has = [&states](Atom atom) {
        return std::find(states.begin(), states.end(), static_cast<long>(atom)) != states.end();
    };
    // A window maximized in only one direction reads as not maximized.
    return has(atoms.netWmStateMaximizedVert) && has(atoms.netWmStateMaximizedHorz);
}

void MarkAsBox(const Connection& connection, Window window, Window owner) {
    Display* display = connection.GetDisplay();
    const Atoms& atoms = connection.GetAtoms();
    XSetTransientForHint(display, window, owner);
    const long type = static_cast<long>(atoms.netWmWindowTypeDialog);
    XChangeProperty(display, window, atoms.netWmWindowType, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);
    // Before the first map the client writes its state itself; afterwards only the manager does.
    const long state = static_cast<long>(atoms.netWmStateSkipTaskbar);
    // PropModeReplace drops any states already on the window, leaving skip-taskbar as the only
    // one.
    XChangeProperty(display, window, atoms.netWmState, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&state), 1);
}

Rect ScreenLessStruts(const Rect& screen, std::span<const Strut> struts) {
    // A strut wider than the screen is nonsense from some client; it is capped.
    const auto side = [](long value, int length) {
        // Negative values count as 0, and values beyond the screen's length count as that length.
        return static_cast<int>(std::clamp<long>(value, 0, length));
    };
    Rect area = screen;
    for (const Strut& strut : struts) {
        // Each edge is measured from the screen's own edge, not from the area so far, so several
        // docks on one edge keep the widest: left struts of 50 and 70 on a screen at 0 give a left
        // edge of 70.
        area.left = std::max(area.left, screen.left + side(strut.left, screen.Width()));
        area.right = std::min(area.right, screen.right - side(strut.right, screen.Width()));
        area.top = std::max(area.top, screen.top + side(strut.top, screen.Height()));
        area.bottom = std::min(area.bottom, screen.bottom - side(strut.bottom, screen.Height()));
    }
    // When the struts meet or cross, the whole screen is returned instead: left 1000 and right
    // 1000 on a screen 1920 wide give left 1000 and right 920.
    return area.IsEmpty() ? screen : area;
}

std::vector<Strut> ReadStruts(const Connection& connection) {
    std::vector<Strut> struts;
    CollectStruts(connection, connection.Root(), kStrutDepth, struts);
    return struts;
}

} // namespace backend::x11
