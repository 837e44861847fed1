// The clocks of the message loop: a monotonic one for deadlines and the messages' time stamps.
#pragma once

#include "platform/win/error.h"

#include <chrono>
#include <cstdint>

namespace win::detail {

inline std::uint64_t NowMs() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

inline DWORD MessageTime() {
    return GetTickCount();
}

} // namespace win::detail
