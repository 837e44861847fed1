// Top-level windows as the window system sees them: shape, geometry, properties, requests.
#include "tests/x11/x11_fixture.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <poll.h>

#include <algorithm>
#include <array>
#include <string>

namespace x11test {
namespace {

using backend::EventKind;
using backend::Rect;

// Colours are 0xRRGGBB, the form ScreenPixel returns.
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;

// Reads up to 1<<20 items of a 32-bit property, which Xlib hands back one per long. A missing
// property, another format or a mismatched type yields an empty vector.
std::vector<long> ReadLongs(Display* display, Window window, const char* name, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 20, False, type,
                       &actualType, &format, &count, &remaining, &data);
    // Any data returned must still be freed, even when the format check rejects it.
    if (data != nullptr && format == 32) {
        const auto* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return values;
}

// Any property type is accepted, and count is taken as the byte length, which holds for the 8-bit
// text properties read here.
std::string ReadString(Display* display, Window window, const char* name) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 16, False,
                       AnyPropertyType, &actualType, &format, &count, &remaining, &data);
    std::string text;
    if (data != nullptr) {
        text.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return text;
}

// XGetGeometry gives the position relative to the parent. Translating the window's origin to the
// root gives screen coordinates even if a manager reparented it. For example, 200x100 at (40,30)
// becomes {40,30,240,130}.
Rect ScreenGeometry(Display* display, Window window) {
    Window root = None;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth);
    Window child = None;
    XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
    return {x, y, x + static_cast<int>(width), y + static_cast<int>(height)};
}

// A stand-in EWMH manager on the probe connection: the check window that says a manager runs,
// and (when `redirect`) the root's redirection, so that maps and client requests come to it.
class StandInManager {
public:
    // `supported`: what it lists in _NET_SUPPORTED; a stacking manager minimizes windows.
    StandInManager(Display* display, bool redirect,
                   std::initializer_list<const char*> supported = {"_NET_WM_ACTION_MINIMIZE"})
        : m_Display(display) {
        const Window root = DefaultRootWindow(display);
        std::vector<long> atoms;
        for (const char* name : supported) {
            atoms.push_back(static_cast<long>(XInternAtom(display, name, False)));
        }
        XChangeProperty(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(atoms.data()),
                        static_cast<int>(atoms.size()));
        // The check window's id is stored both on the root and on the check window itself. That
        // pair is how a client tells a running manager from leftover properties.
        m_Check = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
        const Atom checkAtom = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
        const long value = static_cast<long>(m_Check);
        for (Window window : {root, m_Check}) {
            XChangeProperty(display, window, checkAtom, XA_WINDOW, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&value), 1);
        }
        if (redirect) {
            // Only one client can select SubstructureRedirect on the root. With it, the backend's
            // maps become MapRequest events for the probe instead of taking effect.
            XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
        }
        // Everything is on the server before the backend is asked anything.
        XSync(display, False);
    }
    ~StandInManager() {
        const Window root = DefaultRootWindow(m_Display);
        // Deselecting drops the redirect, so the next test's windows map directly again.
        XSelectInput(m_Display, root, NoEventMask);
        if (m_Check != None) {
            XDestroyWindow(m_Display, m_Check);
        }
        // Deletes the work-area and desktop properties a test may have set too, so later tests see
        // a screen with no manager.
        for (const char* name : {"_NET_SUPPORTING_WM_CHECK", "_NET_WORKAREA",
                                 "_NET_CURRENT_DESKTOP", "_NET_SUPPORTED"}) {
            XDeleteProperty(m_Display, root, XInternAtom(m_Display, name, False));
        }
        XSync(m_Display, False);
    }
    StandInManager(const StandInManager&) = delete;
    StandInManager& operator=(const StandInManager&) = delete;

    // The manager exits without cleaning up after itself.
    void Exit() {
        // Only the check window goes and the root's properties stay, which is a manager vanishing.
        // Clearing m_Check stops the destructor from destroying it a second time.
        XDestroyWindow(m_Display, m_Check);
        m_Check = None;
        XSync(m_Display, False);
    }

private:
    Display* m_Display;
    Window m_Check = None;
};

TEST_F(X11Test, ShapedWindowShowsOnlyItsRegion) {
    const Rect under{100, 100, 300, 250};
    const Rect shaped{100, 100, 300, 250};
    ShowWindow(under, kBlue);
    // The shaped window has the same bounds as the blue one and is shown above it, so any pixel
    // outside the shape shows blue.
    const backend::TopLevelId id = m_Backend->CreateTopLevel(shaped);
    // An L: a full-width band on top and a narrow column on the left.
    const std::array<Rect, 2> region{Rect{0, 0, 200, 40}, Rect{0, 40, 50, 150}};
    m_Backend->SetShape(id, region);
    m_Backend->Show(id, false);
    Fill(id, shaped, kRed);
    SyncBackend();

    int count = 0;
    int ordering = 0;
    XRectangle* rects = XShapeGetRectangles(m_Probe, id, ShapeBounding, &count, &ordering);
    ASSERT_NE(rects, nullptr);
    std::vector<Rect> got;
    // The server may return the rectangles in any order, so each is searched for instead of
    // comparing sequences.
    for (int i = 0; i < count; ++i) {
        got.push_back(
            {rects[i].x, rects[i].y, rects[i].x + rects[i].width, rects[i].y + rects[i].height});
    }
    XFree(rects);
    ASSERT_EQ(got.size(), 2U);
    EXPECT_TRUE(std::ranges::find(got, region[0]) != got.end());
    EXPECT_TRUE(std::ranges::find(got, region[1]) != got.end());

    struct Probe {
        int x, y;
        std::uint32_t colour;
    };
    // Screen coordinates are window coordinates plus 100. (299,139) is the band's last pixel and
    // (149,249) the column's. (150,140) is just right of the column below the band, so it must
    // show the blue window.
    const std::array probes{
        Probe{105, 105, kRed},  Probe{299, 139, kRed},  Probe{149, 249, kRed},
        Probe{150, 140, kBlue}, Probe{299, 249, kBlue}, Probe{200, 200, kBlue},
    };
    for (const Probe& probe : probes) {
        EXPECT_EQ(ScreenPixel(probe.x, probe.y), probe.colour) << probe.x << "," << probe.y;
    }

    // An empty region removes the shape, so (200,200), outside the old L, must now show the red
    // window.
    m_Backend->SetShape(id, {});
    Drain(); // the uncovered part is exposed and repainted from the backend's copy
    EXPECT_EQ(ScreenPixel(200, 200), kRed) << "an empty shape removes the shape";
}

TEST_F(X11Test, RequestedBoundsLandWhereAsked) {
    const backend::TopLevelId id = ShowWindow({40, 30, 240, 130}, kRed);
    // The TopLevelId is passed straight to Xlib as the window.
    EXPECT_EQ(ScreenGeometry(m_Probe, id), (Rect{40, 30, 240, 130}));

    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(m_Probe, id, &hints, &supplied));
    // Both position flags are set, telling a manager the position was chosen on purpose.
    EXPECT_TRUE(hints.flags & USPosition);
    EXPECT_TRUE(hints.flags & PPosition);

    // Includes an origin partly off the screen and a window as large as the whole 1280x1024
    // screen.
    const std::array<Rect, 3> moves{Rect{500, 400, 620, 480}, Rect{-20, -10, 80, 90},
                                    Rect{0, 0, 1280, 1024}};
    for (const Rect& bounds : moves) {
        m_Backend->SetBounds(id, bounds);
        SyncBackend();
        EXPECT_EQ(ScreenGeometry(m_Probe, id), bounds);
        ASSERT_TRUE(XGetWMNormalHints(m_Probe, id, &hints, &supplied));
        // The normal hints are rewritten on every move, so a manager reading them sees the new
        // position and size.
        EXPECT_EQ(hints.x, bounds.left);
        EXPECT_EQ(hints.height, bounds.Height());
    }
    // Our own requests are no news to the core.
    for (const backend::Event& event : Drain()) {
        EXPECT_NE(event.kind, EventKind::Configured);
    }

    // A move by someone else (a manager, another client) is reported with root coordinates.
    XMoveResizeWindow(m_Probe, id, 333, 222, 100, 50);
    SyncProbe();
    const auto configured =
        WaitFor([](const backend::Event& event) { return event.kind == EventKind::Configured; });
    ASSERT_TRUE(configured.has_value());
    EXPECT_EQ(configured->window, id);
    EXPECT_EQ(configured->bounds, (Rect{333, 222, 433, 272}));
}

TEST_F(X11Test, WindowManagerSeesTitleIconAndNoDecoration) {
    const backend::TopLevelId id = m_Backend->CreateTopLevel({10, 10, 110, 60});
    // _NET_WM_NAME carries any text; WM_NAME, for older managers, Latin-1 where it suffices.
    m_Backend->SetTitle(id, "Upgrade \xE2\x80\x94 caf\xC3\xA9");
    SyncBackend();
    EXPECT_EQ(ReadString(m_Probe, id, "_NET_WM_NAME"), "Upgrade \xE2\x80\x94 caf\xC3\xA9");
    m_Backend->SetTitle(id, "Mise \xC3\xA0 jour");
    SyncBackend();
    EXPECT_EQ(ReadString(m_Probe, id, "_NET_WM_NAME"), "Mise \xC3\xA0 jour");
    XTextProperty name{};
    ASSERT_TRUE(XGetWMName(m_Probe, id, &name));
    // The second title fits Latin-1, so WM_NAME is an XA_STRING in which the two UTF-8 bytes
    // \xC3\xA0 become the single byte \xE0.
    EXPECT_EQ(name.encoding, XA_STRING);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(name.value), name.nitems),
              "Mise \xE0 jour");
    XFree(name.value);

    // Alpha varies from opaque to half to clear, so the test shows the values are stored
    // unchanged.
    const std::array<std::uint32_t, 6> icon{0xFF112233, 0x80445566, 0x00778899,
                                            0xFFAABBCC, 0xFFDDEEFF, 0xFF000000};
    m_Backend->SetIcon(id, {icon.data(), 3, 2, 3});
    SyncBackend();
    const std::vector<long> iconData = ReadLongs(m_Probe, id, "_NET_WM_ICON", XA_CARDINAL);
    // _NET_WM_ICON is the width, then the height, then one ARGB value per pixel: 2 + 3*2 = 8
    // values.
    ASSERT_EQ(iconData.size(), 2 + icon.size());
    EXPECT_EQ(iconData[0], 3);
    EXPECT_EQ(iconData[1], 2);
    for (std::size_t i = 0; i < icon.size(); ++i) {
        EXPECT_EQ(static_cast<std::uint32_t>(iconData[2 + i]), icon[i]);
    }

    const Atom motifAtom = XInternAtom(m_Probe, "_MOTIF_WM_HINTS", False);
    const std::vector<long> motif = ReadLongs(m_Probe, id, "_MOTIF_WM_HINTS", motifAtom);
    ASSERT_GE(motif.size(), 3U);
    // In the Motif hints, bit 2 of the flags says the decorations field (index 2) is meaningful,
    // and 0 there asks for no decoration.
    EXPECT_TRUE(motif[0] & 2) << "the decorations field is set";
    EXPECT_EQ(motif[2], 0) << "and asks for none";

    Atom* protocols = nullptr;
    int protocolCount = 0;
    // Listing WM_DELETE_WINDOW in WM_PROTOCOLS lets a close reach the program as a message, which
    // is what SendCloseRequest below exercises.
    ASSERT_TRUE(XGetWMProtocols(m_Probe, id, &protocols, &protocolCount));
    const Atom deleteWindow = XInternAtom(m_Probe, "WM_DELETE_WINDOW", False);
    EXPECT_TRUE(std::find(protocols, protocols + protocolCount, deleteWindow) !=
                protocols + protocolCount);
    XFree(protocols);
}

TEST_F(X11Test, CloseRequestAndIconifyWithoutManager) {
    const backend::TopLevelId id = ShowWindow({10, 10, 110, 60}, kRed);
    SendCloseRequest(id);
    const auto close =
        WaitFor([](const backend::Event& event) { return event.kind == EventKind::CloseRequest; });
    ASSERT_TRUE(close.has_value());
    EXPECT_EQ(close->window, id);

    // Nobody would act on an iconify request, so the window leaves the screen by itself.
    m_Backend->Iconify(id);
    SyncBackend();
    // The zero timeout means the descriptor must already be readable: a loop sleeping on EventFd
    // has to wake for the Iconified event.
    pollfd descriptor{m_Backend->EventFd(), POLLIN, 0};
    EXPECT_EQ(poll(&descriptor, 1, 0), 1) << "the loop must learn of the event";
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_Probe, id, &attributes);
    // With no manager the backend unmaps the window itself.
    EXPECT_EQ(attributes.map_state, IsUnmapped);
    ASSERT_TRUE(WaitFor([](const backend::Event& e) { return e.kind == EventKind::Iconified; }));
    // Show maps it again and must report Deiconified.
    m_Backend->Show(id, false);
    SyncBackend();
    XGetWindowAttributes(m_Probe, id, &attributes);
    EXPECT_EQ(attributes.map_state, IsViewable);
    ASSERT_TRUE(WaitFor([](const backend::Event& e) { return e.kind == EventKind::Deiconified; }));
}

TEST_F(X11Test, StackingAndHiding) {
    const backend::TopLevelId lower = ShowWindow({100, 100, 200, 200}, kRed);
    const backend::TopLevelId upper = ShowWindow({150, 150, 250, 250}, kBlue);
    const backend::TopLevelId top = ShowWindow({600, 600, 700, 700}, 0x00FF00);
    ASSERT_EQ(ScreenPixel(175, 175), kBlue);

    // PlaceAbove(a, b) puts a just above b. A second argument of 0 raises the window over all
    // others, as the blue pixel after 567 shows.
    m_Backend->PlaceAbove(lower, upper);
    Drain();
    EXPECT_EQ(ScreenPixel(175, 175), kRed);
    m_Backend->PlaceAbove(upper, 0);
    Drain();
    EXPECT_EQ(ScreenPixel(175, 175), kBlue);
    // Directly above: still below the window that was on top of both.
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    // XQueryTree lists children from bottom to top. After top is raised, lower placed above upper
    // must land between upper and top, not over top.
    m_Backend->PlaceAbove(top, 0);
    m_Backend->PlaceAbove(lower, upper);
    SyncBackend();
    ASSERT_TRUE(XQueryTree(m_Probe, m_Root, &root, &parent, &children, &count));
    const std::vector<Window> order(children, children + count);
    XFree(children);
    const auto position = [&order](Window window) { return std::ranges::find(order, window); };
    EXPECT_LT(position(upper), position(lower));
    EXPECT_LT(position(lower), position(top));

    m_Backend->Hide(lower);
    m_Backend->Hide(upper);
    Drain();
    // With both windows hidden, the pixel shows neither colour.
    EXPECT_NE(ScreenPixel(175, 175), kBlue);
    EXPECT_NE(ScreenPixel(175, 175), kRed);
}

TEST_F(X11Test, WorkAreaIsTheScreenWithoutManagerAndTheManagersWithOne) {
    EXPECT_EQ(m_Backend->ScreenRect(), (Rect{0, 0, 1280, 1024}));
    EXPECT_EQ(m_Backend->WorkArea(), (Rect{0, 0, 1280, 1024}));

    // A manager with a work area for two desktops, the second of which is on.
    StandInManager manager(m_Probe, false);
    // _NET_WORKAREA holds x, y, width and height per desktop. Desktop 1 selects {0,30,1280,964},
    // which is {0,30,1280,994} as a Rect.
    const std::array<long, 8> areas{0, 0, 1280, 1024, 0, 30, 1280, 964};
    XChangeProperty(m_Probe, m_Root, XInternAtom(m_Probe, "_NET_WORKAREA", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(areas.data()), 8);
    const long desktop = 1;
    XChangeProperty(m_Probe, m_Root, XInternAtom(m_Probe, "_NET_CURRENT_DESKTOP", False),
                    XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&desktop), 1);
    SyncProbe();
    EXPECT_EQ(m_Backend->WorkArea(), (Rect{0, 30, 1280, 994}));
    EXPECT_TRUE(WaitFor(
        [](const backend::Event& event) { return event.kind == EventKind::DisplayChanged; }));

    // The manager exits and leaves its properties behind: they no longer count.
    manager.Exit();
    // The check window is gone, so the leftover _NET_WORKAREA is ignored and the whole screen is
    // reported.
    EXPECT_EQ(m_Backend->WorkArea(), (Rect{0, 0, 1280, 1024}));
}

TEST_F(X11Test, UnderAManagerRequestsGoToTheManager) {
    // Redirect is on, so the backend's map becomes a MapRequest at the probe.
    StandInManager manager(m_Probe, true);
    const backend::TopLevelId id = m_Backend->CreateTopLevel({10, 10, 110, 60});
    m_Backend->Show(id, true);
    m_Backend->Flush();

    XEvent event{};
    ASSERT_TRUE(WaitForProbeEvent(m_Root, MapRequest, event));
    EXPECT_EQ(event.xmaprequest.window, id);
    // The manager maps the window; only then does the backend ask for activation.
    XMapWindow(m_Probe, id);
    SyncProbe();
    Drain();
    ASSERT_TRUE(WaitForProbeEvent(id, ClientMessage, event));
    EXPECT_EQ(event.xclient.message_type, XInternAtom(m_Probe, "_NET_ACTIVE_WINDOW", False));
    // The source value 1 marks the activation request as coming from an application.
    EXPECT_EQ(event.xclient.data.l[0], 1) << "from an application";

    m_Backend->Iconify(id);
    m_Backend->Flush();
    ASSERT_TRUE(WaitForProbeEvent(id, ClientMessage, event));
    // With a manager that lists _NET_WM_ACTION_MINIMIZE, iconifying is a WM_CHANGE_STATE request
    // with IconicState, not an unmap.
    EXPECT_EQ(event.xclient.message_type, XInternAtom(m_Probe, "WM_CHANGE_STATE", False));
    EXPECT_EQ(event.xclient.data.l[0], IconicState);

    // The manager's answer, WM_STATE, is what the core hears of.
    const Atom wmState = XInternAtom(m_Probe, "WM_STATE", False);
    for (const auto& [state, kind] : {std::pair{IconicState, EventKind::Iconified},
                                      std::pair{NormalState, EventKind::Deiconified}}) {
        // WM_STATE is the state followed by an icon window, here None. Each state set by the
        // manager must produce the matching event for this window.
        const std::array<long, 2> value{state, static_cast<long>(None)};
        XChangeProperty(m_Probe, id, wmState, wmState, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(value.data()), 2);
        SyncProbe();
        const auto reported = WaitFor([](const backend::Event& e) {
            return e.kind == EventKind::Iconified || e.kind == EventKind::Deiconified;
        });
        ASSERT_TRUE(reported.has_value());
        EXPECT_EQ(reported->kind, kind);
        EXPECT_EQ(reported->window, id);
    }
}

// A tiling manager ignores iconify requests: none is sent, and the core hears at once that the
// window stays.
TEST_F(X11Test, AManagerThatDoesNotMinimizeAnswersTheRequestAtOnce) {
    // This manager's _NET_SUPPORTED lacks _NET_WM_ACTION_MINIMIZE.
    StandInManager manager(m_Probe, false, {"_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"});
    const backend::TopLevelId id = ShowWindow({10, 10, 60, 60}, kRed);
    m_Backend->Iconify(id);
    m_Backend->Flush();
    const auto reported = WaitFor([](const backend::Event& e) {
        return e.kind == EventKind::Iconified || e.kind == EventKind::Deiconified;
    });
    ASSERT_TRUE(reported.has_value());
    // The first state event must be Deiconified, and the window must stay mapped.
    EXPECT_EQ(reported->kind, EventKind::Deiconified);
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_Probe, id, &attributes);
    EXPECT_EQ(attributes.map_state, IsViewable) << "the window left the screen";
}

// Maximized goes both ways: the program's request as _NET_WM_STATE, and the manager's own change
// of the property as news; the manager's answer to our own request is not news.
TEST_F(X11Test, MaximizedStateGoesBothWaysThroughTheManager) {
    StandInManager manager(m_Probe, true,
                           {"_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT",
                            "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_ACTION_MINIMIZE"});
    const backend::TopLevelId id = m_Backend->CreateTopLevel({10, 10, 110, 60});
    m_Backend->Show(id, false);
    m_Backend->Flush();
    XEvent event{};
    ASSERT_TRUE(WaitForProbeEvent(m_Root, MapRequest, event));
    XMapWindow(m_Probe, id);
    SyncProbe();
    // The map request is answered by mapping, as a manager would, and the resulting events are
    // drained.
    Drain();

    const Atom netWmState = XInternAtom(m_Probe, "_NET_WM_STATE", False);
    const std::array<long, 2> maximized{
        static_cast<long>(XInternAtom(m_Probe, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
        static_cast<long>(XInternAtom(m_Probe, "_NET_WM_STATE_MAXIMIZED_HORZ", False))};
    m_Backend->SetMaximized(id, true);
    m_Backend->Flush();
    ASSERT_TRUE(WaitForProbeEvent(id, ClientMessage, event));
    EXPECT_EQ(event.xclient.message_type, netWmState);
    // In a _NET_WM_STATE request, l[0] of 1 adds the states named in l[1] and l[2].
    EXPECT_EQ(event.xclient.data.l[0], 1) << "add";
    EXPECT_EQ(event.xclient.data.l[1], maximized[0]);
    EXPECT_EQ(event.xclient.data.l[2], maximized[1]);

    // The manager does as asked: no news.
    XChangeProperty(m_Probe, id, netWmState, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(maximized.data()), 2);
    SyncProbe();
    // Then gives the size back on its own (its maximize command): news.
    XChangeProperty(m_Probe, id, netWmState, XA_ATOM, 32, PropModeReplace, nullptr, 0);
    SyncProbe();
    const auto reported =
        WaitFor([](const backend::Event& e) { return e.kind == EventKind::Maximized; });
    ASSERT_TRUE(reported.has_value());
    EXPECT_FALSE(reported->maximized) << "the manager's answer to our request came back as news";
    EXPECT_EQ(reported->window, id);
}

TEST_F(X11Test, BadRequestsAreHarmless) {
    const backend::TopLevelId id = ShowWindow({10, 10, 60, 60}, kRed);
    const std::array<std::uint32_t, 4> pixels{};
    // 12345 is not a window this backend created.
    const backend::TopLevelId unknown = 12345;
    m_Backend->Present(unknown, {pixels.data(), 2, 2, 2}, {0, 0, 2, 2});
    m_Backend->Present(id, {nullptr, 50, 50, 50}, {0, 0, 50, 50});
    m_Backend->Present(id, {pixels.data(), 2, 2, 1}, {0, 0, 2, 2}); // stride below width
    // Each call below is out of range or invalid. The test passes if the backend survives them and
    // the window shown at the end still appears.
    m_Backend->Present(id, {pixels.data(), 2, 2, 2}, {-100, -100, 100000, 100000});
    m_Backend->SetBounds(id, {50, 50, 40, 40}); // inverted: becomes the smallest window
    m_Backend->SetBounds(id, {-2000000000, 0, 2000000000, 2000000000});
    // A size of 1<<30 is far beyond what an X window can have.
    m_Backend->DestroyTopLevel(m_Backend->CreateTopLevel({0, 0, 1 << 30, 1 << 30}));
    m_Backend->SetShape(id, std::array{Rect{5, 5, 5, 5}, Rect{100000, 0, -3, 2}});
    m_Backend->SetIcon(id, {pixels.data(), 100000, 100000, 100000});
    m_Backend->XorOutline({10, 10, 5, 5}, 3);
    m_Backend->XorOutline({10, 10, 50, 50}, -1);
    m_Backend->GrabPointer(unknown);
    m_Backend->PlaceAbove(id, unknown);
    m_Backend->Activate(unknown);
    m_Backend->DestroyTopLevel(unknown);
    m_Backend->SetCursor(static_cast<backend::PointerShape>(200));
    // The same window is destroyed twice.
    m_Backend->DestroyTopLevel(id);
    m_Backend->DestroyTopLevel(id);
    // The connection survived all of it.
    ShowWindow({10, 10, 60, 60}, kBlue);
    // A new window still reaches the screen, so the backend's connection is still usable.
    EXPECT_EQ(ScreenPixel(30, 30), kBlue);
}

// Xlib reads events into its own queue while it waits for a reply; the loop's descriptor must
// still say that they wait, or the loop would sleep on them.
TEST_F(X11Test, EventsReadDuringAReplyStillWakeTheLoop) {
    const backend::TopLevelId id = ShowWindow({10, 10, 110, 60}, kRed);
    Drain();
    SendCloseRequest(id);
    (void)m_Backend->PointerPosition(); // the event arrives before this reply

    pollfd descriptor{m_Backend->EventFd(), POLLIN, 0};
    // EventFd must still be readable, although the close request is already queued inside Xlib.
    ASSERT_EQ(poll(&descriptor, 1, 0), 1);
    backend::Event event;
    ASSERT_TRUE(m_Backend->NextEvent(event));
    EXPECT_EQ(event.kind, EventKind::CloseRequest);
    // Exactly one event was waiting, and once it is taken the descriptor must no longer be
    // readable.
    EXPECT_FALSE(m_Backend->NextEvent(event));
    EXPECT_EQ(poll(&descriptor, 1, 0), 0) << "nothing waits any more";
}

} // namespace
} // namespace x11test
