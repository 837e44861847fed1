// System metrics at the screen's density: the classic look's lengths scaled as the interface
// scales them for a density-aware process, counts and the screen's own size left alone.
#include "platform/backend/headless/headless_backend.h"
#include "platform/win/system/system.h"
#include "platform/win/windowing/backend_host.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace win;

struct MetricCase {
    int index;
    const char* name;
    int at96, at144, at192;
};

constexpr MetricCase kCases[] = {
    {SM_CXVSCROLL, "SM_CXVSCROLL", 16, 24, 32},
    {SM_CYHSCROLL, "SM_CYHSCROLL", 16, 24, 32},
    {SM_CYCAPTION, "SM_CYCAPTION", 19, 29, 38},
    {SM_CXBORDER, "SM_CXBORDER", 1, 2, 2},
    {SM_CXFRAME, "SM_CXFRAME", 4, 6, 8},
    {SM_CXEDGE, "SM_CXEDGE", 2, 3, 4},
    {SM_CXICON, "SM_CXICON", 32, 48, 64},
    {SM_CYSMICON, "SM_CYSMICON", 16, 24, 32},
    {SM_CXSIZE, "SM_CXSIZE", 18, 27, 36},
    {SM_CXMENUCHECK, "SM_CXMENUCHECK", 13, 20, 26},
    {SM_CXMINTRACK, "SM_CXMINTRACK", 112, 168, 224},
    {SM_CXDRAG, "SM_CXDRAG", 4, 6, 8},
    {SM_CXSCREEN, "SM_CXSCREEN", 1280, 1280, 1280},
    {SM_CYSCREEN, "SM_CYSCREEN", 1024, 1024, 1024},
    {SM_CMOUSEBUTTONS, "SM_CMOUSEBUTTONS", 3, 3, 3},
    {SM_CMONITORS, "SM_CMONITORS", 1, 1, 1},
    {SM_CXMAXTRACK, "SM_CXMAXTRACK", 1292, 1298, 1304},
    {SM_CYMAXIMIZED, "SM_CYMAXIMIZED", 1002, 1006, 1010},
    {-1, "unknown", 0, 0, 0},
};

TEST(SystemMetrics, LengthsFollowTheScreensDensityAndCountsDoNot) {
    for (const int density : {96, 144, 192}) {
        // Each test runs in its own process with no window, so the screen may change.
        ASSERT_TRUE(backend_host::UseBackend(std::make_unique<backend::HeadlessBackend>(
            backend::HeadlessBackend::kDefaultWidth, backend::HeadlessBackend::kDefaultHeight,
            density)));
        for (const MetricCase& c : kCases) {
            const int expected = density == 96 ? c.at96 : density == 144 ? c.at144 : c.at192;
            EXPECT_EQ(GetSystemMetrics(c.index), expected) << c.name << " at " << density;
        }
    }
}

} // namespace
