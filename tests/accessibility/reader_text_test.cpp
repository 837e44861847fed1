// The text a screen reader is given: offsets in characters, one '\n' per line end, the unit
// around an offset, and what changed between two texts of the pane.
#include "accessibility/reader_text.h"

#include <gtest/gtest.h>

namespace {

using accessibility::Difference;
using accessibility::ReaderOffset;
using accessibility::ReaderText;
using accessibility::TextUnit;
using accessibility::ToUtf8;
using accessibility::UnitAt;

// Both "\r\n" and a lone '\r' become one '\n'. "x\xC3" cuts off a two-byte sequence and "\xE2\x96"
// is two bytes of a three-byte one; each turns into a single U+FFFD, and the 'y' after it is kept.
TEST(ReaderTextTest, LineEndsAreOneCharacterAndMalformedBytesOneReplacement) {
    struct Case {
        const char* stored;
        std::u32string read;
    };
    const Case cases[] = {
        {"a\r\nb", U"a\nb"}, {"a\rb\nc", U"a\nb\nc"}, {"\r\n\r\n", U"\n\n"},
        {"●▲", U"●▲"},       {"x\xC3", U"x\uFFFD"},   {"\xE2\x96y", U"\uFFFDy"},
        {"", U""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReaderText(c.stored), c.read) << c.stored;
    }
    // The replacement character encodes back as the three bytes EF BF BD.
    EXPECT_EQ(ToUtf8(U"●\n\uFFFD"), "●\n\xEF\xBF\xBD");
}

TEST(ReaderTextTest, ByteOffsetsBecomeCharacterOffsets) {
    const std::string stored = "●a\r\nb";
    struct Case {
        std::size_t byte;
        int offset;
    };
    // "●" takes three bytes, so byte 3 ('a') is character 1. The "\r\n" at bytes 4-5 counts as one
    // character, so byte 6 ('b') is 3 and byte 7 (the end) is 4. A byte past the end gives 4 as
    // well.
    const Case cases[] = {{0, 0}, {3, 1}, {4, 2}, {6, 3}, {7, 4}, {100, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(ReaderOffset(stored, c.byte), c.offset) << c.byte;
    }
}

TEST(ReaderTextTest, TheUnitAroundAnOffset) {
    const std::u32string text = U"Detect the  COM\nport7\n";
    struct Case {
        int offset;
        TextUnit unit;
        int start;
        int end;
    };
    // Indices: "Detect" is 0-5, a space is at 6, "the" is 7-9, two spaces are at 10-11, "COM" is
    // 12-14, '\n' is at 15, "port7" is 16-20, '\n' is at 21, and the end is 22. So offset 10 gives
    // [7,12), the word with both spaces. A line keeps its '\n', and an offset outside the text
    // gives the empty range at the end.
    const Case cases[] = {
        {0, TextUnit::Character, 0, 1}, {3, TextUnit::Word, 0, 7}, // "Detect "
        {6, TextUnit::Word, 0, 7},    // the space after a word belongs to it
        {10, TextUnit::Word, 7, 12},  // "the  "
        {15, TextUnit::Word, 15, 16}, // a line end stands alone
        {17, TextUnit::Word, 16, 21},   {5, TextUnit::Line, 0, 16},
        {15, TextUnit::Line, 0, 16},    {16, TextUnit::Line, 16, 22},
        {22, TextUnit::Line, 22, 22}, // at the end: nothing
        {-4, TextUnit::Word, 22, 22},   {99, TextUnit::Character, 22, 22},
    };
    for (const Case& c : cases) {
        const accessibility::TextRange r = UnitAt(text, c.offset, c.unit);
        EXPECT_EQ(r.start, c.start) << c.offset << " unit " << static_cast<int>(c.unit);
        EXPECT_EQ(r.end, c.end) << c.offset << " unit " << static_cast<int>(c.unit);
    }
}

TEST(ReaderTextTest, ClampingKeepsRangesInsideTheText) {
    const std::u32string text = U"abcdef";
    struct Case {
        int start;
        int end;
        int clampedStart;
        int clampedEnd;
    };
    // An end of -1 means the text's end. A negative start becomes 0. Ends past 6 become 6, and a
    // start past the end gives [6,6). An end before the start, as in (4,2), is expected to become
    // the text's end, giving [4,6).
    const Case cases[] = {{0, -1, 0, 6}, {2, 4, 2, 4},  {-5, 3, 0, 3},
                          {4, 99, 4, 6}, {9, 12, 6, 6}, {4, 2, 4, 6}};
    for (const Case& c : cases) {
        const accessibility::TextRange r = accessibility::ClampRange(text, c.start, c.end);
        EXPECT_EQ(r.start, c.clampedStart) << c.start << "," << c.end;
        EXPECT_EQ(r.end, c.clampedEnd) << c.start << "," << c.end;
    }
}

TEST(ReaderTextTest, DifferenceFindsTheInsertedLinesAndWhatWasReplaced) {
    struct Case {
        std::u32string before;
        std::u32string after;
        int start;
        int removed;
        std::u32string inserted;
    };
    // The change starts where the shared prefix ends, and the prefix is taken as long as it goes.
    // In "aaa" to "aaaa" it covers all three a's, so the start is 3. Identical texts give start =
    // length, nothing removed, nothing inserted.
    const Case cases[] = {
        {U"intro\n", U"intro\nline one\n", 6, 0, U"line one\n"},
        {U"", U"all\n", 0, 0, U"all\n"},
        {U"intro\n", U"", 0, 6, U""},
        {U"a\nb\n", U"a\nb\n", 4, 0, U""},
        {U"Detect 1\n", U"Detect 12\n", 8, 0, U"2"},
        {U"aXb", U"aYb", 1, 1, U"Y"},
        {U"aaa", U"aaaa", 3, 0, U"a"}, // repeated characters: insertion at the end
    };
    for (const Case& c : cases) {
        const accessibility::TextChange change = Difference(c.before, c.after);
        EXPECT_EQ(change.start, c.start) << ToUtf8(c.after);
        EXPECT_EQ(change.removed, c.removed) << ToUtf8(c.after);
        EXPECT_EQ(change.inserted, c.inserted) << ToUtf8(c.after);
    }
}

} // namespace
