/*
 * Copies well-formed UTF-8 unchanged and escapes every byte of a malformed sequence, so bytes from
 * the system can go into stores and JSON.
 */
#include "records/record_text.h"

#include "platform/unicode/utf8.h"

#include <cstdio>

std::string WellFormedText(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const unicode::Character character = unicode::DecodeAt(bytes, at);
        if (character.wellFormed) {
            text.append(bytes.substr(at, character.length));
        } else {
            // Each byte of a bad sequence is escaped on its own, so a lone 0xff byte becomes the
            // four characters \xff.
            for (const char c : bytes.substr(at, character.length)) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(c));
                text += escape;
            }
        }
        at += character.length;
    }
    return text;
}
