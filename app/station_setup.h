// What both station programs (m640-flash on a terminal, m640-station in a window) check and
// open before any phone is touched: the log folder, the record store and its spool, and what
// every record says of the station and the image.
#pragma once

#include "firmware/station/station.h"
#include "firmware/station/station_options.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#ifndef _WIN32
#include "records/store/record_delivery.h"
#endif

// A log folder that cannot take a file is refused before any phone is touched.
[[nodiscard]] bool CanWriteLogs(const std::filesystem::path& folder, std::string& why);

// The station's name (the option's, else the host's), `program` with its version, and the
// image's name, size and SHA-256; `image` carries one zero behind the file's bytes.
[[nodiscard]] TRecordOrigin OriginOf(const TStationOptions& options,
                                     const std::vector<std::uint8_t>& image,
                                     const std::string& program);

#ifndef _WIN32
// The record store's delivery, or null with the reason.
[[nodiscard]] std::unique_ptr<TRecordDelivery> OpenRecords(const TStationOptions& options,
                                                           std::string& why);
#endif
