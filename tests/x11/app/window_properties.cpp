/*
 * Reads window-manager state back from the X server: ICCCM and EWMH properties of single windows,
 * and of the root (client stacking, work area, a running manager). Every property read goes
 * through one helper that fetches 32-bit items and frees Xlib's buffer, and any failure there
 * gives an empty vector, which callers turn into nullopt or false. When no usable work area is
 * published, one is worked out from the screen size minus the strips held by viewable docks.
 */
#include "tests/x11/app/window_properties.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace x11test {

namespace {

// Reads at most 4096 items from offset 0, and only of the requested type and of format 32; a
// missing property, another type or another format all give an empty vector. Xlib hands format-32
// items back as C longs, hence the cast.
std::vector<long> Longs(Display* display, Window window, const char* property, Atom type) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 4096, False,
                           type, &actualType, &format, &count, &after, &data) == Success &&
        format == 32 && data != nullptr) {
        const auto* v = reinterpret_cast<const long*>(data);
        values.assign(v, v + count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return values;
}

std::vector<Window> Children(Display* display, Window window) {
    Window root = 0;
    Window parent = 0;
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

bool IsDock(Display* display, Window window) {
    const std::vector<std::string> types = AtomNames(display, window, "_NET_WM_WINDOW_TYPE");
    return std::find(types.begin(), types.end(), "_NET_WM_WINDOW_TYPE_DOCK") != types.end();
}

} // namespace

// WM_STATE's first item is the ICCCM state (1 normal, 3 iconic); a window without the property
// gives nullopt.
std::optional<long> IcccmState(Display* display, Window window) {
    const std::vector<long> state =
        Longs(display, window, "WM_STATE", XInternAtom(display, "WM_STATE", False));
    if (state.empty()) {
        return std::nullopt;
    }
    return state.front();
}

std::vector<std::string> AtomNames(Display* display, Window window, const char* property) {
    std::vector<std::string> names;
    for (long atom : Longs(display, window, property, XA_ATOM)) {
        if (char* name = XGetAtomName(display, static_cast<Atom>(atom))) {
            names.emplace_back(name);
            XFree(name);
        }
    }
    return names;
}

bool NetMaximized(Display* display, Window window) {
    const std::vector<std::string> states = AtomNames(display, window, "_NET_WM_STATE");
    const auto has = [&states](const char* name) {
        return std::find(states.begin(), states.end(), name) != states.end();
    };
    // Both directions must be present, so a window maximized only vertically or only horizontally
    // counts as not maximized.
    return has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ");
}

std::optional<Window> TransientFor(Display* display, Window window) {
    Window owner = 0;
    if (XGetTransientForHint(display, window, &owner) == 0) {
        return std::nullopt;
    }
    return owner;
}

std::string ClassHint(Display* display, Window window) {
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint) == 0) {
        return {};
    }
    // Joined as "name/class", with a missing half left empty beside the slash; a window with no
    // WM_CLASS gives an empty string.
    std::string text = std::string(hint.res_name != nullptr ? hint.res_name : "") + "/" +
                       (hint.res_class != nullptr ? hint.res_class : "");
    XFree(hint.res_name);
    XFree(hint.res_class);
    return text;
}

std::vector<Window> ClientStacking(Display* display) {
    std::vector<Window> windows;
    for (long id :
         Longs(display, DefaultRootWindow(display), "_NET_CLIENT_LIST_STACKING", XA_WINDOW)) {
        windows.push_back(static_cast<Window>(id));
    }
    return windows;
}

std::optional<Area> PublishedWorkArea(Display* display) {
    const std::vector<long> published =
        Longs(display, DefaultRootWindow(display), "_NET_WORKAREA", XA_CARDINAL);
    // _NET_WORKAREA holds four values per desktop, and only the first desktop's x, y, width and
    // height are used.
    if (published.size() < 4) {
        return std::nullopt;
    }
    return Area{static_cast<int>(published[0]), static_cast<int>(published[1]),
                static_cast<int>(published[2]), static_cast<int>(published[3])};
}

// True as soon as the root carries _NET_SUPPORTING_WM_CHECK; the window it points to is not looked
// at.
bool WindowManagerRunning(Display* display) {
    return !Longs(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW)
                .empty();
}

Area DesktopWorkArea(Display* display) {
    const Window root = DefaultRootWindow(display);
    // A published area with zero width or height counts as absent and falls through to the
    // computation below.
    if (const std::optional<Area> published = PublishedWorkArea(display);
        published && published->width > 0 && published->height > 0) {
        return *published;
    }
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    int left = 0;
    int top = 0;
    int right = width;
    int bottom = height;
    // The root's children and their children are both candidates, so a dock held one level down
    // inside a frame is still seen.
    std::vector<Window> candidates = Children(display, root);
    for (Window frame : Children(display, root)) {
        for (Window child : Children(display, frame)) {
            candidates.push_back(child);
        }
    }
    for (Window window : candidates) {
        XWindowAttributes attributes{};
        if (!IsDock(display, window) || XGetWindowAttributes(display, window, &attributes) == 0 ||
            attributes.map_state != IsViewable) {
            continue;
        }
        int x = 0;
        int y = 0;
        Window child = 0;
        // The position is taken relative to the root, because the x and y in the attributes are
        // relative to the window's parent.
        XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
        // A dock along the full width keeps its strip at the top or the bottom; along the full
        // height, at the left or the right.
        if (attributes.width >= width) {
            // On a 1024 x 768 screen, a full-width dock at y 0 that is 30 high ends at 30 <= 384,
            // so top becomes 30; one at y 738 fails the test, so bottom becomes 738.
            if (y + attributes.height <= height / 2) {
                top = std::max(top, y + attributes.height);
            } else {
                bottom = std::min(bottom, y);
            }
        } else if (attributes.height >= height) {
            if (x + attributes.width <= width / 2) {
                left = std::max(left, x + attributes.width);
            } else {
                right = std::min(right, x);
            }
        }
    }
    // The edges become an origin and a size; with no docks this is the whole screen, such as {0,
    // 0, 1024, 768}.
    return {left, top, right - left, bottom - top};
}

} // namespace x11test
