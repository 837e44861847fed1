// Where the desktop's accessibility bus is, if there is one and accessibility is on.
#pragma once

#include <optional>
#include <string>

namespace accessibility {

[[nodiscard]] std::optional<std::string> AccessibilityBusAddress();

} // namespace accessibility
