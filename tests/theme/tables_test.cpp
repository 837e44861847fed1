// The colour, system-colour, font and option tables: defaults, recolouring, font descriptions,
// font look-up per object, and the stored blocks.
#include "platform/vcl/streams.h"
#include "skin/bitmap/Vo_utils.h"
#include "skin/theme/Vo_theme.h"
#include "tests/theme/test_themes.h"

#include <gtest/gtest.h>

namespace vo {
namespace {

// The top bit of the 32-bit value marks a system-colour reference; with bit 31 clear the value is
// plain RGB.
bool IsSystemColor(vcl::TColor color) {
    return (static_cast<std::uint32_t>(color) & 0x80000000u) != 0;
}

TEST(ThemeFontDescription, StylesAndColourReadBack) {
    struct Case {
        const char* text;
        vcl::TFontStyles style;
        vcl::TColor color;
    };
    // Fields are name, size, a third number, then red, green and blue, packed as red | green << 8
    // | blue << 16, so "10,20,30" gives 0x1E140A. Style words follow, and the last case, with a
    // semicolon after the name and no style words, still reads and has no style.
    const Case cases[] = {
        {"Arial,8,1,0,0,128,bold", {vcl::fsBold}, 0x800000},
        {"Arial,8,1,10,20,30,italic", {vcl::fsItalic}, 0x1E140A},
        {"Arial,8,1,0,0,0,bold,italic", {vcl::fsBold, vcl::fsItalic}, 0},
        {"Arial,8,1,0,0,0,underline,strikeout", {vcl::fsUnderline, vcl::fsStrikeOut}, 0},
        {"Arial;8,1,0,0,0", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        vcl::TFont font;
        DescriptionToFont(c.text, font);
        EXPECT_EQ(font.Name(), "Arial");
        EXPECT_EQ(font.Size(), 8);
        EXPECT_EQ(font.Style(), c.style);
        EXPECT_EQ(font.Color(), c.color);
    }
}

TEST(ThemeFontDescription, WritesStylesInOrderAndSystemColoursAsIndex) {
    vcl::TFont font;
    font.SetName("Arial");
    font.SetSize(8);
    font.SetStyle({vcl::fsItalic, vcl::fsBold});
    font.SetColor(vcl::clWindowText);
    // Styles come out in the fixed order bold, italic whatever order they were set in.
    // clWindowText is written as its index 8 in the red field, so reading it back gives the plain
    // value 0x00000008, not the reference.
    EXPECT_EQ(FontToDescription(font), "Arial,8,1,8,0,0,bold,italic");

    vcl::TFont back;
    DescriptionToFont(FontToDescription(font), back);
    EXPECT_EQ(back.Color(), 0x00000008);
}

TEST(ThemeFontDescription, MalformedNumbersAreReadErrors) {
    vcl::TFont font;
    // A non-number in the size field and a description that stops after three fields both raise
    // EReadError.
    EXPECT_THROW(DescriptionToFont("Arial,x,1,0,0,0", font), vcl::EReadError);
    EXPECT_THROW(DescriptionToFont("Arial,8,1", font), vcl::EReadError);
}

TEST(ThemeTables, BaseDefaults) {
    TvoTheme theme;
    EXPECT_EQ(theme.ThemeName(), "Default theme");
    // 0x00FF0000 keeps blue in bits 16 to 23, as the description test shows, and the colour block
    // stores it as "clBlue".
    EXPECT_EQ(theme.Colors()->GetColor(qtcCaptionNormal), 0x00FF0000);
    EXPECT_EQ(theme.Colors()->GetColor(qtcWindowBorder), vcl::clGray);
    EXPECT_EQ(theme.Colors()->GetColor(qtcBorder), vcl::clBlack);
    EXPECT_EQ(theme.Colors()->GetColor(qtcHint), vcl::clInfoBk);

    const vcl::TFont* caption = theme.Fonts()->GetFont(qtfCaptionTextNormal);
    EXPECT_EQ(caption->Name(), "Tahoma");
    EXPECT_EQ(caption->Size(), 10);
    EXPECT_EQ(caption->Style(), vcl::TFontStyles{vcl::fsBold});
    EXPECT_EQ(theme.Fonts()->GetFont(qtfEditBoxTextNormal)->Size(), 8);
    EXPECT_EQ(theme.Fonts()->GetFont(qtfTabTextActiveHot)->Name(), "Tahoma");
    EXPECT_FALSE(theme.Options()->GetOptions(qtoptOneEdit));
    // Fonts are recoloured even without a shift, so system colours become RGB.
    EXPECT_FALSE(IsSystemColor(theme.Fonts()->GetFont(qtfButtonTextDisabled)->Color()));
}

TEST(ThemeTables, ShiftTurnsSystemColourReferencesIntoRgb) {
    TvoTheme theme;
    EXPECT_EQ(theme.Colors()->GetColor(qtcPanelNormal), vcl::clBtnFace);
    theme.ChangeThemeHue(40);
    EXPECT_FALSE(IsSystemColor(theme.Colors()->GetColor(qtcPanelNormal)));
    EXPECT_NE(theme.Colors()->GetColor(qtcCaptionNormal), 0x00FF0000);

    // The panel starts as the reference clBtnFace and any shift turns it into RGB; returning to
    // hue 0 gives back both that reference and the caption's exact default.
    theme.ChangeThemeHue(0);
    EXPECT_EQ(theme.Colors()->GetColor(qtcPanelNormal), vcl::clBtnFace);
    EXPECT_EQ(theme.Colors()->GetColor(qtcCaptionNormal), 0x00FF0000);

    theme.ChangeThemeBrightness(-50);
    // A brightness change on its own also turns references into RGB.
    EXPECT_FALSE(IsSystemColor(theme.Colors()->GetColor(qtcEditNormal)));
}

TEST(ThemeSysColors, LookUpByFirstRow) {
    TvoTheme theme;
    TvoThemeSysColors& table = *theme.SysColors();
    // A fresh table answers a colour it has a row for with ColorToRGB of that colour, and a colour
    // without a row, such as clWindowText, with clNone.
    EXPECT_EQ(table.GetColor(vcl::clBtnFace),
              static_cast<vcl::TColor>(vcl::ColorToRGB(vcl::clBtnFace)));
    EXPECT_EQ(table.GetColor(vcl::clWindowText), vcl::clNone);

    table.SetColor(vcl::clActiveCaption, 0x123456);
    // clActiveCaption matches row 1 and is also the identifier of row 10; look-up stops at the
    // first matching row, so only row 1 takes the new value.
    EXPECT_EQ(table.GetRow(1), 0x123456);
    EXPECT_NE(table.GetRow(10), 0x123456);
    EXPECT_EQ(table.GetColor(vcl::clActiveCaption), 0x123456);

    table.SetColor(vcl::clWindowText, 0x654321); // no row: ignored
    EXPECT_EQ(table.GetColor(vcl::clWindowText), vcl::clNone);
}

TEST(ThemeFonts, FontForObject) {
    test::TTestTheme theme;
    TvoThemeFonts& fonts = *theme.Fonts();
    // For "default" the table's own font comes back. Any other name gets a scratch font filled by
    // the theme's SetFontForObject, which TTestTheme turns blue for "blue", while the table font
    // keeps its colour.
    EXPECT_EQ(fonts.GetFontForObject(qtfButtonTextNormal, "default"),
              fonts.GetFont(qtfButtonTextNormal));

    vcl::TFont* blue = fonts.GetFontForObject(qtfButtonTextNormal, "blue");
    EXPECT_NE(blue, fonts.GetFont(qtfButtonTextNormal));
    EXPECT_EQ(blue->Color(), vcl::clBlue);
    EXPECT_NE(fonts.GetFont(qtfButtonTextNormal)->Color(), vcl::clBlue);

    // The scratch font is shared: the next call overwrites it.
    vcl::TFont* other = fonts.GetFontForObject(qtfCaptionTextNormal, "other");
    EXPECT_EQ(other, blue);
    // The caption font defaults to Tahoma 10, so size 10 and the lost blue show that the scratch
    // font now holds the caption font.
    EXPECT_EQ(blue->Size(), 10);
    EXPECT_NE(blue->Color(), vcl::clBlue);
}

TEST(ThemeFonts, TableWithoutThemeAnswersItsOwnFont) {
    TvoThemeFonts fonts(nullptr);
    EXPECT_EQ(fonts.GetFontForObject(qtfCaptionTextNormal, "named"),
              fonts.GetFont(qtfCaptionTextNormal));
}

// --- Stored blocks ---

void FillDistinct(TvoTheme& theme) {
    // Colour i holds 0x010203 * (i + 1) and system row r holds 0x030201 * (r + 1), so a swapped or
    // skipped entry shows in the comparison.
    for (int i = 0; i < kThemeColorCount; ++i) {
        theme.Colors()->SetColor(static_cast<TvoThemeColor>(i), 0x010203 * (i + 1));
    }
    // Setting qtcHint back to the reference clInfoBk makes the colour block carry one system
    // reference among the plain values.
    theme.Colors()->SetColor(qtcHint, vcl::clInfoBk);
    for (int row = 0; row < kThemeSysColorCount; ++row) {
        theme.SysColors()->SetRow(row, 0x030201 * (row + 1));
    }
    for (int i = 0; i < kThemeFontCount; ++i) {
        vcl::TFont* font = theme.Fonts()->GetFont(static_cast<TvoThemeFont>(i));
        font->SetName(i % 2 == 0 ? "Arial" : "DejaVu Sans");
        // Sizes cycle from 6 to 12, names alternate, and i % 16 walks every value of four style
        // bits.
        font->SetSize(6 + i % 7);
        font->SetColor(0x000100 * i + 7);
        font->SetStyle(vcl::TFontStyles::FromBits(static_cast<unsigned>(i) % 16));
    }
    theme.Options()->SetOptions(qtoptOneComboBox, true);
}

TEST(ThemeBlocks, AllFourRoundTrip) {
    TvoTheme source;
    FillDistinct(source);
    vcl::TMemoryStream stream;
    // The blocks share one stream in a fixed order; position equal to size after the last load
    // shows that each load consumed exactly its own block.
    source.Colors()->SaveToStream(stream);
    source.SysColors()->SaveToStream(stream);
    source.Fonts()->SaveToStream(stream);
    source.Options()->SaveToStream(stream);

    TvoTheme target;
    stream.SetPosition(0);
    target.Colors()->LoadFromStream(stream);
    target.SysColors()->LoadFromStream(stream);
    target.Fonts()->LoadFromStream(stream);
    target.Options()->LoadFromStream(stream);
    EXPECT_EQ(stream.Position(), stream.Size());

    for (int i = 0; i < kThemeColorCount; ++i) {
        const auto id = static_cast<TvoThemeColor>(i);
        EXPECT_EQ(target.Colors()->GetColor(id), source.Colors()->GetColor(id)) << i;
    }
    for (int row = 0; row < kThemeSysColorCount; ++row) {
        EXPECT_EQ(target.SysColors()->GetRow(row), source.SysColors()->GetRow(row)) << row;
    }
    for (int i = 0; i < kThemeFontCount; ++i) {
        const auto id = static_cast<TvoThemeFont>(i);
        // Fonts are compared by description, which carries name, size, colour and style, because
        // the target's font objects are separate ones.
        EXPECT_EQ(FontToDescription(*target.Fonts()->GetFont(id)),
                  FontToDescription(*source.Fonts()->GetFont(id)))
            << i;
    }
    EXPECT_FALSE(target.Options()->GetOptions(qtoptOneEdit));
    EXPECT_TRUE(target.Options()->GetOptions(qtoptOneComboBox));
}

TEST(ThemeBlocks, ColourBlockLayout) {
    TvoTheme theme;
    vcl::TMemoryStream stream;
    theme.Colors()->SaveToStream(stream);
    stream.SetPosition(0);
    // The count byte holds the number of entries minus one, as WriteColourBlock below writes it,
    // so 21 means 22 entries. Each entry is a name, ":" and the value, here a colour identifier.
    EXPECT_EQ(vcl::ReadLE<std::uint8_t>(stream), 21);
    EXPECT_EQ(ReadString(stream), "CaptionNormal");
    EXPECT_EQ(ReadString(stream), ":");
    EXPECT_EQ(ReadString(stream), "clBlue");
}

// The stored identifiers are the toolkit's names for the rows' colours, not hexadecimal numbers.
TEST(ThemeBlocks, SystemColourBlockNamesEachRowAsTheToolkitDoes) {
    TvoTheme theme;
    vcl::TMemoryStream stream;
    theme.SysColors()->SaveToStream(stream);
    stream.SetPosition(0);
    // This count is four bytes and holds the full row count, not the count minus one.
    ASSERT_EQ(vcl::ReadLE<std::uint32_t>(stream), static_cast<std::uint32_t>(kThemeSysColorCount));
    for (int row = 0; row < kThemeSysColorCount; ++row) {
        const std::string ident = ReadString(stream);
        EXPECT_EQ(ident, ThemeSysColorIdent(row));
        vcl::TColor named = vcl::clNone;
        // Each identifier must map back through IdentToColor to the row's value; the value after
        // ":" is skipped.
        ASSERT_TRUE(vcl::IdentToColor(ident, named)) << "row " << row << ": " << ident;
        EXPECT_EQ(named, ThemeSysColorValue(row)) << ident;
        EXPECT_EQ(ReadString(stream), ":");
        (void)ReadString(stream);
    }
    EXPECT_EQ(ThemeSysColorIdent(0), "clActiveBorder");
    EXPECT_EQ(ThemeSysColorIdent(9), "clDefault");
    EXPECT_EQ(ThemeSysColorIdent(10), "clActiveCaption");
    EXPECT_EQ(ThemeSysColorIdent(25), "clWindowFrame");
}

// A block written by hand: `count` entries under misspelled names, values 1, 2, 3...
void WriteColourBlock(vcl::TStream& stream, int count) {
    vcl::WriteLE<std::uint8_t>(stream, static_cast<std::uint8_t>(count - 1));
    for (int i = 0; i < count; ++i) {
        WriteString(stream, "Colr" + std::to_string(i));
        WriteString(stream, ":");
        WriteString(stream, std::to_string(i + 1));
    }
}

TEST(ThemeBlocks, ColoursAreReadByPositionAndSurplusIsDropped) {
    // Entries are taken by position, not by name. With 3 entries the third, value 3, lands in
    // qtcWindowBorder and qtcBarDock keeps its default. From 22 entries on, qtcBarDock, the 22nd,
    // gets 22, and entries past the table are still read, so "after" follows cleanly.
    for (int count : {3, 22, 25}) {
        SCOPED_TRACE(count);
        vcl::TMemoryStream stream;
        WriteColourBlock(stream, count);
        WriteString(stream, "after");
        stream.SetPosition(0);
        TvoTheme theme;
        const vcl::TColor untouched = theme.Colors()->GetColor(qtcBarDock);
        theme.Colors()->LoadFromStream(stream);
        EXPECT_EQ(theme.Colors()->GetColor(qtcCaptionNormal), 1);
        EXPECT_EQ(theme.Colors()->GetColor(qtcWindowBorder), 3);
        EXPECT_EQ(theme.Colors()->GetColor(qtcBarDock), count >= 22 ? 22 : untouched);
        EXPECT_EQ(ReadString(stream), "after");
    }
}

TEST(ThemeBlocks, SurplusSystemColoursFontsAndOptionsAreDropped) {
    vcl::TMemoryStream stream;
    // The four-byte system count of 28, the font byte 66 and the option byte 3 all announce more
    // entries than the tables take; the final position check shows the surplus is still consumed.
    vcl::WriteLE<std::uint32_t>(stream, 28);
    for (int i = 0; i < 28; ++i) {
        WriteString(stream, "clWhatever");
        WriteString(stream, ":");
        WriteString(stream, std::to_string(i + 100));
    }
    vcl::WriteLE<std::uint8_t>(stream, 66); // 67 fonts
    for (int i = 0; i < 67; ++i) {
        WriteString(stream, "Font");
        WriteString(stream, ":");
        WriteString(stream, "Arial," + std::to_string(i % 20 + 5) + ",1,0,0,0");
    }
    vcl::WriteLE<std::uint8_t>(stream, 3); // 4 options
    for (std::uint8_t value : {1, 0, 1, 1}) {
        vcl::WriteLE<std::uint8_t>(stream, value);
    }
    stream.SetPosition(0);

    TvoTheme theme;
    theme.SysColors()->LoadFromStream(stream);
    theme.Fonts()->LoadFromStream(stream);
    theme.Options()->LoadFromStream(stream);
    EXPECT_EQ(stream.Position(), stream.Size());
    // Row 25 takes the 26th value, 25 + 100 = 125, and font entry 65 sets
    // qtfPopupMenuItemTextDisabled to size 65 % 20 + 5 = 10.
    EXPECT_EQ(theme.SysColors()->GetRow(25), 125);
    EXPECT_EQ(theme.Fonts()->GetFont(qtfPopupMenuItemTextDisabled)->Size(), 65 % 20 + 5);
    EXPECT_TRUE(theme.Options()->GetOptions(qtoptOneEdit));
    EXPECT_FALSE(theme.Options()->GetOptions(qtoptOneComboBox));
}

TEST(ThemeBlocks, TruncatedBlocksRaiseReadErrors) {
    TvoTheme theme;
    vcl::TMemoryStream full;
    theme.Fonts()->SaveToStream(full);
    vcl::TMemoryStream cut;
    // Only the first half of a saved font block is copied, so the load runs out of bytes.
    cut.WriteBuffer(full.Memory(), full.Size() / 2);
    cut.SetPosition(0);
    EXPECT_THROW(theme.Fonts()->LoadFromStream(cut), vcl::EReadError);

    vcl::TMemoryStream huge;
    vcl::WriteLE<std::uint32_t>(huge, 0xFFFFFFFFu);
    huge.SetPosition(0);
    // A system-colour count of 0xFFFFFFFF with nothing after it is also a read error.
    EXPECT_THROW(theme.SysColors()->LoadFromStream(huge), vcl::EReadError);
}

} // namespace
} // namespace vo
