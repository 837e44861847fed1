// The real window on a denser screen (VO_SCALE): its description is scaled once when read, so
// the client, every control's place and every font's pixel height are the designed ones times
// the scale, auto-size fits the scaled controls, and the fitted size is the least the window
// can be made.
#include "tests/e2e/scene.h"

#include "firmware/Unit1.h"
#include "platform/vcl/stdctrls.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kImageSize = 4'409'453;

struct Bounds {
    int left, top, right, bottom;
    bool operator==(const Bounds&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Bounds& b) {
    return os << "(" << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom << ")";
}

std::map<std::string, Bounds> ParseBounds(const std::string& record) {
    std::istringstream in(record);
    std::string tag;
    in >> tag;
    std::map<std::string, Bounds> parts;
    std::string name;
    Bounds b{};
    while (in >> name >> b.left >> b.top >> b.right >> b.bottom) {
        parts[name] = b;
    }
    return parts;
}

struct ScaleCase {
    const char* scale; // VO_SCALE
    const char* name;  // the stem of the pictures
    Bounds client, pane, upgrade, quit, label, bar;
    // Pixel heights of the form's font (the buttons' and labels' parent), the pane's and
    // Label1's own; the designed ones are -10, -13 and -12.
    int formFont, paneFont, labelFont;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(WindowScaleTest, TheDescriptionIsScaledOnceAndAutoSizeFitsIt) {
    const ScaleCase& c = GetParam();
    fs::create_directories(VO_ARTIFACT_DIR);
    const fs::path picture =
        fs::path(VO_ARTIFACT_DIR) / ("e2e_scale_" + std::string(c.name) + ".png");
    fs::remove(picture);
    ASSERT_EQ(setenv("VO_SCALE", c.scale, 1), 0);
    Scene scene;
    scene.WriteImage(kImageSize);
    const ChildResult child = scene.Run([&](Driver& d) {
        d.ReportLayout("designed").Shoot(picture);
        d.Then([](Driver& driver) {
            TForm1* form = driver.Form();
            driver.Send("fonts", std::to_string(form->Font()->Height()) + " " +
                                     std::to_string(form->mReceive->Font()->Height()) + " " +
                                     std::to_string(form->Label1->Font()->Height()));
            return true;
        });
        // Smaller than fitted: the window stays at its fitted size.
        d.DragFrame(vo::TvoWindowHitTest::qwhtBottomRight, -150, -150).ReportLayout("shrunk");
        d.PressQuit();
    });
    unsetenv("VO_SCALE");
    EXPECT_EQ(child.Last("error"), "");
    EXPECT_TRUE(child.exited);
    const std::vector<std::string> layouts = child.All("layout");
    ASSERT_EQ(layouts.size(), 2u);
    const auto designed = ParseBounds(layouts[0]);
    EXPECT_EQ(designed.at("client"), c.client);
    EXPECT_EQ(designed.at("pane"), c.pane);
    EXPECT_EQ(designed.at("upgrade"), c.upgrade);
    EXPECT_EQ(designed.at("quit"), c.quit);
    EXPECT_EQ(designed.at("label"), c.label);
    EXPECT_EQ(designed.at("bar"), c.bar);
    EXPECT_EQ(ParseBounds(layouts[1]).at("window"), designed.at("window"));
    EXPECT_EQ(child.Last("fonts"), std::to_string(c.formFont) + " " + std::to_string(c.paneFont) +
                                       " " + std::to_string(c.labelFont));
    EXPECT_TRUE(fs::exists(picture));
}

INSTANTIATE_TEST_SUITE_P(Scales, WindowScaleTest,
                         ::testing::Values(ScaleCase{"1",
                                                     "1x",
                                                     {0, 0, 392, 378},
                                                     {0, 17, 392, 290},
                                                     {0, 297, 184, 338},
                                                     {207, 297, 391, 338},
                                                     {7, 342, 57, 361},
                                                     {0, 360, 391, 378},
                                                     -10,
                                                     -13,
                                                     -12},
                                           // Halves round away from zero, at the edges.
                                           ScaleCase{"1.5",
                                                     "1_5x",
                                                     {0, 0, 588, 567},
                                                     {0, 26, 588, 435},
                                                     {0, 446, 276, 507},
                                                     {311, 446, 587, 507},
                                                     {11, 513, 86, 542},
                                                     {0, 540, 587, 567},
                                                     -15,
                                                     -20,
                                                     -18},
                                           ScaleCase{"2",
                                                     "2x",
                                                     {0, 0, 784, 756},
                                                     {0, 34, 784, 580},
                                                     {0, 594, 368, 676},
                                                     {414, 594, 782, 676},
                                                     {14, 684, 114, 722},
                                                     {0, 720, 782, 756},
                                                     -20,
                                                     -26,
                                                     -24}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace e2e
