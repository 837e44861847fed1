/*
 * Implements the test theme, the test control and the fixture's form handling declared in the
 * header. TStateTheme defines only the "default" button object and paints it with the colour it
 * keeps for the draw state. TFaceControl's PaintBuffer counts every paint, picks a draw state from
 * hover and focus, and hands its border rect to the current theme's ButtonDraw. It falls back to
 * the base painting when the binding has no button. The fixture's TearDown releases any theme left
 * current after the headless base teardown, then drains the message queue.
 */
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
    // A state with no entry in StateColors paints kNormalColor, e.g. qbdsFocused when a test set
    // only qbdsHot.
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
    // Zero means no message is counted, so nothing is counted until a test sets CountedMessage.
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
    // Hover wins over focus: a control that is both hovered and focused draws qbdsHot.
    const TvoButtonDrawState state = Hovered()        ? qbdsHot
                                     : HasFocusFlag() ? qbdsFocused
                                                      : qbdsNormal;
    Theme()->ButtonDraw(qbscButton, *Canvas(), ButtonInfo(GetBorderRect(), state), ThemeObject());
}

void HeadlessTest::TearDown() {
    headless::HeadlessTest::TearDown();
    if (CurrentTheme() != nullptr) {
        ReleaseTheme();
    }
    vcl::testing::RunUntilIdle();
}

vcl::TForm* HeadlessTest::NewForm(int clientWidth, int clientHeight) {
    vcl::TForm* form = MakeForm("Controls test", clientWidth, clientHeight);
    form->Show();
    vcl::testing::RunUntilIdle();
    return form;
}

} // namespace vo::controls_test
