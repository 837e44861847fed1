/*
 * Implements the theme classes the tests register and query. TTestTheme counts resets, records
 * every object name asked in its window and button queries, and answers "defined" only for
 * qwscStandard windows and qbscButton buttons named "default" or "blue". It also insets window
 * clients by 3, 30, 5 and 7 and fills buttons with kButtonColor. TStreamThemeA stores a 'T' byte
 * followed by the theme name, and on loading reads both and resets; TStreamThemeB reuses all of
 * that, with A's class record as its parent. Each StaticClass returns one function-local class
 * record linked to its parent's record.
 */
#include "tests/theme/test_themes.h"

#include "platform/vcl/streams.h"
#include "skin/bitmap/Vo_utils.h"

#include <filesystem>

namespace vo::test {

const TvoThemeClass& TTestTheme::StaticClass() {
    static const TvoThemeClassOf<TTestTheme> meta("TTestTheme", &TvoTheme::StaticClass());
    return meta;
}

TTestTheme::TTestTheme() {
    SetThemeName("Test");
}

void TTestTheme::ResetTheme() {
    ++Resets;
    TvoTheme::ResetTheme();
}

void TTestTheme::SetFontForObject(vcl::TFont& font, TvoThemeFont id, const std::string& obj) {
    // The base fills the font first, so the blue colour set afterwards is the one that stays.
    TvoTheme::SetFontForObject(font, id, obj);
    if (obj == "blue") {
        font.SetColor(vcl::clBlue);
    }
}

bool TTestTheme::IsWindowDefined(TvoWindowSubclass sc, const std::string& obj) {
    AskedNames.push_back(obj);
    return sc == qwscStandard && (obj == "default" || obj == "blue");
}

bool TTestTheme::IsButtonDefined(TvoButtonSubclass sc, const std::string& obj) {
    AskedNames.push_back(obj);
    return sc == qbscButton && (obj == "default" || obj == "blue");
}

TRect TTestTheme::WindowGetClientRect(TvoWindowSubclass, const TRect& r, const std::string&) {
    // Left 3, top 30, right 5, bottom 7: {0, 0, 400, 300} gives {3, 30, 395, 293}.
    return {r.left + 3, r.top + 30, r.right - 5, r.bottom - 7};
}

void TTestTheme::ButtonDraw(TvoButtonSubclass, TCanvas& canvas, const TvoButtonInfo& info,
                            const std::string&) {
    canvas.Brush()->SetStyle(vcl::bsSolid);
    canvas.Brush()->SetColor(kButtonColor);
    canvas.FillRect(info.Rect);
}

const TvoThemeClass& TStreamThemeA::StaticClass() {
    static const TvoThemeClassOf<TStreamThemeA> meta("TStreamThemeA", &TvoTheme::StaticClass());
    return meta;
}

bool TStreamThemeA::CheckStream(vcl::TStream& stream) {
    char sign = 0;
    return stream.Read(&sign, 1) == 1 && sign == 'T';
}

bool TStreamThemeA::LoadFromStream(vcl::TStream& stream) {
    char sign = 0;
    stream.ReadBuffer(&sign, 1);
    const std::string name = ReadString(stream);
    // An empty name fails the load and leaves the name unchanged, with no reset.
    if (name.empty()) {
        return false;
    }
    SetThemeName(name);
    ResetTheme();
    return true;
}

bool TStreamThemeA::SaveToStream(vcl::TStream& stream) {
    stream.WriteBuffer("T", 1);
    WriteString(stream, ThemeName());
    return true;
}

const TvoThemeClass& TStreamThemeB::StaticClass() {
    static const TvoThemeClassOf<TStreamThemeB> meta("TStreamThemeB",
                                                     &TStreamThemeA::StaticClass());
    return meta;
}

const TvoThemeClass& TFileTheme::StaticClass() {
    static const TvoThemeClassOf<TFileTheme> meta("TFileTheme", &TvoTheme::StaticClass());
    return meta;
}

bool TFileTheme::LoadFromFile(const std::string& fileName) {
    SetFileName(fileName);
    // Only names are taken here and no file is read: "skins/Aqua.tsk" gives the theme name "Aqua".
    SetThemeName(std::filesystem::path(fileName).stem().string());
    return true;
}

const TvoThemeClass& TBuiltInTheme::StaticClass() {
    static const TvoThemeClassOf<TBuiltInTheme> meta("TBuiltInTheme", &TvoTheme::StaticClass());
    return meta;
}

} // namespace vo::test
