#include "tests/controls/controls_fixture.h"

#include "platform/win/automation/automation.h"

namespace vo::controls_test {

const TvoThemeClass& TStateTheme::StaticClass() {
    static const TvoThemeClassOf<TStateTheme> meta("TStateTheme", &TvoTheme::StaticClass());
    return meta;
}

bool TStateTheme::IsButtonDefined(TvoButtonSubclass sc, const std::string& obj) {
    return sc == qbscButton && obj == "default";
}

void TStateTheme::ButtonDraw(TvoButtonSubclass, TCanvas& canvas, const TvoButtonInfo& info,
                             const std::string&) {
    const auto it = StateColors.find(info.DrawState);
    canvas.Brush()->SetColor(it != StateColors.end() ? it->second : kNormalColor);
    canvas.FillRect(info.Rect);
}

TRect TStateTheme::GetBounds(const std::string&) {
    return Bounds;
}

const vcl::TMetaClass& TFaceControl::StaticClass() {
    static const vcl::TClassOf<TFaceControl> meta("TFaceControl", &TVoControl::StaticClass());
    return meta;
}

TFaceControl::TFaceControl(vcl::TComponent* owner) : TVoControl(owner) {
    SetTabStop(true);
}

void TFaceControl::Dispatch(vcl::TMessage& message) {
    if (CountedMessage != 0 && message.Msg == CountedMessage) {
        ++OwnMessages;
    }
    TVoControl::Dispatch(message);
}

void TFaceControl::MouseEnter() {
    TVoControl::MouseEnter();
    Invalidate();
}

void TFaceControl::MouseLeave() {
    TVoControl::MouseLeave();
    Invalidate();
}

void TFaceControl::PaintBuffer() {
    ++Paints;
    if (!Binding().IsDefined(qbscButton)) {
        TVoControl::PaintBuffer();
        return;
    }
    const TvoButtonDrawState state = Hovered()        ? qbdsHot
                                     : HasFocusFlag() ? qbdsFocused
                                                      : qbdsNormal;
    Theme()->ButtonDraw(qbscButton, *Canvas(), ButtonInfo(GetBorderRect(), state), ThemeObject());
}

std::uint32_t ScreenRgb(vcl::TColor color) {
    const win::COLORREF c = vcl::ColorToRGB(color);
    return (static_cast<std::uint32_t>(win::GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(win::GetGValue(c)) << 8) | win::GetBValue(c);
}

void HeadlessTest::SetUp() {
    vcl::testing::UseHeadlessScreen();
    vcl::testing::RunUntilIdle();
}

void HeadlessTest::TearDown() {
    while (vcl::Screen->FormCount() > 0) {
        vcl::Screen->Forms(vcl::Screen->FormCount() - 1)->Free();
    }
    if (CurrentTheme() != nullptr) {
        ReleaseTheme();
    }
    vcl::testing::RunUntilIdle();
}

vcl::TForm* HeadlessTest::NewForm(int clientWidth, int clientHeight) {
    auto* form = new vcl::TForm(vcl::Application); // owned by the application
    form->SetCaption("Controls test");
    form->SetBounds(40, 40, 100, 100);
    form->SetClientWidth(clientWidth);
    form->SetClientHeight(clientHeight);
    form->Show();
    vcl::testing::RunUntilIdle();
    return form;
}

std::uint32_t HeadlessTest::PixelAt(const vcl::TControl& control, int x, int y) {
    const TPoint screen = control.ClientToScreen({x, y});
    return automation::ScreenPixel(screen);
}

} // namespace vo::controls_test
