// Standard dialogs.
#pragma once

#include <string>

namespace vcl {

// A modal box with the application's title as caption, `text` and one OK button, owned by the
// active form. Returns when OK is pressed (mouse, Enter, Escape or Space).
void ShowMessage(const std::string& text);

} // namespace vcl
