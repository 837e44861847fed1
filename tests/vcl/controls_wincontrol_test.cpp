// Windowed and windowless controls: the object-bound window procedure and its overridable
// steps, painting of windowless children and PaintTo, component messages, mouse enter and
// leave, the label, the progress bar and timers.
#include "tests/vcl/controls_test_support.h"

#include "platform/vcl/extctrls.h"
#include "platform/win/automation/automation.h"
#include "platform/win/controls/controls.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/window.h"

namespace vcl_controls_test {
namespace {

using namespace vcl;

// The probe's Dispatch answers this message with 42 and passes it no further.
constexpr win::UINT kPrivateMessage = win::WM_USER + 7;

// Paints itself red and records what reaches each overridable step.
class TProbe : public TCustomControl {
    VCL_DECLARE_CLASS(TProbe)
public:
    explicit TProbe(TComponent* owner) : TCustomControl(owner) {}

    // Every message that reaches the object is recorded here, before the base class handles it,
    // including the creation messages.
    void WndProc(TMessage& message) override {
        ViaWndProc.push_back(message.Msg);
        TCustomControl::WndProc(message);
    }
    // The private message returns early and so never reaches the base Dispatch or DefaultHandler.
    // Component messages are taken to be those in the half-open range CM_BASE up to CN_BASE.
    void Dispatch(TMessage& message) override {
        if (message.Msg == kPrivateMessage) {
            message.Result = 42;
            return;
        }
        if (message.Msg >= CM_BASE && message.Msg < CN_BASE) {
            Components.push_back(message.Msg);
        }
        TCustomControl::Dispatch(message);
    }
    // Records the messages that no handler took, for example WM_USER + 8.
    void DefaultHandler(TMessage& message) override {
        ViaDefault.push_back(message.Msg);
        TCustomControl::DefaultHandler(message);
    }
    [[nodiscard]] int Count(const std::vector<win::UINT>& list, win::UINT msg) const {
        return static_cast<int>(std::count(list.begin(), list.end(), msg));
    }

    std::vector<win::UINT> ViaWndProc;
    std::vector<win::UINT> ViaDefault;
    std::vector<win::UINT> Components;

protected:
    // The extra style lets a test show that the window was created from these parameters.
    void CreateParams(TCreateParams& params) override {
        TCustomControl::CreateParams(params);
        params.ExStyle |= win::WS_EX_STATICEDGE;
    }
    // The solid red fill lets the pixel checks find the probe on the screen.
    void Paint() override {
        Canvas()->Brush()->SetColor(clRed);
        Canvas()->FillRect(ClientRect());
    }
};

const TMetaClass& TProbe::StaticClass() {
    static const TClassOf<TProbe> meta("TProbe", &TCustomControl::StaticClass());
    return meta;
}

class WinControlTest : public HeadlessTest {
protected:
    // The probe covers client pixels 10..109 across and 10..69 down.
    void SetUp() override {
        HeadlessTest::SetUp();
        m_Form = NewForm(300, 200);
        m_Probe = new TProbe(m_Form);
        m_Probe->SetParent(m_Form);
        m_Probe->SetBounds(10, 10, 100, 60);
        m_Form->Show();
        vt::RunUntilIdle();
    }

    TForm* m_Form = nullptr;
    TProbe* m_Probe = nullptr;
};

TEST_F(WinControlTest, WindowIsBoundToTheObjectAndMessagesPassEveryStep) {
    const win::HWND hwnd = m_Probe->WindowHandle();
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(TWinControl::FindControl(hwnd), m_Probe);
    char name[32] = {};
    win::GetClassNameA(hwnd, name, sizeof name);
    EXPECT_STREQ(name, "TProbe");
    EXPECT_NE(win::GetWindowLongA(hwnd, win::GWL_EXSTYLE) & win::WS_EX_STATICEDGE, 0);
    // Creation messages already came through the object.
    EXPECT_EQ(m_Probe->Count(m_Probe->ViaWndProc, win::WM_NCCREATE), 1);

    // SendMessage goes through the window procedure to Dispatch, which gives 42.
    EXPECT_EQ(win::SendMessageA(hwnd, kPrivateMessage, 0, 0), 42);
    // The list is cleared first, so the equality below proves that the unhandled message reached
    // DefaultHandler exactly once.
    m_Probe->ViaDefault.clear();
    win::SendMessageA(hwnd, win::WM_USER + 8, 0, 0);
    EXPECT_EQ(m_Probe->ViaDefault, std::vector<win::UINT>{win::WM_USER + 8});
    // Perform reaches the same Dispatch without going through the window.
    EXPECT_EQ(m_Probe->Perform(kPrivateMessage, 0, 0), 42);
}

TEST_F(WinControlTest, PropertyChangesSendComponentMessages) {
    struct Case {
        std::function<void()> change;
        win::UINT expected;
    };
    const Case cases[] = {
        {[this] { m_Probe->SetEnabled(false); }, CM_ENABLEDCHANGED},
        {[this] { m_Probe->SetVisible(false); }, CM_VISIBLECHANGED},
        {[this] { m_Probe->SetCaption("probe"); }, CM_TEXTCHANGED},
        {[this] { m_Probe->Font()->SetHeight(-20); }, CM_FONTCHANGED},
        {[this] { m_Probe->SetColor(clAqua); }, CM_COLORCHANGED},
        {[this] { m_Form->Font()->SetName("DejaVu Sans"); }, CM_PARENTFONTCHANGED},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty list. std::find is used rather than equality because one
        // change may send several messages.
        m_Probe->Components.clear();
        c.change();
        EXPECT_NE(std::find(m_Probe->Components.begin(), m_Probe->Components.end(), c.expected),
                  m_Probe->Components.end())
            << "message " << c.expected;
    }
    // The disabling and hiding from the cases are still in effect, so these checks show that the
    // window followed them.
    EXPECT_EQ(win::IsWindowEnabled(m_Probe->WindowHandle()), 0);
    EXPECT_EQ(win::IsWindowVisible(m_Probe->WindowHandle()), 0);
    // The probe took its own font, so the form's font change did not reach it.
    EXPECT_EQ(m_Probe->Font()->Name(), "MS Sans Serif");
}

TEST_F(WinControlTest, PaintsWindowlessChildrenOverTheParentAndPaintToCopiesEverything) {
    auto* opaque = new TLabel(m_Form);
    opaque->SetParent(m_Form);
    opaque->SetBounds(150, 10, 40, 20);
    opaque->SetAutoSize(false);
    opaque->SetCaption("");
    opaque->SetColor(clLime);
    auto* clear = new TLabel(m_Form);
    clear->SetParent(m_Form);
    clear->SetBounds(150, 50, 40, 20);
    clear->SetAutoSize(false);
    clear->SetCaption("");
    clear->SetColor(clLime);
    // Both labels are lime and have no caption; only this one is transparent, so its lime should
    // not be painted.
    clear->SetTransparent(true);
    vt::RunUntilIdle();

    // At (160,15) is the opaque label, at (160,55) the transparent one, which shows the form's
    // clBtnFace, and at (50,40) the red probe.
    EXPECT_EQ(automation::ScreenPixel(m_Form->ClientToScreen(Point(160, 15))), ScreenRgb(clLime));
    EXPECT_EQ(automation::ScreenPixel(m_Form->ClientToScreen(Point(160, 55))),
              ScreenRgb(clBtnFace));
    EXPECT_EQ(automation::ScreenPixel(m_Form->ClientToScreen(Point(50, 40))), ScreenRgb(clRed));

    // PaintTo draws the client area, the windowless and the windowed children into any DC.
    const win::HDC screen = win::GetDC(nullptr);
    const win::HDC dc = win::CreateCompatibleDC(screen);
    const win::HBITMAP bitmap = win::CreateCompatibleBitmap(screen, 300, 200);
    win::ReleaseDC(nullptr, screen);
    const win::HGDIOBJ old = win::SelectObject(dc, reinterpret_cast<win::HGDIOBJ>(bitmap));
    const TRect frame = m_Form->BoundsRect();
    const TPoint client = m_Form->ClientToScreen(Point(0, 0));
    // The offset is the frame origin minus the client origin, which is negative by the border
    // sizes. With it, client point (160,15) lands on DC pixel (160,15), so the screen coordinates
    // can be reused.
    m_Form->PaintTo(dc, frame.left - client.x, frame.top - client.y);
    EXPECT_EQ(win::GetPixel(dc, 160, 15), ColorToRGB(clLime));
    EXPECT_EQ(win::GetPixel(dc, 50, 40), ColorToRGB(clRed));
    // At (250,150) there is no child, so the pixel holds the form's own colour.
    EXPECT_EQ(win::GetPixel(dc, 250, 150), ColorToRGB(clBtnFace));
    // The copy flag must be cleared again once PaintTo returns.
    EXPECT_FALSE(m_Form->ControlState().Contains(csPaintCopy));
    win::SelectObject(dc, old);
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(bitmap));
    win::DeleteDC(dc);
}

TEST_F(WinControlTest, MouseEnterAndLeaveFollowThePointerAcrossControls) {
    auto* label = new TLabel(m_Form);
    label->SetParent(m_Form);
    label->SetBounds(150, 10, 60, 20);
    label->SetAutoSize(false);
    vt::RunUntilIdle();
    std::vector<TControl*> seen;
    automation::MoveTo(m_Form->ClientToScreen(Point(250, 150)));
    vt::RunUntilIdle();
    // The point (250,150) lies on an empty part of the form, so the form itself is the mouse
    // control.
    EXPECT_EQ(TControl::MouseControl(), m_Form);
    automation::MoveTo(m_Probe->ClientToScreen(Point(5, 5)));
    vt::RunUntilIdle();
    EXPECT_EQ(TControl::MouseControl(), m_Probe);
    // Entering the probe sends it exactly one CM_MOUSEENTER.
    EXPECT_EQ(m_Probe->Count(m_Probe->Components, CM_MOUSEENTER), 1);
    automation::MoveTo(label->ClientToScreen(Point(5, 5)));
    vt::RunUntilIdle();
    EXPECT_EQ(TControl::MouseControl(), label);
    // Moving on to the label sends the probe exactly one CM_MOUSELEAVE.
    EXPECT_EQ(m_Probe->Count(m_Probe->Components, CM_MOUSELEAVE), 1);
    // The test expects this screen point to lie over no control at all.
    automation::MoveTo({5, 1000});
    vt::RunUntilIdle();
    EXPECT_EQ(TControl::MouseControl(), nullptr);
}

TEST_F(WinControlTest, RecreatingTheWindowKeepsTextAndChildren) {
    auto* child = new TButton(m_Form);
    // The child is owned by the form but parented to the probe, so its window has to be rebuilt
    // under the probe's new window.
    child->SetParent(m_Probe);
    child->SetCaption("inside");
    m_Probe->SetCaption("outer");
    vt::RunUntilIdle();
    const win::HWND before = m_Probe->WindowHandle();
    // This gives the probe a new window handle. The checks then show that both captions and the
    // child's parent window came across to it.
    m_Probe->RecreateWnd();
    EXPECT_NE(m_Probe->WindowHandle(), before);
    EXPECT_EQ(m_Probe->Caption(), "outer");
    EXPECT_EQ(child->Caption(), "inside");
    EXPECT_EQ(win::GetParent(child->WindowHandle()), m_Probe->WindowHandle());
}

TEST_F(WinControlTest, LabelAutoSizesToItsCaption) {
    auto* label = new TLabel(m_Form);
    label->SetParent(m_Form);
    label->SetCaption("x");
    const int narrow = label->Width();
    label->SetCaption("a much longer caption");
    EXPECT_GT(label->Width(), narrow);
    const int oneLine = label->Height();
    // AutoSize is turned off first so that the width of 80 sticks. With word wrap on, turning
    // AutoSize back on keeps the width at 80 or less and adds lines to the height.
    label->SetWordWrap(true);
    label->SetAutoSize(false);
    label->SetWidth(80);
    label->SetAutoSize(true);
    EXPECT_LE(label->Width(), 80);
    EXPECT_GT(label->Height(), oneLine);
}

TEST_F(WinControlTest, ProgressBarKeepsItsPositionInsideTheRange) {
    auto* bar = new TProgressBar(m_Form);
    struct Case {
        int min, max, position, expected;
    };
    // The same cases run twice, first with no window handle and then with one, so that both paths
    // clamp alike.
    for (const bool withWindow : {false, true}) {
        if (withWindow) {
            bar->SetParent(m_Form);
            vt::RunUntilIdle();
            ASSERT_TRUE(bar->HandleAllocated());
        }
        // Out-of-range positions are clamped into the range: 150 in 0..100 gives 100, 5 in 10..20
        // gives 10, and -9 in -5..5 gives -5.
        for (const Case& c : {Case{0, 100, 50, 50}, Case{0, 100, 150, 100}, Case{10, 20, 5, 10},
                              Case{0, 4000, 3999, 3999}, Case{-5, 5, -9, -5}}) {
            bar->SetMin(c.min);
            bar->SetMax(c.max);
            bar->SetPosition(c.position);
            EXPECT_EQ(bar->Position(), c.expected)
                << c.min << ".." << c.max << " <- " << c.position;
        }
    }
    bar->SetMin(0);
    bar->SetMax(10);
    bar->SetPosition(8);
    // Lowering the maximum below the current position, 8, pulls the position down to the new
    // maximum, 5.
    bar->SetMax(5);
    EXPECT_EQ(bar->Position(), 5);
}

// A transfer steps the bar once per block, far more often than it has pixels: the window is told
// only the positions that move the drawn bar, yet always draws the bar of the exact position,
// full at the maximum and empty again after the wrap to 0.
TEST_F(WinControlTest, ProgressBarTellsItsWindowOnlyPositionsThatMoveTheBar) {
    auto* bar = new TProgressBar(m_Form);
    bar->SetParent(m_Form);
    bar->SetBounds(0, 0, 391, 18);
    vt::RunUntilIdle();
    ASSERT_TRUE(bar->HandleAllocated());
    const int width = bar->ClientWidth();
    ASSERT_GT(width, 100);
    // The loop takes 1102 blocks and stops at 4,408,000. The last partial block is never stepped,
    // which is why the exact maximum is set separately afterwards.
    constexpr int kImageSize = 4'409'453;
    constexpr int kBlock = 4000;
    // Gives the pixel column of a position. It is computed in long long because position times
    // width can go beyond int range for wider bars.
    const auto drawn = [&](long long position) { return position * width / kImageSize; };
    const auto windowPosition = [&] {
        return static_cast<int>(win::SendMessageA(bar->WindowHandle(), win::PBM_GETPOS, 0, 0));
    };
    bar->SetMin(0);
    bar->SetMax(kImageSize);
    bar->SetPosition(0);
    int told = 0;
    int previous = windowPosition();
    // If the client width were 391, each pixel would cover about 11,277 bytes, or roughly 2.8
    // blocks, so most steps should leave the window alone.
    for (int sent = kBlock; sent <= kImageSize; sent += kBlock) {
        bar->SetPosition(bar->Position() + kBlock);
        ASSERT_EQ(bar->Position(), sent);
        const int shown = windowPosition();
        // The window's position may lag behind the one sent, but it must always fall in the same
        // pixel column.
        ASSERT_EQ(drawn(shown), drawn(sent)) << "after " << sent << " bytes";
        // Only changes in the window's position are counted, since each change means the window
        // was told.
        told += shown != previous ? 1 : 0;
        previous = shown;
    }
    // The window is told at most once per pixel and at least once per two pixels.
    EXPECT_LE(told, width);
    EXPECT_GE(told, width / 2);
    bar->SetPosition(kImageSize);
    EXPECT_EQ(windowPosition(), kImageSize);
    bar->SetPosition(0);
    EXPECT_EQ(windowPosition(), 0);
}

// A caller stepping faster than a person sees sets positions unshown and shows one now and then:
// the window hears of none until then, and then only of one that moves the drawn bar.
TEST_F(WinControlTest, ProgressBarTellsItsWindowUnshownPositionsOnlyWhenShown) {
    auto* bar = new TProgressBar(m_Form);
    bar->SetParent(m_Form);
    bar->SetBounds(0, 0, 100, 18);
    vt::RunUntilIdle();
    ASSERT_TRUE(bar->HandleAllocated());
    const auto windowPosition = [&] {
        return static_cast<int>(win::SendMessageA(bar->WindowHandle(), win::PBM_GETPOS, 0, 0));
    };
    // With ten positions per pixel, each step of 5 is half a pixel.
    bar->SetMax(bar->ClientWidth() * 10);
    // The position is stored but the window still shows 0 until ShowPosition is called.
    bar->SetPositionUnshown(400);
    EXPECT_EQ(bar->Position(), 400);
    EXPECT_EQ(windowPosition(), 0);
    // ShowPosition returns true when it tells the window a position.
    EXPECT_TRUE(bar->ShowPosition());
    EXPECT_EQ(windowPosition(), 400);
    // 400 and 405 both fall in pixel column 40, since 405 / 10 rounds down to 40, so ShowPosition
    // tells the window nothing and returns false.
    bar->SetPositionUnshown(405);
    EXPECT_FALSE(bar->ShowPosition()) << "half a pixel on";
    EXPECT_EQ(windowPosition(), 400);
    // An unshown position is clamped to the range just as a shown one is.
    bar->SetPositionUnshown(bar->Max() + 1);
    EXPECT_EQ(bar->Position(), bar->Max());
    bar->SetPosition(0);
    EXPECT_EQ(windowPosition(), 0) << "a shown position supersedes the unshown one";
}

TEST_F(WinControlTest, TimerFiresThroughTheMessageLoopUntilDisabled) {
    auto* timer = new TTimer(m_Form);
    int fired = 0;
    // The handler disables the timer on its third firing, with the interval at 5 ms.
    timer->SetInterval(5);
    timer->SetOnTimer([&](TObject*) {
        if (++fired == 3) {
            timer->SetEnabled(false);
        }
    });
    vt::TScript script;
    // The script runs the message loop until the timer has fired three times.
    script.Then([&] { return fired >= 3; });
    EXPECT_TRUE(script.RunUntilDone());
    vt::TScript more;
    // After more than five further loop steps with the timer off, the count must still be 3.
    more.Then([&, ticks = 0]() mutable { return ++ticks > 5; });
    EXPECT_TRUE(more.RunUntilDone());
    EXPECT_EQ(fired, 3);
}

} // namespace
} // namespace vcl_controls_test

namespace vcl_controls_test {
namespace {

using namespace vcl;

TEST_F(WinControlTest, GroupBoxDrawsItsFrameAndCaptionOnItsColour) {
    auto* group = new TGroupBox(m_Form);
    group->SetParent(m_Form);
    group->SetBounds(120, 80, 150, 100);
    group->SetColor(clYellow);
    group->SetCaption("Group");
    vt::RunUntilIdle();

    const auto pixel = [&](int x, int y) {
        return automation::ScreenPixel(group->ClientToScreen(Point(x, y)));
    };
    // The test takes the frame's top line to run half a text height below the top of the client
    // area.
    const int frameTop = group->Canvas()->TextHeight("0") / 2;
    // Inside the frame: the group's colour; on the frame's top line away from the caption: the
    // etched edge; behind the caption: the colour again, not the edge.
    EXPECT_EQ(pixel(75, 60), ScreenRgb(clYellow));
    // The point x = 120 lies on the top line to the right of "Group", where the edge is drawn.
    EXPECT_NE(pixel(120, frameTop), ScreenRgb(clYellow));
    // The point x = 9 lies under the caption text, where the group's colour is expected instead of
    // the edge.
    EXPECT_EQ(pixel(9, frameTop), ScreenRgb(clYellow));
}

} // namespace
} // namespace vcl_controls_test
