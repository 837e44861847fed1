// The four tables every theme carries besides its drawing: theme colours, replacements for
// system colours, theme fonts and options, each with its stored block.
#pragma once

#include "platform/vcl/colors.h"
#include "platform/vcl/graphics.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vcl {
class TStream;
}

namespace vo {

class TvoTheme;

enum class TvoThemeColor : std::uint8_t {
    qtcCaptionNormal,
    qtcCaptionInactive,
    qtcWindowBorder,
    qtcWindow,
    qtcBorder,
    qtcPanelNormal,
    qtcPanelDisabled,
    qtcButtonNormal,
    qtcButtonHot,
    qtcButtonPressed,
    qtcButtonFocused,
    qtcButtonDisabled,
    qtcEditNormal,
    qtcEditHot,
    qtcEditFocused,
    qtcEditDisabled,
    qtcEditSelection,
    qtcHint,
    qtcList,
    qtcTree,
    qtcGrid,
    qtcBarDock,
};
using enum TvoThemeColor;
// Entry counts as the stored blocks hold them.
inline constexpr int kThemeColorCount = 22;
static_assert(static_cast<int>(qtcBarDock) + 1 == kThemeColorCount);

enum class TvoThemeFont : std::uint8_t {
    qtfCaptionTextNormal,
    qtfCaptionTextInactive,
    qtfSmCaptionTextNormal,
    qtfSmCaptionTextInactive,
    qtfStaticTextNormal,
    qtfStaticTextHot,
    qtfStaticTextFocused,
    qtfStaticTextDisabled,
    qtfPanelTextNormal,
    qtfPanelTextDisabled,
    qtfButtonTextNormal,
    qtfButtonTextPressed,
    qtfButtonTextHot,
    qtfButtonTextFocused,
    qtfButtonTextDisabled,
    qtfCheckBoxTextNormal,
    qtfCheckBoxTextPressed,
    qtfCheckBoxTextHot,
    qtfCheckBoxTextFocused,
    qtfCheckBoxTextDisabled,
    qtfRadioButtonTextNormal,
    qtfRadioButtonTextPressed,
    qtfRadioButtonTextHot,
    qtfRadioButtonTextFocused,
    qtfRadioButtonTextDisabled,
    qtfGroupBoxTextNormal,
    qtfGroupBoxTextDisabled,
    qtfWindowTextNormal,
    qtfWindowTextDisabled,
    qtfEditBoxTextNormal,
    qtfEditBoxTextFocused,
    qtfEditBoxTextHot,
    qtfEditBoxTextDisabled,
    qtfEditBoxTextSelected,
    qtfMenuItemTextNormal,
    qtfMenuItemTextSelected,
    qtfMenuItemTextHot,
    qtfMenuItemTextDisabled,
    qtfToolItemTextNormal,
    qtfToolItemTextSelected,
    qtfToolItemTextHot,
    qtfToolItemTextDisabled,
    qtfHeaderSectionTextNormal,
    qtfHeaderSectionTextPressed,
    qtfHeaderSectionTextDraggedOut,
    qtfHeaderSectionTextDragging,
    qtfHeaderSectionTextHot,
    qtfHeaderSectionTextUnderDrag,
    qtfHeaderSectionTextDisabled,
    qtfStatusPanelTextNormal,
    qtfStatusPanelTextDisabled,
    qtfTabTextInactiveNormal,
    qtfTabTextInactiveHot,
    qtfTabTextInactiveDisabled,
    qtfTabTextActiveNormal,
    qtfTabTextActiveHot,
    qtfTabTextActiveDisabled,
    qtfListItemTextNormal,
    qtfListItemTextHot,
    qtfListItemTextSelected,
    qtfListItemTextFocused,
    qtfListItemTextDisabled,
    qtfPopupMenuItemTextNormal,
    qtfPopupMenuItemTextSelected,
    qtfPopupMenuItemTextHot,
    qtfPopupMenuItemTextDisabled,
};
using enum TvoThemeFont;
inline constexpr int kThemeFontCount = 66;
static_assert(static_cast<int>(qtfPopupMenuItemTextDisabled) + 1 == kThemeFontCount);

enum class TvoThemeOption : std::uint8_t { qtoptOneEdit, qtoptOneComboBox };
using enum TvoThemeOption;
inline constexpr int kThemeOptionCount = 2;
static_assert(static_cast<int>(qtoptOneComboBox) + 1 == kThemeOptionCount);

// Rows of the system-colour table; the colours that have one are listed in theme_tables.cpp.
inline constexpr int kThemeSysColorCount = 26;

// Stream names of the entries, in enumeration order.
[[nodiscard]] std::string_view ThemeColorName(TvoThemeColor id);
[[nodiscard]] std::string_view ThemeFontName(TvoThemeFont id);

// The system colour of row `row` of the system-colour table, and its identifier as the
// toolkit's colour table names it.
[[nodiscard]] vcl::TColor ThemeSysColorValue(int row);
[[nodiscard]] std::string ThemeSysColorIdent(int row);

// A font as one line of text: face, size, charset, R, G, B, then ",bold", ",italic",
// ",underline", ",strikeout" for the styles it has.
[[nodiscard]] std::string FontToDescription(const vcl::TFont& font);
// Sets face, size, colour and style; the charset field is read but not applied. Raises
// vcl::EReadError for a field that is not a number.
void DescriptionToFont(std::string_view description, vcl::TFont& font);

class TvoThemeColors {
public:
    explicit TvoThemeColors(TvoTheme* theme) : m_Theme(theme) {}

    [[nodiscard]] TvoTheme* Theme() const { return m_Theme; }
    [[nodiscard]] vcl::TColor GetColor(TvoThemeColor id) const {
        return m_Colors[static_cast<int>(id)];
    }
    void SetColor(TvoThemeColor id, vcl::TColor color) { m_Colors[static_cast<int>(id)] = color; }
    void Assign(const TvoThemeColors& source) { m_Colors = source.m_Colors; }

    void LoadFromStream(vcl::TStream& stream);
    void SaveToStream(vcl::TStream& stream) const;

private:
    TvoTheme* m_Theme;
    std::array<vcl::TColor, kThemeColorCount> m_Colors{};
};

class TvoThemeSysColors {
public:
    // Takes the system's current value of every row.
    explicit TvoThemeSysColors(TvoTheme* theme);

    [[nodiscard]] TvoTheme* Theme() const { return m_Theme; }
    // The value of the first row for `color`; clNone when no row has it.
    [[nodiscard]] vcl::TColor GetColor(vcl::TColor color) const;
    // Ignored for a colour without a row.
    void SetColor(vcl::TColor color, vcl::TColor value);
    [[nodiscard]] vcl::TColor GetRow(int row) const { return m_Colors[static_cast<size_t>(row)]; }
    void SetRow(int row, vcl::TColor value) { m_Colors[static_cast<size_t>(row)] = value; }
    void Assign(const TvoThemeSysColors& source) { m_Colors = source.m_Colors; }

    void LoadFromStream(vcl::TStream& stream);
    void SaveToStream(vcl::TStream& stream) const;

private:
    TvoTheme* m_Theme;
    std::array<vcl::TColor, kThemeSysColorCount> m_Colors{};
};

class TvoThemeFonts {
public:
    explicit TvoThemeFonts(TvoTheme* theme);

    [[nodiscard]] TvoTheme* Theme() const { return m_Theme; }
    [[nodiscard]] vcl::TFont* GetFont(TvoThemeFont id) const {
        return m_Fonts[static_cast<int>(id)].get();
    }
    void SetFont(TvoThemeFont id, const vcl::TFont* font) { GetFont(id)->Assign(font); }
    // The table's own font for "default" (or without a theme); otherwise a scratch copy the
    // theme may adjust for the object, valid until the next call. Never to be freed.
    [[nodiscard]] vcl::TFont* GetFontForObject(TvoThemeFont id, const std::string& objectName);
    void Assign(const TvoThemeFonts& source);

    void LoadFromStream(vcl::TStream& stream);
    void SaveToStream(vcl::TStream& stream) const;

private:
    TvoTheme* m_Theme;
    std::array<std::unique_ptr<vcl::TFont>, kThemeFontCount> m_Fonts;
    std::unique_ptr<vcl::TFont> m_Scratch;
};

class TvoThemeOptions {
public:
    explicit TvoThemeOptions(TvoTheme* theme) : m_Theme(theme) {}

    [[nodiscard]] TvoTheme* Theme() const { return m_Theme; }
    [[nodiscard]] bool GetOptions(TvoThemeOption id) const {
        return m_Options[static_cast<int>(id)];
    }
    void SetOptions(TvoThemeOption id, bool value) { m_Options[static_cast<int>(id)] = value; }
    void Assign(const TvoThemeOptions& source) { m_Options = source.m_Options; }

    void LoadFromStream(vcl::TStream& stream);
    void SaveToStream(vcl::TStream& stream) const;

private:
    TvoTheme* m_Theme;
    std::array<bool, kThemeOptionCount> m_Options{};
};

} // namespace vo
