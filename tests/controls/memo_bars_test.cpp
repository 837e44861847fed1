// The memo's in-place scroll bars: laid exactly over the edit's own bar, following its range,
// page and position, scrolling the text by arrow clicks, held arrows and thumb drags, following
// the memo's visibility and window, and freed with the memo.
#include "platform/win/automation/automation.h"
#include "platform/win/windowing/window.h"
#include "tests/controls/memo_fixture.h"
#include "tests/support/main_form_pane.h"

#include <gmock/gmock.h>

namespace vo::controls_test {
namespace {

// Tells which components it heard being freed.
class TFreeWatch : public vcl::TComponent {
public:
    using vcl::TComponent::TComponent;
    // Each component reported through opRemove, in the order it was reported.
    std::vector<vcl::TComponent*> Freed;
    void Notification(vcl::TComponent* component, vcl::TOperation operation) override {
        if (operation == vcl::opRemove) {
            Freed.push_back(component);
        }
        // The base class still gets every notification.
        vcl::TComponent::Notification(component, operation);
    }
};

// Uses integer halves: {0, 0, 11, 5} gives {5, 2}.
TPoint Centre(const TRect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

constexpr TMemoLook kLooks[] = {TMemoLook::NoTheme, TMemoLook::Aqua, TMemoLook::Colours};

TEST_F(MemoTest, InPlaceBarLiesExactlyOverTheEditsBarAndShowsItsState) {
    // Each pass builds its own pane and frees its form at the end, so no look sees the state of
    // the one before.
    for (const TMemoLook look : kLooks) {
        SCOPED_TRACE(LookName(look));
        UseLook(look);
        NewPane();
        ASSERT_TRUE(VertBar().Visible());
        const TRect platformBar = PlatformBarRect();
        EXPECT_GT(platformBar.bottom - platformBar.top, 200);
        // Both rectangles are in the form's client coordinates.
        EXPECT_EQ(VertBar().BoundsRect(), platformBar);
        // The inner bar fills its holder from the origin.
        EXPECT_EQ(InnerBar().BoundsRect(), (TRect{0, 0, platformBar.right - platformBar.left,
                                                  platformBar.bottom - platformBar.top}));
        // Above the memo: the pointer over the platform bar finds the in-place bar.
        EXPECT_EQ(win::WindowFromPoint(m_Form->ClientToScreen(Centre(platformBar))),
                  VertBar().WindowHandle());
        // Hidden because the memo has only a vertical bar.
        EXPECT_FALSE(m_Memo->SubScrollBar().HorzScrollBar()->Visible());

        const win::SCROLLINFO edit = EditScrollInfo();
        EXPECT_EQ(InnerBar().Min(), edit.nMin);
        EXPECT_GE(edit.nMax, 40) << "a line for each of the 41, more where long ones wrap";
        EXPECT_EQ(InnerBar().Max(), edit.nMax);
        EXPECT_EQ(InnerBar().PageSize(), static_cast<int>(edit.nPage));
        // A page smaller than the 41 lines means the bar has a thumb.
        EXPECT_LT(InnerBar().PageSize(), 41);
        EXPECT_EQ(InnerBar().Position(), 0);
        EXPECT_GT(InnerBar().GetSliderSize(), 0);

        if (look != TMemoLook::Colours) {
            Snapshot(look == TMemoLook::Aqua ? "memo_pane_aqua" : "memo_pane_plain");
        } else {
            // Every edge of the platform bar shows the skinned parts, and the memo's frame
            // begins right beside it.
            const TRect up = InnerBar().GetLeftTopBtnRect();
            const TRect down = InnerBar().GetRightBottomBtnRect();
            const TRect thumb = InnerBar().GetSliderRect();
            const std::uint32_t upColor = ScreenRgb(TScrollTheme::ButtonColor(qsbcUp, qsbdsNormal));
            const std::uint32_t downColor =
                ScreenRgb(TScrollTheme::ButtonColor(qsbcDown, qsbdsNormal));
            // The up button's top two corners and the down button's bottom two corners cover all
            // four edges of the bar.
            EXPECT_EQ(PixelAt(InnerBar(), 0, 0), upColor);
            EXPECT_EQ(PixelAt(InnerBar(), up.right - 1, 0), upColor);
            EXPECT_EQ(PixelAt(InnerBar(), 0, down.bottom - 1), downColor);
            EXPECT_EQ(PixelAt(InnerBar(), down.right - 1, down.bottom - 1), downColor);
            EXPECT_EQ(PixelAt(InnerBar(), Centre(thumb).x, Centre(thumb).y),
                      ScreenRgb(TScrollTheme::ButtonColor(qsbcVertSlider, qsbdsNormal)));
            // The memo frame's colour appears one pixel left of the bar.
            EXPECT_EQ(PixelAt(*m_Form, platformBar.left - 1, Centre(platformBar).y),
                      ScreenRgb(TMemoTheme::kNormalColor));
        }
        m_Form->Free();
    }
}

TEST_F(MemoTest, AppendedLinesPastTheHeightGiveTheBarAThumbForThePage) {
    UseLook(TMemoLook::Aqua);
    // Three lines fit the memo, so the bar shows but has no thumb.
    NewPane(3);
    EXPECT_TRUE(VertBar().Visible());
    EXPECT_EQ(InnerBar().GetSliderSize(), 0) << "everything fits: no thumb";
    std::string text = m_Memo->Text();
    const std::vector<std::string>& lines = memo_pane::MainFormPane().lines;
    for (std::size_t line = 3; line < lines.size(); ++line) {
        text += lines[line] + "\r\n";
        // The text is set again after each appended line, with the queue run each time, so the bar
        // follows every change in range.
        m_Memo->SetText(text);
        vcl::testing::RunUntilIdle();
    }
    const win::SCROLLINFO edit = EditScrollInfo();
    EXPECT_EQ(InnerBar().Max(), edit.nMax);
    EXPECT_EQ(InnerBar().PageSize(), static_cast<int>(edit.nPage));
    EXPECT_GT(InnerBar().GetSliderSize(), 0);
    // The drawn thumb agrees with the size the bar computes from range and page.
    EXPECT_EQ(InnerBar().GetSliderSize(), InnerBar().CalculateSliderSize());
    EXPECT_EQ(VertBar().BoundsRect(), PlatformBarRect());
}

TEST_F(MemoTest, ArrowClicksScrollTheTextByOneLine) {
    for (const TMemoLook look : {TMemoLook::NoTheme, TMemoLook::Aqua}) {
        SCOPED_TRACE(LookName(look));
        UseLook(look);
        NewPane();
        const int lineHeight = LineHeight();
        // The pixel comparison below needs lines taller than 8 pixels.
        ASSERT_GT(lineHeight, 8);
        const std::vector<std::uint32_t> top = ClientPixels();
        const TPoint down = Centre(InnerBar().GetRightBottomBtnRect());
        PressBar(down.x, down.y);
        Release();
        EXPECT_EQ(FirstVisibleLine(), 1);
        EXPECT_EQ(EditScrollInfo().nPos, 1);
        EXPECT_EQ(InnerBar().Position(), 1);
        // The shift is searched up to two lines, so a one-line scroll has to show as exactly one
        // line height.
        EXPECT_EQ(TextShift(top, ClientPixels(), m_Memo->ClientWidth(), 2 * lineHeight),
                  lineHeight);

        const TPoint up = Centre(InnerBar().GetLeftTopBtnRect());
        PressBar(up.x, up.y);
        Release();
        EXPECT_EQ(FirstVisibleLine(), 0);
        EXPECT_EQ(InnerBar().Position(), 0);
        // Scrolling back restores the first picture pixel for pixel.
        EXPECT_EQ(ClientPixels(), top);
        m_Form->Free();
    }
}

TEST_F(MemoTest, AHeldArrowKeepsScrolling) {
    UseLook(TMemoLook::Aqua);
    NewPane();
    const TPoint down = Centre(InnerBar().GetRightBottomBtnRect());
    PressBar(down.x, down.y);
    // No Release yet: the held button repeats until the text has moved at least three lines.
    EXPECT_TRUE(RunUntil([this] { return FirstVisibleLine() >= 3; }));
    Release();
    const int line = FirstVisibleLine();
    // After the release, the bar, the edit and the text all agree on one line.
    EXPECT_EQ(InnerBar().Position(), line);
    EXPECT_EQ(EditScrollInfo().nPos, line);
}

TEST_F(MemoTest, DraggingTheThumbScrollsTheTextAsItMoves) {
    for (const TMemoLook look : {TMemoLook::NoTheme, TMemoLook::Aqua}) {
        SCOPED_TRACE(LookName(look));
        UseLook(look);
        NewPane();
        const int lineHeight = LineHeight();
        const std::vector<std::uint32_t> top = ClientPixels();
        const TPoint grip = Centre(InnerBar().GetSliderRect());
        PressBar(grip.x, grip.y);
        // With the button still down, moving the pointer 30 pixels drags the thumb.
        PointAtBar(grip.x, grip.y + 30);
        const int dragged = FirstVisibleLine();
        EXPECT_GT(dragged, 0) << "track messages scroll while the thumb moves";
        EXPECT_EQ(InnerBar().Position(), dragged);
        PointAtBar(grip.x, grip.y + 60);
        // A further 60-pixel move scrolls further before the button is released.
        EXPECT_GT(FirstVisibleLine(), dragged);
        Release();

        const int line = FirstVisibleLine();
        EXPECT_EQ(EditScrollInfo().nPos, line);
        EXPECT_EQ(InnerBar().Position(), line);
        // The thumb is drawn at the place the position maps to.
        EXPECT_EQ(InnerBar().GetSliderRect().top, InnerBar().PositionCoordinate());
        // The rows still on screen moved up by whole lines.
        const int width = m_Memo->ClientWidth();
        // The search allows exactly the scrolled distance, so any other shift fails.
        EXPECT_EQ(TextShift(top, ClientPixels(), width, line * lineHeight), line * lineHeight);
        m_Form->Free();
    }
}

TEST_F(MemoTest, TheBarFollowsTheMemosVisibilityAndItsNewWindow) {
    UseLook(TMemoLook::Aqua);
    NewPane();
    m_Memo->Hide();
    vcl::testing::RunUntilIdle();
    EXPECT_FALSE(VertBar().Visible());
    // The bar's own window is hidden too, not only its flag.
    EXPECT_EQ(win::IsWindowVisible(VertBar().WindowHandle()), 0);

    // The memo moves while hidden, so showing it has to lay the bar over the bar at the new place.
    m_Memo->SetBounds(20, 30, 300, 200);
    m_Memo->Show();
    vcl::testing::RunUntilIdle();
    EXPECT_TRUE(VertBar().Visible());
    EXPECT_EQ(VertBar().BoundsRect(), PlatformBarRect());

    // A style change re-creates the memo's window: without a platform bar there is no in-place
    // bar, and with one again the in-place bar lies over the new window's bar.
    m_Memo->SetScrollBars(vcl::ssNone);
    vcl::testing::RunUntilIdle();
    // With ssNone there is no platform bar to cover.
    EXPECT_FALSE(VertBar().Visible());
    m_Memo->SetScrollBars(vcl::ssVertical);
    vcl::testing::RunUntilIdle();
    EXPECT_TRUE(VertBar().Visible());
    EXPECT_EQ(VertBar().BoundsRect(), PlatformBarRect());
    const TPoint down = Centre(InnerBar().GetRightBottomBtnRect());
    PressBar(down.x, down.y);
    Release();
    // The bar on the new window still scrolls the text.
    EXPECT_EQ(FirstVisibleLine(), 1);
}

TEST_F(MemoTest, TheBarsAreFreedWithTheMemo) {
    UseLook(TMemoLook::Aqua);
    NewPane();
    // The watch has no owner; FreeNotification makes it hear of each bar's removal.
    TFreeWatch watch(nullptr);
    TVoInplaceScrollBar* vert = m_Memo->SubScrollBar().VertScrollBar();
    TVoInplaceScrollBar* horz = m_Memo->SubScrollBar().HorzScrollBar();
    watch.FreeNotification(vert);
    watch.FreeNotification(horz);
    const int formChildren = m_Form->ControlCount();

    m_Memo->Free();
    EXPECT_THAT(watch.Freed, ::testing::UnorderedElementsAre(vert, horz));
    // The form's control count falls by three: the memo and both bars.
    EXPECT_EQ(m_Form->ControlCount(), formChildren - 3);
    // The form goes on painting and routing input without them.
    m_Form->Invalidate();
    automation::Screen().MovePointer(
        {m_Form->ClientToScreen({380, 100}).x, m_Form->ClientToScreen({380, 100}).y});
    vcl::testing::RunUntilIdle();
}

} // namespace
} // namespace vo::controls_test
