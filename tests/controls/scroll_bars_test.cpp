// The own scroll bars of the windowed base: laid along the face, taken off the client area, and
// their steps reaching the control as scroll messages.
#include "tests/controls/controls_fixture.h"

#include "platform/win/system/system.h"

namespace vo::controls_test {
namespace {

class ScrollBarsTest : public HeadlessTest {};

// Records the scroll messages it receives.
class TScrolledControl : public TFaceControl {
public:
    using TFaceControl::TFaceControl;
    std::vector<std::pair<win::WPARAM, win::LPARAM>> VScrolls;
    // Records each vertical scroll message and takes its LParam as the new position, so a step can
    // be traced through to GetScrollPos. Other messages go to the base.
    void Dispatch(vcl::TMessage& message) override {
        if (message.Msg == win::WM_VSCROLL) {
            VScrolls.emplace_back(message.WParam, message.LParam);
            SetScrollPos(kVerticalBar, static_cast<int>(message.LParam), true);
            return;
        }
        TFaceControl::Dispatch(message);
    }
    // Calls the vertical bar's scroll handler directly, as a step from the bar would.
    void Step(TVoScrollCode code, int pos) {
        VertScrollBar()->OnScroll()(VertScrollBar(), code, pos);
    }
};

TEST_F(ScrollBarsTest, BarsSitAlongTheFaceAndShrinkTheClientArea) {
    vcl::TForm* form = NewForm();
    auto* control = new TScrolledControl(form); // owned by the form
    control->SetParent(form);
    control->SetBounds(10, 10, 120, 80);
    control->SetBorderWidth(2);
    control->SetScrollBars(vcl::ssBoth);
    vcl::testing::RunUntilIdle();
    ASSERT_NE(control->HorzScrollBar(), nullptr);
    ASSERT_NE(control->VertScrollBar(), nullptr);
    const int m = win::GetSystemMetrics(win::SM_CYVTHUMB);
    // Inside the border the face is 2..118 by 2..78. The vertical bar is m wide on the right and
    // stops m above the bottom, leaving room for the horizontal bar.
    EXPECT_EQ(control->VertScrollBar()->BoundsRect(), (TRect{118 - m, 2, 118, 78 - m}));
    EXPECT_EQ(control->HorzScrollBar()->BoundsRect(), (TRect{2, 78 - m, 118 - m, 78}));
    // The client area is the face minus the two bars.
    EXPECT_EQ(control->GetClientRect(), (TRect{2, 2, 118 - m, 78 - m}));

    // Resizing lays the bars out again against the new size.
    control->SetBounds(10, 10, 150, 90);
    EXPECT_EQ(control->VertScrollBar()->BoundsRect(), (TRect{148 - m, 2, 148, 88 - m}));

    control->SetScrollBars(vcl::ssNone);
    EXPECT_EQ(control->VertScrollBar(), nullptr);
    // With no bars, the client area is the whole area inside the border.
    EXPECT_EQ(control->GetClientRect(), control->GetBorderRect());
}

TEST_F(ScrollBarsTest, ScrollInfoRoundTripsAndStepsArriveAsMessages) {
    vcl::TForm* form = NewForm();
    auto* control = new TScrolledControl(form); // owned by the form
    control->SetParent(form);
    control->SetBounds(10, 10, 120, 80);
    control->SetScrollBars(vcl::ssVertical);
    vcl::testing::RunUntilIdle();
    // The fields are min, max, page, pos, as the reads below show.
    control->SetScrollInfo(kVerticalBar, {0, 50, 10, 5}, true);
    TVoScrollInfo info;
    ASSERT_TRUE(control->GetScrollInfo(kVerticalBar, info));
    EXPECT_EQ(info.max, 50);
    EXPECT_EQ(info.page, 10);
    EXPECT_EQ(info.pos, 5);
    // There is no horizontal bar, so there is nothing to report.
    EXPECT_FALSE(control->GetScrollInfo(kHorizontalBar, info));

    // The step arrives as a WM_VSCROLL whose LParam carries the new position.
    control->Step(TVoScrollCode::qscLineDown, 6);
    ASSERT_EQ(control->VScrolls.size(), 1u);
    EXPECT_EQ(control->VScrolls[0].first, 1u); // SB_LINEDOWN
    EXPECT_EQ(control->VScrolls[0].second, 6);
    EXPECT_EQ(control->GetScrollPos(kVerticalBar), 6);
}

} // namespace
} // namespace vo::controls_test
