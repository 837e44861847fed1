// A shown skinned button in each of its draw states, with the "Aqua" skin current and with no
// theme: the face's corners and edges as the theme draws that state (or the plain look's frame
// lines), and the caption in the state's colour, centred, moved by a pixel while pressed and
// engraved while disabled. The states are kept as a picture under the build's artifacts.
#include "tests/controls/button_fixture.h"

#include "platform/win/automation/automation.h"

#include <functional>
#include <vector>

namespace vo::controls_test {
namespace {

struct TStateCase {
    const char* name;
    std::function<void(ButtonTest&)> enter;
    TvoButtonDrawState state;
    TvoThemeFont font;
    // The plain look: the outermost pixel, the one inside it, and whether the dotted focus
    // rectangle passes through (4, 4).
    vcl::TColor corner;
    vcl::TColor inner;
    bool focusDots;
};

class ButtonPaintTest : public ButtonTest {
protected:
    void TearDown() override {
        automation::Screen().ReleaseButton(backend::PointerButton::Left);
        ButtonTest::TearDown();
    }

    // The points of the face that no caption covers: corners and the middle of each edge.
    [[nodiscard]] static std::vector<TPoint> FacePoints() {
        return {{0, 0},           {kWidth - 1, 0},
                {0, kHeight - 1}, {kWidth - 1, kHeight - 1},
                {kWidth / 2, 1},  {kWidth / 2, kHeight - 2},
                {2, kHeight / 2}, {kWidth - 3, kHeight / 2}};
    }

    void ExpectThemeFace(const TvoBitmap& face) const {
        for (const TPoint p : FacePoints()) {
            EXPECT_EQ(ButtonPixel(p.x, p.y), face.GetPixel(p.x, p.y) & 0xFFFFFF)
                << "at " << p.x << "," << p.y;
        }
    }

    void ExpectPlainFace(const TStateCase& c) const {
        EXPECT_EQ(ButtonPixel(0, 0), ScreenRgb(c.corner));
        EXPECT_EQ(ButtonPixel(1, 1), ScreenRgb(c.inner));
        EXPECT_EQ(ButtonPixel(kWidth - 1, kHeight - 1), ScreenRgb(vcl::clBlack));
        EXPECT_EQ(ButtonPixel(4, 4), ScreenRgb(c.focusDots ? vcl::clBtnShadow : vcl::clBtnFace));
    }

    // The caption's pixels in `colour` lie around the middle of the button (a pixel further
    // right and down while pressed).
    void ExpectCentredCaption(std::uint32_t colour, const TvoBitmap* face, bool pressed) const {
        const TPixelBox text = CaptionPixels(Inside(), colour, face);
        ASSERT_GT(text.count, 20) << "no caption in " << std::hex << colour;
        const int shift = pressed ? 1 : 0;
        EXPECT_NEAR((text.box.left + text.box.right) / 2.0, kWidth / 2.0 + shift, 3.0);
        EXPECT_NEAR((text.box.top + text.box.bottom) / 2.0, kHeight / 2.0 + shift, 3.0);
    }

    [[nodiscard]] static bool SameFace(const TvoBitmap& a, const TvoBitmap& b) {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (a.GetPixel(x, y) != b.GetPixel(x, y)) {
                    return false;
                }
            }
        }
        return true;
    }

    // Where the caption may be: inside the plain look's frame lines and focus rectangle.
    [[nodiscard]] static TRect Inside() { return {5, 5, kWidth - 5, kHeight - 5}; }

    // Copies what the form shows of the button to `sheet` at (x, y).
    void Snapshot(TvoBitmap& sheet, int x, int y) const {
        for (int row = 0; row < kHeight; ++row) {
            for (int col = 0; col < kWidth; ++col) {
                sheet.SetPixel(x + col, y + row, 0xFF000000u | ButtonPixel(col, row));
            }
        }
    }
};

const std::vector<TStateCase>& StateCases() {
    static const std::vector<TStateCase> cases{
        {"normal", [](ButtonTest&) {}, qbdsNormal, qtfButtonTextNormal, vcl::clBtnHighlight,
         vcl::clBtnFace, false},
        {"hot", [](ButtonTest& t) { t.PointerOverButton(); }, qbdsHot, qtfButtonTextHot,
         vcl::clBtnHighlight, vcl::clBtnFace, false},
        // The press takes the focus, so the plain look shows the focus too.
        {"pressed",
         [](ButtonTest& t) {
             t.PointerOverButton();
             automation::Screen().PressButton(backend::PointerButton::Left);
             vcl::testing::RunUntilIdle();
         },
         qbdsPressed, qtfButtonTextPressed, vcl::clBlack, vcl::clBtnShadow, true},
        {"focused", [](ButtonTest& t) { t.FocusButton(); }, qbdsFocused, qtfButtonTextFocused,
         vcl::clBlack, vcl::clBtnHighlight, true},
        {"default", [](ButtonTest& t) { t.MakeDefault(); }, qbdsDefault, qtfButtonTextNormal,
         vcl::clBlack, vcl::clBtnHighlight, false},
        {"disabled", [](ButtonTest& t) { t.Disable(); }, qbdsDisabled, qtfButtonTextDisabled,
         vcl::clBtnHighlight, vcl::clBtnFace, false},
    };
    return cases;
}

TEST_P(ButtonPaintTest, EveryDrawStateShowsItsFaceAndCaption) {
    const std::vector<TStateCase>& cases = StateCases();
    constexpr int kGap = 8;
    TvoBitmap sheet;
    sheet.SetSize(kWidth + 2 * kGap, static_cast<int>(cases.size()) * (kHeight + kGap) + kGap);
    sheet.Clear(0xFF000000u | ScreenRgb(m_Form->Color()));
    int row = 0;
    for (const TStateCase& c : cases) {
        SCOPED_TRACE(c.name);
        automation::Screen().ReleaseButton(backend::PointerButton::Left);
        m_Button->Free();
        m_Other->SetFocus();
        PointerAway();
        m_Button = NewButton(20, 20, "Upgrade");
        c.enter(*this);
        ASSERT_EQ(m_Button->Pressed(), c.state == qbdsPressed);

        const std::unique_ptr<TvoBitmap> face = ThemeFace(c.state);
        const bool pressed = c.state == qbdsPressed;
        if (Aqua()) {
            ExpectThemeFace(*face);
            if (c.state == qbdsHot || c.state == qbdsPressed || c.state == qbdsDisabled) {
                // Otherwise the comparison could not tell the state from the normal one.
                EXPECT_FALSE(SameFace(*face, *ThemeFace(qbdsNormal)));
            }
            ExpectCentredCaption(ThemeTextColour(c.font), face.get(), pressed);
        } else {
            ExpectPlainFace(c);
            if (c.state == qbdsDisabled) {
                // Engraved: shadow-coloured text over a highlight one pixel down and right.
                const TPixelBox shadow =
                    CaptionPixels(Inside(), ScreenRgb(vcl::clBtnShadow), nullptr);
                const TPixelBox light =
                    CaptionPixels(Inside(), ScreenRgb(vcl::clBtnHighlight), nullptr);
                EXPECT_GT(shadow.count, 20);
                EXPECT_GT(light.count, 20);
                EXPECT_EQ(light.box.right, shadow.box.right + 1);
                EXPECT_EQ(light.box.bottom, shadow.box.bottom + 1);
            } else {
                ExpectCentredCaption(ScreenRgb(m_Button->Font()->Color()), nullptr, pressed);
            }
        }
        Snapshot(sheet, kGap, kGap + row++ * (kHeight + kGap));
    }
    EXPECT_TRUE(WriteBitmapPng(
        sheet, ArtifactPath(std::string("button_states_") + (Aqua() ? "aqua" : "plain") + ".png")));
}

TEST_P(ButtonPaintTest, PressingMovesTheCaptionByOnePixel) {
    const TvoButtonDrawState states[] = {qbdsNormal, qbdsPressed};
    TPixelBox boxes[2];
    for (int i = 0; i < 2; ++i) {
        if (states[i] == qbdsPressed) {
            PointerOverButton();
            automation::Screen().PressButton(backend::PointerButton::Left);
            vcl::testing::RunUntilIdle();
        }
        const std::unique_ptr<TvoBitmap> face = ThemeFace(states[i]);
        const std::uint32_t colour =
            Aqua() ? ThemeTextColour(states[i] == qbdsPressed ? qtfButtonTextPressed
                                                              : qtfButtonTextNormal)
                   : ScreenRgb(m_Button->Font()->Color());
        boxes[i] = CaptionPixels(Inside(), colour, face.get());
    }
    ASSERT_GT(boxes[0].count, 20);
    EXPECT_EQ(boxes[1].box.left, boxes[0].box.left + 1);
    EXPECT_EQ(boxes[1].box.top, boxes[0].box.top + 1);
    EXPECT_EQ(boxes[1].box.right, boxes[0].box.right + 1);
    EXPECT_EQ(boxes[1].box.bottom, boxes[0].box.bottom + 1);
}

INSTANTIATE_TEST_SUITE_P(Themes, ButtonPaintTest,
                         ::testing::Values(TThemeMode::Aqua, TThemeMode::None), ModeName);

} // namespace
} // namespace vo::controls_test
