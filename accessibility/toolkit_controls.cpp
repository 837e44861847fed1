// Toolkit controls as the reader sees them. Plain and skinned controls share their toolkit base
// class, so one adapter per kind serves both; only the button's click lives on each class.
#include "accessibility/control_adapters.h"

#include "platform/vcl/comctrls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"
#include "platform/win/controls/controls.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/scroll_bar.h"
#include "platform/win/windowing/window.h"
#include "skin/controls/button.h"
#include "skin/controls/memo_scroll_bars.h"
#include "skin/theme/caption_buttons.h"

#include <algorithm>

namespace accessibility {

namespace {

// Wraps the control pointer in a key of kind Control. Key, Parent and FormControl::Children all
// build keys through it, and ScrollBarControl::Parent does too, so each names a given control the
// same way.
NodeKey KeyOf(const vcl::TControl* control) {
    return NodeKey{NodeKey::Kind::Control, control};
}

// What every toolkit control tells, on top of the kind's interface.
template <class Kind> class ToolkitBase : public Kind {
public:
    // Every method dereferences m_Control without a check, so the control must be non-null and
    // must outlive the adapter.
    explicit ToolkitBase(vcl::TControl* control) : m_Control(control) {}

    [[nodiscard]] NodeKey Key() const override { return KeyOf(m_Control); }
    [[nodiscard]] NodeKey Parent() const override {
        // A control with no parent gets a default-constructed key.
        return m_Control->Parent() != nullptr ? KeyOf(m_Control->Parent()) : NodeKey{};
    }
    [[nodiscard]] std::string Name() const override { return SpokenCaption(m_Control->Caption()); }
    [[nodiscard]] std::string ClassName() const override { return m_Control->ClassName(); }
    // Only controls that derive from vcl::TWinControl have a platform window. Graphic controls
    // such as labels return null here, and ScreenBounds, States and the subclasses below choose
    // their path on that.
    [[nodiscard]] win::HWND Handle() const override {
        const auto* windowed = dynamic_cast<const vcl::TWinControl*>(m_Control);
        return windowed != nullptr ? windowed->WindowHandle() : nullptr;
    }
    // A windowed control reports its window's bounds. Any other control maps its client origin to
    // the screen and adds its toolkit size. For example, origin (100, 50) with Width 80 and Height
    // 20 gives {100, 50, 180, 70}.
    [[nodiscard]] win::RECT ScreenBounds() const override {
        if (const win::HWND hwnd = Handle(); hwnd != nullptr) {
            return WindowBounds(hwnd);
        }
        const vcl::TPoint origin = m_Control->ClientToScreen(vcl::TPoint{0, 0});
        return win::RECT{origin.x, origin.y, origin.x + m_Control->Width(),
                         origin.y + m_Control->Height()};
    }
    [[nodiscard]] StateSet States() const override {
        StateSet states;
        // With a window, both the toolkit flag and the platform's own enabled flag must hold. A
        // window disabled directly through the platform therefore reads as disabled even while
        // Enabled() is true.
        const bool enabled = m_Control->Enabled() &&
                             (Handle() == nullptr || win::IsWindowEnabled(Handle()) != win::FALSE);
        states.IncludeIf(enabled, State::Enabled);
        states.IncludeIf(enabled, State::Sensitive);
        states.IncludeIf(m_Control->Visible(), State::Visible);
        states.IncludeIf(m_Control->Showing(), State::Showing);
        // Only windowed controls with TabStop are focusable. Focused needs the platform focus to
        // be exactly this window, so focus in a child window of it does not count.
        if (const auto* windowed = dynamic_cast<const vcl::TWinControl*>(m_Control);
            windowed != nullptr && windowed->TabStop()) {
            states.Include(State::Focusable);
            states.IncludeIf(Handle() != nullptr && win::GetFocus() == Handle(), State::Focused);
        }
        return states;
    }
    // CanFocus passing does not promise that focus lands, so the result is read back through
    // Focused() after SetFocus.
    bool GrabFocus() override {
        auto* windowed = dynamic_cast<vcl::TWinControl*>(m_Control);
        if (windowed == nullptr || !windowed->CanFocus()) {
            return false;
        }
        windowed->SetFocus();
        return windowed->Focused();
    }

protected:
    vcl::TControl* m_Control;
};

// The fallback for any control that no other adapter in ToolkitControl matches; it reads as a
// plain panel.
class GenericControl final : public ToolkitBase<AccessibleControl> {
public:
    using ToolkitBase::ToolkitBase;
    [[nodiscard]] Role GetRole() const override { return Role::Panel; }
};

class LabelControl final : public ToolkitBase<TextControl> {
public:
    using ToolkitBase::ToolkitBase;
    [[nodiscard]] Role GetRole() const override { return Role::Label; }
    // A label's text is the same spoken caption that serves as its name.
    [[nodiscard]] std::string Text() const override { return Name(); }
};

// The plain push button and the skinned one: a click each of their own.
template <class Button> class ButtonControl final : public ToolkitBase<ActingControl> {
public:
    // Keeps the pointer typed as Button beside the base's m_Control, so Default() and Click()
    // resolve on the concrete button class rather than through vcl::TControl.
    explicit ButtonControl(Button* button) : ToolkitBase(button), m_Button(button) {}
    [[nodiscard]] Role GetRole() const override { return Role::PushButton; }
    [[nodiscard]] StateSet States() const override {
        StateSet states = ToolkitBase::States();
        states.IncludeIf(m_Button->Default(), State::IsDefault);
        return states;
    }
    [[nodiscard]] std::vector<std::string> Actions() const override { return {"click"}; }
    void Perform(int index) override {
        // Only index 0, the single "click" from Actions, does anything, and a disabled button
        // ignores it.
        if (index == 0 && m_Button->Enabled()) {
            m_Button->Click();
        }
    }

private:
    Button* m_Button;
};

class MemoControl final : public ToolkitBase<TextControl> {
public:
    explicit MemoControl(vcl::TCustomMemo* memo) : ToolkitBase(memo), m_Memo(memo) {}
    [[nodiscard]] Role GetRole() const override { return Role::Text; }
    // A pane has no caption: the label right above it names it, as a person reads the window.
    [[nodiscard]] std::string Name() const override { return LabelAbove(); }
    // The memo's vertical bar is a child node keyed by the memo's own pointer with kind
    // VerticalScrollBar. ToolkitScrollBar builds the adapter for that key. Without a bar the memo
    // has no children.
    [[nodiscard]] std::vector<NodeKey> Children() const override {
        if (!HasVerticalBar()) {
            return {};
        }
        return {NodeKey{NodeKey::Kind::VerticalScrollBar, m_Control}};
    }
    [[nodiscard]] StateSet States() const override {
        StateSet states = ToolkitBase::States();
        states.Include(State::MultiLine);
        states.Include(State::SelectableText);
        states.IncludeIf(m_Memo->ReadOnly(), State::ReadOnly);
        return states;
    }
    // Without a window, the toolkit's text is returned. With one, the live window text is read
    // instead: the buffer holds the length plus one for the terminator, then shrinks to the count
    // actually copied. For example, a length of 5 gives a 6-byte buffer, and a copy of 5 leaves a
    // 5-character string.
    [[nodiscard]] std::string Text() const override {
        const win::HWND hwnd = Handle();
        if (hwnd == nullptr) {
            return m_Memo->Text();
        }
        std::string text(static_cast<std::size_t>(win::GetWindowTextLengthA(hwnd)) + 1, '\0');
        text.resize(static_cast<std::size_t>(
            win::GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()))));
        return text;
    }
    // EM_GETSEL fills in the selection's start and end, and the end is reported as the caret. A
    // windowless memo reports -1.
    [[nodiscard]] int CaretByte() const override {
        const win::HWND hwnd = Handle();
        if (hwnd == nullptr) {
            return -1;
        }
        win::DWORD start = 0;
        win::DWORD end = 0;
        win::SendMessageA(hwnd, win::EM_GETSEL, reinterpret_cast<win::WPARAM>(&start),
                          reinterpret_cast<win::LPARAM>(&end));
        return static_cast<int>(end);
    }
    [[nodiscard]] std::optional<win::RECT> CharacterBounds(std::size_t start,
                                                           std::size_t end) const override {
        return EditCharacterBounds(Handle(), start, end);
    }

private:
    // A successful range query for the vertical bar counts as the bar being there. A memo with no
    // window never has one.
    [[nodiscard]] bool HasVerticalBar() const {
        win::SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = win::SIF_RANGE;
        return Handle() != nullptr &&
               win::GetScrollInfo(Handle(), win::SB_VERT, &info) != win::FALSE;
    }
    // Picks the first label, in the parent's child order, whose bottom edge is 0 to 8 pixels above
    // the memo's top and whose horizontal span overlaps the memo's. For example, a label at Top 10
    // with Height 15 ends at 25, so a memo at Top 30 has a gap of 5 and qualifies, while one at
    // Top 40 (gap 15) does not. A label spanning 0–50 overlaps a memo spanning 40–140.
    [[nodiscard]] std::string LabelAbove() const {
        const vcl::TWinControl* parent = m_Control->Parent();
        if (parent == nullptr) {
            return {};
        }
        constexpr int kNearby = 8;
        for (int i = 0; i < parent->ControlCount(); ++i) {
            const auto* label = dynamic_cast<const vcl::TCustomLabel*>(parent->Controls(i));
            if (label == nullptr) {
                continue;
            }
            const int gap = m_Control->Top() - (label->Top() + label->Height());
            const bool overlaps = label->Left() < m_Control->Left() + m_Control->Width() &&
                                  m_Control->Left() < label->Left() + label->Width();
            if (gap >= 0 && gap <= kNearby && overlaps) {
                return SpokenCaption(label->Caption());
            }
        }
        return {};
    }

    vcl::TCustomMemo* m_Memo;
};

class ProgressControl final : public ToolkitBase<RangeControl> {
public:
    explicit ProgressControl(vcl::TProgressBar* bar) : ToolkitBase(bar), m_Bar(bar) {}
    [[nodiscard]] Role GetRole() const override { return Role::ProgressBar; }
    [[nodiscard]] StateSet States() const override {
        StateSet states = ToolkitBase::States();
        // Each progress bar carries exactly one of Vertical or Horizontal.
        states.Include(m_Bar->Orientation() == vcl::pbVertical ? State::Vertical
                                                               : State::Horizontal);
        return states;
    }
    [[nodiscard]] double Minimum() const override { return m_Bar->Min(); }
    [[nodiscard]] double Maximum() const override { return m_Bar->Max(); }
    [[nodiscard]] double Current() const override { return m_Bar->Position(); }

private:
    vcl::TProgressBar* m_Bar;
};

// Pairs the name a reader hears with the WM_SYSCOMMAND value that Perform sends for it.
struct CaptionAction {
    const char* name;
    win::WPARAM command;
};

// Whether the window is in the platform's state that `command` enters.
bool PlatformStateOn(win::HWND hwnd, win::WPARAM command) {
    // Only maximize and minimize have a state that can be checked; any other command, and a null
    // window, read as off.
    if (hwnd == nullptr) {
        return false;
    }
    return command == win::SC_MAXIMIZE   ? win::IsZoomed(hwnd) != win::FALSE
           : command == win::SC_MINIMIZE ? win::IsIconic(hwnd) != win::FALSE
                                         : false;
}

// The frame: a window whose caption buttons are its actions.
class FormControl final : public ToolkitBase<ActingControl> {
public:
    using ToolkitBase::ToolkitBase;
    [[nodiscard]] Role GetRole() const override { return Role::Frame; }
    [[nodiscard]] std::vector<NodeKey> Children() const override {
        // ToolkitControl creates a FormControl only for a vcl::TCustomForm, and this cast relies
        // on that being a vcl::TWinControl.
        const auto* form = static_cast<const vcl::TWinControl*>(m_Control);
        std::vector<NodeKey> children;
        // Children follow the form's own control order. In-place scroll bars are left out, since
        // they are reached as their control's child instead.
        for (int i = 0; i < form->ControlCount(); ++i) {
            // An in-place bar draws its control's own bar, which is that control's child.
            if (dynamic_cast<const vo::TVoInplaceScrollBar*>(form->Controls(i)) == nullptr) {
                children.push_back(KeyOf(form->Controls(i)));
            }
        }
        return children;
    }
    [[nodiscard]] StateSet States() const override {
        StateSet states = ToolkitBase::States();
        const win::HWND hwnd = Handle();
        states.IncludeIf(hwnd != nullptr && win::GetActiveWindow() == hwnd, State::Active);
        states.IncludeIf(hwnd != nullptr && win::IsIconic(hwnd) != win::FALSE, State::Iconified);
        // Style() is 0 without a window, so a windowless form is never Resizable and offers no
        // caption actions.
        states.IncludeIf((Style() & win::WS_THICKFRAME) != 0, State::Resizable);
        return states;
    }
    // AvailableActions is rebuilt on every call. The names listed here and the index later given
    // to Perform match only if the window's style and state have not changed between the two
    // calls.
    [[nodiscard]] std::vector<std::string> Actions() const override {
        std::vector<std::string> names;
        for (const CaptionAction& action : AvailableActions()) {
            names.emplace_back(action.name);
        }
        return names;
    }
    // Out-of-range indices are ignored. A valid one sends its command synchronously to the form's
    // window.
    void Perform(int index) override {
        const std::vector<CaptionAction> actions = AvailableActions();
        if (index >= 0 && index < static_cast<int>(actions.size())) {
            win::SendMessageA(Handle(), win::WM_SYSCOMMAND,
                              actions[static_cast<std::size_t>(index)].command, 0);
        }
    }

private:
    [[nodiscard]] win::DWORD Style() const {
        return Handle() != nullptr
                   ? static_cast<win::DWORD>(win::GetWindowLongA(Handle(), win::GWL_STYLE))
                   : 0;
    }
    // The caption buttons the window's style shows, as a reader meets them: left to right.
    [[nodiscard]] std::vector<CaptionAction> AvailableActions() const {
        // Walks the right-to-left button order backwards to get left to right. It skips rows with
        // no reading action and rows whose style bit the window lacks. When the window is already
        // in the state a row's command enters, the row's alternate name and command are offered
        // instead.
        const vo::TVoCaptionButtonOrder& rightToLeft = vo::CaptionButtonsRightToLeft();
        std::vector<CaptionAction> available;
        for (auto row = rightToLeft.rbegin(); row != rightToLeft.rend(); ++row) {
            const vo::TVoCaptionReading& reading = (*row)->reading;
            if (reading.action == nullptr || (Style() & reading.platformStyle) == 0) {
                continue;
            }
            available.push_back(PlatformStateOn(Handle(), (*row)->command)
                                    ? CaptionAction{reading.onAction, reading.onCommand}
                                    : CaptionAction{reading.action, (*row)->command});
        }
        return available;
    }
};

// Not a toolkit control: it stands for the owner's vertical scroll bar. It is keyed by the owner's
// pointer with kind VerticalScrollBar, matching MemoControl::Children, and its parent is the
// owner.
class ScrollBarControl final : public RangeControl {
public:
    explicit ScrollBarControl(vcl::TWinControl* owner) : m_Owner(owner) {}
    [[nodiscard]] NodeKey Key() const override {
        return NodeKey{NodeKey::Kind::VerticalScrollBar, m_Owner};
    }
    [[nodiscard]] NodeKey Parent() const override { return KeyOf(m_Owner); }
    [[nodiscard]] Role GetRole() const override { return Role::ScrollBar; }
    [[nodiscard]] std::string Name() const override { return {}; }
    [[nodiscard]] std::string ClassName() const override { return "ScrollBar"; }
    // The bar's screen rectangle comes from the platform; if the query fails, the rectangle is
    // empty.
    [[nodiscard]] win::RECT ScreenBounds() const override {
        win::SCROLLBARINFO info{};
        info.cbSize = sizeof info;
        if (win::GetScrollBarInfo(m_Owner->WindowHandle(), win::OBJID_VSCROLL, &info) ==
            win::FALSE) {
            return win::RECT{};
        }
        return info.rcScrollBar;
    }
    [[nodiscard]] StateSet States() const override {
        // Always vertical. Enabled, visible and showing all follow the owner, since the bar has no
        // toolkit state of its own.
        StateSet states{State::Vertical};
        states.IncludeIf(m_Owner->Enabled(), State::Enabled);
        states.IncludeIf(m_Owner->Enabled(), State::Sensitive);
        states.IncludeIf(m_Owner->Visible(), State::Visible);
        states.IncludeIf(m_Owner->Showing(), State::Showing);
        return states;
    }
    [[nodiscard]] double Minimum() const override { return Info().nMin; }
    // The last position the top of the page can take.
    [[nodiscard]] double Maximum() const override {
        const win::SCROLLINFO info = Info();
        return std::max<double>(info.nMin,
                                info.nMax - std::max<int>(static_cast<int>(info.nPage) - 1, 0));
    }
    [[nodiscard]] double Current() const override { return Info().nPos; }

private:
    [[nodiscard]] win::SCROLLINFO Info() const {
        win::SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = win::SIF_ALL;
        // The query's result is ignored. On failure the zero-initialised fields come back, so
        // Minimum, Maximum and Current all read 0.
        static_cast<void>(win::GetScrollInfo(m_Owner->WindowHandle(), win::SB_VERT, &info));
        return info;
    }

    vcl::TWinControl* m_Owner;
};

} // namespace

// The tests run in this order and the first match wins, so a class that derives from more than one
// of these types gets the earliest adapter. Forms come first and labels last. Anything unmatched
// becomes a GenericControl.
std::unique_ptr<AccessibleControl> ToolkitControl(vcl::TControl* control) {
    if (dynamic_cast<vcl::TCustomForm*>(control) != nullptr) {
        return std::make_unique<FormControl>(control);
    }
    if (auto* button = dynamic_cast<vo::TVoButton*>(control)) {
        return std::make_unique<ButtonControl<vo::TVoButton>>(button);
    }
    if (auto* button = dynamic_cast<vcl::TButton*>(control)) {
        return std::make_unique<ButtonControl<vcl::TButton>>(button);
    }
    if (auto* memo = dynamic_cast<vcl::TCustomMemo*>(control)) {
        return std::make_unique<MemoControl>(memo);
    }
    if (auto* bar = dynamic_cast<vcl::TProgressBar*>(control)) {
        return std::make_unique<ProgressControl>(bar);
    }
    if (dynamic_cast<vcl::TCustomLabel*>(control) != nullptr) {
        return std::make_unique<LabelControl>(control);
    }
    return std::make_unique<GenericControl>(control);
}

// The owner's WindowHandle is read on every query, so the adapter reflects the owner's bar as it
// is at that moment.
std::unique_ptr<AccessibleControl> ToolkitScrollBar(vcl::TWinControl* owner) {
    return std::make_unique<ScrollBarControl>(owner);
}

} // namespace accessibility
