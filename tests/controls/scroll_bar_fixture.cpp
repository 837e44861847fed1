/*
 * Implements the scroll test theme and the bar fixture. The theme answers only for the scroll bar
 * subclass's "default" object and fills each part with a colour of its own, so a test can tell
 * parts apart by pixel. NewBar puts a bar on a lime form and logs every OnScroll call into Steps,
 * in order. PointAt, Press and Release drive the real pointer and then run until idle. RunUntil
 * and RunTicks pump messages, each with its own 20 ms timer.
 */
#include "tests/controls/scroll_bar_fixture.h"

#include "platform/vcl/extctrls.h"
#include "platform/win/automation/automation.h"
#include "platform/win/error.h"

#include <filesystem>

namespace vo::controls_test {

const TvoThemeClass& TScrollTheme::StaticClass() {
    static const TvoThemeClassOf<TScrollTheme> meta("TScrollTheme", &TvoTheme::StaticClass());
    return meta;
}

bool TScrollTheme::IsScrollDefined(TvoScrollSubclass sc, const std::string& obj) {
    return sc == qsscScrollBar && obj == "default";
}

bool TScrollTheme::IsScrollTransparent(TvoScrollSubclass, const std::string&) {
    return Transparent;
}

void TScrollTheme::ScrollDrawButton(TvoScrollSubclass, TCanvas& canvas,
                                    const TvoScrollButtonInfo& info, const std::string&) {
    canvas.Brush()->SetColor(ButtonColor(info.ButtonClass, info.DrawState));
    canvas.FillRect(info.Rect);
}

void TScrollTheme::ScrollDrawArea(TvoScrollSubclass, TCanvas& canvas, const TvoScrollAreaInfo& info,
                                  const std::string&) {
    canvas.Brush()->SetColor(TrackColor(info.AreaClass));
    canvas.FillRect(info.Rect);
}

// Red grows with the class, green with the state; blue marks a button.
vcl::TColor TScrollTheme::ButtonColor(TvoScrollButtonClass kind, TvoScrollButtonDrawState state) {
    // Example: kind 2 in state 1 gives red 56, green 90 and blue 0xC0, so 0x00C05A38; green stays
    // inside its byte only for states 0 to 3.
    const auto red = static_cast<vcl::TColor>(20 + 18 * static_cast<int>(kind));
    const auto green = static_cast<vcl::TColor>(30 + 60 * static_cast<int>(state));
    return red | (green << 8) | (0xC0 << 16);
}

vcl::TColor TScrollTheme::TrackColor(TvoScrollAreaClass kind) {
    // Vertical tracks are 0xB0 grey and every other area is 0x90 grey, so a track's shade also
    // tells its class.
    return kind == qsacVertical ? 0x00B0B0B0 : 0x00909090;
}

TVoScrollBar* ScrollBarTest::NewBar(TVoScrollOrientation orientation, int width, int height) {
    m_Form = NewForm(300, 300);
    m_Form->SetColor(vcl::clLime);
    m_Bar = new TVoScrollBar(m_Form); // owned by the form
    m_Bar->SetOrientation(orientation);
    m_Bar->SetBounds(10, 10, width, height);
    m_Bar->SetParent(m_Form);
    m_Bar->SetOnScroll([this](vcl::TObject*, TVoScrollCode code, int& pos) {
        Steps.push_back({code, pos});
    });
    vcl::testing::RunUntilIdle();
    return m_Bar;
}

void ScrollBarTest::PointAt(int x, int y) {
    const TPoint screen = m_Bar->ClientToScreen({x, y});
    automation::Screen().MovePointer({screen.x, screen.y});
    vcl::testing::RunUntilIdle();
}

void ScrollBarTest::Press(int x, int y) {
    PointAt(x, y);
    automation::Screen().PressButton(backend::PointerButton::Left);
    vcl::testing::RunUntilIdle();
}

void ScrollBarTest::Release() {
    automation::Screen().ReleaseButton(backend::PointerButton::Left);
    vcl::testing::RunUntilIdle();
}

bool ScrollBarTest::RunUntil(const std::function<bool()>& done) {
    constexpr win::DWORD kGiveUpMs = 5000;
    // The timer posts a message every 20 ms, so HandleMessage, which waits for a message, keeps
    // returning and done() is asked again even when nothing else happens; an empty handler is
    // enough for this.
    vcl::TTimer wake(nullptr);
    wake.SetInterval(20);
    wake.SetOnTimer([](vcl::TObject*) {});
    const win::DWORD start = win::GetTickCount();
    while (!done()) {
        // The unsigned difference of tick counts still gives the time passed when the counter
        // wraps.
        if (win::GetTickCount() - start > kGiveUpMs) {
            return false;
        }
        vcl::Application->HandleMessage();
    }
    return true;
}

void ScrollBarTest::RunTicks(int ticks) {
    int seen = 0;
    vcl::TTimer counter(nullptr);
    counter.SetInterval(20);
    counter.SetOnTimer([&seen](vcl::TObject*) { ++seen; });
    // There is no time limit here: the loop ends only after the timer has fired `ticks` times, and
    // a count of zero or less returns at once.
    while (seen < ticks) {
        vcl::Application->HandleMessage();
    }
}

void ScrollBarTest::Snapshot(const std::string& name) {
    // The path is relative to the working directory, and the folder is created first so the
    // screenshot has somewhere to go.
    std::filesystem::create_directories("artifacts");
    vcl::testing::RunUntilIdle();
    EXPECT_TRUE(automation::ScreenshotWindow(m_Form->WindowHandle(), "artifacts/" + name + ".png"));
}

} // namespace vo::controls_test
