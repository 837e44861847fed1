/*
 * Tokenizes the text form one token at a time: the constructor reads the first token, and each
 * NextToken skips blanks, then chooses a symbol, string, number, error or single punctuation
 * character from the first character it meets. The current token's kind, text and value stay in
 * the members until the next call overwrites them. String tokens are built in three forms at once:
 * bytes, UTF-16 units, and flags saying whether the bytes are usable. HexToBinary bypasses tokens
 * and reads raw characters after a '{' token, then leaves '}' as the current token. Every failure
 * throws EParserError carrying the current line number.
 */
#include "platform/vcl/parser.h"

#include "platform/unicode/utf8.h"
#include "platform/vcl/filer.h"
#include "platform/vcl/sysutils.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace vcl {

namespace {

bool IsIdentStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsIdentChar(char c) {
    return IsIdentStart(c) || std::isdigit(static_cast<unsigned char>(c));
}
bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
// Returns -1 for any non-hex character; ReadNumber uses that to stop a $ literal and HexToBinary
// treats it as an error.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

// Reading the first token here means Token() is meaningful straight after construction, without a
// separate NextToken call.
TParser::TParser(std::string text) : m_Text(std::move(text)) {
    NextToken();
}

bool TParser::TokenSymbolIs(std::string_view symbol) const {
    return m_Token == toSymbol && SameText(m_TokenString, symbol);
}

void TParser::Error(const std::string& message) const {
    throw EParserError(message + " on line " + std::to_string(m_Line));
}

// Error is [[noreturn]], so the cases cannot fall through. Asking for toFloat while the token is
// an integer still fails, with "Number expected". Any other code is quoted as a character, e.g.
// CheckToken('=') reports "'=' expected".
void TParser::CheckToken(char token) const {
    if (m_Token == token) {
        return;
    }
    switch (token) {
    case toSymbol:
        Error("Identifier expected");
    case toString:
        Error("String expected");
    case toInteger:
    case toFloat:
        Error("Number expected");
    default:
        Error(std::string("'") + token + "' expected");
    }
}

void TParser::CheckTokenSymbol(std::string_view symbol) const {
    if (!TokenSymbolIs(symbol)) {
        Error("'" + std::string(symbol) + "' expected");
    }
}

// Only '\n' advances the line count, so a CRLF pair counts as one line.
void TParser::SkipBlanks() {
    while (m_Pos < m_Text.size()) {
        const char c = m_Text[m_Pos];
        if (c == '\n') {
            ++m_Line;
        } else if (c != ' ' && c != '\t' && c != '\r') {
            return;
        }
        ++m_Pos;
    }
}

// A dot stays inside a symbol only when an identifier start follows it: "Font.Height" is one
// symbol, while "Font." ends before the dot. A sign starts a number only when a digit or '$' comes
// right after it, so "-5" is the integer -5 but "- 5" is the token '-' followed by 5.
char TParser::NextToken() {
    SkipBlanks();
    m_TokenString.clear();
    if (m_Pos >= m_Text.size()) {
        m_Token = toEOF;
        return m_Token;
    }
    const char c = m_Text[m_Pos];
    if (IsIdentStart(c)) {
        const std::size_t start = m_Pos;
        while (m_Pos < m_Text.size() &&
               (IsIdentChar(m_Text[m_Pos]) || (m_Text[m_Pos] == '.' && m_Pos + 1 < m_Text.size() &&
                                               IsIdentStart(m_Text[m_Pos + 1])))) {
            ++m_Pos;
        }
        m_TokenString = m_Text.substr(start, m_Pos - start);
        m_Token = toSymbol;
    } else if (c == '\'' || c == '#') {
        ReadString();
    } else if (IsDigit(c) || c == '$' ||
               ((c == '-' || c == '+') && m_Pos + 1 < m_Text.size() &&
                (IsDigit(m_Text[m_Pos + 1]) || m_Text[m_Pos + 1] == '$'))) {
        ReadNumber();
    } else if (static_cast<unsigned char>(c) < 32) {
        // Control characters would read as the token codes above.
        Error("Invalid character " + std::to_string(static_cast<unsigned char>(c)));
    } else {
        // Any other character, including bytes above 127, becomes a one-character token whose code
        // is the character itself.
        m_Token = c;
        m_TokenString = std::string(1, c);
        ++m_Pos;
    }
    return m_Token;
}

// Adjacent quoted parts and #codes join into one token while no blank separates them, e.g.
// 'ab'#13#10'cd'. Inside quotes, a doubled quote gives one quote, and a line break is an error.
// m_NonAscii is set only by quoted text, never by #codes.
void TParser::ReadString() {
    m_TokenWide.clear();
    m_Wide = false;
    m_NonAscii = false;
    std::u16string wide;
    for (;;) {
        if (m_Pos < m_Text.size() && m_Text[m_Pos] == '\'') {
            ++m_Pos;
            std::string quoted;
            for (;;) {
                if (m_Pos >= m_Text.size() || m_Text[m_Pos] == '\n' || m_Text[m_Pos] == '\r') {
                    Error("Unterminated string");
                }
                if (m_Text[m_Pos] == '\'') {
                    if (m_Pos + 1 < m_Text.size() && m_Text[m_Pos + 1] == '\'') {
                        quoted += '\'';
                        m_Pos += 2;
                        continue;
                    }
                    ++m_Pos;
                    break;
                }
                quoted += m_Text[m_Pos++];
            }
            // The scan stops at the first well-formed multi-byte character, since one is enough to
            // set the flag.
            for (std::size_t i = 0; i < quoted.size() && !m_NonAscii;) {
                const unicode::Character c = unicode::DecodeAt(quoted, i);
                m_NonAscii = c.wellFormed && c.length > 1;
                i += c.length;
            }
            m_TokenString += quoted;
            wide += unicode::Utf8ToUtf16(quoted);
        } else if (m_Pos < m_Text.size() && m_Text[m_Pos] == '#') {
            ++m_Pos;
            std::uint32_t code = 0;
            int digits = 0;
            while (m_Pos < m_Text.size() && IsDigit(m_Text[m_Pos])) {
                code = code * 10 + static_cast<std::uint32_t>(m_Text[m_Pos++] - '0');
                // Checking after each digit keeps code below 0x10FFFF*10+9, so the uint32 cannot
                // overflow before the range error.
                if (code > 0x10FFFF) {
                    Error("Character code out of range");
                }
                ++digits;
            }
            if (digits == 0) {
                Error("Character code expected after #");
            }
            // Codes above 255 cannot fit in a byte, so they are left out of m_TokenString; m_Wide
            // tells the caller not to use those bytes.
            if (code > 255) {
                m_Wide = true;
            } else {
                m_TokenString += static_cast<char>(code);
            }
            // Characters above the BMP become a surrogate pair. For #128512 (0x1F600): subtracting
            // 0x10000 gives 0xF600, the high unit is 0xD800+0x3D = 0xD83D and the low unit is
            // 0xDC00+0x200 = 0xDE00.
            if (code >= 0x10000) {
                code -= 0x10000;
                wide += static_cast<char16_t>(0xD800 + (code >> 10));
                wide += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
            } else {
                wide += static_cast<char16_t>(code);
            }
        } else {
            break;
        }
    }
    m_TokenWide = std::move(wide);
    m_Token = toString;
}

// NextToken only calls this when a digit or '$' follows any sign, so the index at the '$' test is
// always in range.
void TParser::ReadNumber() {
    const std::size_t start = m_Pos;
    bool negative = false;
    if (m_Text[m_Pos] == '-' || m_Text[m_Pos] == '+') {
        negative = m_Text[m_Pos] == '-';
        ++m_Pos;
    }
    if (m_Text[m_Pos] == '$') {
        ++m_Pos;
        std::uint64_t value = 0;
        int digits = 0;
        // Up to 16 hex digits are shifted into 64 bits and then reinterpreted as signed, so
        // $FFFFFFFFFFFFFFFF reads as -1 and "-$10" as -16.
        while (m_Pos < m_Text.size() && HexValue(m_Text[m_Pos]) >= 0) {
            if (++digits > 16) {
                Error("Number too large");
            }
            value = value << 4 | static_cast<std::uint64_t>(HexValue(m_Text[m_Pos++]));
        }
        if (digits == 0) {
            Error("Hexadecimal digit expected");
        }
        m_TokenInt =
            negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
        m_TokenString = m_Text.substr(start, m_Pos - start);
        m_Token = toInteger;
        return;
    }
    bool isFloat = false;
    while (m_Pos < m_Text.size()) {
        const char c = m_Text[m_Pos];
        if (IsDigit(c)) {
            ++m_Pos;
        } else if (c == '.' && m_Pos + 1 < m_Text.size() && IsDigit(m_Text[m_Pos + 1])) {
            isFloat = true;
            ++m_Pos;
        } else if ((c == 'e' || c == 'E') && m_Pos + 1 < m_Text.size() &&
                   (IsDigit(m_Text[m_Pos + 1]) ||
                    ((m_Text[m_Pos + 1] == '-' || m_Text[m_Pos + 1] == '+') &&
                     m_Pos + 2 < m_Text.size() && IsDigit(m_Text[m_Pos + 2])))) {
            // Skips the 'e' and its next character together. In "1e-5", the step passes 'e' and
            // '-', and the loop then reads the digit 5.
            isFloat = true;
            m_Pos += 2;
        } else {
            break;
        }
    }
    m_TokenString = m_Text.substr(start, m_Pos - start);
    // errno is cleared so that ERANGE can only come from the conversion below.
    errno = 0;
    if (isFloat) {
        m_TokenFloat = std::strtold(m_TokenString.c_str(), nullptr);
        m_FloatType = 0;
        // A trailing 's' or 'd' is taken as the type only when no identifier character follows it:
        // "1.5s" has type 's', while in "1.5sx" the letters are left to form the symbol "sx".
        // Integers never take a suffix.
        if (m_Pos < m_Text.size() && (m_Text[m_Pos] == 's' || m_Text[m_Pos] == 'd') &&
            !(m_Pos + 1 < m_Text.size() && IsIdentChar(m_Text[m_Pos + 1]))) {
            m_FloatType = m_Text[m_Pos++];
        }
        m_Token = toFloat;
    } else {
        m_TokenInt = std::strtoll(m_TokenString.c_str(), nullptr, 10);
        m_Token = toInteger;
    }
    // strtoll and strtold set ERANGE when the value does not fit, e.g. 9223372036854775808 as an
    // integer.
    if (errno == ERANGE) {
        Error("Number " + m_TokenString + " out of range");
    }
}

// Blanks, including newlines, may appear anywhere, even between the two digits of one byte, so "0
// A" gives 0x0A. Digits pair high nibble first, and "{}" gives an empty vector. Setting the token
// to '}' lets the caller move on with NextToken.
std::vector<std::uint8_t> TParser::HexToBinary() {
    std::vector<std::uint8_t> bytes;
    int high = -1;
    for (;;) {
        SkipBlanks();
        if (m_Pos >= m_Text.size()) {
            Error("'}' expected");
        }
        const char c = m_Text[m_Pos++];
        if (c == '}') {
            break;
        }
        const int value = HexValue(c);
        if (value < 0) {
            Error("Invalid binary value");
        }
        if (high < 0) {
            high = value;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high << 4 | value));
            high = -1;
        }
    }
    if (high >= 0) {
        Error("Odd number of hexadecimal digits");
    }
    m_Token = '}';
    m_TokenString = "}";
    return bytes;
}

} // namespace vcl
