// The window's labels and the pane's rule lines as a person sees them, skinned and plain: each
// label's caption whole in a proportional face of the pane's family, nothing of a box around it,
// and the rows of triangles at the pane's top and bottom each on one line.
#include "tests/e2e/scene.h"

#include <gtest/gtest.h>

#include <ostream>

namespace e2e {
namespace {

constexpr std::size_t kImageSize = 4'409'453;
// Fifteen pairs of black up- and down-pointing triangles.
const std::string kRule = [] {
    std::string rule;
    for (int i = 0; i < 15; ++i) {
        rule += "\xE2\x96\xB2\xE2\x96\xBC";
    }
    return rule;
}();

struct Dress {
    const char* name;
    bool emptied;
};

void PrintTo(const Dress& d, std::ostream* os) {
    *os << d.name;
}

class WindowLabelsTest : public ::testing::TestWithParam<Dress> {};

TEST_P(WindowLabelsTest, LabelsShowWholeCaptionsWithoutABoxAndTheRulesStayOnOneLine) {
    Scene scene;
    scene.WriteImage(kImageSize);
    const ChildResult child = scene.Run([&](Driver& d) {
        if (GetParam().emptied) {
            d.EmptyThemeItem();
        }
        d.ReportLabels().ReportPaneRows().PressQuit();
    });
    EXPECT_EQ(child.Last("error"), "");
    EXPECT_EQ(child.Last("pane-face"), "Liberation Sans");
    EXPECT_EQ(child.All("label-face"), (std::vector<std::string>{"Label1 Liberation Sans Narrow",
                                                                 "Label4 Liberation Sans Narrow"}));
    EXPECT_EQ(child.All("label-fits"), (std::vector<std::string>{"Label1 1", "Label4 1"}));
    EXPECT_EQ(child.All("label-box"), (std::vector<std::string>{"Label1 0", "Label4 0"}));
    EXPECT_EQ(child.Last("pane-first"), kRule);
    EXPECT_EQ(child.Last("pane-last"), kRule);
}

INSTANTIATE_TEST_SUITE_P(Dresses, WindowLabelsTest,
                         ::testing::Values(Dress{"aqua", false}, Dress{"plain", true}),
                         [](const ::testing::TestParamInfo<Dress>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace e2e
