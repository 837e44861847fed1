// What m640-records asks a store: the records that match a filter, and a summary per station and
// day. Each filter is a condition the store's indexes answer (times, station, verdict, image,
// USB serial), bound as a parameter.
#pragma once

#include "records/phone_record.h"
#include "records/store/sql_connection.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct TRecordFilter {
    std::optional<std::chrono::system_clock::time_point> since =
        std::nullopt; // started at or after
    std::optional<std::chrono::system_clock::time_point> until = std::nullopt; // started before
    std::optional<std::string> station = std::nullopt;
    std::optional<std::string> verdict = std::nullopt; // "upgraded" or "failed"
    std::optional<std::string> imageSha256 = std::nullopt;
    std::optional<std::string> usbSerial = std::nullopt;
};

// The matching records, oldest first; with `withTries`, each with its tries (otherwise with the
// last try alone, which carries the verdict).
[[nodiscard]] std::vector<TPhoneRecord> ListRecords(TSqlConnection& connection,
                                                    const TRecordFilter& filter, bool withTries);

struct TReasonCount {
    std::string reason;
    std::size_t count = 0;
};

struct TDaySummary {
    std::string station;
    std::string day; // "2026-12-14", UTC
    std::size_t upgraded = 0;
    std::size_t failed = 0;
    std::vector<TReasonCount> topReasons; // the most frequent failure reasons, most first
    std::optional<double> medianSeconds;  // of the upgraded phones
};

inline constexpr std::size_t kTopReasons = 3;

// One row per station and day, by station name, then day.
[[nodiscard]] std::vector<TDaySummary> SummarizeRecords(TSqlConnection& connection,
                                                        const TRecordFilter& filter);
