// One phone's record, made by the station when the phone ends: where it was, what it received,
// every try and the verdict. The id is made by the station, so that a record delivered twice to a
// store (a commit whose answer was lost) is kept once.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct TPhoneTry {
    std::chrono::system_clock::time_point start;
    std::chrono::system_clock::time_point end;
    bool upgraded = false;
    std::string reason; // empty when upgraded
};

struct TImageFacts {
    std::string name;
    std::size_t size = 0;
    std::string sha256; // 64 lower-case hexadecimal digits
};

struct TUsbIdentity {
    std::string path;
    std::string vendor;  // idVendor, four hex digits
    std::string product; // idProduct
    std::string serial;  // empty when the device has none
};

// What every record of a run says of where it was made and with which image.
struct TRecordOrigin {
    std::string station; // the station's name
    std::string program; // "m640-flash 1.0.0"
    TImageFacts image;
};

struct TPhoneRecord {
    std::string id;      // 32 hexadecimal digits, see NewRecordId
    std::string station; // the station's name: the host's unless given
    std::string program; // "m640-flash 1.0.0"
    std::string port;    // "COM41"
    std::string device;  // "/dev/ttyUSB0"
    std::optional<TUsbIdentity> usb;
    TImageFacts image;
    std::vector<TPhoneTry> tries; // at least one; the last one is the phone's verdict

    [[nodiscard]] bool Upgraded() const { return tries.back().upgraded; }
    [[nodiscard]] const std::string& Reason() const { return tries.back().reason; }
    [[nodiscard]] std::chrono::system_clock::time_point Start() const {
        return tries.front().start;
    }
    [[nodiscard]] std::chrono::system_clock::time_point End() const { return tries.back().end; }
};
