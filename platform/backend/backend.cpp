#include "platform/backend/backend.h"

#include "platform/backend/headless/headless_backend.h"
#if VO_HAVE_X11
#include "platform/backend/x11/x11_backend.h"
#endif

#include <cstdlib>

namespace backend {

std::unique_ptr<Backend> CreateBackend() {
#if VO_HAVE_X11
    if (std::getenv("VO_HEADLESS") == nullptr) {
        if (auto display = CreateX11Backend()) {
            return display;
        }
    }
#endif
    return std::make_unique<HeadlessBackend>();
}

} // namespace backend
