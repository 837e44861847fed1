// What the port search sees, as text for a terminal: one line per port with its COM number, its
// device and its state.
#pragma once

#include "platform/win/serial/port_access.h"

#include <cstdint>
#include <string>

[[nodiscard]] std::string PortListingLine(std::uint16_t port,
                                          const serialports::PortAccess& access);

// Every port the search would try now, and the links of the port directory that lead nowhere.
[[nodiscard]] std::string PortListing();
