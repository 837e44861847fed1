#include "platform/backend/x11/x11_keyboard.h"

#include "platform/backend/x11/x11_keymap.h"
#include "platform/unicode/utf8.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <array>

namespace backend::x11 {

namespace {

XIM OpenInputMethod(Display* display) {
    // The user's input method (XMODIFIERS) first; when its server is not running, the built-in
    // one, which still composes dead keys and gives UTF-8.
    XSetLocaleModifiers("");
    if (XIM method = XOpenIM(display, nullptr, nullptr, nullptr)) {
        return method;
    }
    XSetLocaleModifiers("@im=none");
    return XOpenIM(display, nullptr, nullptr, nullptr);
}

} // namespace

unsigned ModifiersFromState(unsigned state) {
    unsigned modifiers = 0;
    if ((state & ShiftMask) != 0) {
        modifiers |= kModShift;
    }
    if ((state & ControlMask) != 0) {
        modifiers |= kModControl;
    }
    if ((state & Mod1Mask) != 0) {
        modifiers |= kModAlt;
    }
    return modifiers;
}

Keyboard::Keyboard(Display* display) : m_Display(display) {
    m_InputMethod = OpenInputMethod(display);
    Bool supported = False;
    m_DetectableAutoRepeat = XkbSetDetectableAutoRepeat(display, True, &supported) && supported;
}

Keyboard::~Keyboard() {
    if (m_InputMethod != nullptr) {
        XCloseIM(m_InputMethod);
    }
}

InputContextPtr Keyboard::CreateInputContext(Window window) const {
    if (m_InputMethod == nullptr) {
        return nullptr;
    }
    XIC context = XCreateIC(m_InputMethod, XNInputStyle, XIMPreeditNothing | XIMStatusNothing,
                            XNClientWindow, window, XNFocusWindow, window, nullptr);
    if (context == nullptr) {
        return nullptr;
    }
    // The method may need events we do not select ourselves.
    long filterMask = 0;
    XGetICValues(context, XNFilterEvents, &filterMask, nullptr);
    if (filterMask != 0) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(m_Display, window, &attributes);
        XSelectInput(m_Display, window, attributes.your_event_mask | filterMask);
    }
    return InputContextPtr(context);
}

void Keyboard::KeyboardMappingChanged(XMappingEvent& event) {
    XRefreshKeyboardMapping(&event);
}

void Keyboard::Translate(XKeyEvent& event, XIC context, TopLevelId topLevel,
                         std::deque<Event>& out) {
    Event key;
    key.window = topLevel;
    key.position = {event.x_root, event.y_root};
    key.modifiers = ModifiersFromState(event.state);
    key.timeMs = static_cast<std::uint32_t>(event.time);
    const auto keyCode = static_cast<std::size_t>(event.keycode & 0xFF);
    const KeySym unshifted =
        XkbKeycodeToKeysym(m_Display, static_cast<KeyCode>(event.keycode), 0, 0);

    if (event.type == KeyRelease) {
        if (IsAutoRepeatRelease(event)) {
            return; // the press that follows is the repeat
        }
        KeySym shifted = NoSymbol;
        std::array<char, 8> ignored{};
        XLookupString(&event, ignored.data(), static_cast<int>(ignored.size()), &shifted, nullptr);
        key.kind = EventKind::KeyUp;
        key.virtualKey = VirtualKeyFromKeySym(unshifted, shifted);
        m_Down.reset(keyCode);
        out.push_back(std::move(key));
        return;
    }

    KeySym shifted = NoSymbol;
    std::string text = LookUp(event, context, shifted);
    key.kind = EventKind::KeyDown;
    key.virtualKey = VirtualKeyFromKeySym(unshifted, shifted);
    key.repeat = m_Down.test(keyCode);
    m_Down.set(keyCode);
    // Text carries control characters as the character messages do (Return '\r', BackSpace
    // '\b', Tab, Escape, Ctrl+letters), but the Delete key types nothing there.
    if (shifted == XK_Delete || shifted == XK_KP_Delete) {
        text.clear();
    }
    if (key.virtualKey != 0) {
        out.push_back(key);
    }
    if (!text.empty()) {
        Event typed = key;
        typed.kind = EventKind::Text;
        typed.virtualKey = 0;
        typed.text = std::move(text);
        out.push_back(std::move(typed));
    }
}

std::string Keyboard::LookUp(XKeyEvent& event, XIC context, KeySym& keySym) const {
    std::array<char, 64> buffer{};
    if (context != nullptr) {
        Status status = 0;
        int length = Xutf8LookupString(context, &event, buffer.data(),
                                       static_cast<int>(buffer.size()), &keySym, &status);
        if (status == XBufferOverflow) {
            std::string large(static_cast<std::size_t>(length), '\0');
            length = Xutf8LookupString(context, &event, large.data(), length, &keySym, &status);
            large.resize(static_cast<std::size_t>(std::max(length, 0)));
            return large;
        }
        if (status == XLookupChars || status == XLookupBoth) {
            return {buffer.data(), static_cast<std::size_t>(std::max(length, 0))};
        }
        if (status != XLookupKeySym) {
            keySym = NoSymbol;
        }
        return {};
    }
    const int length =
        XLookupString(&event, buffer.data(), static_cast<int>(buffer.size()), &keySym, nullptr);
    if (length > 0) {
        // Without an input method the text is Latin-1.
        return unicode::Latin1ToUtf8({buffer.data(), static_cast<std::size_t>(length)});
    }
    return {};
}

// Without detectable auto-repeat the server sends a release and a press with the same time for
// every repeat; the release is dropped and the press counts as a repeat because the key is
// still marked down.
bool Keyboard::IsAutoRepeatRelease(const XKeyEvent& event) const {
    if (m_DetectableAutoRepeat || XEventsQueued(m_Display, QueuedAfterReading) == 0) {
        return false;
    }
    XEvent next{};
    XPeekEvent(m_Display, &next);
    return next.type == KeyPress && next.xkey.keycode == event.keycode &&
           next.xkey.time == event.time;
}

} // namespace backend::x11
