// The platform's message boxes: a box window with its text and its buttons as child windows.
// A box with one button is an alert; with a choice, a dialog.
#include "accessibility/control_adapters.h"

#include "platform/win/controls/controls.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace accessibility {

namespace {

// IsBox takes a window as a box only when it has this class and is not a child window.
constexpr char kBoxClass[] = "#32770";

// The class name is read into 64 chars; a failed call returns 0, and the std::max keeps the length
// from going negative, so the result is then empty.
std::string ClassOf(win::HWND hwnd) {
    char name[64] = {};
    const int length = win::GetClassNameA(hwnd, name, sizeof name);
    return std::string(name, static_cast<std::size_t>(std::max(length, 0)));
}

// The buffer holds one extra byte for the terminator and is then cut to the count actually copied.
// A window without text yields an empty string.
std::string TextOf(win::HWND hwnd) {
    std::string text(static_cast<std::size_t>(win::GetWindowTextLengthA(hwnd)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        win::GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Class names are matched without regard to case: the system's own classes answer "Button" and
// "Static" where their constants say "BUTTON" and "STATIC".
bool IsClass(win::HWND hwnd, std::string_view wanted) {
    const std::string name = ClassOf(hwnd);
    // The four-iterator std::equal also needs equal lengths, so a longer name that merely begins
    // with the wanted one does not match.
    return std::equal(name.begin(), name.end(), wanted.begin(), wanted.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

win::DWORD StyleOf(win::HWND hwnd) {
    return static_cast<win::DWORD>(win::GetWindowLongA(hwnd, win::GWL_STYLE));
}

bool IsButton(win::HWND hwnd) {
    return IsClass(hwnd, win::WC_BUTTONA);
}

// The parts a reader meets: the text and the buttons, not the icon.
bool IsReadablePart(win::HWND hwnd) {
    if (IsButton(hwnd)) {
        return true;
    }
    // A static whose type bits say SS_ICON is the box's icon; every other static is taken as
    // message text.
    return IsClass(hwnd, win::WC_STATICA) && (StyleOf(hwnd) & win::SS_TYPEMASK) != win::SS_ICON;
}

// Walks only the direct children, in the order the system keeps them; the result is the readable
// ones in that order.
std::vector<win::HWND> PartsOf(win::HWND box) {
    std::vector<win::HWND> parts;
    for (win::HWND child = win::GetWindow(box, win::GW_CHILD); child != nullptr;
         child = win::GetWindow(child, win::GW_HWNDNEXT)) {
        if (IsReadablePart(child)) {
            parts.push_back(child);
        }
    }
    return parts;
}

// Gives the answers every part of a box shares, for whichever interface Kind is. Enabled and
// Sensitive always go together. Visible comes from the window's own style bit, while Showing uses
// IsWindowVisible, which also needs every ancestor visible.
template <class Kind> class BoxBase : public Kind {
public:
    explicit BoxBase(win::HWND hwnd) : m_Hwnd(hwnd) {}
    [[nodiscard]] NodeKey Key() const override { return NodeKey{NodeKey::Kind::Window, m_Hwnd}; }
    [[nodiscard]] NodeKey Parent() const override {
        return NodeKey{NodeKey::Kind::Window, win::GetParent(m_Hwnd)};
    }
    [[nodiscard]] std::string Name() const override { return SpokenCaption(TextOf(m_Hwnd)); }
    [[nodiscard]] std::string ClassName() const override { return ClassOf(m_Hwnd); }
    [[nodiscard]] win::RECT ScreenBounds() const override { return WindowBounds(m_Hwnd); }
    [[nodiscard]] win::HWND Handle() const override { return m_Hwnd; }
    [[nodiscard]] StateSet States() const override {
        StateSet states;
        const bool enabled = win::IsWindowEnabled(m_Hwnd) != win::FALSE;
        states.IncludeIf(enabled, State::Enabled);
        states.IncludeIf(enabled, State::Sensitive);
        states.IncludeIf((StyleOf(m_Hwnd) & win::WS_VISIBLE) != 0, State::Visible);
        states.IncludeIf(win::IsWindowVisible(m_Hwnd) != win::FALSE, State::Showing);
        return states;
    }

protected:
    win::HWND m_Hwnd;
};

class BoxWindow final : public BoxBase<AccessibleControl> {
public:
    using BoxBase::BoxBase;
    // The box is a top of the tree, so it reports an empty parent.
    [[nodiscard]] NodeKey Parent() const override { return NodeKey{}; }
    [[nodiscard]] Role GetRole() const override {
        // Counting buttons decides the role: a box with only OK is an alert, and one with Yes and
        // No is a dialog.
        int buttons = 0;
        for (const win::HWND part : PartsOf(m_Hwnd)) {
            buttons += IsButton(part) ? 1 : 0;
        }
        return buttons > 1 ? Role::Dialog : Role::Alert;
    }
    // The box's message: what a reader says after the caption.
    [[nodiscard]] std::string Description() const override {
        // The first part that is not a button is the message; a box without one gives an empty
        // description.
        for (const win::HWND part : PartsOf(m_Hwnd)) {
            if (!IsButton(part)) {
                return TrimmedText(TextOf(part));
            }
        }
        return {};
    }
    // The message before the buttons, as a person reads the box, whichever the system made first.
    [[nodiscard]] std::vector<NodeKey> Children() const override {
        std::vector<win::HWND> parts = PartsOf(m_Hwnd);
        // stable_partition keeps the system's order inside each group, so the texts stay in order
        // ahead of the buttons.
        std::stable_partition(parts.begin(), parts.end(),
                              [](win::HWND part) { return !IsButton(part); });
        std::vector<NodeKey> children;
        for (const win::HWND part : parts) {
            children.push_back(NodeKey{NodeKey::Kind::Window, part});
        }
        return children;
    }
    [[nodiscard]] StateSet States() const override {
        StateSet states = BoxBase::States();
        // A box is always reported modal, and it is active only while it is the active window.
        states.Include(State::Modal);
        states.IncludeIf(win::GetActiveWindow() == m_Hwnd, State::Active);
        return states;
    }
};

class BoxText final : public BoxBase<TextControl> {
public:
    using BoxBase::BoxBase;
    [[nodiscard]] Role GetRole() const override { return Role::Label; }
    // The message is drawn without access keys, so its '&' stays.
    [[nodiscard]] std::string Name() const override { return TrimmedText(TextOf(m_Hwnd)); }
    [[nodiscard]] std::string Text() const override { return Name(); }
};

class BoxButton final : public BoxBase<ActingControl> {
public:
    using BoxBase::BoxBase;
    [[nodiscard]] Role GetRole() const override { return Role::PushButton; }
    [[nodiscard]] StateSet States() const override {
        StateSet states = BoxBase::States();
        states.Include(State::Focusable);
        states.IncludeIf(win::GetFocus() == m_Hwnd, State::Focused);
        // The default flag is set only when the button's type bits equal BS_DEFPUSHBUTTON, not
        // when they merely include it.
        states.IncludeIf((StyleOf(m_Hwnd) & win::BS_TYPEMASK) == win::BS_DEFPUSHBUTTON,
                         State::IsDefault);
        return states;
    }
    bool GrabFocus() override {
        win::SetFocus(m_Hwnd);
        // SetFocus may be refused, so success is judged by where the focus actually is.
        return win::GetFocus() == m_Hwnd;
    }
    [[nodiscard]] std::vector<std::string> Actions() const override { return {"click"}; }
    void Perform(int index) override {
        // Only action 0, "click", does anything; any other index is ignored. BM_CLICK is sent and
        // not posted, so the click is handled before Perform returns.
        if (index == 0) {
            win::SendMessageA(m_Hwnd, win::BM_CLICK, 0, 0);
        }
    }
};

} // namespace

// Requiring a window that is not a child keeps a box-class dialog embedded inside another window
// from being taken for a box.
bool IsBox(win::HWND hwnd) {
    return (StyleOf(hwnd) & win::WS_CHILD) == 0 && IsClass(hwnd, kBoxClass);
}

// The box itself is checked first. A readable child of a box becomes a button or a text. The icon,
// a child of any other window and a window without a parent all give null.
std::unique_ptr<AccessibleControl> BoxPart(win::HWND hwnd) {
    if (IsBox(hwnd)) {
        return std::make_unique<BoxWindow>(hwnd);
    }
    const win::HWND box = win::GetParent(hwnd);
    if (box == nullptr || !IsBox(box) || !IsReadablePart(hwnd)) {
        return nullptr;
    }
    if (IsButton(hwnd)) {
        return std::make_unique<BoxButton>(hwnd);
    }
    return std::make_unique<BoxText>(hwnd);
}

} // namespace accessibility
