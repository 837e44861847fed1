// The skinned form frame with "Aqua" drawn for 192 dpi and reduced to a screen of 1.5 (144 dpi):
// the form, 1.5 times the size of its 96-dpi self, gets the reduced skin's client area, region
// and hit codes, and the frame is 1.5 times the 96-dpi one. The picture is kept as
// artifacts/frame_aqua_150.png.
#include "platform/vcl/filer.h"
#include "platform/vcl/object_text.h"
#include "platform/win/automation/automation.h"
#include "platform/win/gdi/region_api.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"
#include "skin/rv3/Theme_rv3.h"
#include "skin/theme/Vo_engine.h"
#include "tests/controls/controls_fixture.h"
#include "tests/support/bitmap_artifacts.h"
#include "tests/support/window_rect.h"

namespace vo::controls_test {
namespace {

// Object text for a form at 60,40 with the given client size and one TVoForm child, VoForm1, which
// the test later finds by name to read its caption buttons.
std::string Description(int clientWidth, int clientHeight) {
    return "object ScaledForm: TForm\n"
           "  Left = 60\n"
           "  Top = 40\n"
           "  ClientWidth = " +
           std::to_string(clientWidth) + "\n  ClientHeight = " + std::to_string(clientHeight) +
           "\n"
           "  Caption = 'Scaled frame'\n"
           "  object VoForm1: TVoForm\n"
           "  end\n"
           "end\n";
}

class FormFrameScaleTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        RegisterEngineClasses();
        RegisterControlClasses();
        RegisterRv3Theme();
    }

    // The form is freed and the theme released before the base TearDown, which then finds no
    // current theme and does not release one again.
    void TearDown() override {
        if (m_Form != nullptr) {
            m_Form->Free();
        }
        if (CurrentTheme() != nullptr) {
            ReleaseTheme();
        }
        vcl::testing::RunUntilIdle();
        HeadlessTest::TearDown();
    }

    // Shows a form of that client size under `theme` as the current theme; answers the window's
    // size.
    TRect Show(std::unique_ptr<TvoTheme> theme, int clientWidth, int clientHeight) {
        // A second Show frees the first form and releases its theme before changing theme, so at
        // most one test form and one theme are alive at a time.
        if (m_Form != nullptr) {
            m_Form->Free();
            ReleaseTheme();
            vcl::testing::RunUntilIdle();
        }
        ChangeTheme(std::move(theme));
        m_Form = new vcl::TForm(vcl::Application); // owned by the application
        headless::ReadFormText(Description(clientWidth, clientHeight), *m_Form);
        m_Form->Show();
        vcl::testing::RunUntilIdle();
        // Only the size is answered, with the origin at 0,0, so it compares directly with rects
        // the theme computes in window coordinates.
        const win::RECT r = wintest::WindowRectOf(m_Form->Handle());
        return {0, 0, r.right - r.left, r.bottom - r.top};
    }

    // The client rect in window coordinates is the client origin's screen position minus the
    // window's top-left. E.g. a window at 60,40 with its client origin at 68,70 gives left 8 and
    // top 30.
    [[nodiscard]] TRect ClientInWindow() const {
        win::RECT client{};
        win::GetClientRect(m_Form->Handle(), &client);
        win::POINT origin{0, 0};
        win::ClientToScreen(m_Form->Handle(), &origin);
        const win::RECT window = wintest::WindowRectOf(m_Form->Handle());
        const int left = origin.x - window.left;
        const int top = origin.y - window.top;
        return {left, top, left + client.right, top + client.bottom};
    }

    // x and y are window-relative; they are moved to screen coordinates and packed as two 16-bit
    // words into lParam, as WM_NCHITTEST takes them.
    [[nodiscard]] win::LRESULT HitAt(int x, int y) const {
        const win::RECT window = wintest::WindowRectOf(m_Form->Handle());
        return win::SendMessageA(m_Form->Handle(), win::WM_NCHITTEST, 0,
                                 win::MAKELPARAM(static_cast<win::WORD>(window.left + x),
                                                 static_cast<win::WORD>(window.top + y)));
    }

    vcl::TForm* m_Form = nullptr;
};

// Loads the 2x skin and reduces it by 144/192 = 0.75, so 192-dpi artwork is drawn at 144 dpi; a
// failed load returns null unchanged.
std::unique_ptr<TvoTheme> ReducedDoubleAqua() {
    std::unique_ptr<TvoTheme> theme = LoadThemeFromFile(VO_AQUA_SKIN_2X);
    if (theme != nullptr) {
        theme->ReduceToScreen({.numerator = 144, .denominator = 192});
    }
    return theme;
}

TEST_F(FormFrameScaleTest, AtOneAndAHalfTheFrameIsTheReducedSkinsAndOneAndAHalfTimesTheSingle) {
    const TRect single = Show(LoadThemeFromFile(VO_AQUA_SKIN), 392, 272);
    const TRect singleClient = ClientInWindow();

    std::unique_ptr<TvoTheme> reference = ReducedDoubleAqua();
    ASSERT_NE(reference, nullptr);
    // The form gets a copy so that reference stays usable for computing the expected client rect
    // and region.
    const TRect window = Show(reference->CreateCopy(), 588, 408);
    // Frame bands at 1.5 times their 96-dpi widths, rounded as the skin's edges round.
    EXPECT_EQ(window.right, 588 + (single.right - 392) * 3 / 2);
    EXPECT_EQ(window.bottom, 408 + (single.bottom - 272) * 3 / 2);
    const TRect client = ClientInWindow();
    EXPECT_EQ(client, reference->WindowGetClientRect(qwscStandard, window, "default"));
    // Half rounds up: a 96-dpi client top of 23 gives (69 + 1) / 2 = 35.
    EXPECT_EQ(client.top, (singleClient.top * 3 + 1) / 2);
    EXPECT_EQ(client.left, (singleClient.left * 3 + 1) / 2);

    const win::HRGN expected = reference->WindowGetRegion(qwscStandard, window, "default");
    ASSERT_NE(expected, nullptr);
    const win::HRGN actual = win::CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies the window's region into actual; ERROR means the window has none.
    ASSERT_NE(win::GetWindowRgn(m_Form->Handle(), actual), win::ERROR);
    EXPECT_NE(win::EqualRgn(actual, expected), 0);
    EXPECT_EQ(win::PtInRegion(actual, 0, 0), 0); // rounded corners cut off
    EXPECT_NE(win::PtInRegion(actual, window.right / 2, 1), 0);
    EXPECT_NE(win::PtInRegion(actual, window.right - 1, window.bottom - 1), 0);
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(actual));
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(expected));

    auto* frame = dynamic_cast<TVoForm*>(m_Form->FindComponent("VoForm1"));
    ASSERT_NE(frame, nullptr);
    const TRect close = frame->GetCaptionButtonRect(qbiClose);
    ASSERT_GT(close.right, close.left);
    EXPECT_EQ(HitAt((close.left + close.right) / 2, (close.top + close.bottom) / 2), win::HTCLOSE);
    // Half of client.top lies in the caption band above the client area.
    EXPECT_EQ(HitAt(window.right / 2, client.top / 2), win::HTCAPTION);
    EXPECT_EQ(HitAt(window.right / 2, window.bottom / 2), win::HTCLIENT);
    EXPECT_EQ(HitAt(window.right / 2, window.bottom - 2), win::HTBOTTOM);
    EXPECT_EQ(HitAt(window.right - 2, window.bottom - 2), win::HTBOTTOMRIGHT);

    TvoBitmap picture;
    picture.SetSize(window.right, window.bottom);
    for (int y = 0; y < window.bottom; ++y) {
        for (int x = 0; x < window.right; ++x) {
            // Each pixel is read from the window and made fully opaque before it is written to the
            // PNG.
            picture.SetPixel(x, y, 0xFF000000 | automation::WindowPixel(m_Form->Handle(), x, y));
        }
    }
    EXPECT_TRUE(testing::WriteBitmapPng(picture, testing::ArtifactPath("frame_aqua_150.png")));
}

} // namespace
} // namespace vo::controls_test
