// What the accessible side reads from a control, one small interface per kind of control. The
// toolkit's plain and skinned controls and the platform's own boxes each answer through an
// adapter (vcl_controls.cpp, box_controls.cpp); the bus side knows only these interfaces.
#pragma once

#include "platform/win/types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace accessibility {

// The roles and states we use, numbered as the accessibility bus numbers them.
enum class Role : std::uint32_t {
    Alert = 2,
    Dialog = 16,
    Frame = 23,
    Label = 29,
    Panel = 39,
    ProgressBar = 42,
    PushButton = 43,
    ScrollBar = 48,
    Text = 61,
    Application = 75,
};

enum class State : std::uint8_t {
    Active = 1,
    Enabled = 8,
    Focusable = 11,
    Focused = 12,
    Horizontal = 14,
    Iconified = 15,
    Modal = 16,
    MultiLine = 17,
    Resizable = 21,
    Sensitive = 24,
    Showing = 25,
    Vertical = 29,
    Visible = 30,
    SelectableText = 38,
    IsDefault = 39,
    ReadOnly = 43,
};

class StateSet {
public:
    StateSet() = default;
    StateSet(std::initializer_list<State> states) {
        for (const State s : states) {
            Include(s);
        }
    }
    void Include(State s) { m_Bits |= std::uint64_t{1} << static_cast<unsigned>(s); }
    void IncludeIf(bool condition, State s) {
        if (condition) {
            Include(s);
        }
    }
    [[nodiscard]] bool Contains(State s) const {
        return (m_Bits >> static_cast<unsigned>(s) & 1U) != 0;
    }
    [[nodiscard]] std::uint64_t Bits() const { return m_Bits; }

private:
    std::uint64_t m_Bits = 0;
};

// Names a control for as long as it lives: the application, a toolkit control, a window of the
// platform's own (a box and its parts), or the vertical scroll bar of a toolkit control.
struct NodeKey {
    enum class Kind : std::uint8_t { Application, Control, Window, VerticalScrollBar };
    Kind kind = Kind::Application;
    const void* object = nullptr;
    friend bool operator==(const NodeKey&, const NodeKey&) = default;
};

// What every control tells.
class AccessibleControl {
public:
    AccessibleControl() = default;
    AccessibleControl(const AccessibleControl&) = delete;
    AccessibleControl& operator=(const AccessibleControl&) = delete;
    virtual ~AccessibleControl() = default;

    [[nodiscard]] virtual NodeKey Key() const = 0;
    [[nodiscard]] virtual NodeKey Parent() const = 0;
    [[nodiscard]] virtual std::vector<NodeKey> Children() const { return {}; }
    [[nodiscard]] virtual Role GetRole() const = 0;
    [[nodiscard]] virtual std::string Name() const = 0;
    [[nodiscard]] virtual std::string Description() const { return {}; }
    // The toolkit's class or the platform's window class, for scripts that tell controls apart.
    [[nodiscard]] virtual std::string ClassName() const { return {}; }
    // On the screen, in the screen's pixels.
    [[nodiscard]] virtual win::RECT ScreenBounds() const = 0;
    [[nodiscard]] virtual StateSet States() const = 0;
    // The window that holds the control, or null for a windowless one.
    [[nodiscard]] virtual win::HWND Handle() const { return nullptr; }
    virtual bool GrabFocus() { return false; }
};

// Buttons, and windows whose caption buttons act: named actions, done at once.
class ActingControl : public AccessibleControl {
public:
    [[nodiscard]] virtual std::vector<std::string> Actions() const = 0;
    virtual void Perform(int index) = 0;
};

// Labels and the message pane: their text as a reader gets it.
class TextControl : public AccessibleControl {
public:
    [[nodiscard]] virtual std::string Text() const = 0;
    // A byte offset into Text(), or -1 without a caret.
    [[nodiscard]] virtual int CaretByte() const { return -1; }
    // Where the character at bytes [start, end) of Text() shows, on the screen; none where the
    // control does not show it.
    [[nodiscard]] virtual std::optional<win::RECT> CharacterBounds(std::size_t /*start*/,
                                                                   std::size_t /*end*/) const {
        return std::nullopt;
    }
};

// The progress bar and scroll bars: a position in a range.
class RangeControl : public AccessibleControl {
public:
    [[nodiscard]] virtual double Minimum() const = 0;
    [[nodiscard]] virtual double Maximum() const = 0;
    [[nodiscard]] virtual double Current() const = 0;
};

// The control a key names now, or null when it no longer lives.
[[nodiscard]] std::unique_ptr<AccessibleControl> ControlFor(const NodeKey& key);

// The application's windows as the reader lists them: shown top-level forms and boxes.
[[nodiscard]] std::vector<NodeKey> TopLevelKeys();

} // namespace accessibility
