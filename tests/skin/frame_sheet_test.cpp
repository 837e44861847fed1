// Window frames drawn by the skin-file theme as the skinned frame draws them, active and
// inactive, with hot and pressed caption buttons; the sheet is kept as a picture of the build.
#include "tests/skin/frame_sheet.h"
#include "tests/skin/skin_file_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vo {
namespace {

using namespace vo::testing;

TEST(FrameSheet, FramesWithCaptionButtonsInEveryState) {
    TDefaultFilterKeeper filter;
    std::unique_ptr<TVoSkinFile> theme = LoadThemeSkin();
    ASSERT_NE(theme, nullptr);
    const TvoWindowButtons buttons{qwbSysMenu, qwbClose, qwbMax, qwbMin};
    const std::vector<TFrameShot> shots = {
        {true, buttons, qwbClose, qwbdsHot, "Active, close hot"},
        {true, buttons, qwbClose, qwbdsPressed, "Active, close pressed"},
        {false, buttons, qwbClose, qwbdsInactive, "Inactive"},
        {true, {qwbClose, qwbMaxRestore, qwbMin}, qwbMin, qwbdsHot, "Maximised"},
    };
    TvoBitmap sheet;
    DrawFrameSheet(*theme, shots, sheet);

    // Close sits at 372 .. 393 of each 400-pixel frame, the maximise button at 350.
    const auto at = [&](int shot, int x, int y) {
        const TRect r = ShotRect(shot);
        return sheet.GetPixel(r.left + x, r.top + y);
    };
    EXPECT_EQ(at(0, 380, 12), kCloseHot);
    EXPECT_EQ(at(1, 380, 12), kCloseDown);
    EXPECT_EQ(at(2, 380, 12), kClose);
    EXPECT_EQ(at(0, 360, 12), kMax);
    EXPECT_EQ(at(3, 360, 12), kRestore);
    EXPECT_EQ(at(0, 335, 12), kMinActive);
    EXPECT_EQ(at(2, 335, 12), kMin);
    EXPECT_EQ(at(0, 200, 1), kTitleActive);
    EXPECT_EQ(at(2, 200, 1), kTitleInactive);
    EXPECT_EQ(at(0, 200, 150), kClientColour);
    EXPECT_EQ(at(0, 2, 150), kEdgeColour);

    const std::string path = ArtifactPath("skin_file_frames.png");
    ASSERT_TRUE(WriteBitmapPng(sheet, path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

} // namespace
} // namespace vo
