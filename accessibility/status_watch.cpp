#include "accessibility/status_watch.h"

#include "accessibility/bus_address.h"

#include <poll.h>

namespace accessibility {

std::unique_ptr<Accessibility> StartAccessibility() {
    if (BridgeTurnedOff()) {
        return nullptr;
    }
    if (const std::optional<std::string> address = GivenBusAddress()) {
        return AtspiBridge::Connect(*address);
    }
    return StatusWatch::Start();
}

std::unique_ptr<Accessibility> StatusWatch::Start() {
    std::unique_ptr<StatusWatch> watch(new StatusWatch());
    sd_bus* session = nullptr;
    if (!OpenSession(watch->m_Session) || (session = watch->m_Session.Get()) == nullptr ||
        !LauncherRuns(session)) {
        return nullptr;
    }
    if (AccessibilityOn(session)) {
        const std::optional<std::string> address = LauncherAddress(session);
        return address ? AtspiBridge::Connect(*address) : nullptr;
    }
    // Subscribed before the window goes on, so a switch turned on meanwhile is heard.
    if (sd_bus_match_signal(session, watch->m_Match.Out(), kLauncher, kLauncherPath,
                            "org.freedesktop.DBus.Properties", "PropertiesChanged", OnChanged,
                            watch.get()) < 0) {
        return nullptr;
    }
    message_loop::AddWatch(*watch);
    return watch;
}

StatusWatch::~StatusWatch() {
    message_loop::RemoveWatch(*this);
}

int StatusWatch::Fd() const {
    return sd_bus_get_fd(m_Session.Get());
}

short StatusWatch::Events() const {
    const int events = sd_bus_get_events(m_Session.Get());
    return static_cast<short>(events > 0 ? events : POLLIN);
}

int StatusWatch::TimeoutMs() const {
    // The session's calls are answered before Service returns; nothing here waits on a timer.
    return -1;
}

void StatusWatch::Service() {
    while (sd_bus_process(m_Session.Get(), nullptr) > 0) {
    }
    if (m_Changed) {
        m_Changed = false;
        JoinIfOn();
    }
}

// The window joins once; turned off again, it stays, and sends only what someone listens to.
int StatusWatch::OnChanged(sd_bus_message* /*m*/, void* userdata, sd_bus_error* /*error*/) {
    static_cast<StatusWatch*>(userdata)->m_Changed = true;
    return 0;
}

void StatusWatch::JoinIfOn() {
    if (m_Bridge != nullptr || !AccessibilityOn(m_Session.Get())) {
        return;
    }
    if (const std::optional<std::string> address = LauncherAddress(m_Session.Get())) {
        m_Bridge = AtspiBridge::Connect(*address);
    }
    if (m_Bridge != nullptr) {
        // Joined for good: the session has nothing more to say to the window.
        message_loop::RemoveWatch(*this);
    }
}

} // namespace accessibility
