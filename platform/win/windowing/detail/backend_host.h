// The windowing core's name for the backend in use.
#pragma once

#include "platform/win/windowing/backend_host.h"

namespace win::detail {

inline backend::Backend& Backend() {
    return backend_host::CurrentBackend();
}

} // namespace win::detail
