/*
 * Off Windows it asks the serial listing for the port's device path and falls back to the Windows
 * device name.
 */
#include "firmware/port_device.h"

#include "firmware/comport.h"

#ifndef _WIN32
#include "platform/win/serial/serial_ports.h"
#endif

std::string PortDevice(std::uint16_t port) {
#ifdef _WIN32
    return ComDeviceName(port);
#else
    const auto path = serialports::DevicePath(port);
    return path ? path->string() : ComDeviceName(port);
#endif
}
