/*
 * Shows an icon in the notification area by creating a small window of our own and asking the
 * screen's tray manager to embed it. Set copies the icon and tip, then either embeds a new window
 * (create, name, draw, dock) or refreshes the one already embedded. Remove and the destructor
 * clear m_Wanted and destroy the window. After that the tray drives the window through events:
 * ConfigureNotify gives the size to draw at, Expose asks for a repaint and DestroyNotify drops the
 * window, while ManagerAppeared embeds again when a new tray announces itself and the icon is
 * still wanted. m_Presenter exists exactly while m_Window does.
 */
#include "platform/backend/x11/x11_tray.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <array>
#include <string>

namespace backend::x11 {

namespace {

// These are the opcode of the dock request in _NET_SYSTEM_TRAY_OPCODE messages and the two words
// of _XEMBED_INFO: the protocol version, and the flag that leaves mapping the window to the
// embedder.
constexpr long kSystemTrayRequestDock = 0;
constexpr long kXEmbedVersion = 0;
constexpr long kXEmbedMapped = 1;
constexpr int kDefaultSize = 22; // the size most trays give their icons until they say otherwise

} // namespace

TrayIcon::TrayIcon(const Connection& connection) : m_Connection(&connection) {}

TrayIcon::~TrayIcon() {
    Remove();
}

Atom TrayIcon::Selection() const {
    // The tray selection is per screen, so on screen 0 the name ends in S0.
    const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(m_Connection->ScreenNumber());
    return XInternAtom(m_Connection->GetDisplay(), name.c_str(), False);
}

bool TrayIcon::Set(const PixelView& icon, std::string_view tip) {
    // The owner of the selection is the tray manager, and it is looked up on each call rather than
    // remembered from an earlier one.
    const Window manager = XGetSelectionOwner(m_Connection->GetDisplay(), Selection());
    if (manager == None) {
        Remove();
        return false;
    }
    // The icon is copied row by row into a packed buffer of width × height, dropping any stride
    // padding, so Draw can index it as sourceY * m_IconWidth + sourceX. An icon with no pixels, a
    // zero size or a stride narrower than its width leaves the buffer empty and m_IconWidth at 0,
    // which Draw shows as a fully transparent window.
    m_Icon.clear();
    m_IconWidth = 0;
    m_IconHeight = 0;
    if (icon.pixels != nullptr && icon.width > 0 && icon.height > 0 && icon.stride >= icon.width) {
        m_IconWidth = icon.width;
        m_IconHeight = icon.height;
        m_Icon.reserve(static_cast<std::size_t>(icon.width) * icon.height);
        for (int y = 0; y < icon.height; ++y) {
            const std::uint32_t* row = icon.pixels + static_cast<std::ptrdiff_t>(y) * icon.stride;
            m_Icon.insert(m_Icon.end(), row, row + icon.width);
        }
    }
    m_Tip = tip;
    m_Wanted = true;
    // Only a new window is docked; a window that is already embedded just gets the new tip and
    // picture.
    if (m_Window == None) {
        Embed(manager);
    } else {
        SetTip();
        Draw();
    }
    return true;
}

void TrayIcon::Remove() {
    // Clearing m_Wanted keeps a later MANAGER announcement from bringing the icon back.
    m_Wanted = false;
    DestroyWindow();
}

// A tray that starts (or restarts, as panels do) announces itself with MANAGER on the root; an
// icon that was shown before moves into it.
void TrayIcon::ManagerAppeared(const XClientMessageEvent& announcement) {
    // In a MANAGER message the second word is the selection being claimed and the third is the
    // window of its new owner. Announcements for other selections, such as another screen's tray,
    // are ignored.
    if (!m_Wanted || static_cast<Atom>(announcement.data.l[1]) != Selection()) {
        return;
    }
    // The old window belonged to the previous tray's embedding, so a fresh one is created and
    // docked.
    DestroyWindow();
    Embed(static_cast<Window>(announcement.data.l[2]));
}

void TrayIcon::Embed(Window manager) {
    // The _XEMBED_INFO, the tip and the first picture are all on the window before the dock
    // request goes out, so the tray finds them when it embeds.
    CreateWindow();
    SetTip();
    Draw();
    Dock(manager);
}

void TrayIcon::DestroyWindow() {
    if (m_Window == None) {
        return;
    }
    // The presenter is released before the window it draws into is destroyed.
    m_Presenter.reset();
    XDestroyWindow(m_Connection->GetDisplay(), m_Window);
    m_Window = None;
}

// Trays that show a tip take it from the icon window's name.
void TrayIcon::SetTip() {
    const Atoms& atoms = m_Connection->GetAtoms();
    // Format 8 with UTF8_STRING writes the tip's bytes unchanged and replaces the previous name.
    XChangeProperty(m_Connection->GetDisplay(), m_Window, atoms.netWmName, atoms.utf8String, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(m_Tip.data()),
                    static_cast<int>(m_Tip.size()));
}

void TrayIcon::CreateWindow() {
    Display* display = m_Connection->GetDisplay();
    XSetWindowAttributes attributes{};
    attributes.colormap = m_Connection->GetColormap();
    attributes.border_pixel = 0;
    // With no background pixmap, the server does not clear exposed areas before the Expose reaches
    // HandleEvent.
    attributes.background_pixmap = None;
    // These are the events HandleEvent answers: exposures for repaints, structure events for the
    // size the tray gives and for its destruction, and button presses for clicks.
    attributes.event_mask = ExposureMask | StructureNotifyMask | ButtonPressMask;
    m_Width = kDefaultSize;
    m_Height = kDefaultSize;
    m_Window = XCreateWindow(display, m_Connection->Root(), 0, 0, kDefaultSize, kDefaultSize, 0,
                             m_Connection->Depth(), InputOutput, m_Connection->GetVisual(),
                             CWColormap | CWBorderPixel | CWBackPixmap | CWEventMask, &attributes);
    const std::array<long, 2> info{kXEmbedVersion, kXEmbedMapped};
    const Atom xembedInfo = m_Connection->GetAtoms().xembedInfo;
    XChangeProperty(display, m_Window, xembedInfo, xembedInfo, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(info.data()),
                    static_cast<int>(info.size()));
    m_Presenter = std::make_unique<Presenter>(*m_Connection, m_Window, false);
    m_Presenter->Resize(m_Width, m_Height);
}

void TrayIcon::Dock(Window manager) {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = manager;
    message.xclient.message_type = m_Connection->GetAtoms().netSystemTrayOpcode;
    message.xclient.format = 32;
    message.xclient.data.l[0] = CurrentTime;
    message.xclient.data.l[1] = kSystemTrayRequestDock;
    message.xclient.data.l[2] = static_cast<long>(m_Window);
    // With an empty event mask, the message goes to the client that created the manager's window,
    // which is the tray itself.
    XSendEvent(m_Connection->GetDisplay(), manager, False, NoEventMask, &message);
}

// The icon is scaled to the size the tray gave us; its transparent pixels are cut out by a shape
// so that the tray's own background shows through.
void TrayIcon::Draw() {
    if (m_Window == None) {
        return;
    }
    // Scaling is nearest-neighbour: target row y reads source row y * m_IconHeight / m_Height, so
    // a 16-pixel icon in a 22-pixel tray maps row 21 to 21 * 16 / 22 = 15. Pixels start at 0, so
    // nothing is drawn where there is no icon.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(m_Width) * m_Height, 0);
    std::vector<XRectangle> opaque;
    for (int y = 0; y < m_Height && m_IconWidth > 0; ++y) {
        const int sourceY = y * m_IconHeight / m_Height;
        int runStart = -1;
        // x runs one past the last column so that a run of visible pixels reaching the right edge
        // is closed there too.
        for (int x = 0; x <= m_Width; ++x) {
            bool visible = false;
            if (x < m_Width) {
                const int sourceX = x * m_IconWidth / m_Width;
                const std::uint32_t pixel =
                    m_Icon[static_cast<std::size_t>(sourceY) * m_IconWidth + sourceX];
                pixels[static_cast<std::size_t>(y) * m_Width + x] = pixel;
                // A pixel counts as visible when its top byte, the alpha, is at least half.
                visible = (pixel >> 24) >= 0x80;
            }
            if (visible && runStart < 0) {
                runStart = x;
            } else if (!visible && runStart >= 0) {
                // Each run becomes a rectangle one row high. Rectangles come out by rows from top
                // to bottom and from left to right within a row, which is the order the YXBanded
                // hint promises.
                opaque.push_back({static_cast<short>(runStart), static_cast<short>(y),
                                  static_cast<unsigned short>(x - runStart), 1});
                runStart = -1;
            }
        }
    }
    // ShapeSet replaces the whole bounding shape, so with no rectangles, as for an empty icon, the
    // window shows nothing.
    XShapeCombineRectangles(m_Connection->GetDisplay(), m_Window, ShapeBounding, 0, 0,
                            opaque.data(), static_cast<int>(opaque.size()), ShapeSet, YXBanded);
    m_Presenter->Present({pixels.data(), m_Width, m_Height, m_Width}, {0, 0, m_Width, m_Height});
}

void TrayIcon::HandleEvent(const XEvent& event, std::deque<Event>& out) {
    switch (event.type) {
    case Expose:
        // The exposed area arrives as a position and size and is passed on as left, top, right and
        // bottom: x 4 with width 10 gives 4 to 14.
        m_Presenter->Repaint({event.xexpose.x, event.xexpose.y,
                              event.xexpose.x + event.xexpose.width,
                              event.xexpose.y + event.xexpose.height});
        break;
    case ConfigureNotify:
        // Only a change of size needs a redraw; a move inside the tray does not. Sizes are kept at
        // 1 or more because Draw divides by them.
        if (event.xconfigure.width != m_Width || event.xconfigure.height != m_Height) {
            m_Width = std::max(event.xconfigure.width, 1);
            m_Height = std::max(event.xconfigure.height, 1);
            m_Presenter->Resize(m_Width, m_Height);
            Draw();
        }
        break;
    case DestroyNotify:
        // The tray went away and took our embedded window with it; a new tray gets a new one.
        m_Presenter.reset();
        // The server has already destroyed the window, so it is only forgotten here. m_Wanted
        // stays set, so the next MANAGER announcement embeds a new window.
        m_Window = None;
        break;
    case ButtonPress: {
        const unsigned button = event.xbutton.button;
        // Buttons 4 and above, which include the wheel, produce no event.
        if (button < Button1 || button > Button3) {
            break;
        }
        Event click;
        click.kind = EventKind::TrayIcon;
        click.button = button == Button1   ? PointerButton::Left
                       : button == Button3 ? PointerButton::Right
                                           : PointerButton::Middle;
        // Root coordinates place the click on the screen rather than inside the small tray window.
        click.position = {event.xbutton.x_root, event.xbutton.y_root};
        click.timeMs = static_cast<std::uint32_t>(event.xbutton.time);
        out.push_back(std::move(click));
        break;
    }
    default:
        break;
    }
}

} // namespace backend::x11
