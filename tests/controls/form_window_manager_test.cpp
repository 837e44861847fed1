// The skinned frame and a window manager that acts on its own (the pretend one of the in-memory
// screen): whoever acts, the frame's state, the platform's, the bounds the window system holds and
// its maximized flag agree afterwards, and the window still answers a click on its caption
// buttons. The window system never hears of the minimized window's -32000 place.
#include "platform/win/controls/dialog.h"
#include "platform/win/system/system.h"
#include "platform/win/windowing/input.h"
#include "tests/controls/form_states_fixture.h"

#include <functional>

namespace vo::controls_test {
namespace {

enum class Where { Start, WorkArea };

struct Act {
    const char* what;
    std::function<void(class FrameAndManagerTest&)> act;
};

struct Case {
    const char* name;
    std::vector<Act> acts;
    TVoWindowState state;
    Where bounds;
    bool managerMaximized;
    bool refusesIconify = false;
};

class FrameAndManagerTest : public FormStatesTest, public testing::WithParamInterface<Case> {
public:
    static constexpr std::uint32_t kApart = 2000;
    [[nodiscard]] backend::TopLevelId Id() const { return automation::TopLevelIdOf(Hwnd()); }
    [[nodiscard]] TRect WorkArea() const {
        win::RECT r{};
        win::SystemParametersInfoA(win::SPI_GETWORKAREA, 0, &r, 0);
        return r;
    }
    void Click(TVoBorderIcon icon) {
        // Clicks a person makes on neighbouring buttons are seconds apart, never a double click.
        automation::Screen().AdvanceClock(kApart);
        automation::Click(ButtonPoint(icon));
        vcl::testing::RunUntilIdle();
    }
    void ManagerIconify() {
        automation::Screen().ManagerIconify(Id());
        vcl::testing::RunUntilIdle();
    }
    void ManagerRestore() {
        automation::Screen().ManagerRestore(Id());
        vcl::testing::RunUntilIdle();
    }
    void ManagerMaximize(bool maximized) {
        const TRect r = maximized ? WorkArea() : m_Start;
        automation::Screen().ManagerSetMaximized(Id(), maximized,
                                                 {r.left, r.top, r.right, r.bottom});
        vcl::testing::RunUntilIdle();
    }
    void TaskBarRestore() {
        win::PostMessageA(Hwnd(), win::WM_SYSCOMMAND, win::SC_RESTORE, 0);
        vcl::testing::RunUntilIdle();
    }
    TRect m_Start{}; // where the window showed
    // Every place the window system was asked to put the window, in order.
    std::vector<backend::Rect> m_Placed;
};

Act Skin(const char* what, TVoBorderIcon icon) {
    return {what, [icon](FrameAndManagerTest& t) { t.Click(icon); }};
}

const Act kManagerIconify{"the manager minimizes", [](auto& t) { t.ManagerIconify(); }};
const Act kManagerRestore{"the manager restores", [](auto& t) { t.ManagerRestore(); }};
const Act kManagerMaximize{"the manager maximizes", [](auto& t) { t.ManagerMaximize(true); }};
const Act kManagerUnmaximize{"the manager restores the size",
                             [](auto& t) { t.ManagerMaximize(false); }};

const Case kCases[] = {
    {"ManagerMinimizesAndRestores",
     {kManagerIconify, kManagerRestore},
     qwsNormal,
     Where::Start,
     false},
    {"ManagerMinimizesSkinRestoresWithTaskBarCommand",
     {kManagerIconify, {"the task bar restores", [](auto& t) { t.TaskBarRestore(); }}},
     qwsNormal,
     Where::Start,
     false},
    {"SkinMinimizesManagerRestores",
     {Skin("the minimize button", qbiMinimize), kManagerRestore},
     qwsNormal,
     Where::Start,
     false},
    {"ManagerRefusesTheSkinsMinimize",
     {Skin("the minimize button", qbiMinimize)},
     qwsNormal,
     Where::Start,
     false,
     true},
    {"SkinMaximizeTellsTheManager",
     {Skin("the maximize button", qbiMaximize)},
     qwsMaximized,
     Where::WorkArea,
     true},
    {"SkinMaximizeThenSkinRestoreTellsTheManager",
     {Skin("the maximize button", qbiMaximize), Skin("the maximize button again", qbiMaximize)},
     qwsNormal,
     Where::Start,
     false},
    {"ManagerMaximizesFrameFollows", {kManagerMaximize}, qwsMaximized, Where::WorkArea, true},
    {"ManagerMaximizesSkinRestores",
     {kManagerMaximize, Skin("the maximize button", qbiMaximize)},
     qwsNormal,
     Where::Start,
     false},
    {"ManagerMaximizesAndRestores",
     {kManagerMaximize, kManagerUnmaximize},
     qwsNormal,
     Where::Start,
     false},
    {"MaximizedManagerMinimizesAndRestores",
     {Skin("the maximize button", qbiMaximize), kManagerIconify, kManagerRestore},
     qwsMaximized,
     Where::WorkArea,
     true},
    {"ManagerMaximizesSkinRollsUpAndBack",
     {kManagerMaximize, Skin("the roll-up button", qbiRollup),
      Skin("the roll-up button again", qbiRollup)},
     qwsMaximized,
     Where::WorkArea,
     true},
};

TEST_P(FrameAndManagerTest, FrameManagerAndBoundsAgreeAndTheWindowAnswers) {
    const Case& c = GetParam();
    ASSERT_NE(ReadForm(), nullptr);
    m_Start = WindowRect();
    automation::Screen().SetIconifyRefused(c.refusesIconify);
    automation::Screen().SetBoundsObserver([this](backend::TopLevelId id, const backend::Rect& r) {
        if (id == Id()) {
            m_Placed.push_back(r);
        }
    });
    for (const Act& act : c.acts) {
        SCOPED_TRACE(act.what);
        act.act(*this);
    }
    automation::Screen().SetBoundsObserver({});
    automation::Screen().SetIconifyRefused(false);

    const TRect expected = c.bounds == Where::Start ? m_Start : WorkArea();
    EXPECT_EQ(m_Frame->WindowState(), c.state);
    EXPECT_EQ(WindowRect(), expected);
    EXPECT_EQ(m_Frame->FrameWidth(), expected.right - expected.left) << "the frame's own size";
    EXPECT_EQ(m_Frame->FrameHeight(), expected.bottom - expected.top) << "the frame's own size";
    const backend::Rect held = automation::Screen().Bounds(Id());
    EXPECT_EQ((TRect{held.left, held.top, held.right, held.bottom}), expected)
        << "the window system holds the window elsewhere";
    EXPECT_EQ(automation::Screen().Maximized(Id()), c.managerMaximized);
    EXPECT_EQ(win::IsZoomed(Hwnd()) != 0, c.state == qwsMaximized);
    EXPECT_FALSE(win::IsIconic(Hwnd()));
    EXPECT_FALSE(automation::Screen().Iconic(Id()));
    for (const backend::Rect& r : m_Placed) {
        EXPECT_GT(r.left, -1000) << "the window system was asked to place the window at " << r.left
                                 << ", " << r.top;
    }

    // Responsive: the roll-up button still rolls the window up.
    Click(qbiRollup);
    EXPECT_EQ(m_Frame->WindowState(), qwsRollup);
}

INSTANTIATE_TEST_SUITE_P(Acts, FrameAndManagerTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// The frame owns the normal bounds: the platform restores its minimized window to them, in one
// move, rather than to a place of its own that the frame then corrects.
TEST_F(FormStatesTest, ARestoreFromMinimizedPlacesTheWindowOnceAtItsNormalBounds) {
    ASSERT_NE(ReadForm(), nullptr);
    const TRect start = WindowRect();
    const backend::TopLevelId id = automation::TopLevelIdOf(Hwnd());
    m_Frame->Minimize();
    vcl::testing::RunUntilIdle();
    ASSERT_NE(win::IsIconic(Hwnd()), 0);
    // Another program leaves the platform a restore place of its own.
    win::WINDOWPLACEMENT other{};
    other.length = sizeof(other);
    ASSERT_TRUE(win::GetWindowPlacement(Hwnd(), &other));
    other.rcNormalPosition = {10, 10, 210, 160};
    ASSERT_TRUE(win::SetWindowPlacement(Hwnd(), &other));
    std::vector<backend::Rect> placed;
    automation::Screen().SetBoundsObserver([&](backend::TopLevelId each, const backend::Rect& r) {
        if (each == id) {
            placed.push_back(r);
        }
    });
    m_Frame->Restore();
    vcl::testing::RunUntilIdle();
    automation::Screen().SetBoundsObserver({});
    EXPECT_EQ(WindowRect(), start);
    ASSERT_EQ(placed.size(), 1U);
    EXPECT_EQ((TRect{placed[0].left, placed[0].top, placed[0].right, placed[0].bottom}), start);
}

// A box of the window (a message box) is its owner's box for the window system, is centred on its
// owner, and stays in front when the window system hands the keyboard to the owner (a click on
// its caption).
TEST_F(FormStatesTest, AMessageBoxIsTheFormsBoxForTheWindowSystem) {
    ASSERT_NE(ReadForm(), nullptr);
    const backend::TopLevelId formId = automation::TopLevelIdOf(Hwnd());
    backend::TopLevelId boxId = 0;
    backend::TopLevelId owner = 0;
    TRect boxRect{};
    backend::TopLevelId frontAfterClick = 0;
    win::HWND activeAfterClick = nullptr;
    win::HWND box = nullptr;
    vcl::testing::TScript script;
    script
        .Then([&] {
            box = vcl::testing::FindMessageBox();
            if (box == nullptr) {
                return false;
            }
            boxId = automation::TopLevelIdOf(box);
            owner = automation::Screen().TransientOwner(boxId);
            win::GetWindowRect(box, &boxRect);
            automation::Screen().ManagerFocus(formId);
            return true;
        })
        .Then([&] {
            frontAfterClick = automation::Screen().Stacking().front();
            activeAfterClick = win::GetActiveWindow();
            return true;
        })
        .CloseMessageBox();
    script.Start();
    win::MessageBoxA(Hwnd(), "Text", "Box", win::MB_OK);

    EXPECT_TRUE(script.Done());
    EXPECT_EQ(owner, formId);
    EXPECT_EQ(frontAfterClick, boxId) << "the click on the form put the box behind it";
    EXPECT_EQ(activeAfterClick, box);
    const TRect form = WindowRect();
    EXPECT_NEAR((boxRect.left + boxRect.right) / 2, (form.left + form.right) / 2, 1);
    EXPECT_NEAR((boxRect.top + boxRect.bottom) / 2, (form.top + form.bottom) / 2, 1);
}

} // namespace
} // namespace vo::controls_test
