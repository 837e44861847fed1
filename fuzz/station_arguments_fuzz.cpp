// Arguments (the input split at NUL bytes) through the station's option parser, whose answer must
// keep its own limits, and the same bytes as a device path in a JSON line, which must stay valid
// UTF-8 with no raw control character.
#include "firmware/station/json_text.h"
#include "firmware/station/phone_event.h"
#include "firmware/station/station_options.h"
#include "platform/unicode/utf8.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

void CheckOptions(const TStationOptions& options) {
    const std::set<std::uint16_t> unique(options.ports.begin(), options.ports.end());
    Require(unique.size() == options.ports.size());
    Require(std::find(options.ports.begin(), options.ports.end(), 0) == options.ports.end());
    Require(options.waitSeconds >= 0 && options.waitSeconds <= kLongestWaitSeconds);
    Require(options.retries >= 0 && options.retries <= kMostRetries);
}

void CheckJsonText(const std::string& json) {
    Require(json.size() >= 2 && json.front() == '"' && json.back() == '"');
    for (std::size_t at = 0; at < json.size();) {
        const unicode::Character character = unicode::DecodeAt(json, at);
        Require(character.wellFormed);
        Require(static_cast<unsigned char>(json[at]) >= 0x20);
        at += character.length;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= bytes.size(); ++at) {
        if (at == bytes.size() || bytes[at] == '\0') {
            arguments.push_back(bytes.substr(start, at - start));
            start = at + 1;
        }
    }
    const TStationArguments parsed = ParseStationArguments(arguments);
    if (parsed.command == TStationCommand::Run) {
        CheckOptions(parsed.options);
    }
    CheckJsonText(JsonString(bytes));
    TPhoneEvent event;
    event.device = bytes;
    event.message = bytes;
    const std::string line = EventJson(event);
    Require(line.find('\n') == std::string::npos);
    return 0;
}
