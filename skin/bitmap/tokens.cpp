// Tokens and shortened text.
#include "skin/bitmap/Vo_utils.h"

#include "platform/unicode/utf8.h"

namespace vo {
namespace {

// Blanks and control characters, as the toolkit's Trim removes them.
std::string Trimmed(std::string_view s) {
    std::size_t first = 0;
    std::size_t last = s.size();
    while (first < last && static_cast<unsigned char>(s[first]) <= ' ') {
        ++first;
    }
    while (last > first && static_cast<unsigned char>(s[last - 1]) <= ' ') {
        --last;
    }
    return std::string(s.substr(first, last - first));
}

TCharSet CharSet(std::string_view chars) {
    TCharSet set;
    for (const char c : chars) {
        set.set(static_cast<unsigned char>(c));
    }
    return set;
}

} // namespace

std::string GetToken(std::string& s) {
    return GetToken(s, std::string_view(" (),:;="));
}

std::string GetToken(std::string& s, std::string_view delimiters) {
    return GetToken(s, CharSet(delimiters));
}

std::string GetToken(std::string& s, const TCharSet& delimiters) {
    std::size_t end = 0;
    while (end < s.size() && !delimiters.test(static_cast<unsigned char>(s[end]))) {
        ++end;
    }
    std::string token = Trimmed(std::string_view(s).substr(0, end));
    s = Trimmed(std::string_view(s).substr(end < s.size() ? end + 1 : end));
    return token;
}

std::string FormatStr(const TTextWidthFunc& textWidth, const std::string& text, int maxWidth) {
    if (textWidth(text) <= maxWidth) {
        return text;
    }
    // Widths grow with the prefix, so the first fitting prefix from the long end is the longest.
    // A prefix never ends inside a UTF-8 character.
    for (std::size_t length = text.empty() ? 0 : text.size() - 1; length > 0; --length) {
        if (unicode::IsContinuationByte(text[length])) {
            continue;
        }
        std::string candidate = text.substr(0, length) + "...";
        if (textWidth(candidate) <= maxWidth) {
            return candidate;
        }
    }
    return "...";
}

} // namespace vo
