/*
 * Records the controls' design-time rectangles and client size once. On each Apply it computes new
 * rectangles from how far the client has grown past the design and sets them on the controls.
 * Growth only widens or lowers controls; a smaller client counts as no growth.
 */
#include "firmware/main_window_layout.h"

#include "platform/vcl/controls.h"

#include <algorithm>

namespace {

vcl::TRect Grown(vcl::TRect r, int dx, int dy) {
    r.right += dx;
    r.bottom += dy;
    return r;
}

vcl::TRect Lowered(vcl::TRect r, int dy) {
    r.top += dy;
    r.bottom += dy;
    return r;
}

} // namespace

TMainWindowLayout::TMainWindowLayout(const TControls& controls, vcl::TSize designedClient)
    : m_Controls(controls), m_Designed{controls.pane->BoundsRect(), controls.upgrade->BoundsRect(),
                                       controls.quit->BoundsRect(), controls.label->BoundsRect(),
                                       controls.bar->BoundsRect()},
      m_DesignedClient(designedClient) {}

TMainWindowLayout::TPlacement TMainWindowLayout::PlacementFor(vcl::TSize client) const {
    const int dx = std::max(0, static_cast<int>(client.cx - m_DesignedClient.cx));
    const int dy = std::max(0, static_cast<int>(client.cy - m_DesignedClient.cy));
    TPlacement p;
    p.pane = Grown(m_Designed.pane, dx, dy);
    // The gap between the buttons stays; each takes half of the extra width.
    const int gap = m_Designed.quit.left - m_Designed.upgrade.right;
    // With 41 extra pixels the upgrade button widens by 20, and quit starts the designed gap after
    // it. Quit's right edge moves by 41, so quit widens by 21 and takes the odd pixel.
    p.upgrade = Lowered(Grown(m_Designed.upgrade, dx / 2, 0), dy);
    p.quit = Lowered(m_Designed.quit, dy);
    p.quit.left = p.upgrade.right + gap;
    p.quit.right = m_Designed.quit.right + dx;
    p.label = Lowered(m_Designed.label, dy);
    p.bar = Lowered(Grown(m_Designed.bar, dx, 0), dy);
    return p;
}

void TMainWindowLayout::Apply(vcl::TSize client) const {
    const TPlacement p = PlacementFor(client);
    m_Controls.pane->SetBoundsRect(p.pane);
    m_Controls.upgrade->SetBoundsRect(p.upgrade);
    m_Controls.quit->SetBoundsRect(p.quit);
    m_Controls.label->SetBoundsRect(p.label);
    m_Controls.bar->SetBoundsRect(p.bar);
}
