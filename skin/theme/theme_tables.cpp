/*
 * Backs the theme tables: name tables for theme colours and fonts checked at compile time against
 * their enumerations, the fixed list of system colours a theme can replace, and a one-line text
 * form of a font with its parser. TvoThemeSysColors finds a colour's row by linear search and
 * holds one value per row, seeded from the system at construction. TvoThemeFonts owns one font per
 * theme font id plus a scratch font; GetFontForObject copies a table font into the scratch and
 * lets the owning theme adjust it for a named object.
 */
#include "skin/theme/theme_tables.h"

#include "platform/vcl/sysutils.h"
#include "skin/theme/theme_base.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <vector>

namespace vo {

namespace {

// Pairs an enumeration value with the name it is stored under.
template <typename Id> struct TNamedEntry {
    Id value;
    std::string_view name;
};

// True when entry i names enumeration value i, so a table cannot skip or reorder a value.
template <typename Id, std::size_t N>
constexpr bool InEnumerationOrder(const TNamedEntry<Id> (&table)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<std::size_t>(table[i].value) != i) {
            return false;
        }
    }
    return true;
}

// ThemeColorName indexes this array by the enumeration value itself, which the two assertions
// below make sound: adding a colour without a matching row here, or placing one out of order,
// stops compilation.
constexpr TNamedEntry<TvoThemeColor> kColorNames[] = {
    {qtcCaptionNormal, "CaptionNormal"},
    {qtcCaptionInactive, "CaptionInactive"},
    {qtcWindowBorder, "WindowBorder"},
    {qtcWindow, "Window"},
    {qtcBorder, "Border"},
    {qtcPanelNormal, "PanelNormal"},
    {qtcPanelDisabled, "PanelDisabled"},
    {qtcButtonNormal, "ButtonNormal"},
    {qtcButtonHot, "ButtonHot"},
    {qtcButtonPressed, "ButtonPressed"},
    {qtcButtonFocused, "ButtonFocused"},
    {qtcButtonDisabled, "ButtonDisabled"},
    {qtcEditNormal, "EditNormal"},
    {qtcEditHot, "EditHot"},
    {qtcEditFocused, "EditFocused"},
    {qtcEditDisabled, "EditDisabled"},
    {qtcEditSelection, "EditSelection"},
    {qtcHint, "Hint"},
    {qtcList, "List"},
    {qtcTree, "Tree"},
    {qtcGrid, "Grid"},
    {qtcBarDock, "BarDock"},
};
static_assert(std::size(kColorNames) == kThemeColorCount);
static_assert(InEnumerationOrder(kColorNames));

constexpr TNamedEntry<TvoThemeFont> kFontNames[] = {
    {qtfCaptionTextNormal, "CaptionTextNormal"},
    {qtfCaptionTextInactive, "CaptionTextInactive"},
    {qtfSmCaptionTextNormal, "SmCaptionTextNormal"},
    {qtfSmCaptionTextInactive, "SmCaptionTextInactive"},
    {qtfStaticTextNormal, "StaticTextNormal"},
    {qtfStaticTextHot, "StaticTextHot"},
    {qtfStaticTextFocused, "StaticTextFocused"},
    {qtfStaticTextDisabled, "StaticTextDisabled"},
    {qtfPanelTextNormal, "PanelTextNormal"},
    {qtfPanelTextDisabled, "PanelTextDisabled"},
    {qtfButtonTextNormal, "ButtonTextNormal"},
    {qtfButtonTextPressed, "ButtonTextPressed"},
    {qtfButtonTextHot, "ButtonTextHot"},
    {qtfButtonTextFocused, "ButtonTextFocused"},
    {qtfButtonTextDisabled, "ButtonTextDisabled"},
    {qtfCheckBoxTextNormal, "CheckBoxTextNormal"},
    {qtfCheckBoxTextPressed, "CheckBoxTextPressed"},
    {qtfCheckBoxTextHot, "CheckBoxTextHot"},
    {qtfCheckBoxTextFocused, "CheckBoxTextFocused"},
    {qtfCheckBoxTextDisabled, "CheckBoxTextDisabled"},
    {qtfRadioButtonTextNormal, "RadioButtonTextNormal"},
    {qtfRadioButtonTextPressed, "RadioButtonTextPressed"},
    {qtfRadioButtonTextHot, "RadioButtonTextHot"},
    {qtfRadioButtonTextFocused, "RadioButtonTextFocused"},
    {qtfRadioButtonTextDisabled, "RadioButtonTextDisabled"},
    {qtfGroupBoxTextNormal, "GroupBoxTextNormal"},
    {qtfGroupBoxTextDisabled, "GroupBoxTextDisabled"},
    {qtfWindowTextNormal, "WindowTextNormal"},
    {qtfWindowTextDisabled, "WindowTextDisabled"},
    {qtfEditBoxTextNormal, "EditBoxTextNormal"},
    {qtfEditBoxTextFocused, "EditBoxTextFocused"},
    {qtfEditBoxTextHot, "EditBoxTextHot"},
    {qtfEditBoxTextDisabled, "EditBoxTextDisabled"},
    {qtfEditBoxTextSelected, "EditBoxTextSelected"},
    {qtfMenuItemTextNormal, "MenuItemTextNormal"},
    {qtfMenuItemTextSelected, "MenuItemTextSelected"},
    {qtfMenuItemTextHot, "MenuItemTextHot"},
    {qtfMenuItemTextDisabled, "MenuItemTextDisabled"},
    {qtfToolItemTextNormal, "ToolItemTextNormal"},
    {qtfToolItemTextSelected, "ToolItemTextSelected"},
    {qtfToolItemTextHot, "ToolItemTextHot"},
    {qtfToolItemTextDisabled, "ToolItemTextDisabled"},
    {qtfHeaderSectionTextNormal, "HeaderSectionTextNormal"},
    {qtfHeaderSectionTextPressed, "HeaderSectionTextPressed"},
    {qtfHeaderSectionTextDraggedOut, "HeaderSectionTextDraggedOut"},
    {qtfHeaderSectionTextDragging, "HeaderSectionTextDragging"},
    {qtfHeaderSectionTextHot, "HeaderSectionTextHot"},
    {qtfHeaderSectionTextUnderDrag, "HeaderSectionTextUnderDrag"},
    {qtfHeaderSectionTextDisabled, "HeaderSectionTextDisabled"},
    {qtfStatusPanelTextNormal, "StatusPanelTextNormal"},
    {qtfStatusPanelTextDisabled, "StatusPanelTextDisabled"},
    {qtfTabTextInactiveNormal, "TabTextInactiveNormal"},
    {qtfTabTextInactiveHot, "TabTextInactiveHot"},
    {qtfTabTextInactiveDisabled, "TabTextInactiveDisabled"},
    {qtfTabTextActiveNormal, "TabTextActiveNormal"},
    {qtfTabTextActiveHot, "TabTextActiveHot"},
    {qtfTabTextActiveDisabled, "TabTextActiveDisabled"},
    {qtfListItemTextNormal, "ListItemTextNormal"},
    {qtfListItemTextHot, "ListItemTextHot"},
    {qtfListItemTextSelected, "ListItemTextSelected"},
    {qtfListItemTextFocused, "ListItemTextFocused"},
    {qtfListItemTextDisabled, "ListItemTextDisabled"},
    {qtfPopupMenuItemTextNormal, "PopupMenuItemTextNormal"},
    {qtfPopupMenuItemTextSelected, "PopupMenuItemTextSelected"},
    {qtfPopupMenuItemTextHot, "PopupMenuItemTextHot"},
    {qtfPopupMenuItemTextDisabled, "PopupMenuItemTextDisabled"},
};
static_assert(std::size(kFontNames) == kThemeFontCount);
static_assert(InEnumerationOrder(kFontNames));

// The colour of each row; its stored identifier is the toolkit's name for it. clActiveCaption has
// two rows; lookups find the first.
constexpr vcl::TColor kSysColorRows[] = {
    vcl::clActiveBorder,
    vcl::clActiveCaption,
    vcl::clAppWorkSpace,
    vcl::clBackground,
    vcl::clBtnFace,
    vcl::clBtnHighlight,
    vcl::clBtnShadow,
    vcl::clBtnText,
    vcl::clCaptionText,
    vcl::clDefault,
    vcl::clActiveCaption,
    vcl::clGrayText,
    vcl::clHighlight,
    vcl::clHighlightText,
    vcl::clInactiveBorder,
    vcl::clInactiveCaption,
    vcl::clInactiveCaptionText,
    vcl::clInfoBk,
    vcl::clInfoText,
    vcl::clMenu,
    vcl::clMenuText,
    vcl::clScrollBar,
    vcl::cl3DDkShadow,
    vcl::cl3DLight,
    vcl::clWindow,
    vcl::clWindowFrame,
};
// Only the count is checked; duplicate colours compile, and the second clActiveCaption row (index
// 10) can never be found by colour, only reached by index through GetRow and SetRow.
static_assert(std::size(kSysColorRows) == kThemeSysColorCount);

// Returns the first row holding the colour, so clActiveCaption gives 1, never 10; a colour not in
// the table gives -1.
int FindSysColorRow(vcl::TColor color) {
    for (int row = 0; row < kThemeSysColorCount; ++row) {
        if (kSysColorRows[row] == color) {
            return row;
        }
    }
    return -1;
}

constexpr int kMaxFontSize = 4096;

// Trims spaces only, not tabs, then requires the whole field to be a decimal int: " 12 " gives 12,
// while "12pt", "+5", an empty field or a value beyond int range throw EReadError. A leading minus
// is accepted.
int ParseNumber(std::string_view field) {
    while (!field.empty() && field.front() == ' ') {
        field.remove_prefix(1);
    }
    while (!field.empty() && field.back() == ' ') {
        field.remove_suffix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size()) {
        throw vcl::EReadError("Invalid font description");
    }
    return value;
}

} // namespace

// The id must be one of the declared values, since it is used directly as the index.
std::string_view ThemeColorName(TvoThemeColor id) {
    return kColorNames[static_cast<std::size_t>(id)].name;
}

std::string_view ThemeFontName(TvoThemeFont id) {
    return kFontNames[static_cast<std::size_t>(id)].name;
}

// The row must lie in 0 to kThemeSysColorCount - 1; it is used directly as the index.
vcl::TColor ThemeSysColorValue(int row) {
    return kSysColorRows[row];
}

std::string ThemeSysColorIdent(int row) {
    return vcl::ColorToString(ThemeSysColorValue(row));
}

// The colour's low byte is written as red, the next as green, the third as blue, so 0x00336699
// gives "...,153,102,51"; anything above the low 24 bits is not written and is lost on a round
// trip.
std::string FontToDescription(const vcl::TFont& font) {
    const auto color = static_cast<std::uint32_t>(font.Color());
    std::string text = font.Name() + "," + std::to_string(font.Size()) + "," +
                       std::to_string(font.Charset()) + "," + std::to_string(color & 0xFF) + "," +
                       std::to_string((color >> 8) & 0xFF) + "," +
                       std::to_string((color >> 16) & 0xFF);
    const vcl::TFontStyles style = font.Style();
    if (style.Contains(vcl::fsBold)) {
        text += ",bold";
    }
    if (style.Contains(vcl::fsItalic)) {
        text += ",italic";
    }
    if (style.Contains(vcl::fsUnderline)) {
        text += ",underline";
    }
    if (style.Contains(vcl::fsStrikeOut)) {
        text += ",strikeout";
    }
    return text;
}

void DescriptionToFont(std::string_view description, vcl::TFont& font) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    // The loop runs up to the size itself so the last field is pushed too; commas and semicolons
    // both split, and empty fields are kept, so "Arial,10,0,0,0,255,bold" yields seven fields.
    for (std::size_t i = 0; i <= description.size(); ++i) {
        if (i == description.size() || description[i] == ',' || description[i] == ';') {
            fields.push_back(description.substr(start, i - start));
            start = i + 1;
        }
    }
    // Fewer than the six fixed fields throws before the font is touched.
    if (fields.size() < 6) {
        throw vcl::EReadError("Invalid font description");
    }
    // Sizes beyond any real font are clamped so that the height arithmetic stays in range.
    const int size = std::clamp(ParseNumber(fields[1]), -kMaxFontSize, kMaxFontSize);
    ParseNumber(fields[2]); // the character set is written but not applied
    // Masking keeps the low byte only, so 300 becomes 44 and -1 becomes 255.
    const int red = ParseNumber(fields[3]) & 0xFF;
    const int green = ParseNumber(fields[4]) & 0xFF;
    const int blue = ParseNumber(fields[5]) & 0xFF;
    vcl::TFontStyles style;
    // Unknown words are ignored and matching is case-sensitive, so "Bold" adds nothing; repeated
    // words are harmless.
    for (std::size_t i = 6; i < fields.size(); ++i) {
        if (fields[i] == "bold") {
            style.Include(vcl::fsBold);
        } else if (fields[i] == "italic") {
            style.Include(vcl::fsItalic);
        } else if (fields[i] == "underline") {
            style.Include(vcl::fsUnderline);
        } else if (fields[i] == "strikeout") {
            style.Include(vcl::fsStrikeOut);
        }
    }
    // Every field that can throw has already been parsed, so a bad description leaves the font as
    // it was.
    font.SetName(std::string(fields[0]));
    font.SetSize(size);
    // Reassembles the colour in the byte order FontToDescription split it in.
    font.SetColor(static_cast<vcl::TColor>(red | (green << 8) | (blue << 16)));
    font.SetStyle(style);
}

// --- System colours ---

TvoThemeSysColors::TvoThemeSysColors(TvoTheme* theme) : m_Theme(theme) {
    // Each row is stored after ColorToRGB, so the table holds the colour values the system gave at
    // construction rather than the system colour identifiers.
    for (int row = 0; row < kThemeSysColorCount; ++row) {
        m_Colors[static_cast<size_t>(row)] =
            static_cast<vcl::TColor>(vcl::ColorToRGB(ThemeSysColorValue(row)));
    }
}

// An unknown colour gives clNone; a colour with two rows reads the first.
vcl::TColor TvoThemeSysColors::GetColor(vcl::TColor color) const {
    const int row = FindSysColorRow(color);
    return row < 0 ? vcl::clNone : m_Colors[static_cast<size_t>(row)];
}

// An unknown colour is ignored; for clActiveCaption only row 1 is changed.
void TvoThemeSysColors::SetColor(vcl::TColor color, vcl::TColor value) {
    const int row = FindSysColorRow(color);
    if (row >= 0) {
        m_Colors[static_cast<size_t>(row)] = value;
    }
}

// --- Fonts ---

TvoThemeFonts::TvoThemeFonts(TvoTheme* theme)
    : m_Theme(theme), m_Scratch(std::make_unique<vcl::TFont>()) {
    // All 66 fonts start with the face Tahoma; their other properties are whatever a new TFont
    // holds.
    for (auto& font : m_Fonts) {
        font = std::make_unique<vcl::TFont>();
        font->SetName("Tahoma");
    }
}

// Without a theme, or for "default", the table's own font is returned. Otherwise the table font is
// copied into the one scratch font and the theme adjusts the copy, so the table entry stays
// untouched but the next call here overwrites what an earlier caller was given.
vcl::TFont* TvoThemeFonts::GetFontForObject(TvoThemeFont id, const std::string& objectName) {
    if (m_Theme == nullptr || objectName == "default") {
        return GetFont(id);
    }
    m_Scratch->Assign(GetFont(id));
    m_Theme->SetFontForObject(*m_Scratch, id, objectName);
    return m_Scratch.get();
}

// Copies font by font into the existing objects, so pointers handed out by GetFont stay valid; the
// scratch font and the owning theme are left as they were.
void TvoThemeFonts::Assign(const TvoThemeFonts& source) {
    for (int i = 0; i < kThemeFontCount; ++i) {
        m_Fonts[static_cast<size_t>(i)]->Assign(source.m_Fonts[static_cast<size_t>(i)].get());
    }
}

} // namespace vo
