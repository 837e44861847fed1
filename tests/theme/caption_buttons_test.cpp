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

TEST(CaptionButtons, IconsWithoutAButtonHaveNoRow) {
    EXPECT_EQ(CaptionButtonOfIcon(qbiTop), nullptr);
    EXPECT_EQ(CaptionButtonOfIcon(qbiCustom), nullptr);
    EXPECT_EQ(CaptionButtonOfPart(qwhtCaption), nullptr);
    EXPECT_EQ(CaptionButtonOfClass(qwbTopmost), nullptr);
    EXPECT_EQ(CaptionButtonOfCommand(win::SC_RESTORE), nullptr);
}

} // namespace
} // namespace vo
