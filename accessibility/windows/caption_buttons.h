// The skinned frame's caption buttons as a reader meets them. The frame paints them itself, so
// the system's title bar object knows nothing of them: the window's client lists them after its
// controls, as buttons without objects of their own (simple elements), one per caption action
// the frame offers. A form without a skinned frame has the system's buttons, and none here.
// Kept apart from the real interface's headers, which the skin's declarations cannot follow.
#pragma once

#include "accessibility/accessible_control.h"

#include <string>
#include <vector>

namespace accessibility {

struct CaptionButton {
    std::string name; // as the caption button reads: "Minimize", "Maximize", "Restore", "Close"
    int action;       // the frame's action (ActingControl::Perform) that presses it
    win::RECT bounds; // on the screen, where the frame paints it and answers its hit test
};

// The buttons on FRAME's caption, left to right; none for another control.
[[nodiscard]] std::vector<CaptionButton> CaptionButtonsOf(const AccessibleControl& frame);

} // namespace accessibility
