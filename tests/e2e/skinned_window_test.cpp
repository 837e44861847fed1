// The window in its embedded skin, through whole upgrades: it starts in "Aqua" with the skin the
// build made, and its pictures before and after a complete upgrade match the references; with
// the theme item emptied no theme is chosen, the window keeps its plain looks and an upgrade
// still completes.
#include "tests/e2e/scene.h"
#include "tests/support/reference_pictures.h"

#include <gtest/gtest.h>

#include <ostream>

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kPhonePort = 65;
constexpr std::size_t kImageSize = 4'409'453;
constexpr const char* kCompleteBox = "Upgrade Complete.          ";

struct DressCase {
    const char* name; // also the stem of the pictures
    bool emptied;
    const char* theme; // of the Stylist and of the link; empty for none
    const char* item;  // name, tag and bytes of the stored item
    const char* drawsWith;
};

void PrintTo(const DressCase& c, std::ostream* os) {
    *os << c.name;
}

fs::path Artifact(const std::string& name) {
    return fs::path(VO_ARTIFACT_DIR) / ("e2e_" + name + ".png");
}

class SkinnedWindowTest : public ::testing::TestWithParam<DressCase> {};

TEST_P(SkinnedWindowTest, WearsItsStoredThemeAndLooksAsItsReferencesAroundAnUpgrade) {
    const DressCase& c = GetParam();
    const std::string before = std::string(c.name) + "_before";
    const std::string after = std::string(c.name) + "_after";
    fs::create_directories(VO_ARTIFACT_DIR);
    for (const std::string& shot : {before, after}) {
        fs::remove(Artifact(shot)); // a picture of an earlier run would pass for this one's
    }
    Scene scene;
    const auto image = scene.WriteImage(kImageSize);
    auto options = scene.LoaderOptions(kPhonePort);
    options.regionalCode = 7;
    scene.AddLoader(options);

    const ChildResult child = scene.Run([&](Driver& d) {
        if (c.emptied) {
            d.EmptyThemeItem();
        }
        d.ReportSkin().Shoot(Artifact(before)).PressUpgrade().WaitBox().Shoot(Artifact(after));
        d.AnswerBox().PressQuit();
    });

    EXPECT_TRUE(child.exited);
    EXPECT_EQ(child.exitCode, 0);
    EXPECT_EQ(child.Last("error"), "");
    EXPECT_EQ(child.Last("stylist-state"), "2,0,0,0");
    EXPECT_EQ(child.Last("current-theme"), c.theme);
    EXPECT_EQ(child.Last("link-theme"), c.theme);
    EXPECT_EQ(child.Last("item"), c.item);
    EXPECT_EQ(child.Last("draws-with"), c.drawsWith);
    EXPECT_EQ(child.All("box"), std::vector<std::string>{kCompleteBox});
    EXPECT_TRUE(scene.Outcome().Complete()) << scene.Outcome().ending;
    EXPECT_TRUE(scene.Outcome().image == image);

    EXPECT_EQ(child.All("shot"),
              (std::vector<std::string>{Artifact(before).string(), Artifact(after).string()}));
    for (const std::string& shot : {before, after}) {
        EXPECT_EQ(pictures::CompareWithReference(Artifact(shot),
                                                 fs::path(VO_REFERENCE_DIR) / (shot + ".png")),
                  "");
    }
}

TEST_P(SkinnedWindowTest, TheFramesCloseButtonEndsTheUtility) {
    const DressCase& c = GetParam();
    Scene scene;
    scene.WriteImage(kImageSize);
    const ChildResult child = scene.Run([&](Driver& d) {
        if (c.emptied) {
            d.EmptyThemeItem();
        }
        d.PressFrameClose();
    });
    EXPECT_EQ(child.Last("error"), "");
    EXPECT_NE(child.Last("close-button"), "0x0");
    ASSERT_GT(child.TimeOf("pressed close"), 0);
    EXPECT_TRUE(child.exited);
    EXPECT_EQ(child.exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Dresses, SkinnedWindowTest,
    ::testing::Values(DressCase{"aqua", false, "Aqua", "Aqua 0 built-skin",
                                "frame link, pane current, buttons current current"},
                      DressCase{"plain", true, "", "(empty) 0 other-bytes",
                                "frame none, pane none, buttons none none"}),
    [](const ::testing::TestParamInfo<DressCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace e2e
