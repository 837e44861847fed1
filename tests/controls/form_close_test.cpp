// One close, whichever way it is asked for: the frame's close button, the system menu's Close,
// Alt+F4 and the window manager's close request all give the frame's OnClose its veto and then
// the form's close query and close action (none, hide, minimize, free), each exactly once.
#include "tests/controls/form_states_fixture.h"

#include <functional>
#include <ostream>

namespace vo::controls_test {
namespace {

// One way of asking for the close; ask drives input through the CloseTest it is given.
struct Route {
    const char* name;
    std::function<void(class CloseTest&)> ask;
};

enum class After { Shown, Hidden, Minimized, Freed };

// Which handler refuses, which close action the form's OnClose returns, and the window state
// expected afterwards.
struct Branch {
    const char* name;
    bool frameVetoes;
    bool queryRefuses;
    vcl::TCloseAction action;
    After after;
};

// A case is listed by its name, not by its bytes, which hold addresses that change per build.
void PrintTo(const Route& route, std::ostream* out) {
    *out << route.name;
}
void PrintTo(const Branch& branch, std::ostream* out) {
    *out << branch.name;
}

// Each branch sets at most one refusal, so the expected counts follow from the flags alone:
// FrameVetoes stops before the close query, and QueryRefuses stops before the form's OnClose. Both
// refusals return caHide, so a window that stays shown proves the refusal rather than the action.
const Branch kBranches[] = {
    {"FrameVetoes", true, false, vcl::caHide, After::Shown},
    {"QueryRefuses", false, true, vcl::caHide, After::Shown},
    {"ActionNone", false, false, vcl::caNone, After::Shown},
    {"ActionHide", false, false, vcl::caHide, After::Hidden},
    {"ActionMinimize", false, false, vcl::caMinimize, After::Minimized},
    {"ActionFree", false, false, vcl::caFree, After::Freed},
};

class CloseTest : public FormStatesTest,
                  public testing::WithParamInterface<std::tuple<Route, Branch>> {
public:
    void ClickCloseButton() {
        automation::Click(ButtonPoint(qbiClose));
        vcl::testing::RunUntilIdle();
    }
    // The script waits until the system menu window exists, then types C to choose Close. It is
    // started before the click so it is in place once the menu appears, and Done() stays false if
    // no menu opened.
    void ChooseCloseFromSystemMenu() {
        vcl::testing::TScript script;
        script.Then([] {
            if (MenuWindow() == nullptr) {
                return false;
            }
            vcl::testing::InjectKey('C'); // &Close
            return true;
        });
        script.Start();
        automation::Click(ButtonPoint(qbiSystemMenu));
        vcl::testing::RunUntilIdle();
        EXPECT_TRUE(script.Done()) << "the system menu did not open";
    }
    void PressAltF4() {
        automation::PressKey(win::VK_F4, backend::kModAlt);
        vcl::testing::RunUntilIdle();
    }
    // The close comes as the screen's request to the form's top-level window rather than as mouse
    // or key input.
    void ManagerCloses() {
        automation::Screen().RequestClose(automation::TopLevelIdOf(Hwnd()));
        vcl::testing::RunUntilIdle();
    }
};

const Route kRoutes[] = {
    {"CloseButton", [](CloseTest& t) { t.ClickCloseButton(); }},
    {"SystemMenu", [](CloseTest& t) { t.ChooseCloseFromSystemMenu(); }},
    {"AltF4", [](CloseTest& t) { t.PressAltF4(); }},
    {"WindowManager", [](CloseTest& t) { t.ManagerCloses(); }},
};

TEST_P(CloseTest, EveryRouteGivesTheSameVetoesAndAction) {
    // Named, not bound: clang's lambdas cannot capture a structured binding.
    const Route& route = std::get<0>(GetParam());
    const Branch& branch = std::get<1>(GetParam());
    ASSERT_NE(ReadForm(), nullptr);
    // Handle and rect are read before the close, since in the ActionFree branch the objects are
    // gone afterwards.
    const win::HWND hwnd = Hwnd();
    const TRect start = WindowRect();
    int frameAsked = 0;
    int queried = 0;
    int formClosed = 0;
    // The handlers capture locals and branch by reference, so they are cleared at the end while
    // the form still exists.
    m_Frame->SetOnClose([&](vcl::TObject*, bool& callDefault) {
        ++frameAsked;
        callDefault = !branch.frameVetoes;
    });
    m_Form->SetOnCloseQuery([&](vcl::TObject*, bool& canClose) {
        ++queried;
        canClose = !branch.queryRefuses;
    });
    m_Form->SetOnClose([&](vcl::TObject*, vcl::TCloseAction& action) {
        ++formClosed;
        action = branch.action;
    });

    route.ask(*this);

    EXPECT_EQ(frameAsked, 1);
    EXPECT_EQ(queried, branch.frameVetoes ? 0 : 1);
    // E.g. QueryRefuses gives frameAsked 1, queried 1 and formClosed 0, while FrameVetoes gives 1,
    // 0 and 0.
    EXPECT_EQ(formClosed, branch.frameVetoes || branch.queryRefuses ? 0 : 1);
    switch (branch.after) {
    case After::Shown:
        EXPECT_NE(win::IsWindowVisible(hwnd), 0);
        EXPECT_EQ(win::IsIconic(hwnd), 0);
        EXPECT_EQ(m_Frame->WindowState(), qwsNormal);
        break;
    case After::Hidden:
        EXPECT_EQ(win::IsWindowVisible(hwnd), 0);
        break;
    case After::Minimized:
        EXPECT_NE(win::IsIconic(hwnd), 0);
        EXPECT_EQ(m_Frame->WindowState(), qwsMinimized);
        // Given back by the task bar, it returns where it was.
        win::PostMessageA(hwnd, win::WM_SYSCOMMAND, win::SC_RESTORE, 0);
        vcl::testing::RunUntilIdle();
        EXPECT_EQ(m_Frame->WindowState(), qwsNormal);
        EXPECT_EQ(WindowRect(), start);
        break;
    // The form freed itself, so both pointers are nulled and the handler clearing below is
    // skipped.
    case After::Freed:
        EXPECT_EQ(win::IsWindow(hwnd), 0);
        m_Form = nullptr;
        m_Frame = nullptr;
        break;
    }
    if (m_Form != nullptr) {
        m_Form->SetOnClose({});
        m_Form->SetOnCloseQuery({});
        m_Frame->SetOnClose({});
    }
}

// Each of the four routes is paired with each of the six branches, giving 24 cases named like
// "AltF4_ActionFree".
INSTANTIATE_TEST_SUITE_P(RoutesAndBranches, CloseTest,
                         testing::Combine(testing::ValuesIn(kRoutes), testing::ValuesIn(kBranches)),
                         [](const testing::TestParamInfo<std::tuple<Route, Branch>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

} // namespace
} // namespace vo::controls_test
