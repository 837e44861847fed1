/*
 * Drives MultiByteToWideChar through table cases and separate edge calls, checking the returned
 * count, the converted UTF-16 text and the last error for each. Convert wraps a single call so
 * that every case starts from a cleared error and a buffer of known filler.
 */
#include "platform/win/error.h"
#include "platform/win/text/code_pages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Conversion {
    int result;
    std::u16string text;
    win::DWORD error;
};

// Fills the buffer with '#' so that unwritten units show, and passes nullptr when capacity is zero
// to turn the call into a size query. It keeps only the first result units, so a failure or a size
// query yields empty text. For example, capacity 0 with two three-byte UTF-8 characters returns 2
// and an empty string.
Conversion Convert(win::UINT codePage, win::DWORD flags, const std::string& bytes, int capacity) {
    std::u16string buffer(static_cast<std::size_t>(capacity), u'#');
    win::SetLastError(0);
    const int result =
        win::MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()),
                                 capacity > 0 ? buffer.data() : nullptr, capacity);
    buffer.resize(result > 0 && capacity > 0 ? static_cast<std::size_t>(result) : 0);
    return {result, buffer, win::GetLastError()};
}

TEST(MultiByteToWideCharTest, ConvertsMeasuresAndFailsAsTheInterfaceSays) {
    const win::DWORD strict = win::MB_ERR_INVALID_CHARS;
    struct Case {
        const char* name;
        win::UINT codePage;
        win::DWORD flags;
        std::string bytes;
        int capacity;
        Conversion expected;
    };
    // Counts are in UTF-16 units: the four-byte sequence needs two units. "too small" fails
    // because three characters do not fit in a capacity of two. A bad byte either fails under
    // MB_ERR_INVALID_CHARS or becomes U+FFFD.
    const Case cases[] = {
        {"process code page is UTF-8", win::CP_ACP, 0, "\xE2\x96\xB2 ok", 16, {4, u"\u25B2 ok", 0}},
        {"western", 1252, strict, "caf\xE9 \x80", 16, {6, u"caf\u00E9 \u20AC", 0}},
        {"surrogate pair", win::CP_UTF8, 0, "\xF0\x9F\x98\x80", 16, {2, u"\U0001F600", 0}},
        {"size query", win::CP_UTF8, 0, "\xE2\x96\xB2\xE2\x96\xBC", 0, {2, u"", 0}},
        {"too small", win::CP_UTF8, 0, "abc", 2, {0, u"", win::ERROR_INSUFFICIENT_BUFFER}},
        {"invalid, strict",
         win::CP_UTF8,
         strict,
         "a\xFF"
         "b",
         8,
         {0, u"", win::ERROR_NO_UNICODE_TRANSLATION}},
        {"invalid, replaced",
         win::CP_UTF8,
         0,
         "a\xFF"
         "b",
         8,
         {3, u"a\uFFFDb", 0}},
        {"unknown code page", 77777, 0, "abc", 8, {0, u"", win::ERROR_INVALID_PARAMETER}},
    };
    for (const Case& c : cases) {
        const Conversion got = Convert(c.codePage, c.flags, c.bytes, c.capacity);
        EXPECT_EQ(got.result, c.expected.result) << c.name;
        EXPECT_EQ(got.text, c.expected.text) << c.name;
        EXPECT_EQ(got.error, c.expected.error) << c.name;
    }
}

TEST(MultiByteToWideCharTest, MinusOneConvertsThroughTheTerminatorAndBadArgumentsFail) {
    char16_t buffer[8] = {};
    // A length of -1 converts up to and including the terminator, so "ab" yields three units, the
    // last one zero.
    EXPECT_EQ(win::MultiByteToWideChar(win::CP_UTF8, 0, "ab", -1, buffer, 8), 3);
    EXPECT_EQ(std::u16string(buffer, 3), std::u16string(u"ab\0", 3));

    win::SetLastError(0);
    // A null source, a zero source length and a null destination with a non-zero capacity each
    // return 0; only the first call's error is checked.
    EXPECT_EQ(win::MultiByteToWideChar(win::CP_UTF8, 0, nullptr, 3, buffer, 8), 0);
    EXPECT_EQ(win::GetLastError(), win::ERROR_INVALID_PARAMETER);
    EXPECT_EQ(win::MultiByteToWideChar(win::CP_UTF8, 0, "ab", 0, buffer, 8), 0);
    EXPECT_EQ(win::MultiByteToWideChar(win::CP_UTF8, 0, "ab", 2, nullptr, 8), 0);
}

} // namespace
