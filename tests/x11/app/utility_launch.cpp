/*
 * Lays out a scratch folder as the utility expects it and starts the utility there. The firmware
 * image goes under its fixed file name, a "ports" subfolder is handed over through
 * SERIAL_PORT_DIR, and all output is captured to app.log, which failing tests read back. After the
 * start, its top-level windows are found by repeating xdotool searches until one shows or the
 * process ends.
 */
#include "tests/x11/app/utility_launch.h"

#include "tests/support/wait_until.h"

#include <fstream>
#include <sstream>

namespace x11test {

namespace {

constexpr const char* kImageName = "M640-ZARV-PH-Z103-0-V4_8_0.bin";

} // namespace

std::filesystem::path PortFolder(const std::filesystem::path& folder) {
    const std::filesystem::path ports = folder / "ports";
    // create_directories does nothing when the folder already exists, so repeated calls are
    // harmless and return the same path.
    std::filesystem::create_directories(ports);
    return ports;
}

std::filesystem::path FirmwareImagePath(const std::filesystem::path& folder) {
    return folder / kImageName;
}

std::filesystem::path UtilityLogPath(const std::filesystem::path& folder) {
    return folder / "app.log";
}

std::string ReadUtilityLog(const std::filesystem::path& folder) {
    std::ifstream in(UtilityLogPath(folder), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteFirmwareImage(const std::filesystem::path& folder,
                        const std::vector<std::uint8_t>& image) {
    std::ofstream out(FirmwareImagePath(folder), std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.data()),
              static_cast<std::streamsize>(image.size()));
    // A file that could not be opened leaves the stream failed, so good() is false and the caller
    // sees the failure.
    return out.good();
}

std::unique_ptr<ChildProcess> StartUtility(const std::filesystem::path& folder,
                                           const std::string& display) {
    ChildOptions options;
    options.argv = {VO_M640_UPGRADE};
    options.workingDirectory = folder;
    options.environment = EnvironmentWith(
        {"VO_HEADLESS"}, {"DISPLAY=" + display, "SERIAL_PORT_DIR=" + PortFolder(folder).string()});
    options.output = UtilityLogPath(folder);
    return std::make_unique<ChildProcess>(options);
}

std::optional<Window> WaitForTopLevel(const Xdotool& xdotool, ChildProcess& utility,
                                      const std::string& what, const std::string& pattern,
                                      Window except, std::chrono::steady_clock::duration limit) {
    std::optional<Window> found;
    polling::WaitUntil(
        [&] {
            // When several visible windows match, the last one listed other than `except` is the
            // one returned.
            for (Window id : xdotool.SearchVisible(what, pattern)) {
                if (id != except) {
                    found = id;
                }
            }
            // The wait also stops when the utility has ended, so a crash ends it at once instead
            // of after `limit`, and found is then left empty.
            return found.has_value() || utility.Poll().has_value();
        },
        limit);
    return found;
}

} // namespace x11test
