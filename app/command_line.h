// The utility's command line, read before any window or display is touched: an image's path (or
// nothing, for the fixed name in the working folder) opens the window; every option does its
// work on the terminal and ends the process.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class CommandAction : std::uint8_t { OpenWindow, Help, Version, ListPorts, Misuse };

struct CommandLine {
    CommandAction action = CommandAction::OpenWindow;
    std::string misuse; // what was wrong, for Misuse
    std::string image;  // for OpenWindow: the image's path as given, or empty
    // For OpenWindow: where each phone's record goes (a file or a connection, as m640-flash's
    // --records; "default" for its default file); nothing keeps no record.
    std::optional<std::string> records = std::nullopt;
};

[[nodiscard]] CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// Carries out an action other than OpenWindow and returns the exit status.
[[nodiscard]] int RunCommandLine(const CommandLine& line);

[[nodiscard]] std::string UsageText();
