#include "skin/theme/theme_tables.h"

#include "platform/vcl/sysutils.h"
#include "skin/theme/theme_base.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

namespace vo {

namespace {

constexpr std::array<std::string_view, ThemeColorCount> kColorNames = {
    "CaptionNormal", "CaptionInactive", "WindowBorder", "Window",    "Border",
    "PanelNormal",   "PanelDisabled",   "ButtonNormal", "ButtonHot", "ButtonPressed",
    "ButtonFocused", "ButtonDisabled",  "EditNormal",   "EditHot",   "EditFocused",
    "EditDisabled",  "EditSelection",   "Hint",         "List",      "Tree",
    "Grid",          "BarDock",
};

constexpr std::array<std::string_view, ThemeFontCount> kFontNames = {
    "CaptionTextNormal",
    "CaptionTextInactive",
    "SmCaptionTextNormal",
    "SmCaptionTextInactive",
    "StaticTextNormal",
    "StaticTextHot",
    "StaticTextFocused",
    "StaticTextDisabled",
    "PanelTextNormal",
    "PanelTextDisabled",
    "ButtonTextNormal",
    "ButtonTextPressed",
    "ButtonTextHot",
    "ButtonTextFocused",
    "ButtonTextDisabled",
    "CheckBoxTextNormal",
    "CheckBoxTextPressed",
    "CheckBoxTextHot",
    "CheckBoxTextFocused",
    "CheckBoxTextDisabled",
    "RadioButtonTextNormal",
    "RadioButtonTextPressed",
    "RadioButtonTextHot",
    "RadioButtonTextFocused",
    "RadioButtonTextDisabled",
    "GroupBoxTextNormal",
    "GroupBoxTextDisabled",
    "WindowTextNormal",
    "WindowTextDisabled",
    "EditBoxTextNormal",
    "EditBoxTextFocused",
    "EditBoxTextHot",
    "EditBoxTextDisabled",
    "EditBoxTextSelected",
    "MenuItemTextNormal",
    "MenuItemTextSelected",
    "MenuItemTextHot",
    "MenuItemTextDisabled",
    "ToolItemTextNormal",
    "ToolItemTextSelected",
    "ToolItemTextHot",
    "ToolItemTextDisabled",
    "HeaderSectionTextNormal",
    "HeaderSectionTextPressed",
    "HeaderSectionTextDraggedOut",
    "HeaderSectionTextDragging",
    "HeaderSectionTextHot",
    "HeaderSectionTextUnderDrag",
    "HeaderSectionTextDisabled",
    "StatusPanelTextNormal",
    "StatusPanelTextDisabled",
    "TabTextInactiveNormal",
    "TabTextInactiveHot",
    "TabTextInactiveDisabled",
    "TabTextActiveNormal",
    "TabTextActiveHot",
    "TabTextActiveDisabled",
    "ListItemTextNormal",
    "ListItemTextHot",
    "ListItemTextSelected",
    "ListItemTextFocused",
    "ListItemTextDisabled",
    "PopupMenuItemTextNormal",
    "PopupMenuItemTextSelected",
    "PopupMenuItemTextHot",
    "PopupMenuItemTextDisabled",
};

struct SysColorRow {
    vcl::TColor Value;
    std::string_view Ident;
};

// clActiveCaption has two rows; lookups find the first.
constexpr std::array<SysColorRow, ThemeSysColorCount> kSysColorRows = {{
    {vcl::clActiveBorder, "clActiveBorder"},
    {vcl::clActiveCaption, "clActiveCaption"},
    {vcl::clAppWorkSpace, "clAppWorkSpace"},
    {vcl::clBackground, "clBackground"},
    {vcl::clBtnFace, "clBtnFace"},
    {vcl::clBtnHighlight, "clBtnHighlight"},
    {vcl::clBtnShadow, "clBtnShadow"},
    {vcl::clBtnText, "clBtnText"},
    {vcl::clCaptionText, "clCaptionText"},
    {vcl::clDefault, "clDefault"},
    {vcl::clActiveCaption, "clActiveCaption"},
    {vcl::clGrayText, "clGrayText"},
    {vcl::clHighlight, "clHighlight"},
    {vcl::clHighlightText, "clHighlightText"},
    {vcl::clInactiveBorder, "clInactiveBorder"},
    {vcl::clInactiveCaption, "clInactiveCaption"},
    {vcl::clInactiveCaptionText, "clInactiveCaptionText"},
    {vcl::clInfoBk, "clInfoBk"},
    {vcl::clInfoText, "clInfoText"},
    {vcl::clMenu, "clMenu"},
    {vcl::clMenuText, "clMenuText"},
    {vcl::clScrollBar, "clScrollBar"},
    {vcl::cl3DDkShadow, "cl3DDkShadow"},
    {vcl::cl3DLight, "cl3DLight"},
    {vcl::clWindow, "clWindow"},
    {vcl::clWindowFrame, "clWindowFrame"},
}};

int findSysColorRow(vcl::TColor color) {
    for (int row = 0; row < ThemeSysColorCount; ++row) {
        if (kSysColorRows[static_cast<size_t>(row)].Value == color) {
            return row;
        }
    }
    return -1;
}

constexpr int kMaxFontSize = 4096;

int parseNumber(std::string_view field) {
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

std::string_view ThemeColorName(TvoThemeColor id) {
    return kColorNames[static_cast<size_t>(id)];
}

std::string_view ThemeFontName(TvoThemeFont id) {
    return kFontNames[static_cast<size_t>(id)];
}

vcl::TColor ThemeSysColorValue(int row) {
    return kSysColorRows[static_cast<size_t>(row)].Value;
}

std::string_view ThemeSysColorIdent(int row) {
    return kSysColorRows[static_cast<size_t>(row)].Ident;
}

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
    for (std::size_t i = 0; i <= description.size(); ++i) {
        if (i == description.size() || description[i] == ',' || description[i] == ';') {
            fields.push_back(description.substr(start, i - start));
            start = i + 1;
        }
    }
    if (fields.size() < 6) {
        throw vcl::EReadError("Invalid font description");
    }
    // Sizes beyond any real font are clamped so that the height arithmetic stays in range.
    const int size = std::clamp(parseNumber(fields[1]), -kMaxFontSize, kMaxFontSize);
    parseNumber(fields[2]); // the character set is written but not applied
    const int red = parseNumber(fields[3]) & 0xFF;
    const int green = parseNumber(fields[4]) & 0xFF;
    const int blue = parseNumber(fields[5]) & 0xFF;
    vcl::TFontStyles style;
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
    font.SetName(std::string(fields[0]));
    font.SetSize(size);
    font.SetColor(static_cast<vcl::TColor>(red | (green << 8) | (blue << 16)));
    font.SetStyle(style);
}

// --- System colours ---

TvoThemeSysColors::TvoThemeSysColors(TvoTheme* theme) : m_Theme(theme) {
    for (int row = 0; row < ThemeSysColorCount; ++row) {
        m_Colors[static_cast<size_t>(row)] =
            static_cast<vcl::TColor>(vcl::ColorToRGB(ThemeSysColorValue(row)));
    }
}

vcl::TColor TvoThemeSysColors::GetColor(vcl::TColor color) const {
    const int row = findSysColorRow(color);
    return row < 0 ? vcl::clNone : m_Colors[static_cast<size_t>(row)];
}

void TvoThemeSysColors::SetColor(vcl::TColor color, vcl::TColor value) {
    const int row = findSysColorRow(color);
    if (row >= 0) {
        m_Colors[static_cast<size_t>(row)] = value;
    }
}

// --- Fonts ---

TvoThemeFonts::TvoThemeFonts(TvoTheme* theme)
    : m_Theme(theme), m_Scratch(std::make_unique<vcl::TFont>()) {
    for (auto& font : m_Fonts) {
        font = std::make_unique<vcl::TFont>();
        font->SetName("Tahoma");
    }
}

vcl::TFont* TvoThemeFonts::GetFontForObject(TvoThemeFont id, const std::string& objectName) {
    if (m_Theme == nullptr || objectName == "default") {
        return GetFont(id);
    }
    m_Scratch->Assign(GetFont(id));
    m_Theme->SetFontForObject(*m_Scratch, id, objectName);
    return m_Scratch.get();
}

void TvoThemeFonts::Assign(const TvoThemeFonts& source) {
    for (int i = 0; i < ThemeFontCount; ++i) {
        m_Fonts[static_cast<size_t>(i)]->Assign(source.m_Fonts[static_cast<size_t>(i)].get());
    }
}

} // namespace vo
