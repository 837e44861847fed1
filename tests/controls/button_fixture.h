// What the skinned-button tests share: a shown form holding a button the size of the main
// window's and a plain focusable control, run once with the built "Aqua" skin current through
// the skin-file theme and once with no theme; the look each state should have (the theme's own
// drawing of the face, or the plain look), and reading back the caption's pixels.
#pragma once

#include "tests/controls/controls_fixture.h"
#include "tests/support/bitmap_artifacts.h"

#include <string>

namespace vo::controls_test {

using vo::testing::ArtifactPath;
using vo::testing::WriteBitmapPng;

enum class TThemeMode { Aqua, None };

[[nodiscard]] std::string ModeName(const ::testing::TestParamInfo<TThemeMode>& info);

// The box around the pixels of one colour, empty when there are none.
struct TPixelBox {
    TRect box{0, 0, 0, 0};
    int count = 0;
};

class ButtonTest : public HeadlessTest, public ::testing::WithParamInterface<TThemeMode> {
public:
    // The steps that put the button into a state.
    void PointerOverButton() const { PointerOver(*m_Button); }
    void FocusButton() const;
    void MakeDefault() const;
    void Disable() const;

protected:
    static constexpr int kWidth = 184;
    static constexpr int kHeight = 41;

    void SetUp() override;

    [[nodiscard]] bool Aqua() const { return GetParam() == TThemeMode::Aqua; }
    // The built skin loaded into a skin-file theme.
    [[nodiscard]] static std::unique_ptr<TvoTheme> LoadAqua();
    TVoButton* NewButton(int left, int top, const std::string& caption);
    // Puts the pointer on the form, away from every control.
    void PointerAway() const;
    void PointerOver(const vcl::TControl& control) const;

    // A pixel of the button's client area as its form last showed it (0x00RRGGBB); cheaper than
    // composing the screen for every pixel.
    [[nodiscard]] std::uint32_t ButtonPixel(int x, int y) const;
    // The face the current theme draws for `state` at the button's size over the form's colour,
    // as 0x00RRGGBB; null without a theme.
    [[nodiscard]] std::unique_ptr<TvoBitmap> ThemeFace(TvoButtonDrawState state) const;
    // Screen pixels of `colour` inside `rect` of the button that differ from `face` there (or
    // from the button's colour without a face).
    [[nodiscard]] TPixelBox CaptionPixels(const TRect& rect, std::uint32_t colour,
                                          const TvoBitmap* face) const;
    // The theme's caption colour for a caption font, as the screen shows it.
    [[nodiscard]] std::uint32_t ThemeTextColour(TvoThemeFont font) const;

    vcl::TForm* m_Form = nullptr;
    TFaceControl* m_Other = nullptr;
    TVoButton* m_Button = nullptr;
};

} // namespace vo::controls_test
