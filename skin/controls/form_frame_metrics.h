// The platform's frame sizes the frame's platform look and fallback geometry use. Read when
// first needed and again when the platform says its visual style changed.
#pragma once

namespace vo::form_frame {

struct TFrameMetrics {
    int frame = 0;        // sizing border width
    int caption = 0;      // caption height
    int smallCaption = 0; // tool-window caption height
    int buttonWidth = 0;  // caption button
    int buttonHeight = 0;
    int smallIcon = 0; // the window icon's side; the button width when the platform says 0
};

[[nodiscard]] const TFrameMetrics& FrameMetrics();
void ReadFrameMetrics();

} // namespace vo::form_frame
