// Painting of the memo: the text lies on the memo element with no box behind it, the element
// follows the hot, focused, normal and disabled states, a theme change while the memo is shown
// repaints it and its bar, and the object the memo draws is resolved as the theme binding says.
#include "platform/vcl/stdctrls.h"
#include "platform/win/automation/automation.h"
#include "platform/win/windowing/paint.h"
#include "tests/controls/memo_fixture.h"

#include <algorithm>

namespace vo::controls_test {
namespace {

constexpr std::uint32_t kRgb = 0x00FFFFFF;
// A point of the pane's form beside the memo.
constexpr TPoint kAway{396, 310};
// A point on the top line of the memo's frame. The skin's frame line is smoothed: it shows
// partly what the platform's edge (clBtnShadow there) drew before.
TPoint FramePoint(const TVoMemo& memo) {
    return {memo.Width() / 2, 0};
}

// A point of the client area that no line of the pane's text reaches.
TPoint BlankPoint(const TVoMemo& memo) {
    return {memo.ClientWidth() - 3, 1};
}

// What the current theme's memo element shows at (x, y) when drawn over a rectangle of that
// size filled with `under`, as the screen reports it.
std::uint32_t ElementPixel(int width, int height, int x, int y, vcl::TColor under = vcl::clWhite) {
    TvoBitmap surface;
    surface.SetSize(width, height);
    surface.Canvas()->Brush()->SetColor(under);
    surface.Canvas()->FillRect({0, 0, width, height});
    CurrentTheme()->MemoDraw(qmscMemo, *surface.Canvas(),
                             MemoInfo({0, 0, width, height}, qmdsNormal), "default");
    return surface.GetPixel(x, y) & kRgb;
}

void MovePointerTo(const vcl::TControl& control, TPoint point) {
    const TPoint screen = control.ClientToScreen(point);
    automation::Screen().MovePointer({screen.x, screen.y});
    vcl::testing::RunUntilIdle();
}

TEST_F(MemoTest, TextLiesOnTheBackgroundWithoutABoxBehindIt) {
    for (const TMemoLook look : {TMemoLook::NoTheme, TMemoLook::Aqua, TMemoLook::Colours}) {
        SCOPED_TRACE(LookName(look));
        UseLook(look);
        NewPane();
        // The edit's own background brush would show in this colour.
        m_Memo->SetColor(vcl::clYellow);
        m_Memo->Invalidate();
        vcl::testing::RunUntilIdle();
        const std::vector<std::uint32_t> pixels = ClientPixels();
        const TPoint blank = BlankPoint(*m_Memo);
        const std::uint32_t background = ClientPixel(blank.x, blank.y);
        const auto text = std::count_if(pixels.begin(), pixels.end(),
                                        [background](std::uint32_t p) { return p != background; });
        EXPECT_GT(text, 2000) << "the lines are drawn";
        const auto yellow = std::count(pixels.begin(), pixels.end(), ScreenRgb(vcl::clYellow));
        switch (look) {
        case TMemoLook::NoTheme:
            EXPECT_EQ(background, ScreenRgb(vcl::clYellow)) << "the plain look is the colour";
            EXPECT_EQ(WindowPixel(0, 0), ScreenRgb(vcl::clBtnShadow));
            EXPECT_EQ(WindowPixel(1, 1), ScreenRgb(vcl::cl3DDkShadow));
            break;
        case TMemoLook::Aqua:
            EXPECT_EQ(yellow, 0);
            EXPECT_EQ(background, ElementPixel(m_Memo->Width() + 4, m_Memo->Height() + 4,
                                               blank.x + 2, blank.y + 2));
            EXPECT_EQ(WindowPixel(FramePoint(*m_Memo).x, FramePoint(*m_Memo).y),
                      ElementPixel(m_Memo->Width(), m_Memo->Height(), FramePoint(*m_Memo).x,
                                   FramePoint(*m_Memo).y, vcl::clBtnShadow));
            break;
        case TMemoLook::Colours:
            EXPECT_EQ(yellow, 0);
            EXPECT_EQ(background, ScreenRgb(TMemoTheme::kNormalColor));
            EXPECT_EQ(WindowPixel(0, 0), ScreenRgb(TMemoTheme::kNormalColor));
            break;
        }
        m_Form->Free();
    }
}

TEST_F(MemoTest, TheElementFollowsHoverFocusAndEnabledAtTheNextPaint) {
    UseLook(TMemoLook::Colours);
    NewPane();
    auto* other = new vcl::TButton(m_Form); // owned by the form
    other->SetBounds(300, 295, 80, 22);
    other->SetParent(m_Form);
    const TPoint inside{100, 100};

    struct Case {
        const char* name;
        std::function<void()> arrange;
        TvoMemoDrawState state;
        vcl::TColor color;
    };
    const Case cases[] = {
        {"pointer over it", [&] { MovePointerTo(*m_Memo, inside); }, qmdsHot,
         TMemoTheme::kHotColor},
        {"pointer away, focused",
         [&] {
             MovePointerTo(*m_Form, kAway);
             m_Memo->SetFocus();
         },
         qmdsFocused, TMemoTheme::kFocusedColor},
        {"focused and pointer over it", [&] { MovePointerTo(*m_Memo, inside); }, qmdsHot,
         TMemoTheme::kHotColor},
        {"pointer away, not focused",
         [&] {
             MovePointerTo(*m_Form, kAway);
             other->SetFocus();
         },
         qmdsNormal, TMemoTheme::kNormalColor},
        {"disabled", [&] { m_Memo->SetEnabled(false); }, qmdsDisabled, TMemoTheme::kDisabledColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        EXPECT_EQ(m_Memo->DrawState(), c.state);
        win::RedrawWindow(m_Memo->WindowHandle(), nullptr, nullptr,
                          win::RDW_INVALIDATE | win::RDW_FRAME);
        vcl::testing::RunUntilIdle();
        const TPoint blank = BlankPoint(*m_Memo);
        EXPECT_EQ(ClientPixel(blank.x, blank.y), ScreenRgb(c.color));
        EXPECT_EQ(WindowPixel(0, 0), ScreenRgb(c.color));
        EXPECT_EQ(WindowPixel(m_Memo->Width() - 30, m_Memo->Height() - 1), ScreenRgb(c.color));
    }
}

TEST_F(MemoTest, AThemeChangeWhileShownRepaintsTheMemoAndItsBar) {
    NewPane();
    const TPoint blank = BlankPoint(*m_Memo);
    const TPoint up = [this] {
        const TRect r = InnerBar().GetLeftTopBtnRect();
        return TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }();
    const std::uint32_t upColor = ScreenRgb(TScrollTheme::ButtonColor(qsbcUp, qsbdsNormal));

    EXPECT_EQ(ClientPixel(blank.x, blank.y), ScreenRgb(vcl::clWindow));
    EXPECT_EQ(WindowPixel(0, 0), ScreenRgb(vcl::clBtnShadow));
    EXPECT_NE(PixelAt(InnerBar(), up.x, up.y), upColor);

    UseLook(TMemoLook::Colours);
    EXPECT_EQ(ClientPixel(blank.x, blank.y), ScreenRgb(TMemoTheme::kNormalColor));
    EXPECT_EQ(WindowPixel(0, 0), ScreenRgb(TMemoTheme::kNormalColor));
    EXPECT_EQ(PixelAt(InnerBar(), up.x, up.y), upColor);

    UseLook(TMemoLook::Aqua);
    EXPECT_EQ(ClientPixel(blank.x, blank.y),
              ElementPixel(m_Memo->Width() + 4, m_Memo->Height() + 4, blank.x + 2, blank.y + 2));
    const TPoint frame = FramePoint(*m_Memo);
    EXPECT_EQ(WindowPixel(frame.x, frame.y),
              ElementPixel(m_Memo->Width(), m_Memo->Height(), frame.x, frame.y, vcl::clBtnShadow));
    EXPECT_NE(WindowPixel(frame.x, frame.y), ScreenRgb(vcl::clBtnShadow));
    EXPECT_NE(PixelAt(InnerBar(), up.x, up.y), upColor);

    UseLook(TMemoLook::NoTheme);
    EXPECT_EQ(ClientPixel(blank.x, blank.y), ScreenRgb(vcl::clWindow));
    EXPECT_EQ(WindowPixel(0, 0), ScreenRgb(vcl::clBtnShadow));
}

// With the current theme a name the theme lacks falls back to its "default" object; a link's
// theme counts only the named object.
TEST_F(MemoTest, TheThemeObjectOnlyDecidesWhetherTheMemoIsSkinned) {
    UseLook(TMemoLook::Colours);
    NewPane();
    TPrivateLink link(m_Form);
    link.Theme = std::make_unique<TMemoTheme>();
    struct Case {
        const char* name;
        TvoCustomThemeLink* link;
        std::string object;
        vcl::TColor color;
    };
    const Case cases[] = {
        {"current theme, its default object", nullptr, "default", TMemoTheme::kNormalColor},
        {"current theme, an unknown object", nullptr, "pane", TMemoTheme::kNormalColor},
        {"link's theme, its default object", &link, "default", TMemoTheme::kNormalColor},
        {"link's theme, an unknown object", &link, "pane", vcl::clWindow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Memo->SetThemeLink(c.link);
        m_Memo->SetThemeObject(c.object);
        vcl::testing::RunUntilIdle();
        const TPoint blank = BlankPoint(*m_Memo);
        EXPECT_EQ(ClientPixel(blank.x, blank.y), ScreenRgb(c.color));
    }
    m_Memo->SetThemeLink(nullptr);
}

} // namespace
} // namespace vo::controls_test
