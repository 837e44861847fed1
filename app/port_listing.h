// What the port search sees, as text for a terminal: one line per port with its COM number, its
// device and its state.
#pragma once

#include "platform/win/serial/port_access.h"

#include <cstddef>
#include <cstdint>
#include <string>

// One port's line; the device column is `deviceWidth` wide, or wider for a longer device path.
[[nodiscard]] std::string PortListingLine(std::uint16_t port, const serialports::PortAccess& access,
                                          std::size_t deviceWidth = 23);

// Every port the search would try now, and the links of the port directory that lead nowhere,
// with the state column lined up after the longest device path.
[[nodiscard]] std::string PortListing();
