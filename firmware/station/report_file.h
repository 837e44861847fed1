// The production record as a file: one JSON line per phone as it ends, appended to the --report
// file and flushed to the disk at once, so that a crash of the station loses no phone that had
// already ended.
//
//   station  "m640-flash 1.0.0"          image    {name, size, sha256}
//   port     "COM41"                     verdict  "upgraded" | "failed"
//   device   "/dev/ttyUSB0"              reason   why it failed; empty when upgraded
//   usb      {path, vendor, product, serial}, or null off USB
//   start, end   the first try's start and the last try's end, ISO 8601 UTC
//   tries    [{start, end, verdict, reason}], one per try (--retries)
//   id       the record's id, as the record store has it
#pragma once

#include "records/record_keeper.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

[[nodiscard]] std::string RecordJson(const TPhoneRecord& record);

class TReportFile final : public TRecordKeeper {
public:
    // Opens `path` for appending; nothing, with `why`, when it cannot be opened.
    [[nodiscard]] static std::unique_ptr<TReportFile> Open(const std::filesystem::path& path,
                                                           std::string& why);
    ~TReportFile() override;
    TReportFile(const TReportFile&) = delete;
    TReportFile& operator=(const TReportFile&) = delete;

    // Appends the phone's line and flushes it to the disk; a write that fails is said.
    [[nodiscard]] std::string Keep(const TPhoneRecord& record) override;

private:
    TReportFile(std::FILE* file, std::filesystem::path path)
        : m_File(file), m_Path(std::move(path)) {}

    std::FILE* m_File;
    std::filesystem::path m_Path;
};
