// The desktop's accessibility bus as the session bus's launcher (org.a11y.Bus) publishes it, and
// the switch that says whether assistive technology is on (org.a11y.Status).
#pragma once

#include "accessibility/sd_bus_handles.h"

#include <optional>
#include <string>

namespace accessibility {

inline constexpr const char* kLauncher = "org.a11y.Bus";
inline constexpr const char* kLauncherPath = "/org/a11y/bus";
inline constexpr const char* kStatus = "org.a11y.Status";

// NO_AT_BRIDGE=1 keeps the window off the bus whatever the desktop says.
[[nodiscard]] bool BridgeTurnedOff();
// AT_SPI_BUS_ADDRESS, when set: that bus, joined at once.
[[nodiscard]] std::optional<std::string> GivenBusAddress();
// The session bus, or null without one; calls on it give up after the start's timeout.
[[nodiscard]] bool OpenSession(Bus& session);
// Asked without starting anything: a session where nobody runs the launcher stays as it is.
[[nodiscard]] bool LauncherRuns(sd_bus* session);
// IsEnabled (the desktop's setting) or ScreenReaderEnabled (set when a reader starts).
[[nodiscard]] bool AccessibilityOn(sd_bus* session);
[[nodiscard]] std::optional<std::string> LauncherAddress(sd_bus* session);

} // namespace accessibility
