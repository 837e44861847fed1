// The skinned form frame on the headless screen, read from a description as the application
// reads it: with "Aqua" as the link's private theme, as the current theme, and with no theme.
// The frame's client area, caption, buttons, region and hit codes follow the theme; a caption
// change never shows the platform's caption; the hover timer clears a highlight the pointer
// left behind; an inactive window draws inactive buttons; a maximized window has no sizing
// borders. Pictures of the frame are kept under artifacts/.
#include "platform/vcl/filer.h"
#include "platform/vcl/object_text.h"
#include "platform/win/automation/automation.h"
#include "platform/win/gdi/region_api.h"
#include "platform/win/system/sys_colors.h"
#include "platform/win/system/system.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"
#include "skin/rv3/Theme_rv3.h"
#include "skin/theme/Vo_engine.h"
#include "tests/controls/controls_fixture.h"

#include <filesystem>
#include <functional>
#include <map>

namespace vo::controls_test {
namespace {

// Path of the Aqua skin, taken from the VO_AQUA_SKIN macro. SetUp asserts that the file exists, so
// a test stops before anything tries to load a missing theme.
constexpr const char* kAquaFile = VO_AQUA_SKIN;

// The three ways a form gets its theme. PrivateLink adds a theme link to the description. Current
// installs Aqua as the current theme before reading. None does neither.
enum class Source { PrivateLink, Current, None };

// Gives SCOPED_TRACE a label so a failure names the loop case it came from. None falls out of the
// switch to the final return, so every enumerator yields some text.
std::string SourceName(Source source) {
    switch (source) {
    case Source::PrivateLink:
        return "Aqua through the link";
    case Source::Current:
        return "Aqua as the current theme";
    case Source::None:
        break;
    }
    return "no theme";
}

// Builds the text that ReadFormText parses. For example, Source::None with "Frame test" gives a
// TForm at 120,90 with a 392×272 client area and a VoForm1 with no properties. The caption is
// pasted between single quotes as it is, so it must not contain one.
std::string Description(Source source, const std::string& caption) {
    std::string text = "object FrameForm: TForm\n"
                       "  Left = 120\n"
                       "  Top = 90\n"
                       "  ClientWidth = 392\n"
                       "  ClientHeight = 272\n"
                       "  Caption = '" +
                       caption + "'\n";
    // Only PrivateLink declares a TVoThemeLink, as a sibling of VoForm1 inside FrameForm. VoForm1
    // then refers to it by name.
    if (source == Source::PrivateLink) {
        text += "  object VoThemeLink1: TVoThemeLink\n"
                "    ThemeFile = '" +
                std::string(kAquaFile) +
                "'\n"
                "  end\n";
    }
    // VoForm1 is the name that ReadForm and the tests look up with FindComponent.
    text += "  object VoForm1: TVoForm\n";
    if (source == Source::PrivateLink) {
        text += "    ThemeLink = VoThemeLink1\n";
    }
    // The first end closes VoForm1 and the second closes FrameForm.
    text += "  end\nend\n";
    return text;
}

// Keeps only the low 24 bits of a theme colour, so bits above the colour cannot make an otherwise
// equal pixel count as a difference.
std::uint32_t Rgb(TvoColor color) {
    return static_cast<std::uint32_t>(color) & 0x00FFFFFF;
}

// Repacks a COLORREF, which keeps red in its low byte, as 0xRRGGBB. For example, COLORREF 0x0000FF
// (pure red) becomes 0xFF0000. This is the layout the caption test compares against
// Screen().WindowPixel.
std::uint32_t SysRgb(int index) {
    const win::COLORREF c = win::GetSysColor(index);
    return (static_cast<std::uint32_t>(win::GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(win::GetGValue(c)) << 8) | win::GetBValue(c);
}

// The caption buttons a normal window of the default icons hands the theme.
const TvoWindowButtons kNormalButtons{qwbSysMenu, qwbClose,          qwbMin,
                                      qwbMax,     qwbRoll,           qwbTray,
                                      qwbTopmost, qwbTopmostRestore, qwbCustom};

// Pairs a button class the theme draws with the hit part whose state Reference asks stateOf for.
struct Drawn {
    TvoWindowButtonClass buttonClass;
    TvoWindowHitTest part;
};
// The buttons Reference draws. The system-menu icon is not among them; Differences skips that
// icon's cell instead.
const std::vector<Drawn> kDrawnButtons{{qwbClose, qwhtCloseButton},
                                       {qwbMin, qwhtMinButton},
                                       {qwbMax, qwhtMaxButton},
                                       {qwbRoll, qwhtRollButton},
                                       {qwbTray, qwhtTrayButton}};

// Aqua, remembering the last draw state asked for each caption button.
class TRecordingSkin : public TVoSkinFile {
public:
    // Notes the requested state for each button class, then draws as Aqua does. A later draw of
    // the same class overwrites the entry, so States holds the most recent state per class.
    void WindowDrawButton(TvoWindowSubclass sc, TCanvas& canvas, const TvoWindowButtonInfo& info,
                          const std::string& obj) override {
        States[info.ButtonClass] = info.DrawState;
        TVoSkinFile::WindowDrawButton(sc, canvas, info, obj);
    }
    // Cleared by the inactive test between its active and inactive checks, so each check sees only
    // its own draws.
    std::map<TvoWindowButtonClass, TvoWindowButtonDrawState> States;
};

class FormFrameTest : public HeadlessTest {
protected:
    // The three registrations let the reader create the description's TVoThemeLink and TVoForm. A
    // failed ASSERT ends SetUp, and gtest then skips the test body.
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(std::filesystem::exists(kAquaFile)) << kAquaFile;
        RegisterEngineClasses();
        RegisterControlClasses();
        RegisterRv3Theme();
    }

    // Removes any present observer a test left installed, such as when a test ended early, so a
    // lambda that captured that test's locals by reference is not called afterwards.
    void TearDown() override {
        automation::Screen().SetPresentObserver({});
        HeadlessTest::TearDown();
    }

    // For Source::Current the theme is installed before the form is read, so the frame can find it
    // while the form is being read. Show and RunUntilIdle create and paint the window before any
    // test reads its pixels or geometry. m_Form is overwritten on each call, so the loops free the
    // previous form first. If VoForm1 is not a TVoForm this returns null after a failed
    // expectation, and the callers ASSERT on that.
    TVoForm* ReadForm(Source source, const std::string& caption = "Frame test") {
        if (source == Source::Current) {
            ChangeTheme(LoadThemeFromFile(kAquaFile));
        }
        m_Form = new vcl::TForm(vcl::Application); // owned by the application
        headless::ReadFormText(Description(source, caption), *m_Form);
        m_Form->Show();
        vcl::testing::RunUntilIdle();
        auto* frame = dynamic_cast<TVoForm*>(m_Form->FindComponent("VoForm1"));
        EXPECT_NE(frame, nullptr);
        return frame;
    }

    // Needs m_Form to have been set by ReadForm or NewForm.
    [[nodiscard]] win::HWND Hwnd() const { return m_Form->Handle(); }

    // Screen coordinates of the whole window, frame included.
    [[nodiscard]] win::RECT WindowRect() const {
        win::RECT r{};
        win::GetWindowRect(Hwnd(), &r);
        return r;
    }

    // The client area in window coordinates, as the platform has it.
    [[nodiscard]] TRect ClientInWindow() const {
        // The client origin in screen coordinates minus the window's top-left gives the client
        // offset inside the window. GetClientRect supplies the size, since its left and top are
        // zero. For example, a window at 120,90 with its client origin at 124,114 and a 392×272
        // client gives {4, 24, 396, 296}.
        win::RECT client{};
        win::GetClientRect(Hwnd(), &client);
        win::POINT origin{0, 0};
        win::ClientToScreen(Hwnd(), &origin);
        const win::RECT window = WindowRect();
        const int left = origin.x - window.left;
        const int top = origin.y - window.top;
        return {left, top, left + client.right, top + client.bottom};
    }

    // Turns a window-relative point into screen coordinates, packs each coordinate as a 16-bit
    // word as WM_NCHITTEST expects, and returns the window's HT code.
    [[nodiscard]] win::LRESULT HitAt(int x, int y) const {
        const win::RECT window = WindowRect();
        return win::SendMessageA(Hwnd(), win::WM_NCHITTEST, 0,
                                 win::MAKELPARAM(static_cast<win::WORD>(window.left + x),
                                                 static_cast<win::WORD>(window.top + y)));
    }

    // The same window-to-screen conversion, for automation::MoveTo and Click.
    [[nodiscard]] win::POINT ScreenOf(int x, int y) const {
        const win::RECT window = WindowRect();
        return {window.left + x, window.top + y};
    }

    [[nodiscard]] static TvoWindowInfo Info(int w, int h, bool active, const std::string& caption,
                                            TvoWindowButtons buttons = kNormalButtons) {
        // Window info for a w×h window at the origin. Only an active window carries qwdsActive,
        // which decides how the theme draws the frame and buttons.
        return WindowInfo({0, 0, w, h},
                          active ? TvoWindowDrawStates{qwdsActive} : TvoWindowDrawStates{}, buttons,
                          NullRect, caption, false);
    }

    // What the theme draws for the frame with every caption button in the state `stateOf`
    // gives it.
    static std::unique_ptr<TvoBitmap>
    Reference(TvoTheme& theme, const TvoWindowInfo& info,
              const std::function<TvoWindowButtonDrawState(TvoWindowHitTest)>& stateOf) {
        // An opaque bitmap the size of the window, cleared and then drawn in this order: frame,
        // caption text, buttons. Text and buttons for which the theme gives a null rect are
        // skipped, so the reference holds only what the theme places.
        auto bitmap = std::make_unique<TvoBitmap>();
        bitmap->SetSize(info.Rect.right, info.Rect.bottom);
        bitmap->SetTransparent(false);
        bitmap->Clear(0);
        vcl::TCanvas& canvas = *bitmap->Canvas();
        theme.WindowDraw(qwscStandard, canvas, info, "default");
        const TRect title = theme.WindowGetTitleRect(qwscStandard, info, "default");
        if (!IsNullRect(title)) {
            theme.WindowDrawText(qwscStandard, canvas, info, title, "default");
        }
        for (const Drawn& b : kDrawnButtons) {
            const TRect r = theme.WindowGetButtonRect(qwscStandard, info, b.buttonClass, "default");
            if (!IsNullRect(r)) {
                theme.WindowDrawButton(qwscStandard, canvas,
                                       WindowButtonInfo(r, b.buttonClass, stateOf(b.part), nullptr),
                                       "default");
            }
        }
        return bitmap;
    }

    // Pixels of `area` (window coordinates) inside the theme's region where the window differs
    // from the reference, the system-menu icon's cell left out.
    int Differences(TvoTheme& theme, const TvoWindowInfo& info, const TvoBitmap& reference,
                    const TRect& area) const {
        // The region and the icon rect are in window coordinates, like area. Pixels outside the
        // region, such as Aqua's cut corners, are not on screen and are skipped. With no region,
        // every pixel of area counts.
        const win::HRGN region = theme.WindowGetRegion(qwscStandard, info.Rect, "default");
        const TRect icon = theme.WindowGetButtonRect(qwscStandard, info, qwbSysMenu, "default");
        int differences = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                const bool inIcon =
                    x >= icon.left && x < icon.right && y >= icon.top && y < icon.bottom;
                if (inIcon || (region != nullptr && win::PtInRegion(region, x, y) == 0)) {
                    continue;
                }
                // One count per mismatching pixel. Callers expect 0 for a match, and the hover
                // test expects more than 0 to show that two looks differ.
                if (automation::WindowPixel(Hwnd(), x, y) != Rgb(reference.GetPixel(x, y))) {
                    ++differences;
                }
            }
        }
        // The region from WindowGetRegion is deleted here after use.
        if (region != nullptr) {
            win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(region));
        }
        return differences;
    }

    // The form of the current test or loop pass. The application owns it, but the tests free it
    // themselves before reading the next one.
    vcl::TForm* m_Form = nullptr;
};

// A form whose window has an owner window, as a dialog of another window has.
class TOwnedForm : public vcl::TForm {
public:
    // ownerWindow becomes the new window's owner; nullptr asks for a window without one.
    TOwnedForm(vcl::TComponent* owner, win::HWND ownerWindow)
        : vcl::TForm(owner), m_OwnerWindow(ownerWindow) {}

protected:
    // WndParent is set after the base has filled params, so it replaces whatever the base chose.
    void CreateParams(vcl::TCreateParams& params) override {
        vcl::TForm::CreateParams(params);
        params.WndParent = m_OwnerWindow;
    }

private:
    // Must still be a live window whenever this form's window is created.
    win::HWND m_OwnerWindow;
};

// The frame leaves the form minimize and maximize; the system-menu icon is added only to a
// window without an owner, which is known once the window exists.
TEST_F(FormFrameTest, OnlyAWindowWithoutOwnerGetsTheSystemMenuIcon) {
    // Creating the owner's handle once gives both passes the same owner window. It is freed after
    // both owned forms.
    auto* ownerForm = new vcl::TForm(vcl::Application); // owned by the application
    for (const bool owned : {false, true}) {
        SCOPED_TRACE(owned ? "owned" : "without owner");
        // The unowned pass passes nullptr, so the window is created without an owner.
        auto* form = new TOwnedForm(vcl::Application, owned ? ownerForm->Handle() : nullptr);
        headless::ReadFormText(Description(Source::PrivateLink, "Owner test"), *form);
        form->Show();
        vcl::testing::RunUntilIdle();
        // The owner is checked first, since the system-menu expectation below depends on it.
        EXPECT_EQ(win::GetWindow(form->Handle(), win::GW_OWNER) != nullptr, owned);
        EXPECT_EQ(form->BorderIcons().Contains(vcl::biSystemMenu), !owned);
        EXPECT_TRUE(form->BorderIcons().Contains(vcl::biMinimize));
        auto* frame = dynamic_cast<TVoForm*>(form->FindComponent("VoForm1"));
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->Defined()) << "the frame still draws after the window is re-created";
        // Waiting for idle after Free lets the window's teardown finish before the next pass reads
        // another form.
        form->Free();
        vcl::testing::RunUntilIdle();
    }
    ownerForm->Free();
}

TEST_F(FormFrameTest, ClientAreaRegionAndHitCodesFollowTheTheme) {
    // Each pass frees its form and any current theme at the end, so the next source starts from no
    // theme.
    for (const Source source : {Source::PrivateLink, Source::Current, Source::None}) {
        SCOPED_TRACE(SourceName(source));
        TVoForm* frame = ReadForm(source);
        ASSERT_NE(frame, nullptr);
        const win::RECT window = WindowRect();
        const int w = window.right - window.left;
        const int h = window.bottom - window.top;
        TvoTheme* theme = frame->Theme();
        // Only Source::None may leave the frame without a theme.
        ASSERT_EQ(theme != nullptr, source != Source::None);

        // The client area keeps the size the description asked for, inside the theme's frame.
        TRect expected{};
        // With a theme, the client rect comes from the theme, and Aqua's is expected to be 4
        // pixels in from the sides and bottom and 24 from the top. Without one, the platform's
        // frame width lies on three sides, plus the caption height on top.
        if (theme != nullptr) {
            expected = theme->WindowGetClientRect(qwscStandard, {0, 0, w, h}, "default");
            EXPECT_EQ(expected, (TRect{4, 24, w - 4, h - 4}));
        } else {
            const int f = win::GetSystemMetrics(win::SM_CXFRAME);
            const int c = win::GetSystemMetrics(win::SM_CYCAPTION);
            expected = {f, f + c, w - f, h - f};
        }
        EXPECT_EQ(ClientInWindow(), expected);
        // The description's client size survives, so the window grew to hold the frame instead of
        // the client shrinking.
        EXPECT_EQ(m_Form->ClientWidth(), 392);
        EXPECT_EQ(m_Form->ClientHeight(), 272);

        // The region is the theme's shape, rebuilt after a size change.
        for (const int extra : {0, 37}) {
            SCOPED_TRACE(extra);
            if (extra != 0) {
                m_Form->SetBounds(m_Form->Left(), m_Form->Top(), w + extra, h + extra);
                vcl::testing::RunUntilIdle();
            }
            const win::RECT now = WindowRect();
            const TRect whole{0, 0, now.right - now.left, now.bottom - now.top};
            // Without a theme, a whole-window rectangle is expected, so GetWindowRgn must still
            // find a region set.
            const win::HRGN expectedRegion =
                theme != nullptr ? theme->WindowGetRegion(qwscStandard, whole, "default")
                                 : win::CreateRectRgn(0, 0, whole.right, whole.bottom);
            ASSERT_NE(expectedRegion, nullptr);
            // GetWindowRgn copies into an existing region, so an empty one is created to receive
            // it.
            const win::HRGN actual = win::CreateRectRgn(0, 0, 0, 0);
            ASSERT_NE(win::GetWindowRgn(Hwnd(), actual), win::ERROR);
            EXPECT_NE(win::EqualRgn(actual, expectedRegion), 0);
            if (theme != nullptr) {
                // Aqua's rounded corners are cut off.
                EXPECT_EQ(win::PtInRegion(actual, 0, 0), 0);
            }
            // Both regions made in this pass are deleted here.
            win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(actual));
            win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(expectedRegion));
        }

        // Hit codes from the theme's geometry.
        const win::RECT now = WindowRect();
        const int nw = now.right - now.left;
        const int nh = now.bottom - now.top;
        // In window coordinates, like the points HitAt takes.
        const TRect close = frame->GetCaptionButtonRect(qbiClose);
        ASSERT_GT(close.right, close.left);
        if (theme != nullptr) {
            EXPECT_EQ(close,
                      theme->WindowGetButtonRect(qwscStandard, Info(nw, nh, true, "Frame test"),
                                                 qwbClose, "default"));
        }
        // The close button's centre, y 12 in the caption strip, the window's centre, 2 pixels
        // above the bottom edge and 2 pixels in from the bottom-right corner must each give their
        // own code.
        EXPECT_EQ(HitAt((close.left + close.right) / 2, (close.top + close.bottom) / 2),
                  win::HTCLOSE);
        EXPECT_EQ(HitAt(nw / 2, 12), win::HTCAPTION);
        EXPECT_EQ(HitAt(nw / 2, nh / 2), win::HTCLIENT);
        EXPECT_EQ(HitAt(nw / 2, nh - 2), win::HTBOTTOM);
        EXPECT_EQ(HitAt(nw - 2, nh - 2), win::HTBOTTOMRIGHT);

        // ReleaseTheme runs only when a current theme was installed, which happens only in the
        // Current pass.
        m_Form->Free();
        if (CurrentTheme() != nullptr) {
            ReleaseTheme();
        }
        vcl::testing::RunUntilIdle();
    }
}

TEST_F(FormFrameTest, CaptionAndButtonsAreTheThemes) {
    // Source::None is left out because there is no theme to draw a reference with.
    for (const Source source : {Source::PrivateLink, Source::Current}) {
        SCOPED_TRACE(SourceName(source));
        TVoForm* frame = ReadForm(source);
        ASSERT_NE(frame, nullptr);
        // The reference is drawn with active window info, so the frame must be active for the
        // pixels to match.
        ASSERT_TRUE(frame->FrameActive());
        const win::RECT window = WindowRect();
        const int w = window.right - window.left;
        const int h = window.bottom - window.top;
        const TvoWindowInfo info = Info(w, h, true, "Frame test");
        const auto reference =
            Reference(*frame->Theme(), info, [](TvoWindowHitTest) { return qwbdsNormal; });
        // The top 24 rows hold the caption strip and its buttons.
        EXPECT_EQ(Differences(*frame->Theme(), info, *reference, {0, 0, w, 24}), 0);
        // The frame's lower part too, which is drawn straight on the window.
        EXPECT_EQ(Differences(*frame->Theme(), info, *reference, {0, h - 4, w, h}), 0);
        m_Form->Free();
        if (CurrentTheme() != nullptr) {
            ReleaseTheme();
        }
        vcl::testing::RunUntilIdle();
    }
}

// Every picture shown between a caption change and idle is checked for the platform's caption
// colour where the platform's caption would start; the same check on an unskinned form shows
// that it sees one.
TEST_F(FormFrameTest, NoPlatformCaptionIsShownWhenTheCaptionChanges) {
    // Column f and rows f+1 to f+11 are where the platform's caption would start, probed for its
    // active-caption colour.
    const int f = win::GetSystemMetrics(win::SM_CXFRAME);
    const std::uint32_t classic = SysRgb(win::COLOR_ACTIVECAPTION);
    for (const bool skinned : {true, false}) {
        SCOPED_TRACE(skinned ? "skinned" : "plain form");
        win::HWND hwnd = nullptr;
        if (skinned) {
            ASSERT_NE(ReadForm(Source::PrivateLink), nullptr);
            hwnd = Hwnd();
        } else {
            m_Form = NewForm(392, 272);
            hwnd = m_Form->Handle();
        }
        // Present notifications name top-level windows by this id, so the observer can ignore
        // other windows.
        const backend::TopLevelId id = automation::TopLevelIdOf(hwnd);
        ASSERT_NE(id, 0u);
        int shown = 0;
        int classicShown = 0;
        // Called on every presentation. It counts only this window's, and returns at the first
        // matching pixel, so each present adds at most one to classicShown.
        automation::Screen().SetPresentObserver(
            [&](backend::TopLevelId presented, const backend::Rect&) {
                if (presented != id) {
                    return;
                }
                ++shown;
                for (int y = f + 1; y < f + 12; ++y) {
                    if (automation::Screen().WindowPixel(id, f, y) == classic) {
                        ++classicShown;
                        return;
                    }
                }
            });
        // The caption change triggers the repaints. RunUntilIdle lets every resulting present
        // happen while the observer is installed.
        m_Form->SetCaption("A new caption, rather longer");
        vcl::testing::RunUntilIdle();
        // Removed before the next pass installs an observer over new locals.
        automation::Screen().SetPresentObserver({});
        // Without at least one present, a zero classicShown would prove nothing.
        EXPECT_GT(shown, 0);
        if (skinned) {
            EXPECT_EQ(classicShown, 0);
            auto* frame = dynamic_cast<TVoForm*>(m_Form->FindComponent("VoForm1"));
            const win::RECT window = WindowRect();
            const int w = window.right - window.left;
            const TvoWindowInfo info =
                Info(w, window.bottom - window.top, true, "A new caption, rather longer");
            const auto reference =
                Reference(*frame->Theme(), info, [](TvoWindowHitTest) { return qwbdsNormal; });
            EXPECT_EQ(Differences(*frame->Theme(), info, *reference, {0, 0, w, 24}), 0);
            // The platform's caption stays hidden even though the window keeps the WS_CAPTION
            // style.
            EXPECT_EQ(win::GetWindowLongPtrA(hwnd, win::GWL_STYLE) & win::WS_CAPTION,
                      static_cast<win::LONG_PTR>(win::WS_CAPTION));
        } else {
            // The plain form must show the colour, which proves the probe can see a platform
            // caption.
            EXPECT_GT(classicShown, 0);
        }
        m_Form->Free();
        vcl::testing::RunUntilIdle();
    }
}

TEST_F(FormFrameTest, TheHotHighlightClearsAtTheFirstHoverTickAfterThePointerLeft) {
    TVoForm* frame = ReadForm(Source::PrivateLink);
    ASSERT_NE(frame, nullptr);
    // The test gives the ticks itself.
    win::KillTimer(frame->MessageHandle(), kHoverTimerId);
    const win::RECT window = WindowRect();
    const int w = window.right - window.left;
    const int h = window.bottom - window.top;
    const TvoWindowInfo info = Info(w, h, true, "Frame test");
    const TRect close = frame->GetCaptionButtonRect(qbiClose);
    const auto hot = Reference(*frame->Theme(), info, [](TvoWindowHitTest part) {
        return part == qwhtCloseButton ? qwbdsHot : qwbdsNormal;
    });
    const auto normal =
        Reference(*frame->Theme(), info, [](TvoWindowHitTest) { return qwbdsNormal; });
    // The window, not yet hot, must differ from the hot reference over the button; otherwise the
    // later comparisons could not tell the two states apart.
    ASSERT_GT(Differences(*frame->Theme(), info, *hot, close), 0) << "hot looks like normal";

    // Moving onto the button's centre makes the frame track it as hot and repaint it as hot.
    automation::MoveTo(ScreenOf((close.left + close.right) / 2, (close.top + close.bottom) / 2));
    EXPECT_EQ(frame->HotPart(), qwhtCloseButton);
    EXPECT_EQ(Differences(*frame->Theme(), info, *hot, close), 0);

    // Out of the window across the button: nothing tells the frame but its timer.
    automation::MoveTo({window.right + 200, window.top + 5});
    EXPECT_EQ(frame->HotPart(), qwhtCloseButton);
    // One tick by hand. The frame must notice the pointer is gone and repaint the button as
    // normal.
    win::SendMessageA(frame->MessageHandle(), win::WM_TIMER, kHoverTimerId, 0);
    vcl::testing::RunUntilIdle();
    EXPECT_NE(frame->HotPart(), qwhtCloseButton);
    EXPECT_EQ(Differences(*frame->Theme(), info, *normal, close), 0);
}

// Aqua's button pictures do not change with the state (they are translucent over the caption), so
// the states the theme is asked for are recorded as well as the pixels compared.
TEST_F(FormFrameTest, InactiveWindowsDrawInactiveButtons) {
    // The recording skin becomes the current theme. The form is read with Source::None, so the
    // frame uses that theme, as the check below confirms.
    auto recording = std::make_unique<TRecordingSkin>();
    ASSERT_TRUE(recording->LoadFromFile(kAquaFile));
    TRecordingSkin* skin = recording.get();
    ChangeTheme(std::move(recording));
    TVoForm* frame = ReadForm(Source::None);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->Theme(), skin);
    const win::RECT window = WindowRect();
    const int w = window.right - window.left;
    const int h = window.bottom - window.top;
    // The screenshots are kept for people to look at. The assertions rest on the recorded states
    // and pixel comparisons.
    std::filesystem::create_directories("artifacts");
    automation::ScreenshotWindow(Hwnd(), "artifacts/form_frame_aqua_active.png");
    ASSERT_FALSE(skin->States.empty());
    for (const auto& [buttonClass, state] : skin->States) {
        EXPECT_EQ(state, qwbdsNormal) << static_cast<int>(buttonClass);
    }

    // Cleared so that only draws made after the activation moves are recorded.
    skin->States.clear();
    vcl::TForm* other = NewForm(100, 80); // takes the activation
    ASSERT_FALSE(frame->FrameActive());
    automation::ScreenshotWindow(Hwnd(), "artifacts/form_frame_aqua_inactive.png");
    // Exactly four classes must be drawn again, each in the inactive state.
    EXPECT_EQ(skin->States.size(), 4u); // close, minimize, maximize, roll-up: what Aqua draws
    for (const auto& [buttonClass, state] : skin->States) {
        EXPECT_EQ(state, qwbdsInactive) << static_cast<int>(buttonClass);
    }
    // Inactive window info with inactive buttons, compared over the caption strip.
    const TvoWindowInfo info = Info(w, h, false, "Frame test");
    const auto inactive = Reference(*skin, info, [](TvoWindowHitTest) { return qwbdsInactive; });
    EXPECT_EQ(Differences(*skin, info, *inactive, {0, 0, w, 24}), 0);
    other->Free();
}

// A click on the maximize button fills the work area; the borders then answer client, and the
// restored window sizes again.
TEST_F(FormFrameTest, AMaximizedWindowAnswersClientForItsBorders) {
    // One pass with a skinned frame and one with the platform frame.
    for (const Source source : {Source::PrivateLink, Source::None}) {
        SCOPED_TRACE(SourceName(source));
        TVoForm* frame = ReadForm(source);
        ASSERT_NE(frame, nullptr);
        const win::RECT before = WindowRect();
        // The maximize button's rect while the window is normal. Clicking its centre must maximize
        // the window.
        const TRect max = frame->GetCaptionButtonRect(qbiMaximize);
        automation::Click(ScreenOf((max.left + max.right) / 2, (max.top + max.bottom) / 2));
        ASSERT_EQ(frame->WindowState(), qwsMaximized);

        const win::RECT window = WindowRect();
        const TRect work = vcl::Screen->WorkAreaRect();
        // Without a theme, the maximized window reaches past the work area by the platform frame
        // width on each side. With Aqua it fills the work area exactly.
        const int inset = source == Source::None ? win::GetSystemMetrics(win::SM_CXFRAME) : 0;
        EXPECT_EQ(
            (TRect{window.left, window.top, window.right, window.bottom}),
            (TRect{work.left - inset, work.top - inset, work.right + inset, work.bottom + inset}));
        const int w = window.right - window.left;
        const int h = window.bottom - window.top;
        struct Border {
            int x;
            int y;
            win::LRESULT normal;
        };
        // 200 pixels along each edge, away from the corners, on the maximized window.
        const int mid = 200;
        for (const Border& b :
             {Border{1, mid, win::HTLEFT}, Border{w - 2, mid, win::HTRIGHT},
              Border{mid, h - 2, win::HTBOTTOM}, Border{1, h - 2, win::HTBOTTOMLEFT},
              Border{w - 2, h - 2, win::HTBOTTOMRIGHT}}) {
            // The trace shows the code a sizable window would give at that point.
            SCOPED_TRACE(b.normal);
            EXPECT_EQ(HitAt(b.x, b.y), win::HTCLIENT);
        }

        // Asked again after maximizing, since the button now restores the window.
        const TRect restore = frame->GetCaptionButtonRect(qbiMaximize);
        automation::Click(
            ScreenOf((restore.left + restore.right) / 2, (restore.top + restore.bottom) / 2));
        ASSERT_EQ(frame->WindowState(), qwsNormal);
        const win::RECT after = WindowRect();
        // Restoring must bring back the exact bounds the window had before maximizing.
        EXPECT_EQ((TRect{after.left, after.top, after.right, after.bottom}),
                  (TRect{before.left, before.top, before.right, before.bottom}));
        const int rw = after.right - after.left;
        // The side borders must answer as sizing borders again.
        EXPECT_EQ(HitAt(1, mid), win::HTLEFT);
        EXPECT_EQ(HitAt(rw - 2, mid), win::HTRIGHT);
        m_Form->Free();
        vcl::testing::RunUntilIdle();
    }
}

} // namespace
} // namespace vo::controls_test
