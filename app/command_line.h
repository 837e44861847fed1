// The utility's options, read before any window or display is touched. Without options the
// window opens as always; every option does its work on the terminal and ends the process.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class CommandAction : std::uint8_t { OpenWindow, Help, Version, ListPorts, Misuse };

struct CommandLine {
    CommandAction action = CommandAction::OpenWindow;
    std::string misuse; // what was wrong, for Misuse
};

[[nodiscard]] CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// Carries out an action other than OpenWindow and returns the exit status.
[[nodiscard]] int RunCommandLine(const CommandLine& line);

[[nodiscard]] std::string UsageText();
