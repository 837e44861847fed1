// The station's command line:
//   m640-flash [--image FILE] [--ports LIST|all] [--wait SECONDS] [--log-dir DIR] [--json]
//              [--watch]
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct TStationOptions {
    std::string image;                // the image file; the window's fixed name by default
    std::vector<std::uint16_t> ports; // empty: every listed port
    double waitSeconds = 30;          // how long phones may take to appear
    std::filesystem::path logDir;     // empty: no logs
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
