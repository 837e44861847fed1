// The platform's frame sizes the frame's platform look and fallback geometry use. Read when
// first needed and again when the platform says its visual style changed.
#pragma once

namespace vo::form_frame {

struct TFrameMetrics {
    int Frame = 0;        // sizing border width
    int Caption = 0;      // caption height
    int SmallCaption = 0; // tool-window caption height
    int ButtonWidth = 0;  // caption button
    int ButtonHeight = 0;
    int SmallIcon = 0; // the window icon's side; the button width when the platform says 0
};

[[nodiscard]] const TFrameMetrics& FrameMetrics();
void ReadFrameMetrics();

} // namespace vo::form_frame
