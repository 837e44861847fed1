// The caption-button table is looked up by each of its keys, so a row that repeats another's
// key would be shadowed, and a gap in the drawing order would leave a button undrawn.
#include "skin/theme/caption_buttons.h"

#include <gtest/gtest.h>

#include <set>

namespace vo {
namespace {

TEST(CaptionButtons, EveryKeyFindsItsOwnRow) {
    for (const TVoCaptionButton& row : kCaptionButtons) {
        SCOPED_TRACE(static_cast<int>(row.icon));
        EXPECT_EQ(CaptionButtonOfIcon(row.icon), &row);
        EXPECT_EQ(CaptionButtonOfPart(row.part), &row);
        EXPECT_EQ(CaptionButtonOfClass(row.button), &row);
        EXPECT_EQ(CaptionButtonOfClass(row.restoreButton), &row);
        EXPECT_EQ(CaptionButtonOfCommand(row.command), &row);
        // Commands travel in WM_SYSCOMMAND, whose low four bits are the platform's.
        EXPECT_EQ(row.command & 0xF, 0U);
    }
}

TEST(CaptionButtons, DrawOrderTakesEveryRowOnce) {
    const TVoCaptionButtonOrder& order = CaptionButtonsInDrawOrder();
    std::set<const TVoCaptionButton*> seen(order.begin(), order.end());
    EXPECT_EQ(seen.size(), kCaptionButtons.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i]->drawOrder, static_cast<int>(i));
    }
    // The frame paints close first, then the system menu, then the others.
    EXPECT_EQ(order[0]->icon, qbiClose);
    EXPECT_EQ(order[1]->icon, qbiSystemMenu);
}

TEST(CaptionButtons, StripPlacesTakeEveryRowOnceWithTheSystemMenuAtTheLeft) {
    const TVoCaptionButtonOrder& order = CaptionButtonsRightToLeft();
    std::set<const TVoCaptionButton*> seen(order.begin(), order.end());
    EXPECT_EQ(seen.size(), kCaptionButtons.size());
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        EXPECT_EQ(order[i]->stripPlace, static_cast<int>(i));
    }
    EXPECT_EQ(order.back()->stripPlace, kStripLeftEnd);
    EXPECT_EQ(order.back()->icon, qbiSystemMenu);
    // From the right end: close, maximize, minimize, as the platform's frame has them.
    EXPECT_EQ(order[0]->icon, qbiClose);
    EXPECT_EQ(order[1]->icon, qbiMaximize);
    EXPECT_EQ(order[2]->icon, qbiMinimize);
}

TEST(CaptionButtons, EveryActionFindsItsRowAndTheRestoreSymbolFollowsTheState) {
    for (const TVoCaptionButton& row : kCaptionButtons) {
        SCOPED_TRACE(static_cast<int>(row.icon));
        if (row.reading.action != nullptr) {
            EXPECT_EQ(CaptionButtonOfAction(row.reading.action), &row);
            EXPECT_EQ(CaptionButtonOfAction(row.reading.onAction), &row);
            EXPECT_NE(row.reading.platformStyle, 0U);
        }
        if (row.platformSymbol != kNoSymbol) {
            EXPECT_EQ(PlatformSymbolOf(row, false), row.platformSymbol);
            EXPECT_EQ(PlatformSymbolOf(row, true), win::DFCS_CAPTIONRESTORE);
        } else {
            EXPECT_EQ(PlatformSymbolOf(row, true), kNoSymbol);
        }
    }
    EXPECT_EQ(CaptionButtonOfAction("restore")->icon, qbiMaximize);
    EXPECT_EQ(CaptionButtonOfAction("roll-up"), nullptr);
    EXPECT_EQ(CaptionButtonOfAction(""), nullptr);
}

TEST(CaptionButtons, IconsWithoutAButtonHaveNoRow) {
    EXPECT_EQ(CaptionButtonOfIcon(qbiTop), nullptr);
    EXPECT_EQ(CaptionButtonOfIcon(qbiCustom), nullptr);
    EXPECT_EQ(CaptionButtonOfPart(qwhtCaption), nullptr);
    EXPECT_EQ(CaptionButtonOfClass(qwbTopmost), nullptr);
    EXPECT_EQ(CaptionButtonOfCommand(win::SC_RESTORE), nullptr);
}

} // namespace
} // namespace vo
