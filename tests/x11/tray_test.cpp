// The notification-area icon with and without a tray on the screen.
#include "tests/x11/x11_fixture.h"

#include <X11/Xatom.h>

#include <array>

namespace x11test {
namespace {

TEST_F(X11Test, TrayIconNeedsATray) {
    const std::array<std::uint32_t, 4> icon{0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000};
    // No tray owns the selection here, so the 2x2 icon is expected to be refused with false.
    EXPECT_FALSE(m_Backend->SetTrayIcon({icon.data(), 2, 2, 2}, "Upgrade"));
}

TEST_F(X11Test, TrayIconAsksTheTrayToDockItsWindow) {
    // A stand-in tray: it owns the selection and reads the dock request.
    const Window tray = XCreateSimpleWindow(m_Probe, m_Root, 0, 0, 1, 1, 0, 0, 0);
    // Owning _NET_SYSTEM_TRAY_S0 makes this window the tray for screen 0. The sync makes the
    // ownership known to the server before the backend looks it up.
    XSetSelectionOwner(m_Probe, XInternAtom(m_Probe, "_NET_SYSTEM_TRAY_S0", False), tray,
                       CurrentTime);
    SyncProbe();

    std::array<std::uint32_t, 16 * 16> icon{};
    // Opaque green, so the icon can be recognized on screen after docking.
    icon.fill(0xFF00FF00);
    ASSERT_TRUE(m_Backend->SetTrayIcon({icon.data(), 16, 16, 16}, "Upgrade"));
    // The dock request must reach the server before the probe waits for it.
    m_Backend->Flush();

    XEvent request{};
    const Atom opcode = XInternAtom(m_Probe, "_NET_SYSTEM_TRAY_OPCODE", False);
    ASSERT_TRUE(WaitForProbeEvent(tray, ClientMessage, request));
    EXPECT_EQ(request.xclient.message_type, opcode);
    // The dock request carries the opcode 0 in l[1] and the window to embed in l[2].
    EXPECT_EQ(request.xclient.data.l[1], 0) << "SYSTEM_TRAY_REQUEST_DOCK";
    const auto iconWindow = static_cast<Window>(request.xclient.data.l[2]);

    const Atom xembed = XInternAtom(m_Probe, "_XEMBED_INFO", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // _XEMBED_INFO holds two 32-bit values, a version and then flags. Bit 0 of the flags asks the
    // embedder to map the window.
    ASSERT_EQ(XGetWindowProperty(m_Probe, iconWindow, xembed, 0, 2, False, xembed, &type, &format,
                                 &count, &remaining, &data),
              Success);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(count, 2U);
    EXPECT_EQ(reinterpret_cast<long*>(data)[1] & 1, 1) << "XEMBED_MAPPED";
    XFree(data);

    // The tray embeds and shows the window; a click on it is the tray icon's.
    XReparentWindow(m_Probe, iconWindow, tray, 0, 0);
    // The icon sits at the tray's origin, and the tray now spans 700..721 by 0..21, so the pointer
    // at (710,10) falls on it.
    XMoveResizeWindow(m_Probe, tray, 700, 0, 22, 22);
    XMapWindow(m_Probe, tray);
    XMapWindow(m_Probe, iconWindow);
    SyncProbe();
    MovePointer(710, 10);
    Click(Button3, true);
    Click(Button3, false);
    const auto click =
        WaitFor([](const backend::Event& e) { return e.kind == backend::EventKind::TrayIcon; });
    ASSERT_TRUE(click.has_value());
    EXPECT_EQ(click->button, backend::PointerButton::Right);
    // The click is reported in root coordinates, the same point the pointer was moved to.
    EXPECT_EQ(click->position, (backend::Point{710, 10}));
    SyncBackend();
    EXPECT_EQ(ScreenPixel(710, 10), 0x00FF00U);

    // The panel restarts: the old tray takes the icon window down with it, a new one announces
    // itself, and the icon moves in.
    XDestroyWindow(m_Probe, tray);
    SyncProbe();
    Drain();
    const Window newTray = XCreateSimpleWindow(m_Probe, m_Root, 0, 0, 1, 1, 0, 0, 0);
    const Atom selection = XInternAtom(m_Probe, "_NET_SYSTEM_TRAY_S0", False);
    // A new tray owns the selection and sends the MANAGER client message to the root, with the
    // selection atom in l[1] and the owner in l[2].
    XSetSelectionOwner(m_Probe, selection, newTray, CurrentTime);
    XEvent announcement{};
    announcement.xclient.type = ClientMessage;
    announcement.xclient.window = m_Root;
    announcement.xclient.message_type = XInternAtom(m_Probe, "MANAGER", False);
    announcement.xclient.format = 32;
    announcement.xclient.data.l[1] = static_cast<long>(selection);
    announcement.xclient.data.l[2] = static_cast<long>(newTray);
    XSendEvent(m_Probe, m_Root, False, StructureNotifyMask, &announcement);
    SyncProbe();
    Drain();
    ASSERT_TRUE(WaitForProbeEvent(newTray, ClientMessage, request));
    EXPECT_EQ(request.xclient.message_type, opcode);
    // The old icon window no longer exists, so the new dock request must name a different window.
    EXPECT_NE(static_cast<Window>(request.xclient.data.l[2]), iconWindow);

    m_Backend->RemoveTrayIcon();
    SyncBackend();
    XDestroyWindow(m_Probe, newTray);
    SyncProbe();
}

} // namespace
} // namespace x11test
