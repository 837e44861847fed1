#include "firmware/station/station_options.h"

#include "firmware/image.h"

#include <algorithm>
#include <charconv>
#include <cmath>

const char* const kStationUsage =
    R"(usage: m640-flash [--image FILE] [--ports LIST|all] [--wait SECONDS] [--log-dir DIR]
                  [--json] [--watch]

Upgrades every phone whose boot loader answers on the given serial ports, all at once.

  --image FILE      the firmware image (default: M640-ZARV-PH-Z103-0-V4_8_0.bin here); it must
                    pass the start-up test before any phone is touched
  --ports LIST|all  COM numbers, e.g. 65,66 or COM65,COM66 (default: all, every listed port)
  --wait SECONDS    how long phones may take to appear (default 30)
  --log-dir DIR     one log per phone: the upgrade's pane lines with their times
  --json            one JSON object per line instead of text
  --watch           station mode: flash each phone as it appears, a finished phone again only
                    after it was unplugged; SIGINT or SIGTERM ends once running phones are done
  --help            this text
  --version         the station's version

Exit status: 0 every phone found was upgraded, 1 a phone failed or none was found, 2 bad usage.
)";

namespace {

constexpr double kLongestWaitSeconds = 24.0 * 60 * 60;

bool ParsePort(std::string_view text, std::uint16_t& port) {
    if (text.size() > 3 && (text.substr(0, 3) == "COM" || text.substr(0, 3) == "com")) {
        text.remove_prefix(3);
    }
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 65535) {
        return false;
    }
    port = static_cast<std::uint16_t>(value);
    return true;
}

bool ParsePorts(std::string_view text, std::vector<std::uint16_t>& ports) {
    ports.clear();
    if (text == "all") {
        return true;
    }
    for (std::size_t at = 0;;) {
        const std::size_t comma = text.find(',', at);
        std::uint16_t port = 0;
        if (!ParsePort(text.substr(at, comma - at), port)) {
            return false;
        }
        if (std::find(ports.begin(), ports.end(), port) == ports.end()) {
            ports.push_back(port);
        }
        if (comma == std::string_view::npos) {
            return true;
        }
        at = comma + 1;
    }
}

bool ParseSeconds(const std::string& text, double& seconds) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(seconds) &&
           seconds >= 0 && seconds <= kLongestWaitSeconds;
}

TStationArguments Bad(std::string error) {
    TStationArguments result;
    result.command = TStationCommand::Bad;
    result.error = std::move(error);
    return result;
}

} // namespace

TStationArguments ParseStationArguments(const std::vector<std::string>& arguments) {
    TStationArguments result;
    TStationOptions& o = result.options;
    o.image = kFixedImageFileName;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        if (flag == "--help" || flag == "-h") {
            result.command = TStationCommand::Help;
            return result;
        }
        if (flag == "--version") {
            result.command = TStationCommand::Version;
            return result;
        }
        if (flag == "--json") {
            o.json = true;
            continue;
        }
        if (flag == "--watch") {
            o.watch = true;
            continue;
        }
        const bool takesValue =
            flag == "--image" || flag == "--ports" || flag == "--wait" || flag == "--log-dir";
        if (!takesValue) {
            return Bad("unknown option " + flag);
        }
        if (i + 1 >= arguments.size()) {
            return Bad(flag + " needs a value");
        }
        const std::string& value = arguments[++i];
        bool ok = !value.empty();
        if (flag == "--image") {
            o.image = value;
        } else if (flag == "--ports") {
            ok = ok && ParsePorts(value, o.ports);
        } else if (flag == "--wait") {
            ok = ok && ParseSeconds(value, o.waitSeconds);
        } else {
            o.logDir = value;
        }
        if (!ok) {
            return Bad("bad " + flag + " " + value);
        }
    }
    return result;
}
