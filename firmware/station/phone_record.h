// The production record: one JSON line per phone as it ends, appended to the --report file and
// flushed at once, so that a crash of the station loses no phone that had already ended.
//
//   station  "m640-flash 1.0.0"          image    {name, size, sha256}
//   port     "COM41"                     verdict  "upgraded" | "failed"
//   device   "/dev/ttyUSB0"              reason   why it failed; empty when upgraded
//   usb      {path, vendor, product, serial}, or null off USB
//   start, end   the first try's start and the last try's end, ISO 8601 UTC
//   tries    [{start, end, verdict, reason}], one per try (--retries)
#pragma once

#include "platform/win/serial/serial_ports.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct TPhoneTry {
    std::chrono::system_clock::time_point start;
    std::chrono::system_clock::time_point end;
    bool upgraded = false;
    std::string reason;
};

struct TImageFacts {
    std::string name;
    std::size_t size = 0;
    std::string sha256;
};

struct TPhoneRecord {
    std::string station;
    std::uint16_t port = 0;
    std::string device;
    std::optional<serialports::UsbSlot> usb;
    TImageFacts image;
    std::vector<TPhoneTry> tries; // at least one
};

[[nodiscard]] std::string RecordJson(const TPhoneRecord& record);

class TReportFile {
public:
    // Opens `path` for appending; nothing, with `why`, when it cannot be written. Every record
    // names `station` and `image`.
    [[nodiscard]] static std::unique_ptr<TReportFile> Open(const std::filesystem::path& path,
                                                           std::string station, TImageFacts image,
                                                           std::string& why);
    ~TReportFile();
    TReportFile(const TReportFile&) = delete;
    TReportFile& operator=(const TReportFile&) = delete;

    // Appends the phone's line and flushes it to the file.
    void Append(std::uint16_t port, const std::string& device, const std::vector<TPhoneTry>& tries);

private:
    TReportFile(std::FILE* file, std::string station, TImageFacts image)
        : m_File(file), m_Station(std::move(station)), m_Image(std::move(image)) {}

    std::FILE* m_File;
    std::string m_Station;
    TImageFacts m_Image;
};
