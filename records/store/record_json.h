// A record as one line of JSON: how the spool keeps it and how m640-records exports it.
//
//   {"id", "station", "program", "port", "device", "usb": {path, vendor, product, serial} | null,
//    "verdict", "reason", "start", "end", "image": {name, size, sha256},
//    "tries": [{start, end, verdict, reason}]}
#pragma once

#include "records/phone_record.h"

#include <optional>
#include <string>
#include <string_view>

// One line, without its newline.
[[nodiscard]] std::string RecordJsonLine(const TPhoneRecord& record);

// Reads a line written by RecordJsonLine; nothing, with `why`, for anything else (a torn or
// foreign file).
[[nodiscard]] std::optional<TPhoneRecord> ParseRecordJson(std::string_view line, std::string& why);
