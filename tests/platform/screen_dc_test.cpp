// The screen DC: an inverted hollow frame drawn on it shows on the screen over everything and
// goes away when drawn again; anything else drawn there leaves the screen as it was.
#include "platform/win/automation/automation.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/draw.h"
#include "platform/win/gdi/objects.h"
#include "platform/win/windowing/paint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace {

struct FrameCase {
    const char* name;
    int rop2;
    int penStyle;
    int penWidth;
    bool hollow;
    // The frame expected on the screen and its thickness; none: nothing shows.
    std::optional<win::RECT> frame;
    int thickness;
};

class ScreenDc : public ::testing::Test {
protected:
    void SetUp() override { automation::Screen(); }

    // Draws Rectangle(kRect) on the screen DC with the case's pen, ROP and brush.
    static void DrawFrame(const FrameCase& c) {
        const win::HDC dc = win::GetDC(nullptr);
        ASSERT_NE(dc, nullptr);
        const win::HPEN pen = win::CreatePen(c.penStyle, c.penWidth, 0xFFFFFF);
        const win::HBRUSH brush = win::CreateSolidBrush(0x0000FF);
        win::SelectObject(dc, reinterpret_cast<win::HGDIOBJ>(pen));
        win::SelectObject(dc, c.hollow ? win::GetStockObject(win::NULL_BRUSH)
                                       : reinterpret_cast<win::HGDIOBJ>(brush));
        win::SetROP2(dc, c.rop2);
        EXPECT_TRUE(win::Rectangle(dc, kRect.left, kRect.top, kRect.right, kRect.bottom));
        win::ReleaseDC(nullptr, dc);
        win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(pen));
        win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(brush));
    }

    static constexpr win::RECT kRect{300, 200, 420, 290};
};

TEST_F(ScreenDc, AnInvertedHollowFrameShowsOnTheScreenUntilDrawnAgain) {
    const FrameCase cases[] = {
        {"xor, inside frame", win::R2_XORPEN, win::PS_INSIDEFRAME, 2, true, kRect, 2},
        {"not, thin pen", win::R2_NOT, win::PS_SOLID, 1, true, kRect, 1},
        {"xor, wide pen centred on the edge", win::R2_XORPEN, win::PS_SOLID, 3, true,
         win::RECT{kRect.left - 1, kRect.top - 1, kRect.right + 1, kRect.bottom + 1}, 3},
        {"copy pen", win::R2_COPYPEN, win::PS_SOLID, 2, true, std::nullopt, 2},
        {"filled", win::R2_XORPEN, win::PS_SOLID, 2, false, std::nullopt, 2},
        {"no pen", win::R2_XORPEN, win::PS_NULL, 1, true, std::nullopt, 2},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Points on and beside the expected frame (or the rectangle drawn), with whether each
        // is on the frame.
        const win::RECT f = c.frame.value_or(kRect);
        const int t = c.thickness;
        const int midX = (f.left + f.right) / 2;
        const int midY = (f.top + f.bottom) / 2;
        const std::pair<win::POINT, bool> points[] = {
            {{f.left, f.top}, true},        {{f.right - 1, f.bottom - 1}, true},
            {{f.left + t - 1, midY}, true}, {{midX, f.bottom - t}, true},
            {{f.left + t, midY}, false},    {{midX, f.top + t}, false},
            {{f.left - 1, midY}, false},    {{f.right, midY}, false},
            {{midX, midY}, false},
        };
        std::vector<std::uint32_t> before;
        for (const auto& [p, onFrame] : points) {
            before.push_back(automation::ScreenPixel(p));
        }
        DrawFrame(c);
        for (std::size_t i = 0; i < std::size(points); ++i) {
            const auto& [p, onFrame] = points[i];
            const bool inverted = c.frame.has_value() && onFrame;
            EXPECT_EQ(automation::ScreenPixel(p), inverted ? before[i] ^ 0x00FFFFFFu : before[i])
                << p.x << ", " << p.y;
        }
        DrawFrame(c);
        for (std::size_t i = 0; i < std::size(points); ++i) {
            EXPECT_EQ(automation::ScreenPixel(points[i].first), before[i])
                << "drawn again, the frame is gone";
        }
    }
}

} // namespace
