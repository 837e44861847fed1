// Pointer and keyboard input injected as the user's (XTest) and read as backend events.
#include "tests/x11/x11_fixture.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <array>
#include <string>

namespace x11test {
namespace {

using backend::Event;
using backend::EventKind;
using backend::PointerButton;
using backend::Rect;

bool Is(const Event& event, EventKind kind) {
    return event.kind == kind;
}

// Two windows side by side, left at x 100..300 and right at x 400..600, both at y 100..300.
TEST_F(X11Test, PointerEventsReachTheWindowUnderThePointer) {
    const backend::TopLevelId left = ShowWindow({100, 100, 300, 300}, 0xFF0000);
    const backend::TopLevelId right = ShowWindow({400, 100, 600, 300}, 0x0000FF);

    // The event's position is the root point (150,160), not the window-relative (50,60).
    MovePointer(150, 160);
    auto move = WaitFor([](const Event& e) { return Is(e, EventKind::PointerMove); });
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->window, left);
    EXPECT_EQ(move->position, (backend::Point{150, 160}));
    EXPECT_EQ(m_Backend->PointerPosition(), (backend::Point{150, 160}));

    // Crossing into the right window yields a leave for the left one before the move in the right
    // one.
    MovePointer(450, 270);
    auto leave = WaitFor([](const Event& e) { return Is(e, EventKind::PointerLeave); });
    ASSERT_TRUE(leave.has_value());
    EXPECT_EQ(leave->window, left);
    move = WaitFor([](const Event& e) { return Is(e, EventKind::PointerMove); });
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->window, right);
    EXPECT_EQ(move->position, (backend::Point{450, 270}));

    struct ButtonCase {
        unsigned xButton;
        PointerButton button;
    };
    // X buttons 1-3 map to left, middle and right. Each press and release pair must give exactly a
    // ButtonDown then a ButtonUp at the unmoved pointer, with time stamps that don't go backwards.
    for (const ButtonCase& c :
         {ButtonCase{Button1, PointerButton::Left}, ButtonCase{Button2, PointerButton::Middle},
          ButtonCase{Button3, PointerButton::Right}}) {
        Click(c.xButton, true);
        Click(c.xButton, false);
        const std::vector<Event> events = Drain();
        ASSERT_EQ(events.size(), 2U) << "button " << c.xButton;
        EXPECT_EQ(events[0].kind, EventKind::ButtonDown);
        EXPECT_EQ(events[1].kind, EventKind::ButtonUp);
        for (const Event& event : events) {
            EXPECT_EQ(event.button, c.button);
            EXPECT_EQ(event.window, right);
            EXPECT_EQ(event.position, (backend::Point{450, 270}));
        }
        EXPECT_LE(events[0].timeMs, events[1].timeMs);
    }

    // One notch is a press and a release; only the press counts.
    for (const auto& [xButton, delta] : {std::pair{Button4, 120}, std::pair{Button5, -120}}) {
        // Button 4 is a notch up (+120) and button 5 a notch down (-120); the pair must give
        // exactly one Wheel event.
        Click(xButton, true);
        Click(xButton, false);
        const std::vector<Event> events = Drain();
        ASSERT_EQ(events.size(), 1U);
        EXPECT_EQ(events[0].kind, EventKind::Wheel);
        EXPECT_EQ(events[0].wheelDelta, delta);
        EXPECT_EQ(events[0].window, right);
    }
}

TEST_F(X11Test, GrabKeepsPointerEventsWithTheGrabbingWindow) {
    const backend::TopLevelId grabber = ShowWindow({100, 100, 200, 200}, 0xFF0000);
    const backend::TopLevelId other = ShowWindow({400, 100, 600, 300}, 0x0000FF);
    MovePointer(150, 150);
    // The button is held before the grab, so the release later arrives while the grab is on.
    Click(Button1, true);
    m_Backend->GrabPointer(grabber);
    SyncBackend();
    // Throws away the press and anything the grab produced, so only the three steps below are
    // counted.
    Drain();

    std::vector<Event> events;
    const auto collect = [this, &events] {
        const std::vector<Event> more = Drain();
        events.insert(events.end(), more.begin(), more.end());
    };
    // Draining after each step keeps the events in step order.
    MovePointer(500, 250); // over the other window
    collect();
    MovePointer(900, 800); // over no window
    collect();
    Click(Button1, false);
    collect();
    // A move over the other window, a move over no window and the release: all three go to the
    // grabber.
    ASSERT_EQ(events.size(), 3U);
    EXPECT_EQ(events[0].kind, EventKind::PointerMove);
    EXPECT_EQ(events[0].position, (backend::Point{500, 250}));
    EXPECT_EQ(events[1].position, (backend::Point{900, 800}));
    EXPECT_EQ(events[2].kind, EventKind::ButtonUp);
    for (const Event& event : events) {
        EXPECT_EQ(event.window, grabber);
    }

    // Once released, pointer events go to the window under the pointer again; (510,260) lies in
    // the other window.
    m_Backend->ReleasePointer();
    SyncBackend();
    MovePointer(510, 260);
    const auto move = WaitFor([](const Event& e) { return Is(e, EventKind::PointerMove); });
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->window, other);
}

// Shows one window, waits until it has focus and empties the queue, so each test starts with
// nothing pending.
class KeyboardTest : public X11Test {
protected:
    void SetUp() override {
        X11Test::SetUp();
        // A skipped or failed base setup has no backend to show a window on.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        m_Window = ShowWindow({100, 100, 300, 300}, 0x808080, true);
        ASSERT_TRUE(WaitFor([](const Event& e) { return Is(e, backend::EventKind::FocusGained); }));
        Drain();
    }

    // The events of pressing and releasing `keySym`, with `modifier` held when it is set.
    std::vector<Event> Type(KeySym keySym, KeySym modifier = NoSymbol) {
        // The modifier goes down before the key and up after it, so both key events carry it.
        if (modifier != NoSymbol) {
            Key(modifier, true);
        }
        Key(keySym, true);
        Key(keySym, false);
        if (modifier != NoSymbol) {
            Key(modifier, false);
        }
        std::vector<Event> events = Drain();
        // Drops the key events with virtual key 0x10, the value this file pairs with Shift_L, so
        // callers never see Shift's own press and release. Text events stay.
        std::erase_if(events, [](const Event& e) {
            return e.virtualKey == 0x10 && (Is(e, EventKind::KeyDown) || Is(e, EventKind::KeyUp));
        });
        return events;
    }

    backend::TopLevelId m_Window = 0;
};

TEST_F(KeyboardTest, KeysGiveVirtualKeysAndText) {
    struct KeyCase {
        KeySym keySym;
        KeySym modifier;
        unsigned virtualKey;
        const char* text; // nullptr: the key types nothing
        unsigned modifiers;
    };
    // Letters report the uppercase letter as their virtual key with or without Shift; only the
    // text differs. Control with c types "\x03".
    const std::array cases{
        KeyCase{XK_a, NoSymbol, 'A', "a", 0},
        KeyCase{XK_a, XK_Shift_L, 'A', "A", backend::kModShift},
        KeyCase{XK_7, NoSymbol, '7', "7", 0},
        KeyCase{XK_7, XK_Shift_L, '7', "&", backend::kModShift},
        KeyCase{XK_Return, NoSymbol, 0x0D, "\r", 0},
        KeyCase{XK_BackSpace, NoSymbol, 0x08, "\b", 0},
        KeyCase{XK_Escape, NoSymbol, 0x1B, "\x1B", 0},
        KeyCase{XK_Delete, NoSymbol, 0x2E, nullptr, 0},
        KeyCase{XK_Left, NoSymbol, 0x25, nullptr, 0},
        KeyCase{XK_Next, NoSymbol, 0x22, nullptr, 0},
        KeyCase{XK_F5, NoSymbol, 0x74, nullptr, 0},
        KeyCase{XK_comma, NoSymbol, 0xBC, ",", 0},
        KeyCase{XK_c, XK_Control_L, 'C', "\x03", backend::kModControl},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(XKeysymToString(c.keySym));
        std::vector<Event> events = Type(c.keySym, c.modifier);
        // The modifier's own key events are not what this case is about.
        const unsigned modifierKey = c.modifier == XK_Control_L ? 0x11U : 0x10U;
        std::erase_if(events,
                      [modifierKey](const Event& e) { return e.virtualKey == modifierKey; });
        // A key that types gives KeyDown, Text and KeyUp. Delete, Left, Next and F5 give only
        // KeyDown and KeyUp.
        const std::size_t expected = c.text != nullptr ? 3 : 2;
        ASSERT_EQ(events.size(), expected);
        EXPECT_EQ(events[0].kind, EventKind::KeyDown);
        EXPECT_EQ(events[0].virtualKey, c.virtualKey);
        EXPECT_EQ(events[0].modifiers, c.modifiers);
        EXPECT_FALSE(events[0].repeat);
        EXPECT_EQ(events[0].window, m_Window);
        if (c.text != nullptr) {
            EXPECT_EQ(events[1].kind, EventKind::Text);
            EXPECT_EQ(events[1].text, c.text);
            EXPECT_EQ(events[1].window, m_Window);
        }
        EXPECT_EQ(events.back().kind, EventKind::KeyUp);
        EXPECT_EQ(events.back().virtualKey, c.virtualKey);
    }
}

TEST_F(KeyboardTest, KeysBeyondLatin1TypeUtf8) {
    // A spare key code is given the euro sign, as a layout would.
    int minCode = 0;
    int maxCode = 0;
    XDisplayKeycodes(m_Probe, &minCode, &maxCode);
    KeyCode spare = 0;
    // Searches from the highest key code down for one with no keysym in group 0, level 0, so no
    // key that other cases use is changed.
    for (int code = maxCode; code >= minCode && spare == 0; --code) {
        if (XkbKeycodeToKeysym(m_Probe, static_cast<KeyCode>(code), 0, 0) == NoSymbol) {
            spare = static_cast<KeyCode>(code);
        }
    }
    ASSERT_NE(spare, 0);
    KeySym euro = XK_EuroSign;
    XChangeKeyboardMapping(m_Probe, spare, 1, &euro, 1);
    SyncProbe();
    // Draining lets the backend take the mapping change before the key arrives.
    Drain(); // the backend learns the new mapping

    XTestFakeKeyEvent(m_Probe, spare, True, CurrentTime);
    XTestFakeKeyEvent(m_Probe, spare, False, CurrentTime);
    SyncProbe();
    const auto text = WaitFor([](const Event& e) { return Is(e, EventKind::Text); });
    // The mapping is put back before the ASSERT, which returns early on failure and would
    // otherwise leave the spare key mapped.
    KeySym none = NoSymbol;
    XChangeKeyboardMapping(m_Probe, spare, 1, &none, 1);
    SyncProbe();
    ASSERT_TRUE(text.has_value());
    // The text is UTF-8: three bytes for one character beyond Latin-1.
    EXPECT_EQ(text->text, "\xE2\x82\xAC");
}

TEST_F(KeyboardTest, FocusFollowsActivation) {
    const backend::TopLevelId second = ShowWindow({400, 100, 500, 200}, 0x00FF00, true);
    std::vector<Event> events = Drain();
    // Only focus changes are kept. Showing the second window must first take focus from the
    // fixture's window and then give it to the new one.
    std::erase_if(events, [](const Event& e) {
        return !Is(e, backend::EventKind::FocusGained) && !Is(e, backend::EventKind::FocusLost);
    });
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[0].kind, backend::EventKind::FocusLost);
    EXPECT_EQ(events[0].window, m_Window);
    EXPECT_EQ(events[1].kind, backend::EventKind::FocusGained);
    EXPECT_EQ(events[1].window, second);

    // Keys typed now go to the newly focused window.
    const std::vector<Event> keys = Type(XK_x);
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys[0].window, second);
}

} // namespace
} // namespace x11test
