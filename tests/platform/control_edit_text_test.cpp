#include "platform/win/controls/detail/edit_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using win::detail::EditLine;
using win::detail::EditText;

// Every character is 10 pixels wide, so that wrap points are easy to predict.
EditText MakeText(int wrapWidth) {
    EditText text([](char32_t, int) { return 10; });
    text.SetWrapWidth(wrapWidth);
    return text;
}

std::vector<std::string> LinesOf(const EditText& text) {
    std::vector<std::string> lines;
    for (const EditLine& l : text.Lines()) {
        lines.push_back(text.Text().substr(l.start, l.end - l.start));
    }
    return lines;
}

TEST(EditTextLayout, OnlyCrLfEndsALine) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {""}},
        {"one", {"one"}},
        {"one\r\ntwo", {"one", "two"}},
        {"one\r\n", {"one", ""}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\r\n", {"", ""}},
        // A lone LF or CR stays inside its line.
        {"a\nb\rc", {"a\nb\rc"}},
        {"\n", {"\n"}},
        {"\r", {"\r"}},
        {"a\n\rb", {"a\n\rb"}},
        {"a\r\r\nb", {"a\r", "b"}},
        {"a\n\r\nb", {"a\n", "b"}},
        {"a\r\n\nb", {"a", "\nb"}},
        {"Sat Jan 3 10:00:00 2026\n.", {"Sat Jan 3 10:00:00 2026\n."}},
    };
    for (const Case& c : cases) {
        EditText text = MakeText(0);
        text.SetText(c.text);
        EXPECT_EQ(LinesOf(text), c.lines) << c.text;
    }
}

TEST(EditTextLayout, WrapsAfterTheLastSpaceThatFitsOrInsideALongWord) {
    EditText text = MakeText(60); // six characters
    text.SetText("aa bb cc\r\nabcdefghij");
    EXPECT_EQ(LinesOf(text), (std::vector<std::string>{"aa bb ", "cc", "abcdef", "ghij"}));
    // The wrapped line's end is the next line's start: no characters are lost or repeated.
    EXPECT_EQ(text.Lines()[0].next, text.Lines()[1].start);
    EXPECT_EQ(text.LineFromPos(6), 1);
}

TEST(EditTextLayout, AppendingKeepsTheSameLayoutAsStartingAfresh) {
    EditText grown = MakeText(80);
    std::string all;
    for (int i = 0; i < 40; ++i) {
        all += "line number " + std::to_string(i) + (i % 3 == 0 ? "\r" : "\r\n");
        grown.SetText(all);
    }
    EditText fresh = MakeText(80);
    fresh.SetText(all);
    ASSERT_EQ(grown.LineCount(), fresh.LineCount());
    for (int i = 0; i < fresh.LineCount(); ++i) {
        EXPECT_EQ(grown.Lines()[static_cast<std::size_t>(i)].start,
                  fresh.Lines()[static_cast<std::size_t>(i)].start);
        EXPECT_EQ(grown.Lines()[static_cast<std::size_t>(i)].next,
                  fresh.Lines()[static_cast<std::size_t>(i)].next);
    }
    // A lone "\r" that later gains its "\n" is one break, not two.
    EditText pair = MakeText(0);
    pair.SetText("x\r");
    pair.SetText("x\r\ny");
    EXPECT_EQ(LinesOf(pair), (std::vector<std::string>{"x", "y"}));
}

TEST(EditTextLayout, StepsOverLineBreakPairsAndWholeCharacters) {
    EditText text = MakeText(0);
    text.SetText("a\r\n\xC3\xA9z"); // a CR LF é z
    EXPECT_EQ(text.Next(1), 3u);
    EXPECT_EQ(text.Prev(3), 1u);
    EXPECT_EQ(text.Next(3), 5u);
    EXPECT_EQ(text.Prev(5), 3u);
    EXPECT_EQ(text.Clamp(4), 3u); // inside é
    EXPECT_EQ(text.Clamp(2), 1u); // between CR and LF
    EXPECT_EQ(text.Next(99), text.Size());
    // A lone LF or CR is a character of its own.
    text.SetText("a\nb\rc");
    EXPECT_EQ(text.Next(1), 2u);
    EXPECT_EQ(text.Prev(4), 3u);
    EXPECT_EQ(text.Clamp(2), 2u);
}

TEST(EditTextLayout, MapsPixelsToPositionsAndBack) {
    EditText text = MakeText(0);
    text.SetText("abc\r\nde");
    EXPECT_EQ(text.XFromPos(2), 20);
    EXPECT_EQ(text.PosFromX(0, 14), 1u); // nearer to the boundary after 'a'
    EXPECT_EQ(text.PosFromX(0, 16), 2u);
    EXPECT_EQ(text.PosFromX(1, 500), 7u); // past the end of the last line
    EXPECT_EQ(text.PosFromX(9, 0), 5u);   // a line below the last clamps to it
}

TEST(EditTextLayout, FindsWordBoundaries) {
    EditText text = MakeText(0);
    text.SetText("hello big world");
    EXPECT_EQ(text.WordStart(8), 6u);
    EXPECT_EQ(text.WordEnd(7), 9u);
    EXPECT_EQ(text.WordStart(0), 0u);
    EXPECT_EQ(text.WordEnd(15), 15u);
}

TEST(EditTextLayout, MalformedUtf8NeverReadsPastTheText) {
    EditText text = MakeText(30);
    text.SetText(std::string("\xE2\x82", 2) + "\xFF\x80" + "abc\xF0");
    std::size_t pos = 0;
    int steps = 0;
    while (pos < text.Size() && steps < 100) {
        pos = text.Next(pos);
        ++steps;
    }
    EXPECT_EQ(pos, text.Size());
    EXPECT_GE(text.LineCount(), 1);
}

} // namespace
