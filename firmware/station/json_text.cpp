#include "firmware/station/json_text.h"

#include "platform/unicode/utf8.h"

#include <cstdio>
#include <ctime>

namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", byte);
    out += escape;
}

void AppendMalformed(std::string& out, std::string_view bytes) {
    for (const char c : bytes) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\\\x%02x", static_cast<unsigned char>(c));
        out += escape;
    }
}

} // namespace

std::string JsonString(std::string_view text) {
    std::string quoted = "\"";
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            if (byte == '"' || byte == '\\') {
                quoted += '\\';
                quoted += static_cast<char>(byte);
            } else if (byte < 0x20 || byte == 0x7f) {
                AppendEscaped(quoted, byte);
            } else {
                quoted += static_cast<char>(byte);
            }
            ++at;
            continue;
        }
        const unicode::Character character = unicode::DecodeAt(text, at);
        if (character.wellFormed) {
            quoted.append(text.substr(at, character.length));
        } else {
            AppendMalformed(quoted, text.substr(at, character.length));
        }
        at += character.length;
    }
    return quoted + "\"";
}

std::string IsoTime(std::chrono::system_clock::time_point when) {
    const auto since = when.time_since_epoch();
    const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(since - seconds);
    const std::time_t whole = seconds.count();
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &whole);
#else
    gmtime_r(&whole, &utc);
#endif
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis.count()));
    return text;
}
