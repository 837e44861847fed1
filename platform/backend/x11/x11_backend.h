// The X11 backend: real top-level windows on the display named by DISPLAY.
#pragma once

#include "platform/backend/backend.h"

#include <memory>

namespace backend {

// Null when no display can be opened.
[[nodiscard]] std::unique_ptr<Backend> CreateX11Backend();

} // namespace backend
