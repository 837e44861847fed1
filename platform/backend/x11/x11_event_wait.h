// The descriptor the message loop sleeps on. Xlib reads events into its own queue during any
// round trip (a sync, a query), after which the connection is quiet although events wait; so
// the loop sleeps on an epoll set of the connection and of a wake-up counter that the backend
// raises whenever it leaves events in that queue.
#pragma once

namespace backend::x11 {

class EventWait {
public:
    explicit EventWait(int connectionFd);
    ~EventWait();
    EventWait(const EventWait&) = delete;
    EventWait& operator=(const EventWait&) = delete;

    // The connection itself when the epoll set could not be made.
    [[nodiscard]] int Fd() const { return m_Epoll >= 0 ? m_Epoll : m_Connection; }
    void Signal() const;
    void Clear() const;

private:
    int m_Connection;
    int m_Epoll = -1;
    int m_Counter = -1;
};

} // namespace backend::x11
