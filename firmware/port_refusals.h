// Why the search passes over a port that exists: a line for the user naming the device, the
// cause and the fix, said once per device and cause during one search, not on every cycle.
#pragma once

#include "platform/win/serial/port_access.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>

// The line for a port that would not open, or empty when `access` gives no cause to tell.
[[nodiscard]] std::string RefusalLine(std::uint16_t port, const serialports::PortAccess& access);

class PortRefusalNotes {
public:
    using Reporter = std::function<void(const std::string&)>;

    explicit PortRefusalNotes(Reporter report) : m_Report(std::move(report)) {}

    // The port's open failed with access denied: find out why and tell it, unless told already.
    void Refused(std::uint16_t port);

private:
    Reporter m_Report;
    std::set<std::pair<std::uint16_t, serialports::PortState>> m_Told;
};
