// The skinned button's presets, glyph and layout: each Kind's caption, modal result, default flag
// and two-cell glyph; the cell count a glyph's shape gives; where the glyph goes beside the
// caption; how a glyph is greyed; the caption font's size adjustment; and a stored description
// naming "TVoButton" read back with its values.
#include "tests/controls/button_fixture.h"

#include "platform/vcl/filer.h"
#include "platform/vcl/object_text.h"

namespace vo::controls_test {
namespace {

constexpr std::uint32_t kRed = 0xFF0000;
constexpr vcl::TColor kOliveKey = 0x008080; // the toolkit's olive, the glyph's corner colour

// Adds a maker for test glyphs and a counter of one colour over the button's interior.
class ButtonGlyphTest : public ButtonTest {
protected:
    // A glyph of `cells` 16 x 16 cells, each an olive square with a red middle.
    static std::unique_ptr<vcl::TBitmap> RedGlyph(int cells) {
        auto glyph = std::make_unique<vcl::TBitmap>();
        // Each cell is 16 x 16, so three cells give 48 x 16. The red middle spans 4 to 11 both
        // ways, which is 8 x 8 = 64 pixels per cell.
        glyph->SetSize(16 * cells, 16);
        vcl::TCanvas& canvas = *glyph->Canvas();
        canvas.Brush()->SetColor(kOliveKey);
        canvas.FillRect({0, 0, 16 * cells, 16});
        canvas.Brush()->SetColor(vcl::clRed);
        for (int i = 0; i < cells; ++i) {
            canvas.FillRect({16 * i + 4, 4, 16 * i + 12, 12});
        }
        return glyph;
    }

    [[nodiscard]] TPixelBox Pixels(std::uint32_t colour) const {
        // The 5-pixel margin keeps the frame lines out. With no face, each pixel is compared with
        // the button's colour.
        return CaptionPixels({5, 5, kWidth - 5, kHeight - 5}, colour, nullptr);
    }
};

TEST_P(ButtonGlyphTest, EachKindPresetsCaptionResultDefaultAndATwoCellGlyph) {
    struct TCase {
        TBitBtnKind kind;
        const char* caption;
        vcl::TModalResult result;
        bool isDefault;
    };
    const TCase cases[] = {
        {bkOK, "OK", vcl::mrOk, true},
        {bkCancel, "Cancel", vcl::mrCancel, false},
        {bkHelp, "&Help", vcl::mrNone, false},
        {bkYes, "&Yes", vcl::mrYes, true},
        {bkNo, "&No", vcl::mrNo, false},
        {bkClose, "&Close", vcl::mrNone, false},
        {bkAbort, "Abort", vcl::mrAbort, false},
        {bkRetry, "&Retry", vcl::mrRetry, false},
        {bkIgnore, "&Ignore", vcl::mrIgnore, false},
        {bkAll, "&All", mrAll, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.caption);
        // Going through bkCustom first makes every SetKind start from the same kind rather than
        // from the previous case's kind.
        m_Button->SetKind(bkCustom);
        m_Button->SetKind(c.kind);
        EXPECT_EQ(m_Button->Caption(), c.caption);
        EXPECT_EQ(m_Button->ModalResult(), c.result);
        EXPECT_EQ(m_Button->Default(), c.isDefault);
        EXPECT_EQ(m_Button->NumGlyphs(), 2);
        const vcl::TBitmap& glyph = *m_Button->Glyph();
        ASSERT_EQ(glyph.Width(), 32);
        ASSERT_EQ(glyph.Height(), 16);
        // Normal cell in colour, disabled cell only grey and white, both on the olive key.
        auto pixel = [&glyph](int x, int y) {
            // Reads each scan line as 32-bit pixels and drops the top byte, so the check relies on
            // a 32-bit glyph bitmap.
            return static_cast<const std::uint32_t*>(glyph.ScanLine(y))[x] & 0xFFFFFF;
        };
        // The bottom-left corner is taken as the key colour.
        const std::uint32_t key = pixel(0, 15);
        EXPECT_EQ(key, ScreenRgb(kOliveKey));
        int drawn = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                drawn += pixel(x, y) != key ? 1 : 0;
                const std::uint32_t disabled = pixel(16 + x, y);
                EXPECT_TRUE(disabled == key || disabled == 0x808080 || disabled == 0xFFFFFF);
                // Every drawn pixel of the normal cell must be grey at the same spot in the
                // disabled cell, and the disabled cell may have grey nowhere else.
                EXPECT_EQ(pixel(x, y) != key, disabled == 0x808080) << x << "," << y;
            }
        }
        // Keeps a nearly empty glyph from passing the checks above without drawing anything.
        EXPECT_GT(drawn, 12);
    }
    // Custom keeps what the last kind set.
    m_Button->SetKind(bkCustom);
    EXPECT_EQ(m_Button->Caption(), "&All");
}

TEST_P(ButtonGlyphTest, TheGlyphsShapeGivesTheCellCount) {
    struct TCase {
        int width;
        int height;
        int cells;
    };
    // A 64 x 16 glyph gives four cells and 96 x 16 gives one. 50 x 16 expects three, like the
    // exact 48 x 16 before it. A zero-height glyph expects three, the count the previous case
    // left, so the order of the cases matters.
    const TCase cases[] = {{64, 16, 4}, {96, 16, 1}, {48, 16, 3}, {50, 16, 3}, {16, 0, 3}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.width);
        vcl::TBitmap glyph;
        glyph.SetSize(c.width, c.height);
        m_Button->SetGlyph(&glyph);
        EXPECT_EQ(m_Button->NumGlyphs(), c.cells);
    }
}

TEST_P(ButtonGlyphTest, TheGlyphSitsBesideTheCaptionAsTheLayoutSays) {
    m_Button->SetGlyph(RedGlyph(1).get());
    const std::uint32_t text =
        Aqua() ? ThemeTextColour(qtfButtonTextNormal) : ScreenRgb(m_Button->Font()->Color());
    for (const TButtonLayout layout : {blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom}) {
        SCOPED_TRACE(static_cast<int>(layout));
        // The vertical layouts get 60 pixels of height so the glyph and the caption can stack. The
        // horizontal ones keep kHeight.
        m_Button->SetHeight(layout == blGlyphTop || layout == blGlyphBottom ? 60 : kHeight);
        m_Button->SetLayout(layout);
        vcl::testing::RunUntilIdle();
        const TRect glyphRect = m_Button->GetGlyphRect();
        const TRect captionRect = m_Button->GetCaptionRect();
        // The search covers the full 60-pixel height. Only the glyph is red, so the box is the
        // glyph's red middle.
        const TRect glyph = CaptionPixels({0, 0, kWidth, 60}, kRed, nullptr).box;
        // Caption pixels are those in the text colour that the theme's normal face lacks. With no
        // theme, ThemeFace gives null and the button's colour is used instead.
        const TRect caption = CaptionPixels(captionRect, text, ThemeFace(qbdsNormal).get()).box;
        // The red middle is 8 pixels wide, so this checks that the glyph is drawn at full width
        // and not clipped.
        ASSERT_EQ(glyph.right - glyph.left, 8);
        switch (layout) {
        case blGlyphLeft:
            // Both the layout rectangles and the drawn pixels are checked: the rectangles must
            // touch, and the drawn glyph must lie strictly beside the drawn caption.
            EXPECT_EQ(glyphRect.right, captionRect.left);
            EXPECT_LT(glyph.right, caption.left);
            break;
        case blGlyphRight:
            EXPECT_EQ(glyphRect.left, captionRect.right);
            EXPECT_GT(glyph.left, caption.right);
            break;
        case blGlyphTop:
            EXPECT_EQ(glyphRect.bottom, captionRect.top);
            EXPECT_LT(glyph.bottom, caption.top);
            break;
        case blGlyphBottom:
            EXPECT_EQ(glyphRect.top, captionRect.bottom);
            EXPECT_GT(glyph.top, caption.bottom);
            break;
        }
    }
}

TEST_P(ButtonGlyphTest, AGlyphIsGreyedByLightness) {
    struct TCase {
        const char* name;
        int cells;
        bool blackAndWhite;
        bool enabled;
        bool hovered;
        std::uint32_t middle;
    };
    // Pure red has lightness 0.5: black and white gives 128; the dimmed single cell 25 + 160.
    const TCase cases[] = {
        {"plain", 1, false, true, false, kRed},
        {"black and white", 1, true, true, false, 0x808080},
        {"black and white, hovered", 1, true, true, true, kRed},
        {"one cell, disabled", 1, false, false, false, 0xB9B9B9},
        {"two cells, disabled: the second cell as it is", 2, false, false, false, kRed},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_Button->SetGlyph(RedGlyph(c.cells).get());
        m_Button->SetBlackAndWhiteGlyph(c.blackAndWhite);
        m_Button->SetEnabled(c.enabled);
        // With the black-and-white option on, the hovered case expects the glyph back in red.
        if (c.hovered) {
            PointerOverButton();
        } else {
            PointerAway();
        }
        vcl::testing::RunUntilIdle();
        const TRect area = m_Button->GetGlyphRect();
        // The middle of the glyph rectangle, moved two pixels left. For a 16-wide rectangle
        // starting at 0 that is x = 6, inside the red square at 4 to 11.
        const int x = area.left + (area.right - area.left) / 2 - 2;
        const int y = area.top + (area.bottom - area.top) / 2;
        EXPECT_EQ(ButtonPixel(x, y), c.middle);
    }
}

TEST_P(ButtonGlyphTest, AnImageListGivesTheGlyphWhileTheIndexIsInside) {
    auto* images = new vcl::TImageList(m_Form, 16, 16); // owned by the form
    images->AddMasked(RedGlyph(1).get(), kOliveKey);
    m_Button->SetImages(images);
    for (const int index : {0, 1, -1}) {
        SCOPED_TRACE(index);
        m_Button->SetImageIndex(index);
        vcl::testing::RunUntilIdle();
        // Only index 0 names an image in this one-image list. Index 1 is past its end and -1 names
        // none, and both expect no red at all.
        EXPECT_EQ(Pixels(kRed).count, index == 0 ? 64 : 0);
    }
    m_Button->SetImageIndex(0);
    // Freeing the list must clear the button's reference to it and leave no glyph drawn.
    images->Free();
    EXPECT_EQ(m_Button->Images(), nullptr);
    vcl::testing::RunUntilIdle();
    EXPECT_EQ(Pixels(kRed).count, 0);
}

TEST_P(ButtonGlyphTest, FontOptionsEnlargeTheCaptionAndItsLayout) {
    // Measures the caption layout with no size change and again with ten points added, repainting
    // before each read.
    m_Button->FontOptions()->SetSizeDelta(0);
    m_Button->Repaint();
    const TRect small = m_Button->GetLayoutRect();
    m_Button->FontOptions()->SetSizeDelta(10);
    m_Button->Repaint();
    const TRect large = m_Button->GetLayoutRect();

    vcl::TBitmap scratch;
    // The 1 x 1 bitmap only supplies a canvas to measure text on.
    scratch.SetSize(1, 1);
    vcl::TFont font;
    // In Aqua mode this is the theme's normal button font, otherwise the button's own font. Either
    // way it gets the same ten points added.
    font.Assign(Aqua() ? CurrentTheme()->Fonts()->GetFontForObject(qtfButtonTextNormal, "default")
                       : m_Button->Font());
    font.SetSize(font.Size() + 10);
    scratch.Canvas()->SetFont(&font);
    const TSize expected = scratch.Canvas()->TextExtent("Upgrade");
    EXPECT_EQ(large.right - large.left, expected.cx);
    EXPECT_EQ(large.bottom - large.top, expected.cy);
    EXPECT_GT(large.bottom - large.top, small.bottom - small.top);
}

TEST_P(ButtonGlyphTest, AStoredDescriptionNamesTheButtonAndKeepsItsValues) {
    RegisterControlClasses();
    auto* stored = new TVoButton(m_Form); // owned by the form
    stored->SetName("Quit");
    stored->SetParent(m_Form);
    stored->SetKind(bkCancel);
    stored->SetCaption("Quit");
    stored->SetLayout(blGlyphTop);
    stored->SetSpacing(7);
    stored->SetThemeObject("Special");
    stored->FontOptions()->SetSizeDelta(10);
    stored->SetGlyph(RedGlyph(3).get());

    vcl::TMemoryStream stream;
    // Writes the component in binary form, then converts it to text to check the class name and
    // that Performance is not written out.
    vcl::WriteComponentRes(stream, *stored);
    const std::string text = vcl::ObjectBinaryToText(
        std::vector<std::uint8_t>(stream.Bytes().begin(), stream.Bytes().end()));
    EXPECT_NE(text.find("object Quit: TVoButton"), std::string::npos) << text;
    EXPECT_EQ(text.find("Performance"), std::string::npos) << text;

    // Rewinds the same stream so the component can be read back.
    stream.SetPosition(0);
    const std::unique_ptr<vcl::TComponent> component = vcl::ReadComponentRes(stream);
    auto* read = dynamic_cast<TVoButton*>(component.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Caption(), "Quit");
    EXPECT_EQ(read->Kind(), bkCancel);
    EXPECT_EQ(read->ModalResult(), vcl::mrCancel);
    EXPECT_EQ(read->Layout(), blGlyphTop);
    EXPECT_EQ(read->Spacing(), 7);
    EXPECT_EQ(read->ThemeObject(), "Special");
    EXPECT_EQ(read->FontOptions()->SizeDelta(), 10);
    // Performance was absent from the stored text, so this is the value a read button has by
    // default.
    EXPECT_EQ(read->Performance(), qmpDoubleBuffer);
    // Three 16-pixel cells make the glyph 48 wide.
    EXPECT_EQ(read->Glyph()->Width(), 48);
    EXPECT_EQ(read->NumGlyphs(), 3);
}

INSTANTIATE_TEST_SUITE_P(Themes, ButtonGlyphTest,
                         ::testing::Values(TThemeMode::Aqua, TThemeMode::None), ModeName);

} // namespace
} // namespace vo::controls_test
