// The adapters behind ControlFor: toolkit controls (plain and skinned alike) and the platform's
// boxes, each answering the interface of its kind. Callers have checked that the object lives.
#pragma once

#include "accessibility/accessible_control.h"

namespace vcl {
class TControl;
class TWinControl;
} // namespace vcl

namespace accessibility {

[[nodiscard]] std::unique_ptr<AccessibleControl> ToolkitControl(vcl::TControl* control);
[[nodiscard]] std::unique_ptr<AccessibleControl> ToolkitScrollBar(vcl::TWinControl* owner);
[[nodiscard]] std::unique_ptr<AccessibleControl> BoxPart(win::HWND hwnd);
[[nodiscard]] bool IsBox(win::HWND hwnd);

// The bounds of a window on the screen; empty for a dead one.
[[nodiscard]] win::RECT WindowBounds(win::HWND hwnd);
// Where an edit window draws the character at bytes [start, end) of its text, on the screen.
[[nodiscard]] std::optional<win::RECT> EditCharacterBounds(win::HWND edit, std::size_t start,
                                                           std::size_t end);
// Drops the '&' that marks an access key ("&&" stays one '&') and trailing blanks.
[[nodiscard]] std::string SpokenCaption(const std::string& caption);
// Drops trailing blanks and line ends.
[[nodiscard]] std::string TrimmedText(std::string text);

} // namespace accessibility
