// Theme classes made by the tests: a concrete theme that draws buttons and windows itself, as the
// skin-file theme will, stream- and file-loading classes for the registry's searches, and a
// built-in class.
#pragma once

#include "skin/theme/Vo_theme.h"

#include <string>
#include <vector>

namespace vo::test {

// Defines standard windows and buttons for every object name it holds ("default" and "blue"),
// paints buttons in one solid colour, and records every defined-query and reset.
class TTestTheme : public TvoTheme {
    VO_DECLARE_THEME_CLASS(TTestTheme)
public:
    static constexpr vcl::TColor kButtonColor = 0x00336699;

    TTestTheme();

    [[nodiscard]] static std::string GetThemeName() { return "Test theme"; }

    void ResetTheme() override;
    void SetFontForObject(vcl::TFont& font, TvoThemeFont id, const std::string& obj) override;

    bool IsWindowDefined(TvoWindowSubclass sc, const std::string& obj) override;
    bool IsButtonDefined(TvoButtonSubclass sc, const std::string& obj) override;
    TRect WindowGetClientRect(TvoWindowSubclass sc, const TRect& rect,
                              const std::string& obj) override;
    void ButtonDraw(TvoButtonSubclass sc, TCanvas& canvas, const TvoButtonInfo& info,
                    const std::string& obj) override;

    int Resets = 0;
    std::vector<std::string> AskedNames;
};

// Accepts streams that start with the byte 'T' and loads by reading that byte and a name.
class TStreamThemeA : public TvoTheme {
    VO_DECLARE_THEME_CLASS(TStreamThemeA)
public:
    [[nodiscard]] static std::string GetThemeName() { return "Stream A"; }
    [[nodiscard]] static bool CheckStream(vcl::TStream& stream);
    bool LoadFromStream(vcl::TStream& stream) override;
    bool SaveToStream(vcl::TStream& stream) override;
    [[nodiscard]] static TvoThemeConfig GetThemeConfig() { return {false, true, false, "", ""}; }
    void ReduceToScreen(TSkinScaleFactor factor) override { Reductions.push_back(factor); }

    std::vector<TSkinScaleFactor> Reductions;
};

// Accepts the same streams; registered after A, it must never win.
class TStreamThemeB : public TStreamThemeA {
    VO_DECLARE_THEME_CLASS(TStreamThemeB)
public:
    [[nodiscard]] static std::string GetThemeName() { return "Stream B"; }
};

// Claims "*.tsk" files, remembers the name it was asked to load and is named after the file.
class TFileTheme : public TvoTheme {
    VO_DECLARE_THEME_CLASS(TFileTheme)
public:
    [[nodiscard]] static std::string GetThemeName() { return "File theme"; }
    [[nodiscard]] static TvoThemeConfig GetThemeConfig() {
        return {false, false, true, "Test skins (*.tsk)|*.tsk", "tsk"};
    }
    bool LoadFromFile(const std::string& fileName) override;
};

// A built-in theme, chosen by its display name "Flat".
class TBuiltInTheme : public TvoTheme {
    VO_DECLARE_THEME_CLASS(TBuiltInTheme)
public:
    [[nodiscard]] static std::string GetThemeName() { return "Flat"; }
    [[nodiscard]] static TvoThemeConfig GetThemeConfig() { return {true, false, false, "", ""}; }
};

} // namespace vo::test
