/*
 * Exercises the multi-line edit control end to end: text that is set and appended, scrolling by
 * keys, thumb, wheel and messages, typing filters, keyboard and mouse selection, the clipboard,
 * colour requests to the parent, and line queries on wrapped text. EditTest adds helpers that read
 * the control back through its own messages, such as the formatting rectangle, the selection and
 * character positions, so expectations follow the control's layout rather than fixed pixel values.
 * Expected line counts rest on CR LF endings, which give one line more than there are breaks.
 */
#include "control_test_support.h"

#include "platform/win/gdi/gdi.h"
#include "platform/win/text/text.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/scroll_bar.h"

#include <string>
#include <vector>

namespace {

using namespace win;
using control_test::ControlTest;

// Vertical scroll bar, several lines and automatic vertical scrolling, as used for a log pane.
constexpr DWORD kPane = WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL;

class EditTest : public ControlTest {
protected:
    // Every edit has id 7, a client edge and the same rectangle, and notifications are checked
    // against that id.
    HWND MakeEdit(DWORD style, const char* text = "") {
        return MakeControl(WC_EDITA, text, style, {10, 10, 310, 210}, 7, WS_EX_CLIENTEDGE);
    }

    // Measures the line height on a memory DC, so no window is needed; the DC is deleted before
    // the height is returned.
    static int LineHeight() {
        HDC dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        DeleteDC(dc);
        return tm.tmHeight;
    }

    // Counts whole lines only: the integer division drops a partly shown line, for example 190
    // pixels of 13-pixel lines gives 14.
    static int VisibleLines(HWND edit) {
        RECT format{};
        SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
        return (format.bottom - format.top) / LineHeight();
    }

    // EM_GETSEL writes both ends through the pointers, and the pair lets each step compare start
    // and end together.
    static std::pair<DWORD, DWORD> Selection(HWND edit) {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }

    // The screen point at the left edge of a character, in the middle of its line.
    static POINT PointOfChar(HWND edit, int index) {
        // EM_POSFROMCHAR packs x in the low word and y in the high word; the cast through SHORT
        // keeps negative values for positions scrolled out of view, and half a line is added
        // because y is the line's top.
        const auto packed = SendMessageA(edit, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0);
        return automation::ClientPoint(edit, static_cast<SHORT>(LOWORD(packed)),
                                       static_cast<SHORT>(HIWORD(packed)) + LineHeight() / 2);
    }

    // The scroll bar must mirror the text: range 0 to line count minus one, page equal to the
    // whole visible lines, and position equal to the first visible line.
    static void ExpectScrollBarMatches(HWND edit) {
        SCROLLINFO si;
        si.fMask = SIF_ALL;
        ASSERT_TRUE(GetScrollInfo(edit, SB_VERT, &si));
        EXPECT_EQ(si.nMin, 0);
        EXPECT_EQ(si.nMax, SendMessageA(edit, EM_GETLINECOUNT, 0, 0) - 1);
        EXPECT_EQ(static_cast<int>(si.nPage), VisibleLines(edit));
        EXPECT_EQ(si.nPos, SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
    }

    // Each line ends in CR LF, so count lines give count + 1 lines in the control, the last one
    // empty; for example 60 gives 61.
    static void FillLines(HWND edit, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            text += "Line " + std::to_string(i) + "\r\n";
        }
        SetWindowTextA(edit, text.c_str());
    }
};

TEST_F(EditTest, PaneRewrittenOnEveryAppendShowsItsLastLine) {
    HWND edit = MakeEdit(kPane | ES_READONLY);
    ASSERT_NE(edit, nullptr);
    for (int i = 0; i < 60; ++i) {
        // As the upper layer does: read everything, append a line, write it all back.
        std::string text = TextOf(edit) + "Line " + std::to_string(i) + "\r\n";
        SetWindowTextA(edit, text.c_str());
        // After each rewrite the caret is put at the end and scrolled into view, so the newest
        // line stays shown.
        const auto end = static_cast<WPARAM>(text.size());
        SendMessageA(edit, EM_SETSEL, end, static_cast<LPARAM>(end));
        SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    }
    automation::RunUntilIdle();
    // 60 lines ending in CR LF make 61, the last one the caret's empty line.
    EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 61);
    const int visible = VisibleLines(edit);
    ASSERT_GT(visible, 2);
    const auto first = static_cast<int>(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
    // The caret's empty line after the last break is the bottom line; "Line 59" is just above.
    EXPECT_EQ(first, 61 - visible);
    const auto lastStart = SendMessageA(edit, EM_LINEINDEX, 59, 0);
    const auto y = static_cast<SHORT>(
        HIWORD(SendMessageA(edit, EM_POSFROMCHAR, static_cast<WPARAM>(lastStart), 0)));
    RECT client{};
    GetClientRect(edit, &client);
    EXPECT_GE(y, 0);
    EXPECT_LE(y + LineHeight(), client.bottom);
    ExpectScrollBarMatches(edit);

    // EM_GETLINE takes the buffer size from the buffer's first WORD and returns the count copied
    // without a terminator, so the string is built from that count.
    char line[32] = {};
    *reinterpret_cast<WORD*>(line) = sizeof line;
    const auto copied = SendMessageA(edit, EM_GETLINE, 59, reinterpret_cast<LPARAM>(line));
    EXPECT_EQ(std::string(line, static_cast<std::size_t>(copied)), "Line 59");
}

TEST_F(EditTest, PageDownAndTheScrollBarThumbScroll) {
    HWND edit = MakeEdit(kPane | ES_READONLY);
    FillLines(edit, 60);
    // Clicking the first character gives the edit focus, so that Page Down reaches it.
    automation::Click(PointOfChar(edit, 0));
    ASSERT_EQ(GetFocus(), edit);
    // Page Down moves the first visible line by one page of whole lines, from 0 to visible.
    automation::PressKey(VK_NEXT);
    const int visible = VisibleLines(edit);
    EXPECT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), visible);
    ExpectScrollBarMatches(edit);

    SendMessageA(edit, WM_VSCROLL, SB_TOP, 0);
    ASSERT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    SCROLLBARINFO sbi;
    ASSERT_TRUE(GetScrollBarInfo(edit, OBJID_VSCROLL, &sbi));
    // The thumb's top and bottom are given relative to the scroll bar's rectangle, so they are
    // added to its top to get the screen point.
    const POINT thumb{(sbi.rcScrollBar.left + sbi.rcScrollBar.right) / 2,
                      sbi.rcScrollBar.top + (sbi.xyThumbTop + sbi.xyThumbBottom) / 2};
    // Dragging the thumb 60 pixels down must scroll more than five lines and notify with
    // EN_VSCROLL at least once.
    automation::Drag(thumb, POINT{thumb.x, thumb.y + 60});
    const auto first = SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
    EXPECT_GT(first, 5);
    ExpectScrollBarMatches(edit);
    EXPECT_GE(Count(EN_VSCROLL), 1);

    // One wheel notch downward scrolls three lines from where the drag left off.
    SendMessageA(edit, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), first + 3);
}

TEST_F(EditTest, ScrollMessagesMoveByLinesAndPagesWithinRange) {
    HWND edit = MakeEdit(kPane);
    FillLines(edit, 60);
    const int visible = VisibleLines(edit);
    // The largest first line leaves the last page ending on the empty final line; with 14 visible
    // lines it is 61 - 14 = 47.
    const int last = 61 - visible;
    struct Step {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        int first;
    };
    // Steps run in order, and each expected first line follows from the one before. Line Up at the
    // top stays at 0, a 1000-line scroll clamps to last, and the thumb position travels in the
    // high word.
    const Step steps[] = {
        {EM_SCROLL, SB_LINEDOWN, 0, 1},
        {EM_SCROLL, SB_PAGEDOWN, 0, 1 + visible},
        {EM_SCROLL, SB_PAGEUP, 0, 1},
        {EM_SCROLL, SB_LINEUP, 0, 0},
        {EM_SCROLL, SB_LINEUP, 0, 0},
        {EM_LINESCROLL, 0, 10, 10},
        {EM_LINESCROLL, 0, 1000, last},
        {WM_VSCROLL, SB_TOP, 0, 0},
        {WM_VSCROLL, SB_BOTTOM, 0, last},
        {WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 7), 0, 7},
        {WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 3), 0, 3},
    };
    for (const Step& s : steps) {
        SendMessageA(edit, s.msg, s.wParam, s.lParam);
        EXPECT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), s.first)
            << "message " << s.msg << " " << s.wParam << " " << s.lParam;
    }
    ExpectScrollBarMatches(edit);
}

// The click puts the caret inside the text; typing, Backspace, Delete and Return are then all
// refused, with no EN_CHANGE and the modify flag still clear.
TEST_F(EditTest, ReadOnlyTextIgnoresTyping) {
    HWND edit = MakeEdit(kPane | ES_READONLY, "fixed");
    automation::Click(PointOfChar(edit, 2));
    automation::TypeText("abc");
    automation::PressKey(VK_BACK);
    automation::PressKey(VK_DELETE);
    automation::PressKey(VK_RETURN);
    EXPECT_EQ(TextOf(edit), "fixed");
    EXPECT_EQ(Count(EN_CHANGE), 0);
    EXPECT_FALSE(SendMessageA(edit, EM_GETMODIFY, 0, 0));
}

// From "ac" with the caret after a: b gives "abc", Return inserts CR LF before c, d follows. The
// first Backspace removes d and the second the whole CR LF pair, and Delete removes c. These are
// six edits, hence six EN_CHANGE and six EN_UPDATE.
TEST_F(EditTest, TypingInsertsAtTheCaretAndNotifiesTheParent) {
    HWND edit = MakeEdit(kPane, "ac");
    automation::Click(PointOfChar(edit, 1));
    EXPECT_EQ(Count(EN_SETFOCUS), 1);
    automation::TypeText("b");
    EXPECT_EQ(TextOf(edit), "abc");
    automation::PressKey(VK_RETURN);
    automation::TypeText("d");
    EXPECT_EQ(TextOf(edit), "ab\r\ndc");
    EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 2);
    automation::PressKey(VK_BACK);
    automation::PressKey(VK_BACK);
    EXPECT_EQ(TextOf(edit), "abc");
    automation::PressKey(VK_DELETE);
    EXPECT_EQ(TextOf(edit), "ab");
    EXPECT_EQ(Count(EN_CHANGE), 6);
    EXPECT_EQ(Count(EN_UPDATE), 6);
    for (const auto& n : m_Notifications) {
        EXPECT_EQ(n.from, edit);
        EXPECT_EQ(n.id, 7);
    }
    EXPECT_TRUE(SendMessageA(edit, EM_GETMODIFY, 0, 0));
    EXPECT_TRUE(SendMessageA(edit, EM_CANUNDO, 0, 0));
    // Undo reverts only the last edit, the deleted c.
    SendMessageA(edit, EM_UNDO, 0, 0);
    EXPECT_EQ(TextOf(edit), "abc");
}

TEST_F(EditTest, StylesFilterTypedCharacters) {
    struct Case {
        DWORD style;
        const char* typed;
        const char* text;
    };
    // A fresh edit per style. ES_NUMBER drops letters, the case styles change letters but not
    // digits, and multi-byte UTF-8 typed in one go is kept byte for byte.
    const Case cases[] = {
        {ES_NUMBER, "a1b2", "12"},
        {ES_UPPERCASE, "aB1", "AB1"},
        {ES_LOWERCASE, "aB1", "ab1"},
        {ES_MULTILINE, "x\xC3\xA9y", "x\xC3\xA9y"}, // é stays whole
        {ES_MULTILINE, "\xE2\x96\xB2\xF0\x9F\x98\x80", "\xE2\x96\xB2\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        HWND edit = MakeEdit(c.style);
        SetFocus(edit);
        automation::TypeText(c.typed);
        EXPECT_EQ(TextOf(edit), c.text) << c.typed;
        DestroyWindow(edit);
    }
}

TEST_F(EditTest, KeyboardSelectionFollowsShiftedMovement) {
    HWND edit = MakeEdit(kPane, "hello world\r\nhello again");
    SetFocus(edit);
    struct Step {
        UINT key;
        unsigned modifiers;
        DWORD start;
        DWORD end;
    };
    constexpr unsigned kShift = backend::kModShift;
    constexpr unsigned kControl = backend::kModControl;
    // "hello world" fills 0-11, CR LF takes 11-13 and "hello again" fills 13-24. Shift+Down goes
    // from 11 to 24 and Shift+Home back to 13. A plain Left collapses the selection to its start
    // at 0. After Ctrl+Shift+Right to 5, a plain Down lands at 18, that is 13 + 5, and Shift+Up
    // reports the ordered pair 5, 18.
    const Step steps[] = {
        {VK_RIGHT, kShift, 0, 1},  {VK_RIGHT, kShift, 0, 2},
        {VK_END, kShift, 0, 11},   {VK_DOWN, kShift, 0, 24},
        {VK_LEFT, kShift, 0, 23},  {VK_HOME, kShift, 0, 13},
        {VK_LEFT, 0, 0, 0},        {VK_END, kControl | kShift, 0, 24},
        {VK_HOME, kControl, 0, 0}, {VK_RIGHT, kControl | kShift, 0, 5},
        {VK_DOWN, 0, 18, 18},      {VK_UP, kShift, 5, 18},
    };
    for (const Step& s : steps) {
        automation::PressKey(s.key, s.modifiers);
        EXPECT_EQ(Selection(edit), std::make_pair(s.start, s.end)) << "key " << s.key;
    }
    // Ctrl+A selects the whole text, 0 to 24.
    automation::PressKey('A', kControl);
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{0}, DWORD{24}));
}

TEST_F(EditTest, MouseSelectsByDragShiftClickAndDoubleClick) {
    HWND edit = MakeEdit(kPane, "hello world");
    // Dragging from 0 to 5 selects "hello" and must release the mouse capture.
    automation::Drag(PointOfChar(edit, 0), PointOfChar(edit, 5));
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{0}, DWORD{5}));
    EXPECT_EQ(GetCapture(), nullptr);

    automation::Click(PointOfChar(edit, 2));
    // Shift held during the second click extends the selection from the caret at 2 to 8.
    automation::Screen().SetModifiers(backend::kModShift);
    automation::Click(PointOfChar(edit, 8));
    automation::Screen().SetModifiers(0);
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{2}, DWORD{8}));

    // The clock is moved on so that the double click is not joined with the earlier clicks;
    // double-clicking inside "world" selects 6 to 11.
    automation::Screen().AdvanceClock(2000);
    POINT inWorld = PointOfChar(edit, 8);
    automation::DoubleClick(inWorld);
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{6}, DWORD{11}));
}

TEST_F(EditTest, ReadOnlyEditPaintsWithTheStaticColourBrush) {
    const COLORREF red = RGB(200, 10, 20);
    HBRUSH brush = CreateSolidBrush(red);
    std::vector<UINT> asked;
    // Both colour requests get the red brush, and the list of requests shows which one the edit
    // made.
    m_Answer = [&](UINT msg, WPARAM, LPARAM, LRESULT* result) {
        if (msg == WM_CTLCOLORSTATIC || msg == WM_CTLCOLOREDIT) {
            asked.push_back(msg);
            *result = reinterpret_cast<LRESULT>(brush);
            return true;
        }
        return false;
    };
    HWND edit = MakeEdit(kPane | ES_READONLY, "x");
    automation::RunUntilIdle();
    ASSERT_FALSE(asked.empty());
    // A read-only edit asks for WM_CTLCOLORSTATIC, and its interior near the bottom-right corner
    // is filled red.
    EXPECT_EQ(asked.back(), WM_CTLCOLORSTATIC);
    RECT client{};
    GetClientRect(edit, &client);
    EXPECT_EQ(
        automation::ScreenPixel(automation::ClientPoint(edit, client.right - 4, client.bottom - 4)),
        control_test::ScreenColour(red));

    asked.clear();
    // Clearing read-only makes the next paint ask for WM_CTLCOLOREDIT instead.
    SendMessageA(edit, EM_SETREADONLY, FALSE, 0);
    automation::RunUntilIdle();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), WM_CTLCOLOREDIT);
    DestroyWindow(edit);
    DeleteObject(reinterpret_cast<HGDIOBJ>(brush));
}

TEST_F(EditTest, ALoneLineFeedOrCarriageReturnDrawsNothing) {
    // Each text shows exactly as the same text without its lone LF and CR: no glyph, no box, no
    // room taken, no line ended.
    struct Case {
        const char* text;
        const char* shownAs;
    };
    const Case cases[] = {
        {"ab\ncd", "abcd"},
        {"ab\rcd", "abcd"},
        {"\nab\r\ncd\r", "ab\r\ncd"},
        {"a\n\r\nb\n\r", "a\r\nb"},
        {"Sat Jan 3 2026\n.", "Sat Jan 3 2026."},
    };
    // Reads every client pixel through the window's DC, so two renderings can be compared whole.
    auto pixels = [](HWND edit) {
        RECT client{};
        GetClientRect(edit, &client);
        HDC dc = GetDC(edit);
        std::vector<COLORREF> all;
        for (int y = 0; y < client.bottom; ++y) {
            for (int x = 0; x < client.right; ++x) {
                all.push_back(GetPixel(dc, x, y));
            }
        }
        ReleaseDC(edit, dc);
        return all;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        HWND edit = MakeEdit(kPane | ES_READONLY, c.text);
        automation::RunUntilIdle();
        const auto lines = SendMessageA(edit, EM_GETLINECOUNT, 0, 0);
        const auto shown = pixels(edit);
        // The lone characters are only hidden when drawn; the text still holds them.
        EXPECT_EQ(TextOf(edit), c.text) << "the lone characters stay in the text";
        SetWindowTextA(edit, c.shownAs);
        automation::RunUntilIdle();
        // The same line count and identical pixels show that the lone CR and LF take no room and
        // end no line.
        EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), lines);
        EXPECT_TRUE(shown == pixels(edit));
        DestroyWindow(edit);
    }
}

TEST_F(EditTest, ClipboardCutAndPasteMoveText) {
    HWND edit = MakeEdit(kPane, "one two");
    // Cutting 0-4 takes "one " to the clipboard, and pasting at the end of "two" appends it.
    SendMessageA(edit, EM_SETSEL, 0, 4);
    SendMessageA(edit, WM_CUT, 0, 0);
    EXPECT_EQ(TextOf(edit), "two");
    SendMessageA(edit, EM_SETSEL, 3, 3);
    SendMessageA(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(edit), "twoone ");
    // Once read-only, a paste changes nothing.
    SendMessageA(edit, EM_SETREADONLY, TRUE, 0);
    SendMessageA(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(edit), "twoone ");
}

TEST_F(EditTest, LineQueriesAnswerForWrappedText) {
    // No horizontal scrolling: long lines wrap at the formatting rectangle.
    HWND edit = MakeEdit(ES_MULTILINE | WS_VSCROLL);
    std::string words;
    // 30 copies of "word " make 150 characters with every word starting at a multiple of 5, so a
    // wrap after a space starts the next line at a multiple of 5.
    for (int i = 0; i < 30; ++i) {
        words += "word ";
    }
    SetWindowTextA(edit, words.c_str());
    const auto lines = SendMessageA(edit, EM_GETLINECOUNT, 0, 0);
    ASSERT_GT(lines, 1);
    const auto second = SendMessageA(edit, EM_LINEINDEX, 1, 0);
    EXPECT_EQ(second % 5, 0); // wrapped after a space
    EXPECT_EQ(SendMessageA(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(second), 0), 1);
    EXPECT_EQ(SendMessageA(edit, EM_LINELENGTH, 0, 0), second);
    // Asking for the line one past the last gives -1.
    EXPECT_EQ(SendMessageA(edit, EM_LINEINDEX, static_cast<WPARAM>(lines), 0), -1);
    // With a limit of 3, only "abc" of the six typed characters is kept, and the refused ones
    // raise EN_MAXTEXT.
    SendMessageA(edit, EM_SETLIMITTEXT, 3, 0);
    SetWindowTextA(edit, "");
    SetFocus(edit);
    automation::TypeText("abcdef");
    EXPECT_EQ(TextOf(edit), "abc");
    EXPECT_GE(Count(EN_MAXTEXT), 1);
}

} // namespace
