#include "platform/backend/backend.h"

#include "platform/backend/headless/headless_backend.h"
#if VO_HAVE_X11
#include "platform/backend/x11/x11_backend.h"
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace backend {

namespace {

// Said the way X programs say it, so that a user over ssh or with a wrong DISPLAY knows why
// nothing appears; the in-memory screen is never chosen behind their back, nor offered: it would
// leave a process that shows nothing and never ends.
[[noreturn]] void ExitWithoutDisplay() {
    const char* name = std::getenv("DISPLAY");
    const std::string which = name == nullptr || name[0] == '\0'
                                  ? std::string("(DISPLAY is not set)")
                                  : "\"" + std::string(name) + "\"";
    std::fprintf(stderr,
                 "%s: cannot open display %s; start it from a desktop session, or set DISPLAY to "
                 "a running X display\n",
                 program_invocation_short_name, which.c_str());
    std::exit(1);
}

} // namespace

std::unique_ptr<Backend> CreateBackend() {
    if (std::getenv("VO_HEADLESS") != nullptr) {
        return std::make_unique<HeadlessBackend>();
    }
#if VO_HAVE_X11
    if (auto display = CreateX11Backend()) {
        return display;
    }
#endif
    ExitWithoutDisplay();
}

} // namespace backend
