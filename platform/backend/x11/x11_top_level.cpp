/*
 * Creates and manages one top-level X window together with its Presenter. The constructor makes
 * the window with the Connection's visual, colormap and a fixed event mask, publishes
 * window-manager hints and sizes the presenter's image. SetBounds and NoteConfigured keep m_Bounds
 * and the image the same size. m_ConfigureSerial lets configure notices older than the last own
 * move be ignored, and NoteMaximized drops state reports while a maximize request is pending. The
 * other setters write standard properties and the shape directly on the window. Destruction
 * releases the input context and presenter before the window they refer to.
 */
#include "platform/backend/x11/x11_top_level.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace backend::x11 {

namespace {

// Key, button, motion, leave, focus, exposure, structure and property events are selected at
// creation; an input context may add its own later.
constexpr long kEventMask = ExposureMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask |
                            ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            LeaveWindowMask | FocusChangeMask | PropertyChangeMask;

// The Motif hints that every common window manager reads: flags, functions, decorations,
// input mode, status. Flag 2 says that the decorations field is set; 0 there means none.
constexpr long kMotifHintsDecorations = 2;
constexpr int kMotifHintsLength = 5;

} // namespace

std::string ProgramName() {
    // program_invocation_short_name is glibc's short name of the running program; an empty one
    // gets a fixed fallback.
    const std::string_view name = program_invocation_short_name;
    return name.empty() ? std::string("vo") : std::string(name);
}

std::string ClassNameOf(std::string_view name) {
    std::string className(name);
    // Only an ASCII lowercase first letter is raised, so "vo" becomes the class "Vo".
    if (!className.empty() && className[0] >= 'a' && className[0] <= 'z') {
        className[0] = static_cast<char>(className[0] - 'a' + 'A');
    }
    return className;
}

// The position is clamped to X's signed 16-bit range and each side to 1..8192. Sides are computed
// from the unclamped bounds in long long: left -40000, right 100 gives left -32768, side 40100
// clamped to 8192, right -24576.
Rect Storable(const Rect& bounds) {
    constexpr int kLargestSide = 8192;
    const int left = std::clamp(bounds.left, -32768, 32767);
    const int top = std::clamp(bounds.top, -32768, 32767);
    const auto side = [](long long length) {
        return static_cast<int>(std::clamp<long long>(length, 1, kLargestSide));
    };
    return {left, top, left + side(static_cast<long long>(bounds.right) - bounds.left),
            top + side(static_cast<long long>(bounds.bottom) - bounds.top)};
}

TopLevel::TopLevel(const Connection& connection, const Rect& bounds, bool useSharedMemory)
    : m_Connection(&connection), m_Bounds(Storable(bounds)) {
    Display* display = connection.GetDisplay();
    XSetWindowAttributes attributes{};
    attributes.colormap = connection.GetColormap();
    attributes.background_pixmap = None; // the presenter paints everything; no flash of grey
    attributes.border_pixel = 0;
    attributes.event_mask = kEventMask;
    // NorthWestGravity keeps the old contents at the top-left on resize, as Presenter::Resize
    // keeps its shared pixels.
    attributes.bit_gravity = NorthWestGravity;
    m_Window = XCreateWindow(
        display, connection.Root(), m_Bounds.left, m_Bounds.top,
        static_cast<unsigned>(m_Bounds.Width()), static_cast<unsigned>(m_Bounds.Height()), 0,
        connection.Depth(), InputOutput, connection.GetVisual(),
        CWColormap | CWBackPixmap | CWBorderPixel | CWEventMask | CWBitGravity, &attributes);
    // The hints are written while the window is still unmapped, before Map shows it.
    SetWindowManagerHints();
    SetNormalHints();
    m_Presenter = std::make_unique<Presenter>(connection, m_Window, useSharedMemory);
    // The presenter gets an image of the window's size at once, so Present and Repaint work before
    // any SetBounds.
    m_Presenter->Resize(m_Bounds.Width(), m_Bounds.Height());
}

TopLevel::~TopLevel() {
    // The input context and the presenter's GC and image go first, while the window and display
    // they use still exist.
    m_InputContext.reset();
    m_Presenter.reset();
    XDestroyWindow(m_Connection->GetDisplay(), m_Window);
}

void TopLevel::SetWindowManagerHints() {
    Display* display = m_Connection->GetDisplay();
    const Atoms& atoms = m_Connection->GetAtoms();

    // WM_DELETE_WINDOW asks the manager to send a close request as a client message instead of
    // killing the connection.
    Atom protocols[] = {atoms.wmDeleteWindow};
    XSetWMProtocols(display, m_Window, protocols, 1);

    // Only the decorations field is flagged, and it holds 0, so managers draw no frame.
    const std::array<long, kMotifHintsLength> motif{kMotifHintsDecorations, 0, 0, 0, 0};
    XChangeProperty(display, m_Window, atoms.motifWmHints, atoms.motifWmHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(motif.data()), kMotifHintsLength);

    XWMHints hints{};
    // Input True lets the manager give this window keyboard focus.
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    XSetWMHints(display, m_Window, &hints);

    std::string name = ProgramName();
    std::string className = ClassNameOf(name);
    XClassHint classHint{};
    classHint.res_name = name.data();
    classHint.res_class = className.data();
    XSetClassHint(display, m_Window, &classHint);

    // Format-32 data is passed as a long.
    const long pid = getpid();
    XChangeProperty(display, m_Window, atoms.netWmPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
}

// The position is the program's own (PPosition) and as good as the user's (USPosition): most
// managers place a window themselves unless one of these says otherwise.
void TopLevel::SetNormalHints() {
    XSizeHints hints{};
    hints.flags = USPosition | USSize | PPosition | PSize | PWinGravity;
    hints.x = m_Bounds.left;
    hints.y = m_Bounds.top;
    hints.width = m_Bounds.Width();
    hints.height = m_Bounds.Height();
    hints.win_gravity = StaticGravity;
    XSetWMNormalHints(m_Connection->GetDisplay(), m_Window, &hints);
}

void TopLevel::SetBounds(const Rect& bounds) {
    m_Bounds = Storable(bounds);
    SetNormalHints();
    // NextRequest is the serial that the move about to be sent will carry; configure notices with
    // a lower serial answer earlier requests.
    m_ConfigureSerial = NextRequest(m_Connection->GetDisplay());
    XMoveResizeWindow(m_Connection->GetDisplay(), m_Window, m_Bounds.left, m_Bounds.top,
                      static_cast<unsigned>(m_Bounds.Width()),
                      static_cast<unsigned>(m_Bounds.Height()));
    m_Presenter->Resize(m_Bounds.Width(), m_Bounds.Height());
}

bool TopLevel::NoteConfigured(const Rect& bounds, unsigned long serial) {
    // Notices older than the last own move, or matching the current bounds, report no change.
    // Otherwise the bounds are stored through Storable and the image follows.
    if (serial < m_ConfigureSerial || bounds == m_Bounds) {
        return false;
    }
    m_Bounds = Storable(bounds);
    m_Presenter->Resize(m_Bounds.Width(), m_Bounds.Height());
    return true;
}

bool TopLevel::NoteMaximized(bool maximized, bool answer) {
    // While a maximize request is pending, only the report marked as its answer is taken and ends
    // the wait; the others are dropped.
    if (m_MaximizeAsked) {
        if (!answer) {
            return false;
        }
        m_MaximizeAsked = false;
    }
    if (maximized == m_Maximized) {
        return false;
    }
    m_Maximized = maximized;
    return true;
}

void TopLevel::Map() {
    XMapRaised(m_Connection->GetDisplay(), m_Window);
    m_Mapped = true;
}

void TopLevel::Withdraw() {
    XWithdrawWindow(m_Connection->GetDisplay(), m_Window, m_Connection->ScreenNumber());
    m_Mapped = false;
}

void TopLevel::SetShape(std::span<const Rect> rects) {
    if (!m_Connection->HasShape()) {
        return;
    }
    Display* display = m_Connection->GetDisplay();
    if (rects.empty()) {
        // Setting the mask None removes the shape and restores the plain rectangular window.
        XShapeCombineMask(display, m_Window, ShapeBounding, 0, 0, None, ShapeSet);
        return;
    }
    std::vector<XRectangle> xRects;
    xRects.reserve(rects.size());
    for (const Rect& rect : rects) {
        // X rectangles are 16-bit; a part beyond that range is off every screen anyway.
        const int left = std::clamp(rect.left, -32768, 32767);
        const int top = std::clamp(rect.top, -32768, 32767);
        // Right and bottom are kept between the clamped start and 65535 past it, so a reversed
        // rectangle becomes empty and the size fits an unsigned short.
        const int right = std::clamp(rect.right, left, left + 65535);
        const int bottom = std::clamp(rect.bottom, top, top + 65535);
        if (right > left && bottom > top) {
            xRects.push_back({static_cast<short>(left), static_cast<short>(top),
                              static_cast<unsigned short>(right - left),
                              static_cast<unsigned short>(bottom - top)});
        }
    }
    // A shape of only empty rectangles hides the whole window rather than removing the shape.
    XShapeCombineRectangles(display, m_Window, ShapeBounding, 0, 0, xRects.data(),
                            static_cast<int>(xRects.size()), ShapeSet, Unsorted);
}

void TopLevel::SetTitle(std::string_view utf8) {
    Display* display = m_Connection->GetDisplay();
    const Atoms& atoms = m_Connection->GetAtoms();
    // The copy gives the null-terminated string that the text-list conversion needs.
    const std::string text(utf8);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const int length = static_cast<int>(text.size());
    XChangeProperty(display, m_Window, atoms.netWmName, atoms.utf8String, 8, PropModeReplace, bytes,
                    length);
    XChangeProperty(display, m_Window, atoms.netWmIconName, atoms.utf8String, 8, PropModeReplace,
                    bytes, length);
    // WM_NAME for older managers and task bars: Latin-1 when it fits, compound text otherwise.
    char* list[] = {const_cast<char*>(text.c_str())};
    XTextProperty property{};
    // Negative results are errors. A positive count of unconvertible characters still comes with a
    // usable property.
    if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &property) >= Success) {
        XSetWMName(display, m_Window, &property);
        XSetWMIconName(display, m_Window, &property);
        // The converted value was allocated by Xlib.
        XFree(property.value);
    }
}

void TopLevel::SetIcon(const PixelView& icon) {
    Display* display = m_Connection->GetDisplay();
    const Atom property = m_Connection->GetAtoms().netWmIcon;
    // Beyond 1024 x 1024 the property would not fit in one request.
    constexpr int kLargest = 1024;
    if (icon.pixels == nullptr || icon.width <= 0 || icon.height <= 0 || icon.stride < icon.width ||
        icon.width > kLargest || icon.height > kLargest) {
        // A missing, invalid or oversized icon removes the property instead of leaving the old
        // one.
        XDeleteProperty(display, m_Window, property);
        return;
    }
    // Format-32 data travels as longs on the client side, whatever their width.
    std::vector<long> data;
    data.reserve(2 + static_cast<std::size_t>(icon.width) * icon.height);
    // _NET_WM_ICON is the width, the height, then width × height pixels row by row. Stride lets
    // the source rows be wider than the icon.
    data.push_back(icon.width);
    data.push_back(icon.height);
    for (int y = 0; y < icon.height; ++y) {
        const std::uint32_t* row = icon.pixels + static_cast<std::ptrdiff_t>(y) * icon.stride;
        data.insert(data.end(), row, row + icon.width);
    }
    XChangeProperty(display, m_Window, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
}

void TopLevel::SetUserTime(unsigned long time) {
    // _NET_WM_USER_TIME is one format-32 value passed as a long.
    const long value = static_cast<long>(time);
    XChangeProperty(m_Connection->GetDisplay(), m_Window, m_Connection->GetAtoms().netWmUserTime,
                    XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
}

void TopLevel::SetCursor(Cursor cursor) {
    // A cursor of None makes the window use its parent's cursor.
    XDefineCursor(m_Connection->GetDisplay(), m_Window, cursor);
}

} // namespace backend::x11
