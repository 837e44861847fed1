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
    : m_Controls(controls), m_Designed{controls.Pane->BoundsRect(), controls.Upgrade->BoundsRect(),
                                       controls.Quit->BoundsRect(), controls.Label->BoundsRect(),
                                       controls.Bar->BoundsRect()},
      m_DesignedClient(designedClient) {}

TMainWindowLayout::TPlacement TMainWindowLayout::PlacementFor(vcl::TSize client) const {
    const int dx = std::max(0, static_cast<int>(client.cx - m_DesignedClient.cx));
    const int dy = std::max(0, static_cast<int>(client.cy - m_DesignedClient.cy));
    TPlacement p;
    p.Pane = Grown(m_Designed.Pane, dx, dy);
    // The gap between the buttons stays; each takes half of the extra width.
    const int gap = m_Designed.Quit.left - m_Designed.Upgrade.right;
    p.Upgrade = Lowered(Grown(m_Designed.Upgrade, dx / 2, 0), dy);
    p.Quit = Lowered(m_Designed.Quit, dy);
    p.Quit.left = p.Upgrade.right + gap;
    p.Quit.right = m_Designed.Quit.right + dx;
    p.Label = Lowered(m_Designed.Label, dy);
    p.Bar = Lowered(Grown(m_Designed.Bar, dx, 0), dy);
    return p;
}

void TMainWindowLayout::Apply(vcl::TSize client) const {
    const TPlacement p = PlacementFor(client);
    m_Controls.Pane->SetBoundsRect(p.Pane);
    m_Controls.Upgrade->SetBoundsRect(p.Upgrade);
    m_Controls.Quit->SetBoundsRect(p.Quit);
    m_Controls.Label->SetBoundsRect(p.Label);
    m_Controls.Bar->SetBoundsRect(p.Bar);
}
