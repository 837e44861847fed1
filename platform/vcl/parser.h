// TParser: the tokenizer of the text form of stored descriptions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

inline constexpr char toEOF = 0;
inline constexpr char toSymbol = 1;
inline constexpr char toString = 2;
inline constexpr char toInteger = 3;
inline constexpr char toFloat = 4;

// Tokens are symbols (identifiers, dots allowed inside: "Font.Height"), strings (quoted parts and
// #nnn character codes, joined without blanks), integers (decimal or $hex), floats (with an
// optional type suffix: s single, d double) and single punctuation characters.
class TParser {
public:
    explicit TParser(std::string text);

    [[nodiscard]] char Token() const { return m_Token; }
    char NextToken();
    [[nodiscard]] const std::string& TokenString() const { return m_TokenString; }
    [[nodiscard]] std::int64_t TokenInt() const { return m_TokenInt; }
    [[nodiscard]] long double TokenFloat() const { return m_TokenFloat; }
    [[nodiscard]] char FloatType() const { return m_FloatType; }
    [[nodiscard]] bool TokenSymbolIs(std::string_view symbol) const;
    [[nodiscard]] int SourceLine() const { return m_Line; }

    // String tokens: the bytes (quoted text as written, #n as byte n; meaningful only when no
    // code is above 255), the UTF-16 units (quoted text decoded, #n as character n), whether a
    // code above 255 makes it a wide string, and whether the quoted text holds a well-formed
    // multi-byte UTF-8 character (which makes it a UTF-8 string).
    [[nodiscard]] const std::string& TokenBytes() const { return m_TokenString; }
    [[nodiscard]] bool TokenIsWide() const { return m_Wide; }
    [[nodiscard]] const std::u16string& TokenWide() const { return m_TokenWide; }
    [[nodiscard]] bool TokenHasNonAscii() const { return m_NonAscii; }

    void CheckToken(char token) const;
    void CheckTokenSymbol(std::string_view symbol) const;
    // After a '{' token: hexadecimal digit pairs up to the closing '}' (which becomes the token).
    [[nodiscard]] std::vector<std::uint8_t> HexToBinary();
    [[noreturn]] void Error(const std::string& message) const;

private:
    void SkipBlanks();
    void ReadString();
    void ReadNumber();

    std::string m_Text;
    std::size_t m_Pos = 0;
    int m_Line = 1;
    char m_Token = toEOF;
    std::string m_TokenString;
    std::u16string m_TokenWide;
    std::int64_t m_TokenInt = 0;
    long double m_TokenFloat = 0;
    char m_FloatType = 0;
    bool m_Wide = false;
    bool m_NonAscii = false;
};

} // namespace vcl
