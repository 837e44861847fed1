// TBitmap surfaces and copies between bitmaps: Draw, StretchDraw, CopyRect, colour keys.
#include "platform/win/gdi/user_draw.h"
#include "tests/vcl/graphics_test_support.h"

#include <gtest/gtest.h>

using namespace vcl;
using graphics_test::At;
using graphics_test::Fill;
using graphics_test::Picture;

namespace {

// Maps each colour used here to one character, so that Picture can render a bitmap as text with
// one line per row.
const std::map<TColor, char> legend = {
    {clWhite, '.'}, {clRed, 'R'}, {clBlue, 'B'}, {clLime, 'G'}, {clBlack, 'k'}};

// A 2 x 2 source: red, blue / lime, black.
void makeQuad(TBitmap& quad) {
    // Sets the size before writing pixels, because writes outside the bitmap are ignored.
    quad.SetSize(2, 2);
    quad.Canvas()->SetPixels(0, 0, clRed);
    quad.Canvas()->SetPixels(1, 0, clBlue);
    quad.Canvas()->SetPixels(0, 1, clLime);
    quad.Canvas()->SetPixels(1, 1, clBlack);
}

TEST(Bitmap, ResizingKeepsThePixelsThatFitAndAddsWhite) {
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    makeQuad(bitmap);
    // Resizing to 3 x 1 keeps the top row, R and B, and fills the new third column with white.
    bitmap.SetSize(3, 1);
    EXPECT_EQ(Picture(bitmap, legend), "RB.\n");
    bitmap.SetSize(0, 0);
    EXPECT_TRUE(bitmap.Empty());
    // Negative sizes raise. So does 2^20 x 2^20, which is over a trillion pixels.
    EXPECT_THROW(bitmap.SetSize(-1, 4), EInvalidGraphicOperation);
    EXPECT_THROW(bitmap.SetSize(1 << 20, 1 << 20), EInvalidGraphicOperation);
}

TEST(Bitmap, ScanLinesAreTopDownRowsOf32BitPixels) {
    TBitmap bitmap;
    makeQuad(bitmap);
    // Row 1 is the second row from the top, and its first pixel is lime. The mask drops the top
    // byte of the 32-bit pixel before the colour bytes are compared.
    const auto* row1 = static_cast<const std::uint32_t*>(bitmap.ScanLine(1));
    EXPECT_EQ(row1[0] & 0xFFFFFF, 0x00FF00u);
    // Rows outside 0 to Height - 1 raise instead of returning a pointer.
    EXPECT_THROW((void)bitmap.ScanLine(2), EInvalidGraphicOperation);
    EXPECT_THROW((void)bitmap.ScanLine(-1), EInvalidGraphicOperation);
}

TEST(Bitmap, DrawAndStretchDrawCopyThePixels) {
    TBitmap quad;
    makeQuad(quad);
    TBitmap target;
    Fill(target, 6, 4, clWhite);
    // Draw copies the 2 x 2 quad unscaled to columns 1-2, rows 1-2. StretchDraw maps it onto the 2
    // x 4 rectangle at column 3, so each source row covers two target rows.
    target.Canvas()->Draw(1, 1, &quad);
    target.Canvas()->StretchDraw(Rect(3, 0, 5, 4), &quad);
    EXPECT_EQ(Picture(target, legend), "...RB.\n"
                                       ".RBRB.\n"
                                       ".GkGk.\n"
                                       "...Gk.\n");
}

TEST(Bitmap, CopyRectTakesAPartAndStretchesIt) {
    TBitmap quad;
    makeQuad(quad);
    TBitmap target;
    Fill(target, 4, 3, clWhite);
    // Rectangles exclude their right and bottom edges. The first call copies the single black
    // pixel at (1, 1) to (0, 0). The second stretches the one-pixel-wide column, red over lime,
    // across three columns.
    target.Canvas()->CopyRect(Rect(0, 0, 1, 1), *quad.Canvas(), Rect(1, 1, 2, 2));
    target.Canvas()->CopyRect(Rect(1, 1, 4, 3), *quad.Canvas(), Rect(0, 0, 1, 2));
    EXPECT_EQ(Picture(target, legend), "k...\n"
                                       ".RRR\n"
                                       ".GGG\n");
}

TEST(Bitmap, TransparentBitmapSkipsItsColourKey) {
    TBitmap sprite;
    Fill(sprite, 3, 3, clRed);
    sprite.Canvas()->SetPixels(1, 1, clBlue);
    sprite.Canvas()->SetPixels(2, 0, clLime);
    TBitmap target;

    // tmAuto: the bottom-left pixel (red) is the key.
    sprite.SetTransparent(true);
    // With no fixed key, tmAuto uses the bottom-left pixel as the transparent colour. Drawn at (1,
    // 0), only the lime corner lands, at (3, 0), and the blue centre lands at (2, 1).
    EXPECT_EQ(sprite.TransparentMode(), TTransparentMode::tmAuto);
    EXPECT_EQ(sprite.TransparentColor(), clRed);
    Fill(target, 4, 3, clWhite);
    target.Canvas()->Draw(1, 0, &sprite);
    EXPECT_EQ(Picture(target, legend), "...G\n"
                                       "..B.\n"
                                       "....\n");

    // A fixed key replaces the automatic one.
    sprite.SetTransparentColor(clLime);
    // SetTransparentColor switches the mode to tmFixed. Red is now drawn and only the lime pixel
    // at (2, 0) is skipped.
    EXPECT_EQ(sprite.TransparentMode(), TTransparentMode::tmFixed);
    Fill(target, 4, 3, clWhite);
    target.Canvas()->Draw(0, 0, &sprite);
    EXPECT_EQ(Picture(target, legend), "RR..\n"
                                       "RBR.\n"
                                       "RRR.\n");

    // With transparency off, the key colour is drawn like any other.
    sprite.SetTransparent(false);
    Fill(target, 4, 3, clWhite);
    target.Canvas()->Draw(0, 0, &sprite);
    EXPECT_EQ(At(target, 2, 0), clLime);
}

TEST(Bitmap, AssignMakesAnIndependentCopy) {
    TBitmap quad;
    makeQuad(quad);
    quad.SetPixelFormat(TPixelFormat::pf24bit);
    quad.SetTransparentColor(clBlue);
    TBitmap copy;
    copy.Assign(&quad);
    // Changing the source after Assign leaves the copy's pixels as they were. Pixel format and
    // transparent colour carry over to the copy.
    quad.Canvas()->SetPixels(0, 0, clWhite);
    EXPECT_EQ(Picture(copy, legend), "RB\nGk\n");
    EXPECT_EQ(copy.PixelFormat(), TPixelFormat::pf24bit);
    EXPECT_EQ(copy.TransparentColor(), clBlue);
    // Assigning null empties the bitmap.
    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
}

TEST(Bitmap, DrawingOnTheCanvasReportsAChange) {
    TBitmap bitmap;
    bitmap.SetSize(2, 2);
    int changes = 0;
    bitmap.SetOnChange([&](TObject*) { ++changes; });
    bitmap.Canvas()->FillRect(Rect(0, 0, 1, 1));
    bitmap.SetSize(3, 3);
    // One change comes from FillRect and one from SetSize.
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(bitmap.Modified());
}

TEST(Bitmap, PatternBrushFillsFromTheBitmap) {
    TBitmap pattern;
    Fill(pattern, 8, 8, clRed);
    for (int y = 0; y < 8; ++y) {
        // Blue goes where x and y have the same parity, which makes a checkerboard. Filling from
        // the target's origin gives BRBR over RBRB.
        for (int x = (y % 2); x < 8; x += 2) {
            pattern.Canvas()->SetPixels(x, y, clBlue);
        }
    }
    TBitmap target;
    Fill(target, 4, 2, clWhite);
    target.Canvas()->Brush()->SetBitmap(&pattern);
    target.Canvas()->FillRect(Rect(0, 0, 4, 2));
    EXPECT_EQ(Picture(target, legend), "BRBR\nRBRB\n");
}

TEST(Bitmap, BrushCopyReplacesTheKeyWithTheBrush) {
    TBitmap quad;
    makeQuad(quad);
    TBitmap target;
    Fill(target, 2, 2, clWhite);
    target.Canvas()->Brush()->SetColor(clWhite);
    // Pixels of the key colour, blue, are replaced by the brush colour, white, and all other
    // pixels are copied.
    target.Canvas()->BrushCopy(Rect(0, 0, 2, 2), quad, Rect(0, 0, 2, 2), clBlue);
    EXPECT_EQ(Picture(target, legend), "R.\nGk\n");
}

TEST(Picture, HoldsOneGraphicAndCopiesOnAssign) {
    TPicture picture;
    int changes = 0;
    picture.SetOnChange([&](TObject*) { ++changes; });
    EXPECT_EQ(picture.Graphic(), nullptr);
    // Bitmap() creates a TBitmap when the picture holds no graphic. makeQuad's size and pixel
    // changes reach the picture's OnChange.
    TBitmap* bitmap = picture.Bitmap();
    ASSERT_NE(bitmap, nullptr);
    makeQuad(*bitmap);
    EXPECT_EQ(picture.Width(), 2);
    EXPECT_GT(changes, 1) << "the graphic's changes reach the picture";

    TPicture copy;
    copy.Assign(&picture);
    ASSERT_TRUE(copy.Graphic() != nullptr && copy.Graphic()->Is<TBitmap>());
    // The copy holds its own bitmap rather than sharing the source's graphic.
    EXPECT_NE(copy.Graphic(), picture.Graphic());
    EXPECT_EQ(Picture(*copy.Bitmap(), legend), "RB\nGk\n");

    TIcon* icon = copy.Icon(); // replaces the bitmap
    EXPECT_TRUE(icon->Empty());
    // The new icon is empty, so the picture reports a width of 0.
    EXPECT_EQ(copy.Width(), 0);
    copy.SetGraphic(nullptr);
    EXPECT_EQ(copy.Graphic(), nullptr);
}

TEST(Picture, IsDestroyedWithAGraphicThatHasAHandle) {
    int changes = 0;
    {
        TPicture picture;
        picture.SetOnChange([&](TObject*) { ++changes; });
        // Creating the icon through Icon() and giving it a handle each report one change.
        picture.Icon()->SetHandle(win::CopyIcon(win::LoadIconA(nullptr, win::IDI_APPLICATION)));
        ASSERT_FALSE(picture.Icon()->Empty());
    }
    EXPECT_EQ(changes, 2) << "made and given a handle; destruction does not call back";
}

} // namespace
