/*
 * Puts the X connection and an eventfd counter into one epoll set for the message loop to wait on.
 * Signal raises the counter so the set reads ready while the socket is quiet; Clear drains it. If
 * setup fails, Fd falls back to the connection and both calls return at once.
 */
#include "platform/backend/x11/x11_event_wait.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace backend::x11 {

EventWait::EventWait(int connectionFd) : m_Connection(connectionFd) {
    m_Counter = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    m_Epoll = epoll_create1(EPOLL_CLOEXEC);
    epoll_event connection{};
    connection.events = EPOLLIN;
    connection.data.fd = connectionFd;
    epoll_event counter{};
    counter.events = EPOLLIN;
    counter.data.fd = m_Counter;
    if (m_Counter < 0 || m_Epoll < 0 ||
        epoll_ctl(m_Epoll, EPOLL_CTL_ADD, connectionFd, &connection) != 0 ||
        epoll_ctl(m_Epoll, EPOLL_CTL_ADD, m_Counter, &counter) != 0) {
        if (m_Epoll >= 0) {
            close(m_Epoll);
            m_Epoll = -1;
        }
    }
}

EventWait::~EventWait() {
    if (m_Epoll >= 0) {
        close(m_Epoll);
    }
    if (m_Counter >= 0) {
        close(m_Counter);
    }
}

void EventWait::Signal() const {
    if (m_Epoll < 0) {
        return;
    }
    const std::uint64_t one = 1;
    (void)!write(m_Counter, &one, sizeof(one));
}

void EventWait::Clear() const {
    if (m_Epoll < 0) {
        return;
    }
    // One read returns the whole count and resets it to zero; the counter is non-blocking, so
    // reading an empty one fails at once instead of blocking.
    std::uint64_t count = 0;
    (void)!read(m_Counter, &count, sizeof(count));
}

} // namespace backend::x11
