// UTF-8 as every layer reads and writes it. One rule for malformed input: each bad sequence (the
// longest start of a well-formed sequence, or a single byte that starts none) reads as one
// U+FFFD. Over-long forms, surrogates and code points above U+10FFFF are bad sequences.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace unicode {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;
inline constexpr char32_t kMaxCodePoint = 0x10FFFF;

struct Character {
    char32_t codePoint = 0;
    std::size_t length = 0; // bytes, at least 1
    bool wellFormed = false;
};

// The character starting at byte `pos` (which must be inside the text).
[[nodiscard]] Character DecodeAt(std::string_view text, std::size_t pos);
// Decodes the character at `pos` and moves `pos` past it.
[[nodiscard]] char32_t NextCodePoint(std::string_view text, std::size_t& pos);
// The start of the character that holds byte `index` (which must be inside the text).
[[nodiscard]] std::size_t CharacterStart(std::string_view text, std::size_t index);
[[nodiscard]] constexpr bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// A surrogate or a value above U+10FFFF is written as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);
[[nodiscard]] std::string EncodeUtf8(char32_t codePoint);

[[nodiscard]] std::string Latin1ToUtf8(std::string_view text);
// A surrogate without its partner becomes U+FFFD.
[[nodiscard]] std::string Utf16ToUtf8(std::u16string_view text);
[[nodiscard]] std::u16string Utf8ToUtf16(std::string_view text);

} // namespace unicode
