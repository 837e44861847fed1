/*
 * Turns a control's UTF-8 text into the reader's code points and maps offsets between the two
 * forms. ReaderText is the base of everything else: ReaderOffset converts a byte prefix with it,
 * and ByteOffset searches over ReaderOffset. UnitAt and ClampRange work only on the converted
 * text, and Difference compares two converted texts.
 */
#include "accessibility/reader_text.h"

#include "platform/unicode/utf8.h"

#include <algorithm>

namespace accessibility {

namespace {

// Only space, tab and '\n' count. Every other character, other whitespace included, belongs to a
// word.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n';
}

int Size(std::u32string_view text) {
    return static_cast<int>(text.size());
}

} // namespace

std::u32string ReaderText(std::string_view utf8) {
    std::u32string text;
    text.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t c = unicode::NextCodePoint(utf8, pos);
        // A lone CR and a CR LF each become one '\n', and a lone LF stays one, so "a\r\nb\rc"
        // reads as a, '\n', b, '\n', c.
        if (c == U'\r') {
            if (pos < utf8.size() && utf8[pos] == '\n') {
                ++pos;
            }
            text.push_back(U'\n');
        } else {
            text.push_back(c);
        }
    }
    return text;
}

std::string ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text) {
        unicode::AppendUtf8(out, c);
    }
    return out;
}

int ReaderOffset(std::string_view utf8, std::size_t byteOffset) {
    byteOffset = std::min(byteOffset, utf8.size());
    // Converts the whole prefix each time, so the cost grows with the offset. A prefix that ends
    // between CR and LF already counts the line end.
    return Size(ReaderText(utf8.substr(0, byteOffset)));
}

// A character's bytes all count it: a prefix that cuts a character (or a CR LF) in two already
// holds it, so the first byte after its start is the first prefix that reaches one more.
std::size_t ByteOffset(std::string_view utf8, int readerOffset) {
    if (readerOffset <= 0) {
        return 0;
    }
    // Binary search for the shortest prefix whose count reaches readerOffset + 1, with utf8.size()
    // + 1 standing for "none". In "a\r\nb", offset 2 needs the 4-byte prefix and returns 3, and
    // any offset past the end returns the size.
    std::size_t low = 1;
    std::size_t high = utf8.size() + 1;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (middle <= utf8.size() && ReaderOffset(utf8, middle) < readerOffset + 1) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low - 1;
}

TextRange ClampRange(std::u32string_view text, int start, int end) {
    const int size = Size(text);
    start = std::clamp(start, 0, size);
    // With a text of 5 characters, (1, -1) gives [1, 5), and (7, 2) clamps the start to 5 and
    // sends the end to 5, giving [5, 5).
    end = end < start ? size : std::min(end, size);
    return TextRange{start, end};
}

TextRange UnitAt(std::u32string_view text, int offset, TextUnit unit) {
    const int size = Size(text);
    if (offset < 0 || offset >= size) {
        return TextRange{size, size};
    }
    const auto at = [&](int i) { return text[static_cast<std::size_t>(i)]; };
    switch (unit) {
    case TextUnit::Character:
        return TextRange{offset, offset + 1};
    case TextUnit::Word: {
        if (at(offset) == U'\n') {
            return TextRange{offset, offset + 1};
        }
        // Inside the spaces after a word, the word is the one before them.
        int start = offset;
        // Backs up over spaces and tabs toward the word before them, but never across a line end.
        // Stopping on a '\n' steps forward again, so in "ab\n  x" offset 4 gives the blank run [3,
        // 5) and not "ab".
        while (start > 0 && IsSpace(at(start)) && at(start) != U'\n') {
            --start;
        }
        if (at(start) == U'\n') {
            ++start;
        }
        while (start > 0 && !IsSpace(at(start - 1))) {
            --start;
        }
        int end = start;
        while (end < size && !IsSpace(at(end))) {
            ++end;
        }
        while (end < size && IsSpace(at(end)) && at(end) != U'\n') {
            ++end;
        }
        return TextRange{start, end};
    }
    case TextUnit::Line: {
        int start = offset;
        while (start > 0 && at(start - 1) != U'\n') {
            --start;
        }
        int end = offset;
        while (end < size && at(end) != U'\n') {
            ++end;
        }
        // The line keeps its '\n', and a last line without one ends at the text's end. In
        // "ab\ncd", offset 1 gives [0, 3) and offset 4 gives [3, 5).
        return TextRange{start, std::min(end + 1, size)};
    }
    }
    return TextRange{size, size};
}

TextChange Difference(std::u32string_view before, std::u32string_view after) {
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    // The suffix may use only what the prefix left of the shorter text, so the two never overlap.
    // "abc" to "abXc" gives prefix 2 and suffix 1, which is one insertion of "X" at 2 with nothing
    // removed.
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    TextChange change;
    change.start = static_cast<int>(prefix);
    change.removed = static_cast<int>(before.size() - prefix - suffix);
    change.inserted = std::u32string(after.substr(prefix, after.size() - prefix - suffix));
    return change;
}

} // namespace accessibility
