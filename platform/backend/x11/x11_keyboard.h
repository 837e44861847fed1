// Key events to virtual keys and typed text, through the X input method when one opens.
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend/x11/x11_top_level.h"

#include <X11/Xlib.h>

#include <bitset>
#include <deque>
#include <memory>

namespace backend::x11 {

class Keyboard {
public:
    explicit Keyboard(Display* display);
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // Null when no input method could be opened; keys then go through XLookupString.
    [[nodiscard]] InputContextPtr CreateInputContext(Window window) const;

    // Appends KeyDown/KeyUp and Text events for a key event of `topLevel`.
    void Translate(XKeyEvent& event, XIC context, TopLevelId topLevel, std::deque<Event>& out);
    void KeyboardMappingChanged(XMappingEvent& event);

private:
    [[nodiscard]] std::string LookUp(XKeyEvent& event, XIC context, KeySym& keySym) const;
    [[nodiscard]] bool IsAutoRepeatRelease(const XKeyEvent& event) const;

    Display* m_Display;
    XIM m_InputMethod = nullptr;
    bool m_DetectableAutoRepeat = false;
    std::bitset<256> m_Down; // key codes pressed and not yet released
};

// Shift, Control and Alt of an X modifier state as the backend's modifier bits.
[[nodiscard]] unsigned ModifiersFromState(unsigned state);

} // namespace backend::x11
