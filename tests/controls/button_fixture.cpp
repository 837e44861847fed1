/*
 * Builds the shared button fixture. SetUp can make the built skin current, then creates a form, a
 * plain focusable control and the button, and moves the focus and the pointer off the button so it
 * starts in its normal state. Each state helper changes one thing and then runs the message loop
 * until idle, so the next pixel read sees the repaint. ThemeFace renders what the current theme
 * draws for a state. CaptionPixels compares the button's screen pixels with that face, or with the
 * button's colour, to find the caption.
 */
#include "tests/controls/button_fixture.h"

#include "platform/win/automation/automation.h"
#include "platform/win/gdi/draw.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/window.h"
#include "skin/rv3/Theme_rv3.h"

#include <filesystem>

namespace vo::controls_test {

// Gives each parameter a readable suffix in the instantiated test names, so a failure names Aqua
// or NoTheme rather than an index.
std::string ModeName(const ::testing::TestParamInfo<TThemeMode>& info) {
    return info.param == TThemeMode::Aqua ? "Aqua" : "NoTheme";
}

std::unique_ptr<TvoTheme> ButtonTest::LoadAqua() {
    auto theme = std::make_unique<TVoSkinFile>();
    // A missing skin file and one that fails to load both give null, which SetUp turns into a
    // failed assertion naming the path.
    if (!std::filesystem::exists(VO_AQUA_SKIN) || !theme->LoadFromFile(VO_AQUA_SKIN)) {
        return nullptr;
    }
    return theme;
}

void ButtonTest::SetUp() {
    HeadlessTest::SetUp();
    if (Aqua()) {
        std::unique_ptr<TvoTheme> theme = LoadAqua();
        ASSERT_NE(theme, nullptr) << VO_AQUA_SKIN;
        ChangeTheme(std::move(theme));
    }
    m_Form = NewForm(420, 220);
    m_Other = new TFaceControl(m_Form); // owned by the form
    m_Other->SetParent(m_Form);
    m_Other->SetBounds(10, 170, 60, 30);
    m_Button = NewButton(20, 20, "Upgrade");
    // With the focus on the other control and the pointer on an empty spot, the button is neither
    // focused nor hot when a test begins.
    m_Other->SetFocus();
    PointerAway();
}

TVoButton* ButtonTest::NewButton(int left, int top, const std::string& caption) {
    auto* button = new TVoButton(m_Form); // owned by the form
    button->SetParent(m_Form);
    button->SetBounds(left, top, kWidth, kHeight);
    button->SetCaption(caption);
    // The main window's buttons: a caption ten points larger than the theme's button font.
    button->FontOptions()->SetSizeDelta(10);
    // Lets the form paint the new button before any pixel is read.
    vcl::testing::RunUntilIdle();
    return button;
}

void ButtonTest::FocusButton() const {
    m_Button->SetFocus();
    vcl::testing::RunUntilIdle();
}

void ButtonTest::MakeDefault() const {
    m_Button->SetDefault(true);
    vcl::testing::RunUntilIdle();
}

void ButtonTest::Disable() const {
    m_Button->SetEnabled(false);
    vcl::testing::RunUntilIdle();
}

void ButtonTest::PointerAway() const {
    automation::MoveTo(m_Form->ClientToScreen({400, 210}));
    vcl::testing::RunUntilIdle();
}

void ButtonTest::PointerOver(const vcl::TControl& control) const {
    automation::MoveTo(vcl::testing::ControlCentre(control));
    vcl::testing::RunUntilIdle();
}

std::unique_ptr<TvoBitmap> ButtonTest::ThemeFace(TvoButtonDrawState state) const {
    TvoTheme* theme = CurrentTheme();
    if (theme == nullptr) {
        return nullptr;
    }
    auto face = std::make_unique<TvoBitmap>();
    face->SetSize(m_Button->Width(), m_Button->Height());
    // The form's colour, made opaque, fills the bitmap first, so any part the theme leaves undrawn
    // matches what the form shows behind the real button.
    face->Clear(0xFF000000u | ScreenRgb(m_Form->Color()));
    theme->ButtonDraw(qbscButton, *face->Canvas(),
                      ButtonInfo({0, 0, m_Button->Width(), m_Button->Height()}, state), "default");
    return face;
}

TPixelBox ButtonTest::CaptionPixels(const TRect& rect, std::uint32_t colour,
                                    const TvoBitmap* face) const {
    TPixelBox found;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            const std::uint32_t under =
                face != nullptr ? face->GetPixel(x, y) & 0xFFFFFF : ScreenRgb(m_Button->Color());
            const std::uint32_t pixel = ButtonPixel(x, y);
            // A pixel counts only when it has the wanted colour and the background at that point
            // does not, since a caption pixel cannot be told apart from a background of the same
            // colour.
            if (pixel != colour || pixel == under) {
                continue;
            }
            TRect& b = found.box;
            // The first hit starts a one-pixel box and later hits widen it: hits at (10, 12) and
            // then (14, 15) give {10, 12, 15, 16}.
            if (found.count++ == 0) {
                b = {x, y, x + 1, y + 1};
            } else {
                b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x + 1),
                     std::max(b.bottom, y + 1)};
            }
        }
    }
    return found;
}

std::uint32_t ButtonTest::ButtonPixel(int x, int y) const {
    const win::HWND window = m_Form->Handle();
    win::RECT frame{};
    win::GetWindowRect(window, &frame);
    const TPoint screen = m_Button->ClientToScreen({x, y});
    // The reader takes coordinates relative to the form's window rectangle, frame included, so the
    // client point goes through screen coordinates and is offset by the window's top-left.
    return automation::WindowPixel(window, screen.x - frame.left, screen.y - frame.top);
}

std::uint32_t ButtonTest::ThemeTextColour(TvoThemeFont font) const {
    // Uses CurrentTheme() without a null check, so a theme must be current.
    return ScreenRgb(CurrentTheme()->Fonts()->GetFontForObject(font, "default")->Color());
}

} // namespace vo::controls_test
