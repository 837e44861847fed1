// The work area a manager without `_NET_WORKAREA` leaves (a tiling manager with a bar): the
// screen less its docks' struts, with struts that would leave nothing, or reach beyond the
// screen, kept from emptying it.
#include <gtest/gtest.h>

// After GoogleTest: X's macros (None, Bool, Status) would hide names it uses.
#include "platform/backend/x11/x11_window_manager.h"

#include <ostream>
#include <vector>

namespace {

using backend::Rect;
using backend::x11::Strut;

struct StrutCase {
    const char* name;
    std::vector<Strut> struts;
    Rect expected;
};

// A case is listed by its name, not by its bytes, which hold addresses that change per build.
void PrintTo(const StrutCase& c, std::ostream* out) {
    *out << c.name;
}

const Rect kScreen{0, 0, 1280, 1024};

const StrutCase kCases[] = {
    {"NoDocks", {}, kScreen},
    {"BarAtTheBottom", {{0, 0, 0, 20}}, {0, 0, 1280, 1004}},
    {"BarAtTheTopAndPanelAtTheLeft", {{0, 0, 24, 0}, {48, 0, 0, 0}}, {48, 24, 1280, 1024}},
    {"TwoBarsAtOneEdgeTakeTheDeeper", {{0, 0, 0, 20}, {0, 0, 0, 30}}, {0, 0, 1280, 994}},
    {"EveryEdge", {{10, 20, 30, 40}}, {10, 30, 1260, 984}},
    {"NegativeStrutIsNone", {{-50, 0, 0, 0}}, kScreen},
    {"StrutsLeavingNothingAreIgnored", {{700, 700, 0, 0}}, kScreen},
    {"StrutWiderThanTheScreenIsIgnored", {{0, 0, 0, 1L << 40}}, kScreen},
};

class StrutsTest : public testing::TestWithParam<StrutCase> {};

TEST_P(StrutsTest, TheWorkAreaIsTheScreenLessTheStruts) {
    const StrutCase& c = GetParam();
    EXPECT_EQ(backend::x11::ScreenLessStruts(kScreen, c.struts), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Docks, StrutsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<StrutCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
