// How the main window's controls share a client area larger than the one they were laid out
// in: the pane takes every extra pixel, the two buttons split the width below it as they split
// it at design, and the label and the progress bar stay under them, the bar across the width.
// A client smaller than the designed one (a rolled-up window) keeps the designed places; the
// frame hides what does not fit.
#pragma once

#include "platform/vcl/graphics.h"

namespace vcl {
class TControl;
} // namespace vcl

class TMainWindowLayout {
public:
    struct TControls {
        vcl::TControl* pane;
        vcl::TControl* upgrade;
        vcl::TControl* quit;
        vcl::TControl* label;
        vcl::TControl* bar;
    };
    struct TPlacement {
        vcl::TRect pane;
        vcl::TRect upgrade;
        vcl::TRect quit;
        vcl::TRect label;
        vcl::TRect bar;
    };

    // Takes the controls' present bounds and `designedClient` as the layout to grow from.
    TMainWindowLayout(const TControls& controls, vcl::TSize designedClient);

    [[nodiscard]] TPlacement PlacementFor(vcl::TSize client) const;
    // Moves the controls to their places for `client`.
    void Apply(vcl::TSize client) const;

private:
    TControls m_Controls;
    TPlacement m_Designed;
    vcl::TSize m_DesignedClient;
};
