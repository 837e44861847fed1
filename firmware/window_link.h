// The main window's side of its serial link. Serial work runs on the window's thread, so the
// window gets its turn before every port access; progress goes to the bar bound to the link, and
// the link's alerts become message boxes.
#pragma once

#include "firmware/comport.h"
#include "firmware/link_observer.h"

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

class TWindowLink final : public TLinkObserver {
public:
    using Clock = std::chrono::steady_clock;
    // The bar is redrawn at most once a display frame: each redraw of it costs several round
    // trips to the window system, and a fast transfer moves it a pixel every few blocks.
    static constexpr Clock::duration kFrameInterval = std::chrono::milliseconds(16);

    explicit TWindowLink(const CComport& link, std::function<Clock::time_point()> now = Clock::now)
        : m_Link(link), m_Now(std::move(now)) {}

    // Processes the window's pending messages: a click on "Quit" or a repaint waits for no block.
    void BeforePortAccess() override;
    void InitProgress(int maximum) override;
    // False when the bar reached its maximum and started again from empty. The bar's position is
    // exact at once; the window draws it within a frame while the link works, and the empty bar
    // after the wrap at once.
    bool StepProgress(int increment) override;
    void Alert(const std::string& text) override;

private:
    // Shows the bar's position unless it was shown less than a frame ago.
    void ShowProgressOncePerFrame(vcl::TProgressBar& bar);

    const CComport& m_Link;
    std::function<Clock::time_point()> m_Now;
    // When the window was last told a position that moved the drawn bar; none before the first.
    std::optional<Clock::time_point> m_LastShown;
};
