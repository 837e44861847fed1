// The screen's density: VO_SCALE and published densities read as dots per inch, anything
// malformed or absurd ignored, and the core's device caps answering what the backend learnt.
#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/screen_density.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/windowing/backend_host.h"
#include "platform/win/windowing/paint.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// nullopt marks text that must be rejected.
struct TextCase {
    const char* text;
    std::optional<int> density;
};

// A scale is multiplied by 96: 1.25 gives 120, 0.5 gives 48 and 8 gives 768. Surrounding
// whitespace is accepted, while zero, values outside 0.5..8, signs, exponents, commas, repeated
// points, inf, nan and overflowing digits are rejected.
TEST(ScreenDensity, ScaleFactorsReadAsDotsPerInch) {
    const TextCase cases[] = {
        {"1", 96},
        {"1.25", 120},
        {"1.5", 144},
        {"2", 192},
        {" 2\n", 192},
        {"1.75", 168},
        {"0.5", 48},
        {"8", 768},
        {"1.0000", 96},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"0", std::nullopt},
        {"0.4", std::nullopt},
        {"8.5", std::nullopt},
        {"-2", std::nullopt},
        {"+2", std::nullopt},
        {"2x", std::nullopt},
        {"1,5", std::nullopt},
        {"1.2.3", std::nullopt},
        {".", std::nullopt},
        {"1e1", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"99999999999999999999999999999999", std::nullopt},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(backend::DensityOfScale(c.text), c.density) << '"' << c.text << '"';
    }
}

// Fractions round, so 96.5 becomes 97. The accepted values in these rows run from 48 to 768, and a
// unit suffix or hex form is rejected.
TEST(ScreenDensity, PublishedDensitiesReadAsDotsPerInch) {
    const TextCase cases[] = {
        {"192", 192},           {"96", 96},         {"96.5", 97},          {"144.0", 144},
        {"120 ", 120},          {"48", 48},         {"768", 768},          {"47", std::nullopt},
        {"769", std::nullopt},  {"", std::nullopt}, {"-96", std::nullopt}, {"96dpi", std::nullopt},
        {"0x60", std::nullopt},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(backend::DensityOfDpi(c.text), c.density) << '"' << c.text << '"';
    }
}

// A scale that reads wins over the published density. An unset or unreadable scale falls back to
// the published value, and to 96 when there is none. For example, "1.5" with 192 gives 144, and
// "big" with 120 gives 120.
TEST(ScreenDensity, TheUsersScaleWinsOverThePublishedDensityWhenItReads) {
    struct Case {
        const char* scale;
        std::optional<int> published;
        int density;
    };
    const Case cases[] = {
        {nullptr, std::nullopt, 96}, {nullptr, 192, 192},     {"2", std::nullopt, 192},
        {"1.5", 192, 144},           {"1", 192, 96},          {"big", 120, 120},
        {"", std::nullopt, 96},      {"0", std::nullopt, 96},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(backend::ChooseDensity(c.scale, c.published), c.density)
            << (c.scale != nullptr ? c.scale : "(unset)");
    }
}

// Device caps are asked of the backend in use; each test runs in its own process, so the first
// one to ask may choose the screen.
TEST(ScreenDensity, DeviceCapsAnswerTheScreensDensity) {
    constexpr int kDensity = 144;
    // The density can be chosen only once per process, so a backend already installed at another
    // density means the test is skipped.
    auto* installed = backend_host::InstalledBackend();
    if (installed == nullptr) {
        ASSERT_TRUE(backend_host::UseBackend(std::make_unique<backend::HeadlessBackend>(
            backend::HeadlessBackend::kDefaultWidth, backend::HeadlessBackend::kDefaultHeight,
            kDensity)));
    } else if (installed->PixelsPerInch() != kDensity) {
        GTEST_SKIP() << "another test chose the screen in this process";
    }
    const win::HDC screen = win::GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    // Both axes must report the installed density of 144.
    EXPECT_EQ(win::GetDeviceCaps(screen, win::LOGPIXELSX), kDensity);
    EXPECT_EQ(win::GetDeviceCaps(screen, win::LOGPIXELSY), kDensity);
    win::ReleaseDC(nullptr, screen);
}

TEST(ScreenDensity, TheInMemoryScreenKeepsItsDensityWithinBounds) {
    // The constructor clamps out-of-range densities: 5000 comes back as the upper limit and 0 as
    // the lower.
    const backend::HeadlessBackend tooDense(640, 480, 5000);
    const backend::HeadlessBackend tooSparse(640, 480, 0);
    EXPECT_EQ(tooDense.PixelsPerInch(), backend::kMostPixelsPerInch);
    EXPECT_EQ(tooSparse.PixelsPerInch(), backend::kLeastPixelsPerInch);
}

} // namespace
