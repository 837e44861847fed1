/*
 * Converts colours and character sets to and from the identifiers that stored descriptions use,
 * through two name tables that are searched linearly. A lookup by value returns the first entry
 * with that value, and a lookup by name compares ignoring case. StringToColor tries a name first
 * and then parses a number, accepting any value that fits in 32 bits, signed or unsigned.
 * ColorIdents and CharsetIdents wrap the same lookups as TIdentMap pairs for property tables.
 */
#include "platform/vcl/colors.h"

#include "platform/vcl/sysutils.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace vcl {

namespace {

// int64 holds both colour and character-set values. System colours are stored sign-extended, so
// clBtnFace is held as -2147483633.
struct IdentEntry {
    std::int64_t value;
    const char* name;
};

// clLtGray and clDkGray have no entry, so they are written out as clSilver and clGray.
constexpr std::array<IdentEntry, 52> kColorNames{{
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"},
}};

constexpr std::array<IdentEntry, 18> kCharsetNames{{
    {ANSI_CHARSET, "ANSI_CHARSET"},
    {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
    {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
    {MAC_CHARSET, "MAC_CHARSET"},
    {SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"},
    {HANGEUL_CHARSET, "HANGEUL_CHARSET"},
    {JOHAB_CHARSET, "JOHAB_CHARSET"},
    {GB2312_CHARSET, "GB2312_CHARSET"},
    {CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET"},
    {GREEK_CHARSET, "GREEK_CHARSET"},
    {TURKISH_CHARSET, "TURKISH_CHARSET"},
    {HEBREW_CHARSET, "HEBREW_CHARSET"},
    {ARABIC_CHARSET, "ARABIC_CHARSET"},
    {BALTIC_CHARSET, "BALTIC_CHARSET"},
    {RUSSIAN_CHARSET, "RUSSIAN_CHARSET"},
    {THAI_CHARSET, "THAI_CHARSET"},
    {EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"},
    {OEM_CHARSET, "OEM_CHARSET"},
}};

template <std::size_t N>
bool ToIdent(const std::array<IdentEntry, N>& table, std::int64_t value, std::string& ident) {
    for (const IdentEntry& e : table) {
        if (e.value == value) {
            ident = e.name;
            return true;
        }
    }
    return false;
}

template <std::size_t N>
bool FromIdent(const std::array<IdentEntry, N>& table, std::string_view ident,
               std::int64_t& value) {
    for (const IdentEntry& e : table) {
        // Matching ignores case, so "CLRED" finds clRed.
        if (SameText(e.name, ident)) {
            value = e.value;
            return true;
        }
    }
    return false;
}

} // namespace

bool ColorToIdent(TColor color, std::string& ident) {
    return ToIdent(kColorNames, color, ident);
}

bool IdentToColor(std::string_view ident, TColor& color) {
    std::int64_t value = 0;
    if (!FromIdent(kColorNames, ident, value)) {
        return false;
    }
    color = static_cast<TColor>(value);
    return true;
}

std::string ColorToString(TColor color) {
    std::string ident;
    if (ColorToIdent(color, ident)) {
        return ident;
    }
    // "0x", eight digits and the terminator need 11 bytes, so 16 bytes hold any 32-bit value.
    char buffer[16];
    // Negative values print as their unsigned bits: SystemColor(25) prints as 0x80000019, which
    // StringToColor reads back to the same value.
    std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<std::uint32_t>(color));
    return buffer;
}

TColor StringToColor(std::string_view text) {
    TColor color = 0;
    if (IdentToColor(text, color)) {
        return color;
    }
    std::string digits(text);
    int base = 10;
    if (digits.starts_with("$")) {
        digits.erase(0, 1);
        base = 16;
    } else if (digits.starts_with("0x") || digits.starts_with("0X")) {
        digits.erase(0, 2);
        base = 16;
    }
    // A sign is allowed only in decimal, so "-1" reads as 0xFFFFFFFF while "$-1" and "0x+1" are
    // rejected, as is a bare prefix such as "$".
    const bool sign = !digits.empty() && (digits[0] == '-' || digits[0] == '+');
    if (digits.empty() || (base == 16 && sign)) {
        throw EConvertError("'" + std::string(text) + "' is not a valid colour");
    }
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(digits.c_str(), &end, base);
    // end must reach the terminator, so any trailing character fails. The range check admits
    // -2147483648 through 4294967295, and both ends map onto a 32-bit pattern.
    if (*end != '\0' || errno == ERANGE || value < INT32_MIN || value > 0xFFFFFFFFLL) {
        throw EConvertError("'" + std::string(text) + "' is not a valid colour");
    }
    // Going through uint32 maps a value such as 2147483663 (from "0x8000000F") to the same bits as
    // clBtnFace.
    return static_cast<TColor>(static_cast<std::uint32_t>(value));
}

bool CharsetToIdent(int charset, std::string& ident) {
    return ToIdent(kCharsetNames, charset, ident);
}

bool IdentToCharset(std::string_view ident, int& charset) {
    std::int64_t value = 0;
    if (!FromIdent(kCharsetNames, ident, value)) {
        return false;
    }
    charset = static_cast<int>(value);
    return true;
}

const TIdentMap& ColorIdents() {
    static const TIdentMap map{[](std::int64_t value, std::string& ident) {
                                   // The cast to TColor wraps a value such as 2147483663 to
                                   // -2147483633 so that it matches the sign-extended table entry;
                                   // the charset lookup below needs no cast.
                                   return ColorToIdent(static_cast<TColor>(value), ident);
                               },
                               [](std::string_view ident, std::int64_t& value) {
                                   return FromIdent(kColorNames, ident, value);
                               }};
    return map;
}

const TIdentMap& CharsetIdents() {
    static const TIdentMap map{
        [](std::int64_t value, std::string& ident) { return ToIdent(kCharsetNames, value, ident); },
        [](std::string_view ident, std::int64_t& value) {
            return FromIdent(kCharsetNames, ident, value);
        }};
    return map;
}

} // namespace vcl
