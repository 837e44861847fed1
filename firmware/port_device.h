// The device behind a COM number, as a person would look for it: the device node on Linux, the
// port's own name on Windows.
#pragma once

#include <cstdint>
#include <string>

[[nodiscard]] std::string PortDevice(std::uint16_t port);
