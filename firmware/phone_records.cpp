/*
 * Builds a phone's record from its port, origin and tries; off Windows it adds the USB identity
 * when the device has a USB slot. It also describes the image and the host for records.
 */
#include "firmware/phone_records.h"

#include "firmware/comport.h"
#include "firmware/image_digest.h"
#include "firmware/port_device.h"
#include "records/record_id.h"
#include "records/record_text.h"

#include <cstdlib>
#include <filesystem>
#ifndef _WIN32
#include "platform/win/serial/serial_ports.h"

#include <unistd.h>
#endif

TPhoneRecord MakePhoneRecord(std::uint16_t port, const TRecordOrigin& origin,
                             std::vector<TPhoneTry> tries) {
    const std::string device = PortDevice(port);
    TPhoneRecord record{NewRecordId(),          origin.station, origin.program, ComPortName(port),
                        WellFormedText(device), std::nullopt,   origin.image,   std::move(tries)};
#ifndef _WIN32
    if (const auto slot = serialports::UsbSlotOf(device)) {
        record.usb = TUsbIdentity{WellFormedText(slot->path), slot->vendor, slot->product,
                                  WellFormedText(slot->serial)};
    }
#endif
    return record;
}

TImageFacts ImageFactsOf(const std::string& path, std::span<const std::uint8_t> bytes) {
    return {WellFormedText(std::filesystem::path(path).filename().string()), bytes.size(),
            Sha256Hex(bytes)};
}

std::string HostName() {
#ifdef _WIN32
    const char* name = std::getenv("COMPUTERNAME");
    // An unset or empty variable gives "station".
    return name != nullptr && name[0] != '\0' ? name : "station";
#else
    char name[256] = {};
    // The length is one short of the buffer, so the zero-filled last byte ends the name even if a
    // truncated name comes back unterminated.
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') {
        return "station";
    }
    return name;
#endif
}
