/*
 * Support for the memo tests: a colour-only theme that paints the memo face in one flat colour per
 * draw state, a switch among three looks, and a builder for a pane that puts a read-only memo with
 * a vertical bar on a 400 by 320 form. It also supplies readers for the edit's scroll state, line
 * geometry and pixels. NewPane has to run first, since every reader goes through m_Memo and
 * m_Form. Pixels are read from the form window's own picture, with memo client or window points
 * turned into screen points and then into offsets within the form. TextShift compares two such
 * captures row by row to find how far the text moved.
 */
#include "tests/controls/memo_fixture.h"

#include "platform/win/automation/automation.h"
#include "platform/win/controls/controls.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"
#include "skin/rv3/Theme_rv3.h"
#include "tests/support/bitmap_artifacts.h"
#include "tests/support/main_form_pane.h"

namespace vo::controls_test {

// Built on the first call and shared after that, with TScrollTheme's class given as its base.
const TvoThemeClass& TMemoTheme::StaticClass() {
    static const TvoThemeClassOf<TMemoTheme> meta("TMemoTheme", &TScrollTheme::StaticClass());
    return meta;
}

// Only the memo subclass with the object "default" counts as defined; any other pair is reported
// as undefined.
bool TMemoTheme::IsMemoDefined(TvoMemoSubclass sc, const std::string& obj) {
    return sc == qmscMemo && obj == "default";
}

void TMemoTheme::MemoDraw(TvoMemoSubclass, TCanvas& canvas, const TvoMemoInfo& info,
                          const std::string&) {
    // Every draw state maps to exactly one colour, and a state not listed falls to kNormalColor,
    // which the tests read just left of the bar.
    const vcl::TColor color = info.DrawState == qmdsHot        ? kHotColor
                              : info.DrawState == qmdsFocused  ? kFocusedColor
                              : info.DrawState == qmdsDisabled ? kDisabledColor
                                                               : kNormalColor;
    canvas.Brush()->SetColor(color);
    canvas.FillRect(info.Rect);
}

std::string LookName(TMemoLook look) {
    switch (look) {
    case TMemoLook::NoTheme:
        return "no theme";
    case TMemoLook::Aqua:
        return "Aqua";
    case TMemoLook::Colours:
        return "memo colours";
    }
    // Reached only for a value outside the three enumerators, and gives an empty name.
    return {};
}

void MemoTest::UseLook(TMemoLook look) {
    switch (look) {
    case TMemoLook::NoTheme:
        // Releases only when a theme is set, so calling this twice with NoTheme does nothing the
        // second time.
        if (CurrentTheme() != nullptr) {
            ReleaseTheme();
        }
        break;
    case TMemoLook::Aqua: {
        auto aqua = std::make_unique<TVoSkinFile>();
        // A failed load makes ASSERT_TRUE leave this function only, so the theme stays as it was
        // and the test goes on with it.
        ASSERT_TRUE(aqua->LoadFromFile(VO_AQUA_SKIN)) << VO_AQUA_SKIN;
        ChangeTheme(std::move(aqua));
        break;
    }
    case TMemoLook::Colours:
        ChangeTheme(std::make_unique<TMemoTheme>());
        break;
    }
    // Lets the theme change reach the open windows before the caller looks at them.
    vcl::testing::RunUntilIdle();
}

TVoMemo* MemoTest::NewPane(int lines) {
    // Makes a new form on each call; the tests free the previous one before they call this again.
    m_Form = NewForm(400, 320);
    m_Memo = new TVoMemo(m_Form); // owned by the form
    const memo_pane::TPaneDescription& pane = memo_pane::MainFormPane();
    m_Memo->SetBounds(pane.left, pane.top, pane.width, pane.height);
    m_Memo->Font()->SetHeight(pane.fontHeight);
    m_Memo->Font()->SetName(pane.fontName);
    m_Memo->SetReadOnly(true);
    m_Memo->SetScrollBars(vcl::ssVertical);
    // The memo is parented only after its font, read-only state and scroll bar style are set.
    m_Memo->SetParent(m_Form);
    SetLines(lines);
    vcl::testing::RunUntilIdle();
    return m_Memo;
}

// Fills the memo with count lines taken from the pane's lines and wrapping around them: with 41
// pane lines, a count of 45 repeats the first four at the end, and a count of 0 leaves the memo
// empty.
void MemoTest::SetLines(int count) {
    vcl::TStrings& strings = *m_Memo->Lines();
    // Groups the clear and the adds into one update.
    strings.BeginUpdate();
    strings.Clear();
    const std::vector<std::string>& lines = memo_pane::MainFormPane().lines;
    for (int i = 0; i < count; ++i) {
        strings.Add(lines[static_cast<std::size_t>(i) % lines.size()]);
    }
    strings.EndUpdate();
    vcl::testing::RunUntilIdle();
}

TVoInplaceScrollBar& MemoTest::VertBar() const {
    return *m_Memo->SubScrollBar().VertScrollBar();
}

// Gives the platform's vertical bar in the form's client coordinates, the same space
// VertBar().BoundsRect() uses, so the two can be compared directly.
TRect MemoTest::PlatformBarRect() const {
    win::SCROLLBARINFO info;
    EXPECT_NE(win::GetScrollBarInfo(m_Memo->WindowHandle(), win::OBJID_VSCROLL, &info), 0);
    const TPoint topLeft = m_Form->ScreenToClient({info.rcScrollBar.left, info.rcScrollBar.top});
    const TPoint bottomRight =
        m_Form->ScreenToClient({info.rcScrollBar.right, info.rcScrollBar.bottom});
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

win::SCROLLINFO MemoTest::EditScrollInfo() const {
    win::SCROLLINFO info;
    // SIF_ALL fills range, page and position together, which the tests compare with the in-place
    // bar.
    info.fMask = win::SIF_ALL;
    EXPECT_NE(win::GetScrollInfo(m_Memo->WindowHandle(), win::SB_VERT, &info), 0);
    return info;
}

int MemoTest::FirstVisibleLine() const {
    return static_cast<int>(
        win::SendMessageA(m_Memo->WindowHandle(), win::EM_GETFIRSTVISIBLELINE, 0, 0));
}

int MemoTest::LineHeight() const {
    const win::HWND edit = m_Memo->WindowHandle();
    auto lineTop = [edit](int line) {
        const win::LRESULT index = win::SendMessageA(edit, win::EM_LINEINDEX, line, 0);
        const win::LRESULT pos =
            win::SendMessageA(edit, win::EM_POSFROMCHAR, static_cast<win::WPARAM>(index), 0);
        // EM_POSFROMCHAR packs the y coordinate into the high word of its result.
        return static_cast<int>(win::HIWORD(static_cast<win::DWORD>(pos)));
    };
    return lineTop(1) - lineTop(0);
}

// Takes a point in the inner bar's client coordinates and moves the pointer there on screen. While
// a button is held, this is the drag step, and the queue runs so the bar and edit handle the move
// before the caller reads them.
void MemoTest::PointAtBar(int x, int y) {
    const TPoint screen = InnerBar().ClientToScreen({x, y});
    automation::Screen().MovePointer({screen.x, screen.y});
    vcl::testing::RunUntilIdle();
}

void MemoTest::PressBar(int x, int y) {
    // The pointer moves before the press so the press lands on the given point.
    PointAtBar(x, y);
    automation::Screen().PressButton(backend::PointerButton::Left);
    vcl::testing::RunUntilIdle();
}

// Stored row-major, width times height entries; pixel (x, y) sits at y * width + x, which
// TextShift relies on.
std::vector<std::uint32_t> MemoTest::ClientPixels() const {
    std::vector<std::uint32_t> pixels;
    const int width = m_Memo->ClientWidth();
    const int height = m_Memo->ClientHeight();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(ClientPixel(x, y));
        }
    }
    return pixels;
}

// The form's own picture: the memo lies within it, and reading it composes nothing.
std::uint32_t MemoTest::FormPixel(TPoint screen) const {
    TRect form;
    win::GetWindowRect(m_Form->WindowHandle(), &form);
    return automation::WindowPixel(m_Form->WindowHandle(), screen.x - form.left,
                                   screen.y - form.top);
}

// Takes memo client coordinates.
std::uint32_t MemoTest::ClientPixel(int x, int y) const {
    return FormPixel(m_Memo->ClientToScreen({x, y}));
}

// Takes coordinates relative to the memo's whole window, including its non-client edges.
std::uint32_t MemoTest::WindowPixel(int x, int y) const {
    TRect window;
    win::GetWindowRect(m_Memo->WindowHandle(), &window);
    return FormPixel({window.left + x, window.top + y});
}

void MemoTest::Snapshot(const std::string& name) const {
    // Runs the queue first so pending paints are in the picture.
    vcl::testing::RunUntilIdle();
    EXPECT_TRUE(automation::ScreenshotWindow(m_Form->WindowHandle(),
                                             vo::testing::ArtifactPath(name + ".png")));
}

// Returns the smallest shift s in 1 to maxShift for which each row y of after equals row y + s of
// before, leaving 4 rows unchecked at each end; it returns 0 if no shift fits. For example, text
// scrolled up by one 16-pixel line gives after row 4 equal to before row 20, so the result is 16.
int TextShift(const std::vector<std::uint32_t>& before, const std::vector<std::uint32_t>& after,
              int width, int maxShift) {
    constexpr int kTopMargin = 4; // rows the edit's margins may keep blank, at either end
    // The width must be the one the captures were taken with, or rows are cut in the wrong places.
    const int height = static_cast<int>(before.size()) / width;
    auto row = [width](const std::vector<std::uint32_t>& pixels, int y) {
        return std::vector<std::uint32_t>(pixels.begin() + y * width,
                                          pixels.begin() + (y + 1) * width);
    };
    for (int shift = 1; shift <= maxShift; ++shift) {
        bool same = true;
        for (int y = kTopMargin; y < height - shift - kTopMargin && same; ++y) {
            same = row(after, y) == row(before, y + shift);
        }
        if (same) {
            return shift;
        }
    }
    return 0;
}

} // namespace vo::controls_test
