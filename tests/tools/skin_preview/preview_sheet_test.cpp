// The sheet of "Aqua" drawn in memory: which rows it has, and that each cell shows the element
// in the state its label names, at the place the sheet reports.
#include "tests/tools/skin_preview/preview_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace skin_preview {
namespace {

using namespace vo;
using namespace skin_preview::testing;

class AquaSheet : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_Theme = LoadAqua();
        ASSERT_NE(s_Theme, nullptr);
        s_Sheet = std::make_unique<TPreviewSheet>(DrawPreviewSheet(*s_Theme, "Aqua"));
    }
    static void TearDownTestSuite() {
        s_Sheet.reset();
        s_Theme.reset();
    }

    [[nodiscard]] static bool HasRow(const std::string& title) {
        return s_Sheet->FindRow(title) != nullptr;
    }
    [[nodiscard]] static const TPlacedCell& Cell(const std::string& row, const std::string& label) {
        const TPlacedCell* cell = s_Sheet->FindCell(row, label);
        EXPECT_NE(cell, nullptr) << row << " / " << label;
        static const TPlacedCell kMissing{};
        return cell != nullptr ? *cell : kMissing;
    }
    // The part of the sheet at `rect`, by itself.
    [[nodiscard]] static int DifferentFromSheet(const TRect& rect, const TvoBitmap& picture) {
        return DifferentPixels(*s_Sheet->picture, rect, picture,
                               {0, 0, picture.Width(), picture.Height()});
    }

    static std::unique_ptr<TvoTheme> s_Theme;
    static std::unique_ptr<TPreviewSheet> s_Sheet;
};

std::unique_ptr<TvoTheme> AquaSheet::s_Theme;
std::unique_ptr<TPreviewSheet> AquaSheet::s_Sheet;

TEST_F(AquaSheet, HasRowsForWhatTheSkinDefinesAndNoneForTheRest) {
    // "Aqua" has no group box, splitter, scroll box or plain box, no left or right spin buttons,
    // and no frame for bordered windows.
    const struct {
        const char* Title;
        bool Present;
    } cases[] = {
        {"Window qwscStandard: every caption button", true},
        {"Window qwscStandard: maximised", true},
        {"Window qwscDialog: help and close", true},
        {"Window qwscToolWindow: close", true},
        {"Window qwscStandard: client area and size gripper", true},
        {"Button: push button (qbscButton)", true},
        {"Button: spin up (qbscSpinUp)", true},
        {"Check box (qcscCheckBox)", true},
        {"Radio button (qcscRadioButton)", true},
        {"Scroll bar: up arrow (qsbcUp)", true},
        {"Scroll bar: vertical slider (qsbcVertSlider)", true},
        {"Scroll bar: horizontal track (qsacHorizontal)", true},
        {"Progress bar (qpscProgressBar): horizontal", true},
        {"Track bar (qtscTrackBar): horizontal track", true},
        {"Header (qhscHeader): middle section", true},
        {"Status bar (qsscStatusBar)", true},
        {"Edit frame (qescEdit)", true},
        {"Edit button: drop-down (qebcDropDown)", true},
        {"Memo (qmscMemo)", true},
        {"Menu bar (qmscMenuBar): item (qmicNormal)", true},
        {"Popup menu (qmscPopupMenu): separator (qmicSeparator)", true},
        {"Tabs (qtscTab): tab left, first (qtisLeftFirst)", true},
        {"List box (qlscListBox): item", true},
        {"Grid (qgscGrid): fixed cell (qgicFixed)", true},
        {"Window qwscBorder: close", false},
        {"Button: spin left (qbscSpinLeft)", false},
        {"Group box (qgscGroupBox)", false},
        {"Splitter (qsscSplitter)", false},
        {"Bar dock (qbdscBarDock)", false},
        {"Box (qbscBox)", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HasRow(c.Title), c.Present) << c.Title;
    }
}

TEST_F(AquaSheet, RowsThatDrawNothingAreListedInsteadOfShown) {
    // The scroll bar's own frame comes from a scroll box, which the skin lacks, and the track
    // bar as a whole is never drawn by this theme: both are defined but paint nothing.
    for (const std::string title :
         {"Scroll bar: frame", "Track bar (qtscTrackBar): whole control"}) {
        EXPECT_FALSE(HasRow(title)) << title;
        EXPECT_NE(std::find(s_Sheet->emptyRows.begin(), s_Sheet->emptyRows.end(), title),
                  s_Sheet->emptyRows.end())
            << title;
    }
    for (const TPlacedRow& row : s_Sheet->rows) {
        EXPECT_TRUE(std::any_of(row.cells.begin(), row.cells.end(), [](const TPlacedCell& cell) {
            return !cell.drewNothing;
        })) << row.title;
    }
}

TEST_F(AquaSheet, EachCellShowsItsStateAtItsPlace) {
    using TDraw = std::function<void(TCanvas&, const TRect&)>;
    TvoTheme& theme = *s_Theme;
    const struct {
        const char* Row;
        const char* Label;
        const char* Other; // a state of the same row that must look different
        TDraw Draw;
    } cases[] = {
        {"Button: push button (qbscButton)", "hot", "normal",
         [&](TCanvas& c, const TRect& r) {
             theme.ButtonDraw(qbscButton, c, ButtonInfo(r, qbdsHot), "default");
         }},
        {"Button: push button (qbscButton)", "pressed", "hot",
         [&](TCanvas& c, const TRect& r) {
             theme.ButtonDraw(qbscButton, c, ButtonInfo(r, qbdsPressed), "default");
         }},
        {"Check box (qcscCheckBox)", "mixed hot", "checked hot",
         [&](TCanvas& c, const TRect& r) {
             theme.CheckDraw(qcscCheckBox, c, CheckInfo(r, qcdsMixedHot), "default");
         }},
        {"Scroll bar: up arrow (qsbcUp)", "disabled", "normal",
         [&](TCanvas& c, const TRect& r) {
             theme.ScrollDrawButton(qsscScrollBar, c, ScrollButtonInfo(r, qsbcUp, qsbdsDisabled),
                                    "default");
         }},
        {"Edit frame (qescEdit)", "selection", "normal",
         [&](TCanvas& c, const TRect& r) {
             theme.EditDraw(qescEdit, c, EditInfo(r, qedsSelection), "default");
         }},
        {"Menu bar (qmscMenuBar): item (qmicNormal)", "hot", "normal",
         [&](TCanvas& c, const TRect& r) {
             theme.MenuDrawItem(qmscMenuBar, c, MenuItemInfo(r, qmicNormal, qmidsHot), "default");
         }},
        {"Tabs (qtscTab): tab top, first (qtisTopFirst)", "active", "normal",
         [&](TCanvas& c, const TRect& r) {
             theme.TabDrawItem(qtscTab, c, TabItemInfo(r, qtisTopFirst, qtidsActive), "default");
         }},
    };
    for (const auto& c : cases) {
        const TPlacedCell& cell = Cell(c.Row, c.Label);
        const TPlacedCell& other = Cell(c.Row, c.Other);
        for (const TRect& rect : {cell.small, cell.large}) {
            TvoBitmap alone;
            alone.SetSize(rect.right - rect.left, rect.bottom - rect.top);
            alone.Clear(SheetBackground(theme));
            c.Draw(*alone.Canvas(), {0, 0, alone.Width(), alone.Height()});
            EXPECT_EQ(DifferentFromSheet(rect, alone), 0) << c.Row << " / " << c.Label;
        }
        EXPECT_GT(DifferentPixels(*s_Sheet->picture, cell.large, *s_Sheet->picture, other.large), 0)
            << c.Row << ": " << c.Label << " looks like " << c.Other;
    }
}

TEST_F(AquaSheet, CaptionButtonStatesChangeOnlyTheCaption) {
    const std::string row = "Window qwscStandard: every caption button";
    const TPlacedCell& normal = Cell(row, "active, buttons normal");
    const TRect frame = normal.large;
    // The skin's top bar is 24 pixels high; the buttons sit in it.
    const TRect caption{frame.left, frame.top, frame.right, frame.top + 24};
    const TRect below{frame.left, frame.top + 24, frame.right, frame.bottom};
    for (const char* label : {"active, buttons hot", "active, buttons pressed", "inactive"}) {
        const TRect other = Cell(row, label).large;
        const TRect otherCaption{other.left, other.top, other.right, other.top + 24};
        const TRect otherBelow{other.left, other.top + 24, other.right, other.bottom};
        EXPECT_GT(DifferentPixels(*s_Sheet->picture, caption, *s_Sheet->picture, otherCaption), 0)
            << label;
        EXPECT_EQ(DifferentPixels(*s_Sheet->picture, below, *s_Sheet->picture, otherBelow), 0)
            << label;
    }
    // Hot and pressed close buttons differ from each other, not only from the normal one.
    EXPECT_GT(DifferentPixels(*s_Sheet->picture, Cell(row, "active, buttons hot").large,
                              *s_Sheet->picture, Cell(row, "active, buttons pressed").large),
              0);
}

} // namespace
} // namespace skin_preview
