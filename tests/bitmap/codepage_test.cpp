/*
 * Checks how StringToWideString turns narrow text into UTF-16. It uses the given code page, or the
 * system's when the page is 0 or unknown, and gives one question mark per byte when no conversion
 * succeeds. The cases include empty input.
 */
#include "skin/bitmap/Vo_utils.h"

#include <gtest/gtest.h>

namespace {

TEST(StringToWideStringTest, ConvertsWithTheCodePageThenTheSystemsThenGivesQuestionMarks) {
    struct Case {
        const char* name;
        unsigned codePage;
        std::string text;
        std::u16string expected;
    };
    const Case cases[] = {
        {"empty text", 1252, "", u""},
        {"system code page", 0, "ab\xC3\xA9", u"ab\u00E9"},
        {"western code page", 1252, "caf\xE9 \x80", u"caf\u00E9 \u20AC"},
        {"Big5", 950, "\xA4\xA4\xA4\xE5", u"\u4E2D\u6587"},
        {"unknown code page falls back to the system's", 77777, "\xE2\x96\xB2", u"\u25B2"},
        {"nothing converts anywhere", 77777, "\xFF\xFE", u"??"},
    };
    for (const Case& c : cases) {
        // The case name is streamed into the failure message so a failure names its case.
        EXPECT_EQ(vo::StringToWideString(c.codePage, c.text), c.expected) << c.name;
    }
}

} // namespace
