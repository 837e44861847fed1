// The main window's side of its serial link. Serial work runs on the window's thread, so the
// window gets its turn before every port access; progress goes to the bar bound to the link, and
// the link's alerts become message boxes.
#pragma once

#include "firmware/comport.h"
#include "firmware/link_observer.h"

class TWindowLink final : public TLinkObserver {
public:
    explicit TWindowLink(const CComport& link) : m_Link(link) {}

    void BeforePortAccess() override;
    void InitProgress(int maximum) override;
    // False when the bar reached its maximum and started again from empty.
    bool StepProgress(int increment) override;
    void Alert(const std::string& text) override;

private:
    const CComport& m_Link;
};
