/*
 * Works out whether and where the window joins the desktop's accessibility bus. The environment is
 * read first: NO_AT_BRIDGE can turn the bridge off, and AT_SPI_BUS_ADDRESS can name the bus
 * outright. OpenSession opens the user's session bus and sets the method-call timeout that bounds
 * every later call made on it. The session is then asked whether the launcher runs, whether the
 * status says accessibility is on, and for the launcher's address. Every failure reads as "no" or
 * as no address, so none of these calls reports an error to its caller.
 */
#include "accessibility/bus_address.h"

#include <cstdlib>
#include <string_view>

namespace accessibility {

namespace {

// Reads a boolean property of the status interface into an int. Any failure, such as no launcher
// or no such property, counts as off.
bool StatusSays(sd_bus* session, const char* property) {
    BusError error;
    int on = 0;
    return sd_bus_get_property_trivial(session, kLauncher, kLauncherPath, kStatus, property,
                                       error.Get(), 'b', &on) >= 0 &&
           on != 0;
}

} // namespace

bool BridgeTurnedOff() {
    const char* off = std::getenv("NO_AT_BRIDGE");
    // Only the exact value "1" turns the bridge off; "true" or "0" leave it on.
    return off != nullptr && std::string_view(off) == "1";
}

std::optional<std::string> GivenBusAddress() {
    // An empty value counts as unset.
    if (const char* address = std::getenv("AT_SPI_BUS_ADDRESS"); address != nullptr && *address) {
        return std::string(address);
    }
    return std::nullopt;
}

bool OpenSession(Bus& session) {
    return sd_bus_open_user(session.Out()) >= 0 &&
           sd_bus_set_method_call_timeout(session.Get(), kStartCallTimeoutUs) >= 0;
}

bool LauncherRuns(sd_bus* session) {
    BusError error;
    BusMessage reply;
    // NameHasOwner asks the bus daemon directly, so the launcher is not started just to answer. A
    // failed call counts as not running.
    if (sd_bus_call_method(session, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                           "org.freedesktop.DBus", "NameHasOwner", error.Get(), reply.Out(), "s",
                           kLauncher) < 0) {
        return false;
    }
    int owned = 0;
    return sd_bus_message_read(reply.Get(), "b", &owned) >= 0 && owned != 0;
}

bool AccessibilityOn(sd_bus* session) {
    return StatusSays(session, "IsEnabled") || StatusSays(session, "ScreenReaderEnabled");
}

std::optional<std::string> LauncherAddress(sd_bus* session) {
    BusError error;
    BusMessage reply;
    if (sd_bus_call_method(session, kLauncher, kLauncherPath, kLauncher, "GetAddress", error.Get(),
                           reply.Out(), "") < 0) {
        return std::nullopt;
    }
    const char* address = nullptr;
    // A missing or empty address counts as no address.
    if (sd_bus_message_read(reply.Get(), "s", &address) < 0 || address == nullptr ||
        *address == '\0') {
        return std::nullopt;
    }
    return std::string(address);
}

} // namespace accessibility
