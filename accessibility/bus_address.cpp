#include "accessibility/bus_address.h"

#include "accessibility/sd_bus_handles.h"

#include <cstdlib>
#include <string_view>

namespace accessibility {

namespace {

constexpr const char* kLauncher = "org.a11y.Bus";
constexpr const char* kLauncherPath = "/org/a11y/bus";

// Asked without starting anything: a session where nobody runs the launcher stays as it is.
bool LauncherRuns(sd_bus* session) {
    BusError error;
    BusMessage reply;
    if (sd_bus_call_method(session, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                           "org.freedesktop.DBus", "NameHasOwner", error.Get(), reply.Out(), "s",
                           kLauncher) < 0) {
        return false;
    }
    int owned = 0;
    return sd_bus_message_read(reply.Get(), "b", &owned) >= 0 && owned != 0;
}

bool StatusSays(sd_bus* session, const char* property) {
    BusError error;
    int on = 0;
    return sd_bus_get_property_trivial(session, kLauncher, kLauncherPath, "org.a11y.Status",
                                       property, error.Get(), 'b', &on) >= 0 &&
           on != 0;
}

std::optional<std::string> LauncherAddress(sd_bus* session) {
    BusError error;
    BusMessage reply;
    if (sd_bus_call_method(session, kLauncher, kLauncherPath, kLauncher, "GetAddress", error.Get(),
                           reply.Out(), "") < 0) {
        return std::nullopt;
    }
    const char* address = nullptr;
    if (sd_bus_message_read(reply.Get(), "s", &address) < 0 || address == nullptr ||
        *address == '\0') {
        return std::nullopt;
    }
    return std::string(address);
}

} // namespace

std::optional<std::string> AccessibilityBusAddress() {
    if (const char* off = std::getenv("NO_AT_BRIDGE");
        off != nullptr && std::string_view(off) == "1") {
        return std::nullopt;
    }
    if (const char* address = std::getenv("AT_SPI_BUS_ADDRESS"); address != nullptr && *address) {
        return std::string(address);
    }
    Bus session;
    if (sd_bus_open_user(session.Out()) < 0 ||
        sd_bus_set_method_call_timeout(session.Get(), kStartCallTimeoutUs) < 0) {
        return std::nullopt;
    }
    if (!LauncherRuns(session.Get())) {
        return std::nullopt;
    }
    if (!StatusSays(session.Get(), "IsEnabled") &&
        !StatusSays(session.Get(), "ScreenReaderEnabled")) {
        return std::nullopt;
    }
    return LauncherAddress(session.Get());
}

} // namespace accessibility
