#include "platform/backend/x11/x11_connection.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/shape.h>

#include <array>
#include <cstdio>

namespace backend::x11 {

namespace {

// Xlib's default handler ends the process on any protocol error. Our requests can fail
// harmlessly (a window the manager already destroyed, focus on a window not yet viewable), so the
// error is reported and the program goes on.
int ReportError(Display* display, XErrorEvent* error) {
    std::array<char, 160> text{};
    XGetErrorText(display, error->error_code, text.data(), static_cast<int>(text.size()));
    std::fprintf(stderr, "x11: %s (request %d.%d)\n", text.data(), error->request_code,
                 error->minor_code);
    return 0;
}

void InternAtoms(Display* display, Atoms& atoms) {
    struct Entry {
        const char* name;
        Atom* atom;
    };
    const std::array entries{
        Entry{"WM_PROTOCOLS", &atoms.wmProtocols},
        Entry{"WM_DELETE_WINDOW", &atoms.wmDeleteWindow},
        Entry{"WM_STATE", &atoms.wmState},
        Entry{"_MOTIF_WM_HINTS", &atoms.motifWmHints},
        Entry{"UTF8_STRING", &atoms.utf8String},
        Entry{"_NET_WM_NAME", &atoms.netWmName},
        Entry{"_NET_WM_ICON_NAME", &atoms.netWmIconName},
        Entry{"_NET_WM_ICON", &atoms.netWmIcon},
        Entry{"_NET_WM_PID", &atoms.netWmPid},
        Entry{"_NET_WM_USER_TIME", &atoms.netWmUserTime},
        Entry{"_NET_ACTIVE_WINDOW", &atoms.netActiveWindow},
        Entry{"_NET_WORKAREA", &atoms.netWorkarea},
        Entry{"_NET_CURRENT_DESKTOP", &atoms.netCurrentDesktop},
        Entry{"_NET_SUPPORTING_WM_CHECK", &atoms.netSupportingWmCheck},
        Entry{"_NET_SUPPORTED", &atoms.netSupported},
        Entry{"_NET_WM_STATE", &atoms.netWmState},
        Entry{"_NET_WM_STATE_MAXIMIZED_VERT", &atoms.netWmStateMaximizedVert},
        Entry{"_NET_WM_STATE_MAXIMIZED_HORZ", &atoms.netWmStateMaximizedHorz},
        Entry{"_NET_WM_STATE_SKIP_TASKBAR", &atoms.netWmStateSkipTaskbar},
        Entry{"_NET_WM_ACTION_MINIMIZE", &atoms.netWmActionMinimize},
        Entry{"_NET_WM_WINDOW_TYPE", &atoms.netWmWindowType},
        Entry{"_NET_WM_WINDOW_TYPE_DIALOG", &atoms.netWmWindowTypeDialog},
        Entry{"_NET_WM_STRUT", &atoms.netWmStrut},
        Entry{"_NET_WM_STRUT_PARTIAL", &atoms.netWmStrutPartial},
        Entry{"_NET_SYSTEM_TRAY_OPCODE", &atoms.netSystemTrayOpcode},
        Entry{"_XEMBED_INFO", &atoms.xembedInfo},
        Entry{"MANAGER", &atoms.manager},
    };
    std::array<char*, entries.size()> names{};
    std::array<Atom, entries.size()> values{};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        names[i] = const_cast<char*>(entries[i].name); // Xlib's prototype lacks const
    }
    XInternAtoms(display, names.data(), static_cast<int>(names.size()), False, values.data());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        *entries[i].atom = values[i];
    }
}

} // namespace

std::unique_ptr<Connection> Connection::Open(const std::string& displayName) {
    DisplayPtr display(XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str()));
    if (!display) {
        return nullptr;
    }
    std::unique_ptr<Connection> connection(new Connection(std::move(display)));
    if (!connection->ChooseVisual()) {
        std::fprintf(stderr, "x11: the display offers no 24-bit true-colour visual\n");
        return nullptr;
    }
    return connection;
}

Connection::Connection(DisplayPtr display) : m_Display(std::move(display)) {
    Display* dpy = m_Display.get();
    XSetErrorHandler(ReportError);
    m_Screen = DefaultScreen(dpy);
    m_Root = RootWindow(dpy, m_Screen);
    int eventBase = 0;
    int errorBase = 0;
    m_HasShape = XShapeQueryExtension(dpy, &eventBase, &errorBase) != 0;
    // Shared memory only works when the server runs on this machine; a remote display
    // still answers the query, so the first attach is checked too (Presenter).
    m_HasShm = XShmQueryExtension(dpy) != 0;
    InternAtoms(dpy, m_Atoms);
}

Connection::~Connection() {
    if (m_OwnsColormap) {
        XFreeColormap(m_Display.get(), m_Colormap);
    }
}

// Our surfaces are 0x00RRGGBB words; a 24-bit true-colour visual with these masks takes them as
// they are, so presenting never converts pixels.
bool Connection::ChooseVisual() {
    Display* dpy = m_Display.get();
    const auto fits = [](const Visual* visual) {
        return visual->red_mask == 0xFF0000 && visual->green_mask == 0x00FF00 &&
               visual->blue_mask == 0x0000FF;
    };
    Visual* defaultVisual = DefaultVisual(dpy, m_Screen);
    if (DefaultDepth(dpy, m_Screen) == 24 && fits(defaultVisual)) {
        m_Visual = defaultVisual;
        m_Depth = 24;
        m_Colormap = DefaultColormap(dpy, m_Screen);
        return true;
    }
    XVisualInfo info{};
    if (XMatchVisualInfo(dpy, m_Screen, 24, TrueColor, &info) == 0 || !fits(info.visual)) {
        return false;
    }
    m_Visual = info.visual;
    m_Depth = 24;
    m_Colormap = XCreateColormap(dpy, m_Root, m_Visual, AllocNone);
    m_OwnsColormap = true;
    return true;
}

std::vector<long> Connection::ReadLongs(Window window, Atom property, Atom type) const {
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(m_Display.get(), window, property, 0, 1L << 16, False, type, &actualType,
                           &actualFormat, &count, &remaining, &data) == Success &&
        actualType == type && actualFormat == 32 && data != nullptr) {
        const auto* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return values;
}

// EWMH: the root names a check window whose own property names itself; a stale root property
// left by a manager that has exited names a window that no longer exists or does not point back.
Window Connection::WindowManagerCheck() const {
    const std::vector<long> rootValue = ReadLongs(m_Root, m_Atoms.netSupportingWmCheck, XA_WINDOW);
    if (rootValue.empty()) {
        return None;
    }
    const auto check = static_cast<Window>(rootValue[0]);
    const std::vector<long> checkValue = ReadLongs(check, m_Atoms.netSupportingWmCheck, XA_WINDOW);
    if (checkValue.empty() || static_cast<Window>(checkValue[0]) != check) {
        return None;
    }
    return check;
}

} // namespace backend::x11
