#include "firmware/station/json_text.h"

#include "platform/unicode/utf8.h"

#include <cstdio>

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
