// TCanvas drawing onto a TBitmap, checked pixel by pixel.
#include "tests/vcl/graphics_test_support.h"

#include <gtest/gtest.h>

using namespace vcl;
using graphics_test::At;
using graphics_test::Picture;

namespace {

class CanvasOnBitmap : public testing::Test {
protected:
    // Every test starts from an 8 x 6 white bitmap, and the canvas used is the bitmap's own.
    CanvasOnBitmap() { graphics_test::Fill(bitmap, 8, 6, clWhite); }

    // Renders the bitmap as text rows with one character per pixel for the four colours used.
    [[nodiscard]] std::string picture() const {
        return Picture(bitmap, {{clWhite, '.'}, {clRed, 'R'}, {clBlue, 'B'}, {clLime, 'G'}});
    }
    TCanvas& canvas() { return *bitmap.Canvas(); }

    TBitmap bitmap;
};

TEST_F(CanvasOnBitmap, FillFrameAndRectangleUseBrushAndPen) {
    canvas().Brush()->SetColor(clRed);
    // Rectangles exclude their right and bottom edges, so FillRect(1, 1, 4, 3) fills columns 1-3,
    // rows 1-2. FrameRect draws a one-pixel border in the brush colour around columns 4-7, rows
    // 1-4.
    canvas().FillRect(Rect(1, 1, 4, 3));
    canvas().Brush()->SetColor(clBlue);
    canvas().FrameRect(Rect(4, 1, 8, 5));
    EXPECT_EQ(picture(), "........\n"
                         ".RRRBBBB\n"
                         ".RRRB..B\n"
                         "....B..B\n"
                         "....BBBB\n"
                         "........\n");

    graphics_test::Fill(bitmap, 8, 6, clWhite);
    canvas().Pen()->SetColor(clLime);
    canvas().Brush()->SetColor(clRed);
    // Rectangle outlines with the pen and fills with the brush. With bsClear the second one keeps
    // its inside white. Its left edge at column 4 touches the first one's right edge at column 3.
    canvas().Rectangle(0, 0, 4, 4);
    canvas().Brush()->SetStyle(bsClear);
    canvas().Rectangle(4, 1, 8, 5);
    EXPECT_EQ(picture(), "GGGG....\n"
                         "GRRGGGGG\n"
                         "GRRGG..G\n"
                         "GGGGG..G\n"
                         "....GGGG\n"
                         "........\n");
}

TEST_F(CanvasOnBitmap, LinesStopBeforeTheEndPointAndMoveThePen) {
    canvas().Pen()->SetColor(clBlue);
    canvas().MoveTo(1, 1);
    // The line from (1, 1) to (6, 1) colours columns 1-5. The next line starts at (6, 1), so the
    // corner pixel comes from it, and its end point (6, 4) stays white. The polyline from (0, 5)
    // to (3, 5) colours columns 0-2.
    canvas().LineTo(6, 1);
    EXPECT_EQ(canvas().PenPos(), Point(6, 1));
    canvas().LineTo(6, 4);
    canvas().Polyline({Point(0, 5), Point(3, 5)});
    EXPECT_EQ(picture(), "........\n"
                         ".BBBBBB.\n"
                         "......B.\n"
                         "......B.\n"
                         "........\n"
                         "BBB.....\n");
}

TEST_F(CanvasOnBitmap, PixelsReadAndWriteAndAreInvalidOutside) {
    canvas().SetPixels(2, 3, clRed);
    EXPECT_EQ(canvas().Pixels(2, 3), clRed);
    EXPECT_EQ(At(bitmap, 2, 3), clRed);
    // Column 8 is one past the last column, and reading there returns CLR_INVALID.
    EXPECT_EQ(canvas().Pixels(8, 0), static_cast<TColor>(win::CLR_INVALID));
    canvas().SetPixels(-1, 0, clRed); // ignored
    EXPECT_EQ(canvas().Pixels(0, 0), clWhite);
}

TEST_F(CanvasOnBitmap, ClipRectLimitsEveryDrawing) {
    // Sets the clip directly on the device context, and ClipRect reads it back. FillRect and
    // SetPixels at (0, 0) are both limited to columns 2-4, rows 1-3.
    win::IntersectClipRect(canvas().Handle(), 2, 1, 5, 4);
    EXPECT_EQ(canvas().ClipRect(), Rect(2, 1, 5, 4));
    canvas().Brush()->SetColor(clRed);
    canvas().FillRect(Rect(0, 0, 8, 6));
    canvas().SetPixels(0, 0, clBlue);
    EXPECT_EQ(picture(), "........\n"
                         "..RRR...\n"
                         "..RRR...\n"
                         "..RRR...\n"
                         "........\n"
                         "........\n");
}

TEST_F(CanvasOnBitmap, AllDrawingFiresChangingAndChanged) {
    std::string log;
    // Each drawing call fires OnChanging before it draws and OnChange after it. MoveTo fires
    // neither.
    canvas().SetOnChanging([&](TObject*) { log += '<'; });
    canvas().SetOnChange([&](TObject*) { log += '>'; });
    canvas().FillRect(Rect(0, 0, 1, 1));
    canvas().LineTo(2, 2);
    canvas().MoveTo(0, 0); // moves, does not draw
    EXPECT_EQ(log, "<><>");
}

TEST(Canvas, WithoutAContextRaises) {
    TCanvas canvas;
    // A TCanvas with no handle raises both when the handle is asked for and when a drawing needs
    // it.
    EXPECT_THROW((void)canvas.Handle(), EInvalidOperation);
    EXPECT_THROW(canvas.FillRect(Rect(0, 0, 1, 1)), EInvalidOperation);
}

TEST(Canvas, BorrowedContextIsLeftToItsOwner) {
    TBitmap target;
    graphics_test::Fill(target, 4, 4, clWhite);
    {
        TCanvas canvas;
        // The canvas only borrows the bitmap's context, so destroying it leaves the context with
        // the bitmap.
        canvas.SetHandle(target.Canvas()->Handle());
        canvas.Brush()->SetColor(clBlue);
        canvas.FillRect(Rect(0, 0, 2, 2));
    }
    // The owner's context still works, with its own brush selected again.
    target.Canvas()->Brush()->SetColor(clRed);
    // The bitmap canvas's own brush is selected again, so this fill is red while the borrowed
    // canvas's blue stays at (0, 0).
    target.Canvas()->FillRect(Rect(2, 2, 4, 4));
    EXPECT_EQ(At(target, 0, 0), clBlue);
    EXPECT_EQ(At(target, 3, 3), clRed);
}

// Text is drawn with a real face, so its exact pixels are not fixed; these tests check where ink
// lands and in which colour.
class CanvasText : public testing::Test {
protected:
    // Each text test starts on an 80 x 30 white bitmap with a 14-pixel character height in blue.
    // The brush is bsClear, so only glyph pixels change.
    CanvasText() {
        graphics_test::Fill(bitmap, 80, 30, clWhite);
        canvas().Font()->SetName("DejaVu Sans");
        canvas().Font()->SetHeight(-14);
        canvas().Font()->SetColor(clBlue);
        canvas().Brush()->SetStyle(bsClear);
    }
    TCanvas& canvas() { return *bitmap.Canvas(); }

    // Bounding box of the pixels that are not white, and whether all of them are `color`.
    TRect ink(TColor color, bool& onlyThatColor) const {
        // The box starts inverted, with left at the width and right at 0, so it stays empty when
        // no pixel is inked. Each non-white pixel widens it, with right and bottom exclusive.
        TRect box{bitmap.Width(), bitmap.Height(), 0, 0};
        onlyThatColor = true;
        for (int y = 0; y < bitmap.Height(); ++y) {
            for (int x = 0; x < bitmap.Width(); ++x) {
                const TColor c = At(bitmap, x, y);
                if (c == clWhite) {
                    continue;
                }
                onlyThatColor = onlyThatColor && c == color;
                box = TRect{std::min<int>(box.left, x), std::min<int>(box.top, y),
                            std::max<int>(box.right, x + 1), std::max<int>(box.bottom, y + 1)};
            }
        }
        return box;
    }
    // Counts exact matches only, so pixels blended toward white are not counted.
    [[nodiscard]] int count(TColor color) const {
        int n = 0;
        for (int y = 0; y < bitmap.Height(); ++y) {
            for (int x = 0; x < bitmap.Width(); ++x) {
                n += At(bitmap, x, y) == color ? 1 : 0;
            }
        }
        return n;
    }

    TBitmap bitmap;
};

TEST_F(CanvasText, TextOutDrawsInTheFontColourWithinItsExtent) {
    const TSize extent = canvas().TextExtent("Hi");
    EXPECT_GT(extent.cx, 4);
    // A height of -14 asks for 14-pixel characters. The cell also includes leading, so it is at
    // least 14 pixels high.
    EXPECT_GE(extent.cy, 14);
    EXPECT_EQ(canvas().TextWidth("Hi"), extent.cx);
    EXPECT_EQ(canvas().TextHeight("Hi"), extent.cy);

    canvas().TextOut(10, 5, "Hi");
    EXPECT_GT(count(clBlue), 10) << "solid glyph stems reach the full colour";
    bool onlyBlue = false;
    const TRect box = ink(clBlue, onlyBlue);
    EXPECT_GE(box.left, 10);
    EXPECT_GE(box.top, 5);
    EXPECT_LE(box.right, 10 + extent.cx);
    EXPECT_LE(box.bottom, 5 + extent.cy);
    // TextOut moves the pen to x plus the text width and keeps y.
    EXPECT_EQ(canvas().PenPos(), Point(10 + extent.cx, 5));
}

TEST_F(CanvasText, ChangingTheSelectedFontTakesEffect) {
    canvas().TextOut(2, 2, "I");
    canvas().Font()->SetColor(clRed);
    // Changes the font after it has already been used on the canvas. A character height of 20
    // gives a cell taller than 20.
    canvas().Font()->SetHeight(-20);
    EXPECT_GT(canvas().TextHeight("I"), 20);
    graphics_test::Fill(bitmap, 80, 30, clWhite);
    canvas().Brush()->SetStyle(bsClear);
    canvas().TextOut(2, 2, "I");
    // The refill removed all earlier blue, so any red must come from the second TextOut in the new
    // font.
    EXPECT_EQ(count(clBlue), 0);
    EXPECT_GT(count(clRed), 10);
}

TEST_F(CanvasText, OpaqueTextFillsItsCellWithTheBrush) {
    canvas().Brush()->SetStyle(bsSolid);
    canvas().Brush()->SetColor(clLime);
    canvas().TextOut(0, 0, "Hi");
    const TSize extent = canvas().TextExtent("Hi");
    // With bsSolid the whole extent, from (0, 0) to (cx - 1, cy - 1), is filled with the brush
    // colour. The pixel just past the extent stays white.
    EXPECT_EQ(At(bitmap, 0, 0), clLime);
    EXPECT_EQ(At(bitmap, extent.cx - 1, extent.cy - 1), clLime);
    EXPECT_EQ(At(bitmap, extent.cx + 1, 0), clWhite);
}

TEST_F(CanvasText, TextRectClipsToItsRectangle) {
    // The text starts at x = 8, left of the rectangle that runs from 10 to 14, yet ink appears
    // only inside that rectangle.
    canvas().TextRect(Rect(10, 0, 14, 30), 8, 5, "WWWW");
    bool onlyBlue = false;
    const TRect box = ink(clBlue, onlyBlue);
    EXPECT_GT(count(clBlue), 0);
    EXPECT_GE(box.left, 10);
    EXPECT_LE(box.right, 14);
}

TEST_F(CanvasText, FormattedTextRectMeasuresOrAligns) {
    TRect measured = Rect(0, 0, 200, 0);
    // tfCalcRect sets the rectangle to the text's size and draws nothing.
    canvas().TextRect(measured, "Hello",
                      TTextFormat{TTextFormats::tfCalcRect, TTextFormats::tfSingleLine});
    EXPECT_EQ(measured.right - measured.left, canvas().TextWidth("Hello"));
    EXPECT_EQ(measured.bottom - measured.top, canvas().TextHeight("Hello"));
    EXPECT_EQ(count(clWhite), 80 * 30) << "measuring draws nothing";

    TRect right = Rect(0, 0, 80, 30);
    // Right-aligned and vertically centred in 80 x 30, the ink starts no further left than 80
    // minus the text width and leaves the top row clear.
    canvas().TextRect(right, "Hi",
                      TTextFormat{TTextFormats::tfRight, TTextFormats::tfSingleLine,
                                  TTextFormats::tfVerticalCenter});
    bool onlyBlue = false;
    const TRect box = ink(clBlue, onlyBlue);
    EXPECT_GE(box.left, 80 - canvas().TextWidth("Hi"));
    EXPECT_GT(box.top, 0);
}

TEST(TextFormat, MapsToDrawTextFlags) {
    // An empty set maps to 0. Each format maps to the matching DrawText flag, and the flags are
    // combined with bitwise OR.
    EXPECT_EQ(TextFormatToFlags({}), 0u);
    EXPECT_EQ(TextFormatToFlags({TTextFormats::tfCenter, TTextFormats::tfVerticalCenter,
                                 TTextFormats::tfSingleLine, TTextFormats::tfEndEllipsis}),
              win::DT_CENTER | win::DT_VCENTER | win::DT_SINGLELINE | win::DT_END_ELLIPSIS);
    EXPECT_EQ(TextFormatToFlags({TTextFormats::tfCalcRect, TTextFormats::tfWordBreak,
                                 TTextFormats::tfNoPrefix, TTextFormats::tfRight}),
              win::DT_CALCRECT | win::DT_WORDBREAK | win::DT_NOPREFIX | win::DT_RIGHT);
}

} // namespace
