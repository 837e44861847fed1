// The density an X desktop publishes: the Xft.dpi resource in the root window's
// RESOURCE_MANAGER, which desktops set (and `xrdb` loads) for every program on the display.
#pragma once

#include "platform/backend/x11/x11_connection.h"

#include <optional>

namespace backend::x11 {

// Xft.dpi of a resource database in its text form; nullopt when absent or unreadable.
[[nodiscard]] std::optional<int> XftDpiOf(const char* resources);
// The display's resources as they were when the connection was opened.
[[nodiscard]] std::optional<int> PublishedDensity(const Connection& connection);

} // namespace backend::x11
