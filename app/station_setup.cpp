#include "app/station_setup.h"

#include "firmware/station/image_digest.h"
#include "firmware/station/report_file.h"

#include <cstdlib>
#include <fstream>
#include <span>
#include <system_error>
#include <unistd.h>
#ifndef _WIN32
#include "records/store/record_delivery.h"
#include "records/store/sqlite_connection.h"
#endif

namespace {

std::string HostName() {
#ifdef _WIN32
    const char* name = std::getenv("COMPUTERNAME");
    return name != nullptr && name[0] != '\0' ? name : "station";
#else
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') {
        return "station";
    }
    return name;
#endif
}

#ifndef _WIN32
// The store and the spool are checked before any phone is touched, as far as this machine can
// tell: a SQLite file is opened, the spool folder made; a server is only reached later, by the
// delivery, so that a line whose database is down still flashes phones.
std::unique_ptr<TRecordDelivery> OpenRecords(const TStationOptions& options, std::string& why) {
    TStoreTarget target;
    if (!ParseStoreTarget(options.records, target, why)) {
        return nullptr;
    }
    if (target.kind == TSqlDialect::Sqlite) {
        try {
            const TSqliteConnection probe(target.text);
        } catch (const ERecordStore& error) {
            why = error.what();
            return nullptr;
        }
    }
    TRecordSpool spool(options.spool.empty() ? DefaultSpoolFolder() : options.spool);
    if (!spool.Prepare(why)) {
        return nullptr;
    }
    return std::make_unique<TRecordDelivery>(std::move(target), std::move(spool));
}
#endif

} // namespace

// A log folder that cannot take a file is refused before any phone is touched: a production line
// that asked for logs must not flash phones without them.
bool CanWriteLogs(const std::filesystem::path& folder, std::string& why) {
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (failed) {
        why = failed.message();
        return false;
    }
    const std::filesystem::path probe =
        folder / (".m640-flash-" + std::to_string(::getpid()) + ".probe");
    {
        std::ofstream file(probe);
        if (!file) {
            why = "permission denied or read-only";
            return false;
        }
    }
    std::filesystem::remove(probe, failed);
    return true;
}

TRecordOrigin OriginOf(const TStationOptions& options, const std::vector<std::uint8_t>& image,
                       const std::string& program) {
    // The image as read carries one zero behind the file's bytes.
    const std::span<const std::uint8_t> bytes(image.data(), image.size() - 1);
    return {options.station.empty() ? HostName() : options.station, program,
            TImageFacts{std::filesystem::path(options.image).filename().string(), bytes.size(),
                        Sha256Hex(bytes)}};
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
    if (!options.records.empty() || !options.spool.empty()) {
        why = "this build keeps records in --report files only";
        return std::nullopt;
    }
#else
    if (!options.noRecords) {
        std::unique_ptr<TRecordDelivery> records = OpenRecords(options, why);
        if (!records) {
            why = "cannot keep records: " + why;
            return std::nullopt;
        }
        keepers.push_back(std::move(records));
    }
#endif
    return keepers;
}
