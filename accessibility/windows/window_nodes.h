// Which node of the tree a window stands for. Kept apart from the real interface's headers,
// which the toolkit's declarations cannot follow.
#pragma once

#include "accessibility/accessible_control.h"

#include <optional>

namespace accessibility {

// A live form or windowed control, or a message box or one of its parts; nothing for a window
// outside the tree.
[[nodiscard]] std::optional<NodeKey> NodeOfWindow(win::HWND hwnd);

} // namespace accessibility
