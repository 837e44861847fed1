// The other elements of the skin-file theme: which object and state each draw state picks, the
// geometry answers, the fallbacks when the skin lacks a part, and what reaches the base theme.
#include "platform/win/system/sys_colors.h"
#include "skin/rv3/Theme_rv3.h"
#include "tests/skin/skin_file_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace vo {
namespace {

using namespace vo::testing;

class SkinFileElements : public ::testing::Test {
protected:
    void SetUp() override {
        m_Theme = LoadThemeSkin();
        ASSERT_NE(m_Theme, nullptr);
        m_Surface = Surface(60, 60);
    }
    TCanvas& Canvas() { return *m_Surface->Canvas(); }
    TvoColor At(int x, int y) const { return m_Surface->GetPixel(x, y); }
    // What the platform's fills leave, without the alpha byte.
    TvoColor Rgb(int x, int y) const { return m_Surface->GetPixel(x, y) & 0x00FFFFFF; }

    TDefaultFilterKeeper m_Filter;
    std::unique_ptr<TVoSkinFile> m_Theme;
    std::unique_ptr<TvoBitmap> m_Surface;
};

TEST_F(SkinFileElements, ButtonFaceByDrawState) {
    struct Case {
        TvoButtonDrawState state;
        TvoColor face;
    };
    const Case cases[] = {
        {qbdsNormal, kFaceNormal},         {qbdsHot, kFaceHot},
        {qbdsFocusedHot, kFaceHot},        {qbdsDefaultHot, kFaceHot},
        {qbdsPressed, kFacePressed},       {qbdsChecked, kFacePressed},
        {qbdsDisabled, kFaceDisabled},     {qbdsFocused, kFaceFocused},
        {qbdsDefault, kFaceFocused},       {qbdsCheckedHot, kFaceNormal},
        {qbdsCheckedFocused, kFaceNormal},
    };
    for (const Case& c : cases) {
        m_Surface->Clear(kCanvas);
        m_Theme->ButtonDraw(qbscButton, Canvas(), ButtonInfo({5, 5, 45, 25}, c.state), "default");
        EXPECT_EQ(At(25, 15), c.face) << static_cast<int>(c.state);
        EXPECT_EQ(At(2, 2), kCanvas);
    }
    // Subclasses without a default object draw nothing.
    m_Surface->Clear(kCanvas);
    m_Theme->ButtonDraw(qbscDropDown, Canvas(), ButtonInfo({5, 5, 45, 25}, qbdsNormal), "default");
    EXPECT_EQ(At(25, 15), kCanvas);
    // The face is masked (the default); without a face there is nothing to see through.
    EXPECT_TRUE(m_Theme->IsButtonTransparent(qbscButton, "default"));
    EXPECT_FALSE(m_Theme->IsButtonTransparent(qbscDropDown, "default"));
}

TEST_F(SkinFileElements, ButtonTextTakesTheAlignmentOfANamedTextObject) {
    TRecordingSkinFile theme;
    theme.Assign(m_Theme.get());
    auto* text = new TRvTextObject(theme.WorkingSkin().GetObjectByName("Button")); // owned
    text->SetName("Caption");
    text->SetTextAlign(taBottomRight);
    const TvoTextInfo request =
        TextInfo({0, 0, 40, 20}, "OK", qtxaMiddleCenter, {}, qtxoHorizontal);
    const TvoButtonInfo info = ButtonInfo({0, 0, 40, 20}, qbdsNormal);
    theme.ButtonDrawText(qbscButton, Canvas(), info, request, "Button\\Caption");
    theme.ButtonDrawText(qbscButton, Canvas(), info, request, "Button");
    theme.ButtonDrawText(qbscButton, Canvas(), info, request, "default");
    ASSERT_EQ(theme.Texts.size(), 3u);
    EXPECT_EQ(theme.Texts[0].Align, qtxaBottomRight);
    EXPECT_EQ(theme.Texts[1].Align, qtxaMiddleCenter);
    EXPECT_EQ(theme.Texts[2].Align, qtxaMiddleCenter);
}

TEST_F(SkinFileElements, CheckMarksByStateCentredAtTheirStoredSize) {
    struct Case {
        TvoCheckSubclass subclass;
        TvoCheckDrawState state;
        TvoColor mark;
    };
    const Case cases[] = {
        {qcscCheckBox, qcdsCheckedNormal, kChecked},
        {qcscCheckBox, qcdsCheckedHot, kCheckedHot},
        {qcscCheckBox, qcdsCheckedFocused, kCheckedFocused},
        {qcscCheckBox, qcdsUncheckedHot, kUnchecked},
        {qcscCheckBox, qcdsMixedPressed, kMixed},
        {qcscRadioButton, qcdsCheckedNormal, kRadio},
    };
    for (const Case& c : cases) {
        m_Surface->Clear(kCanvas);
        m_Theme->CheckDraw(c.subclass, Canvas(), CheckInfo({10, 10, 50, 50}, c.state), "default");
        // 13 x 21 marks of the check box and 9 x 11 of the radio button, centred in 40 x 40.
        const TRect mark =
            c.subclass == qcscCheckBox ? TRect{23, 19, 36, 40} : TRect{25, 24, 34, 35};
        EXPECT_EQ(At(30, 30), c.mark) << static_cast<int>(c.state);
        EXPECT_EQ(At(mark.left, mark.top), c.mark);
        EXPECT_EQ(At(mark.left - 1, mark.top), kCanvas);
        EXPECT_EQ(At(mark.right, mark.bottom - 1), kCanvas);
        EXPECT_EQ(At(mark.right - 1, mark.bottom), kCanvas);
    }
    EXPECT_EQ(m_Theme->CheckGetSize(qcscCheckBox, "default"), (TSize{13, 21}));
    EXPECT_EQ(m_Theme->CheckGetSize(qcscRadioButton, "default"), (TSize{9, 11}));
    EXPECT_EQ(m_Theme->CheckGetSize(qcscCheckBox, "Button"), (TSize{13, 13}));
    // A mixed radio button has no mark of its own: the whole radio object is centred, and it
    // paints only its marks, which stay where they are stored (in a theme that has not yet put
    // them anywhere else).
    m_Theme = LoadThemeSkin();
    m_Surface->Clear(kCanvas);
    m_Theme->CheckDraw(qcscRadioButton, Canvas(), CheckInfo({10, 10, 50, 50}, qcdsMixedNormal),
                       "default");
    EXPECT_EQ(At(30, 30), kCanvas);
    EXPECT_EQ(At(4, 4), kRadio);
}

TEST_F(SkinFileElements, FramesOfEditsAndMemosByState) {
    struct Case {
        TvoMemoDrawState state;
        TvoColor frame;
    };
    for (const Case& c : {Case{qmdsNormal, kEditFrame}, Case{qmdsHot, kEditFrame},
                          Case{qmdsDisabled, kEditDisabled}, Case{qmdsFocused, kEditFrame}}) {
        m_Surface->Clear(kCanvas);
        m_Theme->MemoDraw(qmscMemo, Canvas(), MemoInfo({0, 0, 50, 40}, c.state), "default");
        EXPECT_EQ(At(25, 20), c.frame) << static_cast<int>(c.state);
    }
    EXPECT_EQ(m_Theme->MemoGetClientRect(qmscMemo, Canvas(), MemoInfo({0, 0, 100, 50}, qmdsNormal),
                                         "default"),
              (TRect{4, 4, 96, 46}));
    m_Theme->EditDraw(qescEdit, Canvas(), EditInfo({0, 0, 50, 40}, qedsHot), "default");
    EXPECT_EQ(At(25, 20), kEditHot);
    m_Theme->EditDraw(qescEdit, Canvas(), EditInfo({0, 0, 50, 40}, qedsSelection), "default");
    EXPECT_EQ(Rgb(25, 20), 0x000080u); // the theme's selection colour, navy
    EXPECT_TRUE(m_Theme->IsEditDefined(qescEdit, "nobody"));
    EXPECT_FALSE(m_Theme->IsEditDefined(qescComboBoxLeft, "default"));
    EXPECT_TRUE(m_Theme->IsMemoDefined(qmscMemo, "default"));
}

TEST_F(SkinFileElements, ToolItemsTakeFacesAndChevrons) {
    struct Case {
        const char* object;
        TvoToolItemClass item;
        TvoColor drawn;
    };
    const Case cases[] = {
        {"default", qticNormal, kToolFace},
        {"default", qticDropDown, kToolFace},
        {"default", qticComboDropDown, kChevron},
        {"default", qticExpandButton, kCanvas},
        {"default", qticSeparator, kCanvas}, // the speed button has no separator
        {"PlainTool", qticNormal, kPlainFace},
        // Without a chevron of its own the drop-down part shows the face.
        {"PlainTool", qticComboDropDown, kPlainFace},
    };
    for (const Case& c : cases) {
        m_Surface->Clear(kCanvas);
        m_Theme->ToolDrawItem(qtscToolBar, Canvas(),
                              ToolItemInfo({10, 10, 40, 40}, c.item, mtidsNormal), c.object);
        EXPECT_EQ(At(25, 25), c.drawn) << c.object << " " << static_cast<int>(c.item);
    }
    EXPECT_TRUE(m_Theme->IsToolDefined(qtscToolBar, "PlainTool"));
    EXPECT_FALSE(m_Theme->IsToolDefined(qtscToolBar, "default")); // no "ControlBar"
}

TEST_F(SkinFileElements, TabTextTurnsWithTheSideOfTheItem) {
    TRecordingSkinFile theme;
    theme.Assign(m_Theme.get());
    const TvoTextInfo request =
        TextInfo({0, 0, 20, 60}, "Tab", qtxaMiddleCenter, {}, qtxoHorizontal);
    struct Case {
        TvoTabItemClass item;
        TvoTextOrientation orientation;
    };
    const Case cases[] = {
        {qtisLeftFirst, qtxoVerticalBottom}, {qtisLeftMiddle, qtxoVerticalBottom},
        {qtisRightLast, qtxoVerticalTop},    {qtisRightMiddle, qtxoVerticalTop},
        {qtisTopFirst, qtxoHorizontal},      {qtisBottomLast, qtxoHorizontal},
    };
    for (const Case& c : cases) {
        theme.Texts.clear();
        theme.TabDrawText(qtscTab, Canvas(), TabItemInfo({0, 0, 20, 60}, c.item, qtidsNormal),
                          request, "default");
        ASSERT_EQ(theme.Texts.size(), 1u);
        EXPECT_EQ(theme.Texts[0].Orientation, c.orientation) << static_cast<int>(c.item);
        EXPECT_EQ(theme.Texts[0].Rect, request.Rect);
    }
    // Bottom items keep a vertical orientation they were given.
    theme.Texts.clear();
    TvoTextInfo vertical = request;
    vertical.Orientation = qtxoVerticalTop;
    theme.TabDrawText(qtscTab, Canvas(), TabItemInfo({0, 0, 20, 60}, qtisBottomFirst, qtidsNormal),
                      vertical, "default");
    EXPECT_EQ(theme.Texts.at(0).Orientation, qtxoVerticalTop);
}

TEST_F(SkinFileElements, TabButtonsAreLeftOrRight) {
    for (TvoTabButtonClass button :
         {qtbcClose, qtbcLeft, qtbcDown, qtbcUp, qtbcRight, qtbcCustom}) {
        m_Surface->Clear(kCanvas);
        m_Theme->TabDrawButton(qtscTab, Canvas(), TabButtonInfo({5, 5, 25, 25}, button, qtbdsHot),
                               "default");
        EXPECT_EQ(At(15, 15), button == qtbcLeft ? kTabLeft : kTabRight)
            << static_cast<int>(button);
    }
}

// The tab image is kTabTop with a last row of kTabBottom, stretched: the bottom row of the drawn
// tab marks where the upright tab's bottom edge went.
TEST_F(SkinFileElements, ASingleTabServesEverySideTurned) {
    struct Case {
        TvoTabItemClass item;
        int edgeX, edgeY;     // a pixel of the turned bottom edge
        int insideX, insideY; // a pixel of the rest
    };
    // Items of 20 x 40 at (10, 10): a left tab turns its bottom edge to the right, a right tab
    // to the left, a bottom tab to the top.
    const Case cases[] = {
        {qtisTopMiddle, 20, 49, 20, 12},
        {qtisLeftMiddle, 29, 30, 12, 30},
        {qtisRightMiddle, 10, 30, 27, 30},
        {qtisBottomMiddle, 20, 10, 20, 47},
    };
    for (const Case& c : cases) {
        m_Surface->Clear(kCanvas);
        m_Theme->TabDrawItem(qtscTab, Canvas(), TabItemInfo({10, 10, 30, 50}, c.item, qtidsNormal),
                             "default");
        EXPECT_EQ(At(c.edgeX, c.edgeY), kTabBottom) << static_cast<int>(c.item);
        EXPECT_EQ(At(c.insideX, c.insideY), kTabTop) << static_cast<int>(c.item);
        EXPECT_EQ(At(9, 30), kCanvas);
        EXPECT_EQ(At(30, 30), kCanvas);
    }
    EXPECT_EQ(m_Theme->TabGetClientRect(qtscTab, {{10, 10, 50, 50}}, "default"),
              (TRect{12, 12, 48, 48}));
}

TEST_F(SkinFileElements, ListGlyphsFallBackToTheCheckBox) {
    struct Case {
        TvoListGlyph glyph;
        TvoColor mark;
    };
    // The list has no marks: checked and unchecked come from the check box; mixed takes the
    // check box's mixed mark.
    for (const Case& c :
         {Case{qlgChecked, kChecked}, Case{qlgUnchecked, kUnchecked}, Case{qlgMixed, kMixed}}) {
        m_Surface->Clear(kCanvas);
        m_Theme->ListDrawGlyph(qlscListBox, Canvas(), ListItemInfo({0, 0, 60, 60}, qlidsNormal),
                               ListGlyphInfo({10, 10, 50, 50}, c.glyph), "default");
        EXPECT_EQ(At(30, 30), c.mark) << static_cast<int>(c.glyph);
        EXPECT_EQ(At(22, 30), kCanvas); // 13 wide, centred: from 23 to 36
        EXPECT_EQ(At(23, 30), c.mark);
        EXPECT_EQ(At(36, 30), kCanvas);
    }
    TvoBitmap custom;
    custom.SetSize(4, 4);
    custom.Clear(kBlue);
    m_Surface->Clear(kCanvas);
    TvoListGlyphInfo glyph = ListGlyphInfo({10, 10, 50, 50}, qlgCustom);
    glyph.Bitmap = &custom;
    m_Theme->ListDrawGlyph(qlscListBox, Canvas(), ListItemInfo({0, 0, 60, 60}, qlidsNormal), glyph,
                           "default");
    EXPECT_EQ(At(28, 28), kBlue);
    EXPECT_EQ(At(27, 28), kCanvas);
    // Items by state, and the client area inside the frame's margins.
    m_Theme->ListDrawItem(qlscListBox, Canvas(), ListItemInfo({0, 0, 20, 20}, qlidsSelected),
                          "default");
    EXPECT_EQ(At(10, 10), kListItemFocused);
    m_Theme->ListDrawItem(qlscListBox, Canvas(), ListItemInfo({0, 0, 20, 20}, qlidsHot), "default");
    EXPECT_EQ(At(10, 10), kListItem);
    EXPECT_EQ(m_Theme->ListGetClientRect(qlscListBox, {{0, 0, 100, 100}}, "default"),
              (TRect{3, 2, 95, 94}));
}

TEST_F(SkinFileElements, ClientRectanglesOfPanelsTreesGridsAndBoxes) {
    const TRect r{10, 20, 110, 120};
    EXPECT_EQ(m_Theme->PanelGetClientRect(qpscPanel, {r}, "default"), (TRect{15, 26, 103, 112}));
    // A named panel object the skin lacks does not fall back.
    EXPECT_EQ(m_Theme->PanelGetClientRect(qpscPanel, {r}, "nobody"), r);
    EXPECT_EQ(m_Theme->TreeGetClientRect(qtscTreeList, {r}, "default"), r);
    EXPECT_EQ(m_Theme->GridGetClientRect(qgscGrid, {r}, "default"), r);
    EXPECT_EQ(m_Theme->BoxGetClientRect(qbscBox, Canvas(), {r}, "default"), r);
    EXPECT_EQ(m_Theme->HintGetClientRect(qhscHintWindow, Canvas(), {r}, "default"),
              (TRect{14, 23, 106, 117}));
    EXPECT_EQ(m_Theme->EditGetClientRect(qescEdit, Canvas(), EditInfo(r, qedsNormal), "default"),
              (TRect{14, 24, 106, 116}));
}

TEST_F(SkinFileElements, WhatTheSkinLacksIsNotDefinedAndDrawsNothing) {
    EXPECT_TRUE(m_Theme->IsHintDefined(qhscHintWindow, "default"));
    EXPECT_TRUE(m_Theme->IsLabelDefined(qlscLabel, "default"));
    EXPECT_FALSE(m_Theme->IsGroupDefined(qgscGroupBox, "default"));
    EXPECT_FALSE(m_Theme->IsSplitterDefined(qsscSplitter, "default"));
    EXPECT_FALSE(m_Theme->IsScrollDefined(qsscScrollBar, "default"));
    EXPECT_FALSE(m_Theme->IsProgressDefined(qpscProgressBar, "default"));
    EXPECT_FALSE(m_Theme->IsBoxDefined(qbscBox, "default"));
    EXPECT_TRUE(m_Theme->IsTreeDefined(qtscTreeList, "default"));
    EXPECT_TRUE(m_Theme->IsTabDefined(qtscPage, "default"));
    EXPECT_TRUE(m_Theme->IsPanelDefined(qpscPanel, "default"));
    EXPECT_FALSE(m_Theme->IsPanelDefined(qpscHeader, "default"));

    m_Surface->Clear(kCanvas);
    m_Theme->ScrollDraw(qsscScrollBar, Canvas(), {{0, 0, 60, 60}}, "default");
    m_Theme->GroupDraw(qgscGroupBox, Canvas(), GroupInfo({0, 0, 60, 60}, {}, qgdsNormal),
                       "default");
    m_Theme->TrackDraw(qtscTrackBar, Canvas(), {{0, 0, 60, 60}}, "default");
    m_Theme->PanelDraw(qpscPanel, Canvas(), {{0, 0, 60, 60}}, "nobody");
    for (int y = 0; y < 60; y += 7) {
        for (int x = 0; x < 60; x += 7) {
            ASSERT_EQ(At(x, y), kCanvas) << x << "," << y;
        }
    }
    // A hint without a "Hint" object looks like a plain tooltip: filled and framed in grey.
    m_Theme->HintDraw(qhscHintWindow, Canvas(), {{10, 10, 50, 30}}, "default");
    EXPECT_EQ(Rgb(10, 10), 0x808080u);
    EXPECT_EQ(Rgb(30, 20), FromRGB(win::GetSysColor(win::COLOR_INFOBK)) & 0x00FFFFFF);
}

} // namespace
} // namespace vo
