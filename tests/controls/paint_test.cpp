// The paint pipeline of the windowed base: the three buffering modes put the same pixels on the
// screen, the border and bevels land where the border model says, and the background request
// paints into a foreign DC while a plain erase paints nothing.
#include "tests/controls/controls_fixture.h"

#include "platform/win/automation/automation.h"
#include "platform/win/gdi/dc.h"
#include "skin/bitmap/Vo_bitmap.h"

#include <vector>

namespace vo::controls_test {
namespace {

// Every pixel of the control on the screen, row by row.
std::vector<std::uint32_t> Capture(const vcl::TControl& control) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < control.Height(); ++y) {
        for (int x = 0; x < control.Width(); ++x) {
            pixels.push_back(automation::ScreenPixel(control.ClientToScreen({x, y})));
        }
    }
    return pixels;
}

class PaintTest : public HeadlessTest {
protected:
    // A control with a two-pixel border, raised outer and lowered inner bevels of one pixel
    // and a windowless child, on a fresh form.
    TFaceControl* NewBorderedControl() {
        vcl::TForm* form = NewForm();
        auto* control = new TFaceControl(form); // owned by the form
        control->SetParent(form);
        control->SetBounds(10, 10, 60, 40);
        control->SetColor(vcl::clYellow);
        control->SetBorderWidth(2);
        control->SetBevelOuter(qbvRaised);
        control->SetBevelInner(qbvLowered);
        control->SetBevelWidth(1);
        auto* child = new TVoGraphicControl(form); // owned by the form
        child->SetParent(control);
        child->SetBounds(20, 15, 8, 6);
        child->SetColor(vcl::clBlue);
        vcl::testing::RunUntilIdle();
        return control;
    }
};

TEST_F(PaintTest, BufferingModesPaintTheSamePixels) {
    for (const bool themed : {false, true}) {
        SCOPED_TRACE(themed ? "with a theme" : "without a theme");
        if (themed) {
            ChangeTheme(std::make_unique<TStateTheme>());
        }
        TFaceControl* control = NewBorderedControl();
        std::vector<std::vector<std::uint32_t>> captures;
        for (const TVoPerformance mode : {qmpNoBuffer, qmpSharedBuffer, qmpDoubleBuffer}) {
            const int paints = control->Paints;
            control->SetPerformance(mode);
            control->Invalidate();
            vcl::testing::RunUntilIdle();
            EXPECT_GT(control->Paints, paints);
            captures.push_back(Capture(*control));
        }
        EXPECT_EQ(captures[1], captures[0]);
        EXPECT_EQ(captures[2], captures[0]);
        // The child is painted inside the buffer as well.
        EXPECT_EQ(PixelAt(*control, 22, 17), ScreenRgb(vcl::clBlue));
        const std::uint32_t face =
            themed ? ScreenRgb(TStateTheme::kNormalColor) : ScreenRgb(vcl::clYellow);
        EXPECT_EQ(PixelAt(*control, 10, 10), face);
        vcl::Screen->Forms(0)->Free();
    }
}

TEST_F(PaintTest, BorderAndBevelsSurroundTheFace) {
    TFaceControl* control = NewBorderedControl();
    EXPECT_EQ(control->GetBorderRect(), (TRect{4, 4, 56, 36}));
    struct Case {
        int x, y;
        vcl::TColor color;
    };
    const Case cases[] = {
        {0, 0, OuterBevelRaisedColor[static_cast<int>(qbvRaised)]},
        {59, 20, OuterBevelSunkenColor[static_cast<int>(qbvRaised)]},
        {1, 20, InnerBevelRaisedColor[static_cast<int>(qbvLowered)]},
        {30, 38, InnerBevelSunkenColor[static_cast<int>(qbvLowered)]},
        {2, 20, vcl::clYellow}, // the plain border, in the control's colour
        {3, 3, vcl::clYellow},
        {4, 4, vcl::clYellow}, // the face
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_EQ(PixelAt(*control, c.x, c.y), ScreenRgb(c.color));
    }
}

TEST_F(PaintTest, WithoutBorderTheFaceCoversTheControl) {
    ChangeTheme(std::make_unique<TStateTheme>());
    vcl::TForm* form = NewForm();
    auto* control = new TFaceControl(form); // owned by the form
    control->SetParent(form);
    control->SetBounds(5, 5, 30, 20);
    vcl::testing::RunUntilIdle();
    EXPECT_EQ(control->GetBorderRect(), (TRect{0, 0, 30, 20}));
    for (const TPoint p : {TPoint{0, 0}, TPoint{29, 19}, TPoint{15, 10}}) {
        EXPECT_EQ(PixelAt(*control, p.x, p.y), ScreenRgb(TStateTheme::kNormalColor));
    }
}

TEST_F(PaintTest, ZeroWidthPaintsNothing) {
    vcl::TForm* form = NewForm();
    auto* control = new TFaceControl(form); // owned by the form
    control->SetParent(form);
    control->SetBounds(5, 5, 0, 20);
    control->Invalidate();
    vcl::testing::RunUntilIdle();
    control->Perform(win::WM_PAINT, 0, 0);
    EXPECT_EQ(control->Paints, 0);
}

TEST_F(PaintTest, EraseRequestsPaintOnlyWithASecondParameter) {
    vcl::TForm* form = NewForm();
    auto* control = new TFaceControl(form); // owned by the form
    control->SetParent(form);
    control->SetBounds(5, 5, 20, 10);
    control->SetColor(vcl::clRed);
    control->SetBorderWidth(1);
    control->SetBevelWidth(1);
    vcl::testing::RunUntilIdle();
    TvoBitmap target;
    target.SetSize(20, 10);
    target.Clear(0xFF00FF00);
    const auto dc = reinterpret_cast<win::WPARAM>(target.DC());

    EXPECT_EQ(control->Perform(win::WM_ERASEBKGND, dc, 0), 1);
    EXPECT_EQ(target.GetPixel(10, 5), 0xFF00FF00u);

    EXPECT_EQ(control->Perform(win::WM_ERASEBKGND, dc, 1), 1);
    EXPECT_EQ(target.GetPixel(10, 5) & 0xFFFFFF, 0xFF0000u); // the face
    const vcl::TColor outer = OuterBevelRaisedColor[static_cast<int>(qbvLowered)];
    EXPECT_EQ(target.GetPixel(0, 0) & 0xFFFFFF, ScreenRgb(outer));
}

} // namespace
} // namespace vo::controls_test
