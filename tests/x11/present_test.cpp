// Presented pixels read back from the screen, with and without shared memory.
#include "tests/x11/x11_fixture.h"

#include <array>
#include <random>

namespace x11test {
namespace {

using backend::Rect;

// PresentTest runs every TEST_P twice, with the bool handed to MakeBackend. The instantiation
// below names true "SharedMemory" and false "PutImage", so each screen check covers both ways of
// getting pixels to the server.
class PresentTest : public X11Test, public testing::WithParamInterface<bool> {
protected:
    // Another client's window covers `area` and goes away again; the backend must repaint.
    void CoverAndUncover(const Rect& area) {
        // The cover belongs to the probe connection, a client other than the backend. Its green
        // background lets the assertion after mapping prove that it really lies over the area's
        // top-left corner before it goes away.
        const Window cover = XCreateSimpleWindow(m_Probe, m_Root, area.left, area.top, area.Width(),
                                                 area.Height(), 0, 0, 0x00FF00);
        XMapRaised(m_Probe, cover);
        SyncProbe();
        ASSERT_EQ(ScreenPixel(area.left, area.top), 0x00FF00U);
        // Once the cover is gone, nothing but the backend can restore the window's pixels. The
        // test therefore requires an Exposed event through the backend, then drains the events so
        // they are handled before the caller reads the screen.
        XDestroyWindow(m_Probe, cover);
        SyncProbe();
        ASSERT_TRUE(
            WaitFor([](const backend::Event& e) { return e.kind == backend::EventKind::Exposed; }));
        Drain();
    }

    void SetUp() override {
        X11Test::SetUp();
        // The backend is only built when the base fixture neither skipped the test nor failed
        // fatally, so a broken setup never goes on to construct one.
        if (!IsSkipped() && !HasFatalFailure()) {
            MakeBackend(GetParam());
        }
    }
};

// A fixed seed gives the same pattern on every run, so a failing pixel can be reproduced. The
// count is computed in size_t so width times height is not multiplied as int.
std::vector<std::uint32_t> RandomPixels(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (std::uint32_t& pixel : pixels) {
        // The alpha byte is forced on, so a draw of 0x12345678 becomes the opaque 0xFF345678.
        pixel = static_cast<std::uint32_t>(random()) | 0xFF000000;
    }
    return pixels;
}

std::vector<std::uint32_t> Masked(std::vector<std::uint32_t> pixels) {
    for (std::uint32_t& pixel : pixels) {
        // Screen reads are compared as 0xRRGGBB, so the alpha byte is dropped: 0xFF345678 becomes
        // 0x345678.
        pixel &= 0xFFFFFF;
    }
    return pixels;
}

TEST_P(PresentTest, PresentedPixelsAreOnTheScreen) {
    const Rect bounds{200, 150, 263, 197}; // odd sizes catch stride mistakes
    const backend::TopLevelId id = ShowWindow(bounds, 0x000000);
    const std::vector<std::uint32_t> first = RandomPixels(63, 47, 1);
    // The surface is {data, width, height, stride}. A stride of 63 equals the width here, so rows
    // are packed, and the changed rectangle is the whole surface.
    m_Backend->Present(id, {first.data(), 63, 47, 63}, {0, 0, 63, 47});
    SyncBackend();
    EXPECT_EQ(ReadScreen(bounds), Masked(first));

    // Only the changed rectangle is taken from a surface with a wider stride.
    const int stride = 80;
    // Each row is 80 pixels long, so 17 pixels past the visible 63 must never reach the screen.
    std::vector<std::uint32_t> second = RandomPixels(stride, 47, 2);
    const Rect changed{10, 5, 30, 20};
    m_Backend->Present(id, {second.data(), 63, 47, stride}, changed);
    SyncBackend();
    const std::vector<std::uint32_t> screen = ReadScreen(bounds);
    for (int y = 0; y < 47; ++y) {
        for (int x = 0; x < 63; ++x) {
            const bool inside =
                x >= changed.left && x < changed.right && y >= changed.top && y < changed.bottom;
            const std::uint32_t expected =
                inside ? second[static_cast<std::size_t>(y) * stride + x] : first[y * 63 + x];
            ASSERT_EQ(screen[y * 63 + x], expected & 0xFFFFFF) << x << "," << y;
        }
    }
}

TEST_P(PresentTest, ExposedPartsAreRepaintedFromTheCopy) {
    const Rect bounds{300, 300, 400, 380};
    const backend::TopLevelId id = ShowWindow(bounds, 0x000000);
    const std::vector<std::uint32_t> pixels = RandomPixels(100, 80, 3);
    m_Backend->Present(id, {pixels.data(), 100, 80, 100}, {0, 0, 100, 80});
    SyncBackend();

    // The cover overlaps only the window's lower-right part from (320,320), and no new Present
    // follows, so the uncovered pixels can only come from the backend's retained copy.
    CoverAndUncover({320, 320, 520, 520});
    EXPECT_EQ(ReadScreen(bounds), Masked(pixels));
}

TEST_P(PresentTest, ResizeKeepsWhatBothSizesShare) {
    const backend::TopLevelId id = ShowWindow({100, 100, 140, 130}, 0x123456);
    // The window grows from 40x30 to 80x60 and keeps its origin.
    m_Backend->SetBounds(id, {100, 100, 180, 160});
    Drain();
    CoverAndUncover({90, 90, 200, 200});
    // (110,110) lies inside both sizes and keeps the fill colour. (170,150) exists only in the
    // larger size and is expected black.
    EXPECT_EQ(ScreenPixel(110, 110), 0x123456U);
    EXPECT_EQ(ScreenPixel(170, 150), 0x000000U);
}

INSTANTIATE_TEST_SUITE_P(X11, PresentTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "SharedMemory" : "PutImage";
                         });

TEST_F(X11Test, OutlineDrawnTwiceLeavesTheScreenAsItWas) {
    ShowWindow({100, 100, 300, 300}, 0x336699);
    const Rect area{90, 90, 320, 320};
    // The read area reaches 10 pixels left of and above the window and 20 pixels right of and
    // below it, so pixels outside the window are compared too.
    const std::vector<std::uint32_t> before = ReadScreen(area);
    const Rect outline{120, 130, 260, 240};
    m_Backend->XorOutline(outline, 4);
    SyncBackend();
    const std::vector<std::uint32_t> drawn = ReadScreen(area);
    const auto at = [&area](const std::vector<std::uint32_t>& pixels, int x, int y) {
        // For example, (120,130) maps to (130-90)*230 + (120-90) = 9230, since the area is 230
        // pixels wide.
        return pixels[static_cast<std::size_t>(y - area.top) * area.Width() + (x - area.left)];
    };
    struct Probe {
        int x, y;
        bool inverted;
    };
    // The outline spans 120..259 by 130..239 with a band 4 pixels thick inside that rectangle.
    // (123,200) and (200,236) are the band's innermost pixels and (124,134) the first one past it.
    // (119,130) and (260,239) sit just outside the exclusive edges.
    const std::array probes{
        Probe{120, 130, true},  Probe{123, 200, true},  Probe{259, 239, true},
        Probe{200, 236, true},  Probe{124, 134, false}, Probe{119, 130, false},
        Probe{200, 200, false}, Probe{260, 239, false},
    };
    for (const Probe& probe : probes) {
        const std::uint32_t old = at(before, probe.x, probe.y);
        // Inverted means all 24 colour bits flipped: over the window's 0x336699 the band must read
        // 0xCC9966.
        EXPECT_EQ(at(drawn, probe.x, probe.y), probe.inverted ? (~old & 0xFFFFFF) : old)
            << probe.x << "," << probe.y;
    }
    // Drawing the same outline again must flip the same pixels back, leaving the whole area
    // exactly as it was read before.
    m_Backend->XorOutline(outline, 4);
    SyncBackend();
    EXPECT_EQ(ReadScreen(area), before);
}

} // namespace
} // namespace x11test
