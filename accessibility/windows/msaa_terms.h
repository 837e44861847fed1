// How a control of ours reads in the terms of the real accessibility interface: its role and
// state numbers, its value and its default action as text.
#pragma once

#include "accessibility/windows/real_interface.h"

#include <optional>
#include <string>

namespace accessibility {

[[nodiscard]] LONG MsaaRole(Role role);
[[nodiscard]] LONG MsaaState(const StateSet& states);
// The pane's whole text, or a bar's position as a percentage of its range ("45%"); nothing for
// controls without a value.
[[nodiscard]] std::optional<std::string> MsaaValue(const AccessibleControl& control);
// "Press" for a push button, nothing for controls without one action to name.
[[nodiscard]] std::optional<std::string> MsaaDefaultAction(const AccessibleControl& control);

// A UTF-8 string as a BSTR the caller frees; null for an empty string.
[[nodiscard]] BSTR NewBstr(const std::string& utf8);

} // namespace accessibility
