/*
 * Maps our roles, state sets, values and actions onto IAccessible's numbers and strings, and
 * converts UTF-8 into the BSTRs the interface returns.
 */
#include "accessibility/windows/msaa_terms.h"

#include <cmath>

namespace accessibility {

LONG MsaaRole(Role role) {
    switch (role) {
    case Role::Alert:
        return ROLE_SYSTEM_ALERT;
    case Role::Dialog:
        return ROLE_SYSTEM_DIALOG;
    // The frame draws its caption inside the window's client, so our object is the client.
    case Role::Frame:
        return ROLE_SYSTEM_CLIENT;
    case Role::Label:
        return ROLE_SYSTEM_STATICTEXT;
    case Role::Panel:
        return ROLE_SYSTEM_PANE;
    case Role::ProgressBar:
        return ROLE_SYSTEM_PROGRESSBAR;
    case Role::PushButton:
        return ROLE_SYSTEM_PUSHBUTTON;
    case Role::ScrollBar:
        return ROLE_SYSTEM_SCROLLBAR;
    case Role::Text:
        return ROLE_SYSTEM_TEXT;
    case Role::Application:
        return ROLE_SYSTEM_APPLICATION;
    }
    // A role value outside the enumerators shown reads as a plain client.
    return ROLE_SYSTEM_CLIENT;
}

LONG MsaaState(const StateSet& states) {
    struct Meaning {
        State ours;
        LONG theirs;
    };
    static constexpr Meaning kPresent[] = {
        {State::Focusable, STATE_SYSTEM_FOCUSABLE}, {State::Focused, STATE_SYSTEM_FOCUSED},
        {State::ReadOnly, STATE_SYSTEM_READONLY},   {State::IsDefault, STATE_SYSTEM_DEFAULT},
        {State::Resizable, STATE_SYSTEM_SIZEABLE},  {State::Iconified, STATE_SYSTEM_OFFSCREEN},
    };
    LONG result = 0;
    // Each state we hold adds its bit. For example, Focusable plus Focused gives
    // STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED.
    for (const Meaning& m : kPresent) {
        if (states.Contains(m.ours)) {
            result |= m.theirs;
        }
    }
    // Our sets say what is there; the real one says what is missing.
    if (!states.Contains(State::Enabled)) {
        result |= STATE_SYSTEM_UNAVAILABLE;
    }
    if (!states.Contains(State::Showing)) {
        result |= STATE_SYSTEM_INVISIBLE;
    }
    return result;
}

std::optional<std::string> MsaaValue(const AccessibleControl& control) {
    // The text takes precedence. A Text control that is not a TextControl falls through to the
    // range check below.
    if (control.GetRole() == Role::Text) {
        if (const auto* text = dynamic_cast<const TextControl*>(&control)) {
            return text->Text();
        }
    }
    if (const auto* range = dynamic_cast<const RangeControl*>(&control)) {
        const double span = range->Maximum() - range->Minimum();
        // For example, minimum 0, maximum 200 and current 90 give a share of 0.45, which rounds to
        // 45 and reads "45%" for a bar and "45" otherwise. An empty or inverted range reads 0.
        const double share = span > 0 ? (range->Current() - range->Minimum()) / span : 0.0;
        const long percent = std::lround(100.0 * share);
        return control.GetRole() == Role::ProgressBar ? std::to_string(percent) + "%"
                                                      : std::to_string(percent);
    }
    return std::nullopt;
}

std::optional<std::string> MsaaDefaultAction(const AccessibleControl& control) {
    if (control.GetRole() == Role::PushButton && dynamic_cast<const ActingControl*>(&control)) {
        return "Press";
    }
    return std::nullopt;
}

BSTR NewBstr(const std::string& utf8) {
    if (utf8.empty()) {
        return nullptr;
    }
    // The first call only measures the UTF-16 length. The second fills the BSTR, which
    // SysAllocStringLen ends with a null of its own.
    const int length =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    BSTR result = ::SysAllocStringLen(nullptr, static_cast<UINT>(length));
    if (result != nullptr) {
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), result,
                              length);
    }
    return result;
}

} // namespace accessibility
