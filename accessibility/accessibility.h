// The window's controls on the desktop's accessibility bus, for screen readers and other
// assistive programs. Started once by the window program; without a bus, or with accessibility
// turned off on the desktop, nothing starts and nothing is said.
#pragma once

#include <memory>

namespace accessibility {

class Accessibility {
public:
    Accessibility() = default;
    Accessibility(const Accessibility&) = delete;
    Accessibility& operator=(const Accessibility&) = delete;
    virtual ~Accessibility() = default;
};

// The bus is the desktop's: AT_SPI_BUS_ADDRESS when set, otherwise the one the session bus's
// org.a11y.Bus names while accessibility is on (org.a11y.Status). NO_AT_BRIDGE=1 turns it off.
[[nodiscard]] std::unique_ptr<Accessibility> StartAccessibility();

} // namespace accessibility
