// The X11 backend: real top-level windows on the display named by DISPLAY.
#pragma once

#include "platform/backend/backend.h"

#include <memory>
#include <string>

namespace backend {

// Null when no display can be opened.
[[nodiscard]] std::unique_ptr<Backend> CreateX11Backend();

struct X11Options {
    std::string displayName;     // empty: the DISPLAY environment variable
    bool useSharedMemory = true; // MIT-SHM when the server offers it; false forces XPutImage
    // VO_SCALE's text, which overrides the density the display publishes; null: none.
    const char* scaleOverride = nullptr;
};

// On this backend a top-level's TopLevelId is its X window id, so that tools and tests on another
// connection can find the window.
[[nodiscard]] std::unique_ptr<Backend> CreateX11Backend(const X11Options& options);

} // namespace backend
