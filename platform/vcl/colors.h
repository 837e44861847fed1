// Colours and character sets as stored descriptions name them. A TColor is 0x00BBGGRR, or
// 0x80000000 plus an index for a system colour, or one of the two special values below.
#pragma once

#include "platform/vcl/typinfo.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vcl {

using TColor = std::int32_t;

// Sets the top bit above the index: SystemColor(15) is 0x8000000F, which is negative as the signed
// TColor, so a system colour never equals an RGB value.
constexpr TColor SystemColor(int index) {
    return static_cast<TColor>(0x80000000u | static_cast<std::uint32_t>(index));
}

// Red is the low byte: clOlive 0x008080 has red and green at 0x80 and no blue.
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
// These aliases share their values with clSilver and clGray, so a colour set as clLtGray is
// written back as clSilver.
inline constexpr TColor clLtGray = clSilver;
inline constexpr TColor clDkGray = clGray;
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;
inline constexpr TColor clMedGray = 0xA4A0A0;
// Both are positive and above 0xFFFFFF, so neither collides with an RGB value or a system colour.
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

inline constexpr TColor clScrollBar = SystemColor(0);
inline constexpr TColor clBackground = SystemColor(1);
inline constexpr TColor clActiveCaption = SystemColor(2);
inline constexpr TColor clInactiveCaption = SystemColor(3);
inline constexpr TColor clMenu = SystemColor(4);
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowFrame = SystemColor(6);
inline constexpr TColor clMenuText = SystemColor(7);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clCaptionText = SystemColor(9);
inline constexpr TColor clActiveBorder = SystemColor(10);
inline constexpr TColor clInactiveBorder = SystemColor(11);
inline constexpr TColor clAppWorkSpace = SystemColor(12);
inline constexpr TColor clHighlight = SystemColor(13);
inline constexpr TColor clHighlightText = SystemColor(14);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clGrayText = SystemColor(17);
inline constexpr TColor clBtnText = SystemColor(18);
inline constexpr TColor clInactiveCaptionText = SystemColor(19);
inline constexpr TColor clBtnHighlight = SystemColor(20);
inline constexpr TColor cl3DDkShadow = SystemColor(21);
inline constexpr TColor cl3DLight = SystemColor(22);
inline constexpr TColor clInfoText = SystemColor(23);
inline constexpr TColor clInfoBk = SystemColor(24);
// No name uses index 25, so SystemColor(25) has no identifier and ColorToString writes it as
// "0x80000019".
inline constexpr TColor clHotLight = SystemColor(26);
inline constexpr TColor clGradientActiveCaption = SystemColor(27);
inline constexpr TColor clGradientInactiveCaption = SystemColor(28);
inline constexpr TColor clMenuHighlight = SystemColor(29);
inline constexpr TColor clMenuBar = SystemColor(30);

// Named colours: exact names, compared ignoring case on reading.
[[nodiscard]] bool ColorToIdent(TColor color, std::string& ident);
// On false, color is left unchanged; names are looked up in the same table that ColorToIdent uses.
[[nodiscard]] bool IdentToColor(std::string_view ident, TColor& color);
// The name, or "0x" and eight upper-case hexadecimal digits.
[[nodiscard]] std::string ColorToString(TColor color);
// A name, "0x" or "$" hexadecimal, or decimal; raises EConvertError otherwise.
[[nodiscard]] TColor StringToColor(std::string_view text);

using TFontCharset = std::uint8_t;

// Each value fits in the one byte of TFontCharset, while the conversion functions below take an
// int.
inline constexpr TFontCharset ANSI_CHARSET = 0;
inline constexpr TFontCharset DEFAULT_CHARSET = 1;
inline constexpr TFontCharset SYMBOL_CHARSET = 2;
inline constexpr TFontCharset MAC_CHARSET = 77;
inline constexpr TFontCharset SHIFTJIS_CHARSET = 128;
inline constexpr TFontCharset HANGEUL_CHARSET = 129;
inline constexpr TFontCharset JOHAB_CHARSET = 130;
inline constexpr TFontCharset GB2312_CHARSET = 134;
inline constexpr TFontCharset CHINESEBIG5_CHARSET = 136;
inline constexpr TFontCharset GREEK_CHARSET = 161;
inline constexpr TFontCharset TURKISH_CHARSET = 162;
inline constexpr TFontCharset HEBREW_CHARSET = 177;
inline constexpr TFontCharset ARABIC_CHARSET = 178;
inline constexpr TFontCharset BALTIC_CHARSET = 186;
inline constexpr TFontCharset RUSSIAN_CHARSET = 204;
inline constexpr TFontCharset THAI_CHARSET = 222;
inline constexpr TFontCharset EASTEUROPE_CHARSET = 238;
inline constexpr TFontCharset OEM_CHARSET = 255;

// A value with no name, such as 3, returns false and leaves ident unchanged.
[[nodiscard]] bool CharsetToIdent(int charset, std::string& ident);
// Names compare ignoring case, as they do for colours.
[[nodiscard]] bool IdentToCharset(std::string_view ident, int& charset);

// For property tables: colour and character-set properties are stored as identifiers.
[[nodiscard]] const TIdentMap& ColorIdents();
// Each map is built once, on first use, and wraps the same tables as the functions above.
[[nodiscard]] const TIdentMap& CharsetIdents();

} // namespace vcl
