// The base answers of TvoTheme: defined and transparency queries, geometry, hit testing, the
// caption-button look, text alignment, hue and brightness changes, margins and copies.
#include "skin/bitmap/Vo_bitmap.h"
#include "skin/theme/Vo_theme.h"
#include "tests/theme/test_themes.h"

#include <gtest/gtest.h>

#include <climits>

namespace vo {
namespace {

bool SameRect(const TRect& a, const TRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A white surface with a canvas on it.
struct Surface {
    explicit Surface(int width, int height) {
        // The bitmap is cleared to opaque white, so Ink can treat any other RGB value as drawn.
        // The canvas then draws into the bitmap's DC with a known black font.
        bitmap.SetSize(width, height);
        bitmap.Clear(0xFFFFFFFF);
        canvas.SetHandle(bitmap.DC());
        canvas.Font()->SetName("DejaVu Sans");
        canvas.Font()->SetSize(10);
        canvas.Font()->SetColor(vcl::clBlack);
    }
    // Detaches the canvas from the bitmap's DC in the destructor body, before either member is
    // destroyed.
    ~Surface() { canvas.SetHandle(nullptr); }

    // Masks off the top byte, which Clear set to 0xFF, so pixels compare as plain RGB.
    [[nodiscard]] std::uint32_t Rgb(int x, int y) const { return bitmap.GetPixel(x, y) & 0xFFFFFF; }
    // Bounds of the non-white pixels; right and bottom exclusive; left > right when none.
    [[nodiscard]] TRect Ink() const {
        // Starts inverted so that with no ink left > right; a single dark pixel at (5, 7) gives
        // {5, 7, 6, 8}.
        TRect r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (int y = 0; y < bitmap.Height(); ++y) {
            for (int x = 0; x < bitmap.Width(); ++x) {
                if (Rgb(x, y) != 0xFFFFFF) {
                    r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1),
                         std::max(r.bottom, y + 1)};
                }
            }
        }
        return r;
    }

    TvoBitmap bitmap;
    TCanvas canvas;
};

std::uint32_t RgbOf(vcl::TColor color) {
    // Converts a toolkit colour through voColor with alpha 255 and drops the top byte, for
    // comparing with Rgb.
    return voColor(static_cast<TColor>(color), 255) & 0xFFFFFF;
}

TEST(ThemeBase, NothingIsDefinedAndTransparencyFollowsTheKind) {
    TvoTheme theme;
    EXPECT_FALSE(theme.IsWindowDefined(qwscStandard, "default"));
    EXPECT_FALSE(theme.IsButtonDefined(qbscButton, "default"));
    EXPECT_FALSE(theme.IsScrollDefined(qsscScrollBar, "default"));
    EXPECT_FALSE(theme.IsMemoDefined(qmscMemo, "default"));
    EXPECT_FALSE(theme.IsDockDefined(qdscDock, "default"));
    EXPECT_FALSE(theme.IsGridDefined(qgscGrid, "x"));

    EXPECT_TRUE(theme.IsLabelTransparent(qlscLabel, "default"));
    EXPECT_TRUE(theme.IsCheckTransparent(qcscCheckBox, "default"));
    EXPECT_TRUE(theme.IsTrackTransparent(qtscTrackBar, "default"));
    EXPECT_TRUE(theme.IsGroupTransparent(qgscGroupBox, "default"));
    EXPECT_TRUE(theme.IsTabTransparent(qtscTab, "default"));
    EXPECT_FALSE(theme.IsButtonTransparent(qbscButton, "default"));
    EXPECT_FALSE(theme.IsPanelTransparent(qpscPanel, "default"));
    EXPECT_FALSE(theme.IsMemoTransparent(qmscMemo, "default"));
}

TEST(ThemeBase, ClientRectangles) {
    TvoTheme theme;
    Surface s(4, 4);
    const TRect r{10, 20, 110, 220};
    struct Case {
        const char* kind;
        TRect got;
        TRect want;
    };
    // With r = {10, 20, 110, 220}, the dialog insets left and right by 4, top by 22 and bottom by
    // 4; the hint insets by 10 and 13; edit and bar dock by 3 all round; grid and tree by 2; the
    // tool bar by 11 on the left and 2 elsewhere. Panel, memo and tab keep r.
    const Case cases[] = {
        {"window", theme.WindowGetClientRect(qwscDialog, r, "default"), {14, 42, 106, 216}},
        {"hint",
         theme.HintGetClientRect(qhscHintWindow, s.canvas, {{r}}, "default"),
         {20, 33, 100, 207}},
        {"edit", theme.EditGetClientRect(qescEdit, s.canvas, {r}, "default"), {13, 23, 107, 217}},
        {"bardock",
         theme.BarDockGetClientRect(qbdscBarDock, s.canvas, {{r}}, "default"),
         {13, 23, 107, 217}},
        {"list", theme.ListGetClientRect(qlscListBox, {{r}}, "default"), {14, 25, 106, 215}},
        {"status", theme.StatusGetClientRect(qsscStatusBar, {{r}}, "default"), {15, 22, 105, 218}},
        {"menu", theme.MenuGetClientRect(qmscMenuBar, {{r}}, "default"), {13, 25, 107, 215}},
        {"grid", theme.GridGetClientRect(qgscGrid, {{r}}, "default"), {12, 22, 108, 218}},
        {"tree", theme.TreeGetClientRect(qtscTreeList, {{r}}, "default"), {12, 22, 108, 218}},
        {"tool", theme.ToolGetClientRect(qtscToolBar, {{r}}, "default"), {21, 22, 108, 218}},
        {"panel", theme.PanelGetClientRect(qpscPanel, {{r}}, "default"), r},
        {"memo", theme.MemoGetClientRect(qmscMemo, s.canvas, {r}, "default"), r},
        {"tab", theme.TabGetClientRect(qtscTab, {{r}}, "default"), r},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(SameRect(c.got, c.want)) << c.kind;
    }
    const TvoWindowInfo info = WindowInfo(r, {}, {}, NullRect, "", false);
    // The title rectangle's bottom, 42, equals the client top computed for the dialog above.
    EXPECT_TRUE(SameRect(theme.WindowGetTitleRect(qwscStandard, info, "x"), {14, 3, 106, 42}));
    const TSize check = theme.CheckGetSize(qcscCheckBox, "default");
    EXPECT_EQ(check.cx, 13);
    EXPECT_EQ(check.cy, 13);
    // With nothing defined, bounds are NullRect and the custom colour is clNone.
    EXPECT_TRUE(SameRect(theme.GetBounds("default"), NullRect));
    EXPECT_EQ(theme.CustomColor("default"), vcl::clNone);
}

TEST(ThemeBase, HitTest) {
    TvoTheme theme;
    const TvoWindowInfo info = WindowInfo({0, 0, 400, 300}, {qwdsActive}, {qwbClose, qwbSysMenu},
                                          NullRect, "Caption", false);
    struct Case {
        int x, y;
        TvoWindowHitTest want;
    };
    // In a 400 by 300 window, a point in the border band at one edge hits that edge, and a point
    // at two edges hits the corner. The caption strip hits the caption except where the close
    // button on the right or the system menu on the left sits, and the rest is client.
    const Case cases[] = {
        {1, 150, qwhtLeft},         {200, 1, qwhtTop},           {398, 150, qwhtRight},
        {200, 298, qwhtBottom},     {1, 1, qwhtTopLeft},         {398, 1, qwhtTopRight},
        {1, 298, qwhtBottomLeft},   {398, 298, qwhtBottomRight}, {200, 10, qwhtCaption},
        {390, 10, qwhtCloseButton}, {10, 10, qwhtSysMenu},       {200, 150, qwhtClient},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(theme.WindowGetHitTest(qwscStandard, info, c.x, c.y, "default"), c.want)
            << c.x << "," << c.y;
    }
    // A message window reports client even at a corner, and a window without a border reports
    // client at a caption point.
    EXPECT_EQ(theme.WindowGetHitTest(qwscMessage, info, 1, 1, "default"), qwhtClient);
    EXPECT_EQ(theme.WindowGetHitTest(qwscNoBorder, info, 200, 10, "default"), qwhtClient);
}

TEST(ThemeBase, HitTestUsesTheConcreteThemesGeometry) {
    test::TTestTheme theme;
    const TvoWindowInfo info = WindowInfo({0, 0, 400, 300}, {}, {}, NullRect, "", false);
    // The test theme's left border is 3 wide and its caption 30 high.
    EXPECT_EQ(theme.WindowGetHitTest(qwscStandard, info, 3, 150, "default"), qwhtClient);
    EXPECT_EQ(theme.WindowGetHitTest(qwscStandard, info, 2, 150, "default"), qwhtLeft);
    // y = 25 is above the test theme's client top and away from the borders, so it lands in the
    // caption.
    EXPECT_EQ(theme.WindowGetHitTest(qwscStandard, info, 200, 25, "default"), qwhtCaption);
}

TEST(ThemeBase, ButtonHitCodes) {
    struct Case {
        TvoWindowButtonClass button;
        TvoWindowHitTest want;
    };
    // Both roll buttons share one code, while qwbTopmost and qwbCustom have no code of their own
    // and map to client.
    const Case cases[] = {
        {qwbSysMenu, qwhtSysMenu},        {qwbClose, qwhtCloseButton}, {qwbHelp, qwhtHelpButton},
        {qwbMinRestore, qwhtMinButton},   {qwbMax, qwhtMaxButton},     {qwbRoll, qwhtRollButton},
        {qwbRollRestore, qwhtRollButton}, {qwbTray, qwhtTrayButton},   {qwbTopmost, qwhtClient},
        {qwbCustom, qwhtClient},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowButtonToHitTest(c.button), c.want);
    }
}

TEST(ThemeBase, CaptionButtonFaceAndEdges) {
    TvoTheme theme;
    theme.Colors()->SetColor(qtcButtonNormal, 0x808080);
    theme.Colors()->SetColor(qtcButtonHot, 0x408040);
    struct Case {
        TvoWindowButtonDrawState state;
        std::uint32_t face, topLeft, bottomRight;
    };
    // Edges are the face moved by 100 per channel and clamped at 0: 0x80 + 0x64 = 0xE4, 0x80 -
    // 0x64 = 0x1C, and the hot 0x40 - 0x64 falls to 0x00. Pressed swaps the light and dark edges.
    const Case cases[] = {
        {qwbdsNormal, 0x808080, 0xE4E4E4, 0x1C1C1C},
        {qwbdsPressed, 0x808080, 0x1C1C1C, 0xE4E4E4},
        {qwbdsHot, 0x408040, 0xA4E4A4, 0x001C00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        Surface s(20, 20);
        theme.WindowDrawButton(qwscStandard, s.canvas,
                               WindowButtonInfo({2, 2, 18, 18}, qwbTopmost, c.state, nullptr),
                               "default");
        // qwbTopmost leaves the plain face at the centre, and (17, 17) is the last pixel inside
        // the right and bottom edges.
        EXPECT_EQ(s.Rgb(10, 10), c.face);
        EXPECT_EQ(s.Rgb(2, 2), c.topLeft);
        EXPECT_EQ(s.Rgb(17, 17), c.bottomRight);
        // (1, 1) lies outside {2, 2, 18, 18}, so nothing is painted beyond the button.
        EXPECT_EQ(s.Rgb(1, 1), 0xFFFFFFu);
    }
}

TEST(ThemeBase, CaptionButtonSymbols) {
    TvoTheme theme;
    theme.Colors()->SetColor(qtcButtonNormal, 0x808080);
    {
        Surface s(20, 20);
        theme.WindowDrawButton(qwscStandard, s.canvas,
                               WindowButtonInfo({0, 0, 20, 20}, qwbTray, qwbdsNormal, nullptr),
                               "default");
        // Shrunk by 3 and moved by (1, 1): the square covers (15..17, 15..17).
        EXPECT_EQ(s.Rgb(16, 16), 0u);
        // (14, 14) is just outside the square and shows the face colour.
        EXPECT_EQ(s.Rgb(14, 14), 0x808080u);
    }
    {
        Surface s(20, 20);
        theme.WindowDrawButton(qwscStandard, s.canvas,
                               WindowButtonInfo({0, 0, 20, 20}, qwbRoll, qwbdsNormal, nullptr),
                               "default");
        // Up-pointing: wide at the bottom of (4, 5, 16, 15), a point at the top.
        EXPECT_EQ(s.Rgb(5, 13), 0u);
        // (5, 6) sits at the left side near the top, beside the point, where the face shows.
        EXPECT_EQ(s.Rgb(5, 6), 0x808080u);
    }
    {
        Surface s(20, 20);
        theme.WindowDrawButton(qwscStandard, s.canvas,
                               WindowButtonInfo({5, 5, 5, 15}, qwbClose, qwbdsNormal, nullptr),
                               "default");
        EXPECT_GT(s.Ink().left, s.Ink().right); // empty rectangle: nothing drawn
    }
}

TEST(ThemeText, RightToLeftMirrorsOnlyLeftAlignment) {
    TvoTheme theme;
    const TRect box{0, 0, 200, 30};
    auto inkOf = [&](TvoTextAlign align, TvoTextStyles style) {
        Surface s(200, 30);
        theme.DrawThemeText(s.canvas, TextInfo(box, "Text", align, style, qtxoHorizontal));
        return s.Ink();
    };
    const TRect leftToRight = inkOf(qtxaTopLeft, {});
    const TRect rightToLeft = inkOf(qtxaTopLeft, {qtxsRTLReading});
    const TRect right = inkOf(qtxaTopRight, {});
    ASSERT_LT(leftToRight.left, leftToRight.right);
    EXPECT_LT(leftToRight.left, 10);
    // Under right-to-left reading, top-left text moves to the right and ends where right-aligned
    // text ends.
    EXPECT_GT(rightToLeft.left, 100);
    EXPECT_EQ(rightToLeft.right, right.right);

    const TRect centre = inkOf(qtxaTopCenter, {});
    const TRect centreRtl = inkOf(qtxaTopCenter, {qtxsRTLReading});
    // Centred text stays where it is under right-to-left reading, centred near x = 100.
    EXPECT_EQ(centreRtl.left, centre.left);
    EXPECT_NEAR((centre.left + centre.right) / 2, 100, 3);
}

TEST(ThemeText, RowsPlaceTextVertically) {
    TvoTheme theme;
    auto inkOf = [&](TvoTextAlign align) {
        Surface s(100, 100);
        theme.DrawThemeText(s.canvas, TextInfo({0, 0, 100, 100}, "Row", align, {}, qtxoHorizontal));
        return s.Ink();
    };
    const TRect top = inkOf(qtxaTopLeft);
    const TRect middle = inkOf(qtxaMiddleLeft);
    const TRect bottom = inkOf(qtxaBottomRight);
    // Top text ends above y = 30, middle text centres near y = 50, and bottom-right text starts
    // below y = 70 and right of x = 50 in the 100 by 100 box.
    EXPECT_LT(top.bottom, 30);
    EXPECT_NEAR((middle.top + middle.bottom) / 2, 50, 4);
    EXPECT_GT(bottom.top, 70);
    EXPECT_GT(bottom.left, 50);
}

TEST(ThemeText, VerticalOrientations) {
    TvoTheme theme;
    for (TvoTextOrientation orientation : {qtxoVerticalTop, qtxoVerticalBottom}) {
        SCOPED_TRACE(static_cast<int>(orientation));
        {
            Surface s(60, 120);
            theme.DrawThemeText(
                s.canvas, TextInfo({0, 0, 60, 120}, "Vertical", qtxaBottomRight, {}, orientation));
            // Bottom-right alignment draws nothing in both vertical orientations, while top-left
            // and middle-centre do.
            EXPECT_GT(s.Ink().left, s.Ink().right); // nothing drawn
        }
        {
            Surface s(60, 120);
            theme.DrawThemeText(
                s.canvas, TextInfo({0, 0, 60, 120}, "Vertical", qtxaTopLeft, {}, orientation));
            const TRect ink = s.Ink();
            ASSERT_LT(ink.left, ink.right);
            // Turned text is more than twice as tall as it is wide, and with top-left alignment it
            // starts within 20 pixels of the left.
            EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left)); // turned upright
            EXPECT_LT(ink.left, 20);
        }
        {
            Surface s(60, 120);
            theme.DrawThemeText(
                s.canvas, TextInfo({0, 0, 60, 120}, "Vertical", qtxaMiddleCenter, {}, orientation));
            const TRect ink = s.Ink();
            ASSERT_LT(ink.left, ink.right);
            EXPECT_NEAR((ink.left + ink.right) / 2, 30, 4);
            EXPECT_NEAR((ink.top + ink.bottom) / 2, 60, 4);
        }
    }
}

TEST(ThemeText, FlagsToTextInfo) {
    struct Case {
        win::UINT flags;
        TvoTextAlign align;
        TvoTextStyles style;
    };
    // DT_LEFT and DT_TOP are zero, so no flags give top-left. With DT_VCENTER and DT_BOTTOM both
    // set the row comes out as middle, and DT_RTLREADING, DT_NOPREFIX, DT_WORDBREAK and
    // DT_SINGLELINE become styles.
    const Case cases[] = {
        {0, qtxaTopLeft, {}},
        {win::DT_VCENTER | win::DT_CENTER | win::DT_SINGLELINE, qtxaMiddleCenter, {qtxsSingleLine}},
        {win::DT_BOTTOM | win::DT_RIGHT | win::DT_RTLREADING, qtxaBottomRight, {qtxsRTLReading}},
        {win::DT_VCENTER | win::DT_BOTTOM | win::DT_NOPREFIX | win::DT_WORDBREAK,
         qtxaMiddleLeft,
         {qtxsNoPrefix, qtxsWordBreak}},
    };
    for (const Case& c : cases) {
        const TvoTextInfo info = TextInfo({1, 2, 3, 4}, "t", c.flags);
        EXPECT_EQ(info.Align, c.align) << c.flags;
        EXPECT_EQ(info.Style, c.style) << c.flags;
        EXPECT_EQ(info.Orientation, qtxoHorizontal);
    }
}

TEST(ThemeBase, HueAndBrightnessResetOnlyOnChange) {
    test::TTestTheme theme;
    theme.ChangeThemeHue(0);
    theme.ChangeThemeBrightness(0);
    theme.ChangeThemeHueAndBrightness(0, 0);
    // Calls that keep hue and brightness at 0 cause no reset. Each call that changes a value
    // resets once, the combined call included, and going back to hue 0 is a change too.
    EXPECT_EQ(theme.Resets, 0);
    theme.ChangeThemeHue(20);
    EXPECT_EQ(theme.Resets, 1);
    theme.ChangeThemeHueAndBrightness(30, 10);
    EXPECT_EQ(theme.Resets, 2);
    EXPECT_EQ(theme.Hue(), 30);
    EXPECT_EQ(theme.Brightness(), 10);
    theme.ChangeThemeHue(0);
    EXPECT_EQ(theme.Resets, 3);
    EXPECT_EQ(theme.Hue(), 0);
}

TEST(ThemeBase, PlaceholderUsesTheColourTable) {
    TvoTheme theme;
    theme.Colors()->SetColor(qtcPanelNormal, 0x00123456);
    theme.Colors()->SetColor(qtcBorder, 0x00000080);
    Surface s(20, 20);
    theme.PanelDraw(qpscPanel, s.canvas, RectInfo<TvoPanelInfo>({2, 2, 18, 18}), "default");
    // The panel placeholder fills with qtcPanelNormal and draws its outline in qtcBorder on the
    // rectangle's edge at x = 2; x = 1 stays white.
    EXPECT_EQ(s.Rgb(10, 10), RgbOf(0x00123456));
    EXPECT_EQ(s.Rgb(2, 10), RgbOf(0x00000080));
    EXPECT_EQ(s.Rgb(1, 10), 0xFFFFFFu);
}

TEST(ThemeBase, CreateCopyNeedsARegisteredClass) {
    test::TTestTheme theme;
    theme.SetThemeName("Original");
    theme.Colors()->SetColor(qtcGrid, 0x00010203);
    // Without the class registered, CreateCopy gives null.
    EXPECT_EQ(theme.CreateCopy(), nullptr);

    RegisterTheme(test::TTestTheme::StaticClass());
    std::unique_ptr<TvoTheme> copy = theme.CreateCopy();
    // The copy is made before unregistering, and it carries the name and colours of the original.
    UnregisterTheme(test::TTestTheme::StaticClass());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->Is<test::TTestTheme>());
    EXPECT_EQ(copy->ThemeName(), "Original");
    EXPECT_EQ(copy->Colors()->GetColor(qtcGrid), 0x00010203);
}

TEST(ThemeMetrics, Margins) {
    TvoTheme holder;
    // holder's Metrics answer from the current theme, not from holder itself. With no current
    // theme, and with a base theme that defines nothing, the margin is empty.
    ASSERT_EQ(CurrentTheme(), nullptr);
    EXPECT_EQ(holder.Metrics()->GetMargin(qtmiWindowStandard), TqtlMargin{});

    ChangeTheme(std::make_unique<TvoTheme>());
    EXPECT_EQ(holder.Metrics()->GetMargin(qtmiWindowStandard), TqtlMargin{}); // nothing defined

    ChangeTheme(std::make_unique<test::TTestTheme>());
    const TqtlMargin standard{3, 30, 5, 7};
    // TTestTheme's client insets 3, 30, 5 and 7 become the standard margin. Its windows are
    // defined only as qwscStandard, so the dialog gets the standard answer.
    EXPECT_EQ(holder.Metrics()->GetMargin(qtmiWindowStandard), standard);
    EXPECT_EQ(holder.Metrics()->GetMargin(qtmiWindowDialog), standard); // falls back
    // Releasing the current theme restores the empty state this test asserted at its start.
    ReleaseTheme();
}

} // namespace
} // namespace vo
