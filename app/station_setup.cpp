/*
 * Checks and opens everything a station run needs before any phone is touched. It probes the log
 * folder by writing and deleting a file, builds the origin that each record carries (station name,
 * program, image facts), and opens the record keepers. OpenKeepers opens the report file first and
 * then, depending on the platform and the options, the record delivery. It reports the first
 * failure through `why` and returns nothing in that case.
 */
#include "app/station_setup.h"

#include "firmware/phone_records.h"
#include "firmware/station/report_file.h"

#include <cstdlib>
#include <fstream>
#include <span>
#include <system_error>
#include <unistd.h>
#ifndef _WIN32
#include "records/store/record_delivery.h"
#endif

// A log folder that cannot take a file is refused before any phone is touched: a production line
// that asked for logs must not flash phones without them.
bool CanWriteLogs(const std::filesystem::path& folder, std::string& why) {
    // create_directories succeeds when the folder already exists, so only a real failure ends the
    // check here.
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (failed) {
        why = failed.message();
        return false;
    }
    // Using the process id in the probe's name keeps two stations on one folder from colliding on
    // a single probe.
    const std::filesystem::path probe =
        folder / (".m640-flash-" + std::to_string(::getpid()) + ".probe");
    {
        std::ofstream file(probe);
        if (!file) {
            why = "permission denied or read-only";
            return false;
        }
    }
    // A failure to remove the probe stays in `failed` and does not change the result.
    std::filesystem::remove(probe, failed);
    return true;
}

TRecordOrigin OriginOf(const TStationOptions& options, const std::vector<std::uint8_t>& image,
                       const std::string& program) {
    // The image as read carries one zero behind the file's bytes.
    const std::span<const std::uint8_t> bytes(image.data(), image.size() - 1);
    // An empty --station falls back to the host name.
    return {options.station.empty() ? HostName() : options.station, program,
            ImageFactsOf(options.image, bytes)};
}

std::optional<std::vector<std::unique_ptr<TRecordKeeper>>>
OpenKeepers(const TStationOptions& options, std::string& why) {
    std::vector<std::unique_ptr<TRecordKeeper>> keepers;
    if (!options.report.empty()) {
        std::unique_ptr<TReportFile> report = TReportFile::Open(options.report, why);
        if (!report) {
            why = "cannot write the report " + options.report.string() + ": " + why;
            return std::nullopt;
        }
        keepers.push_back(std::move(report));
    }
#ifdef _WIN32
    // On this platform the record-store options are refused outright, so they are never silently
    // ignored.
    if (!options.records.empty() || !options.spool.empty()) {
        why = "this build keeps records in --report files only";
        return std::nullopt;
    }
#else
    // --no-records skips the store; with no --report either, the result is an empty list rather
    // than nothing.
    if (!options.noRecords) {
        std::unique_ptr<TRecordDelivery> records =
            OpenRecordDelivery(options.records, options.spool, why, TDeliveryTiming{});
        if (!records) {
            why = "cannot keep records: " + why;
            return std::nullopt;
        }
        keepers.push_back(std::move(records));
    }
#endif
    // The report keeper, when there is one, comes before the record store.
    return keepers;
}
