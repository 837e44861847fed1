// The density an X desktop publishes (Xft.dpi in the resource database) and VO_SCALE over it.
#include "tests/x11/x11_fixture.h"

// After GoogleTest: X's macros (None, Bool, Status) would hide names it uses.
#include "platform/backend/x11/x11_density.h"

#include <optional>

namespace x11test {
namespace {

struct ResourceCase {
    const char* resources;
    std::optional<int> density;
};

TEST(XftDpi, ReadFromTheResourceDatabasesText) {
    const ResourceCase cases[] = {
        {"Xft.dpi: 192\n", 192},
        {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting: 1\n", 144},
        {"Xft.dpi: 96.5", 97},
        {"Xft.dpi: 120\nXft.dpi: 192\n", 192}, // the last line for a name wins
        {"*dpi: 120\n", 120},                  // a loose binding matches as it does for Xft
        {"Xcursor.size: 48\n", std::nullopt},
        {"", std::nullopt},
        {"Xft.dpi:\n", std::nullopt},
        {"Xft.dpi: lots\n", std::nullopt},
        {"Xft.dpi: -192\n", std::nullopt},
        {"Xft.dpi: 100000\n", std::nullopt},
        {"Xft.dpi 192\n", std::nullopt},
        {"!Xft.dpi: 192\n", std::nullopt},
        {"Xft.dpi: 192\\\n0\n", std::nullopt}, // a continued line makes 1920
        {"\xff\xfe: \x01\nXft.dpi: 144", 144},
        {"  Xft.dpi \t:\t192  \n", 192},
        // Between different entries the resource manager's precedence decides, not the order.
        {"Xft.dpi: 144\n*dpi: 120\n", 144},
        {"*dpi: 120\nXft.Dpi: 144\n", 144},     // a matched first level beats an elided one
        {"Xft.Dpi: 120\nXft.?: 144\n", 120},    // a class beats "?"
        {"Xft*dpi: 120\n*Xft.dpi: 144\n", 120}, // a tight binding beats a loose one, leftmost first
        {"?.dpi: 100\nXft*dpi: 110\n", 110},    // a name beats "?" before bindings count
        {"Xft.dpi.size: 120\nXft: 144\n", std::nullopt},
        {"Xft..dpi: 120\nXft.dpi.: 144\n.Xft.dpi: 168\n", 168},
    };
    for (const ResourceCase& c : cases) {
        EXPECT_EQ(backend::x11::XftDpiOf(c.resources), c.density) << c.resources;
    }
    EXPECT_EQ(backend::x11::XftDpiOf(nullptr), std::nullopt);
}

class DisplayDensity : public X11Test {
protected:
    void SetUp() override {
        if (!XvfbServer::HasXrdb()) {
            GTEST_SKIP() << "xrdb is not installed";
        }
        X11Test::SetUp();
    }
    void TearDown() override {
        X11Test::TearDown();
        if (s_Server && s_Server->Running()) {
            static_cast<void>(s_Server->LoadResources(""));
        }
    }

    [[nodiscard]] static int DensityOfNewBackend(const char* scaleOverride) {
        backend::X11Options options;
        options.displayName = s_Server->Name();
        options.scaleOverride = scaleOverride;
        const std::unique_ptr<backend::Backend> backend = backend::CreateX11Backend(options);
        return backend ? backend->PixelsPerInch() : -1;
    }
};

TEST_F(DisplayDensity, TheBackendTakesXftDpiFromTheDisplayAndVoScaleOverIt) {
    ASSERT_TRUE(s_Server->LoadResources("Xft.dpi: 192\n"));
    EXPECT_EQ(DensityOfNewBackend(nullptr), 192);
    EXPECT_EQ(DensityOfNewBackend("1.5"), 144);
    EXPECT_EQ(DensityOfNewBackend("nonsense"), 192);

    ASSERT_TRUE(s_Server->LoadResources("Xft.antialias: 1\n"));
    EXPECT_EQ(DensityOfNewBackend(nullptr), 96);
    EXPECT_EQ(DensityOfNewBackend("1.25"), 120);
}

} // namespace
} // namespace x11test
