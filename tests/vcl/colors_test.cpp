// Colour and character-set identifiers.
#include "platform/vcl/colors.h"
#include "platform/vcl/sysutils.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

// Each name must parse to its exact value and format back to the same spelling. This covers plain
// RGB colours, the clNone and clDefault specials, and system colours, which have the top bit set.
TEST(Colors, NamedColoursHaveTheirExactValues) {
    struct Case {
        const char* name;
        std::uint32_t value;
    };
    const Case cases[] = {
        {"clBlack", 0x000000},        {"clMaroon", 0x000080},      {"clNavy", 0x800000},
        {"clWhite", 0xFFFFFF},        {"clMoneyGreen", 0xC0DCC0},  {"clSkyBlue", 0xF0CAA6},
        {"clCream", 0xF0FBFF},        {"clMedGray", 0xA4A0A0},     {"clNone", 0x1FFFFFFF},
        {"clDefault", 0x20000000},    {"clScrollBar", 0x80000000}, {"clBtnFace", 0x8000000F},
        {"clInfoBk", 0x80000018},     {"clHotLight", 0x8000001A},  {"clMenuBar", 0x8000001E},
        {"cl3DDkShadow", 0x80000015},
    };
    for (const Case& c : cases) {
        TColor color = 0;
        ASSERT_TRUE(IdentToColor(c.name, color)) << c.name;
        EXPECT_EQ(static_cast<std::uint32_t>(color), c.value) << c.name;
        EXPECT_EQ(ColorToString(color), c.name);
    }
}

TEST(Colors, UnnamedColoursAndOtherSpellings) {
    // A colour with no name formats as "0x" and eight hex digits. SystemColor(25) shows that a
    // system colour is 0x80000000 plus its index, as 25 is 0x19.
    EXPECT_EQ(ColorToString(0x00E8E8E8), "0x00E8E8E8");
    EXPECT_EQ(ColorToString(SystemColor(25)), "0x80000019"); // index 25 has no name
    struct Case {
        const char* text;
        TColor color;
    };
    // Names match without regard to case. "$FF", "255" and "0x" hex all parse, and "-1" is taken
    // as a signed value.
    const Case cases[] = {
        {"clbtnface", clBtnFace},
        {"0x00E8E8E8", 0x00E8E8E8},
        {"$FF", clRed},
        {"255", clRed},
        {"-1", -1},
        {"0x8000000F", clBtnFace},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringToColor(c.text), c.color) << c.text;
    }
    // These fail: an empty string, an unknown name, a prefix with no digits, a signed "$" value,
    // trailing junk, and a value wider than 32 bits. Each must throw EConvertError.
    for (const char* bad : {"", "clPink", "0x", "$-1", "12x", "0x100000000"}) {
        EXPECT_THROW(static_cast<void>(StringToColor(bad)), EConvertError) << bad;
    }
}

TEST(Colors, CharacterSetIdentifiers) {
    const std::pair<const char*, int> cases[] = {
        {"ANSI_CHARSET", 0},     {"DEFAULT_CHARSET", 1},      {"SYMBOL_CHARSET", 2},
        {"MAC_CHARSET", 77},     {"SHIFTJIS_CHARSET", 128},   {"HANGEUL_CHARSET", 129},
        {"JOHAB_CHARSET", 130},  {"GB2312_CHARSET", 134},     {"CHINESEBIG5_CHARSET", 136},
        {"GREEK_CHARSET", 161},  {"TURKISH_CHARSET", 162},    {"HEBREW_CHARSET", 177},
        {"ARABIC_CHARSET", 178}, {"BALTIC_CHARSET", 186},     {"RUSSIAN_CHARSET", 204},
        {"THAI_CHARSET", 222},   {"EASTEUROPE_CHARSET", 238}, {"OEM_CHARSET", 255},
    };
    // Each charset is checked both ways: the identifier gives the number, and the number gives
    // back the same identifier.
    for (const auto& [name, value] : cases) {
        int charset = -1;
        ASSERT_TRUE(IdentToCharset(name, charset)) << name;
        EXPECT_EQ(charset, value);
        std::string ident;
        ASSERT_TRUE(CharsetToIdent(value, ident));
        EXPECT_EQ(ident, name);
    }
    std::string ident;
    // The value 3 has no identifier, so the lookup reports failure.
    EXPECT_FALSE(CharsetToIdent(3, ident));
}

} // namespace
