// The text a screen reader is given: code points counted one by one (malformed UTF-8 reads as
// U+FFFD), each line end one '\n' whatever the control stores, and the pieces a reader asks for:
// a character, a word or a line around an offset, and what changed between two texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace accessibility {

[[nodiscard]] std::u32string ReaderText(std::string_view utf8);
[[nodiscard]] std::string ToUtf8(std::u32string_view text);
// The reader offset of a byte offset into the control's own text (CR LF counts once).
[[nodiscard]] int ReaderOffset(std::string_view utf8, std::size_t byteOffset);
// The other way: the byte offset where the character at a reader offset starts (the text's end
// for an offset at or past it, 0 for one before it).
[[nodiscard]] std::size_t ByteOffset(std::string_view utf8, int readerOffset);

struct TextRange {
    int start = 0;
    int end = 0;
};

// [start, end) limited to the text; an end of -1 (or any end before start) means the end.
[[nodiscard]] TextRange ClampRange(std::u32string_view text, int start, int end);

enum class TextUnit : std::uint8_t { Character, Word, Line };

// The unit that holds `offset`; a word takes the spaces after it and a line its '\n'. Empty at
// or past the end.
[[nodiscard]] TextRange UnitAt(std::u32string_view text, int offset, TextUnit unit);

// What turned `before` into `after`: at `start`, `removed` characters gave way to `inserted`
// ones. Appending lines gives one insertion at the old end.
struct TextChange {
    int start = 0;
    int removed = 0;
    std::u32string inserted;
};

[[nodiscard]] TextChange Difference(std::u32string_view before, std::u32string_view after);

} // namespace accessibility
