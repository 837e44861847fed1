/*
 * Tests UTF-8 decoding, encoding and conversion against one rule. A malformed sequence reads as
 * replacement characters, and each carries the byte length it consumed. One shared table of byte
 * strings, paired with the characters a forward walk should read, drives both the decoding test
 * and the boundary test. The CharacterStart test checks that stepping back from any byte agrees
 * with the forward walk. Encoding cases round-trip through NextCodePoint. The UTF-16 and Latin-1
 * conversions follow the same replacement rule.
 */
#include "platform/unicode/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using unicode::kReplacementCharacter;

// Each character that a forward walk over the text reads: its code point and its byte count.
std::vector<std::pair<char32_t, std::size_t>> Walk(std::string_view text) {
    // The walk advances by each character's length. It ends only if DecodeAt always consumes at
    // least one byte, and the tables show it does even for bad input. For example, "a\xE2\x82"
    // walks as ('a', 1) and then (U+FFFD, 2).
    std::vector<std::pair<char32_t, std::size_t>> characters;
    for (std::size_t pos = 0; pos < text.size();) {
        const unicode::Character c = unicode::DecodeAt(text, pos);
        characters.emplace_back(c.codePoint, c.length);
        pos += c.length;
    }
    return characters;
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::vector<std::pair<char32_t, std::size_t>> expected;
};

// The table is built once, on first use, and is shared by the decoding test and the boundary test.
const std::vector<DecodeCase>& DecodeCases() {
    constexpr char32_t bad = kReplacementCharacter;
    // The table follows a rule. Over-long forms, surrogates, values above U+10FFFF and bytes that
    // cannot start a character give one replacement per byte. A valid prefix that is cut short, by
    // the end of the text or by a non-continuation byte, gives one replacement spanning the whole
    // prefix. Literals are split around letters because "\x82a" would be read as a single escape.
    // The lowest-of-each-length case gives its length of 10 explicitly because it starts with a
    // zero byte.
    static const std::vector<DecodeCase> cases = {
        {"ascii", "Az~", {{'A', 1}, {'z', 1}, {'~', 1}}},
        {"two bytes", "\xC3\xA9", {{0xE9, 2}}},
        {"three bytes", "\xE2\x82\xAC", {{0x20AC, 3}}},
        {"four bytes", "\xF0\x9D\x92\x9C", {{0x1D49C, 4}}},
        {"lowest of each length",
         std::string("\x00\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80", 10),
         {{0, 1}, {0x80, 2}, {0x800, 3}, {0x10000, 4}}},
        {"highest of each length",
         "\x7F\xDF\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF",
         {{0x7F, 1}, {0x7FF, 2}, {0xFFFF, 3}, {0x10FFFF, 4}}},
        {"encoded U+FFFD is well-formed", "\xEF\xBF\xBD", {{0xFFFD, 3}}},
        {"last before and first after the surrogates",
         "\xED\x9F\xBF\xEE\x80\x80",
         {{0xD7FF, 3}, {0xE000, 3}}},
        {"over-long two bytes", "\xC0\xAF", {{bad, 1}, {bad, 1}}},
        {"over-long two bytes, C1", "\xC1\xBF", {{bad, 1}, {bad, 1}}},
        {"over-long three bytes", "\xE0\x80\xAF", {{bad, 1}, {bad, 1}, {bad, 1}}},
        {"over-long four bytes", "\xF0\x80\x80\xAF", {{bad, 1}, {bad, 1}, {bad, 1}, {bad, 1}}},
        {"high surrogate", "\xED\xA0\x80", {{bad, 1}, {bad, 1}, {bad, 1}}},
        {"low surrogate", "\xED\xBF\xBF", {{bad, 1}, {bad, 1}, {bad, 1}}},
        {"surrogate pair encoded separately",
         "\xED\xA0\xBD\xED\xB2\xA9",
         {{bad, 1}, {bad, 1}, {bad, 1}, {bad, 1}, {bad, 1}, {bad, 1}}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {{bad, 1}, {bad, 1}, {bad, 1}, {bad, 1}}},
        {"lead bytes that start nothing",
         "\xF5\xF8\xFC\xFE\xFF",
         {{bad, 1}, {bad, 1}, {bad, 1}, {bad, 1}, {bad, 1}}},
        {"stray continuation bytes",
         "a\x80\xBF"
         "b",
         {{'a', 1}, {bad, 1}, {bad, 1}, {'b', 1}}},
        {"truncated at the end", "a\xE2\x82", {{'a', 1}, {bad, 2}}},
        {"truncated four bytes at the end", "\xF0\x9D\x92", {{bad, 3}}},
        {"lone lead at the end", "\xC3", {{bad, 1}}},
        {"truncated before another character",
         "\xE2\x82"
         "a\xF0\x9D"
         "b",
         {{bad, 2}, {'a', 1}, {bad, 2}, {'b', 1}}},
        {"lead followed by a lead", "\xC3\xC3\xA9", {{bad, 1}, {0xE9, 2}}},
        {"extra continuation after a whole character", "\xC3\xA9\xA9", {{0xE9, 2}, {bad, 1}}},
    };
    return cases;
}

// The whole list of pairs is compared, so a wrong length fails as surely as a wrong code point.
TEST(Utf8Decode, EachBadSequenceReadsAsOneReplacementCharacter) {
    for (const DecodeCase& c : DecodeCases()) {
        EXPECT_EQ(Walk(c.bytes), c.expected) << c.name;
    }
}

TEST(Utf8Decode, WellFormedFlagTellsAnEncodedReplacementFromABadSequence) {
    // The same U+FFFD comes back from an encoded replacement and from a bad sequence. Only
    // wellFormed tells them apart.
    EXPECT_TRUE(unicode::DecodeAt("\xEF\xBF\xBD", 0).wellFormed);
    EXPECT_FALSE(unicode::DecodeAt("\xEF\xBF", 0).wellFormed);
    EXPECT_FALSE(unicode::DecodeAt("\x80", 0).wellFormed);
    // The explicit length keeps the zero byte, because a view built from "\0" alone would be
    // empty.
    EXPECT_TRUE(unicode::DecodeAt(std::string_view("\0", 1), 0).wellFormed);
}

// Walking back must find the same character boundaries as walking forward, from every byte.
TEST(Utf8Decode, CharacterStartAgreesWithTheForwardWalk) {
    // Every byte inside a character must lead back to that character's first byte. In "a\xE2\x82"
    // both bytes 1 and 2 map to 1, because the truncated prefix reads as one character.
    for (const DecodeCase& c : DecodeCases()) {
        std::size_t start = 0;
        for (const auto& [codePoint, length] : Walk(c.bytes)) {
            for (std::size_t index = start; index < start + length; ++index) {
                EXPECT_EQ(unicode::CharacterStart(c.bytes, index), start)
                    << c.name << " at byte " << index;
            }
            start += length;
        }
    }
}

TEST(Utf8Decode, NextCodePointAdvancesPastTheCharacter) {
    // The text is a three-byte euro sign followed by a two-byte prefix that is cut short.
    const std::string text = "\xE2\x82\xAC\xE2\x82";
    std::size_t pos = 0;
    EXPECT_EQ(unicode::NextCodePoint(text, pos), U'\u20AC');
    EXPECT_EQ(pos, 3u);
    // The truncated prefix gives a single replacement and moves pos from 3 to 5, the end of the
    // text.
    EXPECT_EQ(unicode::NextCodePoint(text, pos), kReplacementCharacter);
    EXPECT_EQ(pos, text.size());
}

TEST(Utf8Encode, ScalarValuesRoundTripAndOthersBecomeReplacement) {
    struct Case {
        char32_t codePoint;
        std::string bytes;
    };
    const Case cases[] = {
        {U'A', "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xD7FF, "\xED\x9F\xBF"},
        {0xE000, "\xEE\x80\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\xEF\xBF\xBD"},
        {0xDFFF, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},
        {0xFFFFFFFF, "\xEF\xBF\xBD"},
    };
    // The value check is skipped when the expected bytes are the encoded replacement, because
    // decoding them gives U+FFFD and not the input. pos must still reach the end in every case.
    for (const Case& c : cases) {
        EXPECT_EQ(unicode::EncodeUtf8(c.codePoint), c.bytes)
            << std::hex << static_cast<std::uint32_t>(c.codePoint);
        std::size_t pos = 0;
        const char32_t back = unicode::NextCodePoint(c.bytes, pos);
        if (c.bytes != "\xEF\xBF\xBD") {
            EXPECT_EQ(back, c.codePoint) << std::hex << static_cast<std::uint32_t>(c.codePoint);
        }
        EXPECT_EQ(pos, c.bytes.size());
    }
}

// A high surrogate followed by a low one joins into one four-byte character. In `lone`, the high
// surrogate before 'x', the two low ones, and the high one at the very end each become a
// replacement. The array has no terminator, so its length of 5 is given.
TEST(Utf8Convert, Utf16PairsJoinAndLoneSurrogatesBecomeReplacement) {
    EXPECT_EQ(unicode::Utf16ToUtf8(u"a\u00E9\u20AC\U0001D49C"),
              "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x92\x9C");
    const char16_t lone[] = {0xD835, u'x', 0xDC9C, 0xDC9C, 0xD835};
    EXPECT_EQ(unicode::Utf16ToUtf8(std::u16string_view(lone, 5)),
              "\xEF\xBF\xBDx\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

// A truncated sequence and each byte of an encoded surrogate become replacements here just as in
// the byte walk.
TEST(Utf8Convert, Utf8ToUtf16FollowsTheDecodingRule) {
    EXPECT_EQ(unicode::Utf8ToUtf16("a\xC3\xA9\xF0\x9D\x92\x9C"), u"a\u00E9\U0001D49C");
    // One U+FFFD for the truncated sequence, one for each byte of the surrogate.
    EXPECT_EQ(unicode::Utf8ToUtf16("\xE2\x82x\xED\xA0\x80"), u"\uFFFDx\uFFFD\uFFFD\uFFFD");
}

// Each byte becomes the code point of the same value. So E9 becomes C3 A9, FF becomes C3 BF, and
// 80 becomes C2 80.
TEST(Utf8Convert, Latin1BytesBecomeTheirCodePoints) {
    EXPECT_EQ(unicode::Latin1ToUtf8("caf\xE9 \xFF\x80"), "caf\xC3\xA9 \xC3\xBF\xC2\x80");
}

} // namespace
