/*
 * Decodes and encodes UTF-8 and converts between it, Latin-1 and UTF-16. DecodeAt is the one
 * decoder: it checks a lead byte against kLeadRules, reads the continuation bytes and stops at the
 * first byte that cannot continue the sequence, so a bad sequence consumes exactly its well-formed
 * prefix. NextCodePoint, CharacterStart and, through NextCodePoint, Utf8ToUtf16 build on it. Every
 * UTF-8 encoder goes through AppendUtf8, which writes U+FFFD for anything that is not a scalar
 * value.
 */
#include "platform/unicode/utf8.h"

namespace unicode {

namespace {

// Well-formed sequences by lead byte: how many bytes follow, and the range of the first of them
// (which rules out over-long forms, surrogates and values above U+10FFFF); the others are
// always 80..BF.
struct LeadRule {
    unsigned char first;
    unsigned char last;
    int following;
    unsigned char secondLow;
    unsigned char secondHigh;
};

// Leads 80..C1 and F5..FF have no rule and decode as one bad byte; C0 and C1 could only start
// over-long two-byte forms.
constexpr LeadRule kLeadRules[] = {
    {0xC2, 0xDF, 1, 0x80, 0xBF}, {0xE0, 0xE0, 2, 0xA0, 0xBF}, {0xE1, 0xEC, 2, 0x80, 0xBF},
    {0xED, 0xED, 2, 0x80, 0x9F}, {0xEE, 0xEF, 2, 0x80, 0xBF}, {0xF0, 0xF0, 3, 0x90, 0xBF},
    {0xF1, 0xF3, 3, 0x80, 0xBF}, {0xF4, 0xF4, 3, 0x80, 0x8F},
};

const LeadRule* FindLeadRule(unsigned char lead) {
    for (const LeadRule& rule : kLeadRules) {
        if (lead >= rule.first && lead <= rule.last) {
            return &rule;
        }
    }
    return nullptr;
}

constexpr bool IsScalarValue(char32_t codePoint) {
    return codePoint <= kMaxCodePoint && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

} // namespace

Character DecodeAt(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    const LeadRule* rule = FindLeadRule(lead);
    if (rule == nullptr) {
        return {kReplacementCharacter, 1, false};
    }
    // The lead keeps 6 - following value bits. For C3 A9 the mask is 0x1F, giving 0x03, and 0x03
    // << 6 | 0x29 is 0xE9.
    char32_t codePoint = lead & (0x3F >> rule->following);
    std::size_t length = 1;
    for (int k = 0; k < rule->following; ++k) {
        // A sequence cut off by the end of the text returns the bytes read so far as one bad
        // character, so E2 82 at the end is one U+FFFD of length 2.
        if (pos + length >= text.size()) {
            return {kReplacementCharacter, length, false};
        }
        const auto next = static_cast<unsigned char>(text[pos + length]);
        const unsigned char low = k == 0 ? rule->secondLow : 0x80;
        const unsigned char high = k == 0 ? rule->secondHigh : 0xBF;
        // A byte that cannot continue the sequence is not consumed. In E0 80 the 80 is below A0,
        // so E0 alone is the bad sequence and the 80 is decoded next on its own.
        if (next < low || next > high) {
            return {kReplacementCharacter, length, false};
        }
        codePoint = codePoint << 6 | (next & 0x3F);
        ++length;
    }
    return {codePoint, length, true};
}

char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    const Character c = DecodeAt(text, pos);
    pos += c.length;
    return c.codePoint;
}

std::size_t CharacterStart(std::string_view text, std::size_t index) {
    // A character is at most four bytes, and every byte that is not a continuation byte starts
    // one: the nearest such byte within reach either covers `index` or ended before it.
    const std::size_t lowest = index >= 3 ? index - 3 : 0;
    std::size_t start = index;
    while (start > lowest && IsContinuationByte(text[start])) {
        --start;
    }
    // If the character found does not reach `index`, that byte is a stray continuation and is its
    // own start. For "a" followed by 80, index 1 walks back to the "a", whose length of 1 ends
    // before it, so 1 is returned.
    return start + DecodeAt(text, start).length > index ? start : index;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    if (!IsScalarValue(codePoint)) {
        codePoint = kReplacementCharacter;
    }
    // U+20AC, for example, takes the three-byte branch and becomes E2 82 AC.
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | codePoint >> 6);
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | codePoint >> 12);
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | codePoint >> 18);
        out += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::string EncodeUtf8(char32_t codePoint) {
    std::string out;
    AppendUtf8(out, codePoint);
    return out;
}

std::string Latin1ToUtf8(std::string_view text) {
    std::string out;
    // The reserve is only a lower bound, since bytes 80..FF take two bytes each.
    out.reserve(text.size());
    for (char c : text) {
        AppendUtf8(out, static_cast<unsigned char>(c));
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t codePoint = text[i];
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF && i + 1 < text.size() &&
            text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // D83D DE00 combines to 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(out, codePoint); // a lone surrogate is no scalar value
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        // Malformed input yields U+FFFD, which fits in one unit, while 0x1F600 splits back into
        // D83D and DE00.
        char32_t codePoint = NextCodePoint(text, pos);
        if (codePoint >= 0x10000) {
            codePoint -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (codePoint >> 10));
            out += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
        } else {
            out += static_cast<char16_t>(codePoint);
        }
    }
    return out;
}

} // namespace unicode
