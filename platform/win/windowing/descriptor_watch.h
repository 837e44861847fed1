// Descriptors the message loop waits on besides the backend's: a connection of our platform's
// own (the accessibility bus) is served between messages, in the loop's thread, without a thread
// of its own. Our platform's business rather than the interface's, so outside namespace win.
#pragma once

namespace message_loop {

class DescriptorWatch {
public:
    DescriptorWatch() = default;
    DescriptorWatch(const DescriptorWatch&) = delete;
    DescriptorWatch& operator=(const DescriptorWatch&) = delete;
    virtual ~DescriptorWatch() = default;

    [[nodiscard]] virtual int Fd() const = 0;
    // The poll() events wanted now (POLLIN, and POLLOUT while output waits).
    [[nodiscard]] virtual short Events() const = 0;
    // Milliseconds until the watch wants service whatever its descriptor says; -1 for never,
    // 0 when work is already waiting.
    [[nodiscard]] virtual int TimeoutMs() const = 0;
    // Does what is ready without blocking. Never called again while it runs.
    virtual void Service() = 0;
};

// The watch must stay alive until removed; adding one twice keeps one.
void AddWatch(DescriptorWatch& watch);
void RemoveWatch(DescriptorWatch& watch);

} // namespace message_loop
