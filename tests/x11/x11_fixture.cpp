/*
 * Sets up one Xvfb server per test suite, and for each test a separate Xlib "probe" connection
 * plus an X11 backend connected to that server. The probe injects pointer and key input through
 * XTest, sends window-manager messages and reads screen pixels from the root window, standing in
 * for the user. Waiting helpers poll either the backend's event descriptor or the probe's
 * connection descriptor against a deadline. SetUp skips the test when Xvfb is absent, checks for
 * XTest, then builds the backend; TearDown releases the backend before closing the probe.
 */
#include "tests/x11/x11_fixture.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <chrono>

namespace x11test {

std::unique_ptr<XvfbServer> X11Test::s_Server;

namespace {

// Caps WaitFor and WaitForProbeEvent, so a missing event fails the test instead of hanging it.
constexpr auto kEventDeadline = std::chrono::seconds(5);
// Drain stops once this many milliseconds pass with no event arriving.
constexpr int kQuietMs = 150;

} // namespace

void X11Test::SetUpTestSuite() {
    s_Server = std::make_unique<XvfbServer>();
}

void X11Test::TearDownTestSuite() {
    s_Server.reset();
}

void X11Test::SetUp() {
    if (!XvfbServer::Installed()) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    ASSERT_TRUE(s_Server->Running()) << "Xvfb did not start";
    m_Probe = XOpenDisplay(s_Server->Name().c_str());
    ASSERT_NE(m_Probe, nullptr);
    m_Root = DefaultRootWindow(m_Probe);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    // The input helpers MovePointer, Click and Key all depend on XTest, so a server without it
    // stops the test here.
    ASSERT_TRUE(XTestQueryExtension(m_Probe, &event, &error, &major, &minor));
    // Shared-memory presenting is the default; a test calls MakeBackend(false) to present without
    // it.
    MakeBackend(true);
}

void X11Test::TearDown() {
    m_Backend.reset();
    if (m_Probe != nullptr) {
        XCloseDisplay(m_Probe);
    }
}

void X11Test::MakeBackend(bool useSharedMemory) {
    // The old backend is destroyed before the new one is made, so two backends never exist at
    // once.
    m_Backend.reset();
    m_Backend = backend::CreateX11Backend({s_Server->Name(), useSharedMemory});
    ASSERT_NE(m_Backend, nullptr);
}

void X11Test::SyncBackend() {
    (void)m_Backend->PointerPosition();
}

backend::TopLevelId X11Test::ShowWindow(const backend::Rect& bounds, std::uint32_t colour,
                                        bool activate) {
    const backend::TopLevelId id = m_Backend->CreateTopLevel(bounds);
    m_Backend->Show(id, activate);
    // Filling after Show and then syncing means the colour is on the server by the time the id is
    // returned.
    Fill(id, bounds, colour);
    SyncBackend();
    return id;
}

void X11Test::Fill(backend::TopLevelId id, const backend::Rect& bounds, std::uint32_t colour) {
    // One pixel per cell of `bounds`, with the stride equal to the width: 100x50 bounds give 5000
    // pixels, presented over the whole window from (0, 0).
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(bounds.Width()) * bounds.Height(),
                                      colour);
    m_Backend->Present(id, {pixels.data(), bounds.Width(), bounds.Height(), bounds.Width()},
                       {0, 0, bounds.Width(), bounds.Height()});
}

std::optional<backend::Event>
X11Test::WaitFor(const std::function<bool(const backend::Event&)>& match) {
    const auto deadline = std::chrono::steady_clock::now() + kEventDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
        backend::Event event;
        // Events already queued are checked first; each one that does not match is consumed and
        // dropped.
        while (m_Backend->NextEvent(event)) {
            if (match(event)) {
                return event;
            }
        }
        pollfd descriptor{m_Backend->EventFd(), POLLIN, 0};
        // The result is ignored: the 50 ms timeout only paces the loop so that the deadline is
        // re-checked, and NextEvent decides what is ready.
        poll(&descriptor, 1, 50);
    }
    return std::nullopt;
}

std::vector<backend::Event> X11Test::Drain() {
    // After the round trip, the events caused by earlier requests are already on their way,
    // because X delivers them ahead of the reply.
    SyncBackend();
    std::vector<backend::Event> events;
    for (;;) {
        backend::Event event;
        while (m_Backend->NextEvent(event)) {
            events.push_back(event);
        }
        pollfd descriptor{m_Backend->EventFd(), POLLIN, 0};
        // Returns on a quiet timeout (0) and also on a poll error (negative).
        if (poll(&descriptor, 1, kQuietMs) <= 0) {
            return events;
        }
    }
}

bool X11Test::WaitForProbeEvent(Window window, int type, XEvent& event) {
    const auto deadline = std::chrono::steady_clock::now() + kEventDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
        // Takes only the matching event off the queue and leaves others for later calls; when
        // nothing matches, it waits briefly on the connection's descriptor.
        if (XCheckTypedWindowEvent(m_Probe, window, type, &event)) {
            return true;
        }
        pollfd descriptor{ConnectionNumber(m_Probe), POLLIN, 0};
        poll(&descriptor, 1, 50);
    }
    return false;
}

void X11Test::SendCloseRequest(Window window) {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(m_Probe, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(m_Probe, "WM_DELETE_WINDOW", False));
    // With an empty event mask and no propagation, X delivers the message to the client that
    // created `window`.
    XSendEvent(m_Probe, window, False, NoEventMask, &message);
    SyncProbe();
}

std::vector<std::uint32_t> X11Test::ReadScreen(const backend::Rect& area) const {
    XImage* image =
        XGetImage(m_Probe, m_Root, area.left, area.top, static_cast<unsigned>(area.Width()),
                  static_cast<unsigned>(area.Height()), AllPlanes, ZPixmap);
    std::vector<std::uint32_t> pixels;
    // XGetImage yields null when the area cannot be read, for example when it lies off the screen;
    // an empty vector is returned then.
    if (image == nullptr) {
        return pixels;
    }
    for (int y = 0; y < area.Height(); ++y) {
        for (int x = 0; x < area.Width(); ++x) {
            // Keeping only the low 24 bits makes the value comparable with 0x00RRGGBB colours.
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
        }
    }
    XDestroyImage(image);
    return pixels;
}

std::uint32_t X11Test::ScreenPixel(int x, int y) const {
    const std::vector<std::uint32_t> pixel = ReadScreen({x, y, x + 1, y + 1});
    // 0xFFFFFFFF can never equal a masked pixel, which is at most 0xFFFFFF, so it marks an
    // unreadable point without ambiguity.
    return pixel.empty() ? 0xFFFFFFFF : pixel[0];
}

void X11Test::MovePointer(int x, int y) {
    // In XTest, screen -1 means the current screen, and CurrentTime means the event is not
    // delayed.
    XTestFakeMotionEvent(m_Probe, -1, x, y, CurrentTime);
    SyncProbe();
}

void X11Test::Click(unsigned button, bool press) {
    XTestFakeButtonEvent(m_Probe, button, press ? True : False, CurrentTime);
    SyncProbe();
}

void X11Test::Key(KeySym keySym, bool press) {
    const KeyCode code = XKeysymToKeycode(m_Probe, keySym);
    // A keysym with no key in the server's keymap gives code 0; the assertion returns from this
    // helper, not from the test.
    ASSERT_NE(code, 0) << "no key for symbol " << keySym;
    XTestFakeKeyEvent(m_Probe, code, press ? True : False, CurrentTime);
    SyncProbe();
}

} // namespace x11test
