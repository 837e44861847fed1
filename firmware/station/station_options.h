// The station's command line:
//   m640-flash [--image FILE] [--ports LIST|all] [--wait SECONDS] [--log-dir DIR]
//              [--report FILE] [--records STORE | --no-records] [--spool DIR] [--station NAME]
//              [--retries N] [--json] [--watch]
// Each option at most once; a value follows as the next argument or after "=".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct TStationOptions {
    std::string image;                // the image file; the window's fixed name by default
    std::vector<std::uint16_t> ports; // empty: every listed port
    double waitSeconds = 30;          // how long phones may take to appear; 0: one look now
    std::filesystem::path logDir;     // empty: no logs
    std::filesystem::path report;     // empty: no record; else one JSON line per phone, appended
    std::string records;              // the record store: a file or a connection; empty: default
    bool noRecords = false;           // no record store at all
    std::filesystem::path spool;      // empty: the default spool folder
    std::string station;              // the station's name in records; empty: the host's
    int retries = 0;                  // further tries of a phone after a link failure
    bool json = false;
    bool watch = false;
};

enum class TStationCommand : std::uint8_t { Run, Help, Version, Bad };

struct TStationArguments {
    TStationCommand command = TStationCommand::Run;
    TStationOptions options;
    std::string error; // for Bad: what was wrong
};

[[nodiscard]] TStationArguments ParseStationArguments(const std::vector<std::string>& arguments);

extern const char* const kStationUsage;

inline constexpr double kLongestWaitSeconds = 24.0 * 60 * 60;
inline constexpr int kMostRetries = 10;
