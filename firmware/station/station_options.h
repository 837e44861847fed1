// The station's command line:
//   m640-flash [--image FILE] [--ports LIST|all] [--wait SECONDS] [--log-dir DIR] [--json]
//              [--watch]
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct TStationOptions {
    std::string Image;                // the image file; the window's fixed name by default
    std::vector<std::uint16_t> Ports; // empty: every listed port
    double WaitSeconds = 30;          // how long phones may take to appear
    std::filesystem::path LogDir;     // empty: no logs
    bool Json = false;
    bool Watch = false;
};

enum class TStationCommand : std::uint8_t { Run, Help, Version, Bad };

struct TStationArguments {
    TStationCommand Command = TStationCommand::Run;
    TStationOptions Options;
    std::string Error; // for Bad: what was wrong
};

[[nodiscard]] TStationArguments ParseStationArguments(const std::vector<std::string>& arguments);

extern const char* const kStationUsage;
