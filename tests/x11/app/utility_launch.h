// The utility started as a person starts it on a display: from a folder that holds its firmware
// image, with its serial ports looked up in the folder's "ports" (where the phone's double links
// its port), and its windows found as they show.
#pragma once

#include "tests/support/child_process.h"
#include "tests/x11/app/xdotool.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace x11test {

// xdotool patterns for the main window's name and for the class of every window of the utility.
constexpr const char* kMainWindowTitle = "^Zarv M640 Firmware Upgrade Utility$";
constexpr const char* kUtilityClass = "^M640-upgrade$";

// The folder's "ports", made when missing.
std::filesystem::path PortFolder(const std::filesystem::path& folder);
// Where in `folder` the utility looks for its image, under the name it looks for.
[[nodiscard]] std::filesystem::path FirmwareImagePath(const std::filesystem::path& folder);
// Where the utility's output goes, and what it has written there so far.
[[nodiscard]] std::filesystem::path UtilityLogPath(const std::filesystem::path& folder);
[[nodiscard]] std::string ReadUtilityLog(const std::filesystem::path& folder);

// Puts `image` where the utility looks for it.
[[nodiscard]] bool WriteFirmwareImage(const std::filesystem::path& folder,
                                      const std::vector<std::uint8_t>& image);

// Starts the utility on `display` in `folder`.
[[nodiscard]] std::unique_ptr<ChildProcess> StartUtility(const std::filesystem::path& folder,
                                                         const std::string& display);

// Waits until the utility shows a visible top-level that xdotool finds by `what` ("--name" or
// "--class") and `pattern`, other than `except`; nothing when the utility ends first or `limit`
// passes.
[[nodiscard]] std::optional<Window> WaitForTopLevel(const Xdotool& xdotool, ChildProcess& utility,
                                                    const std::string& what,
                                                    const std::string& pattern, Window except,
                                                    std::chrono::steady_clock::duration limit);

} // namespace x11test
