// The "Aqua" form frame on a private Xvfb, looked at and driven from a second connection as a user
// and the window system would: the window's shape on the server is the frame's region, a drag of
// the caption moves the window, minimize to the tray hides it behind a docked icon whose double
// click brings it back, and with no tray the window is minimized instead of lost.
#include "platform/backend/x11/x11_backend.h"
#include "platform/vcl/filer.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/object_text.h"
#include "platform/win/gdi/objects.h"
#include "platform/win/gdi/region_api.h"
#include "platform/win/windowing/backend_host.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"
#include "skin/controls/Vo_controls.h"
#include "skin/rv3/Theme_rv3.h"
#include "skin/theme/Vo_engine.h"
#include "tests/support/wait_until.h"
#include "tests/support/window_rect.h"
#include "tests/support/xvfb_server.h"

#include <gtest/gtest.h>

// After GoogleTest: X's macros (None, Bool, Status) would hide names it uses.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vo::x11_form_test {
namespace {

constexpr const char* kAquaFile = VO_AQUA_SKIN;
constexpr const char* kCaption = "Skinned on X";
constexpr auto kDeadline = std::chrono::seconds(5);

// One server for the process: the toolkit keeps its display until the process ends.
std::unique_ptr<x11test::XvfbServer>& Server() {
    static std::unique_ptr<x11test::XvfbServer> server;
    return server;
}

class SkinnedFormX11Test : public testing::Test {
protected:
    void SetUp() override {
        if (!x11test::XvfbServer::Installed()) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        if (!Server()) {
            Server() = std::make_unique<x11test::XvfbServer>();
        }
        ASSERT_TRUE(Server()->Running()) << "Xvfb did not start";
        if (backend_host::InstalledBackend() == nullptr) {
            ASSERT_TRUE(backend_host::UseBackend(backend::CreateX11Backend({Server()->Name()})));
        }
        ASSERT_TRUE(std::filesystem::exists(kAquaFile)) << kAquaFile;
        RegisterEngineClasses();
        RegisterControlClasses();
        RegisterRv3Theme();
        m_Probe = XOpenDisplay(Server()->Name().c_str());
        ASSERT_NE(m_Probe, nullptr);
        m_Root = DefaultRootWindow(m_Probe);
    }

    void TearDown() override {
        while (vcl::Screen->FormCount() > 0) {
            vcl::Screen->Forms(vcl::Screen->FormCount() - 1)->Free();
        }
        vcl::Application->ProcessMessages();
        if (m_Probe != nullptr) {
            if (m_Tray != None) {
                XDestroyWindow(m_Probe, m_Tray);
            }
            XCloseDisplay(m_Probe);
        }
    }

    void ReadForm() {
        const std::string text = "object XForm: TForm\n"
                                 "  Left = 120\n  Top = 90\n  Width = 400\n  Height = 300\n"
                                 "  Caption = '" +
                                 std::string(kCaption) +
                                 "'\n"
                                 "  object VoThemeLink1: TVoThemeLink\n"
                                 "    ThemeFile = '" +
                                 std::string(kAquaFile) +
                                 "'\n  end\n"
                                 "  object VoForm1: TVoForm\n"
                                 "    ThemeLink = VoThemeLink1\n"
                                 "  end\nend\n";
        m_Form = new vcl::TForm(vcl::Application); // owned by the application
        const std::vector<std::uint8_t> binary = vcl::ObjectTextToBinary(text);
        vcl::TMemoryStream stream;
        stream.WriteBuffer(binary.data(), static_cast<std::int64_t>(binary.size()));
        stream.SetPosition(0);
        vcl::ReadComponentRes(stream, *m_Form);
        m_Form->Show();
        m_Frame = dynamic_cast<TVoForm*>(m_Form->FindComponent("VoForm1"));
        ASSERT_NE(m_Frame, nullptr);
        ASSERT_TRUE(Pump([&] { return XWindow() != None && Viewable(); }))
            << "the form's window never showed on the server";
        EXPECT_TRUE(m_Frame->Defined()) << "Aqua draws the frame";
    }

    // Runs the toolkit's loop until `done`, or false after a few seconds.
    bool Pump(const std::function<bool()>& done) {
        return polling::WaitUntil(
            [&] {
                vcl::Application->ProcessMessages();
                XSync(m_Probe, False);
                return done();
            },
            kDeadline, std::chrono::milliseconds(10));
    }

    [[nodiscard]] win::HWND Hwnd() const { return m_Form->Handle(); }
    [[nodiscard]] TRect WindowRect() const { return wintest::WindowRectOf(Hwnd()); }

    // The server's top-level with the form's caption as its name.
    Window XWindow() {
        if (m_Window != None) {
            return m_Window;
        }
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(m_Probe, m_Root, &root, &parent, &children, &count) == 0) {
            return None;
        }
        for (unsigned i = 0; i < count && m_Window == None; ++i) {
            char* name = nullptr;
            if (XFetchName(m_Probe, children[i], &name) != 0 && name != nullptr) {
                if (std::string(name) == kCaption) {
                    m_Window = children[i];
                }
                XFree(name);
            }
        }
        if (children != nullptr) {
            XFree(children);
        }
        return m_Window;
    }

    bool Viewable() {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(m_Probe, m_Window, &attributes) != 0 &&
               attributes.map_state == IsViewable;
    }

    // Where the server has the window, in root coordinates.
    TRect ServerRect() {
        XWindowAttributes attributes{};
        XGetWindowAttributes(m_Probe, m_Window, &attributes);
        int x = 0;
        int y = 0;
        Window child = None;
        XTranslateCoordinates(m_Probe, m_Window, m_Root, 0, 0, &x, &y, &child);
        return {x, y, x + attributes.width, y + attributes.height};
    }

    // A point of the caption bar in window coordinates, clear of the buttons.
    std::optional<TPoint> CaptionPoint() {
        const int row = m_Frame->GetClientBounds().top / 2;
        for (int x = 0; x < m_Frame->FrameWidth(); ++x) {
            if (m_Frame->GetHitTest(x, row) == qwhtCaption) {
                return TPoint{x, row};
            }
        }
        return std::nullopt;
    }

    void MovePointer(int x, int y) {
        XTestFakeMotionEvent(m_Probe, -1, x, y, CurrentTime);
        XSync(m_Probe, False);
    }

    void Button(unsigned button, bool press) {
        XTestFakeButtonEvent(m_Probe, button, press ? True : False, CurrentTime);
        XSync(m_Probe, False);
    }

    // A stand-in notification area: a window that owns the tray selection.
    void StartTray() {
        m_Tray = XCreateSimpleWindow(m_Probe, m_Root, 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(m_Probe, XInternAtom(m_Probe, "_NET_SYSTEM_TRAY_S0", False), m_Tray,
                           CurrentTime);
        XSync(m_Probe, False);
    }

    // The icon window the next dock request names, or None.
    Window AwaitDockRequest() {
        const Atom opcode = XInternAtom(m_Probe, "_NET_SYSTEM_TRAY_OPCODE", False);
        Window icon = None;
        Pump([&] {
            XEvent event{};
            while (XCheckTypedWindowEvent(m_Probe, m_Tray, ClientMessage, &event)) {
                if (event.xclient.message_type == opcode && event.xclient.data.l[1] == 0) {
                    icon = static_cast<Window>(event.xclient.data.l[2]);
                }
            }
            return icon != None;
        });
        return icon;
    }

    vcl::TForm* m_Form = nullptr;
    TVoForm* m_Frame = nullptr;
    Display* m_Probe = nullptr;
    Window m_Root = None;
    Window m_Window = None;
    Window m_Tray = None;
};

// Every pixel of the window is on the server's bounding shape exactly when it is in the frame's
// region, at the first size and after a resize.
TEST_F(SkinnedFormX11Test, ServerShapeIsTheFrameRegion) {
    ReadForm();
    int shapeEvent = 0;
    int shapeError = 0;
    ASSERT_TRUE(XShapeQueryExtension(m_Probe, &shapeEvent, &shapeError));
    struct Size {
        int width;
        int height;
    };
    for (const Size size : {Size{400, 300}, Size{530, 260}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        win::SetWindowPos(Hwnd(), nullptr, 120, 90, size.width, size.height,
                          win::SWP_NOZORDER | win::SWP_NOACTIVATE);
        ASSERT_TRUE(Pump([&] {
            return ServerRect() == TRect{120, 90, 120 + size.width, 90 + size.height};
        })) << "the server never had the new size";

        win::HRGN region = win::CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(win::GetWindowRgn(Hwnd(), region), 0) << "the frame sets a region";
        int count = 0;
        int ordering = 0;
        XRectangle* rects =
            XShapeGetRectangles(m_Probe, m_Window, ShapeBounding, &count, &ordering);
        ASSERT_NE(rects, nullptr);
        int mismatches = 0;
        int outside = 0;
        std::string first;
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                bool onServer = false;
                for (int i = 0; i < count && !onServer; ++i) {
                    onServer = x >= rects[i].x && x < rects[i].x + rects[i].width &&
                               y >= rects[i].y && y < rects[i].y + rects[i].height;
                }
                const bool inRegion = win::PtInRegion(region, x, y) != 0;
                outside += inRegion ? 0 : 1;
                if (onServer != inRegion && mismatches++ == 0) {
                    first = std::to_string(x) + "," + std::to_string(y);
                }
            }
        }
        XFree(rects);
        win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(region));
        EXPECT_EQ(mismatches, 0) << "first at " << first;
        EXPECT_GT(outside, 0) << "Aqua's rounded corners leave pixels out";
    }
}

TEST_F(SkinnedFormX11Test, DraggingTheCaptionMovesTheWindow) {
    ReadForm();
    const TRect start = WindowRect();
    const std::optional<TPoint> grip = CaptionPoint();
    ASSERT_TRUE(grip.has_value());
    const int x = start.left + grip->x;
    const int y = start.top + grip->y;
    MovePointer(x, y);
    vcl::Application->ProcessMessages(); // the frame sees the pointer over its caption
    Button(Button1, true);
    for (int step = 1; step <= 6; ++step) {
        MovePointer(x + step * 15, y + step * 10);
        vcl::Application->ProcessMessages();
    }
    Button(Button1, false);
    const TRect moved{start.left + 90, start.top + 60, start.right + 90, start.bottom + 60};
    EXPECT_TRUE(Pump([&] { return WindowRect() == moved && ServerRect() == moved; }))
        << "window at " << WindowRect().left << "," << WindowRect().top << ", server at "
        << ServerRect().left << "," << ServerRect().top;
}

TEST_F(SkinnedFormX11Test, ToTheTrayAndBackByADoubleClickOnTheDockedIcon) {
    StartTray();
    ReadForm();
    const TRect start = WindowRect();
    m_Frame->MinToTray();
    ASSERT_TRUE(Pump([&] { return !Viewable(); })) << "the window stays on the screen";
    EXPECT_EQ(m_Frame->WindowState(), qwsTray);
    const Window icon = AwaitDockRequest();
    ASSERT_NE(icon, None) << "no icon asked the tray to dock it";

    // The tray embeds and shows the icon; the user double-clicks it.
    XReparentWindow(m_Probe, icon, m_Tray, 0, 0);
    XMoveResizeWindow(m_Probe, m_Tray, 700, 0, 22, 22);
    XMapWindow(m_Probe, m_Tray);
    XMapWindow(m_Probe, icon);
    XSync(m_Probe, False);
    MovePointer(708, 8);
    for (int click = 0; click < 2; ++click) {
        Button(Button1, true);
        Button(Button1, false);
    }
    ASSERT_TRUE(Pump([&] { return Viewable() && m_Frame->WindowState() == qwsNormal; }))
        << "the double click did not bring the window back";
    EXPECT_EQ(win::IsIconic(Hwnd()), 0);
    EXPECT_EQ(WindowRect(), start);
    EXPECT_EQ(ServerRect(), start);
}

// Hiding the window with no icon to bring it back would lose it: it is minimized instead, and
// restoring shows it where it was.
TEST_F(SkinnedFormX11Test, WithoutATrayMinimizeToTrayMinimizes) {
    ASSERT_EQ(XGetSelectionOwner(m_Probe, XInternAtom(m_Probe, "_NET_SYSTEM_TRAY_S0", False)),
              static_cast<Window>(None));
    ReadForm();
    const TRect start = WindowRect();
    m_Frame->MinToTray();
    ASSERT_TRUE(Pump([&] { return m_Frame->WindowState() == qwsMinimized; }))
        << "state " << static_cast<int>(m_Frame->WindowState());
    EXPECT_NE(win::IsIconic(Hwnd()), 0);

    win::PostMessageA(Hwnd(), win::WM_SYSCOMMAND, win::SC_RESTORE, 0);
    ASSERT_TRUE(Pump([&] { return Viewable() && m_Frame->WindowState() == qwsNormal; }))
        << "the window did not come back";
    EXPECT_EQ(WindowRect(), start);
    EXPECT_EQ(ServerRect(), start);
}

} // namespace
} // namespace vo::x11_form_test

// The toolkit's display lives until the process ends and would end the process when its server
// went first; the server is stopped and the process left without running destructors.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::fflush(nullptr);
    vo::x11_form_test::Server().reset();
    std::_Exit(result);
}
