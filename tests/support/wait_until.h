// Waiting on what another process, a server or a thread brings about: the condition is asked
// again and again until it holds or the limit passes.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace polling {

// Asks `ready` every `interval` until it holds; at `limit` it is asked a last time and decides.
inline bool
WaitUntil(const std::function<bool()>& ready, std::chrono::steady_clock::duration limit,
          std::chrono::steady_clock::duration interval = std::chrono::milliseconds(100)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (ready()) {
            return true;
        }
        std::this_thread::sleep_for(interval);
    }
    return ready();
}

} // namespace polling
