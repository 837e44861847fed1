// What the skinned-control tests share: a theme that paints buttons in one colour per draw state
// and may give an object bounds, a theme link that owns a private theme, a control that paints
// its face through the button element, and a fixture on the headless screen.
#pragma once

#include "platform/vcl/forms.h"
#include "platform/vcl/testing/testing.h"
#include "skin/controls/Vo_controls.h"
#include "tests/support/headless_test.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>

namespace vo::controls_test {

// Defines the button object "default" only; fills a button with its state's colour.
class TStateTheme : public TvoTheme {
    VO_DECLARE_THEME_CLASS(TStateTheme)
public:
    [[nodiscard]] static std::string GetThemeName() { return "State colours"; }

    bool IsButtonDefined(TvoButtonSubclass sc, const std::string& obj) override;
    void ButtonDraw(TvoButtonSubclass sc, TCanvas& canvas, const TvoButtonInfo& info,
                    const std::string& obj) override;
    TRect GetBounds(const std::string& obj) override;

    static constexpr vcl::TColor kNormalColor = 0x00336699;
    // Colours as the toolkit writes them (0x00BBGGRR); states without one paint kNormalColor.
    std::map<TvoButtonDrawState, vcl::TColor> StateColors;
    TRect Bounds = NullRect;
};

// A link with a private theme of its own (or none).
class TPrivateLink : public TvoCustomThemeLink {
public:
    using TvoCustomThemeLink::TvoCustomThemeLink;
    TvoTheme* GetTheme() override { return Theme.get(); }
    std::unique_ptr<TvoTheme> Theme;
};

// Paints its face with the theme's button element for its hover and focus state, or with its
// colour when the theme has no button; counts the window messages its own procedure sees.
class TFaceControl : public TVoControl {
    VCL_DECLARE_CLASS(TFaceControl)
public:
    explicit TFaceControl(vcl::TComponent* owner);
    int Paints = 0;
    int OwnMessages = 0;
    win::UINT CountedMessage = 0;
    using TVoControl::PaintFont;
    void Dispatch(vcl::TMessage& message) override;

protected:
    void PaintBuffer() override;
    // Its face shows the hover state, so a change of it repaints.
    void MouseEnter() override;
    void MouseLeave() override;
};

using headless::ScreenRgb;

// The theme a test made current goes with the test's forms.
class HeadlessTest : public headless::HeadlessTest {
protected:
    void TearDown() override;
    // A shown form of that client size.
    vcl::TForm* NewForm(int clientWidth = 300, int clientHeight = 200);
};

} // namespace vo::controls_test
