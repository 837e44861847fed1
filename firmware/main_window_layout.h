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
        vcl::TControl* Pane;
        vcl::TControl* Upgrade;
        vcl::TControl* Quit;
        vcl::TControl* Label;
        vcl::TControl* Bar;
    };
    struct TPlacement {
        vcl::TRect Pane;
        vcl::TRect Upgrade;
        vcl::TRect Quit;
        vcl::TRect Label;
        vcl::TRect Bar;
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
