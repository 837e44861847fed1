// Fonts, pens and brushes: size conversions, change notification, handles and stored form.
#include "platform/vcl/classes.h"
#include "platform/vcl/graphics.h"
#include "platform/win/system/sys_colors.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

struct SizeCase {
    int height;
    int pixelsPerInch;
    int size;
};

// The expected sizes follow -height * 72 / ppi rounded to nearest. For example, -11 at 96 gives
// 8.25, so 8, and -13 gives 9.75, so 10. Likewise -21 gives 15.75, so 16, and -13 at 120 gives
// 7.8, so 8. A positive height such as 20 comes out as a negative size, -15.
TEST(FontSize, HeightAndPointSizeConvertWithMulDivRounding) {
    const SizeCase cases[] = {
        {-11, 96, 8},  {-12, 96, 9},  {-13, 96, 10}, {-15, 96, 11},
        {-16, 96, 12}, {-21, 96, 16}, {20, 96, -15}, {-13, 120, 8},
    };
    for (const SizeCase& c : cases) {
        EXPECT_EQ(FontHeightToSize(c.height, c.pixelsPerInch), c.size) << c.height;
    }
    // The reverse direction is -(size * ppi / 72) rounded. At 96, size 8 gives 10.67, so -11, size
    // 10 gives 13.33, so -13, and size 14 gives 18.67, so -19. At 120, size 8 gives 13.33, so -13,
    // and size 12 gives exactly -20.
    const SizeCase back[] = {{-11, 96, 8},  {-12, 96, 9},  {-13, 96, 10}, {-16, 96, 12},
                             {-19, 96, 14}, {-13, 120, 8}, {-20, 120, 12}};
    for (const SizeCase& c : back) {
        EXPECT_EQ(FontSizeToHeight(c.size, c.pixelsPerInch), c.height) << c.size;
    }
}

// Halves away from zero; a zero denominator or a result beyond int answers -1, as the
// interface's MulDiv does, rather than dividing by zero or wrapping.
TEST(MulDivTest, RoundsHalvesAwayFromZeroAndRefusesWhatCannotBeAnswered) {
    struct Case {
        int number, numerator, denominator, result;
    };
    // Traces: 3*3/2 = 4.5 gives 5, and -4.5 gives -5. 207*192/120 = 331.2 gives 331, 5/-2 = -2.5
    // gives -3, and -13*144/96 = -19.5 gives -20. The result 2^30 * 8 does not fit in int, so the
    // answer is -1. Yet 2^30 * 2^30 / 2^30 succeeds, because only the final quotient has to fit.
    const Case cases[] = {
        {3, 3, 2, 5},         {-3, 3, 2, -5},
        {207, 192, 120, 331}, {5, 1, -2, -3},
        {-13, 144, 96, -20},  {7, 0, 3, 0},
        {1, 1, 0, -1},        {0, 0, 0, -1},
        {1 << 30, 8, 1, -1},  {1 << 30, 1 << 30, 1 << 30, 1 << 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result)
            << c.number << " * " << c.numerator << " / " << c.denominator;
    }
}

// The default height -11 reads back as size 8, and size 12 is stored as height -16. These are the
// same pairs as the 96-per-inch rows of the table above.
TEST(FontSize, FontDefaultsAndSizeSetter) {
    TFont font;
    EXPECT_EQ(font.Name(), "MS Sans Serif");
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Size(), 8);
    EXPECT_EQ(font.Color(), clWindowText);
    EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
    font.SetSize(12);
    EXPECT_EQ(font.Height(), -16);
    EXPECT_EQ(font.Size(), 12);
}

// The handle is created on demand. A setter that really changes a value fires OnChange once, with
// the font as sender, and frees the handle, so the next Handle() builds a new one from the new
// values. A setter given the current value does neither.
TEST(GraphicsObjectChange, EachRealChangeFiresOnceAndRenewsTheHandle) {
    TFont font;
    int changes = 0;
    font.SetOnChange([&](TObject* sender) {
        EXPECT_EQ(sender, &font);
        ++changes;
    });
    win::HFONT first = font.Handle();
    ASSERT_NE(first, nullptr);

    font.SetSize(8); // same height: no change
    font.SetName("MS Sans Serif");
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(font.HandleAllocated());

    // Size 10 is stored as height -13, and the rebuilt handle reports that height back through
    // GetObjectA.
    font.SetSize(10);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(font.HandleAllocated());
    win::LOGFONTA lf;
    ASSERT_NE(win::GetObjectA(reinterpret_cast<win::HGDIOBJ>(font.Handle()), sizeof(lf), &lf), 0);
    EXPECT_EQ(lf.lfHeight, -13);

    // Both style bits arrive in one setter call, so together they count as a single change.
    font.SetStyle({fsBold, fsItalic});
    ASSERT_NE(win::GetObjectA(reinterpret_cast<win::HGDIOBJ>(font.Handle()), sizeof(lf), &lf), 0);
    EXPECT_EQ(lf.lfWeight, win::FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(changes, 2);

    TFont other;
    other.SetName("DejaVu Sans");
    other.SetColor(clRed);
    other.SetHeight(-20);
    // Assign takes the name, colour, height and empty style of other, and fires OnChange once for
    // the whole copy, not once per field.
    font.Assign(&other);
    EXPECT_EQ(changes, 3) << "Assign copies everything with one change";
    EXPECT_EQ(font.Name(), "DejaVu Sans");
    EXPECT_EQ(font.Color(), clRed);
    EXPECT_EQ(font.Height(), -20);
    EXPECT_TRUE(font.Style().Empty());

    TPen pen;
    // A pen is not a font, so Assign refuses it with EConvertError rather than copying anything.
    EXPECT_THROW(font.Assign(&pen), EConvertError);
}

TEST(GraphicsObjectChange, PenAndBrushAssignAndCount) {
    TPen pen;
    TBrush brush;
    int penChanges = 0;
    int brushChanges = 0;
    pen.SetOnChange([&](TObject*) { ++penChanges; });
    brush.SetOnChange([&](TObject*) { ++brushChanges; });
    pen.SetWidth(3);
    // Repeating the same width is not a change, so the pen counts only the first SetWidth and the
    // SetMode call.
    pen.SetWidth(3);
    pen.SetMode(pmXor);
    brush.SetColor(clWhite); // the default: no change
    brush.SetStyle(bsClear);
    // The colour here is the same, but the style moves from bsClear to bsSolid, and that is the
    // brush's second change.
    brush.SetColor(clWhite); // a hollow brush given a colour becomes solid
    EXPECT_EQ(penChanges, 2);
    EXPECT_EQ(brushChanges, 2);
    EXPECT_EQ(brush.Style(), bsSolid);

    TPen copy;
    copy.Assign(&pen);
    EXPECT_EQ(copy.Width(), 3);
    EXPECT_EQ(copy.Mode(), pmXor);
    EXPECT_EQ(PenModeToRop2(copy.Mode()), win::R2_XORPEN);
}

TEST(ColorToRGB, ResolvesSystemAndSpecialColours) {
    // TColor keeps red in the low byte, so clRed resolves to 0x0000FF and plain colours pass
    // through unchanged. System colours are looked up with GetSysColor, while clNone and clDefault
    // both resolve to 0.
    EXPECT_EQ(ColorToRGB(clRed), 0x0000FFu);
    EXPECT_EQ(ColorToRGB(static_cast<TColor>(0x00123456)), 0x123456u);
    EXPECT_EQ(ColorToRGB(clBtnFace), win::GetSysColor(win::COLOR_BTNFACE));
    EXPECT_EQ(ColorToRGB(clWindowText), win::GetSysColor(win::COLOR_WINDOWTEXT));
    EXPECT_EQ(ColorToRGB(clNone), 0u);
    EXPECT_EQ(ColorToRGB(clDefault), 0u);
}

// A component that stores a font, as controls do.
class TFontHolder : public TComponent {
    VCL_DECLARE_CLASS(TFontHolder)
public:
    explicit TFontHolder(TComponent* owner) : TComponent(owner) {}
    TFont* Font() const { return m_Font.get(); }

private:
    // The holder owns its font for its whole life. Font() hands out the raw pointer without giving
    // up that ownership.
    std::unique_ptr<TFont> m_Font = std::make_unique<TFont>();
};

const TMetaClass& TFontHolder::StaticClass() {
    static const TClassOf<TFontHolder> meta(
        "TFontHolder", &TComponent::StaticClass(), [](TPublisher<TFontHolder>& p) {
            // Font is published as an object property, so the filer writes its fields under a
            // Font. prefix and reads them back into the holder's existing font through this
            // getter.
            p.Object("Font", TFont::StaticClass(), &TFontHolder::Font);
        });
    return meta;
}

TEST(FontStoredForm, WritesIdentifiersAndReadsBack) {
    TFontHolder holder(nullptr);
    holder.SetName("Holder1");
    holder.Font()->SetColor(clBtnText);
    holder.Font()->SetStyle({fsBold, fsStrikeOut});
    holder.Font()->SetSize(10);
    TMemoryStream stream;
    WriteComponentRes(stream, holder);
    const std::string text =
        ObjectBinaryToText(std::vector<std::uint8_t>(stream.Bytes().begin(), stream.Bytes().end()));
    EXPECT_NE(text.find("Font.Charset = DEFAULT_CHARSET"), std::string::npos) << text;
    EXPECT_NE(text.find("Font.Color = clBtnText"), std::string::npos) << text;
    // Size 10 is stored only as Height = -13, and the charset is written even though it is the
    // default.
    EXPECT_NE(text.find("Font.Height = -13"), std::string::npos) << text;
    EXPECT_NE(text.find("Font.Style = [fsBold, fsStrikeOut]"), std::string::npos) << text;
    EXPECT_EQ(text.find("Font.Size"), std::string::npos) << "the height carries the size";

    TFontHolder copy(nullptr);
    stream.SetPosition(0);
    ReadComponentRes(stream, copy);
    EXPECT_EQ(copy.Font()->Color(), clBtnText);
    // Reading restores height -13, which reports back as size 10.
    EXPECT_EQ(copy.Font()->Size(), 10);
    EXPECT_EQ(copy.Font()->Style(), (TFontStyles{fsBold, fsStrikeOut}));
}

} // namespace
