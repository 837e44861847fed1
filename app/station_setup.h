// What both station programs (m640-flash on a terminal, m640-station in a window) check and
// open before any phone is touched: the log folder, the report file, the record store and its
// spool, and what every record says of the station and the image.
#pragma once

#include "firmware/station/station.h"
#include "firmware/station/station_options.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A log folder that cannot take a file is refused before any phone is touched.
[[nodiscard]] bool CanWriteLogs(const std::filesystem::path& folder, std::string& why);

// The station's name (the option's, else the host's), `program` with its version, and the
// image's name, size and SHA-256; `image` carries one zero behind the file's bytes.
[[nodiscard]] TRecordOrigin OriginOf(const TStationOptions& options,
                                     const std::vector<std::uint8_t>& image,
                                     const std::string& program);

// Where a run's records are kept: the --report file and the record store, as the options ask.
// Nothing, and the reason ("cannot write the report FILE: ..."), when one cannot be used.
[[nodiscard]] std::optional<std::vector<std::unique_ptr<TRecordKeeper>>>
OpenKeepers(const TStationOptions& options, std::string& why);
