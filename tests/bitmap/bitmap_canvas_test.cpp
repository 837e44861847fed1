/*
 * Tests that a TvoBitmap's VCL canvas draws straight into its 32-bit pixels, and that a
 * half-transparent layer then blends onto another bitmap or a window DC exactly as BlendReference
 * predicts. The CanvasLayer fixture paints the layer through the canvas in SetUp, sets every alpha
 * to 0x80 and lets CheckingAlphaBlend switch blending on, so each TEST_F starts from the same
 * blended layer. Framework TColor values keep red in the low byte, while TvoColor pixels keep red
 * in bits 16 to 23, so kFrameworkRed reads back as 0xFF0000 and kFrameworkBlue as 0x0000FF.
 */
#include "skin/bitmap/Vo_bitmap.h"

#include "platform/vcl/graphics.h"
#include "platform/win/automation/automation.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/messages.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/window.h"

#include <gtest/gtest.h>

namespace vo {
namespace {

// Drops the alpha byte so that only red, green and blue are compared.
TvoColor RgbOf(TvoColor c) {
    return c & 0x00FFFFFF;
}

// The blend every kernel must reproduce: each byte (S * a + D * (256 - a)) >> 8.
TvoColor BlendReference(TvoColor s, TvoColor d) {
    const unsigned a = AlphaOf(s);
    TvoColor result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const unsigned sc = (s >> shift) & 0xFF;
        const unsigned dc = (d >> shift) & 0xFF;
        // Worked example: red 0x80FF0000 over green 0xFF00FF00 gives alpha (128 * 128 + 255 * 128)
        // >> 8 = 191 = 0xBF, red and green 127 = 0x7F and blue 0, which is the 0xBF7F7F00 checked
        // below. The alpha byte goes through the same formula as the colours.
        result |= ((sc * a + dc * (256 - a)) >> 8) << shift;
    }
    return result;
}

constexpr int kLayerWidth = 24;
constexpr int kLayerHeight = 16;
constexpr vcl::TColor kFrameworkRed = 0x0000FF;
constexpr vcl::TColor kFrameworkBlue = 0xFF0000;
constexpr vcl::TColor kFrameworkWhite = 0xFFFFFF;

// A red layer with a blue one-pixel frame and a white "H" in it, drawn through the bitmap's
// canvas, then made half transparent.
class CanvasLayer : public ::testing::Test {
protected:
    void SetUp() override {
        m_Layer.SetSize(kLayerWidth, kLayerHeight);
        vcl::TCanvas* canvas = m_Layer.Canvas();
        canvas->Brush()->SetColor(kFrameworkRed);
        canvas->Pen()->SetColor(kFrameworkBlue);
        // The pen draws the one-pixel blue outline and the brush fills the inside red, which
        // OnFrame and the interior checks rely on.
        canvas->Rectangle(0, 0, kLayerWidth, kLayerHeight);
        canvas->Font()->SetColor(kFrameworkWhite);
        // A negative height asks for a character height of 12 pixels, following the GDI font
        // convention.
        canvas->Font()->SetHeight(-12);
        // A clear brush keeps TextOut from painting a background box, so pixels in m_TextBox that
        // the glyph misses stay red.
        canvas->Brush()->SetStyle(vcl::bsClear);
        canvas->TextOut(6, 1, "H");
        // The box is measured with the same font, so InTextBox covers every pixel the glyph can
        // touch.
        m_TextBox = {6, 1, 6 + canvas->TextWidth("H"), 1 + canvas->TextHeight("H")};
        m_Layer.SetAlpha(0x80);
        // Every alpha is now 0x80, strictly between 0 and 0xFF, which is what makes
        // CheckingAlphaBlend turn blending on; the first test asserts this.
        m_Layer.CheckingAlphaBlend();
    }

    // What the canvas must have put at (x, y), before the alpha was set; 0 where the text may
    // be (checked separately).
    [[nodiscard]] bool OnFrame(int x, int y) const {
        return x == 0 || y == 0 || x == kLayerWidth - 1 || y == kLayerHeight - 1;
    }
    [[nodiscard]] bool InTextBox(int x, int y) const {
        return x >= m_TextBox.left && x < m_TextBox.right && y >= m_TextBox.top &&
               y < m_TextBox.bottom;
    }

    TvoBitmap m_Layer;
    // Filled in SetUp from the measured text extent; left and top are inclusive and right and
    // bottom exclusive, as InTextBox tests them.
    win::RECT m_TextBox{};
};

TEST_F(CanvasLayer, ShapesAndTextLandInTheBitmapsPixels) {
    ASSERT_TRUE(m_Layer.AlphaBlend());
    int textPixels = 0;
    for (int y = 0; y < kLayerHeight; ++y) {
        for (int x = 0; x < kLayerWidth; ++x) {
            const TvoColor p = m_Layer.GetPixel(x, y);
            EXPECT_EQ(AlphaOf(p), 0x80) << x << "," << y;
            if (OnFrame(x, y)) {
                EXPECT_EQ(RgbOf(p), 0x0000FFu) << x << "," << y;
            } else if (!InTextBox(x, y)) {
                EXPECT_EQ(RgbOf(p), 0xFF0000u) << x << "," << y;
            } else if (RgbOf(p) != 0xFF0000u) {
                // Glyph pixels go from red towards white: red stays full.
                EXPECT_EQ(RedOf(p), 0xFF) << x << "," << y;
                // Red blended towards white raises green and blue by the same amount, so they stay
                // equal while red is already full.
                EXPECT_EQ(GreenOf(p), BlueOf(p)) << x << "," << y;
                ++textPixels;
            }
        }
    }
    // More than eight changed pixels shows that a glyph was really drawn, not just a stray pixel.
    EXPECT_GT(textPixels, 8);
}

TEST_F(CanvasLayer, BlendsOntoAnotherBitmapThroughItsCanvas) {
    TvoBitmap target;
    target.SetSize(kLayerWidth + 4, kLayerHeight + 4);
    target.Clear(0xFF00FF00);
    // Layer pixel (0, 0) lands at target (2, 3); the same 2 and 3 offsets appear in inside and in
    // the GetPixel lookups.
    m_Layer.Draw(target.Canvas(), 2, 3);
    for (int y = 0; y < target.Height(); ++y) {
        for (int x = 0; x < target.Width(); ++x) {
            const bool inside = x >= 2 && y >= 3 && x < 2 + kLayerWidth && y < 3 + kLayerHeight;
            const TvoColor expected =
                inside ? BlendReference(m_Layer.GetPixel(x - 2, y - 3), 0xFF00FF00) : 0xFF00FF00;
            EXPECT_EQ(target.GetPixel(x, y), expected) << x << "," << y;
        }
    }
    // Red at 128 over green, exactly.
    EXPECT_EQ(target.GetPixel(2 + kLayerWidth - 3, 3 + kLayerHeight - 3), 0xBF7F7F00u);
}

TEST_F(CanvasLayer, BlendsOntoAWindowDC) {
    automation::Screen();
    // The static lambda registers the window class only once per process, so running the test
    // again doesn't fail on a second registration.
    static const bool registered = [] {
        win::WNDCLASSA wc;
        wc.lpfnWndProc = win::DefWindowProcA;
        wc.lpszClassName = "BitmapCanvasTestWindow";
        return win::RegisterClassA(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    const win::HWND window = win::CreateWindowExA(0, "BitmapCanvasTestWindow", "Bitmap canvas test",
                                                  win::WS_POPUP | win::WS_VISIBLE, 40, 30, 40, 30,
                                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    automation::RunUntilIdle();

    const win::HDC dc = win::GetDC(window);
    ASSERT_NE(dc, nullptr);
    const win::RECT client{0, 0, 40, 30};
    win::HBRUSH blue = win::CreateSolidBrush(win::RGB(0, 0, 255));
    win::FillRect(dc, &client, blue);
    // The brush is deleted once FillRect has used it. The blue fill is 0xFF0000FF in TvoColor
    // terms, the destination passed to BlendReference.
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(blue));
    m_Layer.Draw(dc, 5, 7);

    const auto expected = [&](int x, int y) -> TvoColor {
        const bool inside = x >= 5 && y >= 7 && x < 5 + kLayerWidth && y < 7 + kLayerHeight;
        // Only RGB is compared because a window DC pixel has no alpha. For example, the red
        // interior over blue gives 0x7F007F.
        return inside ? RgbOf(BlendReference(m_Layer.GetPixel(x - 5, y - 7), 0xFF0000FF))
                      : 0x0000FFu;
    };
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            // COLORREF is 0x00BBGGRR.
            EXPECT_EQ(FromRGB(win::GetPixel(dc, x, y)) & 0x00FFFFFF, expected(x, y))
                << x << "," << y;
        }
    }
    win::ReleaseDC(window, dc);
    // What the screen shows once the change is presented.
    automation::RunUntilIdle();
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            EXPECT_EQ(automation::WindowPixel(window, x, y), expected(x, y)) << x << "," << y;
        }
    }
    // Red at 128 over blue.
    EXPECT_EQ(automation::WindowPixel(window, 5 + kLayerWidth - 3, 7 + kLayerHeight - 3),
              0x7F007Fu);
    win::ReleaseDC(window, dc);
    win::DestroyWindow(window);
    automation::RunUntilIdle();
}

TEST(TvoBitmapCanvas, FollowsTheDCAcrossResizes) {
    TvoBitmap b;
    vcl::TCanvas* canvas = b.Canvas();
    // No surface yet: the canvas refuses.
    EXPECT_THROW(canvas->FillRect({0, 0, 1, 1}), vcl::EInvalidOperation);
    // The canvas was fetched before any surface existed; once SetSize creates one, the same canvas
    // object draws into it.
    b.SetSize(2, 2);
    canvas->Brush()->SetColor(kFrameworkRed);
    canvas->FillRect({0, 0, 2, 2});
    EXPECT_EQ(RgbOf(b.GetPixel(1, 1)), 0xFF0000u);
    b.SetSize(3, 1);
    // Resizing replaces the surface but keeps the canvas: Canvas() returns the same pointer and
    // its Handle follows the new DC.
    EXPECT_EQ(b.Canvas(), canvas);
    EXPECT_EQ(canvas->Handle(), b.DC());
    canvas->FillRect({2, 0, 3, 1});
    EXPECT_EQ(RgbOf(b.GetPixel(2, 0)), 0xFF0000u);
    // Pixel (1, 0) was red before the resize; reading 0 shows that the new 3 x 1 surface starts
    // cleared and doesn't keep the old pixels.
    EXPECT_EQ(b.GetPixel(1, 0), 0u);
}

} // namespace
} // namespace vo
