// The memo on the multi-line edit window class: lines, scrolling and its scroll bar, keyboard
// and mouse, read-only text, change events and the colour notifications to the parent.
#include "tests/vcl/controls_test_support.h"

#include "platform/win/automation/automation.h"
#include "platform/win/controls/controls.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/system/clipboard.h"
#include "platform/win/text/text.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/scroll_bar.h"
#include "platform/win/windowing/window.h"

namespace vcl_controls_test {
namespace {

using namespace vcl;

// Records which colour notification its parent reflected to it.
class TColourMemo : public TMemo {
public:
    explicit TColourMemo(TComponent* owner) : TMemo(owner) {}
    // Lets TMemo answer first, so Result holds its reply, then logs only the two colour
    // notifications.
    void Dispatch(TMessage& message) override {
        TMemo::Dispatch(message);
        if (message.Msg == CN_CTLCOLOREDIT || message.Msg == CN_CTLCOLORSTATIC) {
            Reflected.push_back(message.Msg);
            Brush_ = message.Result;
        }
    }
    // Notification numbers in arrival order; tests clear it before a repaint and check the last.
    std::vector<win::UINT> Reflected;
    win::LRESULT Brush_ = 0;
};

class MemoTest : public HeadlessTest {
protected:
    // A 220x150 memo with a vertical bar on a 320x240 form; draining the queue makes the window
    // exist and be laid out before each test.
    void SetUp() override {
        HeadlessTest::SetUp();
        m_Form = NewForm(320, 240);
        m_Memo = new TColourMemo(m_Form);
        m_Memo->SetParent(m_Form);
        m_Memo->SetBounds(10, 10, 220, 150);
        m_Memo->SetScrollBars(ssVertical);
        m_Memo->SetOnChange([this](TObject*) { ++m_Changes; });
        m_Form->Show();
        vt::RunUntilIdle();
    }

    [[nodiscard]] win::HWND Hwnd() const { return m_Memo->WindowHandle(); }
    [[nodiscard]] int FirstVisible() const {
        return static_cast<int>(win::SendMessageA(Hwnd(), win::EM_GETFIRSTVISIBLELINE, 0, 0));
    }
    // EXPECT, not ASSERT, because gtest's ASSERT macros need a function returning void.
    [[nodiscard]] win::SCROLLINFO ScrollInfo() const {
        win::SCROLLINFO si;
        si.fMask = win::SIF_ALL;
        EXPECT_NE(win::GetScrollInfo(Hwnd(), win::SB_VERT, &si), 0);
        return si;
    }
    // Whole lines of the memo's font that fit in its formatting rectangle.
    [[nodiscard]] int LinesThatFit() const {
        // Uses the memo's own font because tmHeight depends on it; integer division drops a partly
        // visible line, so 134 pixels of 13-pixel lines gives 10.
        win::RECT format;
        win::SendMessageA(Hwnd(), win::EM_GETRECT, 0, reinterpret_cast<win::LPARAM>(&format));
        const win::HDC dc = win::GetDC(Hwnd());
        win::SelectObject(dc, reinterpret_cast<win::HGDIOBJ>(m_Memo->Font()->Handle()));
        win::TEXTMETRICA tm;
        win::GetTextMetricsA(dc, &tm);
        win::ReleaseDC(Hwnd(), dc);
        return (format.bottom - format.top) / tm.tmHeight;
    }
    // Line index i holds "Line i+1".
    void AddLines(int count) {
        for (int i = 1; i <= count; ++i) {
            m_Memo->Lines()->Add("Line " + std::to_string(i));
        }
    }

    TForm* m_Form = nullptr;
    TColourMemo* m_Memo = nullptr;
    int m_Changes = 0;
};

// Adding lines leaves the view at the top; moving the caret to the end and calling ScrollCaret
// must put the last line at the bottom of the page.
TEST_F(MemoTest, AppendedLinesScrollToTheLastWhenAskedAndTheScrollBarDescribesTheView) {
    AddLines(60);
    EXPECT_EQ(m_Memo->Lines()->Count(), 60);
    EXPECT_EQ(FirstVisible(), 0);

    m_Memo->SetSelStart(static_cast<int>(m_Memo->Text().size()));
    m_Memo->ScrollCaret();
    vt::RunUntilIdle();

    // Counted by the control, not Lines(), so the checks hold however it counts an empty line
    // after a trailing break.
    const int lineCount = static_cast<int>(win::SendMessageA(Hwnd(), win::EM_GETLINECOUNT, 0, 0));
    const int visible = LinesThatFit();
    ASSERT_GT(visible, 2);
    EXPECT_EQ(FirstVisible(), lineCount - visible);
    EXPECT_LE(59, FirstVisible() + visible - 1); // "Line 60" (index 59) is on screen

    // Range 0 to the last line index, page equal to the lines that fit, position equal to the top
    // line.
    const win::SCROLLINFO si = ScrollInfo();
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, lineCount - 1);
    EXPECT_EQ(static_cast<int>(si.nPage), visible);
    EXPECT_EQ(si.nPos, FirstVisible());

    win::SCROLLBARINFO sbi;
    ASSERT_NE(win::GetScrollBarInfo(Hwnd(), win::OBJID_VSCROLL, &sbi), 0);
    win::RECT window;
    win::GetWindowRect(Hwnd(), &window);
    EXPECT_GT(sbi.rcScrollBar.left, window.left);
    EXPECT_LE(sbi.rcScrollBar.right, window.right);
    // Scrolled to the end: the thumb touches the bottom arrow.
    EXPECT_EQ(sbi.xyThumbBottom, sbi.rcScrollBar.bottom - sbi.rcScrollBar.top - sbi.dxyLineButton);
}

// Page Down only reaches the memo when it is focused; the WM_VSCROLL cases then run in sequence,
// each starting where the last left the view.
TEST_F(MemoTest, PageDownKeyAndScrollMessagesScroll) {
    AddLines(60);
    const int visible = LinesThatFit();
    m_Memo->SetFocus();
    vt::RunUntilIdle();
    ASSERT_TRUE(m_Memo->Focused());
    vt::PressKey(win::VK_NEXT);
    EXPECT_GT(FirstVisible(), 0);
    EXPECT_EQ(ScrollInfo().nPos, FirstVisible());

    struct Case {
        win::WPARAM code;
        int expectedFirst;
    };
    // Trace: top 0, line down 1, page down 1+visible, line up visible, bottom lineCount-visible,
    // thumb to 7.
    const int lineCount = static_cast<int>(win::SendMessageA(Hwnd(), win::EM_GETLINECOUNT, 0, 0));
    for (const Case& c :
         {Case{win::SB_TOP, 0}, Case{win::SB_LINEDOWN, 1}, Case{win::SB_PAGEDOWN, 1 + visible},
          Case{win::SB_LINEUP, visible}, Case{win::SB_BOTTOM, lineCount - visible},
          Case{win::MAKEWPARAM(win::SB_THUMBPOSITION, 7), 7}}) {
        // For SB_THUMBPOSITION the target line travels in the high word; the failure message
        // prints only the low-word code.
        m_Memo->Perform(win::WM_VSCROLL, c.code, 0);
        EXPECT_EQ(FirstVisible(), c.expectedFirst) << "scroll code " << win::LOWORD(c.code);
        EXPECT_EQ(ScrollInfo().nPos, c.expectedFirst);
    }
}

// Drags from the thumb's middle to the bar's last pixel in six steps; thumb offsets are relative
// to the bar's top, hence the addition.
TEST_F(MemoTest, DraggingTheThumbScrolls) {
    AddLines(60);
    vt::RunUntilIdle();
    win::SCROLLBARINFO sbi;
    ASSERT_NE(win::GetScrollBarInfo(Hwnd(), win::OBJID_VSCROLL, &sbi), 0);
    const int x = (sbi.rcScrollBar.left + sbi.rcScrollBar.right) / 2;
    const int thumb = sbi.rcScrollBar.top + (sbi.xyThumbTop + sbi.xyThumbBottom) / 2;
    automation::Drag({x, thumb}, {x, sbi.rcScrollBar.bottom - 1}, 6);
    vt::RunUntilIdle();
    const int lineCount = static_cast<int>(win::SendMessageA(Hwnd(), win::EM_GETLINECOUNT, 0, 0));
    EXPECT_EQ(FirstVisible(), lineCount - LinesThatFit());
    EXPECT_EQ(ScrollInfo().nPos, FirstVisible());
}

// The snapshot excludes SetText's change; while read-only, nothing typed alters the text or fires
// OnChange, and once editable one character at offset 5, the end of "fixed", fires exactly one.
TEST_F(MemoTest, ReadOnlyTextCannotBeChangedByTyping) {
    m_Memo->SetText("fixed");
    m_Memo->SetReadOnly(true);
    m_Memo->SetFocus();
    vt::RunUntilIdle();
    const int changes = m_Changes;
    vt::TypeText("xyz");
    vt::PressKey(win::VK_BACK);
    vt::PressKey(win::VK_DELETE);
    EXPECT_EQ(m_Memo->Text(), "fixed");
    EXPECT_EQ(m_Changes, changes);

    m_Memo->SetReadOnly(false);
    m_Memo->SetSelStart(5);
    vt::TypeText("!");
    EXPECT_EQ(m_Memo->Text(), "fixed!");
    EXPECT_EQ(m_Changes, changes + 1);
}

// Same edits with and without a window. Trace: a,b,c; Insert gives a,x,b,c; Delete(3) drops c;
// SetStrings gives A,x,b. Text lags until EndUpdate, and the parentless memo never gets a handle.
TEST_F(MemoTest, LinesEditTheTextWithOrWithoutAWindow) {
    for (const bool withWindow : {true, false}) {
        TMemo* memo = withWindow ? m_Memo : new TMemo(m_Form);
        memo->SetText("a\r\nb\r\nc");
        TStrings* lines = memo->Lines();
        EXPECT_EQ(lines->Count(), 3);
        lines->Insert(1, "x");
        lines->Delete(3);
        lines->SetStrings(0, "A");
        EXPECT_EQ(memo->Text(), "A\r\nx\r\nb\r\n");
        lines->BeginUpdate();
        lines->Add("1");
        lines->Add("2");
        EXPECT_EQ(memo->Text(), "A\r\nx\r\nb\r\n"); // not yet
        lines->EndUpdate();
        EXPECT_EQ(memo->Text(), "A\r\nx\r\nb\r\n1\r\n2\r\n");
        EXPECT_THROW(static_cast<void>(lines->Strings(5)), Exception);
        lines->Clear();
        EXPECT_EQ(memo->Text(), "");
        EXPECT_EQ(memo->HandleAllocated(), withWindow);
    }
}

// Changing ScrollBars recreates the window: the old handle dies, the text carries over and the new
// style has WS_HSCROLL.
TEST_F(MemoTest, TextSurvivesRecreatingTheWindow) {
    m_Memo->SetText("kept\r\ntext");
    const win::HWND before = Hwnd();
    m_Memo->SetScrollBars(ssBoth);
    EXPECT_NE(Hwnd(), before);
    EXPECT_EQ(win::IsWindow(before), 0);
    EXPECT_EQ(m_Memo->Text(), "kept\r\ntext");
    EXPECT_NE(win::GetWindowLongA(Hwnd(), win::GWL_STYLE) & win::WS_HSCROLL, 0);
}

// The parent answers with the edit notification while editable and the static one while read-only,
// both with the memo's brush; client point 150,100 lies below the one line of text, so it shows
// yellow.
TEST_F(MemoTest, ParentReflectsTheColourNotificationOfEditableAndReadOnlyMemos) {
    m_Memo->SetText("text");
    m_Memo->SetColor(clYellow);
    for (const bool readOnly : {false, true}) {
        m_Memo->SetReadOnly(readOnly);
        m_Memo->Reflected.clear();
        m_Memo->Invalidate();
        vt::RunUntilIdle();
        ASSERT_FALSE(m_Memo->Reflected.empty());
        EXPECT_EQ(m_Memo->Reflected.back(), readOnly ? CN_CTLCOLORSTATIC : CN_CTLCOLOREDIT);
        EXPECT_EQ(m_Memo->Brush_, reinterpret_cast<win::LRESULT>(m_Memo->Brush()->Handle()));
    }
    const TPoint inside = m_Memo->ClientToScreen(Point(150, 100));
    EXPECT_EQ(automation::ScreenPixel(inside), ScreenRgb(clYellow));
}

// Selects "me" (offsets 5 and 6) and reads the CF_TEXT block back by locking it.
TEST_F(MemoTest, CopiesTheSelectionToTheClipboard) {
    m_Memo->SetText("copy me");
    m_Memo->SetSelStart(5);
    m_Memo->SetSelLength(2);
    EXPECT_EQ(m_Memo->SelText(), "me");
    m_Memo->CopyToClipboard();
    ASSERT_NE(win::OpenClipboard(nullptr), 0);
    const win::HANDLE data = win::GetClipboardData(win::CF_TEXT);
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(static_cast<const char*>(win::GlobalLock(data)), "me");
    win::GlobalUnlock(data);
    win::CloseClipboard();
}

} // namespace
} // namespace vcl_controls_test
