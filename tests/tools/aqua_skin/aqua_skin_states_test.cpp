// The built "Aqua" skin drawn through the skin-file theme: the elements that carry a look per
// state tell every state apart, the objects that replace the theme's plain answers draw, the
// explorer-bar buttons read on both backgrounds they sit on, and a radio button drawn whole
// follows its rectangle. The state drawings are also written as one PNG beside the tests.
#include "tests/tools/aqua_skin/aqua_skin_fixture.h"

#include "skin/rv3/Theme_rv3.h"
#include "tests/skin/skin_file_fixture.h"
#include "tests/support/bitmap_artifacts.h"
#include "tools/skin-compiler/image_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace aqua_test {
namespace {

using namespace vo;

// Each test loads the skin into a fresh TVoSkinFile in SetUp, draws with Drawn onto a bitmap
// cleared to a backdrop colour, and then judges only the pixels. MeanDifference compares a drawing
// either with another state or with a blank of the same size. Luma turns a pixel into a brightness
// for the contrast checks. StateCases pairs each element with a size, its state names and a lambda
// that maps a state index to the theme's draw call, so the first test can walk every element the
// same way. kWindow serves both as the usual backdrop and as the colour that means nothing was
// drawn.
constexpr TvoColor kWindow = 0xFFEEF3F9;       // the skin's window colour
constexpr TvoColor kPanelCaption = 0xFF6AA4E6; // the middle of the explorer bar's caption

// The weights 299, 587 and 114 add up to 1000, so for channels of 0 to 255 the result stays in 0
// to 255. White gives 255 and black 0. The integer division truncates.
int Luma(TvoColor c) {
    return (299 * RedOf(c) + 587 * GreenOf(c) + 114 * BlueOf(c)) / 1000;
}

// Gives the average absolute difference per colour channel over every pixel, ignoring alpha, so 0
// means identical and 255 means as far apart as possible. The loop walks a's extent and reads b at
// the same place, so both bitmaps must be the same size. Example: on a 120x17 image, one pixel
// that differs by 255 in one channel gives 255 / (3 * 2040) ≈ 0.04.
double MeanDifference(const TvoBitmap& a, const TvoBitmap& b) {
    double sum = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const TvoColor p = a.GetPixel(x, y);
            const TvoColor q = b.GetPixel(x, y);
            sum += std::abs(RedOf(p) - RedOf(q)) + std::abs(GreenOf(p) - GreenOf(q)) +
                   std::abs(BlueOf(p) - BlueOf(q));
        }
    }
    return sum / (3.0 * a.Width() * a.Height());
}

// Draws one state of an element into (0, 0, size).
using TDrawState = std::function<void(TVoSkinFile&, vcl::TCanvas&, const TRect&, int state)>;

// One element under test: a label for traces, the size of each drawing, the state names, and the
// draw call that receives each name's index.
struct TStateCase {
    const char* element;
    TSize size;
    std::vector<const char*> states; // every pair must look different
    // Called with the index into states, so the order of the names must follow the order the
    // lambda maps them in.
    TDrawState draw;
};

// Each factory lambda binds the element's class and returns a TDrawState. That state turns the
// index s into the element's own enum, either through a local table or by a plain cast.
std::vector<TStateCase> StateCases() {
    const auto scrollArea = [](TvoScrollAreaClass area) {
        return [area](TVoSkinFile& t, vcl::TCanvas& c, const TRect& r, int s) {
            // This table has four entries, in the order of the four states the scroll cases pass.
            const TvoScrollAreaDrawState states[] = {qsadsNormal, qsadsHot, qsadsPressed,
                                                     qsadsDisabled};
            t.ScrollDrawArea(qsscScrollBar, c, TvoScrollAreaInfo{r, area, states[s]}, "default");
        };
    };
    const auto trackBar = [](TvoTrackBarClass bar) {
        return [bar](TVoSkinFile& t, vcl::TCanvas& c, const TRect& r, int s) {
            // The groove has only two looks, so any index other than 0 draws disabled. Its cases
            // list exactly two states.
            t.TrackBarDraw(qtscTrackBar, c,
                           TvoTrackBarInfo{r, bar, s == 0 ? qtrbdsNormal : qtrbdsDisabled},
                           "default");
        };
    };
    const auto thumb = [](TvoTrackThumbClass thumbClass) {
        return [thumbClass](TVoSkinFile& t, vcl::TCanvas& c, const TRect& r, int s) {
            t.TrackDrawThumb(
                qtscTrackBar, c,
                TvoTrackThumbInfo{r, thumbClass, static_cast<TvoTrackThumbDrawState>(s)},
                "default");
        };
    };
    const auto menuButton = [](TvoMenuItemClass item) {
        return [item](TVoSkinFile& t, vcl::TCanvas& c, const TRect& r, int s) {
            // Menu buttons take selected where other elements take pressed. This matches the menu
            // list below.
            const TvoMenuItemDrawState states[] = {qmidsNormal, qmidsHot, qmidsSelected,
                                                   qmidsDisabled};
            t.MenuDrawItem(qmscMenuBar, c, TvoMenuItemInfo{r, item, states[s]}, "default");
        };
    };
    const auto barButton = [](TvoBarButtonClass button) {
        return [button](TVoSkinFile& t, vcl::TCanvas& c, const TRect& r, int s) {
            // The index is cast straight to the bar button's draw state, as for the thumbs.
            t.BarDrawButton(qbscExplorerBar, c,
                            TvoBarButtonInfo{r, button, static_cast<TvoBarButtonDrawState>(s)},
                            "default");
        };
    };
    // The state lists are shared by several elements below. Each list has at most five entries,
    // which is the number of columns the sheet has room for.
    const std::vector<const char*> four = {"normal", "hot", "pressed", "disabled"};
    const std::vector<const char*> five = {"normal", "hot", "pressed", "focused", "disabled"};
    const std::vector<const char*> menu = {"normal", "hot", "selected", "disabled"};
    // Every width here is at most 150, because each state gets a column 150 pixels wide on the
    // sheet.
    return {
        {"scroll track, horizontal", {120, 17}, four, scrollArea(qsacHorizontal)},
        {"scroll track, vertical", {17, 80}, four, scrollArea(qsacVertical)},
        {"track-bar groove, horizontal",
         {150, 30},
         {"normal", "disabled"},
         trackBar(qtbcHorizontal)},
        {"track-bar groove, vertical", {30, 150}, {"normal", "disabled"}, trackBar(qtbcVertical)},
        {"track-bar pointer up", {20, 24}, five, thumb(qtbmHorzTop)},
        {"track-bar pointer down", {20, 24}, five, thumb(qtbmHorzBottom)},
        {"track-bar pointer left", {24, 20}, five, thumb(qtbmVertLeft)},
        {"track-bar pointer right", {24, 20}, five, thumb(qtbmVertRight)},
        {"grid heading",
         {64, 18},
         {"normal", "hot", "selected", "disabled"},
         [](TVoSkinFile& t, vcl::TCanvas& c, const TRect& r, int s) {
             // The grid heading is drawn as a fixed cell (qgicFixed) in each of four states.
             const TvoGridItemDrawState states[] = {qgidsNormal, qgidsHot, qgidsSelected,
                                                    qgidsDisabled};
             t.GridDrawItem(qgscGrid, c, TvoGridItemInfo{r, states[s], qgicFixed}, "default");
         }},
        {"menu-bar minimise", {20, 20}, menu, menuButton(qmicMin)},
        {"menu-bar restore", {20, 20}, menu, menuButton(qmicRestore)},
        {"menu-bar close", {20, 20}, menu, menuButton(qmicClose)},
        {"tool-bar chevron",
         {12, 22},
         four,
         [](TVoSkinFile& t, vcl::TCanvas& c, const TRect& r, int s) {
             // The chevron is the combo drop-down tool item, with its state index cast directly as
             // for the bar buttons.
             t.ToolDrawItem(
                 qtscToolBar, c,
                 TvoToolItemInfo{r, qticComboDropDown, static_cast<TvoToolItemDrawState>(s)},
                 "default");
         }},
        {"explorer-bar roll-up", {16, 16}, four, barButton(qbbcUp)},
        {"explorer-bar roll-down", {16, 16}, four, barButton(qbbcDown)},
        {"explorer-bar close", {16, 16}, four, barButton(qbbcClose)},
    };
}

// SetUp uses ASSERT, so a skin that fails to load ends each test before any drawing.
class AquaSkinStates : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_Theme.LoadFromFile(VO_AQUA_SKIN)); }

    // Returns a new bitmap of the given size, filled with backdrop, after draw has painted into
    // the whole rectangle at the origin. Passing a draw that does nothing gives the blank
    // reference that the tests compare against.
    std::unique_ptr<TvoBitmap> Drawn(const TSize& size, TvoColor backdrop,
                                     const std::function<void(vcl::TCanvas&, const TRect&)>& draw) {
        auto surface = std::make_unique<TvoBitmap>();
        surface->SetSize(size.cx, size.cy);
        surface->Clear(backdrop);
        draw(*surface->Canvas(), {0, 0, size.cx, size.cy});
        return surface;
    }

    // Declared before m_Theme, so it is constructed before the theme and destroyed after it.
    vo::testing::TDefaultFilterKeeper m_Filter;
    TVoSkinFile m_Theme;
};

// Checks and builds the contact sheet in the same pass. Every state of every element is drawn
// once, pasted into its own column, and then compared.
TEST_F(AquaSkinStates, EveryStateOfAnElementLooksDifferent) {
    const std::vector<TStateCase> cases = StateCases();
    // One row per element, its states side by side, for looking at them.
    constexpr int kGap = 8;
    // The sheet's height is the gap plus each row's height and gap. Example: with a first row 17
    // high, the second row starts at 8 + 17 + 8 = 33.
    int sheetHeight = kGap;
    for (const TStateCase& c : cases) {
        sheetHeight += c.size.cy + kGap;
    }
    TvoBitmap sheet;
    // Five columns, each 158 wide, plus a final gap: 5 * 158 + 8 = 798 pixels.
    sheet.SetSize(5 * (150 + kGap) + kGap, sheetHeight);
    sheet.Clear(kWindow);
    int top = kGap;
    for (const TStateCase& c : cases) {
        SCOPED_TRACE(c.element);
        std::vector<std::unique_ptr<TvoBitmap>> drawings;
        for (std::size_t s = 0; s < c.states.size(); ++s) {
            // The lambda runs inside Drawn before s changes, so capturing s by reference is
            // enough.
            drawings.push_back(Drawn(c.size, kWindow, [&](vcl::TCanvas& canvas, const TRect& r) {
                c.draw(m_Theme, canvas, r, static_cast<int>(s));
            }));
            // Column s starts at 8 + s * 158. For example, state 2 lands at 324.
            const int left = kGap + static_cast<int>(s) * (150 + kGap);
            drawings.back()->Draw(sheet.Canvas(), {left, top, left + c.size.cx, top + c.size.cy});
        }
        top += c.size.cy + kGap;
        // A blank of the element's size on the same backdrop. It is the reference for "draws
        // nothing".
        const auto blank = Drawn(c.size, kWindow, [](vcl::TCanvas&, const TRect&) {});
        EXPECT_GT(MeanDifference(*drawings[0], *blank), 0.2) << "the normal state draws nothing";
        for (std::size_t a = 0; a < drawings.size(); ++a) {
            for (std::size_t b = a + 1; b < drawings.size(); ++b) {
                // Checks every pair once, so five states make ten comparisons. The pair threshold
                // of 0.4 is stricter than the 0.2 the normal state must beat against the blank.
                EXPECT_GT(MeanDifference(*drawings[a], *drawings[b]), 0.4)
                    << c.states[a] << " and " << c.states[b] << " look alike";
            }
        }
    }
    // Written after every element, since EXPECT failures don't stop the loop. The sheet is
    // therefore there to look at even when states look alike.
    skin_compiler::WritePngFile(sheet, vo::testing::ArtifactPath("aqua_skin_states.png"));
}

// Each added part must differ clearly from the blank (above 0.5). Its darkest pixel must also stay
// above a brightness of 120.
TEST_F(AquaSkinStates, AddedPartsDrawInsteadOfThePlainLook) {
    const struct {
        const char* Part;
        TSize Size;
        std::function<void(TVoSkinFile&, vcl::TCanvas&, const TRect&)> Draw;
    } cases[] = {
        {"header background",
         {120, 20},
         [](TVoSkinFile& t, vcl::TCanvas& c, const TRect& r) {
             // The header info holds only the rectangle.
             t.HeaderDraw(qhscHeader, c, TvoHeaderInfo{{r}}, "default");
         }},
        {"tool-bar separator",
         {8, 22},
         [](TVoSkinFile& t, vcl::TCanvas& c, const TRect& r) {
             t.ToolDrawItem(qtscToolBar, c, TvoToolItemInfo{r, qticSeparator, mtidsNormal},
                            "default");
         }},
        {"vertical tool-bar grip",
         {22, 8},
         [](TVoSkinFile& t, vcl::TCanvas& c, const TRect& r) {
             t.ToolDrawItem(qtscToolBar, c, TvoToolItemInfo{r, qticGripperVert, mtidsNormal},
                            "default");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Part);
        const auto drawn = Drawn(c.Size, kWindow, [&](vcl::TCanvas& canvas, const TRect& r) {
            c.Draw(m_Theme, canvas, r);
        });
        const auto blank = Drawn(c.Size, kWindow, [](vcl::TCanvas&, const TRect&) {});
        EXPECT_GT(MeanDifference(*drawn, *blank), 0.5);
        // Light art in the skin's colours, not the plain theme's dark outline.
        int darkest = 255;
        for (int y = 0; y < c.Size.cy; ++y) {
            for (int x = 0; x < c.Size.cx; ++x) {
                darkest = std::min(darkest, Luma(drawn->GetPixel(x, y)));
            }
        }
        EXPECT_GT(darkest, 120);
    }
    // The tool-bar grip of a vertical bar runs across: dots along its middle row, none at the
    // ends of a column.
    const auto grip = Drawn({22, 8}, kWindow, [&](vcl::TCanvas& canvas, const TRect& r) {
        m_Theme.ToolDrawItem(qtscToolBar, canvas, TvoToolItemInfo{r, qticGripperVert, mtidsNormal},
                             "default");
    });
    int marked = 0;
    for (int x = 0; x < 22; ++x) {
        // Counts any pixel not exactly kWindow, so even a faint tint counts as a mark.
        marked += grip->GetPixel(x, 3) != kWindow ? 1 : 0;
    }
    EXPECT_GT(marked, 8);
}

// Three buttons on two backdrops make six drawings. Both values go into the trace, so a failure
// names the pair.
TEST_F(AquaSkinStates, ExplorerBarButtonsReadOnTheWindowAndOnTheCaption) {
    for (const TvoBarButtonClass button : {qbbcUp, qbbcDown, qbbcClose}) {
        for (const TvoColor backdrop : {kWindow, kPanelCaption}) {
            SCOPED_TRACE(static_cast<int>(button));
            SCOPED_TRACE(backdrop);
            const auto drawn = Drawn({16, 16}, backdrop, [&](vcl::TCanvas& c, const TRect& r) {
                m_Theme.BarDrawButton(qbscExplorerBar, c, TvoBarButtonInfo{r, button, qbbdsNormal},
                                      "default");
            });
            // A light plate stands out from the caption and a dark glyph from the plate.
            int lightest = 0;
            int darkest = 255;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    lightest = std::max(lightest, Luma(drawn->GetPixel(x, y)));
                    darkest = std::min(darkest, Luma(drawn->GetPixel(x, y)));
                }
            }
            EXPECT_GT(lightest - Luma(kPanelCaption), 60);
            EXPECT_GT(Luma(kWindow) - darkest, 120);
        }
    }
}

// The first drawing, at 50,50, is wiped by the second Clear. Any pixel outside cell afterwards can
// only come from the mixed drawing.
TEST_F(AquaSkinStates, ARadioButtonDrawnWholeFollowsItsRectangle) {
    // A mixed radio button has no mark of its own: the whole object is drawn, and its marks
    // must come with it rather than stay where an earlier drawing left them.
    auto surface = std::make_unique<TvoBitmap>();
    surface->SetSize(80, 80);
    surface->Clear(kWindow);
    m_Theme.CheckDraw(qcscRadioButton, *surface->Canvas(),
                      TvoCheckInfo{{50, 50, 67, 67}, qcdsCheckedNormal}, "default");
    surface->Clear(kWindow);
    const TRect cell{5, 5, 22, 22};
    m_Theme.CheckDraw(qcscRadioButton, *surface->Canvas(), TvoCheckInfo{cell, qcdsMixedNormal},
                      "default");
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x) {
            if (surface->GetPixel(x, y) == kWindow) {
                continue;
            }
            // Half-open test: for cell 5,5,22,22, columns and rows 5 through 21 count as inside.
            const bool in = x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom;
            (in ? inside : outside) += 1;
        }
    }
    // More than 100 of the cell's 17 * 17 = 289 pixels must be drawn, and nothing may land outside
    // it.
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

} // namespace
} // namespace aqua_test
