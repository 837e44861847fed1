// TImageList: masked images drawn enabled and greyed, and its stored form.
#include "platform/vcl/filer.h"
#include "platform/vcl/imglist.h"
#include "platform/win/gdi/user_draw.h"
#include "platform/win/system/sys_colors.h"
#include "tests/vcl/graphics_test_support.h"

#include <gtest/gtest.h>

using namespace vcl;
using graphics_test::Fill;
using graphics_test::Picture;

namespace {

// GetSysColor returns the same 0x00BBGGRR layout as TColor, so a plain cast is enough to compare
// it with pixels.
TColor sysColor(int index) {
    return static_cast<TColor>(win::GetSysColor(index));
}

class ImageList : public testing::Test {
protected:
    // The list is built with 3 x 3 images, so a 6-pixel-wide strip splits into exactly two images.
    ImageList() : list(nullptr, 3, 3) {
        // Two 3 x 3 images side by side on a lime key: a red plus, then a white-and-blue bar.
        Fill(strip, 6, 3, clLime);
        // A plus shape, red at the centre column and the centre row of the first 3 x 3 cell.
        for (auto [x, y] : {std::pair{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}}) {
            strip.Canvas()->SetPixels(x, y, clRed);
        }
        // In the second cell these are local pixels (0,2) and (1,2), the bottom row.
        strip.Canvas()->SetPixels(3, 2, clWhite);
        strip.Canvas()->SetPixels(4, 2, clBlue);
    }

    [[nodiscard]] static std::string picture(const TBitmap& bitmap) {
        // Yellow is never in an image, so '.' marks every pixel the mask left untouched.
        return Picture(bitmap, {{clYellow, '.'},
                                {clRed, 'R'},
                                {clBlue, 'B'},
                                {clWhite, 'W'},
                                {clLime, 'G'},
                                {clBlack, 'k'}});
    }
    // The greyed look in the classic scheme's shadow and highlight colours.
    [[nodiscard]] static std::string greyed(const TBitmap& bitmap) {
        return Picture(bitmap, {{clYellow, '.'},
                                {sysColor(win::COLOR_BTNSHADOW), 's'},
                                {sysColor(win::COLOR_BTNHIGHLIGHT), 'h'}});
    }

    TImageList list;
    TBitmap strip;
};

TEST_F(ImageList, AddMaskedSplitsTheStripAndDrawsThroughTheMask) {
    // AddMasked returns the index of the first image it adds, and the whole strip yields two
    // images.
    EXPECT_EQ(list.AddMasked(&strip, clLime), 0);
    EXPECT_EQ(list.Count(), 2);
    TBitmap target;
    Fill(target, 8, 4, clYellow);
    list.Draw(target.Canvas(), 0, 0, 0);
    // Image 1 is drawn at (4,1), so its bottom row lands on target row 3 at columns 4 and 5.
    list.Draw(target.Canvas(), 4, 1, 1);
    list.Draw(target.Canvas(), 4, 1, 7); // outside the list: nothing
    EXPECT_EQ(picture(target), ".R......\n"
                               "RRR.....\n"
                               ".R......\n"
                               "....WB..\n");
}

TEST_F(ImageList, DisabledImagesAreEmbossedInShadowAndHighlight) {
    ASSERT_NE(sysColor(win::COLOR_BTNSHADOW), sysColor(win::COLOR_BTNHIGHLIGHT));
    list.AddMasked(&strip, clLime);
    TBitmap target;
    Fill(target, 5, 4, clYellow);
    // A disabled draw paints the silhouette in the highlight colour one pixel right and down, then
    // in the shadow colour on top. The plus at (1,0) therefore gets its highlight at (2,1), which
    // the shadow covers, and shows h only where it does not.
    list.Draw(target.Canvas(), 0, 0, 0, false);
    EXPECT_EQ(greyed(target), ".s...\n"
                              "sss..\n"
                              ".shh.\n"
                              "..h..\n");
    // Light pixels are not part of the silhouette: only the blue one of the bar shows.
    Fill(target, 5, 4, clYellow);
    // The white pixel is dropped from the silhouette. The blue one at (1,2) gives shadow there and
    // highlight at (2,3).
    list.Draw(target.Canvas(), 0, 0, 1, false);
    EXPECT_EQ(greyed(target), ".....\n"
                              ".....\n"
                              ".s...\n"
                              "..h..\n");
}

TEST_F(ImageList, AddWithAMaskBitmapAndGetBitmap) {
    TBitmap mask;
    Fill(mask, 3, 3, clBlack);
    mask.Canvas()->SetPixels(0, 0, clWhite); // this pixel lets the background through
    TBitmap image;
    Fill(image, 3, 3, clBlue);
    EXPECT_EQ(list.Add(&image, &mask), 0);
    // Without a mask bitmap, every pixel of the added image is opaque.
    EXPECT_EQ(list.Add(&image, nullptr), 1);
    TBitmap target;
    Fill(target, 3, 3, clYellow);
    list.Draw(target.Canvas(), 0, 0, 0);
    EXPECT_EQ(picture(target), ".BB\nBBB\nBBB\n");
    list.Draw(target.Canvas(), 0, 0, 1);
    EXPECT_EQ(picture(target), "BBB\nBBB\nBBB\n");

    TBitmap copy;
    list.GetBitmap(0, &copy);
    // GetBitmap returns the stored colour image, where the masked pixel reads as black rather than
    // as the blue of the source.
    EXPECT_EQ(picture(copy), "kBB\nBBB\nBBB\n");
    // Only indices 0 and 1 exist, so 2 is refused.
    EXPECT_THROW(list.GetBitmap(2, &copy), EInvalidOperation);

    TBitmap narrow;
    Fill(narrow, 2, 3, clBlue);
    // An image whose width does not match the list's 3 is refused.
    EXPECT_THROW(list.Add(&narrow, nullptr), EInvalidOperation);
    list.Delete(0);
    EXPECT_EQ(list.Count(), 1);
    list.SetWidth(4);
    EXPECT_EQ(list.Count(), 0) << "a new size empties the list";
}

TEST_F(ImageList, AddIconScalesItAndKeepsItsMask) {
    // A 6 x 6 icon: blue with its top-left 3 x 3 quarter masked out.
    TBitmap colour;
    Fill(colour, 6, 6, clBlue);
    TBitmap mask;
    Fill(mask, 6, 6, clBlack);
    mask.Canvas()->Brush()->SetColor(clWhite);
    mask.Canvas()->FillRect(Rect(0, 0, 3, 3));
    colour.Canvas()->Brush()->SetColor(clBlack);
    colour.Canvas()->FillRect(Rect(0, 0, 3, 3));
    win::ICONINFO info;
    info.hbmColor = colour.Handle();
    info.hbmMask = mask.Handle();
    TIcon icon;
    // The colour bitmap is black where the mask is white, which is the usual pairing for a masked
    // icon built with CreateIconIndirect.
    icon.SetHandle(win::CreateIconIndirect(&info));
    ASSERT_EQ(icon.Width(), 6);

    EXPECT_EQ(list.AddIcon(&icon), 0);
    TBitmap target;
    Fill(target, 3, 3, clYellow);
    list.Draw(target.Canvas(), 0, 0, 0);
    // The 6 x 6 icon is scaled to the list's 3 x 3. Its masked 3 x 3 quarter shows as the
    // transparent top-left 2 x 2, and the rest stays blue.
    EXPECT_EQ(picture(target), "..B\n..B\nBBB\n");
}

// Comparing drawn results checks both colours and masks after the round trip, not only the count
// and size.
TEST_F(ImageList, StoredFormRoundTripsThroughTheFiler) {
    list.SetName("ImageList1");
    list.AddMasked(&strip, clLime);
    TMemoryStream stream;
    WriteComponentRes(stream, list);
    stream.SetPosition(0);
    TImageList copy(nullptr);
    ReadComponentRes(stream, copy);
    EXPECT_EQ(copy.Width(), 3);
    EXPECT_EQ(copy.Height(), 3);
    ASSERT_EQ(copy.Count(), 2);
    TBitmap a;
    TBitmap b;
    for (int i = 0; i < 2; ++i) {
        Fill(a, 3, 3, clYellow);
        Fill(b, 3, 3, clYellow);
        list.Draw(a.Canvas(), 0, 0, i);
        copy.Draw(b.Canvas(), 0, 0, i);
        EXPECT_EQ(picture(a), picture(b)) << i;
    }
}

TEST_F(ImageList, CorruptStoredDataIsRefusedAndChangesNothing) {
    list.AddMasked(&strip, clLime);
    TMemoryStream good;
    // WriteData gives the raw image data, without the component wrapper, so single bytes can be
    // changed at known offsets.
    list.WriteData(good);
    const std::vector<std::uint8_t> bytes(good.Bytes().begin(), good.Bytes().end());
    const auto spoiled = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> copy = bytes;
        copy[at] = value;
        return copy;
    };
    // Each case either truncates the data or changes one byte of its header, using the offsets
    // that WriteData produced above.
    const std::vector<std::vector<std::uint8_t>> cases = {
        {bytes.begin(), bytes.begin() + 19}, // header cut short
        {bytes.begin(), bytes.end() - 1},    // last mask byte missing
        spoiled(0, 'X'),                     // signature
        spoiled(4, 2),                       // version
        spoiled(11, 0x40),                   // count far beyond the data
        spoiled(15, 0x40),                   // width beyond the limit
        spoiled(16, 0),                      // height 0 (low byte of 3)
    };
    for (const auto& data : cases) {
        TMemoryStream stream;
        stream.WriteBuffer(data.data(), static_cast<std::int64_t>(data.size()));
        stream.SetPosition(0);
        EXPECT_THROW(list.ReadData(stream), EReadError);
        // A refused read must keep the list's two images and its width of 3, so nothing is
        // replaced until the whole input has been accepted.
        EXPECT_EQ(list.Count(), 2);
        EXPECT_EQ(list.Width(), 3);
    }
}

} // namespace
