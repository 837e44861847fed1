// A backend on a private Xvfb, a second connection that looks at the screen and injects input
// as the user would, and helpers to wait for the backend's events.
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend/x11/x11_backend.h"
#include "tests/support/xvfb_server.h"

#include <gtest/gtest.h>

// After GoogleTest: X's macros (None, Bool, Status) would hide names it uses.
#include <X11/Xlib.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace x11test {

class X11Test : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Replaces the backend, e.g. to present without shared memory.
    void MakeBackend(bool useSharedMemory);

    // Every request the backend has sent is done when this returns (one round trip on its
    // connection: the pointer query).
    void SyncBackend();
    void SyncProbe() { XSync(m_Probe, False); }

    // A shown top-level at `bounds`, already on the screen.
    backend::TopLevelId ShowWindow(const backend::Rect& bounds, std::uint32_t colour,
                                   bool activate = false);
    void Fill(backend::TopLevelId id, const backend::Rect& bounds, std::uint32_t colour);

    // The backend's events until one matches (then that one), or none within a few seconds.
    std::optional<backend::Event> WaitFor(const std::function<bool(const backend::Event&)>& match);
    // Reads every event that arrives within a short quiet period.
    std::vector<backend::Event> Drain();

    // An event of `type` for `window` on the probe connection, within a few seconds.
    bool WaitForProbeEvent(Window window, int type, XEvent& event);

    // A window manager's close request (WM_PROTOCOLS carrying WM_DELETE_WINDOW), sent from the
    // probe connection and flushed.
    void SendCloseRequest(Window window);

    // Screen pixels as 0x00RRGGBB, read from the root window.
    [[nodiscard]] std::vector<std::uint32_t> ReadScreen(const backend::Rect& area) const;
    [[nodiscard]] std::uint32_t ScreenPixel(int x, int y) const;

    void MovePointer(int x, int y);
    void Click(unsigned button, bool press);
    void Key(KeySym keySym, bool press);

    static std::unique_ptr<XvfbServer> s_Server;
    std::unique_ptr<backend::Backend> m_Backend;
    Display* m_Probe = nullptr;
    Window m_Root = None;
};

} // namespace x11test
